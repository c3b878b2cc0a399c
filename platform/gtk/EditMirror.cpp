/*
 * Converts between GTK's character positions and the framework's byte positions, with m_strText as
 * the common text. The signal handlers stop GTK's change and pass the equivalent selection and
 * keys to the owner's Act; UpdateContent later shows the result. It sets the text before the
 * selection, because the selection is counted in the new text. Its own calls on the entry raise
 * the same insert and delete signals, which IsUpdating lets through.
 */
#include "EditMirror.h"

#include <algorithm>

#include "GtkStyle.h"
#include "TopLevelMirror.h"
#include "afx/ControlMessages.h"
#include "afx/MessagePump.h"
#include "afx/ModalLoop.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"

CEditMirror::CEditMirror(CTopLevelMirror& owner, HWND hWnd) : CControlMirror(owner, hWnd) {
    GtkWidget* pEntry = gtk_entry_new();
    // A width of one character keeps the entry as narrow as its rectangle.
    gtk_entry_set_width_chars(GTK_ENTRY(pEntry), 1);
    gtk_entry_set_has_frame(GTK_ENTRY(pEntry), (Style() & WS_BORDER) || (GetWindowLongPtr(hWnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE));
    if (Style() & ES_PASSWORD) gtk_entry_set_visibility(GTK_ENTRY(pEntry), FALSE);
    if (Style() & ES_READONLY) gtk_editable_set_editable(GTK_EDITABLE(pEntry), FALSE);
    const DWORD align = Style() & (ES_CENTER | ES_RIGHT);
    // With both alignment bits set, neither comparison matches and the text is left-aligned.
    gtk_entry_set_alignment(GTK_ENTRY(pEntry), align == ES_CENTER ? 0.5f : align == ES_RIGHT ? 1.0f : 0.0f);
    g_signal_connect(pEntry, "insert-text", G_CALLBACK(OnInsertText), this);
    g_signal_connect(pEntry, "delete-text", G_CALLBACK(OnDeleteText), this);
    g_signal_connect(pEntry, "preedit-changed", G_CALLBACK(OnPreeditChanged), this);
    TrackFocus(pEntry);
    SetWidget(pEntry);
}

// In "aéb", where é takes two bytes, character 2 is byte 3. A position past the end gives the
// text's full length.
int CEditMirror::ByteOffset(int nChar) const {
    const char* p = g_utf8_offset_to_pointer(m_strText.c_str(), std::min<glong>(nChar, g_utf8_strlen(m_strText.c_str(), -1)));
    return static_cast<int>(p - m_strText.c_str());
}

// The reverse of ByteOffset: byte 3 of "aéb" is character 2. The clamp keeps the pointer inside
// the text.
int CEditMirror::CharOffset(const std::string& text, int nByte) const {
    nByte = std::clamp(nByte, 0, static_cast<int>(text.size()));
    return static_cast<int>(g_utf8_pointer_to_offset(text.c_str(), text.c_str() + nByte));
}

void CEditMirror::OnInsertText(GtkEditable* pEditable, gchar* text, gint nLength, gint* pPosition, gpointer self) {
    auto* pThis = static_cast<CEditMirror*>(self);
    if (pThis->m_owner.IsUpdating()) return;
    g_signal_stop_emission_by_name(pEditable, "insert-text");
    // GTK's text need not end in a null when a length is given; a negative length means that it
    // does.
    const std::string typed = nLength < 0 ? std::string(text) : std::string(text, static_cast<size_t>(nLength));
    const int at = pThis->ByteOffset(*pPosition);
    const HWND hWnd = pThis->Handle();
    pThis->m_owner.Act(hWnd, [=] {
        if (!automation::input::Focus(hWnd)) return;
        // An empty selection puts the caret where GTK would have inserted.
        SendMessage(hWnd, EM_SETSEL, static_cast<WPARAM>(at), at);
        // Each character goes through the input dispatch as typed.
        automation::input::TypeChars(hWnd, typed);
    });
}

void CEditMirror::OnDeleteText(GtkEditable* pEditable, gint nStart, gint nEnd, gpointer self) {
    auto* pThis = static_cast<CEditMirror*>(self);
    if (pThis->m_owner.IsUpdating()) return;
    g_signal_stop_emission_by_name(pEditable, "delete-text");
    const int from = pThis->ByteOffset(nStart);
    // A negative end is GTK's way of saying up to the end of the text.
    const int to = nEnd < 0 ? static_cast<int>(pThis->m_strText.size()) : pThis->ByteOffset(nEnd);
    // An empty range must stop here: with nothing selected, the Delete key would remove the
    // character after the caret.
    if (from >= to) return;
    const HWND hWnd = pThis->Handle();
    pThis->m_owner.Act(hWnd, [=] {
        if (!automation::input::Focus(hWnd)) return;
        // Backspace takes this path too, as GTK reports it as a range. After the é of "aéb" it is
        // characters 1 to 2, so bytes 1 to 3 are selected and deleted.
        SendMessage(hWnd, EM_SETSEL, static_cast<WPARAM>(from), to);
        automation::input::Message(hWnd, WM_KEYDOWN, VK_DELETE, 1);
    });
}

void CEditMirror::OnPreeditChanged(GtkEntry* pEntry, gchar* preedit, gpointer) {
    // While an input method composes, Return and Escape are its own.
    g_object_set_data(G_OBJECT(pEntry), kPreeditKey, (preedit && *preedit) ? GINT_TO_POINTER(1) : nullptr);
}

void CEditMirror::UpdateContent(const ControlView& info) {
    GtkEntry* pEntry = GTK_ENTRY(Widget());
    // Setting the text resets the entry's caret and selection, so it is done only on a difference.
    // The entry itself is compared as well, in case it no longer shows m_strText.
    if (info.text != m_strText || info.text != gtk_entry_get_text(pEntry)) {
        m_strText = info.text;
        gtk_entry_set_text(pEntry, info.text.c_str());
    }
    if (!info.focused) {
        // An edit that lost the focus hides its selection, unless it keeps
        // it on purpose (ES_NOHIDESEL).
        gint a = 0, b = 0;
        if (!(Style() & ES_NOHIDESEL) && gtk_editable_get_selection_bounds(GTK_EDITABLE(pEntry), &a, &b))
            gtk_editable_select_region(GTK_EDITABLE(pEntry), a, a);
    } else {
        DWORD start = 0, end = 0;
        SendMessage(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        const int a = CharOffset(m_strText, static_cast<int>(start));
        const int b = CharOffset(m_strText, static_cast<int>(end));
        gint shownA = 0, shownB = 0;
        const bool bHasSel = gtk_editable_get_selection_bounds(GTK_EDITABLE(pEntry), &shownA, &shownB);
        if (!bHasSel) shownA = shownB = gtk_editable_get_position(GTK_EDITABLE(pEntry));
        // The order of the ends is ignored, so a matching selection made from right to left keeps
        // its caret at the left end; selecting again would move it to b.
        if (std::min(shownA, shownB) != a || std::max(shownA, shownB) != b)
            gtk_editable_select_region(GTK_EDITABLE(pEntry), a, b);
    }
}
