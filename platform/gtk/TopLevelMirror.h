// One top-level framework window (dialog, wizard sheet, message box) shown
// as a GtkWindow. Every control below it, property pages' controls included,
// gets a widget at its pixel rectangle in one GtkLayout the size of the
// window's client area. A framework change marks the control that changed
// (a new or destroyed window: the tree of controls) stale; a high-priority
// idle brings those widgets in step before the next input is read. The
// person's input reaches the framework only through Act().
#pragma once

#include <gtk/gtk.h>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "LayoutReport.h"
#include "afx/UserInput.h"

class CGtkBackend;
class CControlMirror;

class CTopLevelMirror {
public:
    CTopLevelMirror(CGtkBackend& backend, HWND hTop, GtkWindow* pOwner);
    ~CTopLevelMirror();
    CTopLevelMirror(const CTopLevelMirror&) = delete;
    CTopLevelMirror& operator=(const CTopLevelMirror&) = delete;

    HWND Handle() const { return m_hTop; }
    GtkWindow* Window() const { return m_pWindow; }
    GtkLayout* Layout() const { return m_pLayout; }

    // Marks the window hWnd (a control, a page or the window itself, with
    // everything below it) stale and schedules the update.
    void Invalidate(HWND hWnd);
    // Marks the tree of controls stale: windows were created or destroyed.
    void InvalidateTree();
    // The mirror of control hWnd; null when it has none.
    const CControlMirror* Mirror(HWND hWnd) const;
    // Brings the stale widgets in step with the framework now.
    void Sync();
    // Brings every widget in step with the framework now.
    void SyncAll();
    void OnControlDestroyed(HWND hWnd);
    void OnPaintRequest(HWND hWnd);

    // True while widgets are being updated from the framework: their signals
    // are then echoes of our own changes and must not become input.
    bool IsUpdating() const { return m_nUpdating > 0; }
    // Runs one user action of the person on control hTarget (unless the
    // signal is an echo of an update) and schedules the widgets' update.
    void Act(HWND hTarget, const std::function<void()>& action);
    // Keeps an exception that arose outside an action (while painting).
    void KeepError(std::exception_ptr error);
    // A widget of control hWnd took the keyboard focus from the person.
    void OnWidgetFocused(HWND hWnd);

    // Draws the client area as the widgets show it into a PNG file.
    bool WritePng(const char* path, std::string& error);
    // The client area's origin on the screen.
    bool ClientOrigin(int& x, int& y);

private:
    static gboolean OnIdle(gpointer self);
    static gboolean OnConfigure(GtkWidget*, GdkEvent*, gpointer self);
    static void OnMap(GtkWidget*, gpointer self);
    static gboolean OnKeyPress(GtkWidget*, GdkEventKey* pEvent, gpointer self);
    static gboolean OnKeyRelease(GtkWidget*, GdkEventKey* pEvent, gpointer self);
    static gboolean OnFocusIn(GtkWidget*, GdkEventFocus*, gpointer self);
    static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self);
    static void OnRealize(GtkWidget* pWindow, gpointer self);
    void CollectControls(HWND hParent, std::set<HWND>& seen);
    void UpdateControl(CControlMirror& control);
    void SyncFocus();
    bool ForwardKey(const GdkEventKey& event);
    bool ForwardAltKey(const GdkEventKey& event);
    bool ForwardChar(const GdkEventKey& event);

    CGtkBackend& m_backend;
    gtkbackend::CLayoutReport m_report;
    HWND m_hTop;
    GtkWindow* m_pWindow = nullptr;                              // owned: destroyed with the mirror
    GtkLayout* m_pLayout = nullptr;                              // the client area, child of m_pWindow
    std::map<HWND, std::unique_ptr<CControlMirror>> m_controls;  // one per mirrored control
    std::set<HWND> m_stale;                                      // windows changed since the last update
    bool m_bTreeStale = true;                                    // windows created or destroyed since then
    HWND m_hShownFocus = nullptr;                                // the control whose widget was last given the focus
    guint m_nIdle = 0;                                           // the pending update's idle source; 0 when none
    int m_nUpdating = 0;                                         // depth of updates from the framework
    std::set<guint16> m_ownKeys;                                 // keys that went down in this window (hardware key codes)
};
