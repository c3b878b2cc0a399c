// The sheetport program: hands its command line to the command table.
#include <exception>
#include <iostream>

#include "HostProgram.h"

int main(int argc, char** argv) {
    const host::Arguments arguments(argv + 1, argv + argc);
    const host::CommandContext context{std::cout, std::cerr};
    try {
        return host::RunHostProgram(context, arguments);
    } catch (const std::exception& e) {
        return host::Failure(context, e.what());
    }
}
