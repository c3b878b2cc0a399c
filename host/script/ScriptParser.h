// The text form of a script: one statement per line, tokens separated by
// blanks, '#' starting a comment outside quotes, and double-quoted tokens that
// may hold blanks with the escapes \" \\ \t and \n. Blank lines are skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace script {

struct Token {
    std::string text;
    bool quoted = false;  // written in double quotes (so never a keyword)
};

struct Statement {
    int line = 0;  // 1-based line number in the script
    std::vector<Token> tokens;

    const std::string& Verb() const { return tokens.front().text; }
};

struct SyntaxError {
    int line = 0;
    std::string message;
};

// Splits the script into statements; every syntax error is collected.
std::vector<Statement> ParseScript(std::string_view text, std::vector<SyntaxError>& errors);

// The quoted form of a text, as scripts and transcripts write it.
std::string Quote(std::string_view text);

// The text as a message shows it: characters that would be invisible or
// move the line (controls, C1 controls, line separators, the byte order
// mark, zero-width characters) as <U+XXXX>, bytes that are not UTF-8 as
// <0xNN>.
std::string Shown(std::string_view text);

}  // namespace script
