/*
 * Shows a framework edit in a GtkTextView while the framework's text stays the authority. A user's
 * insertion or deletion is stopped before GTK applies it, its place converted to a byte offset,
 * and the edit replayed through the owner's Act. The result comes back through UpdateContent,
 * which rewrites the buffer and selection. Those writes raise the same buffer signals, so they
 * must happen while the owner's IsUpdating is true, or they would be replayed as typing. Both
 * offset conversions read m_strText, which must therefore match what the buffer shows.
 */
#include "MultiLineEditMirror.h"

#include <algorithm>

#include "GtkStyle.h"
#include "TopLevelMirror.h"
#include "afx/ControlMessages.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"

namespace {

// The framework's text as GTK shows it: line breaks without their '\r'.
std::string ShownText(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    for (char c : text)
        if (c != '\r') shown += c;
    return shown;
}

// Bytes in a UTF-8 character, told by its first byte: 0x41 gives 1, 0xC3 gives 2, 0xE2 gives 3. It
// must be called at the start of a character.
size_t CharLength(unsigned char c) { return c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4; }

}  // namespace

CMultiLineEditMirror::CMultiLineEditMirror(CTopLevelMirror& owner, HWND hWnd) : CControlMirror(owner, hWnd) {
    m_pView = GTK_TEXT_VIEW(gtk_text_view_new());
    gtk_text_view_set_left_margin(m_pView, 3);
    gtk_text_view_set_right_margin(m_pView, 3);
    gtk_text_view_set_wrap_mode(m_pView, (Style() & ES_AUTOHSCROLL) ? GTK_WRAP_NONE : GTK_WRAP_WORD_CHAR);
    if (Style() & ES_READONLY) gtk_text_view_set_editable(m_pView, FALSE);
    GtkTextBuffer* pBuffer = gtk_text_view_get_buffer(m_pView);
    // These handlers run before the buffer's default ones, which do the actual change, so stopping
    // the emission leaves the buffer untouched.
    g_signal_connect(pBuffer, "insert-text", G_CALLBACK(OnInsertText), this);
    g_signal_connect(pBuffer, "delete-range", G_CALLBACK(OnDeleteRange), this);
    GtkWidget* pScrolled = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(pScrolled), (Style() & WS_HSCROLL) ? GTK_POLICY_ALWAYS : GTK_POLICY_NEVER,
                                   (Style() & WS_VSCROLL) ? GTK_POLICY_ALWAYS : GTK_POLICY_NEVER);
    // Overlay bars would fade and float over the text; these keep their own space.
    gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(pScrolled), FALSE);
    const bool bFramed = (Style() & WS_BORDER) || (GetWindowLongPtr(hWnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(pScrolled), bFramed ? GTK_SHADOW_IN : GTK_SHADOW_NONE);
    gtk_container_add(GTK_CONTAINER(pScrolled), GTK_WIDGET(m_pView));
    // Focus belongs to the text view, while the scrolled window around it is the mirror's widget.
    TrackFocus(GTK_WIDGET(m_pView));
    SetWidget(pScrolled);
}

CMultiLineEditMirror::~CMultiLineEditMirror() {
    // The buffer is no widget: its handlers are not among those the widget
    // tree drops, and it may outlive this mirror.
    g_signal_handlers_disconnect_matched(gtk_text_view_get_buffer(m_pView), G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
}

// Walks the text by whole characters and passes over each '\r' without counting it. In "a\r\nb",
// shown offset 2, before the b, becomes byte 3. An offset past the end gives the text's size.
int CMultiLineEditMirror::FrameworkOffset(int nChar) const {
    size_t i = 0;
    for (int n = 0; i < m_strText.size() && n < nChar;) {
        if (m_strText[i] == '\r') {
            ++i;
            continue;
        }
        i += CharLength(static_cast<unsigned char>(m_strText[i]));
        ++n;
    }
    // A position never falls between '\r' and '\n'.
    while (i < m_strText.size() && m_strText[i] == '\r') ++i;
    // A multi-byte character cut off at the end of the text could carry i beyond it.
    return static_cast<int>(std::min(i, m_strText.size()));
}

// Counts the characters that start before nByte, leaving out '\r': in "a\r\nb", byte 3 becomes 2.
int CMultiLineEditMirror::ShownOffset(int nByte) const {
    int n = 0;
    for (size_t i = 0; i < m_strText.size() && static_cast<int>(i) < nByte;) {
        if (m_strText[i] != '\r') ++n;
        i += m_strText[i] == '\r' ? 1 : CharLength(static_cast<unsigned char>(m_strText[i]));
    }
    return n;
}

void CMultiLineEditMirror::OnInsertText(GtkTextBuffer* pBuffer, GtkTextIter* pWhere, gchar* text, gint nLength, gpointer self) {
    auto* pThis = static_cast<CMultiLineEditMirror*>(self);
    if (pThis->m_owner.IsUpdating()) return;
    g_signal_stop_emission_by_name(pBuffer, "insert-text");
    // GTK's text need not end in a null when a length is given, and the lambda needs a copy of its
    // own.
    const std::string typed = nLength < 0 ? std::string(text) : std::string(text, static_cast<size_t>(nLength));
    const int at = pThis->FrameworkOffset(gtk_text_iter_get_offset(pWhere));
    const HWND hWnd = pThis->Handle();
    pThis->m_owner.Act(hWnd, [hWnd, typed, at] {
        // Without the focus nothing is typed, and the text stays as it was.
        if (!automation::input::Focus(hWnd)) return;
        // Equal ends select nothing and set the caret where GTK wanted the insertion.
        SendMessage(hWnd, EM_SETSEL, static_cast<WPARAM>(at), at);
        // A line break is typed as Return.
        std::string chars;
        for (char c : typed) chars += c == '\n' ? '\r' : c;
        automation::input::TypeChars(hWnd, chars);
    });
}

void CMultiLineEditMirror::OnDeleteRange(GtkTextBuffer* pBuffer, GtkTextIter* pStart, GtkTextIter* pEnd, gpointer self) {
    auto* pThis = static_cast<CMultiLineEditMirror*>(self);
    if (pThis->m_owner.IsUpdating()) return;
    g_signal_stop_emission_by_name(pBuffer, "delete-range");
    // Adjusted below, so not const. Deleting the line break in "a\r\nb" starts at byte 2, steps
    // back to 1 and ends at 3, taking both bytes.
    int from = pThis->FrameworkOffset(gtk_text_iter_get_offset(pStart));
    const int to = pThis->FrameworkOffset(gtk_text_iter_get_offset(pEnd));
    // A line break deleted goes with its '\r'.
    while (from > 0 && from <= static_cast<int>(pThis->m_strText.size()) &&
           pThis->m_strText[static_cast<size_t>(from - 1)] == '\r')
        --from;
    // With nothing selected, a Delete key would remove the character after the caret instead.
    if (from >= to) return;
    const HWND hWnd = pThis->Handle();
    pThis->m_owner.Act(hWnd, [hWnd, from, to] {
        if (!automation::input::Focus(hWnd)) return;
        SendMessage(hWnd, EM_SETSEL, static_cast<WPARAM>(from), to);
        automation::input::Message(hWnd, WM_KEYDOWN, VK_DELETE, 1);
    });
}

void CMultiLineEditMirror::UpdateContent(const ControlView& info) {
    GtkTextBuffer* pBuffer = gtk_text_view_get_buffer(m_pView);
    // Replaced only when different, since setting the text also moves the cursor. Iterators do not
    // survive it, so they are fetched afterwards.
    if (info.text != m_strText) {
        m_strText = info.text;
        gtk_text_buffer_set_text(pBuffer, ShownText(m_strText).c_str(), -1);
    }
    GtkTextIter a, b;
    if (!info.focused) {
        // An edit that lost the focus hides its selection (unless ES_NOHIDESEL).
        if (!(Style() & ES_NOHIDESEL) && gtk_text_buffer_get_selection_bounds(pBuffer, &a, &b)) {
            gtk_text_buffer_place_cursor(pBuffer, &a);
        }
        return;
    }
    DWORD start = 0, end = 0;
    SendMessage(Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    gtk_text_buffer_get_iter_at_offset(pBuffer, &a, ShownOffset(static_cast<int>(start)));
    gtk_text_buffer_get_iter_at_offset(pBuffer, &b, ShownOffset(static_cast<int>(end)));
    GtkTextIter shownA, shownB;
    // The result can be ignored: with no selection both iterators are set to the cursor, so the
    // comparison also covers a plain caret.
    gtk_text_buffer_get_selection_bounds(pBuffer, &shownA, &shownB);
    // Touching the selection only on a difference keeps an update from scrolling the view back to
    // the caret.
    if (!gtk_text_iter_equal(&shownA, &a) || !gtk_text_iter_equal(&shownB, &b)) {
        // The insertion mark goes to the end of the range and the other mark to its start, so the
        // scroll below follows the end.
        gtk_text_buffer_select_range(pBuffer, &b, &a);
        gtk_text_view_scroll_mark_onscreen(m_pView, gtk_text_buffer_get_insert(pBuffer));
    }
}
