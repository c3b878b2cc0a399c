/*
 * Opens a dialog template as a real modal window, writes its picture and closes it again. Take
 * queues an automation handler and then calls Show, which picks the product class for the template
 * id and blocks in DoModal; the handler runs inside that call, stores its outcome in Take's locals
 * and cancels the window. Pages go through ShowAsWizardPage, which wraps them in a one-page sheet.
 */
#include "DialogPictures.h"

#include <utility>

#include "afx/Automation.h"
#include "afx/CDialog.h"
#include "afx/CPropertyPage.h"
#include "afx/CPropertySheet.h"
#include "afx/Resources.h"
#include "fields/FieldTbl.h"
#include "fields/Title.h"
#include "platform/gtk/GtkBackendLoader.h"
#include "symbols/SymbolList.h"
#include "terminal/KtTitleMgr.h"
#include "ui/selection/GroupListDlg.h"
#include "ui/selection/HistGroupListDlg.h"
#include "ui/settings/EditHistDataDlg.h"
#include "ui/settings/EditQuoteTitleDlg.h"
#include "ui/settings/HistDataHelper.h"
#include "ui/settings/KDataHelper.h"

namespace {

constexpr UINT kQuoteFieldPage = 601;
constexpr UINT kKDataHelper = 602;
constexpr UINT kHistorySettingsPage = 603;
constexpr UINT kQuoteSymbolPage = 1001;
constexpr UINT kHistDataHelper = 1007;
constexpr UINT kHistorySymbolPage = 1008;

}  // namespace

// Built on the first call and kept until the program ends, so the reference stays valid. Each flag
// has to agree with the way Show opens that id, because Take chooses how to cancel by the flag
// alone.
const std::vector<DialogPicture>& ProductDialogPictures() {
    static const std::vector<DialogPicture> s_pictures = {
        {601, true}, {602, false}, {603, true}, {1001, true}, {1007, false}, {1008, true},
    };
    return s_pictures;
}

std::string PictureFileName(UINT nTemplateId, LANGID lang) {
    // Any language other than simplified Chinese gets the -tw suffix.
    return std::to_string(nTemplateId) + (lang == LANG_SIMPLIFIED_CHINESE ? "-cn" : "-tw") + ".png";
}

CDialogPictures::CDialogPictures(std::string strFolder, CKtSymbolListMgr* pSymbolListMgr)
    : m_strFolder(std::move(strFolder)), m_pSymbolListMgr(pSymbolListMgr) {}

bool CDialogPictures::Take(const DialogPicture& picture, std::string& error) {
    const std::string path = m_strFolder + "/" + PictureFileName(picture.nTemplateId, AfxGetResourceLanguage());
    bool bShown = false;
    bool bWritten = false;
    std::string reason;
    // Queued before Show, since DoModal does not return until the window is closed. Capturing by
    // reference works because Take's locals outlive that call.
    automation::PushModalHandler([&](automation::ModalWindow& w) {
        bShown = true;
        bWritten = gtkbackend::WritePng(w.Handle(), path, reason);
        // The picture is written first, while the window still exists. A wizard page is cancelled
        // through its sheet, a dialog through its own Cancel button; either way DoModal can then
        // return.
        if (picture.bWizardPage) w.Cancel();
        else w.Click(IDCANCEL);
    });
    const INT_PTR nResult = Show(picture);
    // If no window opened, the handler is still queued and refers to locals of this call, so it
    // must not stay for the next picture.
    automation::ClearModalHandlers();
    // Tested before bWritten, which is also false when no window opened but then has no reason to
    // report.
    if (!bShown) {
        error = "template " + std::to_string(picture.nTemplateId) + " did not open (DoModal returned " + std::to_string(nResult) +
                ")";
        return false;
    }
    if (!bWritten) {
        error = path + ": " + reason;
        return false;
    }
    return true;
}

INT_PTR CDialogPictures::Show(const DialogPicture& picture) {
    // Each template opens as the product's own page or dialog, so that its
    // icon buttons show their images and its lists what they start with.
    CKtTitleMgr titleMgr;
    titleMgr.Init();
    CTitle title(&titleMgr);
    CFieldTbl fieldTbl;
    fieldTbl.Load();
    CSymbolList symbols;
    // The pages get the addresses of these variables. They live until Show returns, longer than
    // any page, each of which ends with its case block.
    int formula = 0, server = 0, start = -1, end = -1, length = 20;
    FrequencyType frequency = FreqDay;
    switch (picture.nTemplateId) {
    case kKDataHelper: {
        CKDataHelper dlg(m_pSymbolListMgr);
        return dlg.DoModal();
    }
    case kHistDataHelper: {
        CHistDataHelper dlg(m_pSymbolListMgr, nullptr);
        return dlg.DoModal();
    }
    case kQuoteSymbolPage: {
        CGroupListDlg page(m_pSymbolListMgr, &symbols);
        return ShowAsWizardPage(page);
    }
    case kHistorySymbolPage: {
        CHistGroupListDlg page(m_pSymbolListMgr, &symbols);
        return ShowAsWizardPage(page);
    }
    case kQuoteFieldPage: {
        CEditQuoteTitleDlg page(&titleMgr, &title, &fieldTbl, &formula, &server, 0, -1, 1);
        return ShowAsWizardPage(page);
    }
    case kHistorySettingsPage: {
        CEditHistDataDlg page(&titleMgr, &title, &fieldTbl, &start, &end, &length, &frequency, 0, -1, 1);
        return ShowAsWizardPage(page);
    }
    default: break;
    }
    // Ids without a case above open as a plain CDialog or CPropertyPage on the bare template.
    if (!picture.bWizardPage) {
        CDialog dlg(picture.nTemplateId);
        return dlg.DoModal();
    }
    CPropertyPage page(picture.nTemplateId);
    return ShowAsWizardPage(page);
}

INT_PTR CDialogPictures::ShowAsWizardPage(CPropertyPage& page) {
    CPropertySheet sheet("");
    // The sheet keeps a pointer to the page, which the caller owns and which must outlive DoModal.
    sheet.AddPage(&page);
    sheet.SetWizardMode();
    return sheet.DoModal();
}
