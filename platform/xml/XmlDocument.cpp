/*
 * Turns XML text into an element tree in one expat pass. The callbacks share a TreeBuilder, passed
 * as expat's user data: start tags add elements under the innermost open one, end tags close them,
 * and the other handlers can only refuse the document. Parse then reports the first refusal, else
 * expat's own error, else hands over the tree with its counts of dropped parts.
 */
#include "platform/xml/XmlDocument.h"

#include <expat.h>

#include <cctype>
#include <limits>
#include <string>
#include <vector>

namespace talon {

namespace {

/// Builds the element tree while expat reads, and remembers why it stopped early.
struct TreeBuilder {
    XML_Parser parser = nullptr;
    std::shared_ptr<XmlElement> root;
    // The path from the root to the innermost open element. The pointers into `children` stay
    // valid because only the last one's vector grows, and by then its earlier children are closed
    // and off the path.
    std::vector<XmlElement*> open;
    /// Elements open but not kept (past a limit), each with its subtree.
    std::size_t skipped = 0;
    std::string refusal;
    XmlLimits limits;
    XmlCuts cuts;
    bool byteOrderMark = false;

    bool refusedWellFormed = false;

    // The first reason wins. XML_FALSE makes the stop final, yet expat may still deliver a
    // callback or so, which is why startElement checks `refusal` first.
    void refuse(const std::string& why) {
        if (refusal.empty()) refusal = why;
        XML_StopParser(parser, XML_FALSE);
    }
    /// Stops at what the text may do but the reader does not accept.
    void refuseWellFormed(const std::string& why) {
        if (refusal.empty()) refusedWellFormed = true;
        refuse(why);
    }
};

void XMLCALL startElement(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto& tree = *static_cast<TreeBuilder*>(data);
    if (!tree.refusal.empty()) return;
    if (tree.open.size() >= XmlDocument::kMaxDepth) {
        tree.refuseWellFormed("elements nest deeper than " + std::to_string(XmlDocument::kMaxDepth) + " levels");
        return;
    }
    // A dropped element counts as one cut, however much it contains. With maxChildren 2, a third
    // child holding one element raises `skipped` to 1, then 2, but `cuts.children` only by 1; the
    // two end tags bring `skipped` back to 0.
    if (tree.skipped > 0 || (!tree.open.empty() && tree.open.back()->children.size() >= tree.limits.maxChildren)) {
        if (tree.skipped == 0) ++tree.cuts.children;
        ++tree.skipped;
        return;
    }
    XmlElement element;
    element.name = name;
    // Expat passes names and values alternately, ended by a null pointer. Once the element is
    // full, a further attribute counts under `attributes` even if its value is also too long.
    for (const XML_Char** a = attributes; *a; a += 2) {
        if (element.attributes.size() >= tree.limits.maxAttributes) {
            ++tree.cuts.attributes;
        } else if (std::char_traits<char>::length(a[1]) > tree.limits.maxValueBytes) {
            ++tree.cuts.values;
        } else {
            element.attributes.emplace_back(a[0], a[1]);
        }
    }
    if (tree.open.empty()) {
        tree.root = std::make_shared<XmlElement>(std::move(element));
        tree.open.push_back(tree.root.get());
    } else {
        XmlElement& parent = *tree.open.back();
        parent.children.push_back(std::move(element));
        tree.open.push_back(&parent.children.back());
    }
}

void XMLCALL endElement(void* data, const XML_Char*) {
    auto& tree = *static_cast<TreeBuilder*>(data);
    // Skipped elements are always the innermost ones, so their end tags are used up before a kept
    // element is closed.
    if (tree.skipped > 0)
        --tree.skipped;
    else if (!tree.open.empty())
        tree.open.pop_back();
}

// A UTF-8 byte-order mark says the text is UTF-8; a declaration of another encoding contradicts it.
void XMLCALL xmlDeclaration(void* data, const XML_Char*, const XML_Char* encoding, int) {
    auto& tree = *static_cast<TreeBuilder*>(data);
    // `encoding` is null when the declaration names none, which contradicts nothing.
    if (!tree.byteOrderMark || !encoding) return;
    std::string lower(encoding);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower != "utf-8" && lower != "utf8")
        tree.refuse(std::string("a UTF-8 byte-order mark, then the declaration names the encoding \"") + encoding + "\"");
}

void XMLCALL entityDeclaration(void* data, const XML_Char* name, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
                               const XML_Char*, const XML_Char*) {
    static_cast<TreeBuilder*>(data)->refuseWellFormed(std::string("the document declares the entity \"") + name +
                                                      "\"; entity declarations are refused");
}

/// Only reached when a DOCTYPE names a DTD that is never loaded: the entity is undefined here.
void XMLCALL skippedEntity(void* data, const XML_Char* name, int) {
    // Uses the plain refusal, so the error is reported as a fault of the text, with `refused` left
    // false.
    static_cast<TreeBuilder*>(data)->refuse(std::string("undefined entity \"") + name + "\"");
}

}  // namespace

std::string XmlError::message() const { return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what; }

std::variant<XmlDocument, XmlError> XmlDocument::parse(std::string_view text, const XmlLimits& limits) {
    // XML_Parse takes the length as an int, so a longer text would not survive the cast below.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return XmlError{"the document is too large", 1, 1, true};
    TreeBuilder tree;
    tree.limits = limits;
    tree.byteOrderMark = text.starts_with("\xEF\xBB\xBF");
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr), XML_ParserFree);
    if (!parser) return XmlError{"out of memory for the XML parser", 1, 1};
    tree.parser = parser.get();
    XML_SetUserData(parser.get(), &tree);
    XML_SetElementHandler(parser.get(), startElement, endElement);
    XML_SetEntityDeclHandler(parser.get(), entityDeclaration);
    XML_SetXmlDeclHandler(parser.get(), xmlDeclaration);
    XML_SetSkippedEntityHandler(parser.get(), skippedEntity);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    const XML_Status status = XML_Parse(parser.get(), text.data(), static_cast<int>(text.size()), XML_TRUE);
    // Expat counts lines from 1 but columns from 0, hence the added 1.
    const long line = static_cast<long>(XML_GetCurrentLineNumber(parser.get()));
    const long column = static_cast<long>(XML_GetCurrentColumnNumber(parser.get())) + 1;
    // Tested before `status`: a stopped parser also fails, and its generic "aborted" error would
    // hide the real reason.
    if (!tree.refusal.empty()) return XmlError{tree.refusal, line, column, tree.refusedWellFormed};
    if (status != XML_STATUS_OK) return XmlError{XML_ErrorString(XML_GetErrorCode(parser.get())), line, column};
    if (!tree.root) return XmlError{"no element found", line, column};
    XmlDocument document;
    document.root = std::move(tree.root);
    document.cuts = tree.cuts;
    return document;
}

}  // namespace talon
