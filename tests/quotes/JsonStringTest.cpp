// JSON strings as the server's status answer and the host program's dialog
// results write them: every text a JSON reader refuses or misreads escaped.
#include <gtest/gtest.h>

#include <string>

#include "JsonWriter.h"
#include "quotes/JsonString.h"

namespace quotes {
namespace {

TEST(JsonStringTest, EscapesEverythingAJsonReaderRefusesOrMisreads) {
    const struct {
        std::string text;
        const char* json;
    } cases[] = {
        {"2330 台積電", "\"2330 台積電\""},
        {"", "\"\""},
        {"a\"b\\c/", "\"a\\\"b\\\\c/\""},
        {"\t\n\r\b\f", "\"\\t\\n\\r\\b\\f\""},
        {std::string("\0\x01\x1F\x7F", 4), "\"\\u0000\\u0001\\u001f\\u007f\""},
        {"\xC2\x80\xC2\x85\xC2\x9F\xC2\xA0", "\"\\u0080\\u0085\\u009f\xC2\xA0\""},
        {"\xE2\x80\xA8 \xE2\x80\xA9", "\"\\u2028 \\u2029\""},
        {"a\xFF"
         "b\xE5\x8F",
         "\"a\\ufffdb\\ufffd\\ufffd\""},
        {"\xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80", "\"\\ufffd\\ufffd \\ufffd\\ufffd\\ufffd \\ufffd\\ufffd\\ufffd\\ufffd\""},
        {"\xF0\x9F\x93\x88", "\"\xF0\x9F\x93\x88\""},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.text;
}

TEST(JsonStringTest, TheStatusWriterEscapesKeysAndTexts) {
    JsonWriter json;
    json.Begin();
    json.Field("last\nmalformed", std::string_view("2330\x01\xFF"));
    json.Field("clients", 2LL);
    json.End();
    EXPECT_EQ(json.Text(), "{\"last\\nmalformed\":\"2330\\u0001\\ufffd\",\"clients\":2}");
}

}  // namespace
}  // namespace quotes
