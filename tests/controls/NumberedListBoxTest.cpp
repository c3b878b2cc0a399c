// The two numbered lists share everything but the text area: drawn over the
// same rows, their number columns and separators match pixel for pixel, and
// only the inside of the text area differs.
#include <gtest/gtest.h>

#include <memory>

#include "controls/ListHostDialog.h"
#include "controls/RowProbe.h"
#include "ui/controls/ListBoxItem.h"
#include "ui/controls/ListBoxItem2.h"

using automation::ModalWindow;

namespace {

struct Rendering {
    std::unique_ptr<CImageDC> image;
    CRect rows[3];
};

// Rows of a code and a name, a subtitle and the blank end row; row 0
// selected and focused.
template <class TList>
Rendering Render() {
    CListHostDialog<TList> dlg;
    Rendering r;
    automation::PushModalHandler([&](ModalWindow& w) {
        for (const char* text : {"2330 台積電", "電子類:", " "}) dlg.m_list.AddString(text);
        CNumberedListBox& list = dlg.m_list;
        list.SetHighlight(TRUE);
        w.SelectRow(kListId, 0);
        r.image = PaintRows(w, dlg.m_list, kGreen);
        for (int i = 0; i < 3; ++i) dlg.m_list.GetItemRect(i, &r.rows[i]);
        EXPECT_EQ(list.m_nTextOffset, RowLayout(*r.image).nNumberWidth);
        dlg.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    automation::ClearModalHandlers();
    return r;
}

TEST(NumberedListBoxTest, OnlyTheTextAreaDiffers) {
    const Rendering a = Render<CListBoxItem>();
    const Rendering b = Render<CListBoxItem2>();
    ASSERT_TRUE(a.image && b.image);
    const RowLayout layout(*a.image);
    int nInsideDifferences = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const CRect& row = a.rows[i];
        const CRect number = layout.NumberColumn(row);
        EXPECT_EQ(CountDifferences(*a.image, number, *b.image, number.TopLeft()), 0) << "number column";
        const CRect t = layout.TextArea(row);
        const CRect separator(t.left, t.bottom - 1, t.right, t.bottom);
        EXPECT_EQ(CountDifferences(*a.image, separator, *b.image, separator.TopLeft()), 0) << "separator";
        CRect inside = t;
        inside.DeflateRect(1, 1);
        nInsideDifferences += CountDifferences(*a.image, inside, *b.image, inside.TopLeft());
    }
    EXPECT_GT(nInsideDifferences, 0) << "the text areas are the classes' own";
}

}  // namespace
