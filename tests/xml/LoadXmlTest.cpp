/*
 * Checks that LoadXmlText and LoadXmlResource return 1 with a filled document, or 0 with an empty
 * one, whatever the document held before. The resource tests draw on two modules: HandMadeModule,
 * whose sizes and trailing bytes are chosen here, and the compiled-in g_XmlTestResources. How much
 * of a resource was parsed is read off from the number of Field elements found.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "afx/Resources.h"
#include "xml/LoadXml.h"
#include "xml/XmlDocument.h"

extern const AfxResourceModule g_XmlTestResources;

namespace {

// Counts only Field elements directly under a root Item. Call it after a successful load, since a
// query on an empty document raises.
int CountFields(const XmlDocument& document) { return document.SelectNodes("/Item/Field").GetLength(); }

// A module built by hand, so that a resource's bytes can be followed by bytes
// that are not part of it (the compiled-in modules end each one with a zero).
struct HandMadeModule {
    static constexpr char kBytes[] = "<Item><Field/><Field/></Item><Item>tail, not part of the resource";
    // 29 bytes (6 + 8 + 8 + 7), ending where the first root element closes; a loader that ignores
    // the size would run on into the second Item.
    static constexpr size_t kDocumentLength = std::char_traits<char>::length("<Item><Field/><Field/></Item>");
    // sizeof looks past the embedded zero: 21 bytes of document, the zero and 7 more bytes make
    // entry 4 29 bytes long, while a C string would stop at 21.
    static constexpr char kWithZero[] = "<Item><Field/></Item>\0<Item/>";

    // Ids 1 and 2 share the same bytes and differ only in size. Id 3 has data but size 0, id 5 has
    // a size but no data.
    const AfxResourceEntry entries[5] = {
        {"TEXTFILE", 0, nullptr, 1, 0, reinterpret_cast<const unsigned char*>(kBytes), kDocumentLength},
        {"TEXTFILE", 0, nullptr, 2, 0, reinterpret_cast<const unsigned char*>(kBytes), sizeof kBytes - 1},
        {"TEXTFILE", 0, nullptr, 3, 0, reinterpret_cast<const unsigned char*>(kBytes), 0},
        {"TEXTFILE", 0, nullptr, 4, 0, reinterpret_cast<const unsigned char*>(kWithZero), sizeof kWithZero - 1},
        {"TEXTFILE", 0, nullptr, 5, 0, nullptr, 10},
    };
    // Refers to the entries array of this same object, so entries must be declared first, and a
    // copied HandMadeModule would still refer to the original's array.
    const AfxResourceModule module{"hand-made", entries, 5, nullptr, 0};
};

}  // namespace

TEST(LoadXmlResource, ParsesExactlyTheResourceBytes) {
    HandMadeModule hand;
    XmlDocument document;
    // The bytes after the resource would make a second root element.
    ASSERT_EQ(LoadXmlResource(&hand.module, 1, document), 1);
    EXPECT_EQ(CountFields(document), 2);
    // With the tail included the text has a second root and must fail, and the document loaded
    // from id 1 must not survive.
    EXPECT_EQ(LoadXmlResource(&hand.module, 2, document), 0);
    EXPECT_TRUE(document.IsEmpty());
    // The text ends at the first zero byte inside the resource.
    ASSERT_EQ(LoadXmlResource(&hand.module, 4, document), 1);
    EXPECT_EQ(CountFields(document), 1);
}

TEST(LoadXmlResource, CompiledResourceLoads) {
    XmlDocument document;
    ASSERT_EQ(LoadXmlResource(&g_XmlTestResources, 5, document), 1);
    EXPECT_EQ(CountFields(document), 2);
}

TEST(LoadXmlResource, FailuresGiveZeroAndAnEmptyDocument) {
    HandMadeModule hand;
    struct Case {
        const char* what;
        HINSTANCE hInstance;
        WORD id;
    } const cases[] = {
        {"null module handle", nullptr, 5},
        {"no resource with that id", &g_XmlTestResources, 99},
        {"id only under another type", &g_XmlTestResources, 6},
        {"text not well-formed", &g_XmlTestResources, 7},
        {"size 0", &hand.module, 3},
        {"no data", &hand.module, 5},
    };
    for (const Case& c : cases) {
        XmlDocument document;
        // Filling the document first makes the IsEmpty check meaningful: it shows that the failure
        // cleared the document, not that it was never filled.
        ASSERT_EQ(LoadXmlResource(&g_XmlTestResources, 5, document), 1);
        EXPECT_EQ(LoadXmlResource(c.hInstance, c.id, document), 0) << c.what;
        EXPECT_TRUE(document.IsEmpty()) << c.what;
    }
}

// White space, comments and a declaration may surround the root; text, CDATA or a second element
// may not. The last case puts another attribute between the two Name attributes, so comparing
// neighbours alone would miss the duplicate.
TEST(LoadXmlText, AcceptsOnlyWellFormedDocuments) {
    struct Case {
        const char* text;
        int expected;
    } const cases[] = {
        {"<Item/>", 1},
        {"<?xml version='1.0' encoding='UTF-8'?>\r\n<Item>\r\n<!-- the old <Field> -->\r\n</Item>\r\n", 1},
        {"<Item Name=\"\xE5\x95\x86\xE5\x93\x81\"/>", 1},
        {"", 0},
        {"   \r\n", 0},
        {"plain text", 0},
        {"<Item", 0},
        {"<Item><Field></Item>", 0},
        {"<Item><Field/>", 0},
        {"<Item Name=1/>", 0},
        {"<Item/><Item/>", 0},
        {"<Item/>trailing text", 0},
        {"leading text<Item/>", 0},
        {"<Item/><![CDATA[x]]>", 0},
        {"<Item Name='a' Name='b'/>", 0},
        {"<Item><Field Name='a' RealID='1' Name='b'/></Item>", 0},
    };
    for (const Case& c : cases) {
        XmlDocument document;
        EXPECT_EQ(LoadXmlText(c.text, document), c.expected) << '"' << c.text << '"';
        EXPECT_EQ(document.IsEmpty(), c.expected == 0) << '"' << c.text << '"';
    }
}

TEST(LoadXmlText, FailureReplacesAnEarlierDocument) {
    XmlDocument document;
    ASSERT_EQ(LoadXmlText("<Item><Field/></Item>", document), 1);
    // The failed load must let go of the tree, not clear it: shared still counts its one Field
    // afterwards.
    XmlDocument shared = document;  // another handle keeps the first document
    EXPECT_EQ(LoadXmlText("<Item>", document), 0);
    EXPECT_TRUE(document.IsEmpty());
    EXPECT_EQ(CountFields(shared), 1);
}

TEST(LoadXmlText, NeverExpandsDeclaredEntities) {
    // Nested entity declarations that would grow to gigabytes if expanded.
    std::string text = "<!DOCTYPE Item [<!ENTITY e0 'xxxxxxxxxx'>";
    // Each level refers ten times to the one before, so e1 stands for 100 characters and e9 for
    // 10^10.
    for (int i = 1; i < 10; ++i) {
        text += "<!ENTITY e" + std::to_string(i) + " '";
        for (int j = 0; j < 10; ++j) text += "&e" + std::to_string(i - 1) + ";";
        text += "'>";
    }
    text += "<!ENTITY ext SYSTEM 'file:///etc/passwd'>]><Item Name='&e9;' Other='&ext;'/>";
    XmlDocument document;
    // Refusing the document is as acceptable as loading it; only a loaded one must show that
    // neither attribute grew to its entity's content.
    if (LoadXmlText(CString(text.c_str()), document) == 1) {
        const XmlElement item = document.SelectNodes("/Item").GetItem(0).AsElement();
        EXPECT_LT(item.GetAttributeText("Name").GetLength(), 16);
        EXPECT_LT(item.GetAttributeText("Other").GetLength(), 16);
    }
}
