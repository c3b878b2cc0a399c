// Included by every header internal to the terminal stand-in: the headers
// beside the public terminal/ folder (Utf8.h) and those of its component
// folders, SQLite access (store/), the bundle reader (bundle/), the symbol
// library's state (symbols/) and the text helpers (widgets/); titles/ has
// sources only. Only the stand-in itself defines SHEETPORT_TERMINAL_INTERNAL:
// everything else reaches it through the terminal/ headers, and including an
// internal header anywhere else fails the build.
#pragma once

#ifndef SHEETPORT_TERMINAL_INTERNAL
#error "this header is internal to the terminal stand-in (platform/terminal); use the terminal/ headers"
#endif
