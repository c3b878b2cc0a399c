// The framework's own texts come from its string table in the resource
// language: every id it loads exists in both languages, and message box
// buttons and data exchange messages show them (the wizard buttons are
// checked with the wizard's tests).
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "FrameworkStrings.h"
#include "LogDialog.h"
#include "afx/Automation.h"
#include "afx/DDX.h"
#include "afx/MessageBox.h"
#include "afx/ModuleState.h"

using automation::ModalWindow;

namespace {

// Runs the same three tests once for each of these languages, comparing what the framework shows
// with entries read straight from its compiled string table. The fixture switches the resource
// language before a test and puts Traditional Chinese back after it, because the setting belongs
// to the process and not to a dialog. Message boxes and the validated dialog are answered by modal
// handlers, which copy the shown texts out for comparison.
constexpr LANGID kLanguages[] = {LANG_TRADITIONAL_CHINESE, LANG_SIMPLIFIED_CHINESE};

// A button's text id is the base plus the command id the button answers with, so the Yes button is
// AFX_IDS_MSGBOX_BUTTON + IDYES.
constexpr UINT kIds[] = {AFX_IDS_MSGBOX_BUTTON + IDOK,    AFX_IDS_MSGBOX_BUTTON + IDCANCEL, AFX_IDS_MSGBOX_BUTTON + IDABORT,
                         AFX_IDS_MSGBOX_BUTTON + IDRETRY, AFX_IDS_MSGBOX_BUTTON + IDIGNORE, AFX_IDS_MSGBOX_BUTTON + IDYES,
                         AFX_IDS_MSGBOX_BUTTON + IDNO,    AFX_IDS_WIZ_BACK,                 AFX_IDS_WIZ_NEXT,
                         AFX_IDS_WIZ_FINISH,              AFX_IDS_WIZ_CANCEL,               AFX_IDS_PARSE_INT,
                         AFX_IDS_PARSE_UINT,              AFX_IDS_PARSE_INT_RANGE,          AFX_IDS_PARSE_UINT_RANGE,
                         AFX_IDS_PARSE_STRING_SIZE};

// The string compiled for exactly this language (no fallback).
std::string Exact(UINT id, LANGID lang) {
    for (size_t i = 0; i < g_AfxResources.stringCount; ++i) {
        const AfxStringEntry& e = g_AfxResources.strings[i];
        // Built from the stored length, so the comparison covers the whole entry and not just the
        // part before a zero byte.
        if (e.id == id && e.lang == lang) return std::string(e.text, e.length);
    }
    // A marker instead of an empty string lets the caller tell an absent entry from one whose text
    // is empty.
    return "<missing>";
}

class FrameworkTextsTest : public ::testing::TestWithParam<LANGID> {
protected:
    void SetUp() override { AfxSetResourceLanguage(GetParam()); }
    void TearDown() override {
        automation::ClearModalHandlers();
        AfxSetResourceLanguage(LANG_TRADITIONAL_CHINESE);
    }
};

TEST_P(FrameworkTextsTest, EveryIdExistsInTheLanguage) {
    for (UINT id : kIds) {
        // Checks the table on its own first, so that an absent entry is reported as such whatever
        // the loader returns for it.
        EXPECT_NE(Exact(id, GetParam()), "<missing>") << id;
        EXPECT_EQ(std::string(AfxLoadFrameworkString(id)), Exact(id, GetParam())) << id;
    }
}

TEST_P(FrameworkTextsTest, MessageBoxButtonsShowTheTable) {
    std::string yes, no;
    // The captions are copied before Answer, which ends the box and makes AfxMessageBox return
    // IDNO.
    automation::PushModalHandler([&](ModalWindow& box) {
        yes = box.Control(IDYES).text;
        no = box.Control(IDNO).text;
        box.Answer(IDNO);
    });
    EXPECT_EQ(AfxMessageBox("?", MB_YESNO), IDNO);
    EXPECT_EQ(yes, Exact(AFX_IDS_MSGBOX_BUTTON + IDYES, GetParam()));
    EXPECT_EQ(no, Exact(AFX_IDS_MSGBOX_BUTTON + IDNO, GetParam()));
}

TEST_P(FrameworkTextsTest, DataExchangeMessagesShowTheTable) {
    struct CRangeDialog : public CLogDialog {
        CRangeDialog() : CLogDialog(Template()) {}
        int m_nValue = 5;
        // Static because it runs as an argument to the base constructor, before the dialog object
        // exists.
        static DialogTemplate Template() {
            DialogTemplate tmpl = MakeTemplate(970);
            AddItem(tmpl, 101, WC_EDIT, WS_TABSTOP, "", 5, 5);
            AddItem(tmpl, IDOK, WC_BUTTON, WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 100, 5);
            return tmpl;
        }
        void DoDataExchange(CDataExchange* pDX) override {
            // The transfer comes first, so on saving the range check sees the number just read
            // from the edit. The initial 5 lies within 1 to 10 and passes when the dialog opens.
            DDX_Text(pDX, 101, m_nValue);
            DDV_MinMaxInt(pDX, m_nValue, 1, 10);
        }
    } dlg;
    std::string message;
    automation::PushModalHandler([&](ModalWindow& w) {
        w.Type(101, "99");
        // Pushed before the click, because clicking OK opens the message box and the click cannot
        // finish until that box is answered.
        automation::PushModalHandler([&](ModalWindow& box) {
            message = box.MessageText();
            box.Answer(IDOK);
        });
        w.Click(IDOK);
        // The refused value keeps the dialog open after OK, so Escape is what ends it.
        w.PressKey(automation::Key::Escape);
    });
    dlg.DoModal();
    CString expected;
    // The table text is a format string; filling in 1 and 10 here must give what the range check
    // showed for 99.
    expected.Format(Exact(AFX_IDS_PARSE_INT_RANGE, GetParam()).c_str(), 1, 10);
    EXPECT_EQ(message, std::string(expected));
}

// The numeric language id serves as the test name, since such names may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Languages, FrameworkTextsTest, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::to_string(info.param); });

}  // namespace
