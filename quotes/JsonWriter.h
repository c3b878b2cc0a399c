// A small writer of one JSON object, for the server's status answer; its
// keys and texts are JSON strings as JsonString writes them.
#pragma once

#include <string>
#include <string_view>

#include "quotes/JsonString.h"

namespace quotes {

class JsonWriter {
public:
    void Begin() { Open('{'); }
    void End() { Close('}'); }
    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray(std::string_view name) {
        Key(name);
        m_text += '[';
        m_first = true;
    }
    void EndArray() { Close(']'); }
    void Field(std::string_view name, std::string_view value) {
        Key(name);
        Quoted(value);
    }
    void Field(std::string_view name, const std::string& value) { Field(name, std::string_view(value)); }
    void Field(std::string_view name, const char* value) { Field(name, std::string_view(value)); }
    void Field(std::string_view name, long long value) {
        Key(name);
        m_text += std::to_string(value);
    }
    void Field(std::string_view name, bool value) {
        Key(name);
        m_text += value ? "true" : "false";
    }
    const std::string& Text() const { return m_text; }

private:
    void Separate() {
        if (!m_first) m_text += ',';
        m_first = false;
    }
    void Open(char c) {
        Separate();
        m_text += c;
        m_first = true;
    }
    void Close(char c) {
        m_text += c;
        m_first = false;
    }
    void Key(std::string_view name) {
        Separate();
        Quoted(name);
        m_text += ':';
    }
    void Quoted(std::string_view value) { m_text += JsonString(value); }

    std::string m_text;
    bool m_first = true;  // no separator before the next member
};

}  // namespace quotes
