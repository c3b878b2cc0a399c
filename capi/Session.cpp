/*
 * Holds the process-wide session state. sheetport_init and sheetport_fini call Start and Stop with
 * the lock held, while IsStarted and RequireOwnerThread read atomics without it.
 */
#include "capi/Session.h"

#include <string>

#include "capi/ApiError.h"

namespace capi {

// Built on the first call; C++ makes that initialisation thread-safe.
Session& Session::Get() {
    static Session session;
    return session;
}

std::unique_lock<std::recursive_mutex> Session::LockStarted(const char* call) {
    // Locked before the flag is read, so another thread cannot shut down between the check and the
    // caller's work. The caller receives the lock and holds it for its scope.
    std::unique_lock lock(m_mutex);
    if (!m_started)
        throw ApiError(SHEETPORT_ERROR_STATE, std::string(call) + ": the library is not started (call sheetport_init first)");
    return lock;
}

void Session::RequireOwnerThread(const char* call) const {
    if (!m_started)
        throw ApiError(SHEETPORT_ERROR_STATE, std::string(call) + ": the library is not started (call sheetport_init first)");
    if (m_owner.load() != std::this_thread::get_id())
        throw ApiError(SHEETPORT_ERROR_THREAD, std::string(call) +
                                                   ": called from a thread that does not own the windows (only the "
                                                   "thread that called sheetport_init may open dialogs or shut down)");
}

void Session::Start(bool display, LANGID lang) {
    m_display = display;
    m_lang = lang;
    m_parentWindow = 0;
    m_dialogOpen = false;
    m_owner = std::this_thread::get_id();
    // Set last, so a thread that sees the session started also sees its owner.
    m_started = true;
}

void Session::Stop() {
    m_started = false;
    m_owner = std::thread::id();
    m_display = false;
    m_parentWindow = 0;
}

}  // namespace capi
