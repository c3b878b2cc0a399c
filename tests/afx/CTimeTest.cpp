/*
 * Checks that a CTime gives back the local calendar parts it was built from, formats them, orders
 * by time and subtracts.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "afx/CTime.h"

TEST(CTime, LocalPartsAndFormatting) {
    const CTime t(2024, 1, 1, 0, 0, 0);
    EXPECT_EQ(t.GetYear(), 2024);
    EXPECT_EQ(t.GetMonth(), 1);
    EXPECT_EQ(t.GetDay(), 1);
    EXPECT_EQ(t.GetDayOfWeek(), 2);  // a Monday
    EXPECT_EQ(t.Format("%Y/%m/%d"), "2024/01/01");
    EXPECT_EQ(t.Format("%W"), "01");
    EXPECT_EQ(CTime(2023, 1, 1, 0, 0, 0).Format("%W"), "00");  // before the first Monday
    // February 2024 has 29 days.
    EXPECT_EQ((CTime(2024, 3, 1, 12, 0, 0) - CTime(2024, 2, 1, 12, 0, 0)).GetDays(), 29);
    EXPECT_LT(CTime(2020, 1, 1, 0, 0, 0), t);
}
