// Wizard property sheets: lazy page creation, the PSN_ sequences of Next,
// Back, Finish and Cancel with their vetoes, the wizard buttons, and the
// keyboard cycle through page controls and sheet buttons.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FrameworkStrings.h"
#include "MessageLog.h"
#include "afx/Automation.h"
#include "afx/CFont.h"
#include "afx/CPropertySheet.h"
#include "afx/DDX.h"
#include "afx/ModalLoop.h"
#include "afx/ModuleState.h"
#include "afx/Resources.h"
#include "afx/Window.h"
#include "ui/common/FirstPageButtons.h"

using automation::Key;
using automation::ModalWindow;

namespace {

// The pages' templates, served from a resource module of their own.
#define PAGE_TEMPLATE(id)                                       \
    "DIALOG " #id                                               \
    "\n"                                                        \
    "STYLE WS_CHILD | WS_CAPTION | DS_CONTROL | DS_SETFONT\n"   \
    "CAPTION \"Page " #id                                       \
    "\"\n"                                                      \
    "FONT 9 \"新細明體\"\n"                                 \
    "SIZE 200 100\n"                                            \
    "CONTROL 1001 Edit \"\" 5 5 60 14 WS_TABSTOP | WS_BORDER\n" \
    "CONTROL 1002 Button \"Check\" 5 25 60 14 BS_AUTOCHECKBOX | WS_TABSTOP\n"

// The three templates have the same controls, 1001 and 1002, and differ in id and caption. The id
// in the caption lets a test tell from the title which page shows.
constexpr const char* kTemplates[] = {PAGE_TEMPLATE(301), PAGE_TEMPLATE(302), PAGE_TEMPLATE(303)};

// Stores a pointer to the text and makes no copy, so the text must live as long as the entry, as
// string literals do. The length leaves out the terminating zero.
AfxResourceEntry Entry(UINT id, const char* text) {
    return {nullptr, 5, nullptr, id, 0, reinterpret_cast<const unsigned char*>(text), std::char_traits<char>::length(text)};
}

const AfxResourceEntry kEntries[] = {Entry(301, kTemplates[0]), Entry(302, kTemplates[1]), Entry(303, kTemplates[2])};
// The length is counted in bytes, not in characters.
const AfxStringEntry kStrings[] = {{1028, 900, "精靈標題", std::char_traits<char>::length("精靈標題")}};
// The counts 3 and 1 are written by hand and must follow the sizes of kEntries and kStrings when
// either changes.
const AfxResourceModule kPages = {"wizard-test", kEntries, 3, kStrings, 1};

// A page that logs its handlers as "<template> <handler>" and answers them as
// its members say.
class CLogPage : public CPropertyPage {
public:
    // The log is kept by reference and must outlive the page. Pages that share one log give a
    // single sequence in which the order between pages can be checked.
    CLogPage(UINT nIDTemplate, MessageLog& log, DWORD dwButtons)
        : CPropertyPage(nIDTemplate), m_dwButtons(dwButtons), m_log(log) {}

    // 0 goes on to the neighbouring page, -1 stays, and another value is the template id of the
    // page to jump to. An id the sheet does not have, such as 999, stays as well.
    LRESULT m_lNext = 0, m_lBack = 0;
    // FALSE refuses: leaving the page, finishing the wizard or cancelling it.
    BOOL m_bKill = TRUE, m_bFinish = TRUE, m_bQueryCancel = TRUE;
    DWORD m_dwButtons;  // posted from OnSetActive
    CString m_strName;  // exchanged with edit 1001

    // Lifts each veto and jump at once, so that a test which had a request refused can still close
    // the wizard.
    void Allow() { m_lNext = m_lBack = 0, m_bKill = m_bFinish = m_bQueryCancel = TRUE; }
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 1001, m_strName); }
    BOOL OnInitDialog() override {
        // Logged before the base call, so the entry stands ahead of whatever the base class sets
        // off.
        Log("init");
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnSetActive() override {
        Log("setactive");
        // Runs each time the page shows, so a change to m_dwButtons counts from the next showing
        // on.
        GetSheet()->SetWizardButtons(m_dwButtons);
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override {
        Log("killactive");
        // A veto skips the base call, and with it the data exchange that saves the controls into
        // m_strName.
        return m_bKill && CPropertyPage::OnKillActive();
    }
    LRESULT OnWizardNext() override {
        Log("next");
        return m_lNext;
    }
    LRESULT OnWizardBack() override {
        Log("back");
        return m_lBack;
    }
    BOOL OnWizardFinish() override {
        Log("finish");
        return m_bFinish;
    }
    BOOL OnQueryCancel() override {
        Log("querycancel");
        return m_bQueryCancel;
    }
    void OnReset() override { Log("reset"); }

private:
    // The template id comes first, giving entries such as "302 back" that name the page as well as
    // the handler.
    void Log(const char* what) { m_log.Add(std::to_string(m_psp.nTemplateId) + " " + what); }
    MessageLog& m_log;
};

// Three pages share one log and sit in the sheet in the order 301, 302, 303. A test may change the
// pages' answers first, then calls Run, which opens the wizard and hands it to the test's handler.
// Windows, focus and log are checked in that handler, while the wizard is open; the result and the
// saved data are checked after Run returns.
class WizardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The previous module is remembered before it is replaced, so that TearDown can put it
        // back and later tests do not look for resources in kPages.
        m_hPrevious = AfxGetResourceHandle();
        AfxSetResourceHandle(&kPages);
        // The order of adding is the order in which Next and Back walk the pages.
        for (CLogPage* p : {&m_page1, &m_page2, &m_page3}) m_sheet.AddPage(p);
        m_sheet.SetWizardMode();
    }
    void TearDown() override {
        automation::ClearModalHandlers();
        AfxSetResourceHandle(m_hPrevious);
    }
    // Runs the wizard with a handler that ends by cancelling what is still
    // open; returns DoModal's result.
    INT_PTR Run(std::function<void(ModalWindow&)> handler) {
        automation::PushModalHandler([handler](ModalWindow& w) {
            handler(w);
            // Most handlers leave the wizard open, and this cancel is what ends DoModal; such runs
            // therefore return IDCANCEL. A page that still refuses to cancel would keep it open,
            // so vetoes must be lifted before this point.
            if (w.IsOpen()) w.Cancel();
        });
        return m_sheet.DoModal();
    }

    HINSTANCE m_hPrevious = nullptr;
    // Declared before the pages and the sheet. Members are destroyed in reverse order, so the log
    // outlives the pages that refer to it, and the pages outlive the sheet.
    MessageLog m_log;
    CLogPage m_page1{301, m_log, PSWIZB_NEXT};
    CLogPage m_page2{302, m_log, PSWIZB_BACK | PSWIZB_NEXT};
    CLogPage m_page3{303, m_log, PSWIZB_BACK | PSWIZB_FINISH};
    CPropertySheet m_sheet{"Wizard"};
};

// Finds hidden and disabled buttons too, which the visibility and state checks rely on.
HWND Button(ModalWindow& w, int id) { return ::GetDlgItem(w.Handle(), id); }

TEST_F(WizardTest, StartCreatesOnlyTheFirstPage) {
    const INT_PTR nResult = Run([&](ModalWindow& w) {
        // The first page was created and activated before the handler began, so both entries are
        // already there.
        EXPECT_TRUE(m_log.Matches({{"301 init"}, {"301 setactive"}}));
        EXPECT_EQ(w.ActivePageTemplateId(), 301u);
        EXPECT_NE(m_page1.m_hWnd, nullptr);
        EXPECT_EQ(m_page2.m_hWnd, nullptr) << "pages never shown have no window";
        EXPECT_EQ(m_page3.m_hWnd, nullptr);
        EXPECT_EQ(w.FocusId(), 1001) << "the first tab stop of the page";
    });
    EXPECT_EQ(nResult, IDCANCEL);
}

// One action on a fresh wizard (page buttons as above) and what follows it:
// the handlers called after the start, the page showing and how DoModal ends.
struct SequenceCase {
    const char* name;
    std::function<void(CLogPage&, CLogPage&, CLogPage&)> setup;
    std::function<void(ModalWindow&)> act;
    std::vector<LogEntry> expected;
    UINT nActiveAfter;  // 0: the wizard closed
    INT_PTR nResult;
};

// The actions that several cases use are named functions; the others are written as lambdas in the
// table.
void Next(ModalWindow& w) { w.Next(); }
void NextBack(ModalWindow& w) { w.Next(), w.Back(); }
// Two steps forward come first, because only page 303 offers Finish.
void ToFinish(ModalWindow& w) { w.Next(), w.Next(), w.Finish(); }
void Cancel(ModalWindow& w) { w.Cancel(); }
// The close box: WM_CLOSE, which posts the cancel command, and its delivery.
void CloseBox(ModalWindow& w) {
    ::SendMessage(w.Handle(), WM_CLOSE, 0, 0);
    // WM_CLOSE has only posted the command at this point. Without the delivery the log would still
    // be empty when it is compared.
    AfxDeliverPostedMessages();
}
// The test calls setup without asking whether it is set, and calling an empty std::function
// throws, so cases without a setup need this.
void NoSetup(CLogPage&, CLogPage&, CLogPage&) {}

// Next asks the page, then lets it be deactivated, then creates the new page on its first showing
// and activates it. A veto cuts the list at its own entry: one entry for OnWizardNext, two for
// OnKillActive. Finish calls no killactive. Cancel asks only the page that shows and then resets
// the pages created so far, so 301 and 302 are reset but not 303.
const SequenceCase kSequences[] = {
    {"Next", NoSetup, Next, {{"301 next"}, {"301 killactive"}, {"302 init"}, {"302 setactive"}}, 302, IDCANCEL},
    {"NextVetoedByOnWizardNext", [](CLogPage& p, CLogPage&, CLogPage&) { p.m_lNext = -1; }, Next, {{"301 next"}}, 301, IDCANCEL},
    {"NextVetoedByOnKillActive",
     [](CLogPage& p, CLogPage&, CLogPage&) { p.m_bKill = FALSE; },
     Next,
     {{"301 next"}, {"301 killactive"}},
     301,
     IDCANCEL},
    {"NextJumpsByTemplateId",
     [](CLogPage& p, CLogPage&, CLogPage&) { p.m_lNext = 303; },
     Next,
     {{"301 next"}, {"301 killactive"}, {"303 init"}, {"303 setactive"}},
     303,
     IDCANCEL},
    {"NextToAnUnknownIdStays", [](CLogPage& p, CLogPage&, CLogPage&) { p.m_lNext = 999; }, Next, {{"301 next"}}, 301, IDCANCEL},
    {"BackReusesThePage",
     NoSetup,
     NextBack,
     {{"301 next"}, {"301 killactive"}, {"302 init"}, {"302 setactive"}, {"302 back"}, {"302 killactive"}, {"301 setactive"}},
     301,
     IDCANCEL},
    {"BackVetoedByOnWizardBack",
     [](CLogPage&, CLogPage& p, CLogPage&) { p.m_lBack = -1; },
     NextBack,
     {{"301 next"}, {"301 killactive"}, {"302 init"}, {"302 setactive"}, {"302 back"}},
     302,
     IDCANCEL},
    {"BackVetoedByOnKillActive",
     [](CLogPage&, CLogPage& p, CLogPage&) { p.m_bKill = FALSE; },
     NextBack,
     {{"301 next"}, {"301 killactive"}, {"302 init"}, {"302 setactive"}, {"302 back"}, {"302 killactive"}},
     302,
     IDCANCEL},
    {"FinishWithoutKillActive",
     NoSetup,
     ToFinish,
     {{"301 next"},
      {"301 killactive"},
      {"302 init"},
      {"302 setactive"},
      {"302 next"},
      {"302 killactive"},
      {"303 init"},
      {"303 setactive"},
      {"303 finish"}},
     0,
     ID_WIZFINISH},
    {"FinishRefused",
     [](CLogPage&, CLogPage&, CLogPage& p) { p.m_bFinish = FALSE; },
     ToFinish,
     {{"301 next"},
      {"301 killactive"},
      {"302 init"},
      {"302 setactive"},
      {"302 next"},
      {"302 killactive"},
      {"303 init"},
      {"303 setactive"},
      {"303 finish"}},
     303,
     IDCANCEL},
    {"NextOnTheLastPageIsHidden",
     NoSetup,
     [](ModalWindow& w) { w.Next(), w.Next(), w.Next(); },
     {{"301 next"},
      {"301 killactive"},
      {"302 init"},
      {"302 setactive"},
      {"302 next"},
      {"302 killactive"},
      {"303 init"},
      {"303 setactive"}},
     303,
     IDCANCEL},
    {"CancelRefused",
     [](CLogPage& p, CLogPage&, CLogPage&) { p.m_bQueryCancel = FALSE; },
     Cancel,
     {{"301 querycancel"}},
     301,
     IDCANCEL},
    {"CancelResetsTheCreatedPages",
     NoSetup,
     [](ModalWindow& w) { w.Next(), w.Cancel(); },
     {{"301 next"}, {"301 killactive"}, {"302 init"}, {"302 setactive"}, {"302 querycancel"}, {"301 reset"}, {"302 reset"}},
     0,
     IDCANCEL},
    {"EscapeCancels",
     NoSetup,
     [](ModalWindow& w) { w.PressKey(Key::Escape); },
     {{"301 querycancel"}, {"301 reset"}},
     0,
     IDCANCEL},
    {"CloseBoxAsksThePage", NoSetup, CloseBox, {{"301 querycancel"}, {"301 reset"}}, 0, IDCANCEL},
    {"CloseBoxRefused",
     [](CLogPage& p, CLogPage&, CLogPage&) { p.m_bQueryCancel = FALSE; },
     CloseBox,
     {{"301 querycancel"}},
     301,
     IDCANCEL},
    {"EnterOnTheLastPageFinishes",
     NoSetup,
     [](ModalWindow& w) { w.Next(), w.Next(), w.PressKey(Key::Return); },
     {{"301 next"},
      {"301 killactive"},
      {"302 init"},
      {"302 setactive"},
      {"302 next"},
      {"302 killactive"},
      {"303 init"},
      {"303 setactive"},
      {"303 finish"}},
     0,
     ID_WIZFINISH},
    {"EnterPressesNext",
     NoSetup,
     [](ModalWindow& w) { w.PressKey(Key::Return); },
     {{"301 next"}, {"301 killactive"}, {"302 init"}, {"302 setactive"}},
     302,
     IDCANCEL},
};

class WizardSequenceTest : public WizardTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(WizardSequenceTest, HandlersRunInOrder) {
    const SequenceCase& c = GetParam();
    // The vetoes are in place before the wizard opens, so the first request in the handler already
    // meets them.
    c.setup(m_page1, m_page2, m_page3);
    UINT nActive = 0;
    const INT_PTR nResult = Run([&](ModalWindow& w) {
        // Drops "301 init" and "301 setactive" from the start, so that a case lists only what its
        // action caused.
        m_log.Clear();
        c.act(w);
        EXPECT_TRUE(m_log.Matches(c.expected));
        // Must be read before Run cancels the wizard, or it would be 0 in every case. 0 stands for
        // a wizard that the action itself closed.
        nActive = w.IsOpen() ? w.ActivePageTemplateId() : 0;
        // Without this, CancelRefused would refuse the closing cancel in Run as well. The log has
        // been compared by now, so the entries of that cancel do no harm.
        for (CLogPage* p : {&m_page1, &m_page2, &m_page3}) p->Allow();
    });
    EXPECT_EQ(nActive, c.nActiveAfter);
    EXPECT_EQ(nResult, c.nResult);
}

INSTANTIATE_TEST_SUITE_P(Wizard, WizardSequenceTest, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

// Each page owns its template's font and its controls have it; the sheet and
// its buttons share one font of the first page's face.
TEST_F(WizardTest, PagesAndSheetButtonsHaveTheirDialogsFont) {
    Run([&](ModalWindow& w) {
        // The second page has no window before its first showing, and so no font to compare.
        w.Next();
        for (CLogPage* pPage : {&m_page1, &m_page2}) {
            CFont* pFont = pPage->GetFont();
            // A failed ASSERT returns from the handler only; Run still cancels the wizard.
            ASSERT_NE(pFont, nullptr);
            EXPECT_EQ(pFont->GetFaceName(), "新細明體");
            EXPECT_EQ(pPage->GetDlgItem(1001)->GetFont(), pFont);
            EXPECT_EQ(pPage->GetDlgItem(1002)->GetFont(), pFont);
        }
        EXPECT_NE(m_page1.GetFont(), m_page2.GetFont()) << "one font per dialog";
        CFont* pSheetFont = m_sheet.GetFont();
        ASSERT_NE(pSheetFont, nullptr);
        EXPECT_EQ(pSheetFont->GetFaceName(), "新細明體");
        for (int id : {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDCANCEL})
            EXPECT_EQ(CWnd::FromHandle(Button(w, id))->GetFont(), pSheetFont) << id;
    });
}

TEST_F(WizardTest, TheCaptionComesFromAStringIdOrAText) {
    // The unsigned literal chooses the constructor that takes a string id; 900 is the id of the
    // entry in kStrings.
    CPropertySheet fromId(900u);
    CPropertySheet fromText("Wizard");
    // Neither sheet is put into wizard mode, so the title shows the sheet's own caption and not
    // that of the page.
    for (CPropertySheet* pSheet : {&fromId, &fromText}) {
        CLogPage page{301, m_log, PSWIZB_NEXT};
        pSheet->AddPage(&page);
        std::string caption;
        automation::PushModalHandler([&](ModalWindow& w) {
            // Copied out while the window exists, for the comparison after DoModal.
            caption = w.Caption();
            w.Cancel();
        });
        pSheet->DoModal();
        EXPECT_EQ(caption, pSheet == &fromId ? "精靈標題" : "Wizard");
    }
}

// A wizard's title bar shows the caption of the page it shows, page by page.
TEST_F(WizardTest, TheTitleIsTheShownPagesCaption) {
    std::vector<std::string> titles;
    Run([&](ModalWindow& w) {
        titles.push_back(w.Caption());
        w.Next();
        titles.push_back(w.Caption());
        w.Next();
        titles.push_back(w.Caption());
        w.Back();
        titles.push_back(w.Caption());
    });
    // The last title belongs to a page shown for the second time, so a page that already exists
    // must set the title again.
    EXPECT_EQ(titles, (std::vector<std::string>{"Page 301", "Page 302", "Page 303", "Page 302"}));
}

TEST_F(WizardTest, ButtonCaptionsComeFromTheFrameworksStringTable) {
    for (LANGID lang : {LANG_SIMPLIFIED_CHINESE, LANG_TRADITIONAL_CHINESE}) {
        // Set before Run, because the buttons get their captions while the sheet is being created.
        // The same sheet is opened once for each language.
        AfxSetResourceLanguage(lang);
        Run([&](ModalWindow& w) {
            const std::pair<int, UINT> buttons[] = {{ID_WIZBACK, AFX_IDS_WIZ_BACK},
                                                    {ID_WIZNEXT, AFX_IDS_WIZ_NEXT},
                                                    {ID_WIZFINISH, AFX_IDS_WIZ_FINISH},
                                                    {IDCANCEL, AFX_IDS_WIZ_CANCEL}};
            for (const auto& [id, nString] : buttons) {
                // The expected text is looked up in the framework's table for the given language,
                // so the test needs no copy of the captions.
                EXPECT_EQ(w.Control(id).text, std::string(AfxFindStringEx(&g_AfxResources, nString, lang))) << id;
                // Without this check, a lookup that yields an empty text would agree with a button
                // that has none.
                EXPECT_FALSE(w.Control(id).text.empty()) << id;
            }
        });
    }
}

TEST_F(WizardTest, JumpLeavesSkippedPagesUncreatedAndDoModalDestroysWindows) {
    // Makes Next on page 301 jump straight to 303, so 302 is never shown.
    m_page1.m_lNext = 303;
    const INT_PTR nResult = Run([&](ModalWindow& w) {
        // Both pages have an edit with the id 1001, and each Type reaches the one on the page that
        // shows. The two texts tell below which page was saved.
        w.Type(1001, "first");
        w.Next();
        EXPECT_EQ(m_page2.m_hWnd, nullptr);
        w.Type(1001, "third");
        m_page3.m_bFinish = TRUE;
        w.Finish();
    });
    EXPECT_EQ(nResult, ID_WIZFINISH);
    // Holds for the skipped page too, which never had a window.
    for (CLogPage* p : {&m_page1, &m_page2, &m_page3}) EXPECT_EQ(p->m_hWnd, nullptr);
    EXPECT_EQ(m_sheet.m_hWnd, nullptr);
    EXPECT_EQ(m_page1.m_strName, "first") << "OnKillActive saved the page";
    EXPECT_EQ(m_page3.m_strName, "") << "Finish runs no OnKillActive";
    // Only the windows are gone. The pages stay in the sheet, which is why one sheet can be run
    // again.
    EXPECT_EQ(m_sheet.GetPageCount(), 3);
}

TEST_F(WizardTest, FocusFollowsNewPagesAndLeavesLostButtons) {
    Run([&](ModalWindow& w) {
        w.Type(1001, "x");
        // Pressed from inside the page, so the focus is not on a sheet button when the second page
        // appears.
        w.PressKey(Key::Return);
        ASSERT_EQ(w.ActivePageTemplateId(), 302u);
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(m_page2.m_hWnd, 1001)) << "a new page focuses its first tab stop";
        w.Next();
        ASSERT_EQ(w.ActivePageTemplateId(), 303u);
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(m_page3.m_hWnd, 1001)) << "even when Next was clicked";
        w.Back();
        ASSERT_EQ(w.ActivePageTemplateId(), 302u);
        EXPECT_EQ(w.FocusId(), ID_WIZBACK) << "a page shown again leaves the focus on the clicked button";
        // Page 301 posts only PSWIZB_NEXT, so Back is disabled while it has the focus.
        w.Back();
        ASSERT_EQ(w.ActivePageTemplateId(), 301u);
        EXPECT_EQ(w.FocusId(), ID_WIZNEXT) << "the disabled Back hands its focus to the default button";
        // Next, focused, gives its place to Finish.
        w.Next();
        // Changed while 302 shows, so it counts when 301 is activated again: that page then offers
        // Finish, which hides Next.
        m_page1.m_dwButtons = PSWIZB_FINISH;
        // The focus has to be on Next when Next disappears. A click on Back would move the focus
        // to Back, so the button is pressed by message instead.
        w.Focus(ID_WIZNEXT);
        ::SendMessage(w.Handle(), PSM_PRESSBUTTON, static_cast<WPARAM>(PSBTN_BACK), 0);
        // The checks must see the finished page change, so the messages posted on the way are
        // delivered first.
        AfxDeliverPostedMessages();
        ASSERT_EQ(w.ActivePageTemplateId(), 301u);
        EXPECT_EQ(w.FocusId(), ID_WIZFINISH) << "the hidden Next hands its focus to Finish";
    });
}

// Puts place and size into one string, so a single comparison covers both and a failure prints
// them. The rectangle 10, 20, 60, 34 gives "10,20 50x14".
std::string Place(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right - r.left) + "x" +
           std::to_string(r.bottom - r.top);
}

// A first page that stands Next where Finish stood while it shows, and puts
// it back when left: the product's first-page button moves.
class CMovingNextPage : public CLogPage {
public:
    using CLogPage::CLogPage;
    CRect m_rcNextButton;  // where Next stood before the page showed
    BOOL OnSetActive() override {
        CWnd* pSheet = GetParent();
        // Read before m_buttons moves the button, since its original place cannot be read from the
        // window afterwards.
        pSheet->GetDlgItem(ID_WIZNEXT)->GetWindowRect(&m_rcNextButton);
        // From screen to sheet client coordinates, to match the control rectangles that the test
        // compares with.
        pSheet->ScreenToClient(&m_rcNextButton);
        m_buttons.OnSetActive(*this);
        return CLogPage::OnSetActive();
    }
    BOOL OnKillActive() override {
        // Put back while the page is being left, so that the next page finds Next in its usual
        // place.
        m_buttons.OnKillActive(*this);
        return CLogPage::OnKillActive();
    }

private:
    CFirstPageButtons m_buttons;
};

TEST_F(WizardTest, APageMovesNextToFinishsPlaceAndBack) {
    CMovingNextPage page{301, m_log, PSWIZB_NEXT};
    CPropertySheet sheet("Wizard");
    sheet.AddPage(&page);
    sheet.AddPage(&m_page2);
    // With PSH_WIZARDHASFINISH, Next and Finish stand side by side. Without it Finish takes the
    // place of Next, and there would be no second place to move to.
    sheet.m_psh.dwFlags |= PSH_WIZARD | PSH_WIZARDHASFINISH;
    automation::PushModalHandler([&](ModalWindow& w) {
        const std::string finishPlace = Place(w.Control(ID_WIZFINISH).rect);  // hidden, still where it stood
        const std::string nextPlace = Place(page.m_rcNextButton);             // read in sheet client pixels
        EXPECT_NE(nextPlace, finishPlace);
        EXPECT_FALSE(w.Control(ID_WIZBACK).visible);
        EXPECT_FALSE(w.Control(ID_WIZFINISH).visible);
        EXPECT_EQ(Place(w.Control(ID_WIZNEXT).rect), finishPlace) << "Next stands where Finish stood, its size unchanged";
        // On top of the z-order, Next comes first in the sheet's tab order.
        const int forward[] = {1002, IDCANCEL, ID_WIZNEXT, 1001};
        // The focus starts in edit 1001, so the first Tab reaches 1002. The hidden Back and Finish
        // are passed over, and the fourth Tab returns to 1001.
        for (int id : forward) {
            w.PressKey(Key::Tab);
            EXPECT_EQ(w.FocusId(), id);
        }
        w.Next();
        ASSERT_EQ(w.ActivePageTemplateId(), 302u);
        EXPECT_EQ(Place(w.Control(ID_WIZNEXT).rect), nextPlace) << "back in its own place";
        // The first page had hidden both buttons, so leaving it must show them again and not only
        // move Next.
        EXPECT_TRUE(w.Control(ID_WIZBACK).visible);
        EXPECT_TRUE(w.Control(ID_WIZFINISH).visible);
        w.Cancel();
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

// Where the focus is when a page hears PSN_SETACTIVE.
class CFocusProbePage : public CLogPage {
public:
    using CLogPage::CLogPage;
    HWND m_hFocusAtSetActive = nullptr;
    BOOL OnSetActive() override {
        // Read before the base call, so that nothing done there can affect the value.
        m_hFocusAtSetActive = ::GetFocus();
        return CLogPage::OnSetActive();
    }
};

TEST_F(WizardTest, APageCreatedHiddenTakesTheFocusOnlyWhenShown) {
    CFocusProbePage page1{301, m_log, PSWIZB_NEXT}, page2{302, m_log, PSWIZB_BACK | PSWIZB_NEXT};
    CPropertySheet sheet("Wizard");
    sheet.AddPage(&page1);
    sheet.AddPage(&page2);
    sheet.SetWizardMode();
    automation::PushModalHandler([&](ModalWindow& w) {
        // No focus at all is accepted here; only a focus already inside the page would fail.
        EXPECT_FALSE(page1.m_hFocusAtSetActive && ::IsChild(page1.m_hWnd, page1.m_hFocusAtSetActive));
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(page1.m_hWnd, 1001));
        w.Next();
        EXPECT_EQ(page2.m_hFocusAtSetActive, Button(w, ID_WIZNEXT)) << "the clicked button kept the focus until then";
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(page2.m_hWnd, 1001));
        w.Cancel();
    });
    sheet.DoModal();
}

// The buttons' state after a page posts its wizard buttons.
struct ButtonCase {
    const char* name;
    DWORD dwSheetFlags;
    DWORD dwButtons;
    // visible and enabled of Back, Next, Finish, Cancel; -1 hidden, 0 disabled, 1 enabled
    int states[4];
};

// Read a row as Back, Next, Finish, Cancel: NextOnly has Back disabled, Next enabled, Finish
// hidden and Cancel enabled. Without PSH_WIZARDHASFINISH a row shows either Next or Finish, and
// with it both are visible and a missing flag only disables. PSWIZB_DISABLEDFINISH shows Finish
// but disables it.
const ButtonCase kButtonCases[] = {
    {"NextOnly", 0, PSWIZB_NEXT, {0, 1, -1, 1}},
    {"BackAndNext", 0, PSWIZB_BACK | PSWIZB_NEXT, {1, 1, -1, 1}},
    {"NoFlagsDisablesBackAndNext", 0, 0, {0, 0, -1, 1}},
    {"FinishReplacesNext", 0, PSWIZB_BACK | PSWIZB_FINISH, {1, -1, 1, 1}},
    {"DisabledFinishReplacesNext", 0, PSWIZB_BACK | PSWIZB_DISABLEDFINISH, {1, -1, 0, 1}},
    {"HasFinishShowsAllFour", PSH_WIZARDHASFINISH, PSWIZB_NEXT, {0, 1, 1, 1}},
    {"HasFinishWithFinish", PSH_WIZARDHASFINISH, PSWIZB_BACK | PSWIZB_FINISH, {1, 0, 1, 1}},
    {"HasFinishDisabledFinish", PSH_WIZARDHASFINISH, PSWIZB_BACK | PSWIZB_NEXT | PSWIZB_DISABLEDFINISH, {1, 1, 0, 1}},
};

class WizardButtonTest : public WizardTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(WizardButtonTest, PostedFromOnSetActive) {
    const ButtonCase& c = GetParam();
    // Added to the flags already there, which keep the sheet a wizard, and before Run, because the
    // buttons are laid out when the sheet opens.
    m_sheet.m_psh.dwFlags |= c.dwSheetFlags;
    m_page1.m_dwButtons = c.dwButtons;
    Run([&](ModalWindow& w) {
        const int ids[] = {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDCANCEL};
        for (int i = 0; i < 4; ++i) {
            HWND h = Button(w, ids[i]);
            // Visibility is tested first, so a hidden button counts as -1 whether or not it is
            // enabled.
            const int state = !::IsWindowVisible(h) ? -1 : ::IsWindowEnabled(h) ? 1 : 0;
            EXPECT_EQ(state, c.states[i]) << "button " << ids[i];
        }
        RECT rcNext, rcFinish;
        ::GetWindowRect(Button(w, ID_WIZNEXT), &rcNext);
        ::GetWindowRect(Button(w, ID_WIZFINISH), &rcFinish);
        // The right edge of Next may touch Finish or leave a gap, but the two must not overlap.
        if (c.dwSheetFlags & PSH_WIZARDHASFINISH) EXPECT_LE(rcNext.right, rcFinish.left) << "side by side";
        else EXPECT_EQ(rcNext.left, rcFinish.left) << "Finish takes Next's place";
    });
}

INSTANTIATE_TEST_SUITE_P(Wizard, WizardButtonTest, ::testing::ValuesIn(kButtonCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WizardTest, TabCyclesThroughPageControlsAndSheetButtons) {
    Run([&](ModalWindow& w) {
        // Back is disabled and Finish hidden on the first page.
        const int forward[] = {1002, ID_WIZNEXT, IDCANCEL, 1001};
        // The focus starts in edit 1001. Four presses make the full round and end there again,
        // which is where the backward walk has to begin.
        for (int id : forward) {
            w.PressKey(Key::Tab);
            EXPECT_EQ(w.FocusId(), id);
        }
        const int backward[] = {IDCANCEL, ID_WIZNEXT, 1002, 1001};
        for (int id : backward) {
            // From 1001 the walk backward goes to the last sheet button first, then meets the same
            // stops in the opposite order and ends on 1001.
            w.PressKey(Key::Tab, {false, true});
            EXPECT_EQ(w.FocusId(), id);
        }
    });
}

}  // namespace
