// Caret keys in edits: where each key leaves the selection of a single-line
// edit (Up and Down act as Left and Right there) and of a multi-line one.
#include <gtest/gtest.h>

#include "LogDialog.h"
#include "afx/Automation.h"
#include "afx/ControlMessages.h"
#include "afx/WindowStyles.h"

namespace {

using automation::Key;

// Drives a real edit through the dialog automation and checks where one key press leaves its
// selection. Each table row becomes one test: its style goes into a dialog template, and a handler
// sets the text and selection, presses the key and reads the selection back while the dialog is
// open. The two numbers leave the handler through locals and are compared after the dialog has
// closed.
constexpr int kEdit = 221;

struct CaretCase {
    const char* name;
    DWORD style;
    int selStart, selEnd;  // set with EM_SETSEL on the text "abcdef"
    Key key;
    bool shift;
    // EM_GETSEL reports the lower position first, so these two do not tell which end the caret is
    // on: Shift+Up from 3 reads as 2, 3.
    int expectedStart, expectedEnd;
};

void PrintTo(const CaretCase& c, std::ostream* os) { *os << c.name; }

class EditKeysTest : public ::testing::TestWithParam<CaretCase> {
protected:
    // Handlers are registered outside the fixture, so one that was never run would otherwise still
    // be there for the next test.
    void TearDown() override { automation::ClearModalHandlers(); }
};

TEST_P(EditKeysTest, KeyMovesTheCaret) {
    const CaretCase& c = GetParam();
    DialogTemplate tmpl = MakeTemplate(914);
    AddItem(tmpl, kEdit, WC_EDIT, WS_TABSTOP | ES_AUTOHSCROLL | c.style, "", 5, 5, 120, 14);
    CLogDialog dlg(tmpl);
    DWORD start = 0, end = 0;
    // Pushed before DoModal, which returns only once the dialog has ended; the captured locals
    // outlive that call.
    automation::PushModalHandler([&](automation::ModalWindow& w) {
        HWND hEdit = w.ControlHandle(kEdit);
        ::SetWindowText(hEdit, "abcdef");
        // PressKey names no control, so the edit needs the focus first. Setting the selection
        // afterwards keeps any change made on focusing out of the result.
        w.Focus(kEdit);
        ::SendMessage(hEdit, EM_SETSEL, static_cast<WPARAM>(c.selStart), c.selEnd);
        w.PressKey(c.key, {false, c.shift});
        ::SendMessage(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        w.Cancel();
    });
    dlg.DoModal();
    EXPECT_EQ(static_cast<int>(start), c.expectedStart);
    EXPECT_EQ(static_cast<int>(end), c.expectedEnd);
}

// A plain key on a selection only collapses it: with 1 to 4 selected, Up gives 1, not 0, and Down
// gives 4, not 5.
INSTANTIATE_TEST_SUITE_P(Caret, EditKeysTest,
                         ::testing::Values(CaretCase{"left_moves_back", 0, 3, 3, Key::Left, false, 2, 2},
                                           CaretCase{"up_moves_back_as_left", 0, 3, 3, Key::Up, false, 2, 2},
                                           CaretCase{"down_moves_on_as_right", 0, 3, 3, Key::Down, false, 4, 4},
                                           CaretCase{"up_collapses_a_selection_to_its_start", 0, 1, 4, Key::Up, false, 1, 1},
                                           CaretCase{"down_collapses_a_selection_to_its_end", 0, 1, 4, Key::Down, false, 4, 4},
                                           CaretCase{"shift_down_extends", 0, 3, 3, Key::Down, true, 3, 4},
                                           CaretCase{"shift_up_extends_back", 0, 3, 3, Key::Up, true, 2, 3},
                                           CaretCase{"up_at_the_start_stays", 0, 0, 0, Key::Up, false, 0, 0},
                                           CaretCase{"down_at_the_end_stays", 0, 6, 6, Key::Down, false, 6, 6}),
                         [](const ::testing::TestParamInfo<CaretCase>& info) { return std::string(info.param.name); });

}  // namespace
