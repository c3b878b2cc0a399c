#include "controls/ListHostDialog.h"

DialogTemplate ListHostTemplate() {
    DialogTemplate tmpl;
    tmpl.id = 930;
    tmpl.style = WS_POPUP | WS_CAPTION | DS_SETFONT | DS_MODALFRAME;
    tmpl.caption = "List host";
    tmpl.pointSize = 9;
    tmpl.faceName = "新細明體";
    tmpl.cx = 260;
    tmpl.cy = 140;
    auto add = [&tmpl](int id, const char* className, DWORD style, int x, int y, int cx, int cy) {
        DialogItemTemplate item;
        item.id = id;
        item.className = className;
        item.style = style | WS_CHILD | WS_VISIBLE;
        item.x = x;
        item.y = y;
        item.cx = cx;
        item.cy = cy;
        tmpl.items.push_back(item);
    };
    add(kListId, WC_LISTBOX,
        WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, 5, 5, 180, 100);
    add(kButtonId, WC_BUTTON, WS_TABSTOP, 195, 5, 50, 14);
    return tmpl;
}

std::unique_ptr<CImageDC> PaintRows(automation::ModalWindow& w, const CWnd& list, COLORREF crBack) {
    CRect rc;
    list.GetClientRect(&rc);
    auto image = std::make_unique<CImageDC>(rc.Width(), rc.Height());
    image->FillSolidRect(&rc, crBack);
    image->SetBkColor(RGB(255, 255, 255));
    w.PaintOwnerDrawn(kListId, *image, true);
    return image;
}
