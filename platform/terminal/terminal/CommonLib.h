// The common library's non-window helpers.
#pragma once

// Non-zero when the user interface language is Traditional Chinese (1028).
int IsTraditionChinese();
