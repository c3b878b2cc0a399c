// The host prints the product's own frequency labels: the strings that the
// product's table of label ids names, in both languages, and the number
// itself for a value outside the table.
#include <gtest/gtest.h>

#include <string>

#include "FrequencyLabels.h"
#include "afx/ModuleState.h"
#include "afx/Resources.h"
#include "resources/ProductModule.h"
#include "ui/settings/FrequencyLabelIds.h"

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
        ASSERT_NE(GetFrequencyLabelID(value), 0u);
        for (bool simplified : {false, true}) {
            const LANGID lang = simplified ? LANG_SIMPLIFIED_CHINESE : LANG_TRADITIONAL_CHINESE;
            EXPECT_EQ(host::FrequencyLabel(value, simplified), Exact(GetFrequencyLabelID(value), lang));
        }
    }
    for (int value : {0, 23, -1}) {
        EXPECT_EQ(GetFrequencyLabelID(value), 0u);
        EXPECT_EQ(host::FrequencyLabel(value, false), std::to_string(value));
    }
}

}  // namespace
