/*
 * Looks up attributes and child elements by exact, case-sensitive name in a linear scan; the
 * returned child pointers point into `children`, so changing that vector can invalidate them.
 */
#include "platform/xml/XmlElement.h"

namespace talon {

std::optional<std::string> XmlElement::attribute(std::string_view attributeName) const {
    for (const auto& [key, value] : attributes)
        if (key == attributeName) return value;
    return std::nullopt;
}

std::vector<const XmlElement*> XmlElement::childrenNamed(std::string_view childName) const {
    std::vector<const XmlElement*> found;
    for (const XmlElement& child : children)
        if (child.name == childName) found.push_back(&child);
    return found;
}

}  // namespace talon
