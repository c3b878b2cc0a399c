// An output of a host statement: an integer, a text, or a list of either.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace script {

struct Value {
    enum class Kind { Integer, Text, List };

    static Value Integer(std::int64_t v) { return {Kind::Integer, v, {}, {}}; }
    static Value Text(std::string v) { return {Kind::Text, 0, std::move(v), {}}; }
    static Value List(std::vector<Value> v) { return {Kind::List, 0, {}, std::move(v)}; }

    // The transcript form: 12, "text", [1,2] or ["a","b"].
    std::string Format() const;
    // The form an expectation's token is compared with: 12 or text (no quotes).
    std::string Plain() const;

    Kind kind = Kind::Integer;
    std::int64_t integer = 0;
    std::string text;
    std::vector<Value> items;
};

}  // namespace script
