/*
 * Tells, as 1 or 0, whether the resource language is Traditional Chinese.
 */
#include "terminal/CommonLib.h"

#include "afx/Resources.h"

int IsTraditionChinese() { return AfxGetResourceLanguage() == LANG_TRADITIONAL_CHINESE ? 1 : 0; }
