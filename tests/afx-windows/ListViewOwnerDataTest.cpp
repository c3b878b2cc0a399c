// Owner-data list views (LVS_OWNERDATA) against normal ones holding the same
// rows: (actions) -> the same selection, focus, anchor and texts in both;
// the single-row notifications alike, a range change told once
// (LVN_ODSTATECHANGED, or item -1). Then what only owner data does: the
// refused messages, the item count, the parent's find answer, column widths
// sized on the rows in view.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LogDialog.h"
#include "afx/Automation.h"
#include "afx/ControlMessages.h"
#include "afx/Resources.h"
#include "afx/WindowStyles.h"

using automation::Key;
using automation::ModalWindow;

namespace {

// Runs the same actions on a list view that holds its rows and on one whose parent supplies them,
// and expects both to end in the same state. The parent dialog serves texts and searches from
// kRows and records what it is told; RunActions fills a view, performs the setup, empties the
// logs, performs the measured actions and packs what it reads into an Outcome. Separate tests
// cover the row count, searching and column sizing. The order of kRows, and its widest name
// standing in the last row, are part of the expected results.
constexpr int kView = 300;

// The rows both views show: a code and a name each.
const std::vector<std::vector<std::string>> kRows = {
    {"2330", "台積電"}, {"2317", "鴻海"},   {"1101", "台泥"},   {"2303", "聯電"},   {"2454", "聯發科"},
    {"1216", "統一"},   {"2882", "國泰金"}, {"2412", "中華電"}, {"3008", "大立光"}, {"2002", "中鋼"},
    {"2308", "台達電"}, {"2891", "中信金"}, {"6505", "台塑化"}, {"2886", "兆豐金"}, {"1301", "台塑"},
    {"2881", "富邦金"}, {"2207", "和泰車"}, {"2912", "統一超"}, {"2357", "華碩"},   {"2382", "廣達大型長名稱商品"},
};

// A dialog whose list view either holds kRows (normal) or answers them as
// their owner (LVN_GETDISPINFO, LVN_ODFINDITEM), logging the range changes.
class COwnerDialog : public CLogDialog {
public:
    using CLogDialog::CLogDialog;
    std::vector<std::string> m_ranges;  // "from-to old->new" of each LVN_ODSTATECHANGED
    int m_nTextAsks = 0;                // LVN_GETDISPINFO received
    int m_nLastAsked = -1;              // the last row LVN_GETDISPINFO asked for
    std::string m_hint;                 // "from-to" of the last LVN_ODCACHEHINT

    // Text requests, searches and cache hints are answered here and go no further. A range change
    // is recorded and then still passed to the base class, as is any other notification, so
    // CLogDialog sees the single-row changes that RunActions later picks out of m_log.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        auto* pHeader = reinterpret_cast<NMHDR*>(lParam);
        if (pHeader->code == LVN_GETDISPINFO) {
            ++m_nTextAsks;
            // This has to be a reference: the text, or the pointer to it, is handed back through
            // the view's own structure.
            LVITEM& item = reinterpret_cast<NMLVDISPINFO*>(lParam)->item;
            // Keeps the highest row asked for rather than the most recent one: requests for 3 and
            // then 1 leave 3. The auto-size test relies on this to tell how far down the view
            // looked.
            m_nLastAsked = std::max(m_nLastAsked, item.iItem);
            // The indexes are not checked, so the view may ask only for rows below kRows.size()
            // and for columns 0 and 1. Fill keeps to that by setting the count from kRows and
            // inserting two columns. The names can be passed as pointers because kRows lives as
            // long as the program.
            const std::string& text = kRows[static_cast<size_t>(item.iItem)][static_cast<size_t>(item.iSubItem)];
            // Codes are copied into the view's buffer, names pointed at.
            if (item.iSubItem == 0) AfxCopyTextBounded(item.pszText, static_cast<size_t>(item.cchTextMax), text);
            else item.pszText = const_cast<LPSTR>(text.c_str());
            *pResult = 0;
            return TRUE;
        }
        if (pHeader->code == LVN_ODFINDITEM) {
            const auto* pFind = reinterpret_cast<const NMLVFINDITEM*>(lParam);
            *pResult = Find(pFind->iStart, pFind->lvfi.psz, (pFind->lvfi.flags & LVFI_WRAP) != 0);
            return TRUE;
        }
        if (pHeader->code == LVN_ODCACHEHINT) {
            const auto* pHint = reinterpret_cast<const NMLVCACHEHINT*>(lParam);
            m_hint = std::to_string(pHint->iFrom) + "-" + std::to_string(pHint->iTo);
            return TRUE;
        }
        if (pHeader->code == LVN_ODSTATECHANGED) {
            const auto* pChange = reinterpret_cast<const NMLVODSTATECHANGE*>(lParam);
            m_ranges.push_back(std::to_string(pChange->iFrom) + "-" + std::to_string(pChange->iTo) + " " +
                               std::to_string(pChange->uOldState) + "->" + std::to_string(pChange->uNewState));
        }
        return CLogDialog::OnNotify(wParam, lParam, pResult);
    }

private:
    // Searches the codes in column 0 by prefix, starting at nStart itself, and returns the row or
    // -1. With wrapping it looks at all n rows once, the modulo carrying it past the end; without,
    // it looks at n - nStart rows. From row 18 the prefix "1" fails on 18 and 19, wraps, fails on
    // 0 and 1 and is found on row 2. An nStart equal to n gives no pass at all without wrapping,
    // hence -1.
    static int Find(int nStart, const char* psz, bool bWrap) {
        const int n = static_cast<int>(kRows.size());
        // Building a std::string from a null pointer is undefined, so a null search text is
        // replaced first.
        const std::string wanted = psz ? psz : "";
        for (int k = 0; k < (bWrap ? n : n - nStart); ++k) {
            const int i = (nStart + k) % n;
            if (kRows[static_cast<size_t>(i)][0].starts_with(wanted)) return i;
        }
        return -1;
    }
};

// One step of a scenario. The kind decides which fields Do reads: row with ctrl and shift for
// Click, key with ctrl and shift for Press, text for Type, state and mask for SetAll.
struct Action {
    enum Kind { Click, Press, Type, SetAll } kind;
    int row = 0;
    Key key = Key::Down;
    bool ctrl = false;
    bool shift = false;
    std::string text;  // Type
    UINT state = 0;    // SetAll: LVM_SETITEMSTATE on row -1
    UINT mask = 0;
};

// These helpers fill Action by position, so a field added in the middle or moved would silently
// shift the values after it.
Action ClickOn(int row, bool ctrl = false, bool shift = false) { return {Action::Click, row, Key::Down, ctrl, shift}; }
Action Press(Key key, bool ctrl = false, bool shift = false) { return {Action::Press, 0, key, ctrl, shift}; }
Action TypeText(std::string text) { return {Action::Type, 0, Key::Down, false, false, std::move(text)}; }
Action SetAll(UINT state, UINT mask) { return {Action::SetAll, -1, Key::Down, false, false, "", state, mask}; }

constexpr UINT S = LVIS_SELECTED;

// What a view shows and answers after the actions.
struct Outcome {
    std::vector<int> selection;
    int focus = -1;
    int anchor = -1;
    int top = -1;
    std::vector<std::string> rowChanges;          // "row old->new" of the LVN_ITEMCHANGED for single rows
    std::vector<std::string> allChanges;          // the same for item -1
    std::vector<std::string> ranges;              // LVN_ODSTATECHANGED
    std::vector<std::vector<std::string>> texts;  // the automation's rows
    std::vector<std::string> itemTexts;           // LVM_GETITEMTEXT and LVM_GETITEM of every cell, joined
};

// Must return void because of the ASSERT macros. A failed one leaves Do only, and the calling loop
// goes on to the next action, so later failures in the same case may just follow from the first.
void Do(ModalWindow& w, const Action& a) {
    switch (a.kind) {
    case Action::Click: ASSERT_TRUE(w.SelectRow(kView, a.row, {a.ctrl, a.shift})); break;
    case Action::Press: ASSERT_TRUE(w.PressKeyOn(kView, a.key, {a.ctrl, a.shift})); break;
    case Action::Type: ASSERT_TRUE(w.Type(kView, a.text)); break;
    case Action::SetAll: {
        // Only the bits in the mask change: SetAll(0, S) clears the selection and leaves the focus
        // bit alone.
        LVITEM item{LVIF_STATE, -1, 0, a.state, a.mask, nullptr, 0, 0, 0};
        ::SendMessage(w.ControlHandle(kView), LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
        break;
    }
    }
}

// Brings both kinds of view to the same visible contents. The columns come first in either case;
// after that an owner-data view needs nothing but the count, since its texts are asked for through
// OnNotify when wanted.
void Fill(HWND hView, bool bOwnerData) {
    for (int c = 0; c < 2; ++c) {
        LVCOLUMN col{LVCF_TEXT | LVCF_WIDTH, 0, 60, const_cast<LPSTR>(c == 0 ? "Code" : "Name"), 0, c};
        ::SendMessage(hView, LVM_INSERTCOLUMN, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
    }
    if (bOwnerData) {
        ::SendMessage(hView, LVM_SETITEMCOUNT, kRows.size(), LVSICF_NOINVALIDATEALL);
        return;
    }
    for (size_t i = 0; i < kRows.size(); ++i) {
        LVITEM item{LVIF_TEXT, static_cast<int>(i), 0, 0, 0, const_cast<LPSTR>(kRows[i][0].c_str()), 0, 0, 0};
        ::SendMessage(hView, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
        // LVM_INSERTITEM creates the row with the text of column 0 only, so the name needs a
        // second message once the row exists.
        LVITEM sub{LVIF_TEXT, static_cast<int>(i), 1, 0, 0, const_cast<LPSTR>(kRows[i][1].c_str()), 0, 0, 0};
        ::SendMessage(hView, LVM_SETITEMTEXT, i, reinterpret_cast<LPARAM>(&sub));
    }
}

// Reads each cell in three ways and joins the results, so one string comparison between the views
// covers the copied text, the returned length and the shortened copy.
std::vector<std::string> ItemTexts(HWND hView) {
    std::vector<std::string> texts;
    for (int i = 0; i < static_cast<int>(kRows.size()); ++i) {
        for (int c = 0; c < 2; ++c) {
            // The cut buffer has room for four bytes and the terminator: a code such as 2330 just
            // fits, while a longer name has to be shortened. Zeroing the buffers makes a text that
            // was never written show up as empty.
            char byText[64] = {}, byItem[64] = {}, cut[5] = {};
            LVITEM text{LVIF_TEXT, i, c, 0, 0, byText, sizeof byText, 0, 0};
            const LRESULT n = ::SendMessage(hView, LVM_GETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&text));
            // The result is taken from byItem, not from item.pszText. A view that merely passed on
            // the owner's pointer for a name would leave byItem empty and differ from the normal
            // view.
            LVITEM item{LVIF_TEXT, i, c, 0, 0, byItem, sizeof byItem, 0, 0};
            ::SendMessage(hView, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
            // A short buffer cuts the text at a character boundary.
            LVITEM shortText{LVIF_TEXT, i, c, 0, 0, cut, sizeof cut, 0, 0};
            ::SendMessage(hView, LVM_GETITEMTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&shortText));
            // For the first cell this gives "2330|4|2330|2330": text, length, text by LVM_GETITEM,
            // short copy.
            texts.push_back(std::string(byText) + "|" + std::to_string(n) + "|" + byItem + "|" + cut);
        }
    }
    return texts;
}

// Builds a fresh dialog for each call, so the two runs being compared share no state but kRows.
// The view exists only while DoModal runs, so all readings are taken inside the handler, before
// Cancel, and stored in out, which outlives the dialog's window.
Outcome RunActions(bool bOwnerData, DWORD style, const std::vector<Action>& setup, const std::vector<Action>& actions) {
    DialogTemplate tmpl = MakeTemplate(942, 220, 160);
    AddItem(tmpl, kView, WC_LISTVIEW, LVS_REPORT | WS_TABSTOP | style | (bOwnerData ? LVS_OWNERDATA : 0), "", 5, 5, 200, 100);
    COwnerDialog dlg(tmpl);
    Outcome out;
    automation::PushModalHandler([&](ModalWindow& w) {
        HWND hView = w.ControlHandle(kView);
        Fill(hView, bOwnerData);
        for (const Action& a : setup) Do(w, a);
        // Both logs are emptied between setup and actions, so that the clicks that prepare a
        // selection do not count among the changes under test.
        dlg.m_log.Clear();
        dlg.m_ranges.clear();
        for (const Action& a : actions) Do(w, a);
        // Ends right after "item=", so the rest of a matching entry is the row and its states,
        // such as "3 0->3". The prefix must keep to the format the dialog's log writes, or no
        // entry matches and the change lists stay empty.
        const std::string changed =
            "notify " + std::to_string(kView) + " " + std::to_string(static_cast<int>(LVN_ITEMCHANGED)) + " item=";
        for (const std::string& entry : dlg.m_log.Entries()) {
            if (!entry.starts_with(changed)) continue;
            // The space after -1 belongs to the test: it makes the whole row field -1, which
            // stands for a change told for all rows at once.
            const std::string change = entry.substr(changed.size());
            (change.starts_with("-1 ") ? out.allChanges : out.rowChanges).push_back(change);
        }
        out.ranges = dlg.m_ranges;
        const automation::ControlInfo info = w.Control(kView);
        out.selection = info.selection;
        out.focus = info.caret;
        out.anchor = info.anchor;
        out.top = info.topIndex;
        for (const automation::RowInfo& row : info.rows) out.texts.push_back(row.texts);
        out.itemTexts = ItemTexts(hView);
        w.Cancel();
    });
    dlg.DoModal();
    automation::ClearModalHandlers();
    return out;
}

struct ContractCase {
    const char* name;
    DWORD style;
    std::vector<Action> setup;
    // Their notifications are compared, while those of setup are thrown away.
    std::vector<Action> actions;
    // Owner data only: what it tells once instead of row by row.
    std::vector<std::string> ranges;      // LVN_ODSTATECHANGED
    std::vector<std::string> allChanges;  // LVN_ITEMCHANGED for item -1
};

void PrintTo(const ContractCase& c, std::ostream* os) { *os << c.name; }

class ListViewOwnerDataContractTest : public ::testing::TestWithParam<ContractCase> {};

// The normal view serves as the expected value, so the cases need not spell out selection, focus
// or texts. What they do list is the one thing meant to differ, the range and all-row
// notifications.
TEST_P(ListViewOwnerDataContractTest, OwnerDataAnswersAsTheSameRowsHeldDo) {
    const ContractCase& c = GetParam();
    const Outcome normal = RunActions(false, c.style, c.setup, c.actions);
    const Outcome owner = RunActions(true, c.style, c.setup, c.actions);
    EXPECT_EQ(owner.selection, normal.selection);
    EXPECT_EQ(owner.focus, normal.focus);
    EXPECT_EQ(owner.anchor, normal.anchor);
    EXPECT_EQ(owner.top, normal.top);
    EXPECT_EQ(owner.texts, normal.texts);
    EXPECT_EQ(owner.itemTexts, normal.itemTexts);
    EXPECT_EQ(owner.ranges, c.ranges);
    EXPECT_EQ(owner.allChanges, c.allChanges);
    // A view that holds its rows must never use the summarising notifications, whatever the case.
    EXPECT_TRUE(normal.ranges.empty() && normal.allChanges.empty());
    // Without range changes, the two notify row by row alike.
    if (c.ranges.empty() && c.allChanges.empty()) {
        // Where a range is expected the row lists cannot match: for "4-9 0->2" the owner-data view
        // sends one message, while the normal view reports its newly selected rows one by one.
        EXPECT_EQ(owner.rowChanges, normal.rowChanges);
    }
}

// In the state texts 2 is LVIS_SELECTED, so "0->2" means selected. In
// shift_click_replaces_a_wider_selection the setup selects 0, 12 and 5 and leaves the anchor on 5;
// the Shift click on 7 first clears everything, told as "-1 0->0", and then selects "5-7 0->2".
// The range is written from low to high even when it is extended upwards: anchor 15 and a click on
// 3 give "3-15".
INSTANTIATE_TEST_SUITE_P(
    ListView, ListViewOwnerDataContractTest,
    ::testing::Values(
        ContractCase{"nothing_done", 0, {}, {}, {}, {}},
        ContractCase{"clicks_move_selection_and_focus", 0, {ClickOn(1)}, {ClickOn(3)}, {}, {}},
        ContractCase{"ctrl_clicks_toggle", 0, {ClickOn(1)}, {ClickOn(3, true), ClickOn(1, true)}, {}, {}},
        ContractCase{
            "keys_move", 0, {ClickOn(2)}, {Press(Key::Down), Press(Key::PageDown), Press(Key::Up), Press(Key::Home)}, {}, {}},
        ContractCase{"end_scrolls_to_the_last_row", 0, {}, {Press(Key::End)}, {}, {}},
        ContractCase{"ctrl_down_then_space", 0, {ClickOn(1)}, {Press(Key::Down, true), Press(Key::Space)}, {}, {}},
        ContractCase{"shift_click_selects_a_range", 0, {ClickOn(4)}, {ClickOn(9, false, true)}, {"4-9 0->2"}, {}},
        ContractCase{"shift_click_replaces_a_wider_selection",
                     0,
                     {ClickOn(0), ClickOn(12, true), ClickOn(5, true)},
                     {ClickOn(7, false, true)},
                     {"5-7 0->2"},
                     {"-1 0->0"}},
        ContractCase{
            "ctrl_shift_click_adds_a_range", 0, {ClickOn(0), ClickOn(15, true)}, {ClickOn(3, true, true)}, {"3-15 0->2"}, {}},
        ContractCase{"shift_end_selects_to_the_last_row", 0, {ClickOn(2)}, {Press(Key::End, false, true)}, {"2-19 0->2"}, {}},
        ContractCase{
            "click_after_a_range_deselects_it_at_once", 0, {ClickOn(2), ClickOn(6, false, true)}, {ClickOn(10)}, {}, {"-1 0->0"}},
        ContractCase{"select_all_then_none", 0, {ClickOn(3)}, {SetAll(S, S), SetAll(0, S)}, {}, {"-1 0->2", "-1 0->0"}},
        ContractCase{"typing_finds_by_the_code_start", 0, {}, {TypeText("23")}, {}, {}},
        ContractCase{"characters_typed_in_a_row_make_one_text", 0, {}, {TypeText("2"), TypeText("2")}, {}, {}},
        ContractCase{"typing_wraps_round", 0, {ClickOn(17)}, {TypeText("1")}, {}, {}},
        ContractCase{"typing_nothing_found_keeps_the_selection", 0, {ClickOn(4)}, {TypeText("9")}, {}, {}},
        ContractCase{"single_selection_keys_and_typing",
                     LVS_SINGLESEL,
                     {ClickOn(1)},
                     {Press(Key::Down, false, true), TypeText("28")},
                     {},
                     {}}),
    [](const ::testing::TestParamInfo<ContractCase>& info) { return std::string(info.param.name); });

TEST(ListViewOwnerDataTest, RefusesRowsAndTextsAndKeepsOnlyTheCount) {
    DialogTemplate tmpl = MakeTemplate(942, 220, 160);
    AddItem(tmpl, kView, WC_LISTVIEW, LVS_REPORT | LVS_OWNERDATA | WS_TABSTOP, "", 5, 5, 200, 100);
    COwnerDialog dlg(tmpl);
    automation::PushModalHandler([&](ModalWindow& w) {
        HWND hView = w.ControlHandle(kView);
        Fill(hView, true);
        LVITEM item{LVIF_TEXT, 0, 0, 0, 0, const_cast<LPSTR>("x"), 0, 0, 0};
        EXPECT_EQ(::SendMessage(hView, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)), -1);
        EXPECT_EQ(::SendMessage(hView, LVM_SETITEMTEXT, 0, reinterpret_cast<LPARAM>(&item)), FALSE);
        // Data per row is refused as well as text, as the view has no row to keep it in.
        LVITEM data{LVIF_PARAM, 0, 0, 0, 0, nullptr, 0, 0, 42};
        EXPECT_EQ(::SendMessage(hView, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&data)), FALSE);
        // The refused insertion must not have raised the count.
        EXPECT_EQ(::SendMessage(hView, LVM_GETITEMCOUNT, 0, 0), static_cast<LRESULT>(kRows.size()));
        // The "x" sent above must not appear: the text still comes from the dialog's answer.
        EXPECT_EQ(w.Control(kView).rows.at(0).texts, kRows[0]);

        // Fewer rows: the states past the new end go, those before stay.
        ASSERT_TRUE(w.SelectRow(kView, 2));
        // Ctrl adds row 15 to row 2 and takes the focus with it, so shrinking to 10 rows has both
        // a selected and a focused row to drop.
        ASSERT_TRUE(w.SelectRow(kView, 15, {true, false}));
        ::SendMessage(hView, LVM_SETITEMCOUNT, 10, 0);
        EXPECT_EQ(w.Control(kView).selection, std::vector<int>{2});
        // The focus is not moved to a remaining row when its own row goes; it becomes -1, none.
        EXPECT_EQ(w.Control(kView).caret, -1);
        EXPECT_EQ(::SendMessage(hView, LVM_GETSELECTEDCOUNT, 0, 0), 1);

        // Deleting a row moves the states below it up; deleting all empties the view.
        EXPECT_TRUE(::SendMessage(hView, LVM_DELETEITEM, 0, 0));
        EXPECT_EQ(::SendMessage(hView, LVM_GETITEMCOUNT, 0, 0), 9);
        // Row 2 has become row 1 after row 0 went. Only the view's count and states move; kRows is
        // unchanged, so the dialog goes on answering with the same text for a given index.
        EXPECT_EQ(w.Control(kView).selection, std::vector<int>{1});
        EXPECT_TRUE(::SendMessage(hView, LVM_DELETEALLITEMS, 0, 0));
        EXPECT_EQ(::SendMessage(hView, LVM_GETITEMCOUNT, 0, 0), 0);
        EXPECT_TRUE(w.Control(kView).selection.empty());
        // Asked for separately from the selection list, so a count kept beside the states has to
        // be reset too.
        EXPECT_EQ(::SendMessage(hView, LVM_GETSELECTEDCOUNT, 0, 0), 0);
        w.Cancel();
    });
    dlg.DoModal();
    automation::ClearModalHandlers();
}

// One table of searches serves both kinds of view. The normal view looks through the texts it
// holds, while the other reaches COwnerDialog::Find by way of LVN_ODFINDITEM, and the same row
// must come back.
TEST(ListViewOwnerDataTest, FindItemAsksTheParentAndNormalViewsSearchTheirTexts) {
    for (const bool bOwnerData : {false, true}) {
        SCOPED_TRACE(bOwnerData ? "owner data" : "normal");
        DialogTemplate tmpl = MakeTemplate(942, 220, 160);
        AddItem(tmpl, kView, WC_LISTVIEW, LVS_REPORT | WS_TABSTOP | (bOwnerData ? LVS_OWNERDATA : 0), "", 5, 5, 200, 100);
        COwnerDialog dlg(tmpl);
        automation::PushModalHandler([&](ModalWindow& w) {
            HWND hView = w.ControlHandle(kView);
            Fill(hView, bOwnerData);
            struct FindCase {
                int after;
                UINT flags;
                const char* text;
                int found;
            };
            // The search begins on the row following "after", and -1 begins at the top. After row
            // 1 the prefix "23" gives 3: row 1 itself, 2317, is not looked at, and row 2 is 1101.
            // After the last row, 19, nothing is left and the answer is -1, unless LVFI_WRAP
            // carries the search round to row 0.
            for (const FindCase& f :
                 {FindCase{-1, LVFI_STRING | LVFI_PARTIAL, "23", 0}, FindCase{1, LVFI_STRING | LVFI_PARTIAL, "23", 3},
                  FindCase{19, LVFI_STRING | LVFI_PARTIAL, "23", -1},
                  FindCase{19, LVFI_STRING | LVFI_PARTIAL | LVFI_WRAP, "23", 0},
                  FindCase{-1, LVFI_STRING | LVFI_PARTIAL, "99", -1}}) {
                LVFINDINFO find{};
                find.flags = f.flags;
                find.psz = f.text;
                EXPECT_EQ(::SendMessage(hView, LVM_FINDITEM, static_cast<WPARAM>(f.after), reinterpret_cast<LPARAM>(&find)),
                          f.found)
                    << f.text << " after " << f.after;
            }
            w.Cancel();
        });
        dlg.DoModal();
        automation::ClearModalHandlers();
    }
}

// Both columns sized with LVSCW_AUTOSIZE then LVSCW_AUTOSIZE_USEHEADER.
std::vector<int> AutoSizedWidths(HWND hView) {
    // Holds four widths in a fixed order: columns 0 and 1 by content, then 0 and 1 with the header
    // considered. The test below relies on this when it takes widths[1] as the name column sized
    // by content.
    std::vector<int> widths;
    for (int cx : {LVSCW_AUTOSIZE, LVSCW_AUTOSIZE_USEHEADER}) {
        // The sizing constants are negative, so the cast to WORD keeps their low 16 bits and the
        // high word stays 0. The width is read back straight after each sizing, before the next
        // constant overwrites it.
        for (int c = 0; c < 2; ++c) {
            ::SendMessage(hView, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(c), MAKELPARAM(static_cast<WORD>(cx), 0));
            widths.push_back(static_cast<int>(::SendMessage(hView, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0)));
        }
    }
    return widths;
}

// An owner-data view sizes a column on the rows in view, the one the bottom
// edge cuts included, and measures them as a normal view measures its own:
// with the widest name (the last row) in view, both give the same widths.
TEST(ListViewOwnerDataTest, AutoSizeMeasuresTheRowsInViewLikeHeldTexts) {
    // Measures one view and returns the widths together with what the dialog was asked. The view
    // is 60 high, not 100 as in the other tests, so that fewer rows fit and the last one starts
    // out of view.
    const auto sized = [](bool bOwnerData, bool bScrollToEnd) {
        DialogTemplate tmpl = MakeTemplate(942, 220, 160);
        AddItem(tmpl, kView, WC_LISTVIEW, LVS_REPORT | WS_TABSTOP | (bOwnerData ? LVS_OWNERDATA : 0), "", 5, 5, 200, 60);
        COwnerDialog dlg(tmpl);
        std::vector<int> widths;
        int perPage = 0;
        automation::PushModalHandler([&](ModalWindow& w) {
            HWND hView = w.ControlHandle(kView);
            Fill(hView, bOwnerData);
            // Counts the rows that fit completely; one more may show partly at the bottom, which
            // is why the checks below work with perPage + 1.
            perPage = static_cast<int>(::SendMessage(hView, LVM_GETCOUNTPERPAGE, 0, 0));
            if (bScrollToEnd) ::SendMessage(hView, LVM_ENSUREVISIBLE, kRows.size() - 1, FALSE);
            // Reset after filling and scrolling, so that the numbers cover the sizing alone.
            dlg.m_nTextAsks = 0;
            dlg.m_nLastAsked = -1;
            widths = AutoSizedWidths(hView);
            w.Cancel();
        });
        dlg.DoModal();
        automation::ClearModalHandlers();
        struct Result {
            std::vector<int> widths;
            int perPage, asks, lastAsked;
            std::string hint;
        };
        return Result{widths, perPage, dlg.m_nTextAsks, dlg.m_nLastAsked, dlg.m_hint};
    };
    const auto normal = sized(false, false);
    const auto top = sized(true, false);
    // Guards the checks that follow: if all rows were in view from the start, the long last name
    // would be measured at once and the narrower width expected below could not occur.
    ASSERT_LT(top.perPage + 1, static_cast<int>(kRows.size()));
    // At the top: only the rows in view are asked, told first by the hint.
    EXPECT_EQ(top.hint, "0-" + std::to_string(top.perPage));
    // Rows count from 0, so the row cut by the bottom edge has the index perPage. With 3 full
    // rows, 0 to 2 fit, row 3 is cut, the hint reads "0-3" and the last row asked for is 3.
    EXPECT_EQ(top.lastAsked, top.perPage);
    EXPECT_LE(top.asks, 4 * 2 * (top.perPage + 1));  // 4 sizings, each row once and the widest once more
    EXPECT_LT(top.widths[1], normal.widths[1]);      // the long last name is not in view
    // Scrolled to the end, the widest name is in view: widths as a normal view's.
    const auto end = sized(true, true);
    // At the end there is no cut row below: with 3 full rows out of 20 the hint reads "17-19".
    EXPECT_EQ(end.hint, std::to_string(kRows.size() - end.perPage) + "-" + std::to_string(kRows.size() - 1));
    EXPECT_EQ(end.widths, normal.widths);
    EXPECT_EQ(sized(false, true).widths, normal.widths);  // a normal view measures every row wherever it is
}

}  // namespace
