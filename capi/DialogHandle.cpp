/*
 * Wraps a C handler as a modal handler and tracks which dialogs are being handled. Each run
 * creates a handle on the stack and lists it until the C handler returns. RequireDialog accepts
 * just listed handles, and with nested windows the outer ones stay listed and usable.
 */
#include "capi/DialogHandle.h"

#include <algorithm>
#include <vector>

#include "capi/ApiError.h"
#include "capi/Session.h"
#include "host/script/DialogDriver.h"

namespace capi {

namespace {

// The dialogs whose handlers are running, innermost last (owning thread only).
std::vector<sheetport_dialog*>& RunningDialogs() {
    static std::vector<sheetport_dialog*> dialogs;
    return dialogs;
}

class RunningDialog {
public:
    explicit RunningDialog(sheetport_dialog* dialog) : m_dialog(dialog) { RunningDialogs().push_back(dialog); }
    // Runs on exceptions too, so no entry outlasts its handler.
    ~RunningDialog() {
        auto& dialogs = RunningDialogs();
        dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), m_dialog), dialogs.end());
    }
    RunningDialog(const RunningDialog&) = delete;
    RunningDialog& operator=(const RunningDialog&) = delete;

private:
    sheetport_dialog* m_dialog;
};

}  // namespace

automation::ModalHandler MakeModalHandler(sheetport_dialog_handler handler, void* userData, bool* ran) {
    return [handler, userData, ran](automation::ModalWindow& window) {
        if (ran) *ran = true;
        sheetport_dialog dialog(window);
        int result = SHEETPORT_OK;
        {
            RunningDialog running(&dialog);
            // Without this, an older failure could be reported as this handler's reason.
            ClearLastError();
            result = handler(&dialog, userData);
        }
        if (result == SHEETPORT_OK) return;
        // The recorded reason comes first, then the last library error, then the bare code, as in
        // "it returned 5".
        std::string reason = !dialog.failReason.empty() ? dialog.failReason
                             : !LastError().empty()     ? LastError()
                                                        : "it returned " + std::to_string(result);
        throw automation::AutomationError("the handler of " + script::DescribeWindow(window) + " failed: " + reason);
    };
}

sheetport_dialog& RequireDialog(sheetport_dialog* dialog, const char* call) {
    // Comes first because the list has no lock and belongs to the owner thread.
    Session::Get().RequireOwnerThread(call);
    const auto& dialogs = RunningDialogs();
    // Compares addresses without reading through the pointer.
    if (!dialog || std::find(dialogs.begin(), dialogs.end(), dialog) == dialogs.end())
        throw ApiError(SHEETPORT_ERROR_STATE, std::string(call) +
                                                  ": the dialog is not open (a sheetport_dialog is valid only while "
                                                  "its handler runs)");
    return *dialog;
}

}  // namespace capi
