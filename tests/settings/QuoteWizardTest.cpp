// The quote wizard run through CallQuoteWizard as a person would, with the
// field page's list rules, radio choices, wizard buttons and Finish.
#include "WizardFixture.h"
#include "afx/CPropertySheet.h"
#include "fields/Title.h"
#include "resources/ProductModule.h"
#include "terminal/KtTitleMgr.h"
#include "ui/settings/EditQuoteTitleDlg.h"

using namespace wizardtest;

namespace {

// Drives the quote wizard's field page from first display to Finish or Cancel and compares what it
// shows with what it stores. Most tests queue a modal handler, call CallQuoteWizard, which runs
// that handler while the wizard is open, and afterwards read the stored result back through the
// export. The two tests at the end host the page in a sheet of their own, so that they can hand it
// an empty catalogue or no field table. Handlers are queued before the call that opens the window,
// since that call returns once the window has closed.
constexpr int kCategory = 761, kAdd = 806, kFormulaAll = 601, kFormulaSingle = 602, kDde = 603, kRtd = 604;
constexpr int kFinish = 12325, kBack = 12323, kNext = 12324;

// The base fixture restarts the server for each test, so stored results carry over between wizard
// runs inside one test but not from one test to the next.
class QuoteWizardTest : public WizardFixture {
protected:
    // Runs the wizard; the handler starts on the field page.
    int RunOnFieldPage(const std::function<void(ModalWindow&)>& onFieldPage) {
        // Capturing by reference is sound because CallQuoteWizard runs the handler before this
        // method returns. A failed ASSERT leaves just the lambda, so onFieldPage is skipped when
        // the field page was not reached.
        automation::PushModalHandler([&](ModalWindow& w) {
            AddSymbolAndNext(w);
            ASSERT_EQ(w.ActivePageTemplateId(), 601u);
            onFieldPage(w);
        });
        return CallQuoteWizard();
    }

    // formula and server start at -1, a value no test expects, so an export that left them
    // untouched would fail the comparison.
    struct Result {
        std::vector<std::string> symbols;
        std::vector<unsigned> fields;
        int formula = -1;
        int server = -1;
    };
    static Result Stored() {
        CStringArray symbols;
        CUIntArray fields;
        Result r;
        // EXPECT rather than ASSERT: gtest's ASSERT macros return void and cannot stand in a
        // function that returns a value.
        EXPECT_EQ(fnGetQuoteWizardData(&symbols, &fields, &r.formula, &r.server), 1);
        r.symbols = Texts(symbols);
        r.fields = Ids(fields);
        return r;
    }
};

}  // namespace

// The selected list is never quite empty: its end row holds a single space with data 0. Finish
// must see that no real field is there, show string 48043 and stay on the page.
TEST_F(QuoteWizardTest, OpensWithTheBlankEndRowAndRefusesFinishWithoutFields) {
    EXPECT_EQ(RunOnFieldPage([&](ModalWindow& w) {
                  const auto selected = w.Control(kSelected);
                  ASSERT_EQ(selected.count, 1);
                  EXPECT_EQ(selected.items[0].text, " ");
                  EXPECT_EQ(selected.items[0].data, 0u);
                  EXPECT_EQ(selected.curSel, 0);
                  EXPECT_EQ(ListButtons(w), (Buttons{false, false, false}));
                  const auto category = w.Control(kCategory);
                  EXPECT_GT(category.count, 1);
                  EXPECT_EQ(category.curSel, 0);
                  const auto available = w.Control(kAvailable);
                  EXPECT_GT(available.count, 0);
                  // 0 marks the blank end row, so an offered field with that id could not be told
                  // from it.
                  for (const auto& item : available.items) EXPECT_NE(item.data, 0u);
                  // Formula mode 0: the server choice is disabled.
                  EXPECT_EQ(w.Control(kFormulaAll).checked, 1);
                  EXPECT_FALSE(w.Control(kDde).enabled);
                  EXPECT_FALSE(w.Control(kRtd).enabled);
                  ClickExpectingMessage(w, kFinish, 48043);
                  EXPECT_EQ(w.ActivePageTemplateId(), 601u);
                  w.Cancel();
              }),
              0);
}

// With A as the available list, a0 to a2 go in first, then a3 and a4 before the selected a1,
// giving a0 a3 a4 a1 a2. The order of insertion follows the rows of A, and the insertion point
// follows the selection on the right.
TEST_F(QuoteWizardTest, AddedFieldsKeepTheAvailableOrderBeforeTheBlankRowOrTheSelectedField) {
    std::vector<unsigned> chosen;
    EXPECT_EQ(RunOnFieldPage([&](ModalWindow& w) {
                  const auto available = Data(w.Control(kAvailable));
                  // Five fields get added; the sixth keeps A from running empty.
                  ASSERT_GE(available.size(), 6u);
                  // Three fields while the blank end row is selected: appended in A's order.
                  w.SelectRow(kAvailable, 0);
                  w.SelectRow(kAvailable, 2, {.ctrl = false, .shift = true});
                  const Buttons before = ListButtons(w);
                  w.Click(kAdd);
                  auto selected = w.Control(kSelected);
                  EXPECT_EQ(Data(selected), (std::vector<unsigned>{available[0], available[1], available[2], 0}));
                  // Adding several rows at once leaves no current row here, yet the three list
                  // buttons must stay as they were with the blank row selected.
                  EXPECT_EQ(selected.curSel, -1);
                  EXPECT_EQ(ListButtons(w), before);
                  // The added fields left A, whose first item is now selected.
                  auto rest = w.Control(kAvailable);
                  EXPECT_EQ(rest.items[0].data, available[3]);
                  EXPECT_EQ(rest.selection, std::vector<int>{0});
                  // Two fields while the second field is selected: before it, which stays selected.
                  w.SelectRow(kSelected, 1);
                  // Row 1 of three fields has a neighbour on both sides, so it can move either
                  // way.
                  EXPECT_EQ(ListButtons(w), (Buttons{true, true, true}));
                  w.SelectRow(kAvailable, 0);
                  // Ctrl extends the selection, so rows 0 and 1, now a3 and a4, are added
                  // together.
                  w.SelectRow(kAvailable, 1, {.ctrl = true, .shift = false});
                  w.Click(kAdd);
                  selected = w.Control(kSelected);
                  chosen = {available[0], available[3], available[4], available[1], available[2]};
                  std::vector<unsigned> withBlank = chosen;
                  withBlank.push_back(0);
                  EXPECT_EQ(Data(selected), withBlank);
                  // a1 was at row 1; two fields inserted before it push it to row 3, and the
                  // selection moves along with it.
                  EXPECT_EQ(selected.curSel, 3);
                  w.Finish();
              }),
              1);
    const Result stored = Stored();
    // The stored ids are compared without the trailing 0: the blank row belongs to the list on
    // screen, not to the result.
    EXPECT_EQ(stored.fields, chosen);
    EXPECT_EQ(stored.symbols, std::vector<std::string>{"2330.TW"});
}

// In the steps below f0 and f1 are the first two fields of category 0 and s0 the first of category
// 1. Each step builds on the list and selection left by the one before, so their order matters.
TEST_F(QuoteWizardTest, DeleteAndMoveFollowTheSelectionAndDeletedFieldsReturnThroughTheirCategory) {
    EXPECT_EQ(RunOnFieldPage([&](ModalWindow& w) {
                  const auto firstCategory = Data(w.Control(kAvailable));
                  w.DoubleClickRow(kAvailable, 0);  // Add one: appended, the blank row selected
                  // Row 0 again, but a different field: the first double-click took f0 out of A,
                  // which moved f1 up.
                  w.DoubleClickRow(kAvailable, 0);
                  auto selected = w.Control(kSelected);
                  EXPECT_EQ(Data(selected), (std::vector<unsigned>{firstCategory[0], firstCategory[1], 0}));
                  EXPECT_EQ(selected.curSel, 2);
                  // Delete, Move up and Move down do nothing on the blank end row.
                  EXPECT_EQ(ListButtons(w), (Buttons{false, false, false}));
                  // Move down, then up again.
                  w.SelectRow(kSelected, 0);
                  EXPECT_EQ(ListButtons(w), (Buttons{false, true, true}));
                  w.Click(kDown);
                  EXPECT_EQ(Data(w.Control(kSelected)), (std::vector<unsigned>{firstCategory[1], firstCategory[0], 0}));
                  EXPECT_EQ(w.Control(kSelected).curSel, 1);
                  // f0 is now the last field. Move down is off although the blank row lies below
                  // it, because that row has to stay at the end.
                  EXPECT_EQ(ListButtons(w), (Buttons{true, false, true}));
                  w.Click(kUp);
                  EXPECT_EQ(Data(w.Control(kSelected)), (std::vector<unsigned>{firstCategory[0], firstCategory[1], 0}));
                  EXPECT_EQ(w.Control(kSelected).curSel, 0);
                  // A field of another category.
                  w.Choose(kCategory, 1);
                  EXPECT_FALSE(w.Control(kAdd).enabled);
                  const auto secondCategory = Data(w.Control(kAvailable));
                  w.DoubleClickRow(kAvailable, 0);  // inserted before the selected first field
                  selected = w.Control(kSelected);
                  EXPECT_EQ(Data(selected), (std::vector<unsigned>{secondCategory[0], firstCategory[0], firstCategory[1], 0}));
                  // The selection stays on f0, which s0 has pushed from row 0 to row 1.
                  EXPECT_EQ(selected.curSel, 1);
                  // Deleting the last field selects the field above it; it returns to A
                  // only when its category is shown.
                  w.SelectRow(kSelected, 2);
                  // The list is s0 f0 f1 and the blank row, so row 2 is f1. Once it is gone, f0 at
                  // row 1 is selected and not the blank row that moved into its place.
                  w.Click(kDelete);
                  EXPECT_EQ(w.Control(kSelected).curSel, 1);
                  // Category 1 is on show: its list still starts at s1, since s0 is in use, and f1
                  // does not turn up in it.
                  EXPECT_EQ(Data(w.Control(kAvailable))[0], secondCategory[1]);
                  w.Choose(kCategory, 0);
                  // f0 is still selected on the right, so the first field offered here is f1.
                  EXPECT_EQ(Data(w.Control(kAvailable))[0], firstCategory[1]);
                  // Deleting a field of the category shown puts it back at its catalogue place.
                  w.SelectRow(kSelected, 0);
                  w.Click(kDelete);
                  // s0 was deleted with category 0 on show; choosing category 1 fills A again,
                  // with s0 back at the top.
                  w.Choose(kCategory, 1);
                  EXPECT_EQ(Data(w.Control(kAvailable)), secondCategory);
                  // Deleting the only field leaves the blank row selected, buttons off.
                  w.SelectRow(kSelected, 0);
                  w.Click(kDelete);
                  EXPECT_EQ(w.Control(kSelected).count, 1);
                  EXPECT_EQ(w.Control(kSelected).curSel, 0);
                  EXPECT_EQ(ListButtons(w), (Buttons{false, false, false}));
                  // The field just deleted was f0, of category 0, so the list of category 1 stays
                  // as it was. The switch below then finds category 0 complete and in its first
                  // order.
                  EXPECT_EQ(Data(w.Control(kAvailable)), secondCategory);
                  w.Choose(kCategory, 0);
                  EXPECT_EQ(Data(w.Control(kAvailable)), firstCategory);
                  w.Cancel();
              }),
              0);
}

// Going back to formula mode 0 disables the server radios but keeps their check mark, and Finish
// stores that mark: formula 0 together with server 1.
TEST_F(QuoteWizardTest, TheServerChoiceIsWrittenBackAlsoWhileDisabled) {
    EXPECT_EQ(RunOnFieldPage([&](ModalWindow& w) {
                  w.Click(kFormulaSingle);
                  EXPECT_TRUE(w.Control(kRtd).enabled);
                  w.Click(kRtd);
                  w.Click(kFormulaAll);
                  EXPECT_FALSE(w.Control(kDde).enabled);
                  EXPECT_FALSE(w.Control(kRtd).enabled);
                  EXPECT_EQ(w.Control(kRtd).checked, 1);
                  // Finish is refused without a field, so one is added before it.
                  w.DoubleClickRow(kAvailable, 0);
                  w.Finish();
              }),
              1);
    EXPECT_EQ(Stored().formula, 0);
    EXPECT_EQ(Stored().server, 1);
    // The next run starts from the stored choices.
    EXPECT_EQ(RunOnFieldPage([&](ModalWindow& w) {
                  EXPECT_EQ(w.Control(kFormulaAll).checked, 1);
                  EXPECT_EQ(w.Control(kRtd).checked, 1);
                  w.Click(kFormulaSingle);
                  w.Click(kDde);
                  // The page now shows the other formula mode and server, and the stored pair must
                  // still be 0 and 1 afterwards.
                  w.Cancel();  // nothing is written
              }),
              0);
    EXPECT_EQ(Stored().formula, 0);
    EXPECT_EQ(Stored().server, 1);
}

TEST_F(QuoteWizardTest, LastPageButtonsTakeNextsPlaceAndAcceleratorsOnce) {
    EXPECT_EQ(RunOnFieldPage([&](ModalWindow& w) {
                  const auto back = w.Control(kBack);
                  EXPECT_TRUE(back.visible && back.enabled);
                  EXPECT_FALSE(w.Control(kNext).visible);
                  EXPECT_EQ(w.Control(kFinish).text, "完成(&K)");
                  EXPECT_EQ(w.Control(IDCANCEL).text, "取消(&C)");
                  // Reads both rectangles afresh on each call, because the buttons are laid out
                  // anew as the page changes. Next is hidden on the last page but still has a
                  // rectangle to compare with.
                  auto backStandsOnNext = [&] {
                      const RECT back = w.Control(kBack).rect, next = w.Control(kNext).rect;
                      return back.left == next.left && back.top == next.top;
                  };
                  EXPECT_TRUE(backStandsOnNext());
                  w.Back();
                  ASSERT_EQ(w.ActivePageTemplateId(), 1001u);
                  EXPECT_FALSE(backStandsOnNext());
                  w.Next();
                  ASSERT_EQ(w.ActivePageTemplateId(), 601u);
                  EXPECT_TRUE(backStandsOnNext());
                  // Second visit to the last page: a suffix appended on each visit would show here
                  // as a doubled accelerator.
                  EXPECT_EQ(w.Control(kFinish).text, "完成(&K)");
                  EXPECT_EQ(w.Control(IDCANCEL).text, "取消(&C)");
                  w.Cancel();
              }),
              0);
}

// The first run stores 2330.TW with two fields, the second 2317.TW with one. Exact equality shows
// that nothing of the first run is kept or merged.
TEST_F(QuoteWizardTest, ASecondFinishReplacesSymbolsAndFieldsAndLeavesTheHistoryResults) {
    ASSERT_EQ(RunOnFieldPage([&](ModalWindow& w) {
                  w.DoubleClickRow(kAvailable, 0);
                  w.DoubleClickRow(kAvailable, 0);
                  w.Finish();
              }),
              1);
    unsigned secondField = 0;
    // RunOnFieldPage adds the default symbol, so this run queues a handler of its own to type
    // another one.
    automation::PushModalHandler([&](ModalWindow& w) {
        AddSymbolAndNext(w, "2317 鴻海");
        w.Choose(kCategory, 1);
        // Read before the double-click, which takes the field out of the list.
        secondField = static_cast<unsigned>(w.Control(kAvailable).items[0].data);
        w.DoubleClickRow(kAvailable, 0);
        w.Finish();
    });
    ASSERT_EQ(CallQuoteWizard(), 1);
    const Result stored = Stored();
    EXPECT_EQ(stored.symbols, std::vector<std::string>{"2317.TW"});
    EXPECT_EQ(stored.fields, std::vector<unsigned>{secondField});
    CString symbol;
    FrequencyType frequency{};
    // Starts at -1 so that the 0 expected below has to come from the export.
    int length = -1;
    CUIntArray histFields;
    EXPECT_EQ(fnGetHistData(symbol, frequency, length, &histFields), 1);
    EXPECT_EQ(symbol.ToStdString(), "");
    EXPECT_EQ(frequency, FreqTick);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(histFields.GetSize(), 0);
}

namespace {

// The field page alone in a wizard sheet, on a title library and field table
// of the test's choosing.
INT_PTR RunFieldPageAlone(CKtTitleMgr* pTitles, CFieldTbl* pTable, int& formula, int& server,
                          const std::function<void(ModalWindow&)>& handler) {
    // As in MFC, this switches the module state until the function returns, so the page's dialog
    // template is looked up in the right module. It has to precede the creation of the page.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CTitle fields(pTitles);
    // The page gets the addresses of the caller's formula and server, which lets a test see
    // whether it wrote to them. Page and field list are locals, which is enough because DoModal
    // returns after the sheet has closed.
    CEditQuoteTitleDlg page(pTitles, &fields, pTable, &formula, &server, 0, -1, 1);
    CPropertySheet sheet("Test");
    sheet.AddPage(&page);
    // The wizard flags must be set before DoModal, which builds the sheet from them.
    sheet.m_psh.dwFlags |= PSH_WIZARD | PSH_WIZARDHASFINISH;
    automation::PushModalHandler(handler);
    // Gives the id that closed the sheet, IDCANCEL or ID_WIZFINISH, not the 0 or 1 of
    // CallQuoteWizard.
    return sheet.DoModal();
}

}  // namespace

TEST_F(QuoteWizardTest, AnEmptyCatalogueLeavesBothListsEmptyAndThePageWorking) {
    // Init is deliberately not called, unlike in the next test, so there is no category to choose
    // from.
    CKtTitleMgr notStarted;  // no groups, no fields
    int formula = 1, server = 0;
    EXPECT_EQ(RunFieldPageAlone(&notStarted, nullptr, formula, server,
                                [&](ModalWindow& w) {
                                    EXPECT_EQ(w.Control(kCategory).count, 0);
                                    EXPECT_EQ(w.Control(kAvailable).count, 0);
                                    EXPECT_TRUE(w.Control(kRtd).enabled);  // formula mode 1
                                    // Add and a double-click on an empty list must change nothing;
                                    // the count of 1 below is the blank end row.
                                    w.Click(kAdd);
                                    w.DoubleClickRow(kAvailable, 0);
                                    EXPECT_EQ(w.Control(kSelected).count, 1);
                                    ClickExpectingMessage(w, kFinish, 48043);
                                    w.Click(kRtd);
                                    w.Cancel();
                                }),
              IDCANCEL);
    EXPECT_EQ(formula, 1);
    EXPECT_EQ(server, 0);  // nothing written without Finish
}

// With a null table nothing is filtered out: the available list must equal the content of the
// first group, in the same order.
TEST_F(QuoteWizardTest, WithoutAFieldTableEveryFieldOfTheCategoryIsOffered) {
    CKtTitleMgr titles;
    ASSERT_TRUE(titles.Init());
    CUIntArray ids;
    CStringArray names;
    titles.GetFieldGroupNames(&ids, &names);
    // Guards ids[0] below. The first group is the one compared because the page opens on category
    // row 0.
    ASSERT_GT(ids.GetSize(), 0);
    CUIntArray content;
    titles.GetFieldGroupContent(static_cast<int>(ids[0]), &content);
    int formula = 0, server = 0;
    EXPECT_EQ(RunFieldPageAlone(&titles, nullptr, formula, server,
                                [&](ModalWindow& w) {
                                    EXPECT_EQ(Data(w.Control(kAvailable)), Ids(content));
                                    w.DoubleClickRow(kAvailable, 0);
                                    w.Finish();
                                }),
              ID_WIZFINISH);
}
