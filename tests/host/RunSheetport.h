// Runs the sheetport command line in the test's process and keeps what it
// printed, for the host program's tests.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "HostProgram.h"

struct RunResult {
    int status;       // the exit status
    std::string out;  // standard output
    std::string err;  // standard error
};

inline RunResult Sheetport(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = host::RunHostProgram({out, err}, arguments);
    return {status, out.str(), err.str()};
}
