/*
 * Builds the dialog template for list tests and paints the hosted list's rows into an off-screen
 * image whose pixels a test can read.
 */
#include "controls/ListHostDialog.h"

#include "support/TestTemplate.h"

DialogTemplate ListHostTemplate() {
    DialogTemplate tmpl = MakeTemplate(930, 260, 140, "List host");
    AddItem(tmpl, kListId, WC_LISTBOX, WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS,
            "", 5, 5, 180, 100);
    AddItem(tmpl, kButtonId, WC_BUTTON, WS_TABSTOP, "", 195, 5, 50, 14);
    return tmpl;
}

std::unique_ptr<CImageDC> PaintRows(automation::ModalWindow& w, const CWnd& list, COLORREF crBack) {
    CRect rc;
    list.GetClientRect(&rc);
    auto image = std::make_unique<CImageDC>(rc.Width(), rc.Height());
    image->FillSolidRect(&rc, crBack);
    // Set after the fill, since FillSolidRect in MFC also changes the background colour.
    image->SetBkColor(RGB(255, 255, 255));
    w.PaintOwnerDrawn(kListId, *image, true);
    return image;
}
