#include "DoubleClick.h"

#include <cmath>

namespace {

// The last first press: a press soon after it at its place is a double click.
struct FirstPress {
    HWND hWnd = nullptr;  // the control pressed; null when the last press ended a double click
    guint button = 0;
    guint32 time = 0;     // the server's time of the press, ms
    double x = 0, y = 0;  // the press on the screen
};

FirstPress g_first;

}  // namespace

bool IsDoubleClickPress(HWND hWnd, const GdkEventButton* pEvent) {
    gint nTime = 400, nDistance = 5;
    g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &nTime, "gtk-double-click-distance", &nDistance, nullptr);
    const bool bDouble = g_first.hWnd == hWnd && g_first.button == pEvent->button &&
                         pEvent->time - g_first.time <= static_cast<guint32>(nTime) &&
                         std::fabs(pEvent->x_root - g_first.x) <= nDistance && std::fabs(pEvent->y_root - g_first.y) <= nDistance;
    if (bDouble) g_first = FirstPress{};
    else g_first = FirstPress{hWnd, pEvent->button, pEvent->time, pEvent->x_root, pEvent->y_root};
    return bDouble;
}
