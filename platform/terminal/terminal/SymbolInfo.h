// The symbol record shared with the terminal's components: 93 bytes, packed,
// copied whole. Arrays of records are contiguous with a stride of 93.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#pragma pack(push, 1)
struct SymbolInfo {
    std::int16_t nExchID;  // exchange id; passed on sign-extended
    char szCode[40];       // NUL-terminated code; ":" marks a subtitle record
    char szName[51];       // NUL-terminated display name
};
#pragma pack(pop)

static_assert(sizeof(SymbolInfo) == 93);
static_assert(offsetof(SymbolInfo, nExchID) == 0);
static_assert(offsetof(SymbolInfo, szCode) == 2);
static_assert(offsetof(SymbolInfo, szName) == 42);

// The longest code and name a record can hold, in bytes.
constexpr std::size_t kMaxSymbolCodeBytes = sizeof(SymbolInfo::szCode) - 1;  // 39
constexpr std::size_t kMaxSymbolNameBytes = sizeof(SymbolInfo::szName) - 1;  // 50

// Copies text into a record's fixed field, cut at a UTF-8 character boundary
// and always NUL-terminated; the rest of the field is zero-filled.
void SetSymbolCode(SymbolInfo& info, std::string_view code);
void SetSymbolName(SymbolInfo& info, std::string_view name);
inline std::string_view SymbolCode(const SymbolInfo& info) { return info.szCode; }
inline std::string_view SymbolName(const SymbolInfo& info) { return info.szName; }
inline bool IsSubtitleRecord(const SymbolInfo& info) { return SymbolCode(info) == ":"; }
