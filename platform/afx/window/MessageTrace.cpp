// The message trace switch: SHEETPORT_TRACE (a comma-separated list of what
// to trace; "messages" is the one kind there is) and SHEETPORT_TRACE_FILE.
#include "window/MessageTrace.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Where trace lines go; null while tracing is off.
FILE* OpenTrace() {
    const char* kinds = std::getenv("SHEETPORT_TRACE");
    if (!kinds || !*kinds) return nullptr;
    bool bMessages = false;
    std::string_view rest = kinds;
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        const std::string_view kind = rest.substr(0, comma);
        if (kind == "messages") bMessages = true;
        else if (!kind.empty())
            std::fprintf(stderr, "SHEETPORT_TRACE: '%.*s' is not a trace; the one there is: messages\n",
                         static_cast<int>(kind.size()), kind.data());
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    if (!bMessages) return nullptr;
    const char* path = std::getenv("SHEETPORT_TRACE_FILE");
    if (!path || !*path) return stderr;
    if (FILE* file = std::fopen(path, "w")) {
        std::setvbuf(file, nullptr, _IOLBF, 0);  // each line is on disk once written
        return file;
    }
    std::fprintf(stderr, "SHEETPORT_TRACE_FILE: cannot write '%s'; tracing to standard error\n", path);
    return stderr;
}

FILE* TraceOutput() {
    static FILE* const s_output = OpenTrace();
    return s_output;
}

int g_depth = 0;  // messages being handled now, around the one being traced

}  // namespace

AfxMessageTraceScope::AfxMessageTraceScope(const WindowRecord& record, UINT message, WPARAM wParam, LPARAM lParam)
    : m_bTracing(TraceOutput() != nullptr) {
    if (!m_bTracing) return;
    std::fprintf(TraceOutput(), "%*s[%d] %s hwnd=%#lx class=%s id=%d wParam=%#lx lParam=%#lx\n", 2 * g_depth, "", g_depth,
                 AfxMessageName(message, record.className).c_str(),
                 static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(record.hwnd)), record.className.c_str(), record.id,
                 static_cast<unsigned long>(wParam), static_cast<unsigned long>(lParam));
    ++g_depth;
}

AfxMessageTraceScope::~AfxMessageTraceScope() {
    if (m_bTracing) --g_depth;
}
