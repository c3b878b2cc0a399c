// Editing the selected list of the symbol page: the move, delete and sort
// buttons with their enabled states, and the in-place editor opened by
// click, double-click or Enter, with its commit rules.
#include "afx/Window.h"
#include "selection/SymbolPageHarness.h"

using automation::Key;
using automation::ModalWindow;

namespace selection_test {
namespace {

// The helpers are static and work on the window that Run hands to the test body, so they are
// usable only inside that handler. Run cancels a sheet still open when the handler returns. The
// fixture's m_shown and m_page outlive the sheet, so messages and entries can still be checked
// after Run.
class SymbolPageEditTest : public SymbolPageTest {
protected:
    // Adds the codes in order through the code box.
    static void Fill(ModalWindow& w, std::initializer_list<const char*> codes) {
        for (const char* code : codes) TypeAndEnter(w, code);
    }
    // The edit control stays on the page, hidden, while no edit is open, so its existence alone
    // does not tell. The short circuit keeps Control from being asked for an id that the window
    // lacks.
    static bool EditorOpen(ModalWindow& w) { return w.HasControl(kEditor) && w.Control(kEditor).visible; }
    // Opens the editor on a line with a double-click and types text into it.
    static void EditLine(ModalWindow& w, int line, const char* text) {
        w.DoubleClickRow(kSelected, line);
        // A failed ASSERT leaves only this helper: the text is not typed, but the calling test
        // goes on.
        ASSERT_TRUE(EditorOpen(w));
        w.Type(kEditor, text);
    }
    // The expected vectors in the tests read in this order: up, down, delete, sort.
    static std::vector<bool> Buttons(ModalWindow& w) {
        return {w.Control(kUp).enabled, w.Control(kDown).enabled, w.Control(kDelete).enabled, w.Control(kSort).enabled};
    }
};

TEST_F(SymbolPageEditTest, ButtonsFollowTheCurrentLine) {
    Run([&](ModalWindow& w) {
        Fill(w, {"1101", "2303", "2454"});
        // After filling, the current line is row 3, which holds no entry to move or delete. Sort
        // depends on the entries and not on the current line, so it stays enabled.
        EXPECT_EQ(Buttons(w), (std::vector<bool>{false, false, false, true})) << "blank end row";
        w.SelectRow(kSelected, 0);
        EXPECT_EQ(Buttons(w), (std::vector<bool>{false, true, true, true}));
        w.SelectRow(kSelected, 1);
        EXPECT_EQ(Buttons(w), (std::vector<bool>{true, true, true, true}));
        w.SelectRow(kSelected, 2);
        // Row 2 holds the last entry. The blank row below it is no place to move to, so Down is
        // off.
        EXPECT_EQ(Buttons(w), (std::vector<bool>{true, false, true, true}));
    });
}

TEST_F(SymbolPageEditTest, MoveDeleteAndSortKeepLinesAndEntriesInStep) {
    Run([&](ModalWindow& w) {
        // The codes are entered out of order so that the later sort has something to change.
        Fill(w, {"2454", "1101", "2303"});
        w.SelectRow(kSelected, 2);
        w.Click(kUp);
        EXPECT_EQ(Lines(w), (std::vector<std::string>{"2454 聯發科", "2303 聯電", "1101 台泥", " "}));
        EXPECT_EQ(w.Control(kSelected).curSel, 1);
        w.SelectRow(kSelected, 0);
        w.Click(kDown);
        EXPECT_EQ(Lines(w), (std::vector<std::string>{"2303 聯電", "2454 聯發科", "1101 台泥", " "}));
        EXPECT_EQ(w.Control(kSelected).curSel, 1);
        // Compares the record pointer behind each line with the page's list, so a move that
        // swapped only the texts would fail here.
        ExpectLinked(w);
        w.Click(kSort);
        EXPECT_EQ(Lines(w), (std::vector<std::string>{"1101 台泥", "2303 聯電", "2454 聯發科", " "}));
        EXPECT_EQ(w.Control(kSelected).curSel, 1) << "the position is kept, not the entry";
        ExpectLinked(w);
        w.Click(kDelete);  // 2303
        EXPECT_EQ(Lines(w), (std::vector<std::string>{"1101 台泥", "2454 聯發科", " "}));
        EXPECT_EQ(w.Control(kSelected).curSel, 1);
        ExpectLinked(w);
        TypeAndEnter(w, "2454");  // the entry that followed the deleted one is still seen
        EXPECT_EQ(w.Control(kSelected).curSel, 1);
        w.Click(kDelete);  // the last entry: the new last entry becomes current
        EXPECT_EQ(w.Control(kSelected).curSel, 0);
        w.Click(kDelete);  // the only entry: the blank end row
        EXPECT_EQ(Lines(w), std::vector<std::string>{" "});
        EXPECT_EQ(w.Control(kSelected).curSel, 0);
        // Without entries there is nothing to sort either, so the fourth button goes off as well.
        EXPECT_EQ(Buttons(w), (std::vector<bool>{false, false, false, false}));
    });
    // The single message comes from typing 2454 while it was already listed. Moving, sorting and
    // deleting show none.
    EXPECT_EQ(m_shown, (std::vector<Shown>{{48019, "您輸入的商品已經存在。", 0}}));
    EXPECT_TRUE(Entries().empty());
}

// Text typed over line 0 ("1101 台泥" of 1101, 2303) and ended with Return.
struct CommitCase {
    // Becomes the suffix of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    const char* text;
    // The whole list expected after the commit, blank end row included.
    std::vector<std::string> lines;
    std::vector<unsigned> messages;
    int curSel;
};

class CommitTest : public SymbolPageEditTest, public ::testing::WithParamInterface<CommitCase> {};

TEST_P(CommitTest, AppliesTheEditedText) {
    const CommitCase& c = GetParam();
    Run([&](ModalWindow& w) {
        Fill(w, {"1101", "2303"});
        EditLine(w, 0, c.text);
        w.PressKey(Key::Return);
        // Return closes the editor and gives the focus back to the list for every text, also for
        // one refused with a message.
        EXPECT_FALSE(EditorOpen(w));
        EXPECT_EQ(w.FocusId(), kSelected);
        EXPECT_EQ(Lines(w), c.lines);
        EXPECT_EQ(w.Control(kSelected).curSel, c.curSel);
        ExpectLinked(w);
    });
    std::vector<unsigned> ids;
    // Only the ids and their order are compared here, not the texts or styles.
    for (const Shown& shown : m_shown) ids.push_back(shown.id);
    EXPECT_EQ(ids, c.messages);
}

// Shared by refused texts and by texts that name the symbol already on the line.
const std::vector<std::string> kUnchanged{"1101 台泥", "2303 聯電", " "};

INSTANTIATE_TEST_SUITE_P(Texts, CommitTest,
                         ::testing::Values(CommitCase{"line_text_unchanged", "1101 台泥", kUnchanged, {}, 0},
                                           CommitCase{"code_alone_unchanged", "1101.TW", kUnchanged, {}, 0},
                                           CommitCase{"name_alone_unchanged", "台泥", kUnchanged, {}, 0},
                                           CommitCase{
                                               "another_symbol_replaces", "2454", {"2454 聯發科", "2303 聯電", " "}, {}, 0},
                                           CommitCase{"present_elsewhere", "2303", kUnchanged, {48019}, 1},
                                           CommitCase{"unknown", "ZZZ", kUnchanged, {48018}, 0},
                                           CommitCase{"several_candidates", "2330", kUnchanged, {48018}, 0},
                                           CommitCase{"emptied_deletes", "", {"2303 聯電", " "}, {}, 0},
                                           CommitCase{"spaces_delete", "    ", {"2303 聯電", " "}, {}, 0},
                                           CommitCase{"commas", ",,,", kUnchanged, {48018}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SymbolPageEditTest, TheBlankEndRowAppendsEscapeCancelsAndTheLimitIs64) {
    Run([&](ModalWindow& w) {
        Fill(w, {"1101"});
        EditLine(w, 1, "2303");
        // Read while the editor is open: the start test finds a limit of 255 on the same control
        // before any edit.
        EXPECT_EQ(::SendMessage(w.ControlHandle(kEditor), EM_GETLIMITTEXT), 64);
        w.PressKey(Key::Return);
        EXPECT_EQ(Lines(w), (std::vector<std::string>{"1101 台泥", "2303 聯電", " "}));
        EditLine(w, 0, "2454");
        w.PressKey(Key::Escape);
        EXPECT_FALSE(EditorOpen(w));
        EXPECT_EQ(Lines(w), (std::vector<std::string>{"1101 台泥", "2303 聯電", " "}));
        EditLine(w, 2, "");
        w.PressKey(Key::Return);  // an empty blank end row changes nothing
        EXPECT_EQ(Lines(w).size(), 3u);
        // Of the 100 digits typed only 64 arrive. Escape then drops them, as Return would commit
        // the digits and could bring up a message.
        EditLine(w, 0, std::string(100, '7').c_str());
        EXPECT_EQ(w.Control(kEditor).text.size(), 64u);
        w.PressKey(Key::Escape);
    });
    EXPECT_TRUE(m_shown.empty());
}

TEST_F(SymbolPageEditTest, AButtonCommitsAnOpenEditFirst) {
    Run([&](ModalWindow& w) {
        Fill(w, {"1101", "2303"});
        EditLine(w, 0, "2454");
        w.Click(kDown);
        EXPECT_FALSE(EditorOpen(w));
        EXPECT_EQ(Lines(w), (std::vector<std::string>{"2303 聯電", "2454 聯發科", " "}));
        EXPECT_EQ(w.Control(kSelected).curSel, 1);
        ExpectLinked(w);
    });
}

TEST_F(SymbolPageEditTest, CancellingTheWizardWithAnOpenEditStillEndsTheEdit) {
    Run([&](ModalWindow& w) {
        Fill(w, {"1101"});
        EditLine(w, 0, "ZZZ");
        // ZZZ matches no symbol, so the commit shows its message while the sheet is closing. The
        // fixture's handler answers it, the sheet still closes and the entry stays 1101.
        w.Cancel();  // the focus leaves the editor first: its text is applied
        EXPECT_FALSE(w.IsOpen());
    });
    EXPECT_EQ(m_shown, (std::vector<Shown>{{48018, "你輸入的文字找不到對應的商品。", 0}}));
    EXPECT_EQ(Entries(), std::vector<std::string>{"1101.TW"});
}

TEST_F(SymbolPageEditTest, ClicksOnTheCurrentLineOpenTheEditorEverySecondTime) {
    Run([&](ModalWindow& w) {
        Fill(w, {"1101", "2303"});
        w.SelectRow(kSelected, 0);
        EXPECT_FALSE(EditorOpen(w)) << "a click on another line only selects";
        // The second click on the same line opens the editor. After Escape the third click only
        // rearms and the fourth opens it again.
        w.SelectRow(kSelected, 0);
        ASSERT_TRUE(EditorOpen(w));
        EXPECT_EQ(w.Control(kEditor).text, "1101 台泥");
        w.PressKey(Key::Escape);
        w.SelectRow(kSelected, 0);
        EXPECT_FALSE(EditorOpen(w)) << "the click after an edit only rearms";
        w.SelectRow(kSelected, 0);
        EXPECT_TRUE(EditorOpen(w));
        w.PressKey(Key::Escape);
        w.PressKeyOn(kSelected, Key::Down);
        w.PressKey(Key::Return);  // Enter on the list opens the editor on the current line
        ASSERT_TRUE(EditorOpen(w));
        EXPECT_EQ(w.Control(kEditor).text, "2303 聯電");
        w.PressKey(Key::Escape);
        // Escape ended the edit only. Had it reached the sheet, the wizard would have been
        // cancelled.
        EXPECT_TRUE(w.IsOpen());
    });
}

}  // namespace
}  // namespace selection_test
