// Where the automation says a control is: pixels in its parent's client area
// and in the modal window's, and the dialog units a template gave it, read
// back exactly for any template numbers and for both template fonts.
#include <gtest/gtest.h>

#include "afx/Automation.h"
#include "afx/CDialog.h"
#include "afx/DialogUnits.h"
#include "afx/Window.h"
#include "support/TestTemplate.h"

using automation::ModalWindow;

namespace {

// Position and size in dialog units, in the order AddItem takes them; cx and cy are extents, not
// the right and bottom edges.
struct Place {
    int x, y, cx, cy;
};

// Template numbers, odd ones included, so that every rounding of the
// conversion to pixels is met.
constexpr Place kPlaces[] = {{0, 0, 1, 1},       {59, 14, 14, 14}, {101, 14, 50, 14}, {227, 57, 125, 12},
                             {178, 96, 222, 72}, {3, 7, 11, 9},    {355, 171, 57, 5}, {1, 1, 413, 178}};

// Dialog holding one static control per entry of kPlaces, in the font face it is given, so that
// the same numbers are converted with different base units.
class CPlacementDialog : public CDialog {
public:
    explicit CPlacementDialog(const char* face) {
        // The last place ends exactly at these numbers: 1 + 413 = 414 across and 1 + 178 = 179
        // down.
        m_tmpl = MakeTemplate(981, 414, 179);
        m_tmpl.faceName = face;
        // Ids run from 100 in the order of kPlaces. The test counts the same way, so both loops
        // must keep this order.
        int id = 100;
        for (const Place& p : kPlaces) AddItem(m_tmpl, id++, WC_STATIC, 0, "", p.x, p.y, p.cx, p.cy);
        InitModalIndirect(&m_tmpl);
    }

private:
    // A member, because the dialog is initialised from its address; it has to last until DoModal
    // has returned.
    DialogTemplate m_tmpl;
};

}  // namespace

TEST(ControlPlacement, DialogUnitsAndPixelsOfTemplateControls) {
    for (const char* face : {"新細明體", "宋体"}) {
        CPlacementDialog dialog(face);
        // Pushed before DoModal, which does not return until the handler has closed the dialog
        // with Escape.
        automation::PushModalHandler([&](ModalWindow& w) {
            const DialogBaseUnits base = GetDialogBaseUnits(face, 9);
            int id = 100;
            for (const Place& p : kPlaces) {
                const automation::ControlInfo info = w.Control(id++);
                ASSERT_TRUE(info.hasDialogUnits);
                EXPECT_EQ(info.dialogUnits.left, p.x) << face << " " << p.x;
                EXPECT_EQ(info.dialogUnits.top, p.y) << face << " " << p.y;
                // The rectangle holds edges, so sizes are differences: {59, 14, 14, 14} should
                // read back as left 59 and right 73.
                EXPECT_EQ(info.dialogUnits.right - info.dialogUnits.left, p.cx) << face << " " << p.cx;
                EXPECT_EQ(info.dialogUnits.bottom - info.dialogUnits.top, p.cy) << face << " " << p.cy;
                EXPECT_EQ(info.rectInParent.left, DialogUnitsToPixelsX(p.x, base));
                EXPECT_EQ(info.rectInParent.bottom - info.rectInParent.top, DialogUnitsToPixelsY(p.cy, base));
                EXPECT_EQ(info.rect.left, info.rectInParent.left) << "a dialog's control: its parent is the window";
            }
            // Moved by code, a control reports where it now stands.
            ::MoveWindow(::GetDlgItem(w.Handle(), 101), 7, 9, 30, 20);
            // Read afresh after the move: 7 + 30 = 37 on the right and 9 + 20 = 29 at the bottom.
            // The second template place had put this control elsewhere.
            const automation::ControlInfo moved = w.Control(101);
            EXPECT_EQ(moved.rectInParent.left, 7);
            EXPECT_EQ(moved.rectInParent.top, 9);
            EXPECT_EQ(moved.rectInParent.right, 37);
            EXPECT_EQ(moved.rectInParent.bottom, 29);
            w.PressKey(automation::Key::Escape);
        });
        dialog.DoModal();
    }
}

TEST(ControlPlacement, ChildWindowsOfControlsArePlacedInTheirParent) {
    DialogTemplate tmpl = MakeTemplate(982);
    AddItem(tmpl, 781, WC_LISTBOX, WS_BORDER, "", 20, 30, 100, 60);
    CDialog dialog;
    dialog.InitModalIndirect(&tmpl);
    automation::PushModalHandler([&](ModalWindow& w) {
        const HWND hList = ::GetDlgItem(w.Handle(), 781);
        // The editor is a child of the list, not of the dialog, so it is described by its handle
        // and not looked up by id.
        const HWND hEditor = CreateWindowEx(0, WC_EDIT, "", WS_CHILD | WS_VISIBLE, 12, 16, 50, 14, hList, 745);
        const automation::ControlInfo list = w.Control(781);
        const automation::ControlInfo editor = w.Describe(hEditor);
        EXPECT_EQ(editor.rectInParent.left, 12);
        EXPECT_EQ(editor.rectInParent.top, 16);
        POINT origin{0, 0};
        ClientToScreen(hList, &origin);
        POINT windowOrigin{0, 0};
        ClientToScreen(w.Handle(), &windowOrigin);
        // The two screen origins differ by the offset of the list's client area within the
        // window's; the editor's own 12 is added to that.
        EXPECT_EQ(editor.rect.left, origin.x - windowOrigin.x + 12) << "in the window, inside the list's border";
        EXPECT_GE(editor.rect.left, list.rect.left + 12);
        w.PressKey(automation::Key::Escape);
    });
    dialog.DoModal();
}
