// Included by every header internal to the terminal stand-in (its database,
// bundle and text helpers beside the terminal/ folder). Only the stand-in
// itself defines SHEETPORT_TERMINAL_INTERNAL: everything else reaches it
// through the terminal/ headers, and including an internal header anywhere
// else fails the build.
#pragma once

#ifndef SHEETPORT_TERMINAL_INTERNAL
#error "this header is internal to the terminal stand-in (platform/terminal); use the terminal/ headers"
#endif
