/*
 * Checks the rules of the point, size and rectangle classes that drawing and layout build on:
 * right and bottom edges lie outside, empty rectangles are neutral in a union, and resizing moves
 * the edges in place. The values are plain numbers, so no drawing context is needed.
 */
#include <gtest/gtest.h>

#include "afx/Geometry.h"

TEST(GeometryTest, EdgesAreInclusiveAtTopLeftOnly) {
    const CRect r(10, 20, 30, 40);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 20);
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(30, 25)));
    EXPECT_FALSE(r.PtInRect(CPoint(15, 40)));
    EXPECT_EQ(r.CenterPoint(), CPoint(20, 30));
    // No width is enough to be empty, whatever the height; in the next line a bottom edge above
    // the top counts as empty too.
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    EXPECT_TRUE(CRect(5, 9, 8, 5).IsRectEmpty());
}

TEST(GeometryTest, IntersectAndUnion) {
    struct Case {
        CRect a, b, intersection, unionRect;
        BOOL overlaps;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, {0, 0, 15, 15}, TRUE},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, {0, 0, 20, 10}, FALSE},  // touching edges do not overlap
        {{0, 0, 10, 10}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 10, 10}, FALSE},     // an empty rectangle adds nothing
        {{2, 2, 4, 4}, {0, 0, 10, 10}, {2, 2, 4, 4}, {0, 0, 10, 10}, TRUE},
    };
    for (const Case& c : cases) {
        CRect i, u;
        // Without overlap the call returns FALSE and the result is all zeros, not the touching
        // edge. The & operator must agree with it.
        EXPECT_EQ(i.IntersectRect(&c.a, &c.b), c.overlaps);
        EXPECT_EQ(i, c.intersection);
        u.UnionRect(&c.a, &c.b);
        EXPECT_EQ(u, c.unionRect);
        EXPECT_EQ(c.a & c.b, c.intersection);
    }
}

TEST(GeometryTest, MovingAndResizing) {
    CRect r(0, 0, 10, 10);
    r.OffsetRect(5, -2);
    EXPECT_EQ(r, CRect(5, -2, 15, 8));
    r.InflateRect(1, 2);
    EXPECT_EQ(r, CRect(4, -4, 16, 10));
    // The four arguments are left, top, right and bottom, each moving its edge inwards: 4 + 1, -4
    // + 2, 16 - 3 and 10 - 4 give (5, -2, 13, 6).
    r.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(r, CRect(5, -2, 13, 6));
    EXPECT_EQ(r.TopLeft() + CSize(1, 1), CPoint(6, -1));
    EXPECT_EQ(r.BottomRight() - r.TopLeft(), CSize(8, 8));
    r.SetRectEmpty();
    EXPECT_TRUE(r.IsRectNull());
}
