// The script parser and the statement check that follows it: every syntax
// error names a line inside the text, every statement's line holds it, and a
// statement's tokens survive being written back in quotes and parsed again;
// the check's errors name lines of statements and show no invisible
// character.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "host/script/ScriptParser.h"
#include "host/script/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int lines = 1;
    for (char c : text) lines += c == '\n' ? 1 : 0;

    std::vector<script::SyntaxError> errors;
    const std::vector<script::Statement> statements = script::ParseScript(text, errors);
    for (const script::SyntaxError& e : errors) {
        FUZZ_CHECK(e.line >= 1 && e.line <= lines, "error line " + std::to_string(e.line));
        FUZZ_CHECK(!e.message.empty(), "an error without a message");
    }
    int previous = 0;
    for (const script::Statement& statement : statements) {
        FUZZ_CHECK(statement.line > previous && statement.line <= lines, "statement line");
        previous = statement.line;
        FUZZ_CHECK(!statement.tokens.empty() && !statement.tokens.front().quoted, "a statement starts with a word");

        // The verb as it stands, every further token quoted.
        std::string again = statement.Verb();
        for (std::size_t i = 1; i < statement.tokens.size(); ++i) again += " " + script::Quote(statement.tokens[i].text);
        std::vector<script::SyntaxError> againErrors;
        const std::vector<script::Statement> reparsed = script::ParseScript(again, againErrors);
        FUZZ_CHECK(againErrors.empty(), again);
        FUZZ_CHECK(reparsed.size() == 1 && reparsed[0].tokens.size() == statement.tokens.size(), again);
        for (std::size_t i = 0; i < statement.tokens.size(); ++i) {
            FUZZ_CHECK(reparsed[0].tokens[i].text == statement.tokens[i].text, again);
            FUZZ_CHECK(reparsed[0].tokens[i].quoted == (i > 0), again);
        }
    }
    for (const script::SyntaxError& e : script::ScriptRunner::Check(statements)) {
        FUZZ_CHECK(e.line >= 1 && e.line <= lines, "check error line " + std::to_string(e.line));
        for (char c : e.message) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, e.message);
    }
    return 0;
}
