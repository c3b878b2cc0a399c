// A small symbol database for the list-model tests: codes A, B, C, X, Y, Z,
// b and d, each named "Name <code>", installed as the current catalog for the
// duration of a test, with the database call log reset.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "symbols/IDList.h"
#include "symbols/SymbolList.h"
#include "terminal/SymbolCatalog.h"
#include "terminal/SymbolDatabase.h"

class SymbolListTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto catalog = std::make_shared<terminal::SymbolCatalog>();
        catalog->AddExchange({1, "TW", "Taiwan", true});
        for (const char* code : {"A", "B", "C", "X", "Y", "Z", "b", "d"}) {
            catalog->AddSymbol(1, code, std::string("Name ") + code);
        }
        terminal::SetCurrentSymbolCatalog(std::move(catalog));
        ResetCalls();
    }
    void TearDown() override { terminal::SetCurrentSymbolCatalog(nullptr); }

    static void ResetCalls() { terminal::SymbolDatabaseCallLog() = {}; }
    static long Calls() { return terminal::SymbolDatabaseCallLog().getSymbolInfos; }
    static std::string LastCodes() { return terminal::SymbolDatabaseCallLog().lastCodes; }
    static void UninstallDatabase() { terminal::SetCurrentSymbolCatalog(nullptr); }

    // Gives a new list the id text ids (loaded), then forgets the calls.
    static void Start(CIDList& list, const char* ids) {
        if (*ids) list.AppendIDs(ids, FALSE, FALSE);
        ResetCalls();
    }

    // The records' codes in entry order, joined by ",".
    static std::string RecordCodes(CIDList& list) {
        std::string codes;
        const int count = list.GetEntryCount();
        for (int i = 0; i < count; ++i) {
            SymbolInfo info{};
            if (i > 0) codes += ',';
            codes += list.GetEntry(i, &info) ? info.szCode : "<no record>";
        }
        return codes;
    }

    // The entries' ids (GetIDAt) joined by sep.
    static std::string IDs(CIDList& list, const char* sep = ",") {
        std::string ids;
        const int count = list.GetEntryCount();
        for (int i = 0; i < count; ++i) {
            if (i > 0) ids += sep;
            ids += list.GetIDAt(i).GetString();
        }
        return ids;
    }

    static std::string IDText(CIDList& list) { return list.GetIDText()->GetString(); }
};
