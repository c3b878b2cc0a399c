// One field of a field set: its id and two further numbers that travel with it.
#pragma once

#include <cstdint>

struct KtTitleField {
    std::int32_t nFieldID = -1;  // the field id
    std::int32_t nParam1 = -1;   // second number of the field's entry, -1 when absent
    std::int32_t nParam2 = -1;   // third number of the field's entry, -1 when absent
};
static_assert(sizeof(KtTitleField) == 12);
