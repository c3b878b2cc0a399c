// The text machinery shared by measuring (dialog base units) and drawing
// (CDC): one pango font map at 96 DPI and contexts with the same font options,
// so that a width measured for layout equals the width drawn on screen.
#pragma once

#include "AfxInternal.h"

#include <pango/pangocairo.h>

#include <string>
#include <string_view>

// Screen resolution the framework assumes, as a Windows desktop at 100 %.
constexpr int kScreenDpi = 96;

// A font as GDI selects it: a face and an em height in pixels, with weight
// and slant.
struct AfxFontSpec {
    std::string face;      // the face actually used (already a stand-in)
    int pixelHeight = 12;  // em height in pixels
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// The metrics of an AfxFontSpec in whole pixels, as TEXTMETRIC reports them.
struct AfxFontMetrics {
    int ascent = 0;
    int descent = 0;
    int aveCharWidth = 0;  // width of 'x', as GDI's tmAveCharWidth
    int externalLeading = 0;
};

class CFont;

// How a CFont is drawn: its stand-in face and its em height in pixels (a
// positive cell height is measured in context to find the em height).
AfxFontSpec AfxResolveFont(PangoContext* context, const CFont& font);

// A new context on the shared font map with the framework's font options.
// The caller owns the reference (g_object_unref).
PangoContext* AfxCreatePangoContext();

// Applies the framework's font options and resolution to a context made for
// a cairo surface (after pango_cairo_update_context).
void AfxConfigurePangoContext(PangoContext* context);

// A font description for the fontSpec; free with pango_font_description_free.
PangoFontDescription* AfxCreateFontDescription(const AfxFontSpec& fontSpec);

AfxFontMetrics AfxMeasureFont(PangoContext* context, const AfxFontSpec& fontSpec);

// A layout of one paragraph of text in the fontSpec's font, with the bytes
// [underlineBegin, underlineEnd) underlined (a mnemonic). Free with g_object_unref.
PangoLayout* AfxCreateLayout(PangoContext* context, const AfxFontSpec& fontSpec, std::string_view text, int underlineBegin = -1,
                             int underlineEnd = -1);

// The logical width of a layout in whole pixels.
int AfxLayoutWidth(PangoLayout* layout);
int AfxLayoutWidth(PangoLayoutLine* line);

// Logical width and height in pixels of one line of UTF-8 text.
void AfxMeasureText(PangoContext* context, const AfxFontSpec& fontSpec, const std::string& text, int& cx, int& cy);

// The em height in pixels of a font of the given size in points.
int AfxPointsToPixels(int points);
