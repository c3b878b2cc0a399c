// The four modal dialogs: played by a C handler through the framework's
// automation (headless, or in real windows), or shown to a person.
#include <exception>
#include <string>

#include "SheetPortAp.h"
#include "afx/Automation.h"
#include "capi/ApiError.h"
#include "capi/DialogHandle.h"
#include "capi/Session.h"
#include "capi/WindowParent.h"
#include "host/script/DialogDriver.h"

using capi::ApiError;
using capi::Session;

namespace {

// Rethrowing is the way to reach the text inside an exception_ptr. The pointer must not be null;
// RunDialog tests it first.
std::string ExceptionText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

// Marks the session as inside a dialog call and leaves no handler behind,
// however the call ends: the library never calls a handler after the call
// that gave it returned.
class DialogCall {
public:
    // Drops handlers and any error left from earlier, so what RunDialog reads after the dialog
    // closes belongs to this call.
    explicit DialogCall(Session& session) : m_session(session) {
        automation::ClearModalHandlers();
        (void)automation::TakeHandlerError();
        m_session.SetDialogOpen(true);
    }
    ~DialogCall() {
        automation::SetModalHandler({});
        automation::ClearModalHandlers();
        (void)automation::TakeHandlerError();
        m_session.SetDialogOpen(false);
    }
    DialogCall(const DialogCall&) = delete;
    DialogCall& operator=(const DialogCall&) = delete;

private:
    Session& m_session;
};

// Shared body of the four calls; open runs the dialog and returns nonzero when it was finished,
// zero when cancelled.
int RunDialog(const char* call, int (*open)(), sheetport_dialog_handler handler, void* userData) {
    return capi::Guarded([&] {
        Session& session = Session::Get();
        session.RequireOwnerThread(call);
        // Held until the dialog has closed. Being declared before dialogCall, it is released after
        // the handlers are cleared.
        auto lock = session.LockStarted(call);
        // Must precede DialogCall, whose constructor would wipe the handlers of the dialog already
        // running and whose destructor would mark it closed.
        if (session.DialogOpen()) throw ApiError(SHEETPORT_ERROR_STATE, std::string(call) + ": a dialog is already open");
        if (!handler && !session.Display())
            throw ApiError(SHEETPORT_ERROR_STATE,
                           std::string(call) +
                               ": no handler and no display (give a handler to play the dialog headless, or start "
                               "with SHEETPORT_INIT_DISPLAY to show it to a person)");
        DialogCall dialogCall(session);
        capi::WindowParent parent(session.Display() ? session.ParentWindow() : 0);
        bool ran = false;
        // With no handler nothing is installed, and the dialog waits for a person.
        if (handler) {
            automation::PushModalHandler(capi::MakeModalHandler(handler, userData, &ran));
            // A played dialog that opens a window nobody expected fails
            // rather than carrying on with that window cancelled unseen.
            automation::SetModalHandler([](automation::ModalWindow& window) {
                throw automation::AutomationError(script::DescribeWindow(window) +
                                                  " opened with no handler for it (give one with "
                                                  "sheetport_dialog_expect before the action that opens it)");
            });
        }
        const int finished = open();
        // Counted now, before dialogCall's destructor clears the handlers still waiting.
        const size_t unused = automation::PendingModalHandlers();
        // Tested first because a handler's failure can also leave later handlers unused, and the
        // failure is the cause worth reporting.
        if (const std::exception_ptr error = automation::TakeHandlerError())
            throw ApiError(SHEETPORT_ERROR_HANDLER, std::string(call) + ": " + ExceptionText(error));
        // Comes before the unused count, which could otherwise blame sheetport_dialog_expect for a
        // first handler that never ran.
        if (handler && !ran) throw ApiError(SHEETPORT_ERROR_FAILED, std::string(call) + ": the dialog did not open");
        if (unused)
            throw ApiError(SHEETPORT_ERROR_HANDLER,
                           std::string(call) + ": " + std::to_string(unused) +
                               " handler(s) given with sheetport_dialog_expect were not used (no such window opened)");
        // Cancelling is a normal outcome, not an error, so it is returned rather than thrown.
        return finished ? SHEETPORT_OK : SHEETPORT_CANCELLED;
    });
}

}  // namespace

extern "C" {

// The four entry points differ just in the opener and in the name that prefixes their error texts.
int sheetport_quote_wizard(sheetport_dialog_handler handler, void* userData) {
    return RunDialog("sheetport_quote_wizard", &CallQuoteWizard, handler, userData);
}

int sheetport_history_wizard(sheetport_dialog_handler handler, void* userData) {
    return RunDialog("sheetport_history_wizard", &CallHistDataWizard, handler, userData);
}

int sheetport_hist_helper(sheetport_dialog_handler handler, void* userData) {
    return RunDialog("sheetport_hist_helper", &CallHistDataHelper, handler, userData);
}

int sheetport_k_helper(sheetport_dialog_handler handler, void* userData) {
    return RunDialog("sheetport_k_helper", &CallKDataHelper, handler, userData);
}

}  // extern "C"
