// Which presses are double clicks, counted as Windows counts them. GTK calls
// the third quick press at one place a triple click and the fourth a new
// first press; Windows makes every second press a double click (down, up,
// double click, up, down, up, double click...). A press is a double click
// when the press before it was a first press of the same button on the same
// control, within the double-click time and distance.
#pragma once

#include <gtk/gtk.h>

#include "afx/Types.h"

// Takes every GDK_BUTTON_PRESS (never GTK's 2/3BUTTON_PRESS, which repeat
// a press already seen) of control hWnd in turn.
bool IsDoubleClickPress(HWND hWnd, const GdkEventButton* pEvent);
