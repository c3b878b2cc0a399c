// A window-system file that reaches up to a control and to the automation:
// the floors check must refuse it.
#include "afx/Automation.h"
#include "controls/Button.h"

namespace automation::detail {
void RethrowPendingError();
}
