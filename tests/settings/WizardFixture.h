// Shared set-up of the wizard and helper tests: a server on the bundled
// sample data in one language, message boxes answered and recorded, and the
// results read back through the exports.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SheetPortAp.h"
#include "afx/Automation.h"
#include "afx/Resources.h"

namespace wizardtest {

using automation::ControlInfo;
using automation::ModalWindow;

constexpr int kSelected = 782, kAvailable = 781, kUp = 801, kDown = 802, kDelete = 803;

class WizardFixture : public ::testing::Test {
protected:
    void SetUp() override { Start(LANG_TRADITIONAL_CHINESE); }
    void TearDown() override {
        automation::ClearModalHandlers();
        FiniExcelAddInServer();
        AfxSetResourceLanguage(LANG_TRADITIONAL_CHINESE);
    }
    void Start(LANGID language) {
        FiniExcelAddInServer();
        AfxSetResourceLanguage(language);
        ASSERT_EQ(InitExcelAddInServer(SHEETPORT_SAMPLE_DATA_DIR), 1);
    }

    // The next message box is answered with OK and its string id recorded.
    void AnswerNextMessage() {
        automation::PushModalHandler([this](ModalWindow& box) {
            m_messages.push_back(box.IsMessageBox() ? box.MessageStringId() : 0u);
            box.Answer(IDOK);
        });
    }
    // Clicks control id and expects one message box with string nID.
    void ClickExpectingMessage(ModalWindow& w, int id, UINT nID) {
        m_messages.clear();
        AnswerNextMessage();
        w.Click(id);
        EXPECT_EQ(m_messages, std::vector<UINT>{nID}) << "after clicking " << id;
        EXPECT_TRUE(w.IsOpen());
    }

    // On the symbol page: one symbol typed and added, then Next.
    static void AddSymbolAndNext(ModalWindow& w, const char* pszSymbol = "2330 台積電") {
        w.Type(741, pszSymbol);
        w.Click(806);
        w.Next();
    }

    static std::vector<std::string> Texts(const ControlInfo& list) {
        std::vector<std::string> out;
        for (const auto& item : list.items) out.push_back(item.text);
        return out;
    }
    static std::vector<unsigned> Data(const ControlInfo& list) {
        std::vector<unsigned> out;
        for (const auto& item : list.items) out.push_back(static_cast<unsigned>(item.data));
        return out;
    }
    static std::vector<unsigned> Ids(const CUIntArray& a) { return {a.begin(), a.end()}; }
    static std::vector<std::string> Texts(const CStringArray& a) {
        std::vector<std::string> out;
        for (const CString& s : a) out.push_back(s.ToStdString());
        return out;
    }

    struct Buttons {
        bool up, down, del;
        friend bool operator==(const Buttons&, const Buttons&) = default;
    };
    static Buttons ListButtons(const ModalWindow& w) {
        return {w.Control(kUp).enabled, w.Control(kDown).enabled, w.Control(kDelete).enabled};
    }

    std::vector<UINT> m_messages;  // string ids of the message boxes answered
};

}  // namespace wizardtest
