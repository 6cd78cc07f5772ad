#pragma once

#include "platform/core/ContentError.h"

#include "platform/core/JsonFwd.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace talon {

/// The run's settings: the built-in defaults (which also say which keys exist and their types),
/// overridden key by key by `content/settings.json`, a `--settings` file and a scenario's
/// `settings` object, in that order. An unknown key, a value of another type or a number out of
/// the setting's sensible range (every limit is positive) is a ContentError naming the source and
/// the JSON pointer.
class Settings {
public:
    Settings();
    Settings(const Settings& other);
    Settings& operator=(const Settings& other);
    ~Settings();

    /// Every key with its default value.
    static const Json& defaults();

    /// Overrides keys from `overrides`; `source` names it in errors. Nothing changes on error.
    void apply(const Json& overrides, const std::string& source);
    void applyFile(const std::filesystem::path& file, const std::string& shownAs);

    const Json& values() const { return *values_; }
    /// The source (file, "scenario settings") that last set the value at `pointer`, or "the
    /// built-in settings", so later checks can name where a bad value came from.
    std::string sourceOf(const std::string& pointer) const;
    /// A value by JSON pointer ("/http/connect_timeout_s").
    const Json& at(const std::string& pointer) const;
    /// The value at `pointer` as a bool, a whole number, a float or double, or a std::string (the
    /// types Settings.cpp provides).
    template <class T>
    T get(const std::string& pointer) const;

    /// The settings of the current context (the running game's), or the built-in defaults when
    /// no runtime provides any; for code without a runtime handle.
    static const Settings& current();

private:
    std::unique_ptr<Json> values_;
    std::map<std::string, std::string> sources_;
};

}  // namespace talon
