/*
 * Sets a length box's limits and decimals first, its starting value last.
 */
#include "ui/settings/BarCount.h"

#include "terminal/KtSpinBox.h"

void SetupBarCountSpin(CKtSpinBox& spin) {
    spin.SetRange(kMinBarCount, kMaxBarCount);
    spin.SetDP(0);
    spin.SetUseInnerMinMax(1);
    spin.SetValue(kDefaultBarCount);
}
