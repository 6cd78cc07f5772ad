#pragma once

#include "platform/core/ContentError.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace talon {

/// The run's settings: the built-in defaults (which also say which keys exist and their types),
/// overridden key by key by `content/settings.json`, a `--settings` file and a scenario's
/// `settings` object, in that order. An unknown key or a value of another type is a
/// ContentError naming the source and the JSON pointer.
class Settings {
public:
    Settings();

    /// Every key with its default value.
    static const nlohmann::json& defaults();

    /// Overrides keys from `overrides`; `source` names it in errors. Nothing changes on error.
    void apply(const nlohmann::json& overrides, const std::string& source);
    void applyFile(const std::filesystem::path& file, const std::string& shownAs);

    const nlohmann::json& values() const { return values_; }
    /// A value by JSON pointer ("/http/connect_timeout_s").
    const nlohmann::json& at(const std::string& pointer) const;
    template <class T>
    T get(const std::string& pointer) const {
        return at(pointer).get<T>();
    }

    /// The settings of the current context (the running game's), or the built-in defaults when
    /// no runtime provides any; for code without a runtime handle.
    static const Settings& current();

private:
    nlohmann::json values_;
};

}  // namespace talon
