#include "TopLevelMirror.h"

#include <cairo.h>

#include "ControlMirror.h"
#include "GtkBackend.h"
#include "GtkStyle.h"
#include "afx/Dialogs.h"
#include "afx/ModalLoop.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"

namespace {

// Windows that hold controls but are shown by no widget of their own.
bool IsContainer(HWND hWnd) { return AfxIsDialog(hWnd) != FALSE; }

bool IsEntry(GtkWidget* pWidget) { return pWidget && (GTK_IS_ENTRY(pWidget) || GTK_IS_TEXT_VIEW(pWidget)); }
// A multi-line edit moves its caret between lines with the arrows and pages.
bool IsLineKey(guint keyval) {
    return keyval == GDK_KEY_Up || keyval == GDK_KEY_Down || keyval == GDK_KEY_Page_Up || keyval == GDK_KEY_Page_Down;
}

struct KeyMapping {
    guint keyval;
    automation::Key key;
    bool bShift;  // the key stands for Shift plus key
    // Forwarded also while an edit has the focus: the edit (or the up-down
    // it is the buddy of) decides, and GTK never moves the focus on them.
    bool bEntryToo;
};

constexpr KeyMapping kKeys[] = {
    {GDK_KEY_Return, automation::Key::Return, false, true},
    {GDK_KEY_KP_Enter, automation::Key::Return, false, true},
    {GDK_KEY_ISO_Enter, automation::Key::Return, false, true},
    {GDK_KEY_Tab, automation::Key::Tab, false, true},
    {GDK_KEY_KP_Tab, automation::Key::Tab, false, true},
    {GDK_KEY_ISO_Left_Tab, automation::Key::Tab, true, true},
    {GDK_KEY_Escape, automation::Key::Escape, false, true},
    {GDK_KEY_Up, automation::Key::Up, false, true},
    {GDK_KEY_Down, automation::Key::Down, false, true},
    {GDK_KEY_Left, automation::Key::Left, false, false},
    {GDK_KEY_Right, automation::Key::Right, false, false},
    {GDK_KEY_Home, automation::Key::Home, false, false},
    {GDK_KEY_End, automation::Key::End, false, false},
    {GDK_KEY_Page_Up, automation::Key::PageUp, false, true},
    {GDK_KEY_Page_Down, automation::Key::PageDown, false, true},
    {GDK_KEY_space, automation::Key::Space, false, false},
    {GDK_KEY_Delete, automation::Key::Delete, false, false},
    {GDK_KEY_BackSpace, automation::Key::Backspace, false, false},
    {GDK_KEY_F4, automation::Key::F4, false, false},
};

}  // namespace

CTopLevelMirror::CTopLevelMirror(CGtkBackend& backend, HWND hTop, GtkWindow* pOwner) : m_backend(backend), m_hTop(hTop) {
    m_pWindow = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_style_context_add_class(gtk_widget_get_style_context(GTK_WIDGET(m_pWindow)), kSheetPortStyleClass);
    gtk_style_context_add_class(gtk_widget_get_style_context(GTK_WIDGET(m_pWindow)), LanguageStyleClass());
    gtk_window_set_resizable(m_pWindow, FALSE);
    gtk_window_set_type_hint(m_pWindow, GDK_WINDOW_TYPE_HINT_DIALOG);
    gtk_window_set_modal(m_pWindow, TRUE);
    if (pOwner) {
        gtk_window_set_transient_for(m_pWindow, pOwner);
        gtk_window_set_position(m_pWindow, GTK_WIN_POS_CENTER_ON_PARENT);
    } else {
        gtk_window_set_position(m_pWindow, GTK_WIN_POS_CENTER);
    }
    m_pLayout = GTK_LAYOUT(gtk_layout_new(nullptr, nullptr));
    gtk_container_add(GTK_CONTAINER(m_pWindow), GTK_WIDGET(m_pLayout));
    gtk_widget_show(GTK_WIDGET(m_pLayout));
    g_signal_connect(m_pWindow, "key-press-event", G_CALLBACK(OnKeyPress), this);
    g_signal_connect(m_pWindow, "key-release-event", G_CALLBACK(OnKeyRelease), this);
    g_signal_connect(m_pWindow, "focus-in-event", G_CALLBACK(OnFocusIn), this);
    m_backend.ForgetReleasedKeys();
    g_signal_connect(m_pWindow, "realize", G_CALLBACK(OnRealize), this);
    g_signal_connect(m_pWindow, "delete-event", G_CALLBACK(OnDelete), this);
    // The layout report follows the window wherever the window manager puts
    // it. Connected before GtkWindow's own handler, which stops the signal.
    g_signal_connect(m_pWindow, "configure-event", G_CALLBACK(OnConfigure), this);
    g_signal_connect_after(m_pWindow, "map", G_CALLBACK(OnMap), this);
}

gboolean CTopLevelMirror::OnConfigure(GtkWidget*, GdkEvent*, gpointer self) {
    auto* pThis = static_cast<CTopLevelMirror*>(self);
    pThis->m_report.Write(pThis->m_hTop, pThis->m_pWindow, GTK_WIDGET(pThis->m_pLayout));
    return FALSE;
}

void CTopLevelMirror::OnMap(GtkWidget*, gpointer self) {
    auto* pThis = static_cast<CTopLevelMirror*>(self);
    pThis->m_report.Write(pThis->m_hTop, pThis->m_pWindow, GTK_WIDGET(pThis->m_pLayout));
}

CTopLevelMirror::~CTopLevelMirror() {
    if (m_nIdle) g_source_remove(m_nIdle);
    m_controls.clear();
    gtk_widget_destroy(GTK_WIDGET(m_pWindow));
    // The window leaves the screen now, not at some later round trip.
    gdk_display_sync(gdk_display_get_default());
}

void CTopLevelMirror::Invalidate(HWND hWnd) {
    m_stale.insert(hWnd);
    if (!m_nIdle) m_nIdle = g_idle_add_full(G_PRIORITY_HIGH, OnIdle, this, nullptr);
}

void CTopLevelMirror::InvalidateTree() {
    m_bTreeStale = true;
    Invalidate(m_hTop);
}

gboolean CTopLevelMirror::OnIdle(gpointer self) {
    auto* pThis = static_cast<CTopLevelMirror*>(self);
    pThis->m_nIdle = 0;
    try {
        pThis->Sync();
    } catch (...) {
        // Nothing may unwind through GTK: the loop ends and rethrows.
        pThis->m_nUpdating = 0;
        pThis->KeepError(std::current_exception());
    }
    return G_SOURCE_REMOVE;
}

const CControlMirror* CTopLevelMirror::Mirror(HWND hWnd) const {
    const auto it = m_controls.find(hWnd);
    return it == m_controls.end() ? nullptr : it->second.get();
}

void CTopLevelMirror::CollectControls(HWND hParent, std::set<HWND>& seen) {
    for (HWND hChild = GetWindow(hParent, GW_CHILD); hChild; hChild = GetWindow(hChild, GW_HWNDNEXT)) {
        if (IsContainer(hChild)) {
            CollectControls(hChild, seen);
            continue;
        }
        auto it = m_controls.find(hChild);
        if (it != m_controls.end() && it->second->IsOutdated()) m_controls.erase(it);
        if (!m_controls.count(hChild)) {
            std::unique_ptr<CControlMirror> pControl = CreateControlMirror(*this, hChild);
            if (!pControl) continue;
            m_controls.emplace(hChild, std::move(pControl));
            m_stale.insert(hChild);
        }
        seen.insert(hChild);
        // A control's own child windows (the in-place editor over a list
        // box) are shown above it, at their place in it.
        CollectControls(hChild, seen);
    }
}

void CTopLevelMirror::UpdateControl(CControlMirror& control) {
    control.Update(AfxReadControlView(m_hTop, control.Handle(), control.WantsItems()));
}

void CTopLevelMirror::Sync() {
    if (m_nIdle) {
        g_source_remove(m_nIdle);
        m_nIdle = 0;
    }
    if (!IsWindow(m_hTop)) return;
    ++m_nUpdating;
    std::set<HWND> stale;
    stale.swap(m_stale);
    if (m_bTreeStale) {
        m_bTreeStale = false;
        std::set<HWND> seen;
        CollectControls(m_hTop, seen);
        for (auto it = m_controls.begin(); it != m_controls.end();) {
            if (!seen.count(it->first)) it = m_controls.erase(it);
            else ++it;
        }
        stale.insert(m_hTop);
        stale.insert(m_stale.begin(), m_stale.end());
        m_stale.clear();
    }
    if (stale.count(m_hTop)) {
        char caption[512] = {};
        GetWindowText(m_hTop, caption, sizeof caption);
        if (std::string(gtk_window_get_title(m_pWindow) ? gtk_window_get_title(m_pWindow) : "") != caption)
            gtk_window_set_title(m_pWindow, caption);
        RECT rc{};
        GetClientRect(m_hTop, &rc);
        gtk_widget_set_size_request(GTK_WIDGET(m_pLayout), rc.right - rc.left, rc.bottom - rc.top);
        gtk_layout_set_size(m_pLayout, static_cast<guint>(rc.right - rc.left), static_cast<guint>(rc.bottom - rc.top));
    }
    // A window that changed brings its controls in step, and the controls
    // below it: a page shown, hidden or moved moves all of its controls.
    // The focus, which moves without a change of any window, is brought
    // in step on the control it left and the one it reached.
    // A window shown by no widget of its own that is no page either (a tool
    // tip window, whose texts show on the controls it describes) may change
    // any control: all are brought in step.
    for (HWND h : std::set<HWND>(stale))
        if (h && h != m_hTop && !m_controls.count(h) && IsWindow(h) && !IsContainer(h)) stale.insert(m_hTop);
    stale.insert(m_hShownFocus);
    stale.insert(GetFocus());
    for (auto& [hWnd, pControl] : m_controls) {
        bool bStale = stale.count(hWnd) > 0;
        for (HWND h = GetParent(hWnd); !bStale && h; h = h == m_hTop ? nullptr : GetParent(h)) bStale = stale.count(h) > 0;
        if (bStale) UpdateControl(*pControl);
    }
    SyncFocus();
    --m_nUpdating;
    m_report.Write(m_hTop, m_pWindow, GTK_WIDGET(m_pLayout));
}

void CTopLevelMirror::SyncAll() {
    m_bTreeStale = true;
    Sync();
}

void CTopLevelMirror::SyncFocus() {
    const HWND hFocus = GetFocus();
    auto it = m_controls.find(hFocus);
    if (it == m_controls.end()) return;
    m_hShownFocus = hFocus;
    GtkWidget* pWidget = it->second->FocusWidget();
    if (gtk_window_get_focus(m_pWindow) != pWidget && gtk_widget_get_can_focus(pWidget)) gtk_widget_grab_focus(pWidget);
}

void CTopLevelMirror::OnControlDestroyed(HWND hWnd) {
    if (hWnd == m_hTop) return;
    if (m_hShownFocus == hWnd) m_hShownFocus = nullptr;
    m_stale.erase(hWnd);
    if (m_controls.erase(hWnd)) InvalidateTree();
}

void CTopLevelMirror::OnPaintRequest(HWND hWnd) {
    auto it = m_controls.find(hWnd);
    if (it != m_controls.end()) it->second->QueueDraw();
}

void CTopLevelMirror::Act(HWND hTarget, const std::function<void()>& action) {
    if (IsUpdating() || AfxIsModalEnded(m_hTop)) return;
    // Input for a window under a nested modal one goes nowhere, as the
    // framework would drop it for a disabled owner anyway.
    if (AfxGetActiveModalWindow() != m_hTop) return;
    try {
        action();
    } catch (...) {
        m_backend.KeepError(std::current_exception());
    }
    // The widget may show what the framework refused (a check box that
    // refused its click, text GTK had typed): the control is brought back
    // in step whether or not the framework announced a change.
    if (IsWindow(m_hTop)) Invalidate(IsWindow(hTarget) ? hTarget : m_hTop);
}

void CTopLevelMirror::KeepError(std::exception_ptr error) { m_backend.KeepError(error); }

void CTopLevelMirror::OnWidgetFocused(HWND hWnd) {
    if (IsUpdating() || GetFocus() == hWnd) return;
    Act(hWnd, [hWnd] { automation::input::Focus(hWnd); });
}

bool CTopLevelMirror::ForwardAltKey(const GdkEventKey& event) {
    const HWND hTop = m_hTop;
    if (event.keyval == GDK_KEY_Down || event.keyval == GDK_KEY_Up || event.keyval == GDK_KEY_KP_Down ||
        event.keyval == GDK_KEY_KP_Up) {
        const UINT vk = (event.keyval == GDK_KEY_Down || event.keyval == GDK_KEY_KP_Down) ? VK_DOWN : VK_UP;
        Act(GetFocus(), [hTop, vk] { automation::input::PressAltKey(hTop, vk); });
        return true;
    }
    const gunichar ch = gdk_keyval_to_unicode(gdk_keyval_to_lower(event.keyval));
    if (ch <= ' ' || ch >= 0x7F) return false;
    Act(GetFocus(), [hTop, ch] { automation::input::TypeAltChar(hTop, ch); });
    gtk_window_set_focus_visible(m_pWindow, TRUE);
    return true;
}

bool CTopLevelMirror::ForwardChar(const GdkEventKey& event) {
    // Outside an edit, a character goes to the framework: the focus control
    // takes it, or it is a mnemonic.
    const gunichar ch = gdk_keyval_to_unicode(event.keyval);
    if (ch <= ' ' || ch == 0x7F) return false;
    char utf8[8] = {};
    g_unichar_to_utf8(ch, utf8);
    const std::string typed = utf8;
    const HWND hFocus = GetFocus();
    if (!hFocus) return false;
    Act(hFocus, [hFocus, typed] { automation::input::TypeChars(hFocus, typed); });
    return true;
}

bool CTopLevelMirror::ForwardKey(const GdkEventKey& event) {
    GtkWidget* pFocus = gtk_window_get_focus(m_pWindow);
    const bool bShift = (event.state & GDK_SHIFT_MASK) != 0;
    const bool bCtrl = (event.state & GDK_CONTROL_MASK) != 0;
    if ((event.state & GDK_MOD1_MASK) && !bCtrl) return ForwardAltKey(event);
    for (const KeyMapping& mapping : kKeys) {
        if (mapping.keyval != event.keyval) continue;
        // Text editing keys and the caret keys of an edit stay GTK's, so
        // that text input (input methods included) is GTK's own.
        if (IsEntry(pFocus) && !mapping.bEntryToo) return false;
        if (pFocus && GTK_IS_TEXT_VIEW(pFocus) && IsLineKey(mapping.keyval)) return false;
        if (IsEntry(pFocus) && g_object_get_data(G_OBJECT(pFocus), kPreeditKey)) return false;
        const automation::Key key = mapping.key;
        const automation::Modifiers mods{bCtrl, bShift || mapping.bShift};
        const HWND hTop = m_hTop;
        Act(GetFocus(), [hTop, key, mods] { automation::input::PressKey(hTop, key, mods); });
        // From the first key on, the focus shows (GTK itself sees none of
        // the keys that would have told it so).
        gtk_window_set_focus_visible(m_pWindow, TRUE);
        return true;
    }
    if (!IsEntry(pFocus) && !bCtrl) return ForwardChar(event);
    return false;
}

gboolean CTopLevelMirror::OnKeyPress(GtkWidget*, GdkEventKey* pEvent, gpointer self) {
    auto* pThis = static_cast<CTopLevelMirror*>(self);
    const guint16 keycode = pEvent->hardware_keycode;
    if (!pThis->m_ownKeys.count(keycode)) {
        // A key still down from before this window had the focus (the
        // Return or Escape that ended the window before it) repeats here
        // as further presses: they are not this window's, neither the
        // framework's nor GTK's, until the key has gone up.
        if (pThis->m_backend.IsKeyHeld(keycode)) return TRUE;
        pThis->m_ownKeys.insert(keycode);
        pThis->m_backend.OnKeyDown(keycode);
    }
    return pThis->ForwardKey(*pEvent) ? TRUE : FALSE;
}

gboolean CTopLevelMirror::OnKeyRelease(GtkWidget*, GdkEventKey* pEvent, gpointer self) {
    auto* pThis = static_cast<CTopLevelMirror*>(self);
    pThis->m_ownKeys.erase(pEvent->hardware_keycode);
    pThis->m_backend.OnKeyUp(pEvent->hardware_keycode);
    return FALSE;
}

gboolean CTopLevelMirror::OnFocusIn(GtkWidget*, GdkEventFocus*, gpointer self) {
    // Keys that went up while no window of ours had the focus were never
    // seen going up.
    static_cast<CTopLevelMirror*>(self)->m_backend.ForgetReleasedKeys();
    return FALSE;
}

void CTopLevelMirror::OnRealize(GtkWidget* pWindow, gpointer) {
    // A modal window offers only moving and closing in its title bar: no
    // minimise, no maximise, no resizing.
    GdkWindow* pGdkWindow = gtk_widget_get_window(pWindow);
    gdk_window_set_functions(pGdkWindow, static_cast<GdkWMFunction>(GDK_FUNC_MOVE | GDK_FUNC_CLOSE));
    gdk_window_set_decorations(pGdkWindow, static_cast<GdkWMDecoration>(GDK_DECOR_BORDER | GDK_DECOR_TITLE | GDK_DECOR_MENU));
    // Until GTK has drawn the first frame the display server shows the
    // window's own background: the dialog face, not black.
    GdkRGBA face{0.96, 0.96, 0.96, 1.0};
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_window_set_background_rgba(pGdkWindow, &face);
    G_GNUC_END_IGNORE_DEPRECATIONS
}

gboolean CTopLevelMirror::OnDelete(GtkWidget*, GdkEvent*, gpointer self) {
    // The close box cancels as Escape does; the framework decides whether
    // the window goes.
    auto* pThis = static_cast<CTopLevelMirror*>(self);
    const HWND hTop = pThis->m_hTop;
    pThis->Act(hTop, [hTop] { automation::input::PressKey(hTop, automation::Key::Escape); });
    return TRUE;
}

bool CTopLevelMirror::ClientOrigin(int& x, int& y) {
    GdkWindow* pWindow = gtk_widget_get_window(GTK_WIDGET(m_pLayout));
    if (!pWindow) return false;
    gdk_window_get_origin(pWindow, &x, &y);
    return true;
}

bool CTopLevelMirror::WritePng(const char* path, std::string& error) {
    SyncAll();
    // Lets GTK lay the widgets out and realise them before they are drawn.
    // The round trip first brings in what the display server already said
    // about the window (its mapping, the keyboard focus it now has), so
    // that the picture does not depend on how fast the server answered.
    gdk_display_sync(gdk_display_get_default());
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
    Sync();
    // Widgets changed since the last frame still wait for their layout,
    // which the frame clock would do only on its next tick.
    gtk_container_check_resize(GTK_CONTAINER(m_pWindow));
    RECT rc{};
    GetClientRect(m_hTop, &rc);
    const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    if (cx <= 0 || cy <= 0) {
        error = "the window has an empty client area";
        return false;
    }
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cx, cy);
    cairo_t* cr = cairo_create(pSurface);
    gtk_widget_draw(GTK_WIDGET(m_pWindow), cr);
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(pSurface, path);
    cairo_surface_destroy(pSurface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = std::string("cannot write ") + path + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}
