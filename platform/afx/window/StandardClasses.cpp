// Registers the framework's window classes once, on the first window made.
#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/Edit.h"
#include "controls/ListBox.h"
#include "controls/ListView.h"
#include "controls/Static.h"
#include "controls/ToolTip.h"
#include "controls/UpDown.h"
#include "window/WindowTable.h"

void RegisterDialogClass();

void AfxRegisterStandardClasses() {
    // The initializer of a static local runs once, and a concurrent first call waits for it, so
    // later calls register nothing. A new standard class has to join this list before its windows
    // can rely on this registration.
    static const bool s_registered = [] {
        RegisterButtonClass();
        RegisterStaticClass();
        RegisterEditClass();
        RegisterListBoxClass();
        RegisterComboBoxClass();
        RegisterListViewClass();
        RegisterUpDownClass();
        RegisterToolTipClass();
        RegisterDialogClass();
        return true;
    }();
    (void)s_registered;
}
