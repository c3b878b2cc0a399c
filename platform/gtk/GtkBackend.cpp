/*
 * Treats the open modal windows as a stack: RunModalLoop pushes a mirror, runs a handler or the
 * person's loop, and removes the mirror on the way out. Nested calls do the same on top of it.
 * Framework notifications go to the mirror of the window's top level and are dropped if there is
 * none. An error kept during input ends the person loops one after another until the outermost
 * call rethrows it.
 */
#include "GtkBackend.h"

#include <gtk/gtk.h>
#ifdef SHEETPORT_GTK_X11
#include <gdk/gdkx.h>
#endif

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "TopLevelMirror.h"
#include "afx/ControlMessages.h"
#include "afx/Dialogs.h"
#include "afx/ModalHandlers.h"
#include "afx/ModalLoop.h"
#include "afx/Window.h"

namespace {

// Makes pWindow transient for the host's X11 window xid (so it stays above
// it and, being modal, is modal over it) and centres it there.
void PlaceOverParentWindow(GtkWindow* pWindow, unsigned long xid) {
#ifdef SHEETPORT_GTK_X11
    GdkDisplay* display = gdk_display_get_default();
    if (!GDK_IS_X11_DISPLAY(display)) return;
    // A window id that names no window (gone already) leaves the dialog on its own.
    gdk_x11_display_error_trap_push(display);
    GdkWindow* parent = gdk_x11_window_foreign_new_for_display(display, xid);
    gdk_x11_display_error_trap_pop_ignored(display);
    if (!parent) return;
    // The dialog has no GDK window to make transient until it is realized, and it has not been
    // shown yet.
    gtk_widget_realize(GTK_WIDGET(pWindow));
    gdk_window_set_transient_for(gtk_widget_get_window(GTK_WIDGET(pWindow)), parent);
    GdkRectangle frame{};
    gdk_window_get_frame_extents(parent, &frame);
    int width = 0, height = 0;
    gtk_window_get_size(pWindow, &width, &height);
    // A parent at x 100 that is 800 wide puts a dialog 300 wide at 100 + 250 = 350.
    gtk_window_move(pWindow, frame.x + (frame.width - width) / 2, frame.y + (frame.height - height) / 2);
    g_object_unref(parent);
#else
    (void)pWindow;
    (void)xid;
#endif
}

}  // namespace

CGtkBackend::CGtkBackend() = default;
CGtkBackend::~CGtkBackend() = default;

void CGtkBackend::RunModalLoop(HWND hWnd) {
    // Read before the push, while the last mirror is still the window that will own this one.
    GtkWindow* pOwner = m_mirrors.empty() ? nullptr : m_mirrors.back()->Window();
    m_mirrors.push_back(std::make_unique<CTopLevelMirror>(*this, hWnd, pOwner));
    // Runs on every way out, including an exception from the handler or the rethrow below, so no
    // mirror outlives its loop.
    struct Pop {
        CGtkBackend& self;
        HWND hWnd;
        ~Pop() {
            auto& mirrors = self.m_mirrors;
            mirrors.erase(std::remove_if(mirrors.begin(), mirrors.end(), [this](const auto& p) { return p->Handle() == hWnd; }),
                          mirrors.end());
        }
    } pop{*this, hWnd};
    m_mirrors.back()->Sync();
    if (!pOwner && m_parentWindow) PlaceOverParentWindow(m_mirrors.back()->Window(), m_parentWindow);
    gtk_widget_show(GTK_WIDGET(m_mirrors.back()->Window()));

    if (automation::ModalHandler handler = automation::detail::TakeModalHandler()) {
        automation::detail::RunHandlerAndCancelLeftOpen(handler, hWnd);
    } else {
        RunPersonLoop(hWnd);
    }
    // This call's mirror is still on the stack, so a size of 1 means the outermost loop. A nested
    // call may be running inside a GTK callback, which an exception must not unwind through; it
    // returns with m_error still set. The error is cleared before the rethrow so that the next
    // modal window does not end at once.
    if (m_error && m_mirrors.size() == 1) {
        std::exception_ptr error = m_error;
        m_error = nullptr;
        std::rethrow_exception(error);
    }
}

void CGtkBackend::RunPersonLoop(HWND hWnd) {
    while (!AfxIsModalEnded(hWnd) && !m_error) {
        // Blocks until GTK has something to handle; messages posted meanwhile are delivered before
        // the end of the loop is tested again.
        gtk_main_iteration_do(TRUE);
        AfxDeliverPostedMessages();
    }
    // After an error the framework may still count the window as modal, so it is ended as
    // cancelled.
    if (m_error && !AfxIsModalEnded(hWnd)) AfxEndModalLoop(hWnd, IDCANCEL);
}

void CGtkBackend::ForgetReleasedKeys() {
    if (m_heldKeys.empty()) return;
#ifdef SHEETPORT_GTK_X11
    GdkDisplay* pDisplay = gdk_display_get_default();
    if (!pDisplay || !GDK_IS_X11_DISPLAY(pDisplay)) return;
    char keys[32] = {};
    // The display fills 32 bytes with one bit per key code: code 36 is bit 4 of byte 4. Codes from
    // 256 up have no bit and are forgotten.
    XQueryKeymap(GDK_DISPLAY_XDISPLAY(pDisplay), keys);
    for (auto it = m_heldKeys.begin(); it != m_heldKeys.end();) {
        const bool bDown = *it < 256 && (keys[*it / 8] & (1 << (*it % 8))) != 0;
        it = bDown ? std::next(it) : m_heldKeys.erase(it);
    }
#endif
}

void CGtkBackend::KeepError(std::exception_ptr error) {
    // The first error wins; later ones are dropped.
    if (!m_error) m_error = error;
}

CTopLevelMirror* CGtkBackend::FindMirror(HWND hTop) const {
    for (const auto& pMirror : m_mirrors)
        if (pMirror->Handle() == hTop) return pMirror.get();
    return nullptr;
}

CTopLevelMirror* CGtkBackend::MirrorOf(HWND hWnd) const { return hWnd ? FindMirror(AfxGetTopLevel(hWnd)) : nullptr; }

void CGtkBackend::OnWindowCreated(HWND hWnd) {
    if (CTopLevelMirror* pMirror = MirrorOf(hWnd)) pMirror->InvalidateTree();
}

void CGtkBackend::OnWindowDestroyed(HWND hWnd) {
    // The window's record may already be unlinked from its parent, so every
    // open mirror is asked.
    for (const auto& pMirror : m_mirrors) pMirror->OnControlDestroyed(hWnd);
}

void CGtkBackend::OnWindowChanged(HWND hWnd) {
    if (CTopLevelMirror* pMirror = MirrorOf(hWnd)) pMirror->Invalidate(hWnd);
}

void CGtkBackend::OnPaintRequest(HWND hWnd) {
    if (CTopLevelMirror* pMirror = MirrorOf(hWnd)) pMirror->OnPaintRequest(hWnd);
}
