// Runs a script text against given exports and keeps its exit status,
// transcript and messages.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "host/script/ScriptRunner.h"

struct ScriptRunResult {
    int status;
    std::string out, err;
};

inline ScriptRunResult RunScriptWith(const host::ProductExports& exports, const std::string& text,
                                     script::RunOptions options = {}) {
    std::vector<script::SyntaxError> errors;
    const auto statements = script::ParseScript(text, errors);
    EXPECT_TRUE(errors.empty()) << text;
    std::ostringstream out, err;
    int status;
    {
        // The runner's handler is removed before the streams are read.
        script::ScriptRunner runner(exports, out, err, std::move(options));
        status = runner.Run(statements);
    }
    return {status, out.str(), err.str()};
}
