/*
 * Derives the base units of a dialog font by measuring its letters, and caches them by requested
 * face and point size. The lock is held throughout, so a font is measured once.
 */
#include "afx/DialogUnits.h"

#include <map>
#include <mutex>
#include <utility>

#include "PangoFonts.h"
#include "afx/CFont.h"

DialogBaseUnits GetDialogBaseUnits(const std::string& faceName, int pointSize) {
    static std::mutex mutex;
    static std::map<std::pair<std::string, int>, DialogBaseUnits> cache;
    std::lock_guard lock(mutex);
    const auto key = std::make_pair(faceName, pointSize);
    if (auto hit = cache.find(key); hit != cache.end()) return hit->second;

    AfxFontSpec fontSpec;
    fontSpec.face = StandInFontFace(faceName);
    fontSpec.pixelHeight = AfxPointsToPixels(pointSize);
    PangoContext* context = AfxCreatePangoContext();
    int width = 0, height = 0;
    AfxMeasureText(context, fontSpec, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", width, height);
    g_object_unref(context);

    DialogBaseUnits units;
    // 52 letters over 26 is twice the average width; adding 1 before halving rounds up: 338 gives
    // 13, then 7.
    units.cx = (width / 26 + 1) / 2;
    units.cy = height;
    cache.emplace(key, units);
    return units;
}
