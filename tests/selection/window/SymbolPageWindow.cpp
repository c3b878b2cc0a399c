// Opens the symbol page in a wizard sheet in a real window over a data
// folder, for a person or for real X input, and prints what it ends with:
//   result N   and   entries CODE,CODE,...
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
    CGroupListDlg page(&mgr, &initial);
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
