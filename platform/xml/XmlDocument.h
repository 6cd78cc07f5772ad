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
    /// The text may be well-formed, but uses what the reader does not accept (entity
    /// declarations, deeper nesting than kMaxDepth).
    bool refused = false;

    /// "line L, column C: what".
    std::string message() const;
};

/// How much of a document is kept: elements past `maxChildren` children of one element,
/// attributes past `maxAttributes` of one element and attribute values longer than
/// `maxValueBytes` are dropped (and counted), so a hostile document costs bounded memory.
struct XmlLimits {
    std::size_t maxChildren = static_cast<std::size_t>(-1);
    std::size_t maxAttributes = static_cast<std::size_t>(-1);
    std::size_t maxValueBytes = static_cast<std::size_t>(-1);
};

/// What a parse dropped to keep within its XmlLimits.
struct XmlCuts {
    std::size_t children = 0;
    std::size_t attributes = 0;
    std::size_t values = 0;

    bool any() const { return children + attributes + values > 0; }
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

    /// The parsed document, or why the text is not one. An empty text is not a document, and
    /// neither is one with a UTF-8 byte-order mark whose declaration names another encoding.
    static std::variant<XmlDocument, XmlError> parse(std::string_view text, const XmlLimits& limits = {});

    /// The root element; shared, so a reader can keep it after the document goes.
    std::shared_ptr<const XmlElement> root;
    /// What was dropped to keep within the limits.
    XmlCuts cuts;
};

}  // namespace talon
