// Resources compiled into a binary: each shared library (or program) carries
// one AfxResourceModule, generated at build time from the text files listed
// in its resource manifest. The module's address is its instance handle, so a
// lookup through a handle finds only that binary's own resources.
#pragma once

#include <cstddef>
#include <string_view>

#include "afx/Types.h"

struct AfxResourceEntry {
    const char* typeName;  // a named type ("TEXTFILE"), or nullptr for a numeric type
    UINT typeId;           // the numeric type (RT_DIALOG, RT_BITMAP...) when typeName is null
    const char* name;      // a named resource, or nullptr for a numeric id
    UINT id;               // the numeric id when name is null
    LANGID lang;           // 0 for language-neutral resources
    const unsigned char* data;
    size_t size;  // bytes of data; no terminator is counted or guaranteed
};

struct AfxStringEntry {
    LANGID lang;
    UINT id;
    const char* text;  // UTF-8, NUL-terminated
    size_t length;     // bytes, without the NUL
};

struct AfxResourceModule {
    const char* moduleName;
    const AfxResourceEntry* entries;
    size_t entryCount;
    const AfxStringEntry* strings;  // sorted by (lang, id)
    size_t stringCount;
};

// Integer resource names and types travel in a pointer, as on Windows.
#define MAKEINTRESOURCE(i) (reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
inline bool IS_INTRESOURCE(LPCSTR p) { return (reinterpret_cast<ULONG_PTR>(p) >> 16) == 0; }

#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_RCDATA MAKEINTRESOURCE(10)

using HRSRC = const AfxResourceEntry*;
using HGLOBAL = const void*;

// FindResource looks in the process's resource language, then falls back to a
// language-neutral entry and then to any language. Named types and names match
// ignoring ASCII case; "#258" stands for the number 258.
HRSRC FindResource(HINSTANCE hModule, LPCSTR lpName, LPCSTR lpType);
HRSRC FindResourceEx(HINSTANCE hModule, LPCSTR lpType, LPCSTR lpName, LANGID wLanguage);
HGLOBAL LoadResource(HINSTANCE hModule, HRSRC hResInfo);
const void* LockResource(HGLOBAL hResData);
DWORD SizeofResource(HINSTANCE hModule, HRSRC hResInfo);

// Copies string nID into the buffer (cut at a UTF-8 character boundary to fit,
// always NUL-terminated) and returns the bytes copied; 0 when the string is
// missing, which cannot be told from an empty string.
int LoadString(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax);

// The text of string nID in the resource language (with the same fallback as
// FindResource); a view with a null data pointer when the id is missing.
std::string_view AfxFindString(HINSTANCE hInstance, UINT nID);
std::string_view AfxFindStringEx(HINSTANCE hInstance, UINT nID, LANGID lang);

// The process's resource language, 1028 or 2052. Chosen on first use from
// SHEETPORT_LANG (zh_TW or zh_CN), else from the locale (LC_ALL, LC_MESSAGES,
// LANG: zh_CN and zh_SG give 2052), else 1028. AfxSetResourceLanguage makes an
// explicit choice instead (the host's --lang option).
LANGID AfxGetResourceLanguage();
void AfxSetResourceLanguage(LANGID lang);
// The choice rule itself, over a lookup of environment variables.
LANGID AfxChooseResourceLanguage(const char* (*getVariable)(const char* name));

// Copies at most nMax - 1 bytes of pszSource into pszDest, cutting only at a
// UTF-8 character boundary, and always NUL-terminates (nMax > 0). Returns the
// bytes copied.
size_t AfxCopyTextBounded(char* pszDest, size_t nMax, std::string_view source);
