// nNumber * nNumerator / nDenominator with a 64-bit intermediate, rounded to
// the nearest integer (halves away from zero); -1 when nDenominator is 0 or
// the result does not fit an int. Scales points, dialog units and font cells
// into pixels.
#pragma once

int MulDiv(int nNumber, int nNumerator, int nDenominator);
