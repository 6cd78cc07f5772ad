// The strict XML reader: the tree of a well-formed document, and every kind of text that is not
// one refused with where it went wrong.
#include "platform/xml/XmlDocument.h"

#include <gtest/gtest.h>

namespace talon {
namespace {

// Gives literal texts to XmlDocument::parse and checks which side of the returned variant comes
// back, a document or an error, and what it holds. For texts that should parse, this helper
// unwraps the root; an unexpected error is recorded as a test failure, and a shared empty element
// is returned so that the caller can still run to its end. Callers keep the parse result alive
// while they use the reference. Tests of refused texts and of limits open the variant themselves.
const XmlElement& rootOf(const std::variant<XmlDocument, XmlError>& parsed) {
    if (const auto* error = std::get_if<XmlError>(&parsed)) ADD_FAILURE() << error->message();
    static const XmlElement none;
    const auto* document = std::get_if<XmlDocument>(&parsed);
    return document ? *document->root : none;
}

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(XmlDocumentTest, AWellFormedDocumentGivesElementsAndAttributesInOrder) {
    const auto parsed = XmlDocument::parse(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- served -->\n"
        "<Ads><IDs a=\"1 &amp; 2\" b='&#x41;&lt;' c=\"\"/>text<![CDATA[<raw>]]><Other/><IDs a=\"é\"></IDs></Ads>\n<!-- end -->\n");
    const XmlElement& root = rootOf(parsed);
    EXPECT_EQ(root.name, "Ads");
    // The children are IDs, Other and IDs: the plain text and the CDATA between them add no
    // element.
    ASSERT_EQ(root.children.size(), 3u);
    const auto records = root.childrenNamed("IDs");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->attribute("a"), "1 & 2");
    // The character reference &#x41; is "A" and &lt; is "<"; the single quotes around the value
    // make no difference.
    EXPECT_EQ(records[0]->attribute("b"), "A<");
    EXPECT_EQ(records[0]->attribute("c"), "");
    // A missing attribute is nullopt, which keeps it apart from "c", present with an empty value.
    EXPECT_EQ(records[0]->attribute("d"), std::nullopt);
    EXPECT_EQ(records[0]->attribute("A"), std::nullopt) << "names are case-sensitive";
    EXPECT_EQ(records[1]->attribute("a"), "é");
    EXPECT_EQ(root.childrenNamed("ids").size(), 0u);
}

TEST(XmlDocumentTest, ADoctypeWithoutEntitiesIsAccepted) {
    // The DOCTYPE itself is no reason to refuse; the entity declarations in the cases below are.
    EXPECT_EQ(rootOf(XmlDocument::parse("<!DOCTYPE Ads [<!ELEMENT Ads ANY>]><Ads/>")).name, "Ads");
}

TEST(XmlDocumentTest, TextsThatAreNotWellFormedAreRefused) {
    struct Case {
        const char* what;
        // A std::string because one text holds a zero byte, where a plain C string would end. Its
        // length is given as 12: 5 for the opening tag, 1 for the zero byte and 6 for the closing
        // tag.
        std::string text;
        const char* error;
        bool refused = false;  ///< well-formed, but what the reader does not take
    };
    // The refused flag separates the reader's own rules, on entities and depth, from errors in the
    // text. The external DTD case expects an undefined entity, which shows that the named file is
    // not used to define x. In the depth case 300 tags open and none closes, so the level limit
    // has to stop the reader before the end of the text does.
    const Case cases[] = {
        {"empty body", "", "no element found"},
        {"blanks only", " \n", "no element found"},
        {"two roots", "<Ads/><Ads/>", "junk after document element"},
        {"text after the root", "<Ads/>trailing", "junk after document element"},
        {"undefined entity", "<Ads><IDs a=\"&bogus;\"/></Ads>", "undefined entity"},
        {"unclosed tag", "<Ads><IDs>", "no element found"},
        {"mismatched tag", "<Ads><IDs></Ads></IDs>", "mismatched tag"},
        {"duplicate attribute", "<Ads><IDs a=\"1\" a=\"2\"/></Ads>", "duplicate attribute"},
        {"entity declaration", "<!DOCTYPE Ads [<!ENTITY x \"xx\">]><Ads a=\"&x;\"/>",
         "declares the entity \"x\"; entity declarations are refused", true},
        {"external entity", "<!DOCTYPE Ads [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><Ads>&x;</Ads>", "declares the entity \"x\"", true},
        {"external DTD", "<!DOCTYPE Ads SYSTEM \"file:///etc/passwd\"><Ads>&x;</Ads>", "undefined entity \"x\""},
        {"bad encoding declaration", "<?xml version=\"1.0\" encoding=\"no-such-code\"?><Ads/>", "unknown encoding"},
        {"not text", std::string("<Ads>\0</Ads>", 12), "not well-formed"},
        {"too deep", repeated("<a>", 300), "deeper than 256 levels", true},
        {"byte-order mark against the declaration", "\xEF\xBB\xBF<?xml version='1.0' encoding='iso-8859-1'?><Ads/>",
         "byte-order mark, then the declaration names the encoding \"iso-8859-1\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto parsed = XmlDocument::parse(c.text);
        const auto* error = std::get_if<XmlError>(&parsed);
        // An assertion, since error is dereferenced below; it ends the whole test, and the trace
        // above names the case it stopped at.
        ASSERT_NE(error, nullptr);
        EXPECT_NE(error->message().find(c.error), std::string::npos) << error->message();
        EXPECT_EQ(error->refused, c.refused);
        // Positions count from 1, even for the empty text.
        EXPECT_GE(error->line, 1);
        EXPECT_GE(error->column, 1);
    }
}

TEST(XmlDocumentTest, AByteOrderMarkWithAUtf8DeclarationIsAccepted) {
    // The three leading bytes are the UTF-8 byte-order mark. It agrees with a UTF-8 declaration or
    // with none, unlike the iso-8859-1 case above.
    EXPECT_EQ(rootOf(XmlDocument::parse("\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?><Ads/>")).name, "Ads");
    EXPECT_EQ(rootOf(XmlDocument::parse("\xEF\xBB\xBF<Ads/>")).name, "Ads");
}

TEST(XmlDocumentTest, WhatIsPastTheLimitsIsDroppedAndCounted) {
    const std::string text = "<Ads>" + repeated("<IDs a=\"1\" b=\"22\" c=\"333\"><x/></IDs>", 5) + "</Ads>";
    // The limits are children per element, attributes per element and length of a value. Of five
    // records three stay, so 2 children are cut; each of those three loses "c", so 3 attributes
    // are cut.
    const auto parsed = XmlDocument::parse(text, XmlLimits{3, 2, 2});
    ASSERT_TRUE(std::holds_alternative<XmlDocument>(parsed));
    const XmlDocument& document = std::get<XmlDocument>(parsed);
    ASSERT_EQ(document.root->children.size(), 3u);
    EXPECT_EQ(document.root->children[0].attributes, (std::vector<std::pair<std::string, std::string>>{{"a", "1"}, {"b", "22"}}));
    EXPECT_EQ(document.root->children[0].children.size(), 1u);
    EXPECT_EQ(document.cuts.children, 2u) << "each dropped element once, its subtree with it";
    EXPECT_EQ(document.cuts.attributes, 3u);
    // "333" is longer than 2 but went with its attribute, so it is not counted again as a cut
    // value; "22" just fits.
    EXPECT_EQ(document.cuts.values, 0u);
    // Here the attributes fit and the value does not: "long" has 4 characters against a limit of
    // 3.
    EXPECT_EQ(std::get<XmlDocument>(XmlDocument::parse("<Ads a=\"1\" b=\"long\"/>", XmlLimits{9, 9, 3})).cuts.values, 1u);
}

TEST(XmlDocumentTest, TheErrorSaysWhere) {
    const auto parsed = XmlDocument::parse("<Ads>\n  <IDs a=\"1\" a=\"2\"/>\n</Ads>");
    ASSERT_TRUE(std::holds_alternative<XmlError>(parsed));
    EXPECT_EQ(std::get<XmlError>(parsed).line, 2);
    // Only the start of the message is fixed; the column is left open.
    EXPECT_EQ(std::get<XmlError>(parsed).message().rfind("line 2, column ", 0), 0u);
}

}  // namespace
}  // namespace talon
