// For tests that drive real windows with real input: with
// SHEETPORT_GTK_LAYOUT set to a folder, every shown window keeps a text file
// there of what it shows once its widgets are in step with the framework:
//
//   title <window title>
//   <id> <class> <x> <y> <width> <height> visible=<0|1> enabled=<0|1> checked=<n> sel=<n> focus=<0|1> [count=<rows>
//   [row0=<x>,<y>,<w>,<h>] [columns=<w>,<w>...]] text=<text>
//
// one control a line (the controls of the showing page among them), the
// rectangles in screen pixels; lists give their rows' count and where
// their first row is, list views their column widths. The file is replaced whole (written beside and
// renamed) and removed when the window closes, so a reader finds a place to
// click from the control's rectangle and waits on what the window shows
// instead of pausing.
#pragma once

#include <gtk/gtk.h>

#include <string>

#include "afx/Window.h"

namespace gtkbackend {

class CLayoutReport {
public:
    CLayoutReport();
    ~CLayoutReport();
    CLayoutReport(const CLayoutReport&) = delete;
    CLayoutReport& operator=(const CLayoutReport&) = delete;

    // Writes the window's file (when the folder is set and the window is
    // shown); pLayout is the widget the client area is drawn in.
    void Write(HWND hTop, GtkWindow* pWindow, GtkWidget* pLayout);

private:
    std::string m_path;  // empty: no report
    std::string m_last;  // what the file holds
};

}  // namespace gtkbackend
