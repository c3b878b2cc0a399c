// Opens the symbol page in a wizard sheet in a real window over a data
// folder, for a person or for real X input, and prints what it ends with.
// When the page first shows it prints where its controls and the sheet's
// Next button stand (pixels of the sheet's client area), one line each:
//   rect ID LEFT TOP RIGHT BOTTOM   and   lineheight PIXELS
// and at the end:   result N   and   entries CODE,CODE,...
// Usage: symbol_page_window DATA_FOLDER
#include <cstdio>
#include <string>

#include "GtkBackendLoader.h"
#include "afx/CPropertySheet.h"
#include "afx/ModuleState.h"
#include "resources/ProductModule.h"
#include "terminal/KtSymbolListMgr.h"
#include "ui/selection/GroupListDlg.h"

namespace {

class CShownPage : public CGroupListDlg {
public:
    using CGroupListDlg::CGroupListDlg;

    BOOL OnSetActive() override {
        const BOOL bResult = CGroupListDlg::OnSetActive();
        if (!m_bPrinted) {
            m_bPrinted = true;
            CWnd* pSheet = GetParent();
            for (int id : {741, 781, 782, 801, 802, 803, 804, 805, 806, 807, ID_WIZNEXT}) {
                CWnd* pControl = id == ID_WIZNEXT ? pSheet->GetDlgItem(id) : GetDlgItem(id);
                if (!pControl) continue;
                CRect rc;
                pControl->GetWindowRect(&rc);
                pSheet->ScreenToClient(&rc);
                std::printf("rect %d %ld %ld %ld %ld\n", id, static_cast<long>(rc.left), static_cast<long>(rc.top),
                            static_cast<long>(rc.right), static_cast<long>(rc.bottom));
            }
            std::printf("lineheight %d\n", m_listSelected.GetItemHeight(0));
            std::fflush(stdout);
        }
        return bResult;
    }

private:
    bool m_bPrinted = false;
};

class CFinishPage : public CPropertyPage {
public:
    CFinishPage() : CPropertyPage(601) {}
    BOOL OnSetActive() override {
        GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
        return CPropertyPage::OnSetActive();
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::fprintf(argc == 2 ? stdout : stderr, "usage: symbol_page_window DATA_FOLDER\n");
        return argc == 2 ? 0 : 2;
    }
    AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
    std::string error;
    if (!gtkbackend::Load(error)) {
        std::fprintf(stderr, "symbol_page_window: %s\n", error.c_str());
        return 1;
    }
    CKtSymbolListMgr mgr;
    if (!mgr.Init(argv[1], 0, 1, 0, nullptr, 0, 0)) return 1;
    CSymbolList initial;
    CShownPage page(&mgr, &initial);
    CFinishPage finish;
    CPropertySheet sheet("Test");
    sheet.AddPage(&page);
    sheet.AddPage(&finish);
    sheet.m_psh.dwFlags |= PSH_WIZARD | PSH_WIZARDHASFINISH;
    const INT_PTR nResult = sheet.DoModal();
    std::string entries;
    for (int i = 0; i < page.m_SymbolList.GetEntryCount(); ++i) {
        SymbolInfo info{};
        page.m_SymbolList.GetEntry(i, &info);
        if (!entries.empty()) entries += ',';
        entries += SymbolCode(info);
    }
    std::printf("result %ld\nentries %s\n", static_cast<long>(nResult), entries.c_str());
    return 0;
}
