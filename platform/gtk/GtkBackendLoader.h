// The host's side of the GTK backend: loads libsheetport-gtk.so from the
// folder of libsheetport-afx.so when a display is asked for and installs it
// as the framework's backend; the framework itself never links GTK.
#pragma once

#include <string>

#include "afx/Geometry.h"
#include "afx/Types.h"

namespace gtkbackend {

// Loads and installs the backend. False, with the reason in error, when no
// display is set or cannot be opened, or the plugin is missing or broken.
bool Load(std::string& error);
// True once Load has succeeded.
bool IsLoaded();
// Puts the headless backend back (the plugin stays loaded).
void Unload();
// The host's X11 window (0: none) that outermost windows stay above and are
// modal over; false when the backend is not loaded.
bool SetParentWindow(unsigned long xid);
// Writes the window holding hWnd (null: the innermost modal window) as its
// widgets show it to a PNG file of its client area's pixel size.
bool WritePng(HWND hWnd, const std::string& path, std::string& error);
// Lets the shown windows draw and handle events for about ms milliseconds
// (a script played for a person to watch).
void Pump(int ms);
// The screen position of the client area of the window holding hWnd.
bool ClientOrigin(HWND hWnd, POINT& pt);

}  // namespace gtkbackend
