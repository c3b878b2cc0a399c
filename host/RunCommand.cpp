/*
 * Reads the options, parses and checks the scripts, then plays them one after another against a
 * single loaded library. The work is ordered so that usage and syntax errors end the command with
 * status 2 before the library is loaded or a window backend started. Each script gets its own
 * ScriptRunner, while the library is shared between them. The first script that does not pass ends
 * the run, and its status becomes the command's.
 */
#include "RunCommand.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "afx/Resources.h"
#include "host/ProductLibrary.h"
#include "host/script/ScriptRunner.h"
#ifdef SHEETPORT_HAVE_GTK
#include "GtkBackendLoader.h"
#endif

namespace host {

namespace {

constexpr const char* kUsage =
    "usage: sheetport run [--gui] [--delay MS] [--data DIR] [--lang tw|cn] SCRIPT...\n"
    "\n"
    "Runs scripts against libSheetPortAp.so: host statements call its exports and\n"
    "print one transcript line each; user statements play the open dialog.\n"
    "Headless by default. See docs/scripts.md for the language.\n"
    "\n"
    "  --gui         show the dialogs in real windows while the script plays them\n"
    "  --delay MS    with --gui, wait MS milliseconds between user statements\n"
    "  --data DIR    data folder for `init` without a folder (default: the library's)\n"
    "  --lang tw|cn  user interface language (default: from SHEETPORT_LANG or the locale)\n"
    "\n"
    "Exit status: 0 all scripts passed; 1 a failed expectation or a statement that\n"
    "did not fit; 2 a usage or syntax error (nothing ran).\n";

int Usage(const CommandContext& context, const std::string& message) {
    return UsageError(context, "run: " + message, "sheetport run");
}

// Keeps the path with its statements, since it is needed again for the transcript heading, the
// script folder and the stop message.
struct LoadedScript {
    std::string path;
    std::vector<script::Statement> statements;
};

}  // namespace

int RunScriptCommand(const CommandContext& context, const Arguments& arguments) {
    bool gui = false;
    long delayMs = 500;
    std::string dataFolder;
    std::vector<std::string> paths;
    const size_t argc = arguments.size();
    for (size_t i = 0; i < argc; ++i) {
        const std::string& arg = arguments[i];
        // The option's value: the next argument, or null when there is none.
        auto value = [&]() -> const char* { return i + 1 < argc ? arguments[++i].c_str() : nullptr; };
        if (arg == "--help" || arg == "-h") {
            context.out << kUsage << "\n" << script::VerbListing();
            return 0;
        } else if (arg == "--gui") {
            gui = true;
        } else if (arg == "--delay") {
            const char* ms = value();
            // Digits only rules out signs and spaces, and at most six of them keeps strtol from
            // overflowing: 999999 passes, 1000000 and -5 do not.
            if (!ms || !*ms || std::strspn(ms, "0123456789") != std::strlen(ms) || std::strlen(ms) > 6)
                return Usage(context, "--delay needs milliseconds (0 to 999999)");
            delayMs = std::strtol(ms, nullptr, 10);
        } else if (arg == "--data") {
            const char* dir = value();
            if (!dir || !*dir) return Usage(context, "--data needs a folder");
            // Made absolute here so that it no longer depends on the working directory.
            dataFolder = std::filesystem::absolute(dir).string();
        } else if (arg == "--lang") {
            const char* lang = value();
            if (!lang || (std::strcmp(lang, "tw") != 0 && std::strcmp(lang, "cn") != 0))
                return Usage(context, "--lang takes tw or cn");
            AfxSetResourceLanguage(std::strcmp(lang, "cn") == 0 ? LANG_SIMPLIFIED_CHINESE : LANG_TRADITIONAL_CHINESE);
        } else if (arg.size() > 1 && arg[0] == '-') {
            return Usage(context, "unknown option " + arg);
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.empty()) return Usage(context, "no script given");
#ifndef SHEETPORT_HAVE_GTK
    if (gui) return Usage(context, "--gui needs real windows, but this build has no display backend (GTK 3 was not found)");
#endif

    // Every script is read and checked before anything runs.
    std::vector<LoadedScript> scripts;
    bool syntaxOk = true;
    for (const std::string& path : paths) {
        std::error_code ec;
        // A folder can be opened as a stream on Linux, so it has to be refused explicitly. The
        // error_code form keeps a failed lookup from throwing and leaves it to the open below.
        if (std::filesystem::is_directory(path, ec)) return Usage(context, path + " is a folder, not a script file");
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            context.err << "sheetport run: cannot read " << path << ": " << std::strerror(errno) << "\n";
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        std::vector<script::SyntaxError> errors;
        LoadedScript loaded{path, script::ParseScript(text.str(), errors)};
        for (const script::SyntaxError& e : script::ScriptRunner::Check(loaded.statements)) errors.push_back(e);
        for (const script::SyntaxError& e : errors) context.err << path << ":" << e.line << ": " << e.message << "\n";
        // A syntax error does not end the loop, so the errors of the other scripts are shown too
        // before the command gives up.
        syntaxOk = syntaxOk && errors.empty();
        scripts.push_back(std::move(loaded));
    }
    if (!syntaxOk) return 2;

    std::string error;
    script::RunOptions displayHooks;
#ifdef SHEETPORT_HAVE_GTK
    if (gui) {
        if (!gtkbackend::Load(error)) {
            context.err << "sheetport run: --gui needs a display: " << error << "\n";
            return 1;
        }
        // The six-digit limit on --delay makes this cast to int lossless; without the option the
        // delay is 500.
        displayHooks.afterUserStatement = [delayMs] { gtkbackend::Pump(static_cast<int>(delayMs)); };
        // An empty string means the picture was written; otherwise the text is the reason it was
        // not.
        displayHooks.snap = [](HWND hWnd, const std::string& path) {
            std::string why;
            return gtkbackend::WritePng(hWnd, path, why) ? std::string() : "snap: " + why;
        };
    }
#endif
    // Declared before the runners, so it is destroyed after them and the exports they use stay
    // loaded.
    ProductLibrary library;
    if (!library.Load("", error)) {
        context.err << "sheetport run: " << error << "\n";
        return 1;
    }
    for (const LoadedScript& s : scripts) {
        if (scripts.size() > 1) context.out << "# " << s.path << "\n";
        // Copied for each script because scriptFolder differs from one to the next.
        script::RunOptions options = displayHooks;
        options.dataFolder = dataFolder;
        options.scriptFolder = std::filesystem::absolute(s.path).parent_path().string();
        script::ScriptRunner runner(library.Exports(), context.out, context.err, options);
        const int status = runner.Run(s.statements);
        if (status != script::kRunPassed) {
            context.err << s.path << ": run stopped\n";
            return status;
        }
    }
    return 0;
}

}  // namespace host
