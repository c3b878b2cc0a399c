// How the C interface reports failure: an ApiError thrown anywhere inside a
// call carries the result code and the reason; Guarded turns it (and every
// other exception) into the call's result and the thread's last error.
#pragma once

#include <exception>
#include <new>
#include <stdexcept>
#include <string>

#include "sheetport/sheetport.h"

namespace capi {

class ApiError : public std::runtime_error {
public:
    ApiError(int code, const std::string& reason) : std::runtime_error(reason), m_code(code) {}
    int Code() const noexcept { return m_code; }

private:
    int m_code;
};

// The calling thread's last failure text.
void SetLastError(std::string reason) noexcept;
void ClearLastError() noexcept;
const std::string& LastError() noexcept;

// Runs f, which returns a result code; SHEETPORT_OK and SHEETPORT_CANCELLED
// clear the last error, an exception becomes a failure code and its reason.
template <class F>
int Guarded(F&& f) noexcept {
    try {
        const int result = f();
        if (result >= 0) ClearLastError();
        return result;
    } catch (const ApiError& e) {
        SetLastError(e.what());
        return e.Code();
    } catch (const std::bad_alloc&) {
        SetLastError("out of memory");
        return SHEETPORT_ERROR_MEMORY;
    } catch (const std::exception& e) {
        SetLastError(e.what());
        return SHEETPORT_ERROR_FAILED;
    } catch (...) {
        SetLastError("unexpected failure inside the library");
        return SHEETPORT_ERROR_FAILED;
    }
}

}  // namespace capi
