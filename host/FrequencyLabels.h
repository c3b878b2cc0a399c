// The host's captions of the frequency values it receives, for printing: the
// product's own labels, from the product's string table.
#pragma once

#include <string>

#include "afx/Types.h"

namespace host {

// The string-table id of the label of a frequency value (1..22); 0 otherwise.
UINT FrequencyLabelId(int frequency);
// The label of a frequency value in the chosen language; the number itself
// for other values.
std::string FrequencyLabel(int frequency, bool simplified);

}  // namespace host
