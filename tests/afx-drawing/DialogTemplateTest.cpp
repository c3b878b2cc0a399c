/*
 * Checks the parser that turns dialog template text into a DialogTemplate with its items. One test
 * parses a complete template and compares header and controls, which keep their order in the text.
 * The other feeds it one broken template after another and expects a message with line number and
 * cause, and an output object that has been reset.
 */
#include <gtest/gtest.h>

#include <string>

#include "afx/DialogTemplate.h"
#include "afx/WindowStyles.h"

namespace {

// Mixes forms the parser has to accept: a UTF-8 byte order mark, both kinds of line ending,
// comments, a blank line, hexadecimal flags, escapes, a class name in lower case, NOT, and a
// trailing EXSTYLE.
const char kGood[] =
    "\xEF\xBB\xBF# a comment line\r\n"
    "DIALOG 602\r\n"
    "LANGUAGE 2052\n"
    "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | 0x00080000   # hex works too\n"
    "EXSTYLE WS_EX_CONTROLPARENT\n"
    "CAPTION \"K线 \\\"数据\\\" \\\\ #1\"\n"
    "FONT 9 \"宋体\"\n"
    "\n"
    "SIZE 181 119\n"
    "CONTROL -1 Static \"商品(&S):\" 8 13 35 8\n"
    "CONTROL 741 edit \"\" 70 11 67 14 ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP EXSTYLE WS_EX_CLIENTEDGE\n"
    "CONTROL 825 Static \"x\" 1 2 3 4 SS_CENTER | NOT WS_VISIBLE\n"
    "CONTROL 921 msctls_updown32 \"\" 0 0 0 0 NOT WS_VISIBLE | UDS_ARROWKEYS\n";

}  // namespace

TEST(DialogTemplateTest, ParsesHeaderAndControlsInOrder) {
    DialogTemplate t;
    std::string error;
    ASSERT_TRUE(ParseDialogTemplate(kGood, t, &error)) << error;
    EXPECT_EQ(t.id, 602u);
    EXPECT_EQ(t.lang, 2052);
    // The hexadecimal 0x00080000 in the text is WS_SYSMENU, so numeric and named flags are
    // combined in one value.
    EXPECT_EQ(t.style, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT);  // FONT implies DS_SETFONT
    EXPECT_EQ(t.exStyle, WS_EX_CONTROLPARENT);
    EXPECT_EQ(t.caption, "K线 \"数据\" \\ #1");
    EXPECT_EQ(t.pointSize, 9);
    EXPECT_EQ(t.faceName, "宋体");
    EXPECT_EQ(t.cx, 181);
    EXPECT_EQ(t.cy, 119);

    ASSERT_EQ(t.items.size(), 4u);
    const DialogItemTemplate& label = t.items[0];
    EXPECT_EQ(label.id, -1);
    EXPECT_EQ(label.className, "Static");
    EXPECT_EQ(label.caption, "商品(&S):");
    EXPECT_EQ(label.style, WS_CHILD | WS_VISIBLE);  // implied for every control
    EXPECT_EQ(label.x, 8);
    EXPECT_EQ(label.cy, 8);

    const DialogItemTemplate& edit = t.items[1];
    EXPECT_EQ(edit.className, "Edit");  // stored in the canonical spelling
    EXPECT_EQ(edit.style, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
    EXPECT_EQ(edit.exStyle, WS_EX_CLIENTEDGE);

    // NOT removes a bit that is otherwise implied: WS_CHILD | WS_VISIBLE becomes WS_CHILD, and
    // SS_CENTER is added.
    EXPECT_EQ(t.items[2].style, WS_CHILD | SS_CENTER);
    // NOT applies to the flag right after it only, so UDS_ARROWKEYS is still set.
    EXPECT_EQ(t.items[3].style, WS_CHILD | UDS_ARROWKEYS);
}

TEST(DialogTemplateTest, ErrorsNameTheLineAndTheProblem) {
    struct Case {
        const char* text;
        const char* expected;  // the start of the message
    };
    const Case cases[] = {
        {"SIZE 1 1\n", "line 1: the template must begin with DIALOG"},
        {"DIALOG 1\nSTYLE WS_CHILD | WS_TABSTPO\nSIZE 1 1\n", "line 2: unknown style \"WS_TABSTPO\""},
        {"DIALOG 1\nSTYLE WS_CHILD WS_TABSTOP\n", "line 2: expected '|' between style flags"},
        {"DIALOG 1\nSTYLE WS_CHILD |\n", "line 2: missing style flags"},
        {"DIALOG 1\nSTYLE 0xZZ\n", "line 2: bad hexadecimal style"},
        {"DIALOG 1\nCAPTION \"open\n", "line 2: unterminated string"},
        {"DIALOG 1\nCAPTION \"a\\qb\"\n", "line 2: unknown escape \\q"},
        {"DIALOG 1\nCAPTION x\n", "line 2: expected a quoted string for the caption"},
        {"DIALOG 1\nSIZE 10 x\n", "line 2: expected a number for cy"},
        {"DIALOG 1\nSIZE 1 1\nSIZE 2 2\n", "line 3: SIZE given twice"},
        {"DIALOG 1\nLANGUAGE 1033\n", "line 2: unsupported language 1033"},
        {"DIALOG 1\nWINDOW 3\n", "line 2: unknown statement \"WINDOW\""},
        {"DIALOG 1\nSIZE 1 1\nCONTROL 5 Slider \"\" 0 0 1 1\n", "line 3: unknown window class \"Slider\""},
        {"DIALOG 1\nSIZE 1 1\nCONTROL 5 Edit \"\" 0 0 1\n", "line 3: expected CONTROL <id>"},
        {"DIALOG 1\nSIZE 1 1\nCONTROL 5 Edit \"\" 0 0 -1 1\n", "line 3: cx must not be below 0"},
        {"DIALOG 1\nSIZE 1 1\nCONTROL 5 Edit \"\" 0 0 1 1\nCONTROL 5 Edit \"\" 0 0 1 1\n", "line 4: control id 5 is used twice"},
        {"DIALOG 1\nSIZE 1 1\nCONTROL 5 Edit \"\" 0 0 1 1 NOT WS_CHILD\n", "line 3: a control is always a child"},
        {"DIALOG 1\nSIZE 1 1\nCONTROL 5 Edit \"\" 0 0 1 1 EXSTYLE\n", "line 3: missing extended style flags"},
        {"DIALOG 1\nSTYLE DS_SETFONT\nSIZE 1 1\n", "line 3: DS_SETFONT without a FONT statement"},
        {"DIALOG 1\nCAPTION \"no size\"\n", "line 2: no SIZE statement"},
        {"", "line 0: no DIALOG statement"},
    };
    for (const Case& c : cases) {
        DialogTemplate t;
        // A value no failed parse should leave behind: finding 0 afterwards proves that the parser
        // reset the object, not that it was never touched.
        t.id = 99;
        std::string error;
        EXPECT_FALSE(ParseDialogTemplate(c.text, t, &error)) << c.text;
        // rfind with position 0 can match only at the start, so this is a prefix test; the message
        // may go on with further detail.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << "got: " << error << "\nexpected: " << c.expected;
        EXPECT_EQ(t.id, 0u);  // a failed parse leaves nothing half-filled
        EXPECT_TRUE(t.items.empty());
    }
    DialogTemplate t;
    EXPECT_FALSE(ParseDialogTemplate("DIALOG x\n", t));  // the error text is optional
}
