// Every dialog template of the product in both languages against the
// control tables it was written from.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "afx/DialogTemplate.h"
#include "afx/DialogUnits.h"
#include "afx/Geometry.h"
#include "afx/ModuleState.h"
#include "afx/Resources.h"
#include "afx/WindowStyles.h"
#include "resources/ProductModule.h"

namespace {

// What a control is, as the tables describe it; each kind fixes the class and
// the style bits that make the control behave as described.
enum class Kind {
    GroupBox,
    PushButton,
    DefPushButton,
    OwnerDrawButton,
    // WS_GROUP marks where a set of radio buttons begins. In template 601, control 601 starts one
    // set with 602 and control 603 starts another with 604, so the two choices are independent.
    FirstRadio,
    NextRadio,
    Label,
    CentredLabel,
    Edit,
    DropList,
    // The three list box kinds differ in drawing and selection: this one is owner-drawn with
    // neither multiple-selection style, and the next two each have one of those styles without the
    // other.
    OwnerDrawList,
    ExtendedList,
    MultipleList,
    ListView,
    UpDown,
};

// One control of a template, in the order in which it is created.
struct Row {
    // -1 is used for labels and group boxes and may occur many times in one template, so rows are
    // matched by position and not by id.
    int id;
    Kind kind;
    const char* caption;  // the 1028 caption
    // In dialog units, as position and size rather than as edges.
    int x, y, cx, cy;
    // Rows that leave this out describe visible controls.
    bool hidden = false;
};

struct Expected {
    UINT id;
    // Selects which dialog styles are required: those of a child page, or those of a modal popup
    // with a caption.
    bool propertyPage;
    const char* caption;
    int cx, cy;
    std::vector<Row> rows;
};

// Templates 1001 and 1008 share these rows except for control 825, which the flag switches between
// a left-aligned label and a centred one at another position and size. Both forms of it are
// hidden.
const std::vector<Row> kSymbolPageRows(bool history) {
    return {
        {-1, Kind::GroupBox, "已選商品", 0, 4, 159, 172},
        {801, Kind::PushButton, "", 59, 14, 14, 14},
        {802, Kind::PushButton, "", 73, 14, 14, 14},
        {803, Kind::PushButton, "", 87, 14, 14, 14},
        {804, Kind::PushButton, "代碼順序", 101, 14, 50, 14},
        {781, Kind::OwnerDrawList, "", 6, 32, 146, 135},
        {-1, Kind::GroupBox, "查詢商品", 171, 4, 242, 173},
        {-1, Kind::Label, "市場 / 類別", 178, 23, 45, 8},
        {761, Kind::DropList, "", 227, 19, 82, 100},
        {-1, Kind::Label, "產業 / 組合 ", 178, 41, 45, 8},
        {762, Kind::DropList, "", 227, 38, 83, 150},
        {807, Kind::PushButton, "全部加入", 309, 37, 50, 14},
        {-1, Kind::Label, "代碼 / 名稱", 178, 59, 45, 8},
        {741, Kind::Edit, "", 227, 57, 125, 12},
        {806, Kind::PushButton, "", 356, 56, 14, 14},
        {805, Kind::PushButton, "查詢", 377, 56, 28, 14},
        history ? Row{825, Kind::CentredLabel, "次標題", 172, 78, 55, 8, true}
                : Row{825, Kind::Label, "次標題", 178, 80, 44, 8, true},
        {745, Kind::Edit, "", 227, 76, 125, 14, true},
        {808, Kind::PushButton, "", 356, 76, 14, 14, true},
        {782, Kind::ListView, "", 178, 96, 222, 72},
    };
}

// The table is built on the first call and kept for the whole run, so the returned reference stays
// valid.
const std::vector<Expected>& AllTemplates() {
    static const std::vector<Expected> templates = {
        {1001, true, "報價精靈-請選擇商品", 414, 179, kSymbolPageRows(false)},
        {1008, true, "歷史資料-請選擇商品", 414, 179, kSymbolPageRows(true)},
        {601,
         true,
         "報價精靈-請選擇欄位",
         414,
         205,
         {
             {-1, Kind::GroupBox, "已選欄位", 3, 3, 157, 172},
             {801, Kind::PushButton, "", 111, 13, 14, 14},
             {802, Kind::PushButton, "", 125, 13, 14, 14},
             {803, Kind::PushButton, "", 139, 13, 14, 14},
             {782, Kind::OwnerDrawList, "", 9, 31, 144, 136},
             {-1, Kind::GroupBox, "查詢欄位", 221, 3, 188, 147},
             {-1, Kind::Label, "欄位類別", 233, 19, 40, 8},
             {761, Kind::DropList, "", 296, 16, 92, 80},
             {781, Kind::ExtendedList, "", 296, 35, 92, 107},
             {806, Kind::PushButton, "加入", 173, 82, 37, 14},
             {601, Kind::FirstRadio, "儲存格記錄所有選取欄位公式", 221, 153, 160, 10},
             {602, Kind::NextRadio, "儲存格只記錄單一欄位公式", 221, 165, 160, 10},
             {-1, Kind::GroupBox, "選擇即時資料伺服器：", 231, 177, 178, 27},
             {603, Kind::FirstRadio, "DDE 伺服器", 241, 189, 55, 10},
             {604, Kind::NextRadio, "RTD 伺服器", 310, 189, 55, 10},
         }},
        {603,
         true,
         "歷史資料-資料設定",
         414,
         225,
         {
             {-1, Kind::GroupBox, "已選欄位(&S):", 3, 3, 150, 206},
             {801, Kind::PushButton, "", 101, 13, 14, 14},
             {802, Kind::PushButton, "", 117, 13, 14, 14},
             {803, Kind::PushButton, "", 134, 13, 14, 14},
             {782, Kind::OwnerDrawList, "", 9, 31, 125, 162},
             {-1, Kind::GroupBox, "資料設定", 200, 3, 171, 207},
             {-1, Kind::Label, "資料頻率(&F):", 208, 22, 50, 8},
             {762, Kind::DropList, "", 258, 22, 82, 100},
             {-1, Kind::Label, "資料長度(&L):", 208, 41, 50, 8},
             {601, Kind::FirstRadio, "", 208, 53, 10, 10},
             {741, Kind::Edit, "", 223, 51, 40, 13},
             {921, Kind::UpDown, "", 0, 0, 0, 0},
             {-1, Kind::Label, "筆", 265, 53, 10, 8},
             {602, Kind::NextRadio, "", 208, 70, 10, 10},
             {742, Kind::Edit, "", 223, 68, 45, 13},
             {930, Kind::PushButton, "", 270, 68, 15, 13},
             {-1, Kind::Label, "到", 295, 70, 10, 8},
             {743, Kind::Edit, "", 306, 68, 45, 13},
             {931, Kind::PushButton, "", 353, 68, 15, 13},
             {-1, Kind::Label, "可選欄位(&T):", 208, 88, 50, 8},
             {781, Kind::ExtendedList, "", 208, 108, 82, 84},
             {806, Kind::PushButton, "加入", 157, 95, 37, 14},
         }},
        {1007,
         false,
         "歷史資料",
         260,
         241,
         {
             {-1, Kind::Label, "商品(&I):", 5, 13, 58, 8},
             {741, Kind::Edit, "", 63, 13, 67, 14},
             {930, Kind::OwnerDrawButton, "", 136, 13, 15, 14},
             {-1, Kind::Label, "資料頻率(&F):", 5, 33, 58, 8},
             {761, Kind::DropList, "", 63, 33, 88, 80},
             {-1, Kind::Label, "資料長度(&L):", 5, 52, 58, 8},
             {743, Kind::Edit, "", 63, 52, 36, 14},
             {921, Kind::UpDown, "Spin1", 99, 52, 10, 14},
             {-1, Kind::GroupBox, "選擇欄位", 5, 73, 251, 146},
             {801, Kind::PushButton, "", 208, 87, 14, 14},
             {802, Kind::PushButton, "", 222, 87, 14, 14},
             {803, Kind::PushButton, "", 236, 87, 14, 14},
             {-1, Kind::Label, "可選欄位(&T):", 11, 87, 60, 13},
             {781, Kind::MultipleList, "", 11, 102, 90, 111},
             {804, Kind::PushButton, "加入", 111, 141, 37, 14},
             {-1, Kind::Label, "已選欄位(&S):", 158, 87, 50, 13},
             {782, Kind::OwnerDrawList, "", 158, 102, 92, 111},
             {1, Kind::DefPushButton, "完成(&K)", 151, 222, 50, 14},
             {2, Kind::PushButton, "放棄(&C)", 206, 222, 50, 14},
         }},
        {602,
         false,
         "K線資料",
         181,
         119,
         {
             {-1, Kind::Label, "商品(&S):", 8, 13, 35, 8},
             {741, Kind::Edit, "", 70, 11, 67, 14},
             {930, Kind::OwnerDrawButton, "", 142, 11, 15, 14},
             {-1, Kind::Label, "資料頻率(&P):", 8, 43, 55, 8},
             {761, Kind::DropList, "", 70, 40, 88, 80},
             {-1, Kind::Label, "資料長度(&L):", 7, 73, 55, 8},
             {743, Kind::Edit, "", 70, 70, 36, 14},
             {921, Kind::UpDown, "Spin1", 106, 70, 11, 14},
             {1, Kind::DefPushButton, "完成(&K)", 70, 101, 50, 14},
             {2, Kind::PushButton, "放棄(&C)", 125, 101, 50, 14},
         }},
    };
    return templates;
}

// Checks the class and the style bits a kind of control needs.
void ExpectKind(const DialogItemTemplate& item, Kind kind) {
    // Every bit in set must be present and every bit in clear absent. Passing 0 for either one
    // skips that half, and bits named in neither are not judged.
    auto bits = [&](DWORD set, DWORD clear) {
        EXPECT_EQ(item.style & set, set) << "missing style bits of control " << item.id;
        EXPECT_EQ(item.style & clear, 0u) << "unwanted style bits of control " << item.id;
    };
    // The button type is a number in the low bits, not a set of flags. BS_AUTORADIOBUTTON is 9,
    // which contains the bit of BS_DEFPUSHBUTTON (1), so the field is masked out and compared as a
    // whole.
    auto button = [&](DWORD type, DWORD set, DWORD clear) {
        EXPECT_EQ(item.className, "Button");
        EXPECT_EQ(item.style & BS_TYPEMASK, type) << item.id;
        bits(set, clear);
    };
    switch (kind) {
    case Kind::GroupBox: button(BS_GROUPBOX, 0, WS_TABSTOP); break;
    case Kind::PushButton: button(BS_PUSHBUTTON, WS_TABSTOP, 0); break;
    case Kind::DefPushButton: button(BS_DEFPUSHBUTTON, WS_TABSTOP, 0); break;
    case Kind::OwnerDrawButton: button(BS_OWNERDRAW, WS_TABSTOP, 0); break;
    // The first radio button carries both the group mark and the tab stop; the ones after it must
    // have neither, or they would split the group or add another stop for the Tab key.
    case Kind::FirstRadio: button(BS_AUTORADIOBUTTON, WS_GROUP | WS_TABSTOP, 0); break;
    case Kind::NextRadio: button(BS_AUTORADIOBUTTON, 0, WS_GROUP | WS_TABSTOP); break;
    case Kind::Label:
    case Kind::CentredLabel:
        EXPECT_EQ(item.className, "Static");
        // SS_LEFT is 0 and cannot be tested as a bit, so the whole type field is compared.
        EXPECT_EQ(item.style & SS_TYPEMASK, kind == Kind::Label ? SS_LEFT : SS_CENTER) << item.id;
        bits(0, WS_TABSTOP);
        break;
    case Kind::Edit:
        EXPECT_EQ(item.className, "Edit");
        bits(ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, ES_MULTILINE | ES_READONLY);
        break;
    case Kind::DropList:
        EXPECT_EQ(item.className, "ComboBox");
        // The low two bits hold the combo box type: 1 is simple, 2 is drop-down, 3 is drop-down
        // list. Testing for single bits would mix them up.
        EXPECT_EQ(item.style & 0x3u, CBS_DROPDOWNLIST) << item.id;
        // CBS_SORT must be off so that entries stay in the order in which they are added.
        bits(WS_VSCROLL | WS_TABSTOP, CBS_SORT);
        break;
    case Kind::OwnerDrawList:
        EXPECT_EQ(item.className, "ListBox");
        // LBS_HASSTRINGS makes an owner-drawn list keep its strings, so their text can still be
        // read from the control.
        bits(LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP,
             LBS_SORT | LBS_MULTIPLESEL | LBS_EXTENDEDSEL | LBS_OWNERDRAWFIXED);
        break;
    case Kind::ExtendedList:
        EXPECT_EQ(item.className, "ListBox");
        bits(LBS_EXTENDEDSEL | LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP, LBS_MULTIPLESEL | LBS_OWNERDRAWVARIABLE);
        break;
    case Kind::MultipleList:
        EXPECT_EQ(item.className, "ListBox");
        bits(LBS_MULTIPLESEL | LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP, LBS_EXTENDEDSEL | LBS_OWNERDRAWVARIABLE);
        break;
    case Kind::ListView:
        EXPECT_EQ(item.className, "SysListView32");
        // The low two bits are the view type, where 1 is the report view with columns.
        EXPECT_EQ(item.style & 0x3u, LVS_REPORT);
        // With LVS_SINGLESEL clear, several rows can be selected at once, and LVS_SHOWSELALWAYS
        // keeps the selection visible when the focus is elsewhere.
        bits(LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_TABSTOP, LVS_SINGLESEL);
        break;
    case Kind::UpDown:
        EXPECT_EQ(item.className, "msctls_updown32");
        bits(UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS, UDS_HORZ);
        break;
    }
}

// The '&' mnemonics of a caption, in order ("&&" is no mnemonic).
std::string Mnemonics(const std::string& caption) {
    std::string keys;
    // Comparing i + 1 with the size avoids an underflow for an empty caption and ignores a lone &
    // at the end, which has no character to mark.
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        // Takes a single byte, which is enough for ASCII keys: "資料頻率(&F):" gives "F" and "A&&B"
        // gives an empty string.
        if (caption[i + 1] != '&') keys += caption[i + 1];
        // Steps over the character after the &, so the second half of && is not read as the start
        // of a mnemonic: "&&F" yields nothing.
        ++i;
    }
    return keys;
}

// Runs each test once for every entry of AllTemplates; GetParam() is the entry of the current run.
class TemplateResourcesTest : public ::testing::TestWithParam<Expected> {
protected:
    // The resource language outlives a single test, so it is set back to Traditional Chinese for
    // whatever runs next.
    void TearDown() override { AfxSetResourceLanguage(LANG_TRADITIONAL_CHINESE); }

    DialogTemplate Load(LANGID lang) {
        // The module state applies until this function returns and has to come first, because the
        // resource handle is looked up in the current module.
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        AfxSetResourceLanguage(lang);
        DialogTemplate t;
        std::string error;
        // EXPECT is used because ASSERT needs a function returning void. After a failure the tests
        // go on with the returned template and report their own mismatches.
        EXPECT_TRUE(LoadDialogTemplate(AfxGetResourceHandle(), GetParam().id, t, &error)) << error;
        return t;
    }
};

}  // namespace

TEST_P(TemplateResourcesTest, TraditionalTemplateMatchesItsTable) {
    const Expected& expected = GetParam();
    const DialogTemplate t = Load(LANG_TRADITIONAL_CHINESE);
    EXPECT_EQ(t.id, expected.id);
    EXPECT_EQ(t.lang, LANG_TRADITIONAL_CHINESE);
    EXPECT_EQ(t.caption, expected.caption);
    EXPECT_EQ(t.faceName, "新細明體");
    EXPECT_EQ(t.pointSize, 9);
    EXPECT_EQ(t.cx, expected.cx);
    EXPECT_EQ(t.cy, expected.cy);
    if (expected.propertyPage) {
        // A property page is a child window hosted by its sheet, so WS_CHILD and DS_CONTROL are
        // required and WS_POPUP is ruled out.
        EXPECT_EQ(t.style & (WS_CHILD | DS_CONTROL | DS_SETFONT), WS_CHILD | DS_CONTROL | DS_SETFONT);
        EXPECT_EQ(t.style & WS_POPUP, 0u);
    } else {
        const DWORD modal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
        EXPECT_EQ(t.style & modal, modal);
    }

    // Has to stop the test on a mismatch, because the loop uses the same index for both lists.
    ASSERT_EQ(t.items.size(), expected.rows.size());
    for (size_t i = 0; i < t.items.size(); ++i) {
        const DialogItemTemplate& item = t.items[i];
        const Row& row = expected.rows[i];
        // Ids of -1 repeat, so the position is needed to tell which control failed.
        SCOPED_TRACE("control " + std::to_string(row.id) + " at " + std::to_string(i));
        EXPECT_EQ(item.id, row.id);
        EXPECT_EQ(item.caption, row.caption);
        // Both sides are turned from position and size into edges, so one comparison covers all
        // four numbers.
        EXPECT_EQ(CRect(item.x, item.y, item.x + item.cx, item.y + item.cy), CRect(row.x, row.y, row.x + row.cx, row.y + row.cy));
        ExpectKind(item, row.kind);
        // Checks both directions: a hidden row must lack WS_VISIBLE, and any other row must have
        // it.
        EXPECT_EQ((item.style & WS_VISIBLE) == 0, row.hidden);
        EXPECT_EQ(item.style & WS_DISABLED, 0u);
        if (row.kind == Kind::UpDown) {
            // UDS_AUTOBUDDY takes the control created just before as its buddy.
            ASSERT_GT(i, 0u);
            // The assertion above also keeps i - 1 from wrapping round when the first control is
            // an up-down.
            EXPECT_EQ(t.items[i - 1].className, "Edit");
        }
    }
}

TEST_P(TemplateResourcesTest, SimplifiedTwinHasTheSameLayout) {
    const DialogTemplate traditional = Load(LANG_TRADITIONAL_CHINESE);
    const DialogTemplate simplified = Load(LANG_SIMPLIFIED_CHINESE);
    EXPECT_EQ(simplified.lang, LANG_SIMPLIFIED_CHINESE);
    EXPECT_EQ(simplified.faceName, "宋体");
    EXPECT_EQ(simplified.pointSize, traditional.pointSize);
    // Size, styles, ids and order must match in both languages; only the face and the texts may
    // differ, since code written for one template has to work with the other.
    EXPECT_EQ(simplified.style, traditional.style);
    EXPECT_EQ(simplified.cx, traditional.cx);
    EXPECT_EQ(simplified.cy, traditional.cy);
    EXPECT_FALSE(simplified.caption.empty());
    // An identical dialog caption would suggest that the twin was copied without being translated.
    EXPECT_NE(simplified.caption, traditional.caption);
    ASSERT_EQ(simplified.items.size(), traditional.items.size());
    for (size_t i = 0; i < simplified.items.size(); ++i) {
        const DialogItemTemplate& s = simplified.items[i];
        const DialogItemTemplate& t = traditional.items[i];
        SCOPED_TRACE("control " + std::to_string(t.id));
        EXPECT_EQ(s.id, t.id);
        EXPECT_EQ(s.className, t.className);
        EXPECT_EQ(s.style, t.style);
        EXPECT_EQ(s.exStyle, t.exStyle);
        // CRect only serves to hold four numbers here; its third and fourth values are the size,
        // not the edges.
        EXPECT_EQ(CRect(s.x, s.y, s.cx, s.cy), CRect(t.x, t.y, t.cx, t.cy));
        // Control captions may read the same in both languages, so only their being empty or not
        // is compared.
        EXPECT_EQ(s.caption.empty(), t.caption.empty());
        // The same keys must be offered in the same order, so keyboard use does not depend on the
        // language.
        EXPECT_EQ(Mnemonics(s.caption), Mnemonics(t.caption));
    }
}

TEST_P(TemplateResourcesTest, ControlsFitTheClientAreaInPixels) {
    for (LANGID lang : {LANG_TRADITIONAL_CHINESE, LANG_SIMPLIFIED_CHINESE}) {
        const DialogTemplate t = Load(lang);
        // Measured per language, because the two templates use different faces and the same dialog
        // units can come out as different pixel sizes.
        const DialogBaseUnits base = GetDialogBaseUnits(t.faceName, t.pointSize);
        ASSERT_GT(base.cx, 0);
        ASSERT_GT(base.cy, 0);
        const CRect client(0, 0, DialogUnitsToPixelsX(t.cx, base), DialogUnitsToPixelsY(t.cy, base));
        for (const DialogItemTemplate& item : t.items) {
            // A combo box's height includes its drop-down list, which may leave the dialog.
            const int cy = item.className == "ComboBox" ? 12 : item.cy;
            // Position and size are converted separately and then added, so rounding happens
            // twice. With a base width of 6, x 1 and width 1 give 2 + 2 = 4 pixels, while
            // converting the edge 2 directly gives 3.
            const CRect pixels(DialogUnitsToPixelsX(item.x, base), DialogUnitsToPixelsY(item.y, base),
                               DialogUnitsToPixelsX(item.x, base) + DialogUnitsToPixelsX(item.cx, base),
                               DialogUnitsToPixelsY(item.y, base) + DialogUnitsToPixelsY(cy, base));
            CRect inside;
            // The union equals the client area exactly when the control adds nothing to it. A
            // control of zero size, such as the up-down in template 603, is an empty rectangle and
            // passes for that reason.
            inside.UnionRect(&client, &pixels);
            EXPECT_EQ(inside, client) << "control " << item.id << " leaves dialog " << t.id << " (" << lang << ")";
        }
    }
}

TEST(TemplateLoadTest, MissingTemplateAndModuleAreReported) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    DialogTemplate t;
    std::string error;
    // The module is valid and only the id is unknown, so the message must name the id.
    EXPECT_FALSE(LoadDialogTemplate(AfxGetResourceHandle(), 4242, t, &error));
    EXPECT_EQ(error.rfind("dialog template 4242: not found", 0), 0u) << error;
    // A null module handle is refused with a plain failure, even though template 601 exists in the
    // product's module.
    EXPECT_FALSE(LoadDialogTemplate(nullptr, 601, t, &error));
}

// The id becomes part of the test name, as in Template1001, so ids must be unique in the table:
// two tests of one suite cannot share a name.
INSTANTIATE_TEST_SUITE_P(AllTemplates, TemplateResourcesTest, ::testing::ValuesIn(AllTemplates()),
                         [](const ::testing::TestParamInfo<Expected>& info) {
                             return "Template" + std::to_string(info.param.id);
                         });
