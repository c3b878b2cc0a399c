// The host prints the product's own frequency labels: its table of label ids
// is the product's (the K-line helper's order of frequencies), and the labels
// are the product's string table's, in both languages.
#include <gtest/gtest.h>

#include <string>

#include "FrequencyLabels.h"
#include "afx/ModuleState.h"
#include "afx/Resources.h"
#include "resources/ProductModule.h"
#include "ui/settings/Frequency.h"

namespace {

// The string compiled for exactly this language (no fallback).
std::string Exact(UINT id, LANGID lang) {
    for (size_t i = 0; i < g_SheetPortApResources.stringCount; ++i) {
        const AfxStringEntry& e = g_SheetPortApResources.strings[i];
        if (e.id == id && e.lang == lang) return std::string(e.text, e.length);
    }
    return "<missing>";
}

TEST(FrequencyLabelsTest, AreTheProductsStrings) {
    for (int value = 1; value <= 22; ++value) {
        SCOPED_TRACE(value);
        ASSERT_EQ(host::FrequencyLabelId(value), GetFrequencyLabelID(value));
        for (bool simplified : {false, true}) {
            const LANGID lang = simplified ? LANG_SIMPLIFIED_CHINESE : LANG_TRADITIONAL_CHINESE;
            EXPECT_EQ(host::FrequencyLabel(value, simplified), Exact(GetFrequencyLabelID(value), lang));
        }
    }
    for (int value : {0, 23, -1}) {
        EXPECT_EQ(host::FrequencyLabelId(value), 0u);
        EXPECT_EQ(host::FrequencyLabel(value, false), std::to_string(value));
    }
}

}  // namespace
