// The item store the list box and the combo box share, checked through each
// control's own messages so that the two answer alike: (sorted style, added
// texts, operations with the answer each must give) -> (texts in order).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogDialog.h"
#include "afx/Automation.h"
#include "afx/ControlMessages.h"
#include "afx/WindowStyles.h"

namespace {

// Sends the same scripted operations to a list box and to a combo box and expects the same answers
// and the same final texts from both. ItemMessages maps each operation to one control's message
// numbers and StoreCase holds a script, so the test body names neither control. For each pairing,
// the test builds a one-control dialog, adds the starting texts inside the modal handler, passes
// the steps to Send and compares what Texts reads back. The steps of a case run in order on one
// control, so an answer can depend on the inserts, deletes and data before it.
constexpr int kControl = 230;

// One control's messages for the same operations.
struct ItemMessages {
    const char* name;
    const char* className;
    DWORD style;
    DWORD sortStyle;
    UINT count, add, insert, erase, find, findExact, getText, getTextLen, setData, getData;
};

// The initialiser fills the members by position, and the message numbers share one type, so two
// swapped entries would still compile and send the wrong message. Keep the order of the struct:
// count, add, insert, erase, find, findExact, getText, getTextLen, setData, getData.
const ItemMessages kListBox{"ListBox",    WC_LISTBOX,      WS_VSCROLL,      LBS_SORT,      LB_GETCOUNT,
                            LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING, LB_FINDSTRING, LB_FINDSTRINGEXACT,
                            LB_GETTEXT,   LB_GETTEXTLEN,   LB_SETITEMDATA,  LB_GETITEMDATA};
const ItemMessages kComboBox{"ComboBox",         WC_COMBOBOX,     CBS_DROPDOWNLIST | WS_VSCROLL,
                             CBS_SORT,           CB_GETCOUNT,     CB_ADDSTRING,
                             CB_INSERTSTRING,    CB_DELETESTRING, CB_FINDSTRING,
                             CB_FINDSTRINGEXACT, CB_GETLBTEXT,    CB_GETLBTEXTLEN,
                             CB_SETITEMDATA,     CB_GETITEMDATA};

enum class Op { Find, FindExact, Add, Insert, Delete, SetData, GetData };

// A row such as {Op::Find, 3, "al", 0, 0} starts after item 3 and expects item 0. Operations
// without a text pass nullptr, and data matters only to SetData.
struct Step {
    Op op;
    int index;         // the start of a find, the item of the others (not of an add)
    const char* text;  // found, added or inserted
    LPARAM data;       // set
    LRESULT answer;    // expected (SetData's answer differs between the controls and is not checked)
};

constexpr LRESULT kErr = -1;  // LB_ERR and CB_ERR

struct StoreCase {
    const char* name;
    bool bSorted;
    std::vector<const char*> added;
    std::vector<Step> steps;
    std::vector<std::string> texts;  // afterwards, in order
};

// Items 0 and 3 share the prefix "al", and items 1 and 4 differ only in case. A find looks first
// at the item after its start, so "AL" from 0 gives 3, "al" from 3 passes item 4 and wraps to 0,
// and an exact "BETA" from 4 wraps to 1.
const std::vector<const char*> kMixed{"Alpha", "beta", "Gamma", "alphabet", "Beta"};
// A find must not change the store, so the cases that start from kMixed expect this list
// afterwards.
const std::vector<std::string> kMixedTexts{"Alpha", "beta", "Gamma", "alphabet", "Beta"};

// The sorted cases with an insert out of order depend on the scan from the top. In
// SortedAddBehindAnOutOfOrderText, "a" inserted at 2 gives b, d, a, f; "c" goes before "d" at 1;
// "e" then passes b, c, d and a and lands before "f" at 4.
const StoreCase kCases[] = {
    {"PrefixFromMinusOneIsTheFirstMatch", false, kMixed, {{Op::Find, -1, "al", 0, 0}}, kMixedTexts},
    {"PrefixIgnoresCase", false, kMixed, {{Op::Find, 0, "AL", 0, 3}}, kMixedTexts},
    {"PrefixWrapsToTheStart", false, kMixed, {{Op::Find, 3, "al", 0, 0}, {Op::Find, 4, "al", 0, 0}}, kMixedTexts},
    {"StartBelowMinusOneSearchesFromTheFirst", false, kMixed, {{Op::Find, -5, "g", 0, 2}}, kMixedTexts},
    {"StartItselfIsSearchedLast", false, kMixed, {{Op::Find, 2, "gam", 0, 2}, {Op::FindExact, 2, "GAMMA", 0, 2}}, kMixedTexts},
    {"EmptyPrefixMatchesTheNextItem", false, kMixed, {{Op::Find, 1, "", 0, 2}, {Op::Find, 4, "", 0, 0}}, kMixedTexts},
    {"PrefixLongerThanEveryTextFindsNothing", false, kMixed, {{Op::Find, -1, "alphabetical", 0, kErr}}, kMixedTexts},
    {"ExactIgnoresCaseAndWraps",
     false,
     kMixed,
     {{Op::FindExact, -1, "BETA", 0, 1}, {Op::FindExact, 1, "BETA", 0, 4}, {Op::FindExact, 4, "BETA", 0, 1}},
     kMixedTexts},
    {"ExactNeedsTheWholeText",
     false,
     kMixed,
     {{Op::FindExact, -1, "alp", 0, kErr}, {Op::FindExact, -1, "", 0, kErr}},
     kMixedTexts},
    {"NothingToFindInAnEmptyControl", false, {}, {{Op::Find, -1, "", 0, kErr}, {Op::FindExact, -1, "a", 0, kErr}}, {}},
    {"SortedAddIgnoresCaseAndPutsEqualTextsAfter",
     true,
     {"beta", "Alpha", "gamma", "alpha", "Beta", "a"},
     {},
     {"a", "Alpha", "alpha", "beta", "Beta", "gamma"}},
    {"UnsortedAddAppends", false, {"beta", "Alpha", "a"}, {}, {"beta", "Alpha", "a"}},
    {"SortedAddsAreFoundInTheirPlace",
     true,
     {"b", "c", "a"},
     {{Op::FindExact, -1, "c", 0, 2}, {Op::Find, -1, "a", 0, 0}},
     {"a", "b", "c"}},
    {"InsertAtAnIndexAndAtTheEndKeepsData",
     false,
     {"a", "b", "c"},
     {{Op::SetData, 0, nullptr, 10, 0},
      {Op::SetData, 1, nullptr, 20, 0},
      {Op::SetData, 2, nullptr, 30, 0},
      {Op::Insert, 1, "x", 0, 1},
      {Op::Insert, -1, "z", 0, 4},
      {Op::GetData, 0, nullptr, 0, 10},
      {Op::GetData, 1, nullptr, 0, 0},
      {Op::GetData, 2, nullptr, 0, 20},
      {Op::GetData, 3, nullptr, 0, 30}},
     {"a", "x", "b", "c", "z"}},
    {"InsertIntoASortedControlKeepsItsIndex", true, {"a", "c"}, {{Op::Insert, 0, "z", 0, 0}}, {"z", "a", "c"}},
    // A sorted add goes before the first text, from the top, that sorts after it.
    {"SortedAddAfterAnInsertOutOfOrderGoesBeforeTheFirstLaterText",
     true,
     {"b", "d", "f"},
     {{Op::Insert, 0, "z", 0, 0}, {Op::Add, 0, "c", 0, 0}, {Op::Add, 0, "zz", 0, 5}},
     {"c", "z", "b", "d", "f", "zz"}},
    {"SortedAddBehindAnOutOfOrderText",
     true,
     {"b", "d", "f"},
     {{Op::Insert, 2, "a", 0, 2}, {Op::Add, 0, "c", 0, 1}, {Op::Add, 0, "e", 0, 4}},
     {"b", "c", "d", "a", "e", "f"}},
    {"SortedAddFindsItsPlaceOnceTheOutOfOrderTextIsGone",
     true,
     {"b", "d", "f"},
     {{Op::Insert, 0, "z", 0, 0}, {Op::Delete, 0, nullptr, 0, 3}, {Op::Add, 0, "E", 0, 2}, {Op::Add, 0, "e", 0, 3}},
     {"b", "d", "E", "e", "f"}},
    {"SortedAddAfterInsertsAlone",
     true,
     {},
     {{Op::Insert, -1, "b", 0, 0},
      {Op::Insert, 0, "z", 0, 0},
      {Op::Add, 0, "c", 0, 0},
      {Op::Delete, 1, nullptr, 0, 2},
      {Op::Add, 0, "a", 0, 0}},
     {"a", "c", "b"}},
    {"SortedAddAfterAnInsertInOrder",
     true,
     {"a", "c", "e"},
     {{Op::Insert, 1, "B", 0, 1}, {Op::Add, 0, "b", 0, 2}, {Op::Add, 0, "d", 0, 4}},
     {"a", "B", "b", "c", "d", "e"}},
    {"DeleteAnswersTheCountLeftAndMovesTheDataUp",
     false,
     {"a", "b", "c"},
     {{Op::SetData, 2, nullptr, 30, 0},
      {Op::Delete, 0, nullptr, 0, 2},
      {Op::GetData, 1, nullptr, 0, 30},
      {Op::Delete, 5, nullptr, 0, kErr},
      {Op::Delete, -1, nullptr, 0, kErr}},
     {"b", "c"}},
};

using Param = std::tuple<ItemMessages, StoreCase>;

class StringItemsContractTest : public ::testing::TestWithParam<Param> {
protected:
    // The pushed handlers live outside the fixture, so one that a test left behind is dropped here
    // before the next test opens a dialog.
    void TearDown() override { automation::ClearModalHandlers(); }
};

// Reads the items back through the control's own messages: the count first, then length and text
// for each index.
std::vector<std::string> Texts(HWND hCtl, const ItemMessages& m) {
    std::vector<std::string> texts;
    const LRESULT n = ::SendMessage(hCtl, m.count, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
        const LRESULT length = ::SendMessage(hCtl, m.getTextLen, static_cast<WPARAM>(i), 0);
        // The length leaves out the terminating zero that the text message writes, so a text of
        // five bytes needs a buffer of six.
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        ::SendMessage(hCtl, m.getText, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer.data()));
        texts.emplace_back(buffer.data());
    }
    return texts;
}

LRESULT Send(HWND hCtl, const ItemMessages& m, const Step& s) {
    // A start or index of -1 becomes a WPARAM with all bits set, which a control reads as -1
    // again: before the first item for a find, at the end for an insert.
    const auto index = static_cast<WPARAM>(static_cast<LONG_PTR>(s.index));
    const auto text = reinterpret_cast<LPARAM>(s.text);
    switch (s.op) {
    case Op::Find: return ::SendMessage(hCtl, m.find, index, text);
    case Op::FindExact: return ::SendMessage(hCtl, m.findExact, index, text);
    // An add carries no index. The control chooses the place and answers with it, which is how the
    // sorted cases check where a text went.
    case Op::Add: return ::SendMessage(hCtl, m.add, 0, text);
    case Op::Insert: return ::SendMessage(hCtl, m.insert, index, text);
    case Op::Delete: return ::SendMessage(hCtl, m.erase, index, 0);
    // Returns the expected answer so that the caller's comparison passes whatever the control
    // said. Whether the data was stored shows in a later GetData step.
    case Op::SetData: ::SendMessage(hCtl, m.setData, index, s.data); return s.answer;
    case Op::GetData: return ::SendMessage(hCtl, m.getData, index, 0);
    }
    // Each Op returns inside the switch; this line only gives the function a value on the path
    // after it.
    return kErr;
}

TEST_P(StringItemsContractTest, AnswersAndKeepsTheItemsInOrder) {
    const auto& [m, c] = GetParam();
    DialogTemplate tmpl = MakeTemplate(912);
    // The sort style is part of the creation style, so it is in force before the handler adds the
    // first text.
    AddItem(tmpl, kControl, m.className, WS_TABSTOP | m.style | (c.bSorted ? m.sortStyle : 0), "", 5, 5, 80, 100);
    CLogDialog dlg(tmpl);
    // Pushed before DoModal, which does not return until the dialog is over. The handler runs
    // while the control exists, and its captured references stay valid because this function is
    // still waiting in DoModal.
    automation::PushModalHandler([&](automation::ModalWindow& w) {
        HWND hCtl = w.ControlHandle(kControl);
        // The order of these adds matters in a sorted control too: "Alpha" added before "alpha"
        // must stay before it, as equal texts go after those already there.
        for (const char* text : c.added) ::SendMessage(hCtl, m.add, 0, reinterpret_cast<LPARAM>(text));
        // EXPECT lets the later steps run after a mismatch, and the step number tells which row of
        // the case failed.
        for (size_t i = 0; i < c.steps.size(); ++i) EXPECT_EQ(Send(hCtl, m, c.steps[i]), c.steps[i].answer) << "step " << i;
        EXPECT_EQ(Texts(hCtl, m), c.texts);
    });
    dlg.DoModal();
}

// Combine crosses both controls with the whole case table, so a new StoreCase is tested on each of
// them without further code.
INSTANTIATE_TEST_SUITE_P(BothControls, StringItemsContractTest,
                         ::testing::Combine(::testing::Values(kListBox, kComboBox), ::testing::ValuesIn(kCases)),
                         [](const ::testing::TestParamInfo<Param>& info) {
                             // Gives names such as ListBox_UnsortedAddAppends. Test names must be
                             // unique and take only letters, digits and underscores, so case names
                             // must keep to that.
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
