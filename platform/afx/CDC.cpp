/*
 * Draws GDI-style text, lines, rectangles and images on a cairo context, with Pango laying out the
 * text. The record behind an HDC holds both contexts, the current drawing state and a stack of
 * saved states; a CDC is a handle on that record and deletes it only when it owns it. Selecting a
 * pen, brush or font stores the pointer, to be returned by the next selection, and a value that
 * the drawing reads. Text is placed by the metrics of the selected font, so measuring and drawing
 * agree on line height.
 */
#include "afx/CDC.h"

#include <cairo.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "DeviceContext.h"
#include "afx/CBitmap.h"
#include "afx/DialogUnits.h"
#include "afx/Resources.h"

namespace {

struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

void SetSource(cairo_t* cr, COLORREF color) {
    cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
}

// Right and bottom are exclusive, so (0, 0, 3, 1) covers three pixels. Without the test cairo
// would also paint a reversed rectangle, as it accepts negative sizes. cairo_fill clears the path,
// so nothing carries over into the next shape.
void Fill(cairo_t* cr, int left, int top, int right, int bottom, COLORREF color) {
    if (right <= left || bottom <= top) return;
    SetSource(cr, color);
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_fill(cr);
}

// The objects a new device context starts with: a black one-pixel pen, a
// white brush and the default font (AfxGetDefaultFont).
CPen& StockPen() {
    // One pen shared by all contexts. It lives until the program ends, so the pointer a first
    // SelectObject returns can be selected back at any time.
    static CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    return pen;
}
CBrush& StockBrush() {
    static CBrush brush(RGB(255, 255, 255));
    return brush;
}
// Text with its '&' mnemonic markers resolved: "&&" is one '&', "&x" is an
// underlined x.
struct PrefixedText {
    // The underline range is in bytes of text, end exclusive; -1 means no underline.
    std::string text;
    int underlineBegin = -1;
    int underlineEnd = -1;
};

// Only the first marked character is underlined: "Sa&ve && E&xit" becomes "Save & Exit" with bytes
// 2 to 3 underlined. A lone '&' at the end stays as text. With show false the markers still vanish
// but nothing is underlined.
PrefixedText ResolvePrefix(std::string_view source, bool show) {
    PrefixedText result;
    for (size_t i = 0; i < source.size(); ++i) {
        if (source[i] != '&' || i + 1 >= source.size()) {
            result.text += source[i];
            continue;
        }
        ++i;
        if (source[i] == '&') {
            result.text += '&';
            continue;
        }
        // Counts the UTF-8 continuation bytes (10xxxxxx) too, so that a marked three-byte
        // character is copied and underlined whole, not cut after its first byte.
        size_t length = 1;
        while (i + length < source.size() && (static_cast<unsigned char>(source[i + length]) & 0xC0) == 0x80) ++length;
        if (show && result.underlineBegin < 0) {
            result.underlineBegin = static_cast<int>(result.text.size());
            result.underlineEnd = result.underlineBegin + static_cast<int>(length);
        }
        result.text.append(source.substr(i, length));
        i += length - 1;
    }
    return result;
}

// A negative count means the text ends at its NUL; a null pointer gives an empty text.
std::string_view CountedText(LPCTSTR text, int count) {
    if (!text) return {};
    return count < 0 ? std::string_view(text) : std::string_view(text, static_cast<size_t>(count));
}

// Pixels along the outline of a rectangle, walked clockwise from the top-left
// corner, each pixel once.
std::vector<CPoint> OutlinePixels(const CRect& r) {
    // The order matters to DrawFocusRect, which takes every second entry. A 3 by 3 rectangle gives
    // 3 top, 2 right, 2 bottom and 1 left pixels, 8 in all. The tests before the last two loops
    // keep a rectangle one pixel high or wide from being walked twice.
    std::vector<CPoint> pixels;
    if (r.IsRectEmpty()) return pixels;
    for (int x = r.left; x < r.right; ++x) pixels.emplace_back(x, r.top);
    for (int y = r.top + 1; y < r.bottom; ++y) pixels.emplace_back(r.right - 1, y);
    if (r.bottom - 1 > r.top) {
        for (int x = r.right - 2; x >= r.left; --x) pixels.emplace_back(x, r.bottom - 1);
    }
    if (r.right - 1 > r.left) {
        for (int y = r.bottom - 2; y > r.top; --y) pixels.emplace_back(r.left, y);
    }
    return pixels;
}

}  // namespace

HDC AfxCreateDC(cairo_t* cr) {
    if (!cr) return nullptr;
    auto dc = std::make_unique<HDC__>();
    // Takes a reference of its own, so the caller still has to release its cairo context;
    // AfxDeleteDC drops this one.
    dc->cr = cairo_reference(cr);
    // Shapes cover whole pixels, as GDI draws them.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    dc->pango = AfxCreatePangoContext();
    pango_cairo_update_context(cr, dc->pango);
    AfxConfigurePangoContext(dc->pango);
    dc->state.pen = &StockPen();
    dc->state.penValue = StockPen();
    dc->state.brush = &StockBrush();
    dc->state.brushValue = StockBrush();
    dc->state.font = AfxGetDefaultFont();
    // Resolved up front so that text can be measured and drawn before any font is selected.
    dc->state.fontSpec = AfxResolveFont(dc->pango, *dc->state.font);
    return dc.release();
}

void AfxDeleteDC(HDC hDC) {
    if (!hDC) return;
    // The wrapper lives inside the record it points to, so it lets go of the handle and is
    // destroyed first. Pointers obtained from FromHandle end here as well.
    if (hDC->wrapper) hDC->wrapper->Detach();
    hDC->wrapper.reset();
    g_object_unref(hDC->pango);
    cairo_destroy(hDC->cr);
    delete hDC;
}

CDC::~CDC() {
    if (m_bOwnsDC) AfxDeleteDC(m_hDC);
}

// Refuses when a context is already held, and leaves ownership of the new one with the caller.
BOOL CDC::Attach(HDC hDC) {
    if (m_hDC || !hDC) return FALSE;
    m_hDC = hDC;
    m_bOwnsDC = FALSE;
    return TRUE;
}

// Ownership goes out with the handle: if this object owned the context, the caller must now pass
// it to AfxDeleteDC.
HDC CDC::Detach() {
    HDC hDC = m_hDC;
    m_hDC = nullptr;
    m_bOwnsDC = FALSE;
    return hDC;
}

void CDC::AttachOwned(HDC hDC) {
    if (m_bOwnsDC) AfxDeleteDC(m_hDC);
    m_hDC = hDC;
    m_bOwnsDC = hDC != nullptr;
}

CDC* CDC::FromHandle(HDC hDC) {
    if (!hDC) return nullptr;
    // Made once and kept in the record, so repeated calls for one handle return the same object,
    // which does not own the context.
    if (!hDC->wrapper) {
        hDC->wrapper = std::make_unique<CDC>();
        hDC->wrapper->Attach(hDC);
    }
    return hDC->wrapper.get();
}

COLORREF CDC::SetTextColor(COLORREF crColor) {
    if (!m_hDC) return CLR_INVALID;
    // Returns the colour that was set before, so that a caller can put it back afterwards.
    return std::exchange(m_hDC->state.textColor, crColor);
}

COLORREF CDC::GetTextColor() const { return m_hDC ? m_hDC->state.textColor : CLR_INVALID; }

COLORREF CDC::SetBkColor(COLORREF crColor) {
    if (!m_hDC) return CLR_INVALID;
    return std::exchange(m_hDC->state.bkColor, crColor);
}

COLORREF CDC::GetBkColor() const { return m_hDC ? m_hDC->state.bkColor : CLR_INVALID; }

int CDC::SetBkMode(int nBkMode) {
    // An unknown mode leaves the current one in place and returns 0.
    if (!m_hDC || (nBkMode != TRANSPARENT && nBkMode != OPAQUE)) return 0;
    return std::exchange(m_hDC->state.bkMode, nBkMode);
}

int CDC::GetBkMode() const { return m_hDC ? m_hDC->state.bkMode : 0; }

CPen* CDC::SelectObject(CPen* pPen) {
    if (!m_hDC || !pPen) return nullptr;
    // Drawing reads this copy, so changing the caller's pen later has no effect until it is
    // selected again. The pointer is kept only to be returned.
    m_hDC->state.penValue = *pPen;
    return std::exchange(m_hDC->state.pen, pPen);
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
    if (!m_hDC || !pBrush) return nullptr;
    m_hDC->state.brushValue = *pBrush;
    return std::exchange(m_hDC->state.brush, pBrush);
}

CFont* CDC::SelectObject(CFont* pFont) {
    if (!m_hDC || !pFont) return nullptr;
    // The font is resolved once, here; measuring and drawing then use the stored result without
    // looking at the CFont again.
    m_hDC->state.fontSpec = AfxResolveFont(m_hDC->pango, *pFont);
    return std::exchange(m_hDC->state.font, pFont);
}

int CDC::SaveDC() {
    if (!m_hDC) return 0;
    // The two stacks grow together: this one holds pen, colours and position, cairo's holds clip
    // and transformation. The returned depth, 1 for the first save, is the number RestoreDC
    // accepts.
    m_hDC->saved.push_back(m_hDC->state);
    cairo_save(m_hDC->cr);
    return static_cast<int>(m_hDC->saved.size());
}

BOOL CDC::RestoreDC(int nSavedDC) {
    if (!m_hDC) return FALSE;
    const int depth = static_cast<int>(m_hDC->saved.size());
    // A negative number counts back from the newest save: at depth 3, -1 means 3 and undoes one
    // save, -2 means 2 and undoes two. A positive 1 undoes all three.
    const int target = nSavedDC < 0 ? depth + nSavedDC + 1 : nSavedDC;
    if (nSavedDC == 0 || target < 1 || target > depth) return FALSE;
    // Runs until the target level itself is popped, so the state ends as it was at that SaveDC.
    // Each pop needs its cairo_restore, or the two stacks would drift apart.
    while (static_cast<int>(m_hDC->saved.size()) >= target) {
        m_hDC->state = m_hDC->saved.back();
        m_hDC->saved.pop_back();
        cairo_restore(m_hDC->cr);
    }
    return TRUE;
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const {
    if (!m_hDC || !lpMetrics) return FALSE;
    const AfxFontSpec& fontSpec = m_hDC->state.fontSpec;
    const AfxFontMetrics metrics = AfxMeasureFont(m_hDC->pango, fontSpec);
    *lpMetrics = TEXTMETRIC{};
    lpMetrics->tmAscent = metrics.ascent;
    lpMetrics->tmDescent = metrics.descent;
    lpMetrics->tmHeight = metrics.ascent + metrics.descent;
    // The part of the line height beyond the font's nominal size: height 16 with size 13 gives 3.
    // It is held at 0 when the line is the smaller one.
    lpMetrics->tmInternalLeading = std::max(0, lpMetrics->tmHeight - fontSpec.pixelHeight);
    lpMetrics->tmExternalLeading = metrics.externalLeading;
    lpMetrics->tmAveCharWidth = metrics.aveCharWidth;
    lpMetrics->tmMaxCharWidth = fontSpec.pixelHeight;  // the full-width (CJK) cell of these faces
    lpMetrics->tmWeight = fontSpec.bold ? FW_BOLD : FW_NORMAL;
    return TRUE;
}

CSize CDC::GetTextExtent(const CString& str) const { return GetTextExtent(str.GetString(), str.GetLength()); }

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const {
    if (!m_hDC) return CSize();
    TEXTMETRIC tm{};
    GetTextMetrics(&tm);
    LayoutPtr layout(AfxCreateLayout(m_hDC->pango, m_hDC->state.fontSpec, CountedText(lpszString, nCount)));
    // The height is one line of the font whatever the text holds, even when it is empty.
    return CSize(AfxLayoutWidth(layout.get()), tm.tmHeight);
}

// The callers test m_hDC first, as this uses it unchecked. The clip and the source colour are set
// between cairo_save and cairo_restore, so neither leaks into later drawing.
void CDC::DrawTextRun(int x, int y, std::string_view text, LPCRECT lpClip, bool fillCell) {
    cairo_t* cr = m_hDC->cr;
    const DeviceContextState& state = m_hDC->state;
    TEXTMETRIC tm{};
    GetTextMetrics(&tm);
    LayoutPtr layout(AfxCreateLayout(m_hDC->pango, state.fontSpec, text));
    cairo_save(cr);
    if (lpClip) {
        cairo_rectangle(cr, lpClip->left, lpClip->top, lpClip->right - lpClip->left, lpClip->bottom - lpClip->top);
        cairo_clip(cr);
    }
    if (fillCell && state.bkMode == OPAQUE) {
        Fill(cr, x, y, x + AfxLayoutWidth(layout.get()), y + tm.tmHeight, state.bkColor);
    }
    if (!text.empty()) {
        SetSource(cr, state.textColor);
        const double baseline = static_cast<double>(pango_layout_get_baseline(layout.get())) / PANGO_SCALE;
        // Pango places a layout by its top, and its baseline can differ from the font's ascent.
        // Shifting by the difference puts the baseline at y + tmAscent: with y 10, ascent 12 and
        // layout baseline 14, the layout starts at 8 and the baseline falls on 22.
        cairo_move_to(cr, x, y + tm.tmAscent - baseline);
        pango_cairo_show_layout(cr, layout.get());
    }
    cairo_restore(cr);
}

BOOL CDC::TextOut(int x, int y, const CString& str) { return TextOut(x, y, str.GetString(), str.GetLength()); }

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount) {
    if (!m_hDC) return FALSE;
    DrawTextRun(x, y, CountedText(lpszString, nCount), nullptr, true);
    return TRUE;
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str) {
    return ExtTextOut(x, y, nOptions, lpRect, str.GetString(), static_cast<UINT>(str.GetLength()));
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount) {
    if (!m_hDC) return FALSE;
    if ((nOptions & ETO_OPAQUE) && lpRect) {
        Fill(m_hDC->cr, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, m_hDC->state.bkColor);
    }
    // Here the count is unsigned, so there is no "until the NUL" value. A null string is an empty
    // text, which lets FillSolidRect use this call for the background alone.
    const std::string_view text = lpszString ? std::string_view(lpszString, nCount) : std::string_view();
    const bool clipped = (nOptions & ETO_CLIPPED) && lpRect;
    // With ETO_OPAQUE the rectangle is the background already; the cells are
    // filled only in OPAQUE mode without it.
    DrawTextRun(x, y, text, clipped ? lpRect : nullptr, !((nOptions & ETO_OPAQUE) && lpRect));
    return TRUE;
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat) {
    return DrawText(str.GetString(), str.GetLength(), lpRect, nFormat);
}

// Lays the text out once, then either reports its size (DT_CALCRECT) or draws it line by line.
// Both ways return the text height, in the font's own line height.
int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat) {
    if (!m_hDC || !lpRect) return 0;
    const DeviceContextState& state = m_hDC->state;
    PrefixedText prefixed = (nFormat & DT_NOPREFIX) ? PrefixedText{std::string(CountedText(lpszString, nCount)), -1, -1}
                                                    : ResolvePrefix(CountedText(lpszString, nCount), !(nFormat & DT_HIDEPREFIX));
    if (nFormat & DT_SINGLELINE) {
        // One byte replaces one byte, so the underline offsets found above still fit.
        std::replace(prefixed.text.begin(), prefixed.text.end(), '\n', ' ');
        std::replace(prefixed.text.begin(), prefixed.text.end(), '\r', ' ');
    }
    TEXTMETRIC tm{};
    GetTextMetrics(&tm);
    const CRect rect(lpRect);
    LayoutPtr layout(
        AfxCreateLayout(m_hDC->pango, state.fontSpec, prefixed.text, prefixed.underlineBegin, prefixed.underlineEnd));
    const bool singleLine = (nFormat & DT_SINGLELINE) != 0;
    if ((nFormat & DT_WORDBREAK) && !singleLine && rect.Width() > 0) {
        // Pango measures in units of 1/PANGO_SCALE pixel, hence the factor. WORD_CHAR breaks
        // inside a word only when it does not fit a line by itself. Word break takes precedence
        // over the ellipsis when both are asked for.
        pango_layout_set_width(layout.get(), rect.Width() * PANGO_SCALE);
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    } else if ((nFormat & DT_END_ELLIPSIS) && rect.Width() > 0) {
        pango_layout_set_width(layout.get(), rect.Width() * PANGO_SCALE);
        pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
    }
    const int lineCount = std::max(1, pango_layout_get_line_count(layout.get()));
    const int textHeight = lineCount * tm.tmHeight;
    int widest = 0;
    for (int i = 0; i < lineCount; ++i) {
        if (PangoLayoutLine* line = pango_layout_get_line_readonly(layout.get(), i)) {
            widest = std::max(widest, AfxLayoutWidth(line));
        }
    }
    // Only right and bottom change, and right may move inwards to the widest line. Returning here
    // leaves the cairo context untouched.
    if (nFormat & DT_CALCRECT) {
        lpRect->right = lpRect->left + widest;
        lpRect->bottom = lpRect->top + textHeight;
        return textHeight;
    }

    int top = rect.top;
    if (singleLine && (nFormat & DT_VCENTER)) {
        // Vertical placement applies to single lines; other text starts at the top. A line of 16
        // in a rectangle 30 high starts 7 pixels down.
        top = rect.top + (rect.Height() - tm.tmHeight) / 2;
    } else if (singleLine && (nFormat & DT_BOTTOM)) {
        top = rect.bottom - tm.tmHeight;
    }
    cairo_t* cr = m_hDC->cr;
    cairo_save(cr);
    if (!(nFormat & DT_NOCLIP)) {
        cairo_rectangle(cr, rect.left, rect.top, rect.Width(), rect.Height());
        cairo_clip(cr);
    }
    for (int i = 0; i < lineCount; ++i) {
        PangoLayoutLine* line = pango_layout_get_line_readonly(layout.get(), i);
        if (!line) continue;
        // Each line is measured and placed by itself, because centring or right-aligning depends
        // on its own width: a line of 40 in a rectangle 100 wide starts 30 pixels in.
        const int width = AfxLayoutWidth(line);
        int x = rect.left;
        if (nFormat & DT_CENTER) {
            x = rect.left + (rect.Width() - width) / 2;
        } else if (nFormat & DT_RIGHT) {
            x = rect.right - width;
        }
        const int y = top + i * tm.tmHeight;
        if (state.bkMode == OPAQUE) Fill(cr, x, y, x + width, y + tm.tmHeight, state.bkColor);
        SetSource(cr, state.textColor);
        // Unlike a whole layout, a single line is drawn from its baseline, so the ascent is added
        // without any correction.
        cairo_move_to(cr, x, y + tm.tmAscent);
        pango_cairo_show_layout_line(cr, line);
    }
    cairo_restore(cr);
    return textHeight;
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF crColor) {
    if (!m_hDC || !lpRect) return;
    // As on Windows, the fill goes through the background colour and leaves it set.
    SetBkColor(crColor);
    ExtTextOut(0, 0, ETO_OPAQUE, lpRect, nullptr, 0);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor) {
    const CRect rect(x, y, x + cx, y + cy);
    FillSolidRect(&rect, crColor);
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
    if (!m_hDC || !lpRect || !pBrush || pBrush->IsNull()) return;
    // Uses the brush given, not the selected one, and leaves the drawing state unchanged.
    Fill(m_hDC->cr, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, pBrush->GetColor());
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) {
    if (!m_hDC || !lpRect || !pBrush || pBrush->IsNull()) return;
    const CRect r(lpRect);
    if (r.IsRectEmpty()) return;
    cairo_t* cr = m_hDC->cr;
    const COLORREF color = pBrush->GetColor();
    // Four strips one pixel wide, all inside the rectangle. They overlap at the corners, which
    // does no harm with a single opaque colour.
    Fill(cr, r.left, r.top, r.right, r.top + 1, color);
    Fill(cr, r.left, r.bottom - 1, r.right, r.bottom, color);
    Fill(cr, r.left, r.top, r.left + 1, r.bottom, color);
    Fill(cr, r.right - 1, r.top, r.right, r.bottom, color);
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) {
    if (!m_hDC) return FALSE;
    const DeviceContextState& state = m_hDC->state;
    CRect r(x1, y1, x2, y2);
    // The corners may be given in any order; without this a reversed rectangle would count as
    // empty and draw nothing.
    r.NormalizeRect();
    if (!state.brushValue.IsNull()) Fill(m_hDC->cr, r.left, r.top, r.right, r.bottom, state.brushValue.GetColor());
    if (state.penValue.GetStyle() != PS_NULL) {
        CBrush frame(state.penValue.GetColor());
        // A wide pen is drawn as rings, each one pixel further in, so the frame stays inside the
        // rectangle. With width 3 on 10 by 4 the rings are 10 by 4 and 8 by 2; then the rectangle
        // is empty and the loop stops.
        for (int i = 0; i < state.penValue.GetWidth() && !r.IsRectEmpty(); ++i) {
            FrameRect(&r, &frame);
            r.DeflateRect(1, 1);
        }
    }
    return TRUE;
}

BOOL CDC::Rectangle(LPCRECT lpRect) {
    return lpRect ? Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom) : FALSE;
}

CPoint CDC::MoveTo(int x, int y) {
    if (!m_hDC) return CPoint();
    return std::exchange(m_hDC->state.position, CPoint(x, y));
}

BOOL CDC::LineTo(int x, int y) {
    if (!m_hDC) return FALSE;
    DeviceContextState& state = m_hDC->state;
    const CPoint from = state.position;
    // Moved before the pen is looked at, so that a PS_NULL pen also advances the position. The
    // start is copied first because state is a reference to the live record.
    state.position = CPoint(x, y);
    const CPen& pen = state.penValue;
    if (pen.GetStyle() == PS_NULL) return TRUE;
    cairo_t* cr = m_hDC->cr;
    SetSource(cr, pen.GetColor());
    const int width = pen.GetWidth();
    // Width 3 gives 1, a pixel on either side; width 2 gives 0, so the extra pixel lies to the
    // right and below.
    const int before = (width - 1) / 2;  // pixels of a wide pen on each side of the line
    // Bresenham over the pixels from the start up to, not including, the end.
    const int dx = std::abs(x - from.x), dy = -std::abs(y - from.y);
    const int sx = from.x < x ? 1 : -1, sy = from.y < y ? 1 : -1;
    int error = dx + dy;
    int px = from.x, py = from.y;
    int step = 0;
    // From (0, 0) to (4, 2) the error starts at 2 and the pixels are (0, 0), (1, 1), (2, 1) and
    // (3, 2). The end pixel is left for a following LineTo, which starts there. Equal points draw
    // nothing.
    while (px != x || py != y) {
        // The pattern counts steps along the line and starts afresh with each call: dots
        // alternate, dashes are 6 steps on and 2 off.
        const bool on = pen.GetStyle() == PS_DOT ? (step % 2 == 0) : pen.GetStyle() == PS_DASH ? (step % 8 < 6) : true;
        if (on) cairo_rectangle(cr, px - before, py - before, width, width);
        ++step;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            px += sx;
        }
        if (twice <= dx) {
            error += dx;
            py += sy;
        }
    }
    cairo_fill(cr);
    return TRUE;
}

void CDC::DrawFocusRect(LPCRECT lpRect) {
    if (!m_hDC || !lpRect) return;
    cairo_t* cr = m_hDC->cr;
    // Keeps the DIFFERENCE operator from staying set for later drawing.
    cairo_save(cr);
    // White under DIFFERENCE inverts each channel: d becomes 255 - d, which
    // is d XOR 0xFF, so the same dots drawn again restore the pixels.
    cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    const std::vector<CPoint> pixels = OutlinePixels(CRect(lpRect));
    // Every second outline pixel, starting at the top-left corner; a 3 by 3 rectangle gets just
    // its four corners.
    for (size_t i = 0; i < pixels.size(); i += 2) cairo_rectangle(cr, pixels[i].x, pixels[i].y, 1, 1);
    cairo_fill(cr);
    cairo_restore(cr);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) {
    if (!m_hDC) return CLR_INVALID;
    Fill(m_hDC->cr, x, y, x + 1, y + 1, crColor);
    return crColor;
}

COLORREF CDC::GetPixel(int x, int y) const {
    if (!m_hDC) return CLR_INVALID;
    cairo_surface_t* surface = cairo_get_target(m_hDC->cr);
    // Only an image surface has pixels in memory to read, and the code below relies on the
    // four-byte layout of the two formats accepted next.
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return CLR_INVALID;
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) return CLR_INVALID;
    double dx = x, dy = y;
    // The surface is addressed in device pixels: with the origin translated to (10, 5), the point
    // (0, 0) reads pixel (10, 5).
    cairo_user_to_device(m_hDC->cr, &dx, &dy);
    const int px = static_cast<int>(dx), py = static_cast<int>(dy);
    if (px < 0 || py < 0 || px >= cairo_image_surface_get_width(surface) || py >= cairo_image_surface_get_height(surface)) {
        return CLR_INVALID;
    }
    // Pending drawing must reach the memory before it is read directly.
    cairo_surface_flush(surface);
    const unsigned char* row =
        cairo_image_surface_get_data(surface) + static_cast<ptrdiff_t>(py) * cairo_image_surface_get_stride(surface);
    std::uint32_t pixel = 0;
    // Rows are stride bytes apart, which can be more than four times the width. Cairo stores a
    // pixel as a 32-bit value in native byte order, so reading it whole makes the shifts below
    // right on any machine.
    std::memcpy(&pixel, row + static_cast<ptrdiff_t>(px) * 4, sizeof pixel);
    return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8), static_cast<BYTE>(pixel));
}

BOOL CDC::DrawTransparentImage(int x, int y, const CBitmap& strip, int nImage, int cx, int cy, COLORREF crTransparent) {
    // The strip holds images side by side, each cx wide: image 2 at width 16 is columns 32 to 47
    // and needs a strip at least 48 wide. The product is taken in long long so that a large index
    // cannot overflow and slip through.
    if (!m_hDC || nImage < 0 || cx <= 0 || cy <= 0 || cy > strip.GetHeight() ||
        static_cast<long long>(nImage + 1) * cx > strip.GetWidth()) {
        return FALSE;
    }
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cx, cy);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    // Turned round from COLORREF into the strip's 0xRRGGBB order, so that pixels can be compared
    // directly: RGB(255, 128, 0) becomes 0xFF8000.
    const DWORD transparent = (static_cast<DWORD>(GetRValue(crTransparent)) << 16) |
                              (static_cast<DWORD>(GetGValue(crTransparent)) << 8) | GetBValue(crTransparent);
    const std::vector<DWORD>& bits = strip.GetBits();
    for (int row = 0; row < cy; ++row) {
        for (int col = 0; col < cx; ++col) {
            const DWORD rgb =
                bits[static_cast<size_t>(row) * static_cast<size_t>(strip.GetWidth()) + static_cast<size_t>(nImage * cx + col)];
            // Opaque pixels need no premultiplying; transparent ones are all zero.
            const std::uint32_t pixel = rgb == transparent ? 0u : (0xFF000000u | rgb);
            std::memcpy(data + static_cast<ptrdiff_t>(row) * stride + static_cast<ptrdiff_t>(col) * 4, &pixel, sizeof pixel);
        }
    }
    // Tells cairo that the pixels were written behind its back, before the image is used as a
    // source.
    cairo_surface_mark_dirty(image);
    cairo_t* cr = m_hDC->cr;
    cairo_save(cr);
    cairo_set_source_surface(cr, image, x, y);
    cairo_rectangle(cr, x, y, cx, cy);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_destroy(image);
    return TRUE;
}
