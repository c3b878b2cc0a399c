/*
 * Holds what the control mirrors share: owning the GTK widget, keeping it in step with the
 * framework's window, and choosing the mirror class for a window. A derived constructor builds its
 * widgets and hands the outermost one to SetWidget; Update then places and sizes it in the owner's
 * layout, lets the derived UpdateContent fill it, and applies enabling, visibility and tool tip.
 * The free functions turn framework text and pixels into what GTK and cairo take.
 */
#include "ControlMirror.h"

#include <algorithm>

#include "ButtonMirror.h"
#include "ComboBoxMirror.h"
#include "EditMirror.h"
#include "ListBoxMirror.h"
#include "ListViewMirror.h"
#include "MessageIconMirror.h"
#include "MultiLineEditMirror.h"
#include "OwnerDrawButtonMirror.h"
#include "StaticMirror.h"
#include "TopLevelMirror.h"
#include "UpDownMirror.h"
#include "afx/CDC.h"
#include "afx/CWnd.h"
#include "afx/MessageBox.h"
#include "afx/OwnerDrawPaint.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"

CControlMirror::CControlMirror(CTopLevelMirror& owner, HWND hWnd) : m_owner(owner), m_hWnd(hWnd) {}

namespace {

// Disconnects every handler of the mirror pSelf on pWidget and below it, so
// that nothing reaches a mirror that is gone while GTK tears the widgets down.
void DisconnectTree(GtkWidget* pWidget, gpointer pSelf) {
    // Handlers are matched by their user data, so a mirror must pass itself as the data of the
    // signals it connects for this to find them.
    g_signal_handlers_disconnect_matched(pWidget, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, pSelf);
    if (GTK_IS_CONTAINER(pWidget)) {
        GList* pChildren = gtk_container_get_children(GTK_CONTAINER(pWidget));
        for (GList* p = pChildren; p; p = p->next) DisconnectTree(GTK_WIDGET(p->data), pSelf);
        g_list_free(pChildren);
    }
}

}  // namespace

CControlMirror::~CControlMirror() {
    if (!m_pWidget) return;
    // Disconnecting comes first, as destroying the widget can emit signals. The mirror's own
    // reference keeps the pointer valid until the unref.
    DisconnectTree(m_pWidget, this);
    gtk_widget_destroy(m_pWidget);
    g_object_unref(m_pWidget);
}

void CControlMirror::SetWidget(GtkWidget* pWidget) {
    // Takes a reference of the mirror's own, so the widget outlives its removal from the layout.
    // The tree must be complete by now: show_all makes the inner widgets visible, then the outer
    // one is hidden and barred from later show_all calls until Update shows it.
    m_pWidget = GTK_WIDGET(g_object_ref_sink(pWidget));
    gtk_widget_show_all(m_pWidget);
    gtk_widget_set_no_show_all(m_pWidget, TRUE);
    gtk_widget_hide(m_pWidget);
}

void CControlMirror::TrackFocus(GtkWidget* pWidget) { g_signal_connect(pWidget, "focus-in-event", G_CALLBACK(OnFocusIn), this); }

gboolean CControlMirror::OnFocusIn(GtkWidget*, GdkEvent*, gpointer self) {
    auto* pThis = static_cast<CControlMirror*>(self);
    pThis->m_owner.OnWidgetFocused(pThis->m_hWnd);
    // FALSE lets GTK carry on with its own focus handling.
    return FALSE;
}

int CControlMirror::Id() const { return GetDlgCtrlID(m_hWnd); }
DWORD CControlMirror::Style() const { return static_cast<DWORD>(GetWindowLongPtr(m_hWnd, GWL_STYLE)); }

void CControlMirror::Update(const ControlView& info) {
    const RECT& rc = info.rect;
    int cx = std::max(1, static_cast<int>(rc.right - rc.left));
    // A window inside a control (a list's in-place editor) is cut at the
    // edge of the control's client area, as a child window is on Windows.
    const HWND hParent = GetParent(m_hWnd);
    if (const CControlMirror* pParent = m_owner.Mirror(hParent)) {
        RECT rcParent{};
        GetWindowRect(hParent, &rcParent);
        POINT origin{rcParent.left, rcParent.top};
        ScreenToClient(m_owner.Handle(), &origin);
        // All in the top-level window's client coordinates: a parent at 10 with 200 of client
        // width ends at 210, so a child at 150 that is 100 wide is cut to 60.
        const int right = origin.x + pParent->ShownClientWidth(static_cast<int>(rcParent.right - rcParent.left));
        cx = std::max(1, std::min(cx, right - static_cast<int>(rc.left)));
    }
    if (!m_bPlaced) {
        gtk_layout_put(m_owner.Layout(), m_pWidget, rc.left, rc.top);
        m_bPlaced = true;
    } else if (rc.left != m_rcShown.left || rc.top != m_rcShown.top) {
        gtk_layout_move(m_owner.Layout(), m_pWidget, rc.left, rc.top);
    }
    // Measured once placed, where the window's style applies to the widget.
    const int cy = std::max(1, ShownHeight(static_cast<int>(rc.bottom - rc.top)));
    gint shownCx = 0, shownCy = 0;
    // Compared with the widget's own request, not with m_rcShown, because the width cut by the
    // parent and the measured height can change while the rectangle stays the same.
    gtk_widget_get_size_request(m_pWidget, &shownCx, &shownCy);
    if (shownCx != cx || shownCy != cy) gtk_widget_set_size_request(m_pWidget, cx, cy);
    m_rcShown = rc;

    // Content comes before visibility, so a control that appears already shows its current state.
    UpdateContent(info);
    // The top-level window is disabled while a nested modal window is open;
    // its controls keep their look, as on the desktop, so only the control
    // and its containers below the top-level window count.
    bool bEnabled = true;
    for (HWND h = m_hWnd; h && h != m_owner.Handle(); h = GetParent(h)) bEnabled = bEnabled && IsWindowEnabled(h);
    if (static_cast<bool>(gtk_widget_get_sensitive(m_pWidget)) != bEnabled) gtk_widget_set_sensitive(m_pWidget, bEnabled);
    if (static_cast<bool>(gtk_widget_get_visible(m_pWidget)) != info.visible) gtk_widget_set_visible(m_pWidget, info.visible);
    const std::string tip = info.hasToolTip ? info.toolTip : std::string();
    if (tip != m_strToolTip) {
        m_strToolTip = tip;
        gtk_widget_set_tooltip_text(m_pWidget, tip.empty() ? nullptr : tip.c_str());
    }
}

// Drops the mnemonic marks: "Save && E&xit" becomes "Save & Exit", and a single ampersand at the
// end disappears. With bNoPrefix the text is returned as it is.
std::string DisplayText(const std::string& text, bool bNoPrefix) {
    if (bNoPrefix) return text;
    std::string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                shown += '&';
                ++i;
            }
            continue;
        }
        shown += text[i];
    }
    return shown;
}

// Underlines the first marked character and escapes the rest for Pango: "&Open &File" underlines
// the O, while the F loses its mark but gets no line. A doubled ampersand gives a literal one, and
// a lone one at the end is dropped.
std::string MnemonicMarkup(const std::string& text, bool bNoPrefix) {
    if (bNoPrefix) {
        gchar* pEscaped = g_markup_escape_text(text.c_str(), -1);
        std::string markup = pEscaped;
        g_free(pEscaped);
        return markup;
    }
    std::string markup;
    bool bUnderlined = false;
    for (size_t i = 0; i < text.size(); ++i) {
        bool bMnemonic = false;
        if (text[i] == '&') {
            if (i + 1 >= text.size()) continue;
            if (text[i + 1] != '&') bMnemonic = !bUnderlined;
            ++i;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The UTF-8 length comes from the lead byte, so the underline covers a whole character:
        // 0xC3 starts one of two bytes. The min below keeps a character cut off at the end of the
        // text from being read past it.
        const size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        gchar* pEscaped = g_markup_escape_text(text.c_str() + i, static_cast<gssize>(std::min(len, text.size() - i)));
        if (bMnemonic) {
            markup += std::string("<u>") + pEscaped + "</u>";
            bUnderlined = true;
        } else {
            markup += pEscaped;
        }
        g_free(pEscaped);
        i += len - 1;
    }
    return markup;
}

void SetMnemonicLabel(GtkLabel* pLabel, const std::string& text, bool bNoPrefix) {
    // Plain markup is used rather than GTK's own mnemonics, so an underscore in the text shows as
    // itself and GTK sets up no mnemonic key.
    gtk_label_set_markup(pLabel, MnemonicMarkup(text, bNoPrefix).c_str());
}

CairoSurfacePtr CreateImageSurface(const ControlView& info) {
    const int cx = static_cast<int>(info.imageRect.right - info.imageRect.left);
    const int cy = static_cast<int>(info.imageRect.bottom - info.imageRect.top);
    // An absent bitmap, or pixels that do not fill the rectangle exactly, give null. The factors
    // are widened first, so the product is not computed in int.
    if (cx <= 0 || cy <= 0 || info.imageBits.size() != static_cast<size_t>(cx) * static_cast<size_t>(cy)) return nullptr;
    CairoSurfacePtr pSurface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, cx, cy));
    if (cairo_surface_status(pSurface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    cairo_surface_flush(pSurface.get());
    // RGB24 keeps each pixel as a native 0x00RRGGBB word, as the framework does.
    unsigned char* pData = cairo_image_surface_get_data(pSurface.get());
    // Rows are copied one by one because cairo decides the distance between them, while the
    // framework's rows lie end to end.
    const int stride = cairo_image_surface_get_stride(pSurface.get());
    for (int y = 0; y < cy; ++y)
        std::copy_n(info.imageBits.data() + static_cast<size_t>(y) * static_cast<size_t>(cx), cx,
                    reinterpret_cast<uint32_t*>(pData + static_cast<ptrdiff_t>(y) * stride));
    cairo_surface_mark_dirty(pSurface.get());
    return pSurface;
}

// The style is read once, here; a later change calls for a new mirror, as
// CButtonMirror::IsOutdated reports for owner-drawn buttons. The result is null for a class
// without a mirror, so callers must check it.
std::unique_ptr<CControlMirror> CreateControlMirror(CTopLevelMirror& owner, HWND hWnd) {
    if (AfxIsClass(hWnd, WC_BUTTON)) {
        if ((GetWindowLongPtr(hWnd, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW)
            return std::make_unique<COwnerDrawButtonMirror>(owner, hWnd);
        return std::make_unique<CButtonMirror>(owner, hWnd);
    }
    if (AfxIsClass(hWnd, WC_STATIC)) {
        MessageBoxInfo box;
        // Only an icon control whose parent is a message box with an icon type gets the icon
        // mirror; other icon statics fall through to CStaticMirror.
        if ((GetWindowLongPtr(hWnd, GWL_STYLE) & SS_TYPEMASK) == SS_ICON && AfxGetMessageBoxInfo(GetParent(hWnd), box) &&
            (box.nType & MB_ICONMASK))
            return std::make_unique<CMessageIconMirror>(owner, hWnd, box.nType & MB_ICONMASK);
        return std::make_unique<CStaticMirror>(owner, hWnd);
    }
    if (AfxIsClass(hWnd, WC_EDIT)) {
        if (GetWindowLongPtr(hWnd, GWL_STYLE) & ES_MULTILINE) return std::make_unique<CMultiLineEditMirror>(owner, hWnd);
        return std::make_unique<CEditMirror>(owner, hWnd);
    }
    if (AfxIsClass(hWnd, WC_LISTBOX)) return std::make_unique<CListBoxMirror>(owner, hWnd);
    if (AfxIsClass(hWnd, WC_COMBOBOX)) return std::make_unique<CComboBoxMirror>(owner, hWnd);
    if (AfxIsClass(hWnd, WC_LISTVIEW)) return std::make_unique<CListViewMirror>(owner, hWnd);
    if (AfxIsClass(hWnd, UPDOWN_CLASS)) return std::make_unique<CUpDownMirror>(owner, hWnd);
    // Tool tip windows show as the tool tips of the controls they describe.
    return nullptr;
}

void CControlMirror::PaintOwnerDrawnItems(cairo_t* cr) {
    cairo_save(cr);
    HDC hDC = AfxCreateDC(cr);
    // Painting can run the program's own drawing code, and an exception must not unwind through
    // GTK's C frames, so it is handed to the owner. The DC is deleted and the cairo state restored
    // either way.
    try {
        AfxPaintOwnerDrawItems(m_hWnd, hDC, TRUE);
    } catch (...) {
        m_owner.KeepError(std::current_exception());
    }
    AfxDeleteDC(hDC);
    cairo_restore(cr);
}
