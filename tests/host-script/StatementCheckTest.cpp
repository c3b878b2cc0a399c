// The check that runs before a script: every statement form the language has
// is accepted, and numbers out of range, malformed control names and unknown
// words are syntax errors naming their line.
#include <gtest/gtest.h>

#include "host/script/ScriptRunner.h"

namespace {

// Runs script text through the parser and then through the check that precedes a run, without
// executing a statement. CheckLine expects the parser to raise no error, so whatever it returns
// comes from the check itself. One table holds lines that must give an empty list, at the edges of
// the accepted ranges; the other holds lines that must give exactly one error with a known piece
// of its message. The parse expectation does not stop the test, so a parser failure is reported
// beside the check's own result.
std::vector<script::SyntaxError> CheckLine(const std::string& line) {
    std::vector<script::SyntaxError> parseErrors;
    const auto statements = script::ParseScript(line, parseErrors);
    EXPECT_TRUE(parseErrors.empty()) << line;
    return script::ScriptRunner::Check(statements);
}

}  // namespace

// Several lines sit exactly on a limit: 65535 for a template id, 2147483647 for a row, -2147483648
// for an expected result, and 29 February in a leap year. Each has a partner just past the limit,
// or on a day that does not exist, in the test that refuses lines.
TEST(StatementCheck, AcceptsEveryForm) {
    const char* lines[] = {
        "getquote2",
        "getquote",
        "histnames 0 4294967295",
        "dialog 602",
        "dialog 65535",
        "dialog message",
        "click 781/745",
        "click Next",
        "click Finish",
        "type 781/745 \"2330 台積電\"",
        "key Shift+Tab 781/745",
        "key Ctrl+Home",
        "focus 0",
        "select 781 2147483647 shift",
        "dblclick 781 0",
        "choose 761 21",
        "scroll 782",
        "answer Yes 48019",
        "answer OK 繼續",
        "answer OK \"99999999\"",
        "pick cancel",
        "pick 3",
        "date 2024/02/29",
        "expect result -2147483648",
        "expect focus 781/745",
        "expect rect 804 101 14 50 14",
        "expect pixels 12324 -3 0 75 23",
        "expect pixels Next Finish",
        "expect rect 782 178 96 222 72",
        "expect tooltip 801 上移",
        "expect tooltip 807",
        "expect image 801 1100 0",
        "expect image 741",
        "expect message 48045",
        "expect message 48045 \"報價精靈\" \"請至少選取一個商品\"",
        "expect visible 781/745 0",
        "expect symbols",
    };
    // The message after << is built only when the expectation fails, so indexing element 0 is
    // reached only when the list has an element.
    for (const char* line : lines) EXPECT_TRUE(CheckLine(line).empty()) << line << ": " << CheckLine(line)[0].message;
}

// The large numbers are chosen so that cutting them to fewer bits would give a valid value.
// 4294967297 is 2^32 + 1 and would become 1, 65536 would become 0 in 16 bits, and 4294967898 is
// 2^32 + 602, which would pass as the accepted 'dialog 602'. Byte positions in the UTF-8 messages
// count from 1 within the text argument, without its opening quote.
TEST(StatementCheck, RefusesNumbersOutOfRangeAndBadNames) {
    struct Case {
        // A std::string, because one case holds a zero byte and is built with an explicit length
        // of 5; a plain C string would end after "in".
        std::string line;
        const char* fragment;
    } cases[] = {
        // Numbers that would wrap to another control or item.
        {"click 4294967297", "'4294967297' is not a control"},
        {"click 65536", "control ids are 0 to 65535"},
        {"click -1", "is not a control"},
        {"type 99999999999999999999 x", "is not a control"},
        {"key Tab 70000", "is not a control"},
        {"focus 781/65536", "is not a control"},
        {"select 781 2147483648", "'2147483648' is not a row index"},
        {"select 781 -1", "is not a row index"},
        {"dblclick 781 4294967296", "is not a row index"},
        {"choose 761 1e3", "is not an item index"},
        {"pick 4294967296", "is not a row index or cancel"},
        {"dialog 4294967898", "'dialog' takes a template id"},
        {"answer OK 4294967297", "is not a string id"},
        {"expect result 4294967297", "expect result needs one integer"},
        {"expect message 70000", "is not a string id"},
        {"expect rect 781 1 2 3 4294967296", "'4294967296' is not an integer"},
        {"expect image 801 65536 0", "is not a bitmap id"},
        {"expect image 801 1100 -1", "is not an image index"},
        // Malformed names and words.
        {"click 781/", "is not a control"},
        {"click /745", "is not a control"},
        {"click 781//745", "is not a control"},
        {"click next", "is not a control"},
        {"expect text x1 abc", "'x1' is not a control"},
        {"expect focus 781/x", "is not a control"},
        {"key Tabb", "unknown key 'Tabb'"},
        {"select 781 0 alt", "takes ctrl or shift"},
        {"answer Maybe", "'answer' takes OK, Yes, No or Cancel"},
        {"date 2024-02-29", "'date' takes YYYY/MM/DD (a real day of the years 1 to 9999) or cancel"},
        {"date 99999999999/1/1", "not '99999999999/1/1'"},
        {"date 2023/02/29", "not '2023/02/29'"},
        {"date 2024/13/1", "not '2024/13/1'"},
        {"date 2024/1/1x", "not '2024/1/1x'"},
        {"date 2024//1", "not '2024//1'"},
        {"date 0/1/1", "not '0/1/1'"},
        // Text that is not UTF-8 is not typed as something else.
        {"type 781 \"a\xFF"
         "b\"",
         "'type' cannot type its text: the text is not UTF-8 (byte 2, 0xFF"},
        {"type 781 \xC0\xAF", "(byte 1, 0xC0"},
        {"type 781 \xED\xA0\x80", "(byte 1, 0xED"},
        {"type 781 \xE5\x8F", "(byte 1, 0xE5"},
        // What cannot be seen is shown by its number.
        {"\xEF\xBB\xBFinit", "unknown statement '<U+FEFF>init'"},
        {std::string("in\0it", 5), "unknown statement 'in<U+0000>it'"},
        {"init\xC2\x85", "unknown statement 'init<U+0085>'"},
        {"ini\xE2\x80\xA8t", "unknown statement 'ini<U+2028>t'"},
        {"ini\xFFt", "unknown statement 'ini<0xFF>t'"},
        // Wrong numbers of arguments of the new checks.
        {"expect rect 781 1 2 3", "takes a control and X Y WIDTH HEIGHT"},
        {"expect image 801 1100", "then its strip and image index"},
        {"expect message", "takes a string id"},
        {"expect message 0 a b c", "takes a string id"},
        {"getquote2 x", "'getquote2' takes 0 argument(s), not 1"},
    };
    for (const Case& c : cases) {
        const auto errors = CheckLine(std::string("\n") + c.line);
        // Must stop the test on a mismatch, since the next lines read errors[0], which does not
        // exist in an empty list.
        ASSERT_EQ(errors.size(), 1u) << c.line;
        EXPECT_EQ(errors[0].line, 2) << c.line;
        EXPECT_NE(errors[0].message.find(c.fragment), std::string::npos) << c.line << ": " << errors[0].message;
    }
}
