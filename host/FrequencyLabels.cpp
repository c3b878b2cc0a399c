#include "FrequencyLabels.h"

#include <array>
#include <string_view>

#include "afx/Resources.h"
#include "resources/ProductModule.h"

namespace host {

namespace {

// The string-table id of each frequency value's label, by value 1..22: the
// labels are strings 44023..44044, in the order the K-line helper offers the
// frequencies (Tick, the minute bars, then the day-based bars).
constexpr std::array<UINT, 22> kLabelIds = {
    44023, 44024, 44026, 44027, 44028, 44030, 44032, 44036, 44037, 44038, 44039,
    44040, 44041, 44042, 44043, 44044, 44029, 44025, 44031, 44033, 44034, 44035,
};

}  // namespace

UINT FrequencyLabelId(int frequency) {
    if (frequency < 1 || frequency > static_cast<int>(kLabelIds.size())) return 0;
    return kLabelIds[static_cast<size_t>(frequency - 1)];
}

std::string FrequencyLabel(int frequency, bool simplified) {
    const UINT id = FrequencyLabelId(frequency);
    const std::string_view label =
        id ? AfxFindStringEx(&g_SheetPortApResources, id, simplified ? LANG_SIMPLIFIED_CHINESE : LANG_TRADITIONAL_CHINESE)
           : std::string_view();
    return label.data() ? std::string(label) : std::to_string(frequency);
}

}  // namespace host
