/*
 * Measures text and lays it out with pango so that results come in whole pixels. Contexts are
 * created from one shared font map and configured alike; a font spec becomes a pango description,
 * and a layout is built from context, description and text. The measuring functions build such
 * layouts and read their extents. AfxResolveFont turns a CFont into the spec the others take,
 * measuring the font itself when its height is given as a cell height.
 */
#include "PangoFonts.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>

#include "afx/CFont.h"
#include "afx/MulDiv.h"

namespace {

// The process's font map, released when the library unloads (contexts still
// alive keep their own reference).
class SharedFontMapHolder {
public:
    SharedFontMapHolder() : m_map(pango_cairo_font_map_new()) {
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(m_map), kScreenDpi);
    }
    ~SharedFontMapHolder() { g_object_unref(m_map); }
    SharedFontMapHolder(const SharedFontMapHolder&) = delete;
    SharedFontMapHolder& operator=(const SharedFontMapHolder&) = delete;
    PangoFontMap* Get() const { return m_map; }

private:
    PangoFontMap* m_map;  // owned reference
};

PangoFontMap* SharedFontMap() {
    static SharedFontMapHolder holder;
    return holder.Get();
}

// Rounds to the nearest pixel, halves away from zero: 7680 units / 1024 = 7.5 gives 8.
int PangoToPixels(int units) { return static_cast<int>(std::lround(static_cast<double>(units) / PANGO_SCALE)); }

struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
struct DescriptionDeleter {
    void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};

}  // namespace

void AfxConfigurePangoContext(PangoContext* context) {
    // Whole-pixel advances, as GDI gives, so that widths add up exactly.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    // The context holds its own copy of the options, so they can be released here.
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(context, kScreenDpi);
    pango_context_set_round_glyph_positions(context, TRUE);
}

// The caller owns the returned context and must unref it. The lock covers only its creation from
// the shared font map, not later use of the context.
PangoContext* AfxCreatePangoContext() {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    PangoContext* context = pango_font_map_create_context(SharedFontMap());
    AfxConfigurePangoContext(context);
    return context;
}

PangoFontDescription* AfxCreateFontDescription(const AfxFontSpec& fontSpec) {
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, fontSpec.face.c_str());
    // An absolute size is in device units, so the resolution does not scale it again: 12 pixels
    // are passed as 12288.
    pango_font_description_set_absolute_size(description, static_cast<double>(fontSpec.pixelHeight) * PANGO_SCALE);
    pango_font_description_set_weight(description, fontSpec.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description, fontSpec.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return description;
}

// The underline bounds are byte offsets into the UTF-8 text, the end exclusive, and are ignored if
// the range is empty or the font is underlined as a whole. The caller owns the layout.
PangoLayout* AfxCreateLayout(PangoContext* context, const AfxFontSpec& fontSpec, std::string_view text, int underlineBegin,
                             int underlineEnd) {
    PangoLayout* layout = pango_layout_new(context);
    std::unique_ptr<PangoFontDescription, DescriptionDeleter> description(AfxCreateFontDescription(fontSpec));
    // The layout copies the description, which may therefore be freed when this function returns.
    pango_layout_set_font_description(layout, description.get());
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    PangoAttrList* attributes = pango_attr_list_new();
    if (fontSpec.underline) {
        // A new attribute spans the whole text until its indexes are set, and the list takes
        // ownership of it.
        pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    } else if (underlineBegin >= 0 && underlineEnd > underlineBegin) {
        PangoAttribute* mnemonic = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
        mnemonic->start_index = static_cast<guint>(underlineBegin);
        mnemonic->end_index = static_cast<guint>(underlineEnd);
        pango_attr_list_insert(attributes, mnemonic);
    }
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    return layout;
}

int AfxLayoutWidth(PangoLayout* layout) {
    PangoRectangle logical{};
    // The logical rectangle follows the advances rather than the inked shapes, so spaces count
    // towards the width.
    pango_layout_get_extents(layout, nullptr, &logical);
    return PangoToPixels(logical.width);
}

int AfxLayoutWidth(PangoLayoutLine* line) {
    PangoRectangle logical{};
    pango_layout_line_get_extents(line, nullptr, &logical);
    return PangoToPixels(logical.width);
}

namespace {

int LayoutWidth(PangoContext* context, const AfxFontSpec& fontSpec, std::string_view text) {
    std::unique_ptr<PangoLayout, LayoutDeleter> layout(AfxCreateLayout(context, fontSpec, text));
    return AfxLayoutWidth(layout.get());
}

}  // namespace

// The height comes from the font, not the text, so an empty string still measures one full line.
void AfxMeasureText(PangoContext* context, const AfxFontSpec& fontSpec, const std::string& text, int& cx, int& cy) {
    cx = LayoutWidth(context, fontSpec, text);
    const AfxFontMetrics metrics = AfxMeasureFont(context, fontSpec);
    cy = metrics.ascent + metrics.descent;
}

AfxFontMetrics AfxMeasureFont(PangoContext* context, const AfxFontSpec& fontSpec) {
    std::unique_ptr<PangoFontDescription, DescriptionDeleter> description(AfxCreateFontDescription(fontSpec));
    PangoFontMetrics* metrics = pango_context_get_metrics(context, description.get(), nullptr);
    AfxFontMetrics result;
    result.ascent = PangoToPixels(pango_font_metrics_get_ascent(metrics));
    result.descent = PangoToPixels(pango_font_metrics_get_descent(metrics));
    pango_font_metrics_unref(metrics);
    // The width of a lowercase x stands for the average character width.
    result.aveCharWidth = LayoutWidth(context, fontSpec, "x");
    result.externalLeading = 0;
    return result;
}

// A point is 1/72 inch; at 96 dpi, 9 points come to 12 pixels.
int AfxPointsToPixels(int points) { return MulDiv(points, kScreenDpi, 72); }

AfxFontSpec AfxResolveFont(PangoContext* context, const CFont& font) {
    AfxFontSpec fontSpec;
    fontSpec.face = StandInFontFace(font.GetFaceName());
    // Weights collapse to two: 500 is drawn normal, 600 bold.
    fontSpec.bold = font.GetWeight() >= 600;
    fontSpec.italic = font.IsItalic() != FALSE;
    fontSpec.underline = font.IsUnderline() != FALSE;
    const LONG height = font.GetHeight();
    // The sign selects the meaning, as in GDI: negative is the em height, zero asks for a default
    // size, positive is the cell height.
    if (height < 0) {
        fontSpec.pixelHeight = -height;
    } else if (height == 0) {
        fontSpec.pixelHeight = AfxPointsToPixels(9);
    } else {
        // A cell height: scale the em so that ascent + descent comes to it.
        fontSpec.pixelHeight = height;
        // Measured with the requested height as the em, after bold and italic are set, because
        // they can change the metrics.
        const AfxFontMetrics metrics = AfxMeasureFont(context, fontSpec);
        const int cell = metrics.ascent + metrics.descent;
        // For height 16 and a measured cell of 20, 16 * 16 / 20 = 12.8 gives an em of 13. Rounding
        // can leave the real cell slightly off. The lower bound of 1 keeps tiny fonts from
        // vanishing.
        if (cell > 0) fontSpec.pixelHeight = std::max(1, MulDiv(height, height, cell));
    }
    return fontSpec;
}
