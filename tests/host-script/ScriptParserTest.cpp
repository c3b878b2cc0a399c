/*
 * Checks how ParseScript splits a script into statements with tokens and line numbers, and how it
 * reports text it cannot read. Statements are returned while errors go into the caller's vector,
 * so each parse here starts with an empty one. Quote is tested as the inverse of the parser's
 * unquoting.
 */
#include <gtest/gtest.h>

#include "host/script/ScriptParser.h"

using script::ParseScript;
using script::Quote;

namespace {
// Drops the quoted flag, which is why a test checks that on the token itself.
std::vector<std::string> Texts(const script::Statement& s) {
    std::vector<std::string> out;
    for (const auto& t : s.tokens) out.push_back(t.text);
    return out;
}
}  // namespace

TEST(ScriptParser, TokensQuotesCommentsAndLines) {
    const char* text =
        "# a comment line\n"
        "\n"
        "init   data   # trailing comment\n"
        "type 741 \"2330 台積電\"\n"
        "expect text 741 \"say \\\"hi\\\"\\t\\\\ # not a comment\\n\"\r\n"
        "expect symbols\n"
        "display \"\"\n";
    std::vector<script::SyntaxError> errors;
    const auto statements = ParseScript(text, errors);
    ASSERT_TRUE(errors.empty());
    ASSERT_EQ(statements.size(), 5u);
    EXPECT_EQ(statements[0].line, 3);
    EXPECT_EQ(Texts(statements[0]), (std::vector<std::string>{"init", "data"}));
    EXPECT_EQ(Texts(statements[1]), (std::vector<std::string>{"type", "741", "2330 台積電"}));
    EXPECT_TRUE(statements[1].tokens[2].quoted);
    // Inside quotes a # is plain text, and the carriage return at the line's end stays out of the
    // token.
    EXPECT_EQ(statements[2].tokens[3].text, "say \"hi\"\t\\ # not a comment\n");
    EXPECT_EQ(Texts(statements[3]), (std::vector<std::string>{"expect", "symbols"}));
    // Empty quotes make an empty token, not a missing one.
    EXPECT_EQ(statements[4].tokens[1].text, "");
    EXPECT_EQ(statements[4].line, 7);
}

TEST(ScriptParser, ErrorsNameTheirLines) {
    struct Case {
        const char* text;
        int line;
        const char* fragment;
    } cases[] = {
        {"init\ntype 741 \"open", 2, "unterminated"},  {"type 741 \"bad \\q escape\"", 1, "unknown escape"},
        {"type 741 \"a\"b", 1, "followed by a blank"}, {"type 74\"1", 1, "quote inside a word"},
        {"\n\n\"init\"", 3, "start with a word"},
    };
    for (const Case& c : cases) {
        std::vector<script::SyntaxError> errors;
        ParseScript(c.text, errors);
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_EQ(errors[0].line, c.line) << c.text;
        EXPECT_NE(errors[0].message.find(c.fragment), std::string::npos) << errors[0].message;
    }
}

TEST(ScriptParser, QuoteRoundTrips) {
    const std::string text = "a \"b\"\t\\c\nd";
    std::vector<script::SyntaxError> errors;
    // The leading x is needed because a statement may not start with a quoted token.
    const auto statements = ParseScript("x " + Quote(text), errors);
    ASSERT_TRUE(errors.empty());
    EXPECT_EQ(statements[0].tokens[1].text, text);
}
