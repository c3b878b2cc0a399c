/*
 * Keeps one failure text per thread, so threads never overwrite each other's reason; LastError
 * returns a reference into that storage.
 */
#include "capi/ApiError.h"

namespace capi {

namespace {
thread_local std::string t_lastError;
}

void SetLastError(std::string reason) noexcept {
    try {
        t_lastError = std::move(reason);
    } catch (...) {
        t_lastError.clear();
    }
}

void ClearLastError() noexcept { t_lastError.clear(); }

const std::string& LastError() noexcept { return t_lastError; }

}  // namespace capi
