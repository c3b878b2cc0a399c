// The table of live windows and the window class registry. Handles are
// numbers that are never reused, so a stale handle finds no record.
#include <strings.h>
#include <algorithm>
#include <map>
#include <unordered_map>

#include "afx/Window.h"
#include "window/WindowRecord.h"
#include "window/WindowTable.h"

namespace {

struct WindowClass {
    WNDPROC proc;
    StateFactory makeState;
};

struct ClassNameLess {
    bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

std::map<std::string, WindowClass, ClassNameLess>& Classes() {
    static std::map<std::string, WindowClass, ClassNameLess> s_classes;
    return s_classes;
}

std::unordered_map<HWND, std::unique_ptr<WindowRecord>>& Records() {
    static std::unordered_map<HWND, std::unique_ptr<WindowRecord>> s_records;
    return s_records;
}

}  // namespace

void AfxRegisterWindowClass(const char* className, WNDPROC proc, StateFactory makeState) {
    Classes()[className] = WindowClass{proc, makeState};
}

namespace {
// The two records found last: a fill of a control looks the same window up
// for every message of every row, and a control asking its parent for every
// row's text (owner data) looks up the two in turn. A freed window leaves
// them (records never move while they live, and handles are never reused).
struct LastFound {
    HWND hWnd = nullptr;
    WindowRecord* pRecord = nullptr;
};
LastFound s_lastFound[2];  // [0] the latest; the table itself is used from one thread
}  // namespace

WindowRecord* AfxFindWindowRecord(HWND hWnd) {
    if (!hWnd) return nullptr;
    if (hWnd == s_lastFound[0].hWnd) return s_lastFound[0].pRecord;
    if (hWnd == s_lastFound[1].hWnd) {
        std::swap(s_lastFound[0], s_lastFound[1]);
        return s_lastFound[0].pRecord;
    }
    auto it = Records().find(hWnd);
    if (it == Records().end()) return nullptr;
    s_lastFound[1] = s_lastFound[0];
    s_lastFound[0] = {hWnd, it->second.get()};
    return it->second.get();
}

WindowRecord* AfxNewWindowRecord(const char* className) {
    auto cls = Classes().find(className);
    if (cls == Classes().end()) return nullptr;
    static ULONG_PTR s_nextHandle = 0x10000;
    auto record = std::make_unique<WindowRecord>();
    record->hwnd = reinterpret_cast<HWND>(s_nextHandle);
    s_nextHandle += 4;
    record->className = cls->first;
    record->proc = cls->second.proc;
    if (cls->second.makeState) record->state = cls->second.makeState();
    WindowRecord* pRecord = record.get();
    Records().emplace(pRecord->hwnd, std::move(record));
    return pRecord;
}

namespace {
AfxWindowFreedHook g_pfnFreed = nullptr;
}

void AfxSetWindowFreedHook(AfxWindowFreedHook pfnHook) { g_pfnFreed = pfnHook; }

void AfxFreeWindowRecord(HWND hWnd) {
    for (LastFound& found : s_lastFound)
        if (hWnd == found.hWnd) found = {};
    Records().erase(hWnd);
    if (g_pfnFreed) g_pfnFreed(hWnd);
}

std::vector<HWND> AfxGetTopLevelWindows() {
    std::vector<std::pair<ULONG_PTR, HWND>> found;
    for (auto& [hWnd, record] : Records())
        if (!record->parent) found.emplace_back(reinterpret_cast<ULONG_PTR>(hWnd), hWnd);
    std::sort(found.begin(), found.end());
    std::vector<HWND> result;
    for (auto& entry : found) result.push_back(entry.second);
    return result;
}
