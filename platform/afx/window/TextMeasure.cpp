#include "afx/TextMeasure.h"

#include <mutex>
#include <string>
#include <string_view>

#include "PangoFonts.h"
#include "afx/CFont.h"
#include "afx/Window.h"

namespace {

// The font values a measurement depends on; the layout's font is set again
// only when they change.
struct FontKey {
    std::string face;
    LONG height = 0;
    LONG weight = 0;
    BOOL italic = FALSE;

    explicit FontKey(const CFont& font)
        : face(font.GetFaceName()), height(font.GetHeight()), weight(font.GetWeight()), italic(font.IsItalic()) {}
    FontKey() = default;
    bool operator==(const FontKey&) const = default;
};

// One pango context and one layout for every measurement of the process, so
// that sizing a column over many rows lays out text and nothing else.
class MeasuringContext {
public:
    MeasuringContext() : m_context(AfxCreatePangoContext()), m_layout(pango_layout_new(m_context)) {}
    ~MeasuringContext() {
        g_object_unref(m_layout);
        g_object_unref(m_context);
    }
    MeasuringContext(const MeasuringContext&) = delete;
    MeasuringContext& operator=(const MeasuringContext&) = delete;

    int Width(const CFont& font, std::string_view text) {
        std::lock_guard lock(m_mutex);
        UseFont(font);
        pango_layout_set_text(m_layout, text.data(), static_cast<int>(text.size()));
        return AfxLayoutWidth(m_layout);
    }

private:
    void UseFont(const CFont& font) {
        FontKey key(font);
        if (m_bHasFont && key == m_font) return;
        PangoFontDescription* description = AfxCreateFontDescription(AfxResolveFont(m_context, font));
        pango_layout_set_font_description(m_layout, description);
        pango_font_description_free(description);
        m_font = std::move(key);
        m_bHasFont = true;
    }

    std::mutex m_mutex;       // measurements may come from any thread
    PangoContext* m_context;  // owned reference
    PangoLayout* m_layout;    // owned reference, reused for every text
    FontKey m_font;           // the font the layout is set to
    bool m_bHasFont = false;  // m_font is valid
};

MeasuringContext& Measuring() {
    static MeasuringContext s_context;
    return s_context;
}

// The width in the window's own font (WM_SETFONT), or in the default font
// when it was given none.
int MeasureInWindowFont(HWND hWnd, LPCTSTR lpszText) {
    if (!lpszText || !*lpszText) return 0;
    const CFont* pFont = CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(hWnd, WM_GETFONT, 0, 0)));
    if (!pFont || !pFont->IsCreated()) pFont = AfxGetDefaultFont();
    return Measuring().Width(*pFont, lpszText);
}

AfxTextWidthFunction g_pfnWidth = nullptr;

}  // namespace

int AfxGetTextWidth(HWND hWnd, LPCTSTR lpszText) {
    return g_pfnWidth ? g_pfnWidth(hWnd, lpszText) : MeasureInWindowFont(hWnd, lpszText);
}

AfxTextWidthFunction AfxSetTextWidthFunction(AfxTextWidthFunction pfn) {
    AfxTextWidthFunction old = g_pfnWidth;
    g_pfnWidth = pfn;
    return old;
}
