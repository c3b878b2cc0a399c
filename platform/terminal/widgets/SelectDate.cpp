#include "terminal/SelectDate.h"

#include "afx/ModuleState.h"
#include "terminal/DatePickerDialog.h"
#include "terminal/TerminalModule.h"

int ktSelectDate(CTime* pDate) {
    if (!pDate) return 0;
    // The picker's template and strings are the terminal's own.
    AFX_MANAGE_STATE(TerminalModuleState());
    CDatePickerDialog dlg(*pDate);
    if (dlg.DoModal() != IDOK) return 0;
    *pDate = dlg.GetDate();
    return 1;
}
