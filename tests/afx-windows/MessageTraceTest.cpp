// The message trace: with SHEETPORT_TRACE=messages and SHEETPORT_TRACE_FILE,
// every message a window receives is one line in the file, indented and
// numbered by its nesting depth. This program has only this test: the
// switch is read at the first message, so the test sets it before any.
#include <cstdlib>
#include <fstream>
#include <regex>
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
        for (const char* text : {"a", "b", "c"})
            ::SendMessage(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        ::SendMessage(hList, LB_SETCURSEL, 2, 0);
        ASSERT_TRUE(w.Click(kButton));
    });
    dlg.DoModal();
    ASSERT_TRUE(dlg.m_log.Matches({{Cmd(kList, LBN_SETFOCUS)},
                                   {Cmd(kList, LBN_KILLFOCUS)},
                                   {Cmd(kButton, BN_CLICKED)},
                                   {Cmd(IDCANCEL, BN_CLICKED)}}))
        << "the dialog runs as without the trace";

    const std::vector<std::string> lines = ReadLines(path);
    ASSERT_FALSE(lines.empty()) << path;
    const std::regex shape(
        R"(( *)\[(\d+)\] (\w+(\+\d+)?) hwnd=0x[0-9a-f]+ class=(\S+) id=(-?\d+) wParam=(0|0x[0-9a-f]+) lParam=(0|0x[0-9a-f]+))");
    int previousDepth = -1;
    bool bSetCurSel = false, bCommand = false;
    for (const std::string& line : lines) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, shape)) << line;
        const int depth = std::stoi(m[2]);
        EXPECT_EQ(m[1].length(), static_cast<size_t>(2 * depth))
            << "indented by its depth: " << line;
        EXPECT_LE(depth, previousDepth + 1)
            << "a message is at most one level below the one before: " << line;
        previousDepth = depth;
        // Sent by the handler, outside any other message.
        if (m[3] == "LB_SETCURSEL") {
            bSetCurSel = true;
            EXPECT_EQ(depth, 0) << line;
            EXPECT_EQ(m[5], "ListBox");
            EXPECT_EQ(m[6], std::to_string(kList));
            EXPECT_EQ(m[7], "0x2");
            EXPECT_EQ(m[8], "0");
        }
        // The button's notification, sent while the click is handled.
        if (m[3] == "WM_COMMAND" && m[7] == "0x12c") {
            bCommand = true;
            EXPECT_GE(depth, 1) << line;
            EXPECT_EQ(m[5], WC_DIALOG);
            EXPECT_EQ(m[6], "0");
        }
    }
    EXPECT_TRUE(bSetCurSel) << "LB_SETCURSEL is traced";
    EXPECT_TRUE(bCommand) << "the button's WM_COMMAND is traced";
}

}  // namespace
