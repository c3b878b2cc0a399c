// The exception that aborts a data exchange after the user has been told
// what is wrong; UpdateData catches it and answers FALSE.
#pragma once

#include <exception>

class CUserException : public std::exception {
public:
    const char* what() const noexcept override { return "data exchange failed"; }
};

[[noreturn]] inline void AfxThrowUserException() { throw CUserException(); }
