/*
 * Splits a script into statements, one for each line that holds any words, and makes texts
 * printable for messages. ParseScript cuts the lines and hands each to SplitLine; a faulty line is
 * recorded and left out while parsing goes on, so one pass gathers the errors of the whole script.
 * Quote writes the escapes that SplitLine reads, and Shown spells out characters a reader could
 * not see.
 */
#include "host/script/ScriptParser.h"

#include <cstdio>

#include "afx/UserInput.h"

namespace script {

namespace {

// Counting the carriage return as a blank lets lines ending in CR LF parse like those ending in
// LF.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Tokens of one line; false (with a message) on a malformed quote.
bool SplitLine(std::string_view line, std::vector<Token>& tokens, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        Token token;
        if (line[i] == '"') {
            // The flag keeps "5" apart from a bare 5 for later checks, and lets "" stand as a
            // token with empty text.
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c != '\\') {
                    token.text += c;
                    continue;
                }
                // A backslash as the last character leaves the quote open, so the line is reported
                // as unterminated.
                if (i >= line.size()) break;
                switch (const char e = line[i++]) {
                case '"': token.text += '"'; break;
                case '\\': token.text += '\\'; break;
                case 't': token.text += '\t'; break;
                case 'n': token.text += '\n'; break;
                default: error = std::string("unknown escape \\") + e + " in a quoted text"; return false;
                }
            }
            if (!closed) {
                error = "unterminated quoted text";
                return false;
            }
            // Refuses "a"b, which would otherwise split silently into two tokens. A comment may
            // follow the closing quote directly.
            if (i < line.size() && !IsBlank(line[i]) && line[i] != '#') {
                error = "a quoted text must be followed by a blank";
                return false;
            }
        } else {
            // A # ends a word as well, so ab#c gives the token ab; inside quotes it is ordinary
            // text.
            while (i < line.size() && !IsBlank(line[i]) && line[i] != '#') {
                if (line[i] == '"') {
                    error = "a quote inside a word; put the whole word in quotes";
                    return false;
                }
                token.text += line[i++];
            }
        }
        tokens.push_back(std::move(token));
    }
    return true;
}

}  // namespace

std::vector<Statement> ParseScript(std::string_view text, std::vector<SyntaxError>& errors) {
    std::vector<Statement> statements;
    int lineNumber = 0;
    size_t start = 0;
    // The <= lets empty text, or the end after a last newline, count as one more empty line, which
    // adds no statement.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++lineNumber;
        Statement statement;
        statement.line = lineNumber;
        std::string error;
        if (!SplitLine(text.substr(start, end - start), statement.tokens, error)) {
            errors.push_back({lineNumber, error});
        } else if (!statement.tokens.empty()) {
            // A returned statement thus has at least one token, and its first is a bare word. Code
            // that takes token 0 as the verb relies on this.
            if (statement.tokens.front().quoted) {
                errors.push_back({lineNumber, "a statement must start with a word, not a quoted text"});
            } else {
                statements.push_back(std::move(statement));
            }
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    return statements;
}

// SplitLine reads the result back as the same text, so a value copied from a message can be pasted
// into a script.
std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out + "\"";
}

std::string Shown(std::string_view text) {
    std::string out;
    char buffer[16];
    for (size_t i = 0; i < text.size();) {
        UINT ch = 0;
        const size_t len = automation::input::DecodeTypedChar(text, i, ch);
        if (len == 0) {
            // A byte that does not decode is shown in hex, 0xFF as <0xFF>, and only that byte is
            // skipped, so decoding resumes at the next one.
            std::snprintf(buffer, sizeof buffer, "<0x%02X>", static_cast<unsigned char>(text[i]));
            out += buffer;
            ++i;
            continue;
        }
        // Covers control characters, zero-width and direction marks, the line and paragraph
        // separators and the byte order mark. A tab, for example, becomes <U+0009>.
        const bool invisible = ch < 0x20 || (ch >= 0x7F && ch <= 0x9F) || (ch >= 0x200B && ch <= 0x200F) || ch == 0x2028 ||
                               ch == 0x2029 || ch == 0xFEFF;
        if (invisible) {
            std::snprintf(buffer, sizeof buffer, "<U+%04X>", ch);
            out += buffer;
        } else {
            out.append(text.substr(i, len));
        }
        i += len;
    }
    return out;
}

}  // namespace script
