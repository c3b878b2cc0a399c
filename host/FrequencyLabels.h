// The host's own captions of the frequency values it receives, for printing.
#pragma once

#include <string>

namespace host {

// The label of a frequency value (1..22) in the chosen language; the number
// itself for other values.
std::string FrequencyLabel(int frequency, bool simplified);

}  // namespace host
