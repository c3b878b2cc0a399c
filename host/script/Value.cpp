/*
 * Writes an output as text in two forms: Format quotes texts for the transcript, while Plain
 * leaves a text bare to match a parsed token.
 */
#include "host/script/Value.h"

#include "host/script/ScriptParser.h"

namespace script {

std::string Value::Format() const {
    switch (kind) {
    case Kind::Integer: return std::to_string(integer);
    case Kind::Text: return Quote(text);
    case Kind::List: {
        std::string out = "[";
        for (size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i].Format();
        return out + "]";
    }
    }
    return {};
}

std::string Value::Plain() const { return kind == Kind::Text ? text : Format(); }

}  // namespace script
