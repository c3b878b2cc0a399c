/*
 * Loads a framework text; a null data pointer, not a zero length, marks it missing.
 */
#include "FrameworkStrings.h"

#include <cstdio>

CString AfxLoadFrameworkString(UINT nID) {
    const std::string_view text = AfxFindString(&g_AfxResources, nID);
    if (!text.data()) {
        std::fprintf(stderr, "framework: string %u is missing\n", nID);
        return CString();
    }
    return CString(text);
}
