// Points, sizes and rectangles in device (pixel) coordinates: the plain
// POINT/SIZE/RECT structs and their MFC wrappers CPoint, CSize and CRect.
// A rectangle includes its left and top edges and excludes its right and
// bottom edges, as in Windows.
#pragma once

#include <algorithm>

#include "afx/Types.h"

// Plain structs hold the coordinates, and the C-prefixed classes derive from them, adding
// functions but no data, so a wrapper can be passed wherever its plain struct is expected. Right
// and bottom are stored as edges, so width, height and size are computed from them on request. The
// moving, inflating and combining members change the rectangle in place, while the binary
// operators work on a copy. Member functions dereference the rectangle pointers they are given
// without a null test; the free functions at the end test for null first and then do the
// arithmetic themselves or hand it to CRect.
struct POINT {
    LONG x;
    LONG y;
};

struct SIZE {
    LONG cx;
    LONG cy;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

using LPPOINT = POINT*;
using LPSIZE = SIZE*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// Declared ahead because the difference of two points is a CSize, while CSize itself is defined
// after CPoint.
class CSize;

class CPoint : public POINT {
public:
    constexpr CPoint() noexcept : POINT{0, 0} {}
    constexpr CPoint(int initX, int initY) noexcept : POINT{initX, initY} {}
    // Not explicit, so a POINT converts by itself wherever a CPoint is expected.
    constexpr CPoint(POINT pt) noexcept : POINT(pt) {}

    void SetPoint(int X, int Y) noexcept {
        x = X;
        y = Y;
    }
    void Offset(int dx, int dy) noexcept {
        x += dx;
        y += dy;
    }

    constexpr bool operator==(const POINT& o) const noexcept { return x == o.x && y == o.y; }
    constexpr bool operator!=(const POINT& o) const noexcept { return !(*this == o); }
    constexpr CPoint operator-() const noexcept { return CPoint(-x, -y); }

    inline CPoint& operator+=(SIZE s) noexcept {
        x += s.cx;
        y += s.cy;
        return *this;
    }
    inline CPoint& operator-=(SIZE s) noexcept {
        x -= s.cx;
        y -= s.cy;
        return *this;
    }
    inline CPoint& operator+=(POINT p) noexcept {
        x += p.x;
        y += p.y;
        return *this;
    }
    inline CPoint& operator-=(POINT p) noexcept {
        x -= p.x;
        y -= p.y;
        return *this;
    }
    // The right operand's type picks the meaning: a point plus or minus a size is another point,
    // while a point minus a point is a distance, returned as a CSize.
    constexpr CPoint operator+(SIZE s) const noexcept { return CPoint(x + s.cx, y + s.cy); }
    constexpr CPoint operator-(SIZE s) const noexcept { return CPoint(x - s.cx, y - s.cy); }
    constexpr CPoint operator+(POINT p) const noexcept { return CPoint(x + p.x, y + p.y); }
    inline CSize operator-(POINT p) const noexcept;
};

class CSize : public SIZE {
public:
    constexpr CSize() noexcept : SIZE{0, 0} {}
    constexpr CSize(int initCX, int initCY) noexcept : SIZE{initCX, initCY} {}
    constexpr CSize(SIZE s) noexcept : SIZE(s) {}

    void SetSize(int CX, int CY) noexcept {
        cx = CX;
        cy = CY;
    }

    constexpr bool operator==(const SIZE& o) const noexcept { return cx == o.cx && cy == o.cy; }
    constexpr bool operator!=(const SIZE& o) const noexcept { return !(*this == o); }
    constexpr CSize operator-() const noexcept { return CSize(-cx, -cy); }
    inline CSize& operator+=(SIZE s) noexcept {
        cx += s.cx;
        cy += s.cy;
        return *this;
    }
    inline CSize& operator-=(SIZE s) noexcept {
        cx -= s.cx;
        cy -= s.cy;
        return *this;
    }
    constexpr CSize operator+(SIZE s) const noexcept { return CSize(cx + s.cx, cy + s.cy); }
    constexpr CSize operator-(SIZE s) const noexcept { return CSize(cx - s.cx, cy - s.cy); }
};

// Defined outside CPoint because building the result needs the complete CSize. CPoint(7, 9) -
// CPoint(2, 4) gives CSize(5, 5).
inline CSize CPoint::operator-(POINT p) const noexcept { return CSize(x - p.x, y - p.y); }

class CRect : public RECT {
public:
    constexpr CRect() noexcept : RECT{0, 0, 0, 0} {}
    constexpr CRect(int l, int t, int r, int b) noexcept : RECT{l, t, r, b} {}
    constexpr CRect(const RECT& r) noexcept : RECT(r) {}
    // The pointer must not be null: it is dereferenced at once.
    constexpr CRect(LPCRECT p) noexcept : RECT(*p) {}
    // The size is added to the corner to get the excluded edges: corner (10, 20) with size (30,
    // 40) gives the edges 10, 20, 40, 60.
    constexpr CRect(POINT topLeft, SIZE size) noexcept : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    constexpr CRect(POINT topLeft, POINT bottomRight) noexcept : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    // Lets a CRect be passed without & to a function that takes a rectangle pointer. The pointer
    // refers to this object, so what the callee writes lands here, and it must not outlive the
    // rectangle.
    operator LPRECT() noexcept { return this; }
    operator LPCRECT() const noexcept { return this; }

    // Negative when the edges are reversed: left 10 and right 4 give -6. NormalizeRect puts the
    // edges in order first.
    constexpr int Width() const noexcept { return right - left; }
    constexpr int Height() const noexcept { return bottom - top; }
    constexpr CSize Size() const noexcept { return CSize(Width(), Height()); }
    constexpr CPoint TopLeft() const noexcept { return CPoint(left, top); }
    constexpr CPoint BottomRight() const noexcept { return CPoint(right, bottom); }
    // The integer division drops the fraction toward zero: edges 0 and 5 have their centre at 2,
    // edges -5 and 0 at -2.
    constexpr CPoint CenterPoint() const noexcept { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // Empty: no area (width or height zero or negative).
    constexpr BOOL IsRectEmpty() const noexcept { return (right <= left || bottom <= top) ? TRUE : FALSE; }
    // Null: all four coordinates zero.
    constexpr BOOL IsRectNull() const noexcept { return (left == 0 && top == 0 && right == 0 && bottom == 0) ? TRUE : FALSE; }
    // The rectangle (0, 0, 10, 10) holds (9, 9) but not (10, 10). One with reversed edges holds no
    // point at all.
    constexpr BOOL PtInRect(POINT pt) const noexcept {
        return (pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom) ? TRUE : FALSE;
    }
    constexpr BOOL EqualRect(LPCRECT r) const noexcept {
        return (left == r->left && top == r->top && right == r->right && bottom == r->bottom) ? TRUE : FALSE;
    }

    void SetRect(int l, int t, int r, int b) noexcept {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void SetRectEmpty() noexcept { SetRect(0, 0, 0, 0); }
    void CopyRect(LPCRECT r) noexcept { *static_cast<RECT*>(this) = *r; }

    void OffsetRect(int dx, int dy) noexcept {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void OffsetRect(POINT pt) noexcept { OffsetRect(pt.x, pt.y); }
    void OffsetRect(SIZE s) noexcept { OffsetRect(s.cx, s.cy); }
    // Shifts by the difference between the wanted and the present corner, which keeps the size:
    // (10, 10, 30, 20) moved to (0, 5) is offset by (-10, -5) and becomes (0, 5, 20, 15).
    void MoveToXY(int x, int y) noexcept { OffsetRect(x - left, y - top); }
    void MoveToX(int x) noexcept {
        // The right edge must be set first, since Width() still needs the old left edge; in the
        // other order the width would change.
        right = x + Width();
        left = x;
    }
    void MoveToY(int y) noexcept {
        // Bottom before top for the same reason: Height() reads the old top.
        bottom = y + Height();
        top = y;
    }

    // Each edge moves outward, so the width grows by twice dx and the height by twice dy: (10, 10,
    // 20, 20) inflated by 2 and 3 becomes (8, 7, 22, 23).
    void InflateRect(int dx, int dy) noexcept {
        left -= dx;
        right += dx;
        top -= dy;
        bottom += dy;
    }
    void InflateRect(SIZE s) noexcept { InflateRect(s.cx, s.cy); }
    void InflateRect(int l, int t, int r, int b) noexcept {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    // The rectangle passed in is read as four separate distances, one for each edge, not as a
    // position.
    void InflateRect(LPCRECT r) noexcept { InflateRect(r->left, r->top, r->right, r->bottom); }
    // Nothing stops the edges from crossing: (0, 0, 10, 10) deflated by 6 and 6 becomes (6, 6, 4,
    // 4), which IsRectEmpty reports as empty.
    void DeflateRect(int dx, int dy) noexcept { InflateRect(-dx, -dy); }
    void DeflateRect(SIZE s) noexcept { InflateRect(-s.cx, -s.cy); }
    void DeflateRect(int l, int t, int r, int b) noexcept { InflateRect(-l, -t, -r, -b); }
    void DeflateRect(LPCRECT r) noexcept { DeflateRect(r->left, r->top, r->right, r->bottom); }

    // Swaps edges so that left <= right and top <= bottom.
    void NormalizeRect() noexcept {
        // The two directions are handled independently: (30, 5, 10, 20) becomes (10, 5, 30, 20),
        // with only left and right exchanged.
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }

    // The overlap of two rectangles; empty (all zero) and FALSE when they do not overlap.
    BOOL IntersectRect(LPCRECT a, LPCRECT b) noexcept {
        // The overlap runs from the larger of the left and top edges to the smaller of the right
        // and bottom ones: (0, 0, 10, 10) and (5, 5, 20, 20) give (5, 5, 10, 10). It is built in a
        // local, so a or b may point to this rectangle. Rectangles that merely touch give zero
        // width or height and count as not overlapping.
        CRect r(std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                std::min(a->bottom, b->bottom));
        if (r.IsRectEmpty()) {
            SetRectEmpty();
            return FALSE;
        }
        *this = r;
        return TRUE;
    }
    // The smallest rectangle holding both; empty rectangles do not count.
    BOOL UnionRect(LPCRECT a, LPCRECT b) noexcept {
        // Emptiness is settled before the edges are compared, because the coordinates of an empty
        // rectangle would stretch the result: (0, 0, 0, 0) with (50, 50, 60, 60) must give the
        // second one, not (0, 0, 60, 60).
        const bool emptyA = CRect(a).IsRectEmpty();
        const bool emptyB = CRect(b).IsRectEmpty();
        if (emptyA && emptyB) {
            SetRectEmpty();
            return FALSE;
        }
        if (emptyA) {
            *this = CRect(b);
            return TRUE;
        }
        if (emptyB) {
            *this = CRect(a);
            return TRUE;
        }
        // All four values are computed before SetRect stores the first, so a or b may be this
        // rectangle.
        SetRect(std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom));
        return TRUE;
    }

    constexpr bool operator==(const RECT& r) const noexcept {
        return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
    }
    constexpr bool operator!=(const RECT& r) const noexcept { return !(*this == r); }
    CRect& operator+=(POINT pt) noexcept {
        OffsetRect(pt);
        return *this;
    }
    CRect& operator-=(POINT pt) noexcept {
        OffsetRect(-pt.x, -pt.y);
        return *this;
    }
    CRect operator+(POINT pt) const noexcept {
        CRect r(*this);
        r.OffsetRect(pt);
        return r;
    }
    CRect operator-(POINT pt) const noexcept {
        CRect r(*this);
        r.OffsetRect(-pt.x, -pt.y);
        return r;
    }
    // The BOOL answer of IntersectRect is dropped here; without an overlap this rectangle becomes
    // all zero, which IsRectEmpty can tell.
    CRect& operator&=(const RECT& r) noexcept {
        CRect a(*this);
        IntersectRect(&a, &r);
        return *this;
    }
    CRect& operator|=(const RECT& r) noexcept {
        CRect a(*this);
        UnionRect(&a, &r);
        return *this;
    }
    CRect operator&(const RECT& r) const noexcept {
        CRect o;
        o.IntersectRect(this, &r);
        return o;
    }
    // An empty operand adds nothing, so the result is then the other rectangle, or all zero when
    // both are empty.
    CRect operator|(const RECT& r) const noexcept {
        CRect o;
        o.UnionRect(this, &r);
        return o;
    }
};

// Free functions of the Windows API on the plain structs.
inline BOOL SetRect(LPRECT r, int l, int t, int rt, int b) noexcept {
    if (!r) return FALSE;
    *r = RECT{l, t, rt, b};
    return TRUE;
}
inline BOOL SetRectEmpty(LPRECT r) noexcept { return SetRect(r, 0, 0, 0, 0); }
inline BOOL CopyRect(LPRECT dst, LPCRECT src) noexcept {
    if (!dst || !src) return FALSE;
    *dst = *src;
    return TRUE;
}
// A null pointer counts as an empty rectangle, and in PtInRect as one that holds no point.
inline BOOL IsRectEmpty(LPCRECT r) noexcept { return r ? CRect(r).IsRectEmpty() : TRUE; }
inline BOOL PtInRect(LPCRECT r, POINT pt) noexcept { return r ? CRect(r).PtInRect(pt) : FALSE; }
inline BOOL OffsetRect(LPRECT r, int dx, int dy) noexcept {
    if (!r) return FALSE;
    r->left += dx;
    r->right += dx;
    r->top += dy;
    r->bottom += dy;
    return TRUE;
}
inline BOOL InflateRect(LPRECT r, int dx, int dy) noexcept {
    if (!r) return FALSE;
    r->left -= dx;
    r->right += dx;
    r->top -= dy;
    r->bottom += dy;
    return TRUE;
}
// FALSE has two meanings: with a null argument dst is left untouched, while without an overlap it
// is set to all zero. The result passes through a local, so dst may be the same rectangle as a or
// b.
inline BOOL IntersectRect(LPRECT dst, LPCRECT a, LPCRECT b) noexcept {
    if (!dst || !a || !b) return FALSE;
    CRect r;
    const BOOL ok = r.IntersectRect(a, b);
    *dst = r;
    return ok;
}
inline BOOL UnionRect(LPRECT dst, LPCRECT a, LPCRECT b) noexcept {
    if (!dst || !a || !b) return FALSE;
    CRect r;
    const BOOL ok = r.UnionRect(a, b);
    *dst = r;
    return ok;
}
// A null on either side gives FALSE, even when both are null.
inline BOOL EqualRect(LPCRECT a, LPCRECT b) noexcept { return (a && b) ? CRect(a).EqualRect(b) : FALSE; }
