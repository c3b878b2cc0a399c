/*
 * An id picks a string, with the plain id as fallback: 6563 may try 6763 first, 6600 loads
 * directly.
 */
#include "ui/common/HistFieldCaption.h"

#include "terminal/CommonLib.h"

CString LoadHistFieldCaption(UINT nFieldID) {
    CString caption;
    const bool inRange = nFieldID >= kHistDateCaptionID && nFieldID <= kLastHistFieldID;
    if (inRange && !IsTraditionChinese() && caption.LoadString(nFieldID + kSimplifiedCaptionOffset)) return caption;
    caption.LoadString(nFieldID);
    return caption;
}
