// How far a turn of the mouse wheel scrolls a list: three rows a notch, as
// Windows scrolls by default, whether GTK reports the notch as a direction
// or as a smooth delta.
#pragma once

#include <gtk/gtk.h>

constexpr int kWheelRows = 3;

// Rows to scroll down (negative: up) for pEvent; 0 for a sideways turn.
inline int WheelRows(const GdkEventScroll* pEvent) {
    switch (pEvent->direction) {
    case GDK_SCROLL_UP: return -kWheelRows;
    case GDK_SCROLL_DOWN: return kWheelRows;
    case GDK_SCROLL_SMOOTH: return pEvent->delta_y < 0 ? -kWheelRows : pEvent->delta_y > 0 ? kWheelRows : 0;
    default: return 0;
    }
}
