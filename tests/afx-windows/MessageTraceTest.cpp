// The message trace: with SHEETPORT_TRACE=messages and SHEETPORT_TRACE_FILE,
// every message a window receives is one line in the file, indented and
// numbered by its nesting depth. This program has only this test: the
// switch is read at the first message, so the test sets it before any.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "LogDialog.h"
#include "afx/Automation.h"
#include "afx/ControlMessages.h"
#include "afx/WindowStyles.h"

namespace {

constexpr int kList = 210, kButton = 300;

std::vector<std::string> ReadLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// One trace line: "<indent>[depth] NAME hwnd=0x.. class=CLASS id=N wParam=.. lParam=..".
struct TraceLine {
    size_t indent = 0;
    int depth = -1;
    std::string name, className, id, wParam, lParam;
};

bool Parse(const std::string& line, TraceLine& t) {
    t.indent = line.find_first_not_of(' ');
    if (t.indent == std::string::npos) return false;
    char name[64], cls[64], wParam[32], lParam[32];
    unsigned long hwnd = 0;
    int id = 0, end = 0;
    if (std::sscanf(line.c_str() + t.indent, "[%d] %63s hwnd=%lx class=%63s id=%d wParam=%31s lParam=%31s%n", &t.depth, name,
                    &hwnd, cls, &id, wParam, lParam, &end) != 7 ||
        t.indent + static_cast<size_t>(end) != line.size())
        return false;
    t.name = name, t.className = cls, t.id = std::to_string(id), t.wParam = wParam, t.lParam = lParam;
    return t.wParam.starts_with("0") && t.lParam.starts_with("0");  // 0, or hex with 0x
}

TEST(MessageTraceTest, EveryMessageIsOneLineWithItsDepth) {
    const std::string path = ::testing::TempDir() + "sheetport-message-trace.txt";
    ASSERT_EQ(::setenv("SHEETPORT_TRACE", "messages", 1), 0);
    ASSERT_EQ(::setenv("SHEETPORT_TRACE_FILE", path.c_str(), 1), 0);

    DialogTemplate tmpl = MakeTemplate(913);
    AddItem(tmpl, kList, WC_LISTBOX, WS_TABSTOP, "", 5, 5, 80, 60);
    AddItem(tmpl, kButton, WC_BUTTON, WS_TABSTOP | BS_PUSHBUTTON, "Push", 5, 70, 50, 14);
    CLogDialog dlg(tmpl);
    automation::PushModalHandler([&](automation::ModalWindow& w) {
        HWND hList = w.ControlHandle(kList);
        for (const char* text : {"a", "b", "c"}) ::SendMessage(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        ::SendMessage(hList, LB_SETCURSEL, 2, 0);
        ASSERT_TRUE(w.Click(kButton));
    });
    dlg.DoModal();
    ASSERT_TRUE(dlg.m_log.Matches(
        {{Cmd(kList, LBN_SETFOCUS)}, {Cmd(kList, LBN_KILLFOCUS)}, {Cmd(kButton, BN_CLICKED)}, {Cmd(IDCANCEL, BN_CLICKED)}}))
        << "the dialog runs as without the trace";

    const std::vector<std::string> lines = ReadLines(path);
    ASSERT_FALSE(lines.empty()) << path;
    int previousDepth = -1;
    bool bSetCurSel = false, bCommand = false;
    for (const std::string& line : lines) {
        TraceLine t;
        ASSERT_TRUE(Parse(line, t)) << line;
        EXPECT_EQ(t.indent, static_cast<size_t>(2 * t.depth)) << "indented by its depth: " << line;
        EXPECT_LE(t.depth, previousDepth + 1) << "a message is at most one level below the one before: " << line;
        previousDepth = t.depth;
        // Sent by the handler, outside any other message.
        if (t.name == "LB_SETCURSEL") {
            bSetCurSel = true;
            EXPECT_EQ(t.depth, 0) << line;
            EXPECT_EQ(t.className, "ListBox");
            EXPECT_EQ(t.id, std::to_string(kList));
            EXPECT_EQ(t.wParam, "0x2");
            EXPECT_EQ(t.lParam, "0");
        }
        // The button's notification, sent while the click is handled.
        if (t.name == "WM_COMMAND" && t.wParam == "0x12c") {
            bCommand = true;
            EXPECT_GE(t.depth, 1) << line;
            EXPECT_EQ(t.className, WC_DIALOG);
            EXPECT_EQ(t.id, "0");
        }
    }
    EXPECT_TRUE(bSetCurSel) << "LB_SETCURSEL is traced";
    EXPECT_TRUE(bCommand) << "the button's WM_COMMAND is traced";
}

}  // namespace
