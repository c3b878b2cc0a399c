/*
 * Exercises the MFC-style arrays through adding, inserting, removing, growing and copying. The
 * string tests flatten the array into one line with a bar after each element, so order, count and
 * empty slots show up together.
 */
#include <gtest/gtest.h>

#include "afx/Collections.h"

namespace {
std::string Joined(const CStringArray& a) {
    std::string out;
    for (const CString& s : a) out += s.ToStdString() + "|";
    return out;
}
}  // namespace

TEST(CArray, EditingKeepsOrderAndOwnership) {
    CStringArray a;
    a.Add("A");
    a.Add(CString("B"));
    a.InsertAt(1, "X", 2);
    EXPECT_EQ(Joined(a), "A|X|X|B|");
    a.RemoveAt(0, 2);
    EXPECT_EQ(Joined(a), "X|B|");
    // Index 4 lies past the two existing elements, so slots 2 and 3 are filled with empty strings,
    // which gives the three bars in a row.
    a.SetAtGrow(4, "E");
    EXPECT_EQ(Joined(a), "X|B|||E|");
    a.Add(a[0]);  // an element of the array itself
    EXPECT_EQ(Joined(a), "X|B|||E|X|");
    CStringArray b;
    b.Copy(a);
    a.RemoveAll();
    EXPECT_EQ(b.GetSize(), 6);
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_THROW(a.GetAt(0), std::out_of_range);
    b.Append(b);
    EXPECT_EQ(b.GetSize(), 12);
}

TEST(CArray, NumericArraysGrowAndShrink) {
    CUIntArray ids;
    for (UINT i = 0; i < 1000; ++i) ids.Add(i);
    EXPECT_EQ(ids.GetSize(), 1000);
    EXPECT_EQ(ids[999], 999u);
    ids.SetSize(3);
    ids.FreeExtra();
    EXPECT_EQ(ids.GetUpperBound(), 2);
    ids.InsertAt(0, 7u);
    EXPECT_EQ(ids[0], 7u);
    EXPECT_EQ(ids[1], 0u);
}

TEST(CArray, KeepsTheMfcLayout) {
    struct Layout {
        void* vtable;
        void* data;
        INT_PTR size, max, grow;
    };
    // Checked while compiling: an extra field in the array would break the build.
    static_assert(sizeof(CStringArray) == sizeof(Layout));
    CPtrArray p;
    int x = 0;
    p.Add(&x);
    EXPECT_EQ(p.GetData()[0], &x);
}
