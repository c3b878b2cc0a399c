// The automation API: runs modal windows without a person. A handler is
// called for every modal window as it opens (dialogs, wizard sheets, message
// boxes, nested ones included) and acts on it as a user would; every action
// enters through the same input dispatch as real input (pre-translation, the
// dialog manager, the window procedure, the message map). Whatever is still
// open when the handler returns is cancelled.
//
// An exception thrown by a handler (an AutomationError for a missing control,
// say) cancels the window; the actions of outer handlers then fail with the
// same error, and the outermost modal call rethrows it once its window is
// gone. The error is also kept until taken (TakeHandlerError): a call that
// lets no exception out, as the product's exports do, would otherwise end
// as a plain cancel.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "afx/InputKeys.h"
#include "afx/Messages.h"
#include "afx/ModalHandlers.h"

namespace automation {

// The handler for every modal window without a one-shot handler; an empty
// function removes it.
void SetModalHandler(ModalHandler handler);
// A handler for the next modal window only; queued ones run first, in order.
void PushModalHandler(ModalHandler handler);
void ClearModalHandlers();
size_t PendingModalHandlers();

class AutomationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The first error a handler raised since the last call, null when none; the
// call clears it. Tests fail on it (the test support does so after every test).
std::exception_ptr TakeHandlerError();

// One item of a list box or combo box.
struct ItemInfo {
    std::string text;
    ULONG_PTR data = 0;
    bool selected = false;
};

// One row of a list view.
struct RowInfo {
    std::vector<std::string> texts;  // item text, then subitems
    LPARAM data = 0;
    bool selected = false;
    bool focused = false;
};

// A snapshot of one control for tests and scripts: what it shows, copied from
// the display's read model (afx/ControlView.h), and what only they use (its
// id and handle, its place in its parent and in dialog units).
struct ControlInfo {
    int id = 0;
    HWND hwnd = nullptr;
    std::string className;
    std::string text;      // window text (a combo box: the selected item's text)
    bool enabled = false;  // the control and all its parents
    bool visible = false;  // the control and all its parents
    bool focused = false;
    int checked = 0;              // BM_GETCHECK of buttons
    bool pushed = false;          // a button shown pushed (held down, or BM_SETSTATE)
    RECT rect{};                  // pixels, relative to the modal window's client area
    RECT rectInParent{};          // pixels, relative to the parent window's client area (as MoveWindow places it)
    bool hasDialogUnits = false;  // the control lies in a dialog made from a template
    RECT dialogUnits{};  // rectInParent in that dialog's units (left, top, right, bottom; the template's x, y, x + cx, y + cy)
    std::vector<ItemInfo> items;       // list box and combo box items
    std::vector<std::string> columns;  // list view column headers
    std::vector<int> columnWidths;     // list view column widths
    std::vector<RowInfo> rows;         // list view rows
    int count = 0;                     // items or rows
    int curSel = -1;                   // list box / combo box: LB_GETCURSEL / CB_GETCURSEL; list view: first selected row
    std::vector<int> selection;        // selected items or rows, ascending
    int caret = -1;                    // list box caret; list view focused row
    int anchor = -1;                   // list box anchor
    int topIndex = 0;                  // first visible item or row
    bool dropped = false;              // combo box list open
    int position = 0;                  // up-down position
    bool hasToolTip = false;
    std::string toolTip;  // the control's tool tip text
    // The bitmap a BS_BITMAP button (not owner-drawn) or an SS_BITMAP static
    // draws: where in the control's client area (a button: centred, one pixel
    // right and down while pushed; a static: at its top left, centred with
    // SS_CENTERIMAGE) and its pixels row by row from the top, each
    // 0x00RRGGBB. imageBits is empty when the control draws no bitmap (none
    // set, or its CBitmap deleted).
    RECT imageRect{};
    std::vector<DWORD> imageBits;
};

class ModalWindow {
public:
    explicit ModalWindow(HWND hWnd) : m_hWnd(hWnd) {}

    HWND Handle() const { return m_hWnd; }
    bool IsOpen() const;
    UINT TemplateId() const;
    std::string Caption() const;
    // Message boxes: their text, the string id the text came from (0 when
    // shown from a plain text) and their MB_ style.
    bool IsMessageBox() const;
    std::string MessageText() const;
    UINT MessageStringId() const;
    UINT MessageStyle() const;
    // The page of a wizard sheet that is showing (its template id); 0 otherwise.
    UINT ActivePageTemplateId() const;
    // That page's own title (its template's caption), empty for none.
    std::string ActivePageTitle() const;

    // A control named by a path of ids: the first id among the window's
    // controls and its property pages' (never inside another control), each
    // further id among the child windows of the window before, so {781, 745} is window 745
    // inside control 781 (a list's in-place editor). A step takes the one
    // visible window with its id; without one, the one hidden window. Throws
    // AutomationError, naming the path, when no window has a step's id, when
    // two visible windows (or only several hidden ones) have it, and, with
    // bMustBeVisible, when the control found is hidden.
    HWND FindControlByPath(const std::vector<int>& path, bool bMustBeVisible) const;
    // A snapshot of a control found by its handle. To act on it, make a
    // ModalWindow on its parent and use its id: the actions find a control
    // among the children of the window they are made on.
    ControlInfo Describe(HWND hCtl) const;

    bool HasControl(int id) const;
    // The visible control with this id, searched through property pages and
    // through controls that host children (an in-place editor over a list);
    // AutomationError when there is none.
    ControlInfo Control(int id) const;
    HWND ControlHandle(int id) const;
    // The id of the control with the focus; 0 when the focus is elsewhere.
    int FocusId() const;

    // User actions. Each delivers posted messages before and after itself.
    // Actions on a disabled or hidden control do nothing and return false.
    bool Click(int id);
    // Focuses the edit (as a click does), selects all and types text one
    // character at a time; an empty text deletes the content.
    bool Type(int id, std::string_view text);
    // A key press for the focus window.
    void PressKey(Key key, Modifiers mods = {});
    // Focuses control id (as a click does), then presses the key.
    bool PressKeyOn(int id, Key key, Modifiers mods = {});
    // Moves the focus as a click on the control would, without clicking it.
    bool Focus(int id);
    bool SelectRow(int id, int row, Modifiers mods = {});
    bool DoubleClickRow(int id, int row);
    // Drops the list and picks item index (or the item with this exact text).
    bool Choose(int id, int index);
    bool Choose(int id, std::string_view text);
    // Uses the scroll bar to make row topIndex the first visible one.
    bool Scroll(int id, int topIndex);
    // Clicks an up-down control's arrow.
    bool Spin(int id, bool up);
    // Wizard sheet buttons.
    bool Back();
    bool Next();
    bool Finish();
    bool Cancel();
    // Message boxes: clicks the button with result id (IDOK, IDYES...).
    bool Answer(int result);
    // Paints the owner-drawn rows of control id that are waiting (or all
    // visible rows) into hDC; returns the number drawn.
    int PaintOwnerDrawn(int id, HDC hDC, bool all);

private:
    HWND m_hWnd;
};

}  // namespace automation
