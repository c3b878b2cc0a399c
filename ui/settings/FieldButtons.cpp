/*
 * Prepares the buttons and tool tips that pages with a chosen-fields list have in common. The
 * controls belong to the caller and must already have their windows.
 */
#include "ui/settings/FieldButtons.h"

#include "resources/ResourceIds.h"
#include "resources/SettingsIds.h"

namespace {
constexpr COLORREF kTransparent = RGB(192, 192, 192);
constexpr int kUpImage = 0;      // of strip 1100
constexpr int kDownImage = 1;    // of strip 1100
constexpr int kDeleteImage = 7;  // of strip 1100: the red cross
constexpr int kAddImage = 0;     // of strip 1101: the plus sign

// The text comes from the string table, so the tips can be translated with the resources.
void AddTip(CKtToolTip& toolTip, CWnd& control, UINT nStringID) {
    CString text;
    text.LoadString(nStringID);
    toolTip.AddWindowTool(&control, text);
}
}  // namespace

void SetupFieldListButtons(CWnd& owner, CKtToolTip& toolTip, CKtIconButton& btnUp, CKtIconButton& btnDown,
                           CKtIconButton& btnDelete, CKtIconButton& btnAdd) {
    // The tool tip window must exist before AddTip can register buttons with it.
    toolTip.Create(&owner, 0);
    btnUp.SetBitmap(IDB_LIST_BUTTONS, 16, 16, kUpImage, kTransparent);
    btnDown.SetBitmap(IDB_LIST_BUTTONS, 16, 16, kDownImage, kTransparent);
    btnDelete.SetBitmap(IDB_LIST_BUTTONS, 16, 16, kDeleteImage, kTransparent);
    // Image numbers count within their own strip: 0 is the plus sign here but the up image in the
    // list strip.
    btnAdd.SetBitmap(IDB_ADD_BUTTONS, 16, 16, kAddImage, kTransparent);
    AddTip(toolTip, btnUp, IDS_TIP_MOVE_UP);
    AddTip(toolTip, btnDown, IDS_TIP_MOVE_DOWN);
    AddTip(toolTip, btnDelete, IDS_TIP_DELETE);
}
