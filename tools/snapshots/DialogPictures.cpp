#include "DialogPictures.h"

#include <utility>

#include "afx/Automation.h"
#include "afx/CDialog.h"
#include "afx/CPropertyPage.h"
#include "afx/CPropertySheet.h"
#include "afx/Resources.h"
#include "platform/gtk/GtkBackendLoader.h"
#include "ui/settings/KDataHelper.h"

namespace {

constexpr UINT kKDataHelper = 602;

}  // namespace

const std::vector<DialogPicture>& ProductDialogPictures() {
    static const std::vector<DialogPicture> s_pictures = {
        {601, true}, {602, false}, {603, true}, {1001, true}, {1007, false}, {1008, true},
    };
    return s_pictures;
}

std::string PictureFileName(UINT nTemplateId, LANGID lang) {
    return std::to_string(nTemplateId) + (lang == LANG_SIMPLIFIED_CHINESE ? "-cn" : "-tw") + ".png";
}

CDialogPictures::CDialogPictures(std::string strFolder, CKtSymbolListMgr* pSymbolListMgr)
    : m_strFolder(std::move(strFolder)), m_pSymbolListMgr(pSymbolListMgr) {}

bool CDialogPictures::Take(const DialogPicture& picture, std::string& error) {
    const std::string path = m_strFolder + "/" + PictureFileName(picture.nTemplateId, AfxGetResourceLanguage());
    bool bShown = false;
    bool bWritten = false;
    std::string reason;
    automation::PushModalHandler([&](automation::ModalWindow& w) {
        bShown = true;
        bWritten = gtkbackend::WritePng(w.Handle(), path, reason);
        if (picture.bWizardPage) w.Cancel();
        else w.Click(IDCANCEL);
    });
    const INT_PTR nResult = Show(picture);
    automation::ClearModalHandlers();
    if (!bShown) {
        error = "template " + std::to_string(picture.nTemplateId) + " did not open (DoModal returned " +
                std::to_string(nResult) + ")";
        return false;
    }
    if (!bWritten) {
        error = path + ": " + reason;
        return false;
    }
    return true;
}

INT_PTR CDialogPictures::Show(const DialogPicture& picture) {
    if (picture.nTemplateId == kKDataHelper) {
        // The real helper, so that its search button shows its magnifier.
        CKDataHelper dlg(m_pSymbolListMgr);
        return dlg.DoModal();
    }
    if (!picture.bWizardPage) {
        CDialog dlg(picture.nTemplateId);
        return dlg.DoModal();
    }
    CPropertyPage page(picture.nTemplateId);
    CPropertySheet sheet("");
    sheet.AddPage(&page);
    sheet.SetWizardMode();
    return sheet.DoModal();
}
