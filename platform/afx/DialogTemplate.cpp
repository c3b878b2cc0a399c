// Parser of the text form of dialog templates: one statement per line,
// '#' comments, quoted UTF-8 strings. The format is described in
// docs/templates.md.
#include "afx/DialogTemplate.h"

#include <array>
#include <charconv>
#include <set>
#include <string>

#include "StyleNames.h"
#include "afx/Resources.h"
#include "afx/WindowStyles.h"

namespace {

// The kind keeps a quoted string apart from a bare word of the same characters: NOT in quotes is
// text, not the keyword.
struct Token {
    enum Kind { Word, String, Pipe } kind;
    std::string text;  // the word, or the string with its escapes resolved
};

// The window classes a template control may name, in their canonical spelling.
constexpr std::array<std::string_view, 8> kControlClasses = {
    "Button", "Static", "Edit", "ListBox", "ComboBox", "SysListView32", "msctls_updown32", "tooltips_class32",
};

// Folds only ASCII letters, independently of the locale; other bytes must match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Run cuts the text into lines, Tokenize turns one line into m_tokens, and Statement dispatches on
// the first token and writes straight into m_out. Finish then checks what depends on several
// statements. Each step reports a problem through Fail and returns false, and the first failure
// ends the parse. The parser keeps only a view of the text and a reference to the result, so both
// must outlive it.
class Parser {
public:
    Parser(std::string_view text, DialogTemplate& out) : m_text(text), m_out(out) {}

    bool Run(std::string& error);

private:
    // Returns false in every case, so that a caller can report and leave with one return
    // statement. A failure found by Finish carries the number of the last line read, or 0 for an
    // empty text.
    bool Fail(std::string message) {
        m_error = "line " + std::to_string(m_line) + ": " + std::move(message);
        return false;
    }
    bool Tokenize(std::string_view line);
    bool Statement();
    bool ExpectCount(size_t count, const char* usage);
    bool ParseInt(size_t index, const char* what, int& value, int minimum);
    bool ParseString(size_t index, const char* what, std::string& value);
    bool ParseFlags(size_t& index, DWORD& value, const char* what);
    bool ParseFlagValue(const Token& token, DWORD& value);
    bool Once(const char* keyword);
    bool Control();
    bool Finish();

    std::string_view m_text;
    DialogTemplate& m_out;
    std::vector<Token> m_tokens;  // the current statement
    int m_line = 0;               // 1-based number of the current line
    std::string m_error;
    bool m_haveDialog = false;     // DIALOG seen (it must come first)
    std::set<std::string> m_seen;  // header statements seen, each allowed once
    std::set<int> m_controlIds;    // ids already used by a control (other than -1)
};

// A word ends at a blank, pipe, quote or '#', so A|B gives the same three tokens as A | B.
// Clearing m_tokens first means references to tokens are good only until the next line is read.
bool Parser::Tokenize(std::string_view line) {
    m_tokens.clear();
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (c == '#') {
            // A '#' within quotes does not get here, because the string branch consumes everything
            // up to the closing quote.
            break;
        } else if (c == '|') {
            m_tokens.push_back({Token::Pipe, "|"});
            ++i;
        } else if (c == '"') {
            std::string value;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d != '\\') {
                    value += d;
                    continue;
                }
                // A backslash at the very end of the line leaves closed false, so it is reported
                // as an unterminated string.
                if (i >= line.size()) break;
                const char e = line[i++];
                switch (e) {
                case '"': value += '"'; break;
                case '\\': value += '\\'; break;
                case 'n': value += '\n'; break;
                case 't': value += '\t'; break;
                default: return Fail(std::string("unknown escape \\") + e + " in a string");
                }
            }
            // Strings cannot run over a line end, since only one line is passed in; a line break
            // in a text is written as \n.
            if (!closed) return Fail("unterminated string");
            // An empty pair of quotes still yields a token, which is how a control without a
            // caption keeps its later arguments in place.
            m_tokens.push_back({Token::String, std::move(value)});
        } else {
            const size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '|' && line[i] != '"' && line[i] != '#') {
                ++i;
            }
            m_tokens.push_back({Token::Word, std::string(line.substr(start, i - start))});
        }
    }
    return true;
}

// The count includes the keyword itself: SIZE with two numbers is 3.
bool Parser::ExpectCount(size_t count, const char* usage) {
    if (m_tokens.size() != count) return Fail(std::string("expected ") + usage);
    return true;
}

// Accepts decimal numbers with an optional minus sign. The value is written before the minimum is
// checked, so the caller must not use it after a false return.
bool Parser::ParseInt(size_t index, const char* what, int& value, int minimum) {
    if (index >= m_tokens.size() || m_tokens[index].kind != Token::Word) {
        return Fail(std::string("missing ") + what);
    }
    const std::string& text = m_tokens[index].text;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // Both tests are needed: ec catches a token that is no number or overflows int, and ptr
    // catches trailing characters, as in 12px, where parsing stops at the p.
    if (result.ec != std::errc() || result.ptr != end) {
        return Fail(std::string("expected a number for ") + what + ", found \"" + text + "\"");
    }
    if (value < minimum) return Fail(std::string(what) + " must not be below " + std::to_string(minimum));
    return true;
}

bool Parser::ParseString(size_t index, const char* what, std::string& value) {
    if (index >= m_tokens.size() || m_tokens[index].kind != Token::String) {
        return Fail(std::string("expected a quoted string for ") + what);
    }
    value = m_tokens[index].text;
    return true;
}

bool Parser::ParseFlagValue(const Token& token, DWORD& value) {
    if (token.kind != Token::Word) return Fail("expected a style name, found a string");
    const std::string& text = token.text;
    // from_chars takes no 0x prefix, so the digits are parsed from the third character on. A bare
    // 0x is too short for this branch and is looked up as a name instead.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        const char* end = text.data() + text.size();
        const auto result = std::from_chars(text.data() + 2, end, value, 16);
        if (result.ec != std::errc() || result.ptr != end) return Fail("bad hexadecimal style \"" + text + "\"");
        return true;
    }
    if (!LookupStyleName(text, value)) return Fail("unknown style \"" + text + "\"");
    return true;
}

// flags := term ('|' term)*, term := ['NOT'] (NAME | 0xHEX). Terms apply from
// left to right on top of value: a plain term sets its bits, NOT clears them.
// Stops at the end of the line or at the word EXSTYLE.
bool Parser::ParseFlags(size_t& index, DWORD& value, const char* what) {
    // Alternates between awaiting a term and awaiting a pipe. If it is still true after the loop,
    // the list was empty or ended in a pipe, as in A |, and both are errors.
    bool expectTerm = true;
    bool any = false;
    while (index < m_tokens.size()) {
        const Token& token = m_tokens[index];
        if (!expectTerm) {
            // index stays on the word EXSTYLE so that the caller can tell why the list ended. The
            // word is recognised only where a pipe could stand; right after a pipe it is looked up
            // as a style name.
            if (token.kind == Token::Word && token.text == "EXSTYLE") break;
            if (token.kind != Token::Pipe) return Fail(std::string("expected '|' between ") + what + " flags");
            expectTerm = true;
            ++index;
            continue;
        }
        bool negate = false;
        if (token.kind == Token::Word && token.text == "NOT") {
            negate = true;
            // Steps on to the style being negated, so the checks below see that token in both
            // cases; NOT followed by a pipe is caught there.
            if (++index >= m_tokens.size()) return Fail("NOT without a style");
        }
        if (m_tokens[index].kind == Token::Pipe) return Fail(std::string("missing a ") + what + " flag before '|'");
        DWORD bits = 0;
        if (!ParseFlagValue(m_tokens[index], bits)) return false;
        // Order matters: A | NOT A ends with the bits clear, NOT A | A with them set. Starting
        // from WS_CHILD | WS_VISIBLE (0x50000000), NOT WS_VISIBLE leaves 0x40000000.
        value = negate ? (value & ~bits) : (value | bits);
        ++index;
        expectTerm = false;
        any = true;
    }
    if (!any || expectTerm) return Fail(std::string("missing ") + what + " flags");
    return true;
}

// insert reports false in second when the keyword is already there. Finish reads the same set to
// learn which statements were given.
bool Parser::Once(const char* keyword) {
    if (!m_seen.insert(keyword).second) return Fail(std::string(keyword) + " given twice");
    return true;
}

// Fills a local item and appends it only once every check has passed. The first eight tokens,
// keyword included, are mandatory and have fixed positions; the flags start at index 8.
bool Parser::Control() {
    // CONTROL <id> <class> "<caption>" <x> <y> <cx> <cy> [<flags>] [EXSTYLE <flags>]
    if (m_tokens.size() < 8) return Fail("expected CONTROL <id> <class> \"<caption>\" <x> <y> <cx> <cy> [<flags>]");
    DialogItemTemplate item;
    if (!ParseInt(1, "the control id", item.id, -1)) return false;
    if (item.id > 0xFFFF) return Fail("control id " + std::to_string(item.id) + " is out of range");
    // The id -1 may be shared by several controls; any other id, 0 included, may occur once in a
    // template.
    if (item.id != -1 && !m_controlIds.insert(item.id).second) {
        return Fail("control id " + std::to_string(item.id) + " is used twice");
    }
    if (m_tokens[2].kind != Token::Word) return Fail("expected a window class name");
    for (std::string_view name : kControlClasses) {
        // Stores the spelling of the table, not that of the template: BUTTON becomes Button.
        // className stays empty when nothing matches, which the check after the loop relies on.
        if (EqualsNoCase(name, m_tokens[2].text)) item.className = name;
    }
    if (item.className.empty()) return Fail("unknown window class \"" + m_tokens[2].text + "\"");
    if (!ParseString(3, "the control caption", item.caption)) return false;
    if (!ParseInt(4, "x", item.x, 0) || !ParseInt(5, "y", item.y, 0) || !ParseInt(6, "cx", item.cx, 0) ||
        !ParseInt(7, "cy", item.cy, 0)) {
        return false;
    }
    // Set before the flags are parsed, because they apply on top of it: a control is visible
    // unless its flags say NOT WS_VISIBLE.
    item.style = WS_CHILD | WS_VISIBLE;
    size_t index = 8;
    // With EXSTYLE directly after the size, the style list is skipped and the default style stays;
    // calling ParseFlags here would fail on an empty list.
    if (index < m_tokens.size() && !(m_tokens[index].kind == Token::Word && m_tokens[index].text == "EXSTYLE")) {
        if (!ParseFlags(index, item.style, "style")) return false;
    }
    if (index < m_tokens.size()) {
        // ParseFlags succeeds before the end of the line only at EXSTYLE, so the token skipped
        // here can be nothing else.
        ++index;  // EXSTYLE
        if (!ParseFlags(index, item.exStyle, "extended style")) return false;
    }
    // Tested on the final value, so NOT WS_CHILD | WS_CHILD is accepted.
    if (!(item.style & WS_CHILD)) return Fail("a control is always a child window (NOT WS_CHILD)");
    m_out.items.push_back(std::move(item));
    return true;
}

// Needs at least one token; Run does not call it for blank or comment lines. Keywords are matched
// with their case.
bool Parser::Statement() {
    const Token& keyword = m_tokens[0];
    if (keyword.kind != Token::Word) return Fail("expected a statement keyword");
    const std::string& word = keyword.text;
    if (!m_haveDialog && word != "DIALOG") return Fail("the template must begin with DIALOG <id>");

    if (word == "DIALOG") {
        if (m_haveDialog) return Fail("DIALOG given twice");
        int id = 0;
        if (!ExpectCount(2, "DIALOG <id>") || !ParseInt(1, "the dialog id", id, 1)) return false;
        // Together with the minimum of 1 this keeps the id within 16 bits, 1 to 65535.
        if (id > 0xFFFF) return Fail("dialog id " + std::to_string(id) + " is out of range");
        m_out.id = static_cast<UINT>(id);
        m_haveDialog = true;
        return true;
    }
    if (word == "LANGUAGE") {
        int lang = 0;
        // Once comes first, so a repeated statement is reported as a repeat whatever its arguments
        // look like.
        if (!Once("LANGUAGE") || !ExpectCount(2, "LANGUAGE <1028|2052>") || !ParseInt(1, "the language", lang, 0)) {
            return false;
        }
        if (lang != LANG_NEUTRAL_ID && lang != LANG_TRADITIONAL_CHINESE && lang != LANG_SIMPLIFIED_CHINESE) {
            return Fail("unsupported language " + std::to_string(lang) + " (expected 1028 or 2052)");
        }
        m_out.lang = static_cast<LANGID>(lang);
        return true;
    }
    if (word == "STYLE" || word == "EXSTYLE") {
        if (!Once(word.c_str())) return false;
        size_t index = 1;
        // The flags apply on top of the value a fresh DialogTemplate starts with, so NOT can take
        // away a default bit.
        DWORD& target = word == "STYLE" ? m_out.style : m_out.exStyle;
        if (!ParseFlags(index, target, word == "STYLE" ? "style" : "extended style")) return false;
        // ParseFlags stops early only at EXSTYLE, so tokens left over here mean that word was
        // found. An extended style of the dialog needs a line of its own.
        if (index != m_tokens.size()) return Fail("unexpected EXSTYLE inside " + word);
        return true;
    }
    if (word == "CAPTION") {
        return Once("CAPTION") && ExpectCount(2, "CAPTION \"<text>\"") && ParseString(1, "the caption", m_out.caption);
    }
    if (word == "FONT") {
        // The arguments go directly into m_out, even if a later one turns out bad; that is
        // harmless because Run resets m_out on failure.
        return Once("FONT") && ExpectCount(3, "FONT <points> \"<face>\"") && ParseInt(1, "the font size", m_out.pointSize, 1) &&
               ParseString(2, "the font face", m_out.faceName);
    }
    if (word == "SIZE") {
        return Once("SIZE") && ExpectCount(3, "SIZE <cx> <cy>") && ParseInt(1, "cx", m_out.cx, 1) &&
               ParseInt(2, "cy", m_out.cy, 1);
    }
    if (word == "CONTROL") return Control();
    return Fail("unknown statement \"" + word + "\"");
}

// These checks wait for the end because header statements may come in any order after DIALOG: a
// STYLE with DS_SETFONT may precede its FONT.
bool Parser::Finish() {
    if (!m_haveDialog) return Fail("no DIALOG statement");
    if (!m_seen.count("SIZE")) return Fail("no SIZE statement");
    if ((m_out.style & DS_SETFONT) && !m_seen.count("FONT")) return Fail("DS_SETFONT without a FONT statement");
    // A FONT statement implies the style bit, so after a successful parse DS_SETFONT is set
    // exactly when a font was given.
    if (m_seen.count("FONT")) m_out.style |= DS_SETFONT;
    return true;
}

// Leaves m_out either complete or at its defaults, never half filled. error is written only on
// failure.
bool Parser::Run(std::string& error) {
    m_out = DialogTemplate{};
    std::string_view rest = m_text;
    // Drops a UTF-8 byte order mark, which would otherwise become part of the first keyword.
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
    bool ok = true;
    while (ok && !rest.empty()) {
        const size_t newline = rest.find('\n');
        // Without a final newline, find returns npos and substr takes all that remains, so the
        // last line is still parsed.
        std::string_view line = rest.substr(0, newline);
        rest = newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Counted for blank and comment lines too, so that messages match the line numbers an
        // editor shows.
        ++m_line;
        ok = Tokenize(line) && (m_tokens.empty() || Statement());
    }
    if (ok) ok = Finish();
    if (!ok) {
        error = m_error;
        m_out = DialogTemplate{};
    }
    return ok;
}

}  // namespace

bool ParseDialogTemplate(std::string_view text, DialogTemplate& out, std::string* error) {
    std::string message;
    Parser parser(text, out);
    const bool ok = parser.Run(message);
    if (!ok && error) *error = message;
    return ok;
}

// Finds the resource, parses it, then checks it against the id and language it is filed under.
// Every failure goes through the lambda, which prefixes the id and resets out, so a caller never
// sees a template that parsed but did not match.
bool LoadDialogTemplate(HINSTANCE hInstance, UINT id, DialogTemplate& out, std::string* error) {
    auto fail = [&](std::string message) {
        if (error) *error = "dialog template " + std::to_string(id) + ": " + std::move(message);
        out = DialogTemplate{};
        return false;
    };
    if (!hInstance) return fail("no resource module");
    HRSRC hResInfo = FindResource(hInstance, MAKEINTRESOURCE(id), RT_DIALOG);
    if (!hResInfo) return fail("not found in " + std::string(hInstance->moduleName ? hInstance->moduleName : "module"));
    const void* data = LockResource(LoadResource(hInstance, hResInfo));
    // The size bounds the view, so the text needs no terminating zero.
    const DWORD size = SizeofResource(hInstance, hResInfo);
    if (!data) return fail("cannot be loaded");
    std::string message;
    if (!ParseDialogTemplate(std::string_view(static_cast<const char*>(data), size), out, &message)) {
        return fail(message);
    }
    if (out.id != id) return fail("the resource holds dialog " + std::to_string(out.id));
    // Applies to a template without a LANGUAGE statement as well: its default language must then
    // equal that of the resource.
    if (out.lang != hResInfo->lang) {
        return fail("the template says LANGUAGE " + std::to_string(out.lang) + " but is compiled in as language " +
                    std::to_string(hResInfo->lang));
    }
    return true;
}
