/*
 * Reads the XML table of quote fields once and answers lookups from it. The first call to either
 * public function loads the table. It is kept in document order for listing and sorted by id for
 * binary search.
 */
#include "quotes/QuoteFields.h"

#include <pugixml.hpp>

#include <algorithm>
#include <string>

namespace quotes {

extern const char* const kFieldTableXml;  // generated from resources/fieldtable/301.xml

namespace {

struct FieldTable {
    std::vector<std::string> names;  // owns the names the fields point into
    std::vector<QuoteField> fields;  // sorted by id for lookups
    std::vector<QuoteField> inOrder;
};

// Names are all stored before the first field is built, because a growing vector would move the
// strings that the fields point into. Returning the table keeps the vector's storage, so the
// pointers hold.
FieldTable LoadTable() {
    FieldTable table;
    pugi::xml_document document;
    document.load_string(kFieldTableXml);
    const auto entries = document.child("Item").children("Field");
    for (const pugi::xml_node& entry : entries) table.names.emplace_back(entry.attribute("Name").value());
    std::size_t index = 0;
    for (const pugi::xml_node& entry : entries) {
        table.inOrder.push_back(
            QuoteField{entry.attribute("RealID").as_int(), table.names[index++], entry.attribute("Type").as_int() == 0});
    }
    table.fields = table.inOrder;
    std::sort(table.fields.begin(), table.fields.end(), [](const QuoteField& a, const QuoteField& b) { return a.id < b.id; });
    return table;
}

const FieldTable& Table() {
    static const FieldTable table = LoadTable();
    return table;
}

}  // namespace

const std::vector<QuoteField>& QuoteFields() { return Table().inOrder; }

// Null for an id not in the table. Otherwise the pointer stays valid until the program exits,
// since the static table never changes after loading.
const QuoteField* FindQuoteField(int id) {
    const std::vector<QuoteField>& fields = Table().fields;
    const auto found =
        std::lower_bound(fields.begin(), fields.end(), id, [](const QuoteField& f, int value) { return f.id < value; });
    return found != fields.end() && found->id == id ? &*found : nullptr;
}

}  // namespace quotes
