/*
 * Looks up the resources and strings compiled into a module's tables and settles which language
 * they come from. A lookup tries the requested language first, then the neutral one, then the
 * first entry in any language, so a missing translation still yields something. Resource handles
 * and string views point straight into the module's tables, so nothing is allocated or freed here.
 * The language is one process-wide atomic, chosen from the environment on first use and
 * replaceable by a setter.
 */
#include "afx/Resources.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

#include "afx/CString.h"

namespace {

// 0 means not chosen yet; the first AfxGetResourceLanguage call fills it in.
std::atomic<LANGID> g_resourceLanguage{0};

// Matches a name or type given as MAKEINTRESOURCE or as text against one entry.
bool Matches(LPCSTR wanted, const char* entryName, UINT entryId) {
    if (IS_INTRESOURCE(wanted)) {
        return entryName == nullptr && entryId == static_cast<UINT>(reinterpret_cast<ULONG_PTR>(wanted));
    }
    // Text such as "#101" names the integer id 101. "#10x" fails the end check and matches
    // nothing, as it is not tried as a name afterwards.
    if (wanted[0] == '#') {
        char* end = nullptr;
        const unsigned long value = std::strtoul(wanted + 1, &end, 10);
        return end != wanted + 1 && *end == '\0' && entryName == nullptr && entryId == value;
    }
    return entryName != nullptr && AfxCompareNoCase(wanted, entryName) == 0;
}

HRSRC FindInLanguage(HINSTANCE hModule, LPCSTR lpType, LPCSTR lpName, LANGID lang, bool anyLanguage) {
    for (size_t i = 0; i < hModule->entryCount; ++i) {
        const AfxResourceEntry& entry = hModule->entries[i];
        if ((anyLanguage || entry.lang == lang) && Matches(lpType, entry.typeName, entry.typeId) &&
            Matches(lpName, entry.name, entry.id)) {
            return &entry;
        }
    }
    return nullptr;
}

// The binary search needs the string table sorted by language, then by id within a language.
const AfxStringEntry* FindStringIn(HINSTANCE hInstance, UINT nID, LANGID lang) {
    const AfxStringEntry* begin = hInstance->strings;
    const AfxStringEntry* end = begin + hInstance->stringCount;
    const auto* hit =
        std::lower_bound(begin, end, std::pair{lang, nID}, [](const AfxStringEntry& e, std::pair<LANGID, UINT> key) {
            return e.lang != key.first ? e.lang < key.first : e.id < key.second;
        });
    // lower_bound stops at the first entry not below the key, which may be a later id or another
    // language, so both parts are checked again.
    return (hit != end && hit->lang == lang && hit->id == nID) ? hit : nullptr;
}

}  // namespace

HRSRC FindResourceEx(HINSTANCE hModule, LPCSTR lpType, LPCSTR lpName, LANGID wLanguage) {
    if (!hModule || !lpType || !lpName) return nullptr;
    if (HRSRC found = FindInLanguage(hModule, lpType, lpName, wLanguage, false)) return found;
    if (HRSRC found = FindInLanguage(hModule, lpType, lpName, LANG_NEUTRAL_ID, false)) return found;
    return FindInLanguage(hModule, lpType, lpName, 0, true);
}

// Name and type come in the opposite order to FindResourceEx, hence the swap in the call.
HRSRC FindResource(HINSTANCE hModule, LPCSTR lpName, LPCSTR lpType) {
    return FindResourceEx(hModule, lpType, lpName, AfxGetResourceLanguage());
}

HGLOBAL LoadResource(HINSTANCE hModule, HRSRC hResInfo) {
    return (hModule && hResInfo) ? static_cast<HGLOBAL>(hResInfo->data) : nullptr;
}

const void* LockResource(HGLOBAL hResData) { return hResData; }

DWORD SizeofResource(HINSTANCE hModule, HRSRC hResInfo) { return (hModule && hResInfo) ? static_cast<DWORD>(hResInfo->size) : 0; }

std::string_view AfxFindStringEx(HINSTANCE hInstance, UINT nID, LANGID lang) {
    if (!hInstance) return {};
    const AfxStringEntry* entry = FindStringIn(hInstance, nID, lang);
    if (!entry) entry = FindStringIn(hInstance, nID, LANG_NEUTRAL_ID);
    if (!entry) {
        // The sort order doesn't help when the language is open, so this scans the whole table for
        // the id.
        for (size_t i = 0; i < hInstance->stringCount && !entry; ++i) {
            if (hInstance->strings[i].id == nID) entry = &hInstance->strings[i];
        }
    }
    return entry ? std::string_view(entry->text, entry->length) : std::string_view();
}

std::string_view AfxFindString(HINSTANCE hInstance, UINT nID) {
    return AfxFindStringEx(hInstance, nID, AfxGetResourceLanguage());
}

size_t AfxCopyTextBounded(char* pszDest, size_t nMax, std::string_view source) {
    if (!pszDest || nMax == 0) return 0;
    // One byte is kept for the terminator. For "a" plus a two-byte character and nMax 3, n starts
    // at 2, source[2] is a continuation byte, and n drops to 1, so only "a" is copied.
    size_t n = std::min(source.size(), nMax - 1);
    // Step back over continuation bytes so that no character is cut in half.
    if (n < source.size()) {
        while (n > 0 && (static_cast<unsigned char>(source[n]) & 0xC0) == 0x80) --n;
    }
    if (n > 0) std::memcpy(pszDest, source.data(), n);  // an empty view may have no data at all
    pszDest[n] = '\0';
    return n;
}

int LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax) {
    if (!lpBuffer || cchBufferMax <= 0) return 0;
    const std::string_view text = AfxFindString(hInstance, uID);
    if (text.data() == nullptr) {
        lpBuffer[0] = '\0';
        return 0;
    }
    return static_cast<int>(AfxCopyTextBounded(lpBuffer, static_cast<size_t>(cchBufferMax), text));
}

LANGID AfxChooseResourceLanguage(const char* (*getVariable)(const char* name)) {
    auto simplified = [](std::string value) {
        // Both "zh-CN" and "zh_CN.UTF-8" end up with the prefix zh_cn.
        std::transform(value.begin(), value.end(), value.begin(), [](char c) { return AfxFoldAscii(c == '-' ? '_' : c); });
        return value.rfind("zh_cn", 0) == 0 || value.rfind("zh_sg", 0) == 0;
    };
    if (const char* explicitChoice = getVariable("SHEETPORT_LANG"); explicitChoice && *explicitChoice) {
        return simplified(explicitChoice) ? LANG_SIMPLIFIED_CHINESE : LANG_TRADITIONAL_CHINESE;
    }
    // The first variable that is set and not empty decides alone: LC_ALL=C gives Traditional
    // Chinese even when LANG is zh_CN.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = getVariable(name); value && *value) {
            return simplified(value) ? LANG_SIMPLIFIED_CHINESE : LANG_TRADITIONAL_CHINESE;
        }
    }
    return LANG_TRADITIONAL_CHINESE;
}

LANGID AfxGetResourceLanguage() {
    LANGID lang = g_resourceLanguage.load(std::memory_order_acquire);
    if (lang == 0) {
        lang = AfxChooseResourceLanguage([](const char* name) -> const char* { return std::getenv(name); });
        LANGID expected = 0;
        // If another thread stored a language in the meantime, expected now holds it and is
        // returned, so callers agree on one value.
        if (!g_resourceLanguage.compare_exchange_strong(expected, lang)) lang = expected;
    }
    return lang;
}

void AfxSetResourceLanguage(LANGID lang) {
    // Any value but Simplified Chinese, 0 included, is stored as Traditional Chinese, so this
    // can't bring back the choice from the environment.
    g_resourceLanguage.store(lang == LANG_SIMPLIFIED_CHINESE ? LANG_SIMPLIFIED_CHINESE : LANG_TRADITIONAL_CHINESE,
                             std::memory_order_release);
}
