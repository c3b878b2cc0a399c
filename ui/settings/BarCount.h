// The length in bars that the history settings page and the two helper
// dialogs ask for: a whole number from 1 to 720, 20 at first.
#pragma once

class CKtSpinBox;

inline constexpr int kMinBarCount = 1;
inline constexpr int kMaxBarCount = 720;
inline constexpr int kDefaultBarCount = 20;

// Sets a length box up: whole numbers, kept within 1..720, showing 20.
void SetupBarCountSpin(CKtSpinBox& spin);
