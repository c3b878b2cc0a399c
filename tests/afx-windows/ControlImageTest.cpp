// Bitmaps on buttons and statics: what BM_SETIMAGE / BM_GETIMAGE and
// STM_SETIMAGE / STM_GETIMAGE return, and where the snapshot says the
// control draws its bitmap.
#include <gtest/gtest.h>

#include "LogDialog.h"
#include "afx/Automation.h"
#include "afx/CBitmap.h"
#include "afx/CButton.h"
#include "afx/CStatic.h"
#include "afx/ControlMessages.h"
#include "afx/Geometry.h"
#include "afx/WindowStyles.h"

using automation::ModalWindow;

namespace {

constexpr int kBitmapButton = 601, kPicture = 602, kCentredPicture = 603, kPlainButton = 604;

// Three by two pixels, red at the top left and blue at the bottom right.
constexpr const char* kSmall = "BITMAP 3 2\nCOLOR r FF0000\nCOLOR g 00FF00\nCOLOR b 0000FF\nPIXELS\nrgg\nggb\n";
constexpr const char* kLarge = "BITMAP 4 4\nCOLOR w FFFFFF\nPIXELS\nwwww\nwwww\nwwww\nwwww\n";

enum class Image { None, Small, Large };

struct MessageCase {
    const char* name;
    int id;
    UINT message;
    WPARAM type;
    Image image;     // lParam of a set message
    Image expected;  // the handle returned
};

}  // namespace

TEST(ControlImageTest, SetAndGetReturnTheImageHandles) {
    const std::vector<MessageCase> cases = {
        {"button starts without", kBitmapButton, BM_GETIMAGE, IMAGE_BITMAP, Image::None, Image::None},
        {"button first set", kBitmapButton, BM_SETIMAGE, IMAGE_BITMAP, Image::Small, Image::None},
        {"button get", kBitmapButton, BM_GETIMAGE, IMAGE_BITMAP, Image::None, Image::Small},
        {"button get as icon", kBitmapButton, BM_GETIMAGE, IMAGE_ICON, Image::None, Image::None},
        {"button second set", kBitmapButton, BM_SETIMAGE, IMAGE_BITMAP, Image::Large, Image::Small},
        {"button unknown type ignored", kBitmapButton, BM_SETIMAGE, 7, Image::Small, Image::None},
        {"button keeps the second", kBitmapButton, BM_GETIMAGE, IMAGE_BITMAP, Image::None, Image::Large},
        {"static starts without", kPicture, STM_GETIMAGE, IMAGE_BITMAP, Image::None, Image::None},
        {"static first set", kPicture, STM_SETIMAGE, IMAGE_BITMAP, Image::Large, Image::None},
        {"static second set", kPicture, STM_SETIMAGE, IMAGE_BITMAP, Image::Small, Image::Large},
        {"static get", kPicture, STM_GETIMAGE, IMAGE_BITMAP, Image::None, Image::Small},
        {"static get as icon", kPicture, STM_GETIMAGE, IMAGE_ICON, Image::None, Image::None},
        {"centred static set", kCentredPicture, STM_SETIMAGE, IMAGE_BITMAP, Image::Small, Image::None},
        {"plain button set", kPlainButton, BM_SETIMAGE, IMAGE_BITMAP, Image::Small, Image::None},
    };
    CBitmap small, large;
    ASSERT_TRUE(small.LoadFromText(kSmall));
    ASSERT_TRUE(large.LoadFromText(kLarge));
    auto handle = [&](Image image) -> LPARAM {
        if (image == Image::None) return 0;
        return reinterpret_cast<LPARAM>(image == Image::Small ? small.GetSafeHandle() : large.GetSafeHandle());
    };
    DialogTemplate tmpl = MakeTemplate(916, 200, 120);
    AddItem(tmpl, kBitmapButton, WC_BUTTON, WS_TABSTOP | BS_PUSHBUTTON | BS_BITMAP, "Text", 5, 5, 40, 20);
    AddItem(tmpl, kPicture, WC_STATIC, SS_BITMAP, "", 60, 5, 40, 20);
    AddItem(tmpl, kCentredPicture, WC_STATIC, SS_BITMAP | SS_CENTERIMAGE, "", 110, 5, 40, 20);
    AddItem(tmpl, kPlainButton, WC_BUTTON, WS_TABSTOP | BS_PUSHBUTTON, "Plain", 5, 40, 40, 20);
    AddItem(tmpl, IDCANCEL, WC_BUTTON, WS_TABSTOP | BS_PUSHBUTTON, "Cancel", 60, 40, 40, 20);
    CLogDialog dlg(tmpl);
    automation::PushModalHandler([&](ModalWindow& w) {
        for (const MessageCase& c : cases)
            EXPECT_EQ(::SendMessage(w.ControlHandle(c.id), c.message, c.type, handle(c.image)), handle(c.expected)) << c.name;

        // The MFC wrappers send the same messages.
        CButton button;
        button.Attach(w.ControlHandle(kBitmapButton));
        EXPECT_EQ(button.GetBitmap(), large.GetSafeHandle());
        EXPECT_EQ(button.SetBitmap(small), large.GetSafeHandle());
        CStatic picture;
        picture.Attach(w.ControlHandle(kPicture));
        EXPECT_EQ(picture.GetBitmap(), small.GetSafeHandle());
        button.Detach();
        picture.Detach();

        // The button centres its bitmap, one pixel further while pushed.
        const automation::ControlInfo buttonInfo = w.Describe(w.ControlHandle(kBitmapButton));
        const LONG cx = buttonInfo.rect.right - buttonInfo.rect.left, cy = buttonInfo.rect.bottom - buttonInfo.rect.top;
        EXPECT_EQ(CRect(buttonInfo.imageRect), CRect((cx - 3) / 2, (cy - 2) / 2, (cx - 3) / 2 + 3, (cy - 2) / 2 + 2));
        EXPECT_EQ(buttonInfo.imageBits, small.GetBits());
        ::SendMessage(w.ControlHandle(kBitmapButton), BM_SETSTATE, TRUE, 0);
        const RECT pushed = w.Describe(w.ControlHandle(kBitmapButton)).imageRect;
        EXPECT_EQ(pushed.left, buttonInfo.imageRect.left + 1);
        EXPECT_EQ(pushed.top, buttonInfo.imageRect.top + 1);
        ::SendMessage(w.ControlHandle(kBitmapButton), BM_SETSTATE, FALSE, 0);

        // A picture static takes its bitmap's size and draws it at its top left.
        const automation::ControlInfo pictureInfo = w.Describe(w.ControlHandle(kPicture));
        EXPECT_EQ(pictureInfo.rect.right - pictureInfo.rect.left, 3);
        EXPECT_EQ(pictureInfo.rect.bottom - pictureInfo.rect.top, 2);
        EXPECT_EQ(CRect(pictureInfo.imageRect), CRect(0, 0, 3, 2));
        EXPECT_EQ(pictureInfo.imageBits, small.GetBits());

        // With SS_CENTERIMAGE it keeps its size and centres the bitmap.
        const automation::ControlInfo centredInfo = w.Describe(w.ControlHandle(kCentredPicture));
        const LONG ccx = centredInfo.rect.right - centredInfo.rect.left, ccy = centredInfo.rect.bottom - centredInfo.rect.top;
        EXPECT_GT(ccx, 3);
        EXPECT_EQ(CRect(centredInfo.imageRect), CRect((ccx - 3) / 2, (ccy - 2) / 2, (ccx - 3) / 2 + 3, (ccy - 2) / 2 + 2));

        // A button without BS_BITMAP keeps its text and draws no bitmap.
        EXPECT_TRUE(w.Describe(w.ControlHandle(kPlainButton)).imageBits.empty());

        // The handle of a deleted bitmap stays with the control but draws nothing.
        small.DeleteObject();
        EXPECT_NE(::SendMessage(w.ControlHandle(kPicture), STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
        EXPECT_TRUE(w.Describe(w.ControlHandle(kPicture)).imageBits.empty());
        EXPECT_TRUE(w.Describe(w.ControlHandle(kBitmapButton)).imageBits.empty());

        // The dialog manager moving the default look keeps BS_BITMAP.
        EXPECT_EQ(w.FocusId(), kBitmapButton);
        EXPECT_EQ(static_cast<DWORD>(::GetWindowLongPtr(w.ControlHandle(kBitmapButton), GWL_STYLE)) & (BS_BITMAP | BS_TYPEMASK),
                  BS_BITMAP | BS_DEFPUSHBUTTON);
        w.Click(IDCANCEL);
    });
    dlg.DoModal();
    automation::ClearModalHandlers();
}
