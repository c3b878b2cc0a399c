// Takes a picture of each of the product's dialog templates in one resource
// language: each template opens in a real window as the product's own dialog
// or page (the modal dialogs as themselves, the wizard pages as the single
// page of a wizard sheet), so that icon buttons show their images; an
// automation handler writes the window's picture and cancels it.
#pragma once

#include <string>
#include <vector>

#include "afx/Types.h"

class CKtSymbolListMgr;
class CPropertyPage;

// One picture to take: a template and how it is shown.
struct DialogPicture {
    UINT nTemplateId;
    bool bWizardPage;  // shown as the page of a wizard sheet, else as a modal dialog
};

// The product's templates: 601, 602, 603, 1001, 1007 and 1008.
const std::vector<DialogPicture>& ProductDialogPictures();

// The file name of a picture: <id>-tw.png or <id>-cn.png.
std::string PictureFileName(UINT nTemplateId, LANGID lang);

class CDialogPictures {
public:
    // Pictures go into strFolder; the dialogs and pages use pSymbolListMgr.
    CDialogPictures(std::string strFolder, CKtSymbolListMgr* pSymbolListMgr);

    // Takes the picture in the current resource language (the product's
    // module state must be current). False, with the reason in error, when
    // the window did not open or the picture was not written.
    bool Take(const DialogPicture& picture, std::string& error);

private:
    // Opens the window of picture modally; returns what DoModal returned.
    INT_PTR Show(const DialogPicture& picture);
    static INT_PTR ShowAsWizardPage(CPropertyPage& page);

    std::string m_strFolder;             // where the pictures go
    CKtSymbolListMgr* m_pSymbolListMgr;  // the symbol library of the dialogs and pages; not owned
};
