// The GTK 3 display backend: every modal window of the framework is shown as
// a GtkWindow while its loop runs, nested ones as modal windows over their
// owner. A modal window with an automation handler waiting is shown and
// handed to the handler (scripts and tests drive real widgets that way);
// otherwise a person drives it until the framework ends it.
#pragma once

#include <glib.h>

#include <exception>
#include <memory>
#include <set>
#include <vector>

#include "afx/WindowBackend.h"

class CTopLevelMirror;

class CGtkBackend : public CWindowBackend {
public:
    CGtkBackend();
    ~CGtkBackend() override;

    void RunModalLoop(HWND hWnd) override;
    void OnWindowCreated(HWND hWnd) override;
    void OnWindowDestroyed(HWND hWnd) override;
    void OnWindowChanged(HWND hWnd) override;
    void OnPaintRequest(HWND hWnd) override;

    // The mirror showing top-level window hTop; null when it is not shown.
    CTopLevelMirror* FindMirror(HWND hTop) const;
    // Keeps an exception thrown by the framework while it handled the
    // person's input; the running loop ends and rethrows it.
    void KeepError(std::exception_ptr error);

    // Keys (hardware key codes) that went down in one of the windows and
    // have not been seen to go up. A window acts only on keys that went
    // down while it had the focus: one held over from a window that has
    // gone (the Return that pressed its OK) repeats into the next window
    // as further presses, which are not that window's.
    bool IsKeyHeld(guint16 keycode) const { return m_heldKeys.count(keycode) > 0; }
    void OnKeyDown(guint16 keycode) { m_heldKeys.insert(keycode); }
    void OnKeyUp(guint16 keycode) { m_heldKeys.erase(keycode); }
    // Forgets held keys the display no longer reports down: their release
    // went to no window of ours.
    void ForgetReleasedKeys();

    // A host's X11 window (0: none) that outermost windows stay above and
    // are modal over, centred on it.
    void SetParentWindow(unsigned long xid) { m_parentWindow = xid; }

private:
    void RunPersonLoop(HWND hWnd);
    CTopLevelMirror* MirrorOf(HWND hWnd) const;

    std::vector<std::unique_ptr<CTopLevelMirror>> m_mirrors;  // open windows, innermost last
    std::exception_ptr m_error;                               // kept from an input handler
    std::set<guint16> m_heldKeys;                             // see IsKeyHeld
    unsigned long m_parentWindow = 0;                         // see SetParentWindow
};
