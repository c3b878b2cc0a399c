// A backend file that reads what to show from the automation's snapshot
// instead of the display's read model: the backend check must refuse it.
#include "afx/Automation.h"
#include "afx/UserInput.h"

int ShownSelection(const automation::ModalWindow& window, int id) { return window.Control(id).curSel; }
