// Dialog fonts: a template's font is one font object, owned by the dialog and
// sent with WM_SETFONT to the dialog and to each control as it is created;
// text widths are measured in a window's font, as it draws.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogDialog.h"
#include "afx/Automation.h"
#include "afx/CFont.h"
#include "afx/CImageDC.h"
#include "afx/TextMeasure.h"
#include "afx/WindowStyles.h"

using automation::ModalWindow;

namespace {

constexpr int kEdit = 101;
constexpr int kList = 102;
constexpr int kView = 103;

DialogTemplate FontTemplate(const char* face, bool bSetFont = true) {
    DialogTemplate tmpl = MakeTemplate(940);
    tmpl.faceName = face;
    if (!bSetFont) tmpl.style &= ~DS_SETFONT;
    AddItem(tmpl, kEdit, WC_EDIT, WS_TABSTOP, "", 5, 5);
    AddItem(tmpl, kList, WC_LISTBOX, LBS_NOTIFY | WS_TABSTOP, "", 5, 25, 60, 40);
    AddItem(tmpl, kView, WC_LISTVIEW, LVS_REPORT | WS_TABSTOP, "", 70, 25, 100, 60);
    return tmpl;
}

// Records, at WM_INITDIALOG, the font of the dialog and of every control.
class CFontDialog : public CLogDialog {
public:
    using CLogDialog::CLogDialog;
    CFont* m_pInitFont = nullptr;
    std::vector<CFont*> m_controlFonts;
    BOOL OnInitDialog() override {
        m_pInitFont = GetFont();
        for (int id : {kEdit, kList, kView}) m_controlFonts.push_back(GetDlgItem(id)->GetFont());
        return CLogDialog::OnInitDialog();
    }
};

// The width of text drawn in font, from a device context.
int DrawnWidth(CFont* pFont, const char* text) {
    CImageDC dc(10, 10);
    dc.SelectObject(pFont);
    return dc.GetTextExtent(text).cx;
}

class DialogFontTest : public ::testing::Test {
protected:
    void TearDown() override { automation::ClearModalHandlers(); }
};

TEST_F(DialogFontTest, TheTemplateFontIsOneObjectSentToTheDialogAndEveryControl) {
    for (const char* face : {"新細明體", "宋体"}) {
        SCOPED_TRACE(face);
        CFontDialog dlg(FontTemplate(face));
        automation::PushModalHandler([&](ModalWindow& w) {
            CFont* pFont = dlg.GetFont();
            ASSERT_NE(pFont, nullptr);
            EXPECT_EQ(pFont->GetFaceName(), face);
            EXPECT_EQ(pFont->GetHeight(), -12) << "9 pt at 96 DPI";
            EXPECT_EQ(dlg.m_pInitFont, pFont) << "the dialog has its font before WM_INITDIALOG";
            EXPECT_EQ(dlg.m_controlFonts, (std::vector<CFont*>{pFont, pFont, pFont})) << "each control got it at creation";
            w.Cancel();
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
}

TEST_F(DialogFontTest, ATemplateWithoutSetFontLeavesTheDefaultFont) {
    CFontDialog dlg(FontTemplate("新細明體", false));
    automation::PushModalHandler([&](ModalWindow& w) {
        EXPECT_EQ(dlg.GetFont(), nullptr);
        EXPECT_EQ(dlg.m_controlFonts, (std::vector<CFont*>{nullptr, nullptr, nullptr}));
        w.Cancel();
    });
    dlg.DoModal();
}

// Measuring (list view column sizing) and drawing agree: both use the
// window's font, also after the page gives a control another one.
TEST_F(DialogFontTest, TextIsMeasuredInTheWindowsFont) {
    CFont big;
    big.CreatePointFont(200, "新細明體");
    const char* kText = "2330 台積電";
    CFontDialog dlg(FontTemplate("宋体"));
    automation::PushModalHandler([&](ModalWindow& w) {
        HWND hView = w.ControlHandle(kView);
        EXPECT_EQ(AfxGetTextWidth(hView, kText), DrawnWidth(dlg.GetFont(), kText));
        dlg.GetDlgItem(kView)->SetFont(&big);
        EXPECT_EQ(AfxGetTextWidth(hView, kText), DrawnWidth(&big, kText));
        EXPECT_GT(DrawnWidth(&big, kText), DrawnWidth(dlg.GetFont(), kText));
        EXPECT_EQ(AfxGetTextWidth(hView, ""), 0);
        w.Cancel();
    });
    dlg.DoModal();
    // A window without a font measures in the default one.
    EXPECT_EQ(AfxGetTextWidth(nullptr, kText), DrawnWidth(AfxGetDefaultFont(), kText));
}

}  // namespace
