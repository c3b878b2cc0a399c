/*
 * Checks the string resources built into the product module in Traditional and Simplified Chinese.
 * Most tests turn the module's raw string list into one map from id to text per language, then
 * compare the maps with each other or with the constant tables here; only the test of exact
 * wording goes through the framework's lookup. The ids that must exist come from fixed ranges and
 * from the field table's source, read when the test runs. The tests share nothing but constants,
 * so they can run in any order, and their loops use EXPECT so that one run reports every bad
 * string.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "afx/ModuleState.h"
#include "afx/Resources.h"
#include "resources/ProductModule.h"
#include "strings/FieldTableIds.h"

namespace {

using Table = std::map<UINT, std::string_view>;

constexpr LANGID kLanguages[] = {LANG_TRADITIONAL_CHINESE, LANG_SIMPLIFIED_CHINESE};

// The strings compiled for one language, read from the module's own list so
// that an id missing in one language is not hidden by the lookup's fallback.
Table StringsOf(LANGID lang) {
    // The views point into the module's own text and copy nothing, so a table may be returned and
    // kept while the module is loaded. Should an id occur twice in one language, emplace keeps the
    // first entry.
    Table table;
    for (size_t i = 0; i < g_SheetPortApResources.stringCount; ++i) {
        const AfxStringEntry& entry = g_SheetPortApResources.strings[i];
        if (entry.lang == lang) table.emplace(entry.id, std::string_view(entry.text, entry.length));
    }
    return table;
}

std::set<UINT> IdsOf(const Table& table) {
    std::set<UINT> ids;
    for (const auto& entry : table) ids.insert(entry.first);
    return ids;
}

// The message, caption and tool-tip ids that the pages and dialogs load.
constexpr UINT kMessageIds[] = {48003, 48004, 48005, 48006, 48007, 48008, 48009, 48013, 48014, 48015, 48016, 48017,
                                48018, 48019, 48021, 48025, 48032, 48033, 48036, 48043, 48045, 48046, 48048, 48049};
// Simplified wording of five history captions, looked up as caption id + 200.
constexpr UINT kHistoryStandIns[] = {6763, 6764, 6767, 6768, 6769};

// Gathers the ids in a set, so overlaps between the sources do no harm: a RealID of 500 would give
// 6500, which the history range already holds. Both ends of each range are included.
std::set<UINT> RequiredIds() {
    std::set<UINT> ids = {400, 7135, 7154};
    for (UINT id = 5001; id <= 5013; ++id) ids.insert(id);
    for (UINT id = 6500; id <= 6573; ++id) ids.insert(id);
    for (UINT id = 6821; id <= 6823; ++id) ids.insert(id);
    for (UINT id = 44023; id <= 44044; ++id) ids.insert(id);
    ids.insert(std::begin(kHistoryStandIns), std::end(kHistoryStandIns));
    ids.insert(std::begin(kMessageIds), std::end(kMessageIds));
    // A field's caption has the id 6000 + RealID, so RealID 1 asks for string 6001.
    for (unsigned realId : testdata::FieldTableRealIds()) ids.insert(6000 + realId);
    return ids;
}

// Walks the text one character at a time, taking the length from the lead byte and then checking
// that the bytes after it are continuation bytes. An empty text passes.
bool IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the length: 商 is E5 95 86, and 0xE5 >> 4 is 0xE, so
        // 3 bytes. A continuation byte in the lead position, such as 0x95, matches no pattern and
        // gives 0.
        const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // The check against the end comes before the inner loop, which would otherwise read past a
        // text cut off inside a character.
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        }
        i += length;
    }
    return true;
}

// The printf conversions of a text in order ("%s", "%d"...), "%%" left out.
std::vector<std::string> Conversions(std::string_view text) {
    std::vector<std::string> found;
    // Each round starts at a percent sign and runs over flags, width, precision and length letters
    // to the conversion letter. In "100%% of %-5d" the first round meets the second percent sign
    // and records nothing; the next one records "%-5d".
    for (size_t i = text.find('%'); i != std::string_view::npos; i = text.find('%', i)) {
        size_t end = i + 1;
        while (end < text.size() && std::string_view("-+ #0123456789.lh").find(text[end]) != std::string_view::npos) ++end;
        if (end < text.size() && text[end] != '%') found.emplace_back(text.substr(i, end - i + 1));
        // Going on after the closing character keeps the second sign of "%%" from starting a
        // conversion. After a lone sign at the end, i lies beyond the text and find returns npos,
        // which ends the loop.
        i = end + 1;
    }
    return found;
}

// A quote caption is a column header and doubles as a 32-byte field name.
bool IsCaptionId(UINT id) { return (id >= 5000 && id < 8000) || (id >= 44023 && id <= 44044); }

// A row without a Simplified text fixes the Traditional wording only; the Simplified string is
// still covered by the tests for presence, form and script.
struct QuotedText {
    UINT id;
    const char* traditional;
    const char* simplified;  // null where only the Traditional text is given
};

// Texts whose exact wording is fixed, character for character.
const QuotedText kQuoted[] = {
    {400, "TW", "CN"},
    {6001, "商品代碼", nullptr},
    {6500, "日期", nullptr},
    {6501, "開盤", nullptr},
    {6502, "最高", nullptr},
    {6503, "最低", nullptr},
    {6504, "收盤", nullptr},
    {6505, "還原開盤", nullptr},
    {6506, "還原最高", nullptr},
    {6507, "還原最低", nullptr},
    {6508, "還原收盤", nullptr},
    {6509, "成交量", nullptr},
    {6510, "未平倉", nullptr},
    {6511, "內含值", nullptr},
    {6512, "融資", nullptr},
    {6513, "融券", nullptr},
    {6514, "當日沖銷", nullptr},
    {6515, "外資餘額", nullptr},
    {6516, "外資買賣超", nullptr},
    {6517, "投信餘額", nullptr},
    {6518, "投信買賣超", nullptr},
    {6519, "自營商餘額", nullptr},
    {6520, "自營商買賣超", nullptr},
    {6521, "法人餘額", nullptr},
    {6522, "法人買賣超", nullptr},
    {6523, "主力餘額", nullptr},
    {6524, "主力買賣超", nullptr},
    {6525, "內盤量", nullptr},
    {6526, "外盤量", nullptr},
    {6527, "內盤均量", nullptr},
    {6528, "外盤均量", nullptr},
    {6529, "開盤委買量", nullptr},
    {6530, "開盤委賣量", nullptr},
    {6531, "委買量", nullptr},
    {6532, "委賣量", nullptr},
    {6533, "資金流向", nullptr},
    {6534, "實質買盤", nullptr},
    {6535, "實質賣盤", nullptr},
    {6536, "均買", nullptr},
    {6537, "均賣", nullptr},
    {6538, "成交均張", nullptr},
    {6539, "上漲家數", nullptr},
    {6540, "下跌家數", nullptr},
    {6541, "漲停家數", nullptr},
    {6542, "跌停家數", nullptr},
    {6543, "上漲量", nullptr},
    {6544, "下跌量", nullptr},
    {6545, "佔GDP比重", nullptr},
    {6546, "時間價值", nullptr},
    {6547, "歷史波動率", nullptr},
    {6548, "Delta", nullptr},
    {6549, "Gamma", nullptr},
    {6550, "Theta", nullptr},
    {6551, "Vega", nullptr},
    {6552, "Rho", nullptr},
    {6553, "理論價格", nullptr},
    {6554, "履約機率", nullptr},
    {6555, "隱含波動率", nullptr},
    {6556, "隱含履約機率", nullptr},
    {6557, "成交量P/C ratio", nullptr},
    {6558, "未平倉P/C ratio", nullptr},
    {6559, "股本", nullptr},
    {6560, "每股淨值", nullptr},
    {6561, "毛利率", nullptr},
    {6562, "營益率", nullptr},
    {6563, "稅前純(淨)益率", nullptr},
    {6564, "稅後純(淨)益率", nullptr},
    {6565, "營業利益", nullptr},
    {6566, "業外利益", nullptr},
    {6567, "稅前純益", nullptr},
    {6568, "稅後純益", nullptr},
    {6569, "EPS", nullptr},
    {6570, "負債比率", nullptr},
    {6571, "營收", nullptr},
    {6572, "外資持股比率", nullptr},
    {6573, "融資使用率", nullptr},
    {6763, "利潤總額率", "利润总额率"},
    {6764, "淨利潤率", "净利润率"},
    {6767, "利潤總額", "利润总额"},
    {6768, "淨利潤", "净利润"},
    {6769, "每股淨利潤", "每股净利润"},
    {44023, "Tick", "Tick"},
    {44024, "1分鐘", "1分钟"},
    {44025, "3分鐘", "3分钟"},
    {44026, "5分鐘", "5分钟"},
    {44027, "10分鐘", "10分钟"},
    {44028, "15分鐘", "15分钟"},
    {44029, "20分鐘", "20分钟"},
    {44030, "30分鐘", "30分钟"},
    {44031, "45分鐘", "45分钟"},
    {44032, "60分鐘", "60分钟"},
    {44033, "90分鐘", "90分钟"},
    {44034, "120分鐘", "120分钟"},
    {44035, "180分鐘", "180分钟"},
    {44036, "日線", "日线"},
    {44037, "週線", "周线"},
    {44038, "月線", "月线"},
    {44039, "還原日線", "还原日线"},
    {44040, "還原週線", "还原周线"},
    {44041, "還原月線", "还原月线"},
    {44042, "季線", "季线"},
    {44043, "半年線", "半年线"},
    {44044, "年線", "年线"},
    {48003, "我的商品組合", nullptr},
    {48004, "您尚未選定商品", nullptr},
    {48005, "'JDGetSymbolInfo'失敗", nullptr},
    {48006, "代碼", nullptr},
    {48007, "名稱", nullptr},
    {48008, "所有商品", nullptr},
    {48009, "全部商品", nullptr},
    {48013, "上移", nullptr},
    {48014, "下移", nullptr},
    {48015, "刪除", nullptr},
    {48016, "按代碼排序", nullptr},
    {48017, "加到左邊", nullptr},
    {48018, "你輸入的文字找不到對應的商品。", nullptr},
    {48019, "您輸入的商品已經存在。", nullptr},
    {48021, "無相似商品,是否改看全部商品？", nullptr},
    {48025, "商品組合內不允許有重複的商品。\n以下的商品已經存在:\n%s,\n請按確定按鈕繼續修改。", nullptr},
    {48032, "上移", nullptr},
    {48033, "下移", nullptr},
    {48036, "刪除", nullptr},
    {48043, "請至少選取一欄位", nullptr},
    {48045, "請至少選取一個商品", nullptr},
    {48046, "無效的時間範圍，請重新輸入或選擇時間", nullptr},
    {48048, "歷史資料截止日期不應晚於今天，請重新設置", nullptr},
    {48049, "加入次標題", nullptr},
};

// Characters that exist only in the other script: a Simplified text holding
// one of the first was not converted, a Traditional text holding one of the
// second was written in the wrong script.
constexpr std::string_view kTraditionalOnly[] = {
    "們", "個", "價", "買", "賣", "開", "關", "資", "動", "線", "鐘", "週", "與", "這", "張", "務", "報", "筆", "數", "進",
    "漲", "盤", "區", "額", "應", "權", "證", "選", "擇", "歷", "時", "間", "設", "請", "輸", "對", "無", "組", "碼", "稱",
    "標", "題", "刪", "邊", "餘", "帳", "營", "稅", "淨", "總", "計", "幣", "貨", "財", "術", "籌", "擔", "倉", "約", "內"};
// Not every character above has its partner here. 週 is listed above, but 周 is also an ordinary
// Traditional character, and listing it would fail correct texts. The same care is needed for any
// character added to either list.
constexpr std::string_view kSimplifiedOnly[] = {
    "们", "个", "买", "卖", "开", "关", "资", "动", "线", "钟", "这", "张", "务", "报", "笔", "数", "进", "涨",
    "盘", "区", "额", "应", "权", "证", "选", "择", "历", "时", "间", "设", "请", "输", "对", "无", "组", "码",
    "称", "标", "题", "删", "边", "账", "营", "税", "净", "总", "计", "币", "货", "财", "筹", "仓", "约", "内"};

}  // namespace

// Comparing the sets catches an id missing on either side, which a check of one language against
// the other would only do in one direction.
TEST(StringTables, BothLanguagesDefineTheSameIds) {
    EXPECT_EQ(IdsOf(StringsOf(LANG_TRADITIONAL_CHINESE)), IdsOf(StringsOf(LANG_SIMPLIFIED_CHINESE)));
}

TEST(StringTables, EveryRequiredIdHasAText) {
    // An unreadable field table gives an empty set, and without this stop the test would pass with
    // no field caption checked.
    ASSERT_FALSE(testdata::FieldTableRealIds().empty()) << "field table source not found";
    for (LANGID lang : kLanguages) {
        const Table table = StringsOf(lang);
        for (UINT id : RequiredIds()) {
            const auto it = table.find(id);
            EXPECT_TRUE(it != table.end() && !it->second.empty()) << "string " << id << " in " << lang;
        }
    }
}

TEST(StringTables, QuotedTextsAreExact) {
    // Makes this module's state current until the end of the test. It has to come before
    // AfxGetResourceHandle, which returns the handle of whichever module is current.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    const HINSTANCE hResources = AfxGetResourceHandle();
    for (const QuotedText& quoted : kQuoted) {
        EXPECT_EQ(AfxFindStringEx(hResources, quoted.id, LANG_TRADITIONAL_CHINESE), quoted.traditional)
            << "string " << quoted.id << " in 1028";
        if (quoted.simplified) {
            EXPECT_EQ(AfxFindStringEx(hResources, quoted.id, LANG_SIMPLIFIED_CHINESE), quoted.simplified)
                << "string " << quoted.id << " in 2052";
        }
    }
}

// History captions are looked up as id + 200 in Simplified Chinese, so the
// range 6700-6773 may hold nothing but the five stand-ins.
TEST(StringTables, OnlyTheStandInsShadowHistoryCaptions) {
    const std::set<UINT> standIns(std::begin(kHistoryStandIns), std::end(kHistoryStandIns));
    for (LANGID lang : kLanguages) {
        const Table table = StringsOf(lang);
        for (UINT id = 6700; id <= 6773; ++id) {
            EXPECT_EQ(table.count(id) == 1, standIns.count(id) == 1) << "string " << id << " in " << lang;
        }
    }
}

TEST(StringTables, TextsAreWellFormedAndShort) {
    for (LANGID lang : kLanguages) {
        for (const auto& [id, text] : StringsOf(lang)) {
            SCOPED_TRACE(testing::Message() << "string " << id << " in " << lang);
            EXPECT_FALSE(text.empty());
            EXPECT_TRUE(IsValidUtf8(text));
            // The size counts bytes, not characters.
            EXPECT_LE(text.size(), 255u);
            if (IsCaptionId(id)) {
                // The 32 bytes of a field name include the closing zero, which leaves 31. A
                // Chinese character usually takes 3 bytes in UTF-8, so ten fit (30 bytes) and
                // eleven do not (33).
                EXPECT_LE(text.size(), 31u);
                EXPECT_EQ(text.find_first_of("\n\t"), std::string_view::npos);
            }
        }
    }
}

// A message formatted with arguments must expect the same arguments in both languages.
TEST(StringTables, FormatConversionsMatchAcrossLanguages) {
    const Table simplified = StringsOf(LANG_SIMPLIFIED_CHINESE);
    for (const auto& [id, text] : StringsOf(LANG_TRADITIONAL_CHINESE)) {
        const auto twin = simplified.find(id);
        // An id without a twin is left to the test that compares the id sets, so that it is
        // reported once.
        if (twin == simplified.end()) continue;
        // The order counts as well: "%s %d" against "%d %s" fails, since arguments are passed by
        // position.
        EXPECT_EQ(Conversions(text), Conversions(twin->second)) << "string " << id;
    }
    // Proves that the comparison above has something to compare: if Conversions found nothing at
    // all, every pair would be equal. The at call throws, and so fails the test, if 48025 is gone.
    EXPECT_EQ(Conversions(StringsOf(LANG_TRADITIONAL_CHINESE).at(48025)), std::vector<std::string>{"%s"});
}

TEST(StringTables, EachTableIsWrittenInItsOwnScript) {
    // Pairs each language with the characters of the other script. The count is carried along
    // because the two lists differ in length.
    const struct {
        LANGID lang;
        const std::string_view* foreign;
        size_t count;
    } cases[] = {{LANG_SIMPLIFIED_CHINESE, kTraditionalOnly, std::size(kTraditionalOnly)},
                 {LANG_TRADITIONAL_CHINESE, kSimplifiedOnly, std::size(kSimplifiedOnly)}};
    for (const auto& c : cases) {
        for (const auto& [id, text] : StringsOf(c.lang)) {
            for (size_t k = 0; k < c.count; ++k) {
                // A byte search is enough here, because in well-formed UTF-8 a character cannot
                // match in the middle of another.
                EXPECT_EQ(text.find(c.foreign[k]), std::string_view::npos)
                    << "string " << id << " in " << c.lang << " holds " << c.foreign[k];
            }
        }
    }
}

// Captions of one kind are told apart by their text alone in the lists.
TEST(StringTables, CaptionsOfOneKindAreDistinct) {
    const struct {
        const char* kind;
        UINT first, last;
    } ranges[] = {{"field group", 5001, 5013}, {"history field", 6500, 6573}, {"frequency", 44023, 44044}};
    for (LANGID lang : kLanguages) {
        const Table table = StringsOf(lang);
        for (const auto& range : ranges) {
            // Starts empty for each range and language, so a field group and a history field may
            // share a caption.
            std::map<std::string_view, UINT> seen;
            // lower_bound finds the first id present in the range, so gaps in the ids need no
            // special handling.
            for (auto it = table.lower_bound(range.first); it != table.end() && it->first <= range.last; ++it) {
                // When the text was seen before, emplace adds nothing and returns the earlier
                // entry, which lets the message name both ids.
                const auto [prior, added] = seen.emplace(it->second, it->first);
                EXPECT_TRUE(added) << range.kind << " " << it->first << " repeats " << prior->second << " in " << lang;
            }
        }
    }
}
