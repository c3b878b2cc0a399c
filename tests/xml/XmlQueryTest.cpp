/*
 * Exercises the path from SelectNodes through GetItem and AsElement to the attribute getters,
 * mostly on the small document that the fixture loads afresh for each test. Two kinds of outcome
 * are kept apart: a node that isn't there comes back as an empty list or handle, while a bad query
 * or an unreadable attribute raises XmlError. ErrorOf turns the raised error into a value, so that
 * tests can compare codes. The attribute and lifetime tests build documents of their own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "xml/LoadXml.h"
#include "xml/XmlDocument.h"
#include "xml/XmlError.h"

namespace {

// Holds a trap for each query: a text node, a sibling that is no Field, a nested Field that
// /Item/Field must not reach, and a second Field without Type.
constexpr const char* kText =
    "<Item>head text"
    "<Field Name='ID' RealID='1' Type='0'/>"
    "<Other Name='skip'/>"
    "<Field Name='Name' RealID='2'/>"
    "<Group><Field Name='inner' RealID='3' Type='1'/></Group>"
    "</Item>";

class XmlQueryTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests can rely on a loaded
    // document.
    void SetUp() override { ASSERT_EQ(LoadXmlText(kText, m_document), 1); }

    // The index counts from 0 among the matches; with no match the result is an empty element, not
    // an error.
    XmlElement Element(const char* xpath, int index = 0) const {
        return m_document.SelectNodes(xpath).GetItem(index).AsElement();
    }

    XmlDocument m_document;
};

// Runs the call and returns the code of the XmlError it raised, if any.
std::optional<XmlErrorCode> ErrorOf(const std::function<void()>& call) {
    // Only XmlError is caught; any other exception reaches gtest and fails the test. A call that
    // returns normally gives nullopt, which equals no error code.
    try {
        call();
    } catch (const XmlError& e) {
        return e.Code();
    }
    return std::nullopt;
}

}  // namespace

TEST_F(XmlQueryTest, SelectionGivesMatchesInDocumentOrder) {
    const XmlNodeList fields = m_document.SelectNodes("/Item/Field");
    ASSERT_EQ(fields.GetLength(), 2);
    EXPECT_EQ(fields.GetItem(0).AsElement().GetAttributeText("Name"), "ID");
    EXPECT_EQ(fields.GetItem(1).AsElement().GetAttributeText("Name"), "Name");
    // Indexes just past the end and below zero both give an empty node instead of raising.
    EXPECT_TRUE(fields.GetItem(2).IsEmpty());
    EXPECT_TRUE(fields.GetItem(-1).IsEmpty());

    // A union is evaluated part by part; the list still comes in document order.
    const XmlNodeList all = m_document.SelectNodes("//Group/Field | /Item/Other | /Item/Field");
    ASSERT_EQ(all.GetLength(), 4);
    // The Field in Group is named first in the union but stands last in the text, so joining the
    // parts' results in query order would fail here.
    const char* const expected[] = {"ID", "skip", "Name", "inner"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(all.GetItem(i).AsElement().GetAttributeText("Name"), expected[i]);
}

TEST_F(XmlQueryTest, SelectionMatchingNothingIsAnEmptyList) {
    EXPECT_EQ(m_document.SelectNodes("/Item/Missing").GetLength(), 0);
    // The root element is Item, so an absolute path starting at Field matches nothing.
    EXPECT_EQ(m_document.SelectNodes("/Field").GetLength(), 0);
    EXPECT_TRUE(m_document.SelectNodes("/Item/Missing").GetItem(0).AsElement().IsEmpty());
}

TEST_F(XmlQueryTest, BadQueriesRaise) {
    EXPECT_EQ(ErrorOf([&] { m_document.SelectNodes("/Item["); }), XmlErrorCode::InvalidXPath);
    // Valid XPath, but its result is a number and not a set of nodes, so it is refused with the
    // same code as a syntax error.
    EXPECT_EQ(ErrorOf([&] { m_document.SelectNodes("count(/Item/Field)"); }), XmlErrorCode::InvalidXPath);
    EXPECT_EQ(ErrorOf([&] { m_document.SelectNodes(nullptr); }), XmlErrorCode::InvalidXPath);
    const XmlDocument empty;
    EXPECT_EQ(ErrorOf([&] { empty.SelectNodes("/Item/Field"); }), XmlErrorCode::EmptyDocument);
}

TEST_F(XmlQueryTest, NodesThatAreNoElementGiveEmptyHandles) {
    for (const char* xpath : {"/Item/text()", "/Item/Field/@Name", "/"}) {
        const XmlNodeList nodes = m_document.SelectNodes(xpath);
        // Proves that something was matched, so the empty element below comes from AsElement
        // refusing a text, attribute or document node.
        ASSERT_GE(nodes.GetLength(), 1) << xpath;
        const XmlElement element = nodes.GetItem(0).AsElement();
        EXPECT_TRUE(element.IsEmpty()) << xpath;
        EXPECT_EQ(ErrorOf([&] { element.GetAttributeText("Name"); }), XmlErrorCode::NotAnElement) << xpath;
        EXPECT_EQ(ErrorOf([&] { element.GetAttributeInt32("Name"); }), XmlErrorCode::NotAnElement) << xpath;
    }
}

TEST_F(XmlQueryTest, MissingAttributesRaise) {
    // Index 1 is the Field with RealID 2, the one that has no Type.
    const XmlElement second = Element("/Item/Field", 1);
    EXPECT_EQ(second.GetAttributeInt32("RealID"), 2);
    EXPECT_EQ(ErrorOf([&] { second.GetAttributeText("Type"); }), XmlErrorCode::MissingAttribute);
    EXPECT_EQ(ErrorOf([&] { second.GetAttributeInt32("Type"); }), XmlErrorCode::MissingAttribute);
    EXPECT_EQ(ErrorOf([&] { second.GetAttributeText("name"); }), XmlErrorCode::MissingAttribute);  // names are case-sensitive
    EXPECT_EQ(ErrorOf([&] { second.GetAttributeText(nullptr); }), XmlErrorCode::MissingAttribute);
}

TEST(XmlAttribute, IntegerConversion) {
    // Rows with a value leave error at its default, and it is not read. The smallest value is
    // written as -2147483647 - 1 because 2147483648 does not fit an int before the minus sign is
    // applied.
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;  // nullopt: the read raises
        XmlErrorCode error;
    } const cases[] = {
        {"42", 42, {}},
        {"0", 0, {}},
        {"-7", -7, {}},
        {"+3", 3, {}},
        {" \t12\r\n ", 12, {}},
        {"007", 7, {}},
        {"2147483647", 2147483647, {}},
        {"-2147483648", -2147483647 - 1, {}},
        {"2147483648", std::nullopt, XmlErrorCode::NumberOutOfRange},
        {"-2147483649", std::nullopt, XmlErrorCode::NumberOutOfRange},
        {"99999999999999999999999", std::nullopt, XmlErrorCode::NumberOutOfRange},
        {"", std::nullopt, XmlErrorCode::NotANumber},
        {"  ", std::nullopt, XmlErrorCode::NotANumber},
        {"abc", std::nullopt, XmlErrorCode::NotANumber},
        {"12x", std::nullopt, XmlErrorCode::NotANumber},
        {"1 2", std::nullopt, XmlErrorCode::NotANumber},
        {"1.5", std::nullopt, XmlErrorCode::NotANumber},
        {"0x10", std::nullopt, XmlErrorCode::NotANumber},
        {"-", std::nullopt, XmlErrorCode::NotANumber},
        {"+-1", std::nullopt, XmlErrorCode::NotANumber},
    };
    for (const Case& c : cases) {
        XmlDocument document;
        // The text is pasted into a single-quoted attribute, so a new case must not contain an
        // apostrophe, < or &. Tabs and line ends written literally are turned into spaces by XML's
        // attribute rules before the conversion sees them.
        ASSERT_EQ(LoadXmlText(CString("<Item RealID='") + c.text + "'/>", document), 1) << c.text;
        const XmlElement item = document.SelectNodes("/Item").GetItem(0).AsElement();
        if (c.value) {
            EXPECT_EQ(item.GetAttributeInt32("RealID"), *c.value) << '"' << c.text << '"';
        } else {
            EXPECT_EQ(ErrorOf([&] { item.GetAttributeInt32("RealID"); }), c.error) << '"' << c.text << '"';
        }
    }
}

TEST(XmlAttribute, TextHasEntitiesResolved) {
    XmlDocument document;
    // &#x41; is character 65, the letter A; together with &amp; and &lt; the value comes out as
    // a&bA<.
    ASSERT_EQ(LoadXmlText("<Item Name='a&amp;b&#x41;&lt;'/>", document), 1);
    EXPECT_EQ(document.SelectNodes("/Item").GetItem(0).AsElement().GetAttributeText("Name"), "a&bA<");
}

TEST(XmlLifetime, ListsAndElementsKeepTheDocumentAlive) {
    // Declared outside the block so that they outlive the document, which is destroyed at its
    // closing brace.
    XmlNodeList fields;
    XmlElement first;
    {
        XmlDocument document;
        ASSERT_EQ(LoadXmlText(kText, document), 1);
        fields = document.SelectNodes("/Item/Field");
        first = fields.GetItem(0).AsElement();
    }
    fields = XmlNodeList();  // the element alone still holds the tree
    EXPECT_EQ(first.GetAttributeText("Name"), "ID");
    EXPECT_EQ(first.GetAttributeInt32("RealID"), 1);
}
