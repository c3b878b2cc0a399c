// Writing symbol data as the five texts of a bundle.
#include <initializer_list>
#include <string>
#include <system_error>

#include "bundle/BundleFolder.h"
#include "terminal/DataBundle.h"

namespace terminal {

namespace {

// Builds one file's text in memory. The constructor sends the header through Row, so it gets the
// same tabs and newline as the rows. A refused row may leave its earlier fields in the text, so
// the text is usable only while every Row has returned true.
class TsvWriter {
public:
    explicit TsvWriter(std::initializer_list<std::string_view> header) { Row(header); }

    // False when a field holds a character the format cannot carry.
    bool Row(std::initializer_list<std::string_view> fields) {
        bool first = true;
        for (std::string_view field : fields) {
            // The format has no quoting: a tab inside a field would read back as two fields, and a
            // line break would end the row early.
            if (field.find_first_of("\t\r\n") != std::string_view::npos) {
                m_bad = std::string(field);
                return false;
            }
            if (!first) m_text += '\t';
            m_text += field;
            first = false;
        }
        m_text += '\n';
        return true;
    }

    const std::string& Text() const { return m_text; }
    const std::string& BadField() const { return m_bad; }

private:
    std::string m_text;
    std::string m_bad;  // the first field that could not be written
};

std::string BoolText(bool value) { return value ? "1" : "0"; }

}  // namespace

// Assigns texts only after every row was accepted; on failure they keep what they held, and error
// names one refused field.
bool FormatDataBundle(const SymbolData& data, BundleTexts& texts, std::string& error) {
    TsvWriter exchanges({"set", "id", "suffix", "name", "default"});
    TsvWriter symbols({"set", "exchange", "code", "name"});
    TsvWriter markets({"set", "market", "group", "name"});
    TsvWriter members({"set", "group", "code"});
    TsvWriter userLists({"set", "list", "name", "entries"});
    bool ok = true;
    for (int set = 0; set < kMarketSetCount; ++set) {
        const std::string_view name = MarketSetName(set);
        const MarketSetData& rows = data.sets[set];
        for (const ExchangeRow& e : rows.exchanges) {
            // Row stands left of && so that it runs even after an earlier row failed, while ok,
            // once false, stays false.
            ok = exchanges.Row({name, std::to_string(e.id), e.suffix, e.name, BoolText(e.isDefault)}) && ok;
        }
        for (const SymbolRow& s : rows.symbols) {
            ok = symbols.Row({name, std::to_string(s.exchangeId), s.code, s.name}) && ok;
        }
        for (const MarketRow& m : rows.markets) {
            // A market's own row has an empty group field and comes before the rows of its groups:
            // market M with group G gives "set, M, (empty), name", then "set, M, G, name".
            ok = markets.Row({name, m.id, "", m.name}) && ok;
            for (const GroupRow& g : m.groups) {
                ok = markets.Row({name, m.id, g.id, g.name}) && ok;
                for (const std::string& code : g.memberCodes) ok = members.Row({name, g.id, code}) && ok;
            }
        }
        for (const UserListRow& l : rows.userLists) {
            ok = userLists.Row({name, l.id, l.name, l.entries}) && ok;
        }
    }
    if (!ok) {
        for (const TsvWriter* w : {&exchanges, &symbols, &markets, &members, &userLists}) {
            // A refused field holds at least one forbidden character, so an empty BadField means
            // that this writer refused nothing.
            if (!w->BadField().empty()) {
                error = "the text '" + w->BadField() + "' holds a tab or a line break and cannot be exported";
                break;
            }
        }
        return false;
    }
    // The order must be that of kBundleFiles, because the text at index i is stored as that of
    // file i.
    const TsvWriter* writers[] = {&exchanges, &symbols, &markets, &members, &userLists};
    for (std::size_t i = 0; i < kBundleFiles.size(); ++i) texts[i] = writers[i]->Text();
    return true;
}

// The whole bundle is formatted before the folder is touched, so a field that cannot be exported
// leaves the existing folder alone.
bool WriteDataBundle(const std::filesystem::path& folder, const SymbolData& data, std::string& error) {
    BundleTexts texts;
    if (!FormatDataBundle(data, texts, error)) return false;
    return ReplaceBundleFolder(folder, texts, error);
}

}  // namespace terminal
