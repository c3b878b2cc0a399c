// Where a quote server listens. One endpoint names the server; its three
// sockets are derived from it: for "ipc://PATH" the files PATH.feed,
// PATH.pub and PATH.ctl (and the lock PATH.lock); for "tcp://HOST:PORT" the
// ports PORT (feed), PORT+1 (quotes) and PORT+2 (control).
#pragma once

#include <optional>
#include <string>

namespace quotes {

struct QuoteEndpoint {
    std::string base;      // as given or defaulted, e.g. "ipc:///run/user/1000/sheetport/quotes"
    std::string feed;      // feeds push their values here (PUSH -> PULL)
    std::string quotes;    // subscribers receive values here (SUB <- XPUB)
    std::string control;   // requests: ping, status, stop (REQ -> ROUTER)
    std::string lockPath;  // the file a running server holds locked; empty for tcp
};

// The endpoint used when none is given: $SHEETPORT_QUOTES, else
// ipc://$XDG_RUNTIME_DIR/sheetport/quotes, else ipc:///tmp/sheetport-UID/quotes.
std::string DefaultEndpointBase();

// The sockets of base (DefaultEndpointBase() when empty). Nothing when base
// is neither "ipc://PATH" nor "tcp://HOST:PORT" with a port below 65534;
// error says why.
std::optional<QuoteEndpoint> ResolveEndpoint(const std::string& base, std::string& error);

// Creates the folder of an ipc endpoint's files (mode 0700) when missing.
bool PrepareEndpointFolder(const QuoteEndpoint& endpoint, std::string& error);

}  // namespace quotes
