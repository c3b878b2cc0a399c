/*
 * Cuts a yyyymmdd number apart by division and remainder, so 20240105 becomes 2024/01/05; every
 * negative number counts as no date.
 */
#include "DateCaptions.h"

#include <cstdio>

namespace host {

std::string DateCaption(long yyyymmdd) {
    if (yyyymmdd < 0) return "no date range";
    char text[64];
    std::snprintf(text, sizeof text, "%04ld/%02ld/%02ld", yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100);
    return text;
}

}  // namespace host
