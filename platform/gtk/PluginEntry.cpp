// The plugin's entry points, found by the loader with dlsym. They are plain C
// functions so that no C++ type crosses the dlopen boundary.
#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "GtkBackend.h"
#include "GtkStyle.h"
#include "TopLevelMirror.h"
#include "afx/ModalLoop.h"
#include "afx/Window.h"

#define SHEETPORT_GTK_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

CGtkBackend& Backend() {
    static CGtkBackend s_backend;
    return s_backend;
}

void CopyError(const std::string& message, char* error, size_t size) {
    if (error && size) std::snprintf(error, size, "%s", message.c_str());
}

CTopLevelMirror* MirrorFor(HWND hWnd) {
    HWND hTop = hWnd ? AfxGetTopLevel(hWnd) : AfxGetActiveModalWindow();
    return hTop ? Backend().FindMirror(hTop) : nullptr;
}

}  // namespace

// The host's X11 window the outermost windows are modal over (0: none).
SHEETPORT_GTK_EXPORT void sheetport_gtk_set_parent_window(unsigned long xid) { Backend().SetParentWindow(xid); }

// Opens the display and makes this the framework's backend.
SHEETPORT_GTK_EXPORT bool sheetport_gtk_install(char* error, size_t size) {
    if (!gtk_init_check(nullptr, nullptr)) {
        const char* display = g_getenv("DISPLAY");
        CopyError(std::string("cannot open the display ") + (display ? display : "(DISPLAY is not set)"), error, size);
        return false;
    }
    InstallSheetPortStyle();
    AfxSetWindowBackend(&Backend());
    return true;
}

// Restores the headless backend.
SHEETPORT_GTK_EXPORT void sheetport_gtk_uninstall() {
    if (AfxGetWindowBackend() == &Backend()) AfxSetWindowBackend(nullptr);
}

// Writes the client area of the shown window that holds hWnd (null: the
// innermost modal window) to a PNG file, drawn from its widgets.
SHEETPORT_GTK_EXPORT bool sheetport_gtk_write_png(HWND hWnd, const char* path, char* error, size_t size) {
    CTopLevelMirror* pMirror = MirrorFor(hWnd);
    if (!pMirror) {
        CopyError("no window is shown", error, size);
        return false;
    }
    std::string message;
    if (pMirror->WritePng(path, message)) return true;
    CopyError(message, error, size);
    return false;
}

// The screen position of the client area of the shown window holding hWnd.
SHEETPORT_GTK_EXPORT bool sheetport_gtk_client_origin(HWND hWnd, int* x, int* y) {
    CTopLevelMirror* pMirror = MirrorFor(hWnd);
    return pMirror && pMirror->ClientOrigin(*x, *y);
}

// Lets the windows draw and handle events for about ms milliseconds, so that
// a person can watch a script play them.
SHEETPORT_GTK_EXPORT void sheetport_gtk_pump(int ms) {
    const gint64 end = g_get_monotonic_time() + static_cast<gint64>(ms) * 1000;
    do {
        while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
        if (g_get_monotonic_time() >= end) break;
        g_usleep(10 * 1000);
    } while (true);
}
