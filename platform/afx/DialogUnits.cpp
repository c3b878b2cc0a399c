#include "afx/DialogUnits.h"

#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <utility>

#include "PangoFonts.h"

int MulDiv(int nNumber, int nNumerator, int nDenominator) {
    if (nDenominator == 0) return -1;
    const std::int64_t product = static_cast<std::int64_t>(nNumber) * nNumerator;
    const bool negative = (product < 0) != (nDenominator < 0);
    const std::uint64_t magnitude = product < 0 ? static_cast<std::uint64_t>(-product) : static_cast<std::uint64_t>(product);
    const std::uint64_t divisor =
        nDenominator < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(nDenominator)) : static_cast<std::uint64_t>(nDenominator);
    // Halves round away from zero.
    const std::uint64_t quotient = (magnitude + divisor / 2) / divisor;
    const std::uint64_t limit = negative ? static_cast<std::uint64_t>(std::numeric_limits<int>::max()) + 1
                                         : static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    if (quotient > limit) return -1;
    return negative ? static_cast<int>(-static_cast<std::int64_t>(quotient)) : static_cast<int>(quotient);
}

std::string StandInFontFace(const std::string& faceName) {
    if (faceName == "新細明體" || faceName == "細明體" || faceName == "PMingLiU" || faceName == "MingLiU") {
        return "AR PL UMing TW";
    }
    if (faceName == "宋体" || faceName == "新宋体" || faceName == "SimSun" || faceName == "NSimSun") {
        return "AR PL UMing CN";
    }
    return faceName;
}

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
    units.cx = (width / 26 + 1) / 2;
    units.cy = height;
    cache.emplace(key, units);
    return units;
}
