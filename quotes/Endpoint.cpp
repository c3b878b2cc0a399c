/*
 * Derives all addresses of a quote server from one base address, so server and clients need to
 * agree on that alone. ResolveEndpoint turns the base into feed, quotes and control addresses, by
 * suffixes for ipc and by consecutive ports for tcp. PrepareEndpointFolder then makes the folder
 * that ipc sockets and the lock file live in.
 */
#include "quotes/Endpoint.h"

#include <unistd.h>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace quotes {

namespace {

constexpr std::string_view kIpc = "ipc://";
constexpr std::string_view kTcp = "tcp://";

}  // namespace

// An environment variable that is set but empty counts as unset. The fallback in /tmp carries the
// user id, so that users of one machine get separate servers.
std::string DefaultEndpointBase() {
    if (const char* given = std::getenv("SHEETPORT_QUOTES"); given && *given) return given;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        return std::string(kIpc) + runtime + "/sheetport/quotes";
    }
    return std::string(kIpc) + "/tmp/sheetport-" + std::to_string(getuid()) + "/quotes";
}

std::optional<QuoteEndpoint> ResolveEndpoint(const std::string& given, std::string& error) {
    QuoteEndpoint endpoint;
    endpoint.base = given.empty() ? DefaultEndpointBase() : given;
    const std::string& base = endpoint.base;
    if (base.starts_with(kIpc)) {
        const std::string path = base.substr(kIpc.size());
        // A path ending in a slash would leave the suffixes alone as file names.
        if (path.empty() || path.back() == '/') {
            error = "the endpoint " + base + " names no file";
            return std::nullopt;
        }
        // The socket files' paths must fit a socket address (108 bytes).
        if (path.size() + 5 >= 100) {
            error = "the endpoint " + base + " is too long for a local socket (at most 94 bytes of path)";
            return std::nullopt;
        }
        endpoint.feed = base + ".feed";
        endpoint.quotes = base + ".pub";
        endpoint.control = base + ".ctl";
        // A plain file path, without the scheme. For tcp it stays empty, which tells
        // PrepareEndpointFolder that there is no folder to make.
        endpoint.lockPath = path + ".lock";
        return endpoint;
    }
    if (base.starts_with(kTcp)) {
        const std::size_t colon = base.rfind(':');
        const std::string host = base.substr(kTcp.size(), colon - kTcp.size());
        const std::string portText = base.substr(colon + 1);
        unsigned port = 0;
        const auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
        if (colon < kTcp.size() || host.empty() || ec != std::errc() || end != portText.data() + portText.size() || port == 0 ||
            port > 65533) {
            error = "the endpoint " + base + " is not tcp://HOST:PORT with a port from 1 to 65533";
            return std::nullopt;
        }
        const std::string prefix = std::string(kTcp) + host + ":";
        // Port 5000 gives 5000, 5001 and 5002. The limit of 65533 above keeps the third port
        // within 65535.
        endpoint.feed = prefix + std::to_string(port);
        endpoint.quotes = prefix + std::to_string(port + 1);
        endpoint.control = prefix + std::to_string(port + 2);
        return endpoint;
    }
    error = "the endpoint " + base + " is neither ipc://PATH nor tcp://HOST:PORT";
    return std::nullopt;
}

bool PrepareEndpointFolder(const QuoteEndpoint& endpoint, std::string& error) {
    if (endpoint.lockPath.empty()) return true;
    const std::filesystem::path folder = std::filesystem::path(endpoint.lockPath).parent_path();
    if (folder.empty()) return true;
    std::error_code ec;
    // An existing folder keeps its permissions; only one made here is narrowed to its owner below.
    if (std::filesystem::is_directory(folder, ec)) return true;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
    return true;
}

}  // namespace quotes
