// The one session of the process: whether the library is started, which
// thread owns its windows, and the lock that serialises every call that
// touches the server (getters and lookups from any thread, dialogs on the
// owning thread). The lock is recursive: a dialog handler runs on the owning
// thread inside a dialog call and may use the getters and lookups.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>

#include "afx/Types.h"

namespace capi {

class Session {
public:
    static Session& Get();

    std::unique_lock<std::recursive_mutex> Lock() { return std::unique_lock(m_mutex); }
    // Locks, then throws SHEETPORT_ERROR_STATE naming call when not started.
    std::unique_lock<std::recursive_mutex> LockStarted(const char* call);
    // Throws SHEETPORT_ERROR_THREAD (or SHEETPORT_ERROR_STATE when not
    // started) unless the calling thread owns the windows.
    void RequireOwnerThread(const char* call) const;

    bool IsStarted() const { return m_started.load(); }
    void Start(bool display, LANGID lang);
    void Stop();

    bool Display() const { return m_display; }
    LANGID Lang() const { return m_lang; }
    unsigned long ParentWindow() const { return m_parentWindow; }
    void SetParentWindow(unsigned long xid) { m_parentWindow = xid; }
    bool DialogOpen() const { return m_dialogOpen; }
    void SetDialogOpen(bool open) { m_dialogOpen = open; }

private:
    std::recursive_mutex m_mutex;
    std::atomic<bool> m_started{false};
    std::atomic<std::thread::id> m_owner{};
    std::atomic<bool> m_display{false};
    std::atomic<LANGID> m_lang{0};
    unsigned long m_parentWindow = 0;
    bool m_dialogOpen = false;
};

}  // namespace capi
