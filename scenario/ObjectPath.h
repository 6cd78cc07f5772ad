#pragma once

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

#include <string>
#include <string_view>

namespace talon {

/// A scenario's reference to a member: "PATH#Type.member" where PATH is an object path from a
/// scene root or "@Type" (the object of the first live component of that type).
struct MemberPath {
    SceneObject* object = nullptr;
    Component* component = nullptr;
    const TypeInfo* type = nullptr;
    std::string member;
};

/// Resolves PATH (or "@Type", optionally followed by "/child/path") across the loaded scenes;
/// nullptr when nothing matches.
SceneObject* resolveObjectPath(const Engine& engine, std::string_view path);
/// Splits and resolves "PATH#Type.member"; throws std::runtime_error saying what is missing.
MemberPath resolveMemberPath(const Engine& engine, std::string_view text);

}  // namespace talon
