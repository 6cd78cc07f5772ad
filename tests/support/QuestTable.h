// The size of a level's quest table, read from its content, so that tests follow the content
// when a quest is added instead of a number written into them.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace talon::testing_support {

namespace detail {
inline int questTableIn(const nlohmann::json& objects) {
    for (const auto& object : objects) {
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "QuestManager") return static_cast<int>(component.at("Quest").size());
        if (const int found = questTableIn(object.value("children", nlohmann::json::array())); found >= 0) return found;
    }
    return -1;
}
}  // namespace detail

/// The number of quests in the QuestManager's "Quest" list of the scene file `scene`.
inline int questCountOf(const std::filesystem::path& scene) {
    std::ifstream in(scene);
    if (!in) throw std::runtime_error(scene.string() + ": cannot be read");
    const int count = detail::questTableIn(nlohmann::json::parse(in).at("objects"));
    if (count < 0) throw std::runtime_error(scene.string() + ": no QuestManager with a \"Quest\" list");
    return count;
}

}  // namespace talon::testing_support
