// The quote fields a server knows: the built-in field table's entries
// (resources/fieldtable/301.xml, compiled in), each a RealID with its type
// (text or number) and its name. The ids the stand-in feed moves are named
// here too.
#pragma once

#include <string_view>
#include <vector>

namespace quotes {

struct QuoteField {
    int id;                 // the RealID, the field id of quote values
    std::string_view name;  // the table's Name, e.g. "Price"
    bool isText;            // Type 0: code, name, date and time texts
};

// Every field of the table, in table order.
const std::vector<QuoteField>& QuoteFields();
// The field with that id, or null.
const QuoteField* FindQuoteField(int id);

// Field ids of the values the stand-in feed sends.
namespace field {
inline constexpr int Code = 1;
inline constexpr int Name = 2;
inline constexpr int TradingDate = 3;
inline constexpr int PreClose = 6;
inline constexpr int Open = 7;
inline constexpr int High = 8;
inline constexpr int Low = 9;
inline constexpr int Time = 47;
inline constexpr int Price = 48;
inline constexpr int Bid = 49;
inline constexpr int Ask = 50;
inline constexpr int Volume = 51;
inline constexpr int TotalVolume = 52;
}  // namespace field

}  // namespace quotes
