// A UTF-8 text string in the MFC manner: one pointer wide, pointing at the
// characters of a reference-counted buffer that is shared between copies and
// copied before the first write (copy on write). Lengths and positions count
// bytes. Case-insensitive operations fold ASCII letters only.
#pragma once

#include <cstdarg>
#include <iosfwd>
#include <string>
#include <string_view>

#include "afx/Types.h"

struct CStringData;

class CString {
public:
    CString() noexcept;
    CString(const CString& other) noexcept;
    CString(CString&& other) noexcept;
    CString(const char* psz);
    CString(const char* pch, int nLength);
    CString(char ch, int nRepeat = 1);
    explicit CString(std::string_view text);
    ~CString();

    CString& operator=(const CString& other) noexcept;
    CString& operator=(CString&& other) noexcept;
    CString& operator=(const char* psz);
    CString& operator=(char ch);

    // Size and access
    int GetLength() const noexcept;
    bool IsEmpty() const noexcept { return GetLength() == 0; }
    void Empty() noexcept;
    char GetAt(int nIndex) const;
    void SetAt(int nIndex, char ch);
    char operator[](int nIndex) const { return GetAt(nIndex); }
    operator const char*() const noexcept { return m_pszData; }
    const char* GetString() const noexcept { return m_pszData; }
    std::string_view View() const noexcept;
    std::string ToStdString() const { return std::string(View()); }

    // Concatenation
    CString& operator+=(const CString& other);
    CString& operator+=(const char* psz);
    CString& operator+=(char ch);
    void Append(const char* pch, int nLength);
    void AppendChar(char ch) { Append(&ch, 1); }
    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, const char* b);
    friend CString operator+(const char* a, const CString& b);
    friend CString operator+(const CString& a, char b);
    friend CString operator+(char a, const CString& b);

    // Comparison: byte order; NoCase folds ASCII letters.
    int Compare(const char* psz) const noexcept;
    int CompareNoCase(const char* psz) const noexcept;

    // Extraction
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(const char* pszCharSet) const;
    CString SpanExcluding(const char* pszCharSet) const;
    CString Tokenize(const char* pszTokens, int& iStart) const;

    // Searching: byte positions, -1 when not found.
    int Find(char ch, int nStart = 0) const noexcept;
    int Find(const char* pszSub, int nStart = 0) const noexcept;
    int ReverseFind(char ch) const noexcept;
    int FindOneOf(const char* pszCharSet) const noexcept;

    // Changing
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    int Replace(char chOld, char chNew);
    int Replace(const char* pszOld, const char* pszNew);
    int Remove(char ch);
    int Insert(int nIndex, char ch);
    int Insert(int nIndex, const char* psz);
    int Delete(int nIndex, int nCount = 1);
    CString& Trim();
    CString& Trim(char chTarget);
    CString& Trim(const char* pszTargets);
    CString& TrimLeft();
    CString& TrimLeft(char chTarget);
    CString& TrimLeft(const char* pszTargets);
    CString& TrimRight();
    CString& TrimRight(char chTarget);
    CString& TrimRight(const char* pszTargets);

    // printf-style formatting; pass CString arguments as (LPCTSTR) or GetString().
    void Format(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormat(const char* pszFormat, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* pszFormat, va_list args);
    void AppendFormatV(const char* pszFormat, va_list args);

    // String table: the entry nID of the current module's resources in the
    // process's resource language. FALSE (and an empty text) when missing.
    BOOL LoadString(UINT nID);
    BOOL LoadString(HINSTANCE hInstance, UINT nID);

    // Direct buffer access. After writing, ReleaseBuffer(-1) takes the length
    // up to the first NUL byte.
    char* GetBuffer(int nMinBufLength);
    char* GetBuffer() { return GetBuffer(GetLength()); }
    char* GetBufferSetLength(int nNewLength);
    void ReleaseBuffer(int nNewLength = -1);
    void Preallocate(int nLength);

private:
    CStringData* GetData() const noexcept;
    void Release() noexcept;
    void AssignCopy(const char* pch, int nLength);
    void PrepareWrite(int nMinCapacity);
    void SetLength(int nLength);

    char* m_pszData;  // characters of a CStringData buffer, always NUL-terminated
};

bool operator==(const CString& a, const CString& b) noexcept;
bool operator==(const CString& a, const char* b) noexcept;
bool operator<(const CString& a, const CString& b) noexcept;
inline bool operator!=(const CString& a, const CString& b) noexcept { return !(a == b); }
inline bool operator!=(const CString& a, const char* b) noexcept { return !(a == b); }
std::ostream& operator<<(std::ostream& os, const CString& s);

// ASCII-only case folding, the folding used by every case-insensitive compare.
inline char AfxFoldAscii(char c) noexcept { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
int AfxCompareNoCase(std::string_view a, std::string_view b) noexcept;
