// Runs a symbol page inside a test wizard sheet (the page, then a plain page
// on the quote field template) over the fixture data in tests/selection/bundle,
// with the product's resources current. Message boxes that no test queued an
// answer for are recorded and answered with OK (or No).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "afx/Automation.h"
#include "afx/CPropertySheet.h"
#include "afx/ModuleState.h"
#include "afx/Resources.h"
#include "resources/ProductModule.h"
#include "terminal/KtSymbolListMgr.h"
#include "ui/selection/GroupListDlg.h"
#include "ui/selection/HistGroupListDlg.h"

namespace selection_test {

constexpr int kCode = 741, kEditor = 745, kMarket = 761, kGroup = 762, kSelected = 781, kView = 782;
constexpr int kUp = 801, kDown = 802, kDelete = 803, kSort = 804, kSearch = 805, kAdd = 806, kAddAll = 807;

// A message box as the page showed it.
struct Shown {
    unsigned id = 0;  // string id, 0 for a composed text
    std::string text;
    unsigned style = 0;
    bool operator==(const Shown&) const = default;
};

// The wizard's second page: Back and Finish, as the field pages offer.
class SecondPage : public CPropertyPage {
public:
    SecondPage() : CPropertyPage(601) {}
    BOOL OnSetActive() override {
        GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
        return CPropertyPage::OnSetActive();
    }
};

class SymbolPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_state = std::make_unique<AFX_MAINTAIN_STATE2>(AfxGetStaticModuleState());
        AfxSetResourceLanguage(m_lang);
        ASSERT_NE(m_mgr.Init(SHEETPORT_SELECTION_DATA_DIR, 0, 1, 0, nullptr, 0, 0), 0);
        CGroupListDlg::s_strLastMarket.Empty();
        CGroupListDlg::s_strLastGroup.Empty();
        automation::SetModalHandler([this](automation::ModalWindow& w) {
            ASSERT_TRUE(w.IsMessageBox()) << "an unexpected window " << w.Caption();
            m_shown.push_back({w.MessageStringId(), w.MessageText(), w.MessageStyle()});
            w.Answer((w.MessageStyle() & 0xF) == MB_YESNO ? IDNO : IDOK);
        });
    }
    void TearDown() override {
        automation::ClearModalHandlers();
        automation::SetModalHandler({});
        m_state.reset();
    }

    // The next message box is answered with result (and recorded).
    void Answer(int result) {
        automation::PushModalHandler([this, result](automation::ModalWindow& w) {
            ASSERT_TRUE(w.IsMessageBox());
            m_shown.push_back({w.MessageStringId(), w.MessageText(), w.MessageStyle()});
            w.Answer(result);
        });
    }

    // Runs the page (the history page when bHist) in a wizard sheet; the
    // handler acts on the sheet, and the sheet is cancelled afterwards.
    INT_PTR Run(const automation::ModalHandler& handler, bool bHist = false) {
        CSymbolList initial;
        m_page.reset(bHist ? new CHistGroupListDlg(&m_mgr, &initial) : new CGroupListDlg(&m_mgr, &initial));
        SecondPage second;
        CPropertySheet sheet("Test");
        sheet.AddPage(m_page.get());
        sheet.AddPage(&second);
        sheet.m_psh.dwFlags |= PSH_WIZARD | PSH_WIZARDHASFINISH;
        automation::PushModalHandler([&](automation::ModalWindow& w) {
            handler(w);
            if (w.IsOpen()) w.Cancel();
        });
        return sheet.DoModal();
    }

    // The lines of the selected list.
    static std::vector<std::string> Lines(automation::ModalWindow& w) {
        std::vector<std::string> lines;
        for (const auto& item : w.Control(kSelected).items) lines.push_back(item.text);
        return lines;
    }
    // The codes of the page's entries.
    std::vector<std::string> Entries() {
        std::vector<std::string> codes;
        for (int i = 0; i < m_page->m_SymbolList.GetEntryCount(); ++i) {
            SymbolInfo info{};
            m_page->m_SymbolList.GetEntry(i, &info);
            codes.emplace_back(SymbolCode(info));
        }
        return codes;
    }
    // Checks the invariant: one line per entry showing it, linked to its
    // record, then the blank end row.
    void ExpectLinked(automation::ModalWindow& w) {
        const auto list = w.Control(kSelected);
        const int n = m_page->m_SymbolList.GetEntryCount();
        ASSERT_EQ(list.count, n + 1);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(reinterpret_cast<const SymbolInfo*>(list.items[static_cast<size_t>(i)].data),
                      m_page->m_SymbolList.RecordAt(i))
                << "line " << i;
        }
        EXPECT_EQ(list.items.back().text, " ");
        EXPECT_EQ(list.items.back().data, 0u);
    }
    // Types a code and presses Enter in the code box.
    static void TypeAndEnter(automation::ModalWindow& w, const char* text) {
        w.Type(kCode, text);
        w.PressKeyOn(kCode, automation::Key::Return);
    }

    LANGID m_lang = LANG_TRADITIONAL_CHINESE;
    std::unique_ptr<AFX_MAINTAIN_STATE2> m_state;
    CKtSymbolListMgr m_mgr;
    std::unique_ptr<CGroupListDlg> m_page;
    std::vector<Shown> m_shown;
};

}  // namespace selection_test
