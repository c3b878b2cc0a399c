// One keystroke in a real window of a dialog that holds a list view of
// 200,000 rows: the key goes to the edit through GTK, the dialog answers the
// change by moving the list's selection (as a search does), and the window
// is brought in step and drawn. Run under a display (xvfb-run -a).
#include <benchmark/benchmark.h>

#ifndef SHEETPORT_NO_GTK
#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "GtkFrame.h"
#include "afx/Automation.h"
#include "afx/CDialog.h"
#include "afx/CListCtrl.h"
#include "afx/ControlMessages.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"
#include "platform/gtk/GtkBackendLoader.h"
#include "support/TestTemplate.h"

namespace {

constexpr int IDC_TEXT = 101;
constexpr int IDC_ROWS = 102;
// The row count is also the modulus in OnCommand, so any row computed there is an index the list
// has.
constexpr int kRows = 200000;

class CRowsDialog : public CDialog {
public:
    CRowsDialog() : m_tmpl(MakeTemplate(960, 260, 180, "Rows")) {
        AddItem(m_tmpl, IDC_TEXT, WC_EDIT, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, "", 5, 5, 120, 12);
        AddItem(m_tmpl, IDC_ROWS, WC_LISTVIEW, WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, "", 5, 22, 250, 150);
        // The dialog is handed a pointer to its own member, so m_tmpl has to be complete here and
        // live as long as the dialog object.
        InitModalIndirect(&m_tmpl);
    }
    CListCtrl m_rows;

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_rows.SubclassDlgItem(IDC_ROWS, this);
        m_rows.InsertColumn(0, "Code", LVCFMT_LEFT, 80);
        m_rows.InsertColumn(1, "Name", LVCFMT_LEFT, 160);
        // Redraw stays off while the rows go in, so 200,000 inserts do not each ask for a repaint.
        // It has to be turned on again before the first frame is drawn.
        m_rows.SendMessage(WM_SETREDRAW, FALSE);
        for (int i = 0; i < kRows; ++i) {
            // Codes run from "100000.TW" to "299999.TW", so each row has its own text of the same
            // length.
            const std::string code = std::to_string(100000 + i) + ".TW";
            m_rows.InsertItem(i, code.c_str());
            m_rows.SetItemText(i, 1, ("Name " + code).c_str());
        }
        m_rows.SendMessage(WM_SETREDRAW, TRUE);
        GetDlgItem(IDC_TEXT)->SetFocus();
        // FALSE tells the dialog that the handler has set the focus itself. The keys sent later go
        // to whatever holds the focus, so the edit must keep it.
        return FALSE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == IDC_TEXT && HIWORD(wParam) == EN_CHANGE) {
            // The text grows by one character a key, so each key selects another row: length 1
            // gives row 37, length 2 row 74, length 30 row 1110.
            const int row = (GetDlgItem(IDC_TEXT)->GetWindowTextLength() * 37) % kRows;
            // Index -1 addresses all rows. Only the selected bit is in the mask, so this clears
            // the old selection and leaves the focus to the next call.
            m_rows.SetItemState(-1, 0, LVIS_SELECTED);
            m_rows.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        }
        return CDialog::OnCommand(wParam, lParam);
    }

private:
    DialogTemplate m_tmpl;
};

// Returns the last visible toplevel in GTK's list, or nullptr if none is visible. Freeing the list
// releases its nodes only, not the windows.
GtkWindow* ShownWindow() {
    GtkWindow* pFound = nullptr;
    GList* pList = gtk_window_list_toplevels();
    for (GList* p = pList; p; p = p->next)
        if (gtk_widget_get_visible(GTK_WIDGET(p->data))) pFound = GTK_WINDOW(p->data);
    g_list_free(pList);
    return pFound;
}

void SendKey(GtkWindow* pWindow, GdkEventType type, guint keyval) {
    GdkEvent* pEvent = gdk_event_new(type);
    // The event owns a reference to its window, which gdk_event_free drops; without the extra ref
    // the real window would lose one with each key.
    pEvent->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(GTK_WIDGET(pWindow))));
    pEvent->key.send_event = TRUE;
    pEvent->key.time = GDK_CURRENT_TIME;
    pEvent->key.keyval = keyval;
    GdkSeat* pSeat = gdk_display_get_default_seat(gdk_display_get_default());
    gdk_event_set_device(pEvent, gdk_seat_get_keyboard(pSeat));
    GdkKeymapKey* pKeys = nullptr;
    gint nKeys = 0;
    // Takes the first hardware key that yields this keyval. If the keymap has none, the keycode
    // stays 0 and the keyval alone names the key.
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()), keyval, &pKeys, &nKeys) && nKeys)
        pEvent->key.hardware_keycode = static_cast<guint16>(pKeys[0].keycode);
    g_free(pKeys);
    // Dispatches the event directly instead of queueing it, so the handling falls inside the timed
    // iteration.
    gtk_main_do_event(pEvent);
    gdk_event_free(pEvent);
}

void BM_KeystrokeBeside200000Rows(benchmark::State& state) {
    static bool s_bLoaded = false;
    std::string error;
    if (!s_bLoaded && !gtkbackend::Load(error)) {
        state.SkipWithError(("no display: " + error).c_str());
        return;
    }
    s_bLoaded = true;
    CRowsDialog dialog;
    // DoModal blocks until the dialog closes, so the whole measurement runs in a handler that is
    // registered beforehand and called while the window is open.
    automation::PushModalHandler([&](automation::ModalWindow& w) {
        GtkWindow* pWindow = ShownWindow();
        // The first frame, with the window's initial layout, is drawn before timing starts.
        DrawNextFrame(pWindow, 600, 400);
        for (auto _ : state) {
            SendKey(pWindow, GDK_KEY_PRESS, GDK_KEY_a);
            SendKey(pWindow, GDK_KEY_RELEASE, GDK_KEY_a);
            DrawNextFrame(pWindow, 600, 400);
        }
        // Each press must add exactly one character, so after 30 iterations the edit holds 30. Any
        // other length turns the result into an error instead of a misleading time.
        const int typed = w.Control(IDC_TEXT).text.size();
        if (typed != static_cast<int>(state.iterations())) state.SkipWithError("the keystrokes did not reach the edit");
        // Closes the dialog, which lets DoModal return.
        w.PressKey(automation::Key::Escape);
    });
    dialog.DoModal();
}
BENCHMARK(BM_KeystrokeBeside200000Rows)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
#endif
