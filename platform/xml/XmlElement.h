#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace talon {

/// One element of a parsed XML document: its name, its attributes in document order and its
/// child elements. Text, comments and processing instructions are not kept.
class XmlElement {
public:
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlElement> children;

    /// The value of the attribute with exactly this name, or nothing when the element lacks it.
    std::optional<std::string> attribute(std::string_view attributeName) const;
    /// The direct children with exactly this name, in document order.
    std::vector<const XmlElement*> childrenNamed(std::string_view childName) const;
};

}  // namespace talon
