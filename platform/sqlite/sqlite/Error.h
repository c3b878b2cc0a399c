// The failure of a database step: SQLite's message, or what it means where
// that says too little, with SQLite's extended result code.
#pragma once

#include <stdexcept>
#include <string>

namespace sqlite {

struct Error : std::runtime_error {
    explicit Error(const std::string& message, int extendedCode = 0) : std::runtime_error(message), code(extendedCode) {}
    // Defined in the library, so that its type information is the library's
    // own, hidden like the rest (see CMakeLists.txt).
    ~Error() override;
    // SQLite's extended result code, 0 for a failure that is not SQLite's.
    int code;
    // Another program holds a lock on the database (waited for in vain).
    bool Locked() const;
    // The file is not a database or is damaged beyond reading.
    bool Unreadable() const;
};

// The result codes of an allocation that failed; the layer throws
// std::bad_alloc for them.
bool IsOutOfMemory(int extendedCode);

}  // namespace sqlite
