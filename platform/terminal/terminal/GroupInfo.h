// A market or group as the symbol library describes it: 72 bytes, packed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#pragma pack(push, 1)
struct GroupInfo {
    std::int16_t nReserved;  // not read by callers; 0
    char szID[17];           // NUL-terminated group id (a market id at the top level)
    char szName[53];         // NUL-terminated display name
};
#pragma pack(pop)

static_assert(sizeof(GroupInfo) == 72);
static_assert(offsetof(GroupInfo, szID) == 2);
static_assert(offsetof(GroupInfo, szName) == 19);

constexpr std::size_t kMaxGroupIDBytes = sizeof(GroupInfo::szID) - 1;      // 16
constexpr std::size_t kMaxGroupNameBytes = sizeof(GroupInfo::szName) - 1;  // 52

// Fills a record, cutting each text at a UTF-8 boundary to fit.
void SetGroupInfo(GroupInfo& info, std::string_view id, std::string_view name);
