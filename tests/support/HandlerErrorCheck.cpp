// Fails the test during which an automation handler raised an error that the
// test did not take itself. A dialog opened through an export, which lets no
// exception out, ends as cancelled when its handler fails (a control that is
// not there, say); without this check a test expecting the cancel's 0 would
// pass without having run.
#include <exception>
#include <string>

#include <gtest/gtest.h>

#include "afx/Automation.h"

namespace {

std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is no std::exception";
    }
}

class HandlerErrorCheck : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { automation::TakeHandlerError(); }
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (std::exception_ptr error = automation::TakeHandlerError())
            ADD_FAILURE() << "an automation handler failed: " << Describe(error);
    }
};

// Installed before the result printer, so that the printer already sees the
// failure when it reports the test.
const bool g_bInstalled = [] {
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    ::testing::TestEventListener* pPrinter = listeners.Release(listeners.default_result_printer());
    listeners.Append(new HandlerErrorCheck);
    if (pPrinter) listeners.Append(pPrinter);
    return true;
}();

}  // namespace
