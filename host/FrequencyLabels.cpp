/*
 * Looks up a label id for the frequency, then that id's text in the chosen language.
 */
#include "FrequencyLabels.h"

#include <string_view>

#include "afx/Resources.h"
#include "resources/ProductModule.h"
#include "ui/settings/FrequencyLabelIds.h"

namespace host {

std::string FrequencyLabel(int frequency, bool simplified) {
    const UINT id = GetFrequencyLabelID(frequency);
    const std::string_view label =
        id ? AfxFindStringEx(&g_SheetPortApResources, id, simplified ? LANG_SIMPLIFIED_CHINESE : LANG_TRADITIONAL_CHINESE)
           : std::string_view();
    // Null data means no text was found, so the number is printed instead.
    return label.data() ? std::string(label) : std::to_string(frequency);
}

}  // namespace host
