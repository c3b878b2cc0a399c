// The host's captions of the frequency values it receives, for printing: the
// product's own labels, through the product's table of label ids, from the
// product's string table.
#pragma once

#include <string>

namespace host {

// The label of a frequency value in the chosen language; the number itself
// for other values.
std::string FrequencyLabel(int frequency, bool simplified);

}  // namespace host
