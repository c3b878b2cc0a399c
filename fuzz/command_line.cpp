// The sheetport command line: arguments made of the program's own words
// (commands, data commands, options and their values) and of any text, with
// every path inside a folder of this process holding a valid bundle, an
// empty data folder and nothing else. Every run ends with status 0, 1 or 2;
// a usage error (2) prints nothing on standard output and, when it is the
// program's own message, where to find the help; a failure (1) ends with the program's message;
// success prints nothing on standard error.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "FuzzCheck.h"
#include "HostProgram.h"

namespace {

namespace fs = std::filesystem;

const char* const kBundle[][2] = {
    {"exchanges.tsv", "set\tid\tsuffix\tname\tdefault\nTW\t1\tTW\t上市\t1\n"},
    {"symbols.tsv", "set\texchange\tcode\tname\nTW\t1\t2330.TW\t台積電\n"},
    {"markets.tsv", "set\tmarket\tgroup\tname\nTW\tTSE\t\t上市\nTW\tTSE\tTSE24\t半導體業\n"},
    {"members.tsv", "set\tgroup\tcode\nTW\tTSE24\t2330.TW\n"},
    {"userlists.tsv", "set\tlist\tname\tentries\nTW\tL1\t科技股\t2330.TW\n"},
};

struct Sandbox {
    fs::path root;
    Sandbox() {
        // The dialog commands find no display and fail at once.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        root = base / ("sheetport-fuzz-cli-" + std::to_string(getpid()));
        fs::create_directories(root / "bundle", ec);
        for (const auto& file : kBundle) std::ofstream(root / "bundle" / file[0], std::ios::binary) << file[1];
    }
    ~Sandbox() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

const char* const kWords[] = {
    "run",     "quote", "history",   "histhelper", "khelper", "data", "import", "export", "check",
    "--help",  "-h",    "--version", "--data",     "--lang",  "tw",   "cn",     "--json", "--gui",
    "--delay", "500",   "9999999",   "-",          "--",      "",     "-x",     "load",
};
const char* const kPaths[] = {"bundle", "data", "out", "missing", "bundle/symbols.tsv", "script.sheetport"};

std::string Argument(FuzzedDataProvider& in, const Sandbox& sandbox) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
    case 1: return kWords[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kWords) - 1)];
    case 2: return (sandbox.root / kPaths[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kPaths) - 1)]).string();
    default: {
        // Any text: an option when it starts with '-', else a path in the sandbox.
        std::string text = in.ConsumeRandomLengthString(24);
        for (char& c : text) {
            if (c == '/') c = '_';
        }
        return text.starts_with("-") ? text : (sandbox.root / text).string();
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Sandbox sandbox;
    FuzzedDataProvider in(data, size);
    std::vector<std::string> arguments;
    while (in.remaining_bytes() > 0 && arguments.size() < 8) arguments.push_back(Argument(in, sandbox));
    // The data commands write into their operands: each one that is not a
    // path already (a word of the program, "-", anything after "--") goes
    // into the sandbox, so that nothing is written beside the process.
    if (arguments.size() > 2 && arguments[0] == "data") {
        bool operandsOnly = false;
        for (std::size_t i = 2; i < arguments.size(); ++i) {
            std::string& argument = arguments[i];
            if (!operandsOnly && argument == "--") {
                operandsOnly = true;
                continue;
            }
            const bool option = !operandsOnly && argument.starts_with("-") && argument != "-";
            if (!option && !argument.empty() && !argument.starts_with("/")) argument = (sandbox.root / argument).string();
        }
    }

    std::ostringstream out;
    std::ostringstream err;
    const int status = host::RunHostProgram({out, err}, arguments);
    const std::string said = err.str();
    std::string what;
    for (const std::string& argument : arguments) what += "[" + argument + "] ";
    FUZZ_CHECK(status == 0 || status == 1 || status == 2, what + "status " + std::to_string(status));
    if (status == 0) FUZZ_CHECK(said.empty(), what + said);
    if (status == 2) {
        FUZZ_CHECK(out.str().empty(), what + out.str());
        FUZZ_CHECK(!said.empty() && said.back() == '\n', what + said);
        if (said.starts_with("sheetport: ")) FUZZ_CHECK(said.ends_with(" --help' for more information.\n"), what + said);
    }
    if (status == 1) {
        FUZZ_CHECK(!said.empty() && said.back() == '\n', what + said);
        FUZZ_CHECK(said.starts_with("sheetport") || said.find("\nsheetport") != std::string::npos, what + said);
    }
    return 0;
}
