// The runner against stand-in exports, so that its own behaviour (transcript,
// expectations, failures and exit statuses) is tested apart from the library.
#include <gtest/gtest.h>

#include "ScriptRun.h"

namespace {

// The members are static because the exports are plain function pointers with no object behind
// them. What they record therefore lasts from one test to the next.
struct FakeLibrary {
    static inline int initResult = 1;
    static inline std::string initFolder;
    static int Init(CString folder) {
        initFolder = folder.ToStdString();
        return initResult;
    }
    static inline int finiCalls = 0;
    static void Fini() { ++finiCalls; }
    // Differs from the 1 that the other exports return for success, so "expect result 7" shows
    // that the value is passed through.
    static int Update() { return 7; }
    static int Call() { return 0; }
    static int GetQuote(CStringArray* symbols, CUIntArray* fields, int* formula, int* server) {
        symbols->RemoveAll();
        symbols->Add("2330.TW");
        // The quotes inside the symbol make the transcript show its escaping: "say \"x\"".
        symbols->Add("say \"x\"");
        fields->Add(48);
        fields->Add(52);
        *formula = 1;
        *server = 0;
        return 1;
    }
    // The two-argument form appends the fields, as the export does.
    static int GetQuote2(CStringArray* symbols, CUIntArray* fields) {
        symbols->RemoveAll();
        symbols->Add("0050.TW");
        // Appends without clearing. The transcript test calls getquote first and still expects
        // fields=[1], so the runner must not hand over the array that holds 48 and 52.
        fields->Add(1);
        return 1;
    }
    static int GetK(CString& symbol, FrequencyType& frequency, int& length) {
        // An empty symbol has to appear in the transcript as "" and be matched by an empty quoted
        // token.
        symbol = "";
        frequency = FreqDay;
        length = 20;
        return 1;
    }
    static int HistNames(const CUIntArray* ids, CStringArray* codes, CStringArray* names) {
        codes->RemoveAll();
        names->RemoveAll();
        for (UINT id : *ids) {
            CString code;
            // Builds the code from the distance to 6500, padded to three digits: 6501 gives F001
            // and 6573 gives F073. The subtraction is unsigned, so the ids used in scripts have to
            // be at least 6500.
            code.Format("F%03u", id - 6500);
            codes->Add(code);
            names->Add("名");
        }
        return 1;
    }
};

host::ProductExports FakeExports() {
    host::ProductExports e;
    e.init = &FakeLibrary::Init;
    e.fini = &FakeLibrary::Fini;
    e.update = &FakeLibrary::Update;
    // The four exports that would open a dialog share one function that opens none and returns 0.
    e.callQuoteWizard = e.callHistDataWizard = e.callHistDataHelper = e.callKDataHelper = &FakeLibrary::Call;
    e.getQuoteWizardData = &FakeLibrary::GetQuote;
    e.getQuoteWizardData2 = &FakeLibrary::GetQuote2;
    e.getKData = &FakeLibrary::GetK;
    e.getHistFieldName = &FakeLibrary::HistNames;
    return e;
}

using RunResult = ScriptRunResult;

RunResult RunScript(const std::string& text, script::RunOptions options = {}) {
    return RunScriptWith(FakeExports(), text, std::move(options));
}

}  // namespace

// Only host statements write to the transcript, each with its own line number, so the numbers jump
// from 2 to 7 over the expectations between. An expectation reads the outputs of the latest host
// statement: "expect symbols" after getquote2 sees 0050.TW and no longer 2330.TW.
TEST(ScriptRunner, TranscriptOfHostStatements) {
    const RunResult run = RunScript(
        "init\n"
        "getquote\n"
        "expect result 1\n"
        "expect symbols 2330.TW \"say \\\"x\\\"\"\n"
        "expect fields 48 52\n"
        "expect formula 1\n"
        "getk\n"
        "expect symbol \"\"\n"
        "histnames 6501 6573\n"
        "expect codes F001 F073\n"
        "update\n"
        "expect result 7\n"
        "getquote2\n"
        "expect symbols 0050.TW\n"
        "expect fields 1\n");
    EXPECT_EQ(run.status, script::kRunPassed) << run.err;
    EXPECT_EQ(run.out,
              "1: init -> 1\n"
              "2: getquote -> 1 symbols=[\"2330.TW\",\"say \\\"x\\\"\"] fields=[48,52] formula=1 server=0\n"
              "7: getk -> 1 symbol=\"\" frequency=8 length=20\n"
              "9: histnames -> 1 codes=[\"F001\",\"F073\"] names=[\"名\",\"名\"]\n"
              "11: update -> 7\n"
              "13: getquote2 -> 1 symbols=[\"0050.TW\"] fields=[1]\n");
}

// Without an argument init gets the first option, the default folder. A relative argument is
// joined to the second, the script folder, and an absolute one is passed on unchanged.
TEST(ScriptRunner, InitFolderResolution) {
    RunScript("init\n", {"/data/default", "/scripts"});
    EXPECT_EQ(FakeLibrary::initFolder, "/data/default");
    RunScript("init sub/dir\n", {"", "/scripts"});
    EXPECT_EQ(FakeLibrary::initFolder, "/scripts/sub/dir");
    RunScript("init /abs\n", {"", "/scripts"});
    EXPECT_EQ(FakeLibrary::initFolder, "/abs");
}

// Counts the calls of fini after the runner is gone. A failed run must end a server that is still
// up, but must not call fini again if the script has already done so; a run that passes leaves the
// server alone.
TEST(ScriptRunner, AFailedRunEndsTheServerItStarted) {
    struct Case {
        const char* script;
        int finiCalls;
    } cases[] = {
        {"init\nexpect result 0\nfini\n", 1},  // stopped before its fini: ended by the runner
        {"init\nfini\nexpect result 0\n", 1},  // its own fini, nothing more
        {"getk\nexpect length 0\n", 0},        // no server started
        {"init\n", 0},                         // passed: the server stays for the next script
    };
    for (const Case& c : cases) {
        // The counter is static and would otherwise carry over from the case before.
        FakeLibrary::finiCalls = 0;
        RunScript(c.script);
        EXPECT_EQ(FakeLibrary::finiCalls, c.finiCalls) << c.script;
    }
}

// Status 1 is a statement that failed while running, status 2 a script refused beforehand. In
// "init\nfrobnicate" the first line is valid, yet the output stays empty, which shows that the
// whole script is checked before anything runs.
TEST(ScriptRunner, FailuresStopTheRunWithTheirLine) {
    struct Case {
        const char* script;
        int status;
        const char* message;
        const char* lastPrinted;  // nothing after the failing line runs
    } cases[] = {
        {"init\nexpect result 0\ngetk\n", 1, "line 2: expected result 0, found 1", "1: init"},
        {"getk\nexpect length 21\n", 1, "line 2: expected length \"21\", found 20", "1: getk"},
        {"getquote\nexpect symbols\n", 1, "expected symbols, found [", "1: getquote"},
        {"getk\nexpect codes F001\n", 1, "has no output 'codes' (it has symbol, frequency, length)", "1: getk"},
        {"expect result 1\n", 1, "line 1: expect: no host statement has run yet", ""},
        {"init\nclick 1\n", 1, "line 2: 'click' acts on an open dialog, but no dialog is open", "1: init"},
        {"init\nexpect text 741 x\n", 1, "no dialog is open", "1: init"},
        {"init\nexpect message 48045\n", 1, "line 2: 'expect message' checks an open dialog, but no dialog is open", "1: init"},
        {"init\nexpect rect 741 1 2 3 4\n", 1, "line 2: 'expect rect' checks an open dialog", "1: init"},
        {"getquote2\nexpect formula 0\n", 1, "has no output 'formula' (it has symbols, fields)", "1: getquote2"},
        {"init\nfrobnicate\n", 2, "line 2: unknown statement 'frobnicate'", ""},
        {"init a b\n", 2, "line 1: 'init' takes 0 to 1 argument(s), not 2", ""},
        {"histnames 6501 x\n", 2, "takes field ids", ""},
        {"expect result one\n", 2, "expect result needs one integer", ""},
    };
    for (const Case& c : cases) {
        const RunResult run = RunScript(c.script);
        EXPECT_EQ(run.status, c.status) << c.script;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.script << "\n" << run.err;
        if (*c.lastPrinted) {
            // rfind from position 0 is a test for the beginning of the text, so the result after
            // "1: init" is left open.
            EXPECT_EQ(run.out.rfind(c.lastPrinted, 0), 0u) << run.out;
            // If the first line break is also the last character, the transcript holds exactly one
            // line, and the statement after the failing one did not run.
            EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "only the first line ran:\n" << run.out;
        } else {
            EXPECT_EQ(run.out, "") << c.script;
        }
    }
}
