#pragma once

#include "platform/xml/XmlElement.h"

#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace talon {

/// Why a text is not a well-formed XML 1.0 document: what was wrong and where (line and column,
/// both from 1).
struct XmlError {
    std::string what;
    long line = 0;
    long column = 0;

    /// "line L, column C: what".
    std::string message() const;
};

/// A well-formed XML 1.0 document, parsed strictly (expat): one root element, every entity
/// defined, nothing but comments and blanks after the root, tags closed and matched, no attribute
/// twice, a known encoding, elements nested at most `kMaxDepth` deep. Documents come from outside the game, so nothing outside the text is
/// ever read: no DTD is loaded, no external entity resolved, and a document that declares
/// entities of its own is refused, which keeps entity expansion from blowing up in memory.
class XmlDocument {
public:
    /// Deepest element nesting accepted; deeper documents are refused rather than built.
    static constexpr std::size_t kMaxDepth = 256;

    /// The parsed document, or why the text is not one. An empty text is not a document.
    static std::variant<XmlDocument, XmlError> parse(std::string_view text);

    /// The root element; shared, so a reader can keep it after the document goes.
    std::shared_ptr<const XmlElement> root;
};

}  // namespace talon
