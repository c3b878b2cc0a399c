/*
 * Runs the quote server in the foreground or background, or sends status or stop to one already
 * running. RunServeCommand reads the options first; an operand leads to AskServer, no operand to
 * ReadSettings and then Serve, directly or through ServeDetached. Serve owns the server object and
 * makes it reachable for the signal handler through g_server while Run is active. In the detached
 * case a pipe carries the outcome of the start from the child to the waiting parent: ok, or an
 * error text.
 */
#include "ServeCommand.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>

#include "OptionReader.h"
#include "quotes/Endpoint.h"
#include "quotes/QuoteClient.h"
#include "quotes/QuoteServer.h"
#include "quotes/SymbolUniverse.h"

namespace host {

namespace {

constexpr std::string_view kHelp =
    "Usage: sheetport serve [OPTIONS]            run the quote server\n"
    "       sheetport serve status [--endpoint E] [--json]\n"
    "       sheetport serve stop [--endpoint E]\n"
    "\n"
    "The local quote server in the terminal's place: feeds publish quote values,\n"
    "clients subscribe to (symbol, field) pairs and get every change, a new\n"
    "subscriber the last value at once. Until a real feed publishes, a stand-in\n"
    "feed moves the data folder's symbols; its values are marked simulated.\n"
    "The wire format is in docs/quote-server.md.\n"
    "\n"
    "Options:\n"
    "  --endpoint E    ipc://PATH or tcp://HOST:PORT (default: $SHEETPORT_QUOTES, else\n"
    "                  ipc://$XDG_RUNTIME_DIR/sheetport/quotes)\n"
    "  --data DIR      the data folder whose symbols are known (default: the\n"
    "                  library's own, LIBDIR/USER/Data)\n"
    "  --no-sim        no stand-in feed: only real feeds' values\n"
    "  --sim-rate N    simulated trades per second (default 200)\n"
    "  --heartbeat MS  heartbeat interval in milliseconds (default 250)\n"
    "  --idle-exit S   stop after S seconds without any client (default 0: never)\n"
    "  --log FILE      a line per event (clients, bad feed messages, start, stop);\n"
    "                  '-' for standard error\n"
    "  --detach        go to the background once listening and print the pid\n"
    "  --json          (status) the status as JSON\n"
    "  -h, --help      show this help and exit\n"
    "\n"
    "A second server on the same endpoint is refused. SIGINT and SIGTERM stop the\n"
    "server cleanly; a killed one leaves nothing that stops the next.\n";

// One table covers the server and its status and stop requests alike. The help option is not in it
// because ReadCommandOptions recognises that one first.
const std::vector<OptionSpec> kOptions = {
    {"endpoint", true},  {"data", true}, {"no-sim", false}, {"sim-rate", true}, {"heartbeat", true},
    {"idle-exit", true}, {"log", true},  {"detach", false}, {"json", false},
};

// Set only between a successful Start and the end of Run; null at other times, which StopOnSignal
// checks.
quotes::QuoteServer* g_server = nullptr;

extern "C" void StopOnSignal(int) {
    if (g_server) g_server->Stop();
}

// Walks the text once, breaking lines at brackets and commas outside strings and indenting two
// spaces a level. For {"a":[1,2]} the member a is indented by 2, the values 1 and 2 by 4 on lines
// of their own, and the closing brackets by 2 and 0. Spaces already in the text are copied.
std::string Indented(const std::string& json) {
    // A readable form of the flat status object: one member a line.
    std::string out;
    int depth = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (quoted) {
            out += c;
            // Copies the character after a backslash along with it, so that an escaped quote does
            // not end the string.
            if (c == '\\' && i + 1 < json.size()) out += json[++i];
            else if (c == '"') quoted = false;
            continue;
        }
        if (c == '"') quoted = true;
        if (c == '}' || c == ']') {
            --depth;
            out += '\n' + std::string(2 * depth, ' ');
        }
        out += c;
        if (c == '{' || c == '[') {
            ++depth;
            out += '\n' + std::string(2 * depth, ' ');
        } else if (c == ',') {
            out += '\n' + std::string(2 * depth, ' ');
        } else if (c == ':') {
            out += ' ';
        }
    }
    return out + '\n';
}

int AskServer(const CommandContext& context, const ReadOptions& options, const std::string& request) {
    const std::string endpoint = options.Value("endpoint");
    std::optional<std::string> reply;
    try {
        reply = quotes::RequestServer(endpoint, request, 2000);
    } catch (const quotes::QuoteError& e) {
        return UsageError(context, e.what(), "sheetport serve");
    }
    const std::string shown = endpoint.empty() ? quotes::DefaultEndpointBase() : endpoint;
    if (!reply) return Failure(context, "no quote server answers on " + shown);
    if (request == "status") context.out << (options.Has("json") ? *reply + "\n" : Indented(*reply));
    else context.out << "the quote server on " << shown << " is stopping\n";
    return kExitSuccess;
}

struct ServeSettings {
    quotes::ServerOptions server;
    std::string logPath;
    bool detach = false;
};

bool ReadSettings(const CommandContext& context, const ReadOptions& options, ServeSettings& settings, int& status) {
    quotes::ServerOptions& server = settings.server;
    server.endpoint = options.Value("endpoint");
    server.dataFolder = options.Has("data") ? std::filesystem::path(options.Value("data")) : quotes::DefaultDataFolder();
    server.simulate = !options.Has("no-sim");
    // Leaves the target's default alone when the option is absent; on a bad value it prints the
    // error and sets status. For --sim-rate the range starts at 0, so 0 is accepted and -1
    // refused.
    const auto number = [&](std::string_view name, long long low, long long high, int& into) {
        if (!options.Has(name)) return true;
        const auto value = WholeNumber(options.Value(name), low, high);
        if (!value) {
            status = UsageError(context,
                                "--" + std::string(name) + " takes a whole number from " + std::to_string(low) + " to " +
                                    std::to_string(high) + ", not '" + options.Value(name) + "'",
                                "sheetport serve");
            return false;
        }
        into = static_cast<int>(*value);
        return true;
    };
    // The first bad number ends the chain, so one error is printed. The upper limits fit an int;
    // the largest is 86400 * 365 = 31536000 seconds, a year.
    if (!number("sim-rate", 0, 1000000, server.simulatedTradesPerSecond) || !number("heartbeat", 10, 60000, server.heartbeatMs) ||
        !number("idle-exit", 0, 86400 * 365, server.idleExitSeconds))
        return false;
    settings.logPath = options.Value("log");
    settings.detach = options.Has("detach");
    return true;
}

int Serve(const CommandContext& context, const ServeSettings& settings, int readyPipe) {
    // Declared before the server so that it outlives it, since the server's options may point to
    // this stream.
    std::ofstream logFile;
    quotes::ServerOptions options = settings.server;
    if (settings.logPath == "-") {
        options.log = &std::cerr;
    } else if (!settings.logPath.empty()) {
        logFile.open(settings.logPath, std::ios::app);
        if (!logFile) return Failure(context, "cannot write the log " + settings.logPath);
        options.log = &logFile;
    }
    quotes::QuoteServer server(options);
    std::string error;
    if (!server.Start(error)) {
        // The parent prints this text as its own error. The negation under the cast silences the
        // unused-result warning.
        if (readyPipe >= 0) (void)!::write(readyPipe, error.data(), error.size());
        return Failure(context, error);
    }
    // Signals stop the server from here on: whoever is told it listens may
    // send one at once, and the default action would leave its socket files.
    g_server = &server;
    std::signal(SIGINT, StopOnSignal);
    std::signal(SIGTERM, StopOnSignal);
    // The parent reads until end of file, so the write end is closed right after ok; left open, it
    // would keep the parent waiting as long as the server runs.
    if (readyPipe >= 0) {
        (void)!::write(readyPipe, "ok", 2);
        ::close(readyPipe);
    } else {
        context.err << "sheetport: serving quotes on "
                    << (options.endpoint.empty() ? quotes::DefaultEndpointBase() : options.endpoint) << " (pid " << getpid()
                    << "); Ctrl+C stops\n";
    }
    server.Run();
    // The handlers stay installed, and a signal from now on must not reach the server object about
    // to be destroyed.
    g_server = nullptr;
    return kExitSuccess;
}

// Forks before any messaging thread exists; the parent returns once the
// child listens (or failed to), printing its pid.
int ServeDetached(const CommandContext& context, const ServeSettings& settings) {
    int fds[2];
    if (::pipe(fds) != 0) return Failure(context, "cannot create a pipe");
    const pid_t pid = ::fork();
    if (pid < 0) return Failure(context, "cannot fork");
    // The child leaves its parent's session with setsid, so closing the terminal does not hang it
    // up. It ends with _exit, which skips the exit handlers and stream buffers copied from the
    // parent.
    if (pid == 0) {
        ::close(fds[0]);
        ::setsid();
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        // Standard error stays as it was when the log goes there.
        if (settings.logPath != "-") ::dup2(null, 2);
        // The child's messages go into this sink unseen; an error from Start reaches the user
        // through the pipe.
        std::ostringstream sink;
        const CommandContext quiet{sink, sink};
        ::_exit(Serve(quiet, settings, fds[1]));
    }
    ::close(fds[1]);
    // The parent's own write end is closed by now; otherwise read would not see end of file even
    // after the child is gone.
    std::string answer;
    char buffer[512];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, n);
    ::close(fds[0]);
    // An empty answer means the child ended without writing; other text is the error from Start.
    if (answer != "ok") {
        return Failure(context, answer.empty() ? "the quote server stopped before it listened" : answer);
    }
    context.out << pid << '\n';
    return kExitSuccess;
}

}  // namespace

int RunServeCommand(const CommandContext& context, const Arguments& arguments) {
    ReadOptions options;
    int status = kExitSuccess;
    if (!ReadCommandOptions(context, arguments, kOptions, "sheetport serve", options, status)) return status;
    if (options.wantsHelp) {
        context.out << kHelp;
        return kExitSuccess;
    }
    if (options.operands.size() > 1)
        return UsageError(context, "serve takes at most one command (status or stop)", "sheetport serve");
    if (options.operands.size() == 1) {
        const std::string& command = options.operands[0];
        if (command == "status" || command == "stop") return AskServer(context, options, command);
        return UsageError(context, "unknown serve command '" + command + "' (status or stop)", "sheetport serve");
    }
    ServeSettings settings;
    if (!ReadSettings(context, options, settings, status)) return status;
    // -1 tells Serve there is no pipe, so it prints its own listening message.
    return settings.detach ? ServeDetached(context, settings) : Serve(context, settings, -1);
}

}  // namespace host
