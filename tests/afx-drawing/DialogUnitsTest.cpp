/*
 * Checks the arithmetic that places dialog controls: MulDiv's rounding, the base units measured
 * from a font, and the conversion from dialog units to pixels that uses those base units. The
 * expected pixel values depend on halves being rounded away from zero, so the MulDiv cases are the
 * basis for the conversion cases. The font face mapping is tested here as well because the
 * measurements depend on the face.
 */
#include <gtest/gtest.h>

#include <climits>

#include "afx/CFont.h"
#include "afx/DialogUnits.h"
#include "afx/MulDiv.h"

TEST(MulDivTest, RoundsToNearestWithAWideIntermediate) {
    struct Case {
        int number, numerator, denominator, expected;
    };
    // The sign of the exact quotient decides the direction of rounding: -7 * 1 / 2 is -3.5 and
    // gives -4. A result of -1 is ambiguous, since it reports failure but is also the proper
    // result of -1 * 1 / 1.
    const Case cases[] = {
        {0, 5, 3, 0},
        {5, 1, 4, 1},    // 1.25
        {6, 1, 4, 2},    // 1.5 rounds up
        {7, 1, 2, 4},    // 3.5
        {-7, 1, 2, -4},  // halves round away from zero
        {7, -1, 2, -4},
        {7, 1, -2, -4},
        {-7, -1, -2, -4},
        {-7, -1, 2, 4},
        {59, 6, 4, 89},  // 88.5
        {8, 13, 8, 13},
        {INT_MAX, 2, 2, INT_MAX},  // the product does not fit in 32 bits
        {INT_MIN, 1, 1, INT_MIN},
        {INT_MAX, 2, 1, -1},  // the result does not fit
        {1, 1, 0, -1},        // division by zero
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
    }
}

TEST(DialogUnitsTest, StandInFacesOfTheTemplateFonts) {
    EXPECT_EQ(StandInFontFace("新細明體"), "AR PL UMing TW");
    EXPECT_EQ(StandInFontFace("宋体"), "AR PL UMing CN");
    EXPECT_EQ(StandInFontFace("DejaVu Sans"), "DejaVu Sans");
}

TEST(DialogUnitsTest, BaseUnitsOfBothFacesAreSaneAndStable) {
    for (const char* face : {"新細明體", "宋体"}) {
        const DialogBaseUnits base = GetDialogBaseUnits(face, 9);
        // 9 pt at 96 DPI is a 12-pixel em: letters average 5-7 pixels, the cell 12-15.
        EXPECT_GE(base.cx, 5) << face;
        EXPECT_LE(base.cx, 7) << face;
        EXPECT_GE(base.cy, 12) << face;
        EXPECT_LE(base.cy, 15) << face;
        // Asking again for the same face and size must give the same units, or dialogs would
        // change size between openings.
        const DialogBaseUnits again = GetDialogBaseUnits(face, 9);
        EXPECT_EQ(again.cx, base.cx);
        EXPECT_EQ(again.cy, base.cy);
        // A larger font has larger units.
        const DialogBaseUnits larger = GetDialogBaseUnits(face, 12);
        // The sum is compared, so one of the two units may stay the same through rounding as long
        // as the other grows.
        EXPECT_GT(larger.cx + larger.cy, base.cx + base.cy) << face;
    }
}

TEST(DialogUnitsTest, ConvertsEachValueSeparately) {
    // Horizontally 4 dialog units make one base width, vertically 8 make one base height: 59 * 6 /
    // 4 = 88.5 gives 89, and 14 * 13 / 8 = 22.75 gives 23.
    const DialogBaseUnits base{6, 13};
    EXPECT_EQ(DialogUnitsToPixelsX(4, base), 6);
    EXPECT_EQ(DialogUnitsToPixelsX(59, base), 89);
    EXPECT_EQ(DialogUnitsToPixelsX(14, base), 21);
    EXPECT_EQ(DialogUnitsToPixelsY(8, base), 13);
    EXPECT_EQ(DialogUnitsToPixelsY(14, base), 23);    // 22.75
    EXPECT_EQ(DialogUnitsToPixelsY(172, base), 280);  // 279.5
}
