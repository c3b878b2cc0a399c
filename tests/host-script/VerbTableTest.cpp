// The table of statements is the language: every verb the check accepts can
// run where its kind says, and the documentation and the help list each one
// with the operands the table gives.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "host/script/DialogDriver.h"
#include "host/script/Verbs.h"

namespace {

// Compares the table of verbs with the lookup, the documentation, the help text and the filter for
// message boxes. Form joins a verb's name and operands as both texts must show them, leaving out
// the space when the operands are empty, so operands may be empty but not null. ReadScriptsDoc
// supplies the documentation with its table escapes removed, so that the same form can be searched
// for in it.
std::string Form(const script::Verb& verb) { return std::string(verb.name) + (*verb.operands ? " " : "") + verb.operands; }

// A file that cannot be opened gives an empty string, which the caller has to test for before
// searching.
std::string ReadScriptsDoc() {
    std::ifstream in(SHEETPORT_SOURCE_DIR "/docs/scripts.md");
    std::stringstream text;
    text << in.rdbuf();
    std::string doc = text.str();
    // Tables write a | inside a cell as \|.
    for (size_t at = 0; (at = doc.find("\\|", at)) != std::string::npos;) doc.erase(at, 1);
    return doc;
}

}  // namespace

// Exactly one of the two run functions must be set: runHost for the Host kind, runUser for the
// others. FindVerb is compared by address, so it has to return the table's own entry and not a
// copy.
TEST(VerbTable, EveryVerbIsNamedOnceAndRunsWhereItsKindSays) {
    std::set<std::string> names;
    for (const script::Verb& verb : script::Verbs()) {
        EXPECT_TRUE(names.insert(verb.name).second) << verb.name << " is in the table twice";
        EXPECT_LE(verb.minArgs, verb.maxArgs) << verb.name;
        EXPECT_EQ(verb.runHost != nullptr, verb.kind == script::VerbKind::Host) << verb.name;
        EXPECT_EQ(verb.runUser != nullptr, verb.kind != script::VerbKind::Host) << verb.name;
        EXPECT_EQ(script::FindVerb(verb.name), &verb);
    }
    EXPECT_EQ(script::FindVerb("nosuch"), nullptr);
}

TEST(VerbTable, DocsAndHelpListEveryVerbWithItsOperands) {
    const std::string doc = ReadScriptsDoc();
    ASSERT_FALSE(doc.empty());
    const std::string help = script::VerbListing();
    for (const script::Verb& verb : script::Verbs()) {
        EXPECT_NE(doc.find("`" + Form(verb) + "`"), std::string::npos) << "docs/scripts.md lacks `" << Form(verb) << "`";
        // The two spaces before and the one after keep a short form from matching inside a longer
        // word; the backticks do the same for the documentation.
        EXPECT_NE(help.find("  " + Form(verb) + " "), std::string::npos) << Form(verb);
    }
}

TEST(VerbTable, MessageBoxesTakeOnlyTheStatementsThatAnswerOrLookAtThem) {
    // The words are taken by value so that each string can be moved into its token.
    auto fits = [](std::vector<std::string> words) {
        script::Statement s{1, {}};
        for (std::string& w : words) s.tokens.push_back({std::move(w), false});
        return script::FitsMessageBox(s);
    };
    EXPECT_TRUE(fits({"answer", "OK"}));
    EXPECT_TRUE(fits({"dialog", "message"}));
    EXPECT_TRUE(fits({"dump"}));
    EXPECT_TRUE(fits({"snap", "a.png"}));
    EXPECT_TRUE(fits({"expect", "message", "48045"}));
    // The first word alone does not decide: 'expect message' fits a message box, 'expect text'
    // does not.
    EXPECT_FALSE(fits({"expect", "text", "741", "x"}));
    EXPECT_FALSE(fits({"click", "OK"}));
    EXPECT_FALSE(fits({"init"}));
    EXPECT_FALSE(fits({"nosuch"}));
}
