/*
 * Implements a reference-counted, copy-on-write byte string. m_pszData points straight at the
 * characters, and a CStringData header just before them carries owner count, length and capacity.
 * Copies share one buffer; PrepareWrite gives a string its own buffer before text is changed in
 * place, and SetLength then records the new length and terminator. Strings without text normally
 * point at one static buffer, marked by a count of -1, which is neither counted nor freed. Left,
 * Right and the trim methods all go through Mid.
 */
#include "afx/CString.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <new>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "afx/ModuleState.h"
#include "afx/Resources.h"

// Header in front of every string buffer; the characters follow it directly.
struct CStringData {
    std::atomic<int> nRefs;  // owners of the buffer; -1 marks the shared empty buffer
    int nDataLength;         // bytes in use, not counting the terminating NUL
    int nAllocLength;        // bytes the buffer can hold, not counting the NUL
    char* data() noexcept { return reinterpret_cast<char*>(this + 1); }
};

namespace {

// Lays out a header and its text the way Allocate does on the heap, so data() works on both.
struct EmptyStringBuffer {
    CStringData header;
    char text[4];
};
// With a 12-byte header, data() on the static buffer lands exactly on text.
static_assert(sizeof(CStringData) == 12 && alignof(CStringData) == 4);
// Constant initialization makes the buffer usable by strings built during static initialization of
// other files.
constinit EmptyStringBuffer g_emptyString{{-1, 0, 0}, {}};

char* EmptyData() noexcept { return g_emptyString.header.data(); }

// Returns an empty, terminated buffer with one reference, which belongs to the caller. Capacity
// excludes the NUL: nLength 5 takes 12 + 5 + 1 = 18 bytes.
CStringData* Allocate(int nLength) {
    if (nLength < 0) throw std::length_error("CString: negative length");
    void* raw = ::operator new(sizeof(CStringData) + static_cast<size_t>(nLength) + 1);
    auto* data = new (raw) CStringData{1, 0, nLength};
    data->data()[0] = '\0';
    return data;
}

// Checks before narrowing, so an oversized length throws instead of turning into a negative int.
int Checked(size_t n) {
    if (n > static_cast<size_t>(INT32_MAX - 64)) throw std::length_error("CString: too long");
    return static_cast<int>(n);
}

bool IsSpace(char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

// Bytes compare as unsigned, so those from 0x80 up sort after ASCII. If one text is a prefix of
// the other, the shorter comes first: "ab" against "abc" gives -1.
int AfxCompareNoCase(std::string_view a, std::string_view b) noexcept {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(AfxFoldAscii(a[i]));
        const auto cb = static_cast<unsigned char>(AfxFoldAscii(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// Relies on m_pszData always pointing just past a header, which holds for the static empty buffer
// too.
CStringData* CString::GetData() const noexcept { return reinterpret_cast<CStringData*>(m_pszData) - 1; }

// Drops one reference and frees the buffer if it was the last. The string is left pointing at the
// empty buffer, so it stays usable and a second call does nothing.
void CString::Release() noexcept {
    CStringData* data = GetData();
    if (data->nRefs.load(std::memory_order_relaxed) >= 0 && data->nRefs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        data->~CStringData();
        ::operator delete(static_cast<void*>(data));
    }
    m_pszData = EmptyData();
}

CString::CString() noexcept : m_pszData(EmptyData()) {}

CString::CString(const CString& other) noexcept : m_pszData(other.m_pszData) {
    CStringData* data = GetData();
    // Relaxed order is enough to add an owner, since other already keeps the buffer alive. The
    // empty buffer's -1 must not change.
    if (data->nRefs.load(std::memory_order_relaxed) >= 0) data->nRefs.fetch_add(1, std::memory_order_relaxed);
}

// Takes over the reference without touching the count; other becomes empty.
CString::CString(CString&& other) noexcept : m_pszData(other.m_pszData) { other.m_pszData = EmptyData(); }

CString::CString(const char* psz) : m_pszData(EmptyData()) {
    if (psz) AssignCopy(psz, Checked(std::strlen(psz)));
}

// Copies exactly nLength bytes without looking for a NUL, so pch must have that many readable.
CString::CString(const char* pch, int nLength) : m_pszData(EmptyData()) {
    if (pch && nLength > 0) AssignCopy(pch, nLength);
}

CString::CString(char ch, int nRepeat) : m_pszData(EmptyData()) {
    if (nRepeat > 0) {
        // Moves off the static empty buffer first; memset would otherwise write into it.
        PrepareWrite(nRepeat);
        std::memset(m_pszData, ch, static_cast<size_t>(nRepeat));
        SetLength(nRepeat);
    }
}

CString::CString(std::string_view text) : m_pszData(EmptyData()) {
    if (!text.empty()) AssignCopy(text.data(), Checked(text.size()));
}

CString::~CString() { Release(); }

CString& CString::operator=(const CString& other) noexcept {
    // Equal pointers mean the text is already shared, which also covers self-assignment. Otherwise
    // the old buffer is released when copy goes out of scope.
    if (m_pszData != other.m_pszData) {
        CString copy(other);
        std::swap(m_pszData, copy.m_pszData);
    }
    return *this;
}

CString& CString::operator=(CString&& other) noexcept {
    if (this != &other) {
        Release();
        m_pszData = other.m_pszData;
        other.m_pszData = EmptyData();
    }
    return *this;
}

CString& CString::operator=(const char* psz) {
    if (!psz) {
        Empty();
    } else {
        AssignCopy(psz, Checked(std::strlen(psz)));
    }
    return *this;
}

CString& CString::operator=(char ch) {
    // A NUL character is stored as text of length 1, not treated as empty.
    AssignCopy(&ch, 1);
    return *this;
}

// Replaces the text with a fresh buffer of exactly nLength capacity. Because allocation comes
// before Release, an exception leaves the old text intact.
void CString::AssignCopy(const char* pch, int nLength) {
    if (nLength <= 0) {
        Empty();
        return;
    }
    // The source may point into our own buffer; copy before releasing it.
    CStringData* fresh = Allocate(nLength);
    std::memcpy(fresh->data(), pch, static_cast<size_t>(nLength));
    fresh->data()[nLength] = '\0';
    fresh->nDataLength = nLength;
    Release();
    m_pszData = fresh->data();
}

// Call this before writing through m_pszData. Afterwards the buffer has one owner and room for
// nMinCapacity bytes plus the NUL, with the text kept. It may move the buffer, so pointers taken
// earlier can dangle.
void CString::PrepareWrite(int nMinCapacity) {
    CStringData* data = GetData();
    // The empty buffer's -1 counts as shared here. Acquire pairs with the decrement in Release, so
    // a former owner's accesses are finished before this string writes in place.
    const bool shared = data->nRefs.load(std::memory_order_acquire) != 1;
    if (!shared && data->nAllocLength >= nMinCapacity) return;
    int capacity = std::max(nMinCapacity, data->nDataLength);
    // Growing by half keeps repeated appends cheap: capacity 10 with 11 needed becomes max(11, 15)
    // = 15. A shared buffer is copied without this slack.
    if (!shared && capacity > data->nAllocLength) capacity = std::max(capacity, data->nAllocLength + data->nAllocLength / 2);
    CStringData* fresh = Allocate(capacity);
    std::memcpy(fresh->data(), m_pszData, static_cast<size_t>(data->nDataLength) + 1);
    fresh->nDataLength = data->nDataLength;
    Release();
    m_pszData = fresh->data();
}

// Expects a private buffer with capacity for nLength, normally after PrepareWrite; it does not
// check the capacity.
void CString::SetLength(int nLength) {
    CStringData* data = GetData();
    if (data->nRefs.load(std::memory_order_relaxed) < 0) return;  // the empty buffer
    data->nDataLength = nLength;
    m_pszData[nLength] = '\0';
}

int CString::GetLength() const noexcept { return GetData()->nDataLength; }

std::string_view CString::View() const noexcept { return {m_pszData, static_cast<size_t>(GetLength())}; }

void CString::Empty() noexcept { Release(); }

char CString::GetAt(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetLength()) throw std::out_of_range("CString::GetAt");
    return m_pszData[nIndex];
}

void CString::SetAt(int nIndex, char ch) {
    if (nIndex < 0 || nIndex >= GetLength()) throw std::out_of_range("CString::SetAt");
    // Detaches first, so other strings sharing the buffer keep their character.
    PrepareWrite(GetLength());
    m_pszData[nIndex] = ch;
}

void CString::Append(const char* pch, int nLength) {
    if (!pch || nLength <= 0) return;
    const int oldLength = GetLength();
    // The sum is formed in size_t, so it cannot overflow int before Checked sees it.
    const int newLength = Checked(static_cast<size_t>(oldLength) + static_cast<size_t>(nLength));
    // Appending a piece of ourselves: remember it by offset across a reallocation.
    const bool inside = pch >= m_pszData && pch < m_pszData + oldLength;
    const ptrdiff_t offset = pch - m_pszData;
    PrepareWrite(newLength);
    if (inside) pch = m_pszData + offset;
    std::memmove(m_pszData + oldLength, pch, static_cast<size_t>(nLength));
    SetLength(newLength);
}

CString& CString::operator+=(const CString& other) {
    const CString keep(other);  // other may be *this
    // For s += s, keep makes the buffer shared, so PrepareWrite copies it and the source text
    // stays valid.
    Append(keep.m_pszData, keep.GetLength());
    return *this;
}

CString& CString::operator+=(const char* psz) {
    if (psz) Append(psz, Checked(std::strlen(psz)));
    return *this;
}

CString& CString::operator+=(char ch) {
    Append(&ch, 1);
    return *this;
}

CString operator+(const CString& a, const CString& b) {
    // Shares a's buffer at first; the append then detaches r, leaving a unchanged.
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, const char* b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const char* a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, char b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(char a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}

// Stops at the first NUL, whereas operator== compares the full stored length. Null compares as
// empty text.
int CString::Compare(const char* psz) const noexcept {
    const int r = std::strcmp(m_pszData, psz ? psz : "");
    return (r > 0) - (r < 0);
}

int CString::CompareNoCase(const char* psz) const noexcept {
    return AfxCompareNoCase(View(), psz ? std::string_view(psz) : std::string_view());
}

bool operator==(const CString& a, const CString& b) noexcept { return a.View() == b.View(); }
bool operator==(const CString& a, const char* b) noexcept { return a.View() == (b ? std::string_view(b) : std::string_view()); }
bool operator<(const CString& a, const CString& b) noexcept { return a.View() < b.View(); }
std::ostream& operator<<(std::ostream& os, const CString& s) { return os << s.View(); }

// A start past the end makes the count negative, which the other overload clamps to 0.
CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength() - std::max(nFirst, 0)); }

// Out-of-range arguments are clamped, not rejected: "hello" with (3, 10) becomes (3, 2) and gives
// "lo". Asking for the whole text shares the buffer instead of copying.
CString CString::Mid(int nFirst, int nCount) const {
    const int length = GetLength();
    nFirst = std::clamp(nFirst, 0, length);
    nCount = std::clamp(nCount, 0, length - nFirst);
    if (nFirst == 0 && nCount == length) return *this;
    return CString(m_pszData + nFirst, nCount);
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Right(int nCount) const {
    nCount = std::clamp(nCount, 0, GetLength());
    return Mid(GetLength() - nCount, nCount);
}

CString CString::SpanIncluding(const char* pszCharSet) const {
    return Left(static_cast<int>(std::strspn(m_pszData, pszCharSet ? pszCharSet : "")));
}

// Returns the text before the first character found in the set; a null set gives the whole text,
// while SpanIncluding then gives an empty one.
CString CString::SpanExcluding(const char* pszCharSet) const {
    return Left(static_cast<int>(std::strcspn(m_pszData, pszCharSet ? pszCharSet : "")));
}

// Start with iStart at 0 and call until it becomes -1. Runs of delimiters are skipped, so no empty
// tokens appear between them. For "a,b" split at ",", the calls return "a" with iStart 2, "b" with
// iStart 3, then an empty string with iStart -1.
CString CString::Tokenize(const char* pszTokens, int& iStart) const {
    const int length = GetLength();
    if (iStart < 0 || iStart >= length) {
        iStart = -1;
        return CString();
    }
    const char* tokens = pszTokens ? pszTokens : "";
    const char* begin = m_pszData + iStart;
    begin += std::strspn(begin, tokens);
    if (*begin == '\0') {
        iStart = -1;
        return CString();
    }
    const size_t n = std::strcspn(begin, tokens);
    const int first = static_cast<int>(begin - m_pszData);
    // Steps over the delimiter that ended the token, unless the token reached the end of the text.
    iStart = first + static_cast<int>(n) + (first + static_cast<int>(n) < length ? 1 : 0);
    return CString(begin, static_cast<int>(n));
}

int CString::Find(char ch, int nStart) const noexcept {
    if (nStart < 0 || nStart >= GetLength()) return -1;
    const void* hit = std::memchr(m_pszData + nStart, ch, static_cast<size_t>(GetLength() - nStart));
    return hit ? static_cast<int>(static_cast<const char*>(hit) - m_pszData) : -1;
}

int CString::Find(const char* pszSub, int nStart) const noexcept {
    // Unlike the character search, a start equal to the length is allowed, so an empty pszSub
    // matches there.
    if (!pszSub || nStart < 0 || nStart > GetLength()) return -1;
    const size_t pos = View().find(pszSub, static_cast<size_t>(nStart));
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const noexcept {
    const size_t pos = View().rfind(ch);
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(const char* pszCharSet) const noexcept {
    const size_t pos = View().find_first_of(pszCharSet ? pszCharSet : "");
    return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

CString& CString::MakeUpper() {
    PrepareWrite(GetLength());
    for (int i = 0; i < GetLength(); ++i) {
        char& c = m_pszData[i];
        // Changes only ASCII letters; bytes of multibyte characters stay as they are.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return *this;
}

CString& CString::MakeLower() {
    PrepareWrite(GetLength());
    for (int i = 0; i < GetLength(); ++i) m_pszData[i] = AfxFoldAscii(m_pszData[i]);
    return *this;
}

CString& CString::MakeReverse() {
    PrepareWrite(GetLength());
    std::reverse(m_pszData, m_pszData + GetLength());
    return *this;
}

int CString::Replace(char chOld, char chNew) {
    int count = 0;
    // Returning before PrepareWrite avoids copying a shared buffer when nothing would change.
    if (chOld == chNew || Find(chOld) < 0) return 0;
    PrepareWrite(GetLength());
    for (int i = 0; i < GetLength(); ++i) {
        if (m_pszData[i] == chOld) {
            m_pszData[i] = chNew;
            ++count;
        }
    }
    return count;
}

// Builds the result in a separate string, so either argument may point into this text. Returns the
// number of replacements.
int CString::Replace(const char* pszOld, const char* pszNew) {
    if (!pszOld || !*pszOld) return 0;
    const std::string_view from(pszOld);
    const std::string_view to(pszNew ? pszNew : "");
    const std::string_view text = View();
    std::string out;
    int count = 0;
    size_t pos = 0;
    // The search resumes after each match and never rescans inserted text: replacing "aa" with "a"
    // in "aaa" yields "aa" and a count of 1.
    for (size_t hit; (hit = text.find(from, pos)) != std::string_view::npos; pos = hit + from.size()) {
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        ++count;
    }
    if (count == 0) return 0;
    out.append(text.substr(pos));
    *this = CString(std::string_view(out));
    return count;
}

int CString::Remove(char ch) {
    if (Find(ch) < 0) return 0;
    PrepareWrite(GetLength());
    // Shifts the kept characters forward and returns their new end: "banana" without 'a' becomes
    // "bnn", with 3 removed.
    char* end = std::remove(m_pszData, m_pszData + GetLength(), ch);
    const int removed = static_cast<int>(m_pszData + GetLength() - end);
    SetLength(GetLength() - removed);
    return removed;
}

int CString::Insert(int nIndex, char ch) {
    // A NUL character makes this an empty string, so nothing is inserted.
    const char text[2] = {ch, '\0'};
    return Insert(nIndex, text);
}

int CString::Insert(int nIndex, const char* psz) {
    // A negative index inserts at the front, one past the end appends.
    nIndex = std::clamp(nIndex, 0, GetLength());
    if (psz && *psz) {
        std::string out(View());
        out.insert(static_cast<size_t>(nIndex), psz);
        *this = CString(std::string_view(out));
    }
    return GetLength();
}

int CString::Delete(int nIndex, int nCount) {
    const int length = GetLength();
    nIndex = std::max(nIndex, 0);
    if (nCount > 0 && nIndex < length) {
        nCount = std::min(nCount, length - nIndex);
        PrepareWrite(length);
        // For "abcdef" with (1, 2), moves the 3 bytes "def" to index 1, and the length drops to 4:
        // "adef".
        std::memmove(m_pszData + nIndex, m_pszData + nIndex + nCount, static_cast<size_t>(length - nIndex - nCount));
        SetLength(length - nCount);
    }
    return GetLength();
}

CString& CString::TrimRight() {
    int n = GetLength();
    while (n > 0 && IsSpace(m_pszData[n - 1])) --n;
    // Assigns only if something was trimmed, so an unchanged string keeps sharing its buffer.
    if (n != GetLength()) *this = Left(n);
    return *this;
}

CString& CString::TrimRight(char chTarget) {
    const char set[2] = {chTarget, '\0'};
    return TrimRight(set);
}

// The '\0' test is needed because strchr also matches the set's own terminator, which would trim
// embedded NULs.
CString& CString::TrimRight(const char* pszTargets) {
    int n = GetLength();
    while (n > 0 && pszTargets && m_pszData[n - 1] != '\0' && std::strchr(pszTargets, m_pszData[n - 1])) --n;
    if (n != GetLength()) *this = Left(n);
    return *this;
}

CString& CString::TrimLeft() {
    int n = 0;
    while (n < GetLength() && IsSpace(m_pszData[n])) ++n;
    if (n) *this = Mid(n);
    return *this;
}

CString& CString::TrimLeft(char chTarget) {
    const char set[2] = {chTarget, '\0'};
    return TrimLeft(set);
}

CString& CString::TrimLeft(const char* pszTargets) {
    int n = 0;
    while (n < GetLength() && pszTargets && m_pszData[n] != '\0' && std::strchr(pszTargets, m_pszData[n])) ++n;
    if (n) *this = Mid(n);
    return *this;
}

// Trimming the right end first means the left trim copies only what remains.
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char chTarget) { return TrimRight(chTarget).TrimLeft(chTarget); }
CString& CString::Trim(const char* pszTargets) { return TrimRight(pszTargets).TrimLeft(pszTargets); }

void CString::Format(const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::AppendFormat(const char* pszFormat, ...) {
    va_list args;
    va_start(args, pszFormat);
    AppendFormatV(pszFormat, args);
    va_end(args);
}

// Formats into a separate string, so arguments may point at this string's current text. A null
// format or a formatting error leaves it empty.
void CString::FormatV(const char* pszFormat, va_list args) {
    CString result;
    result.AppendFormatV(pszFormat, args);
    *this = std::move(result);
}

void CString::AppendFormatV(const char* pszFormat, va_list args) {
    if (!pszFormat) return;
    va_list measure;
    // The measuring pass consumes its argument list, so it runs on a copy and args stays fresh for
    // the second pass.
    va_copy(measure, args);
    const int needed = std::vsnprintf(nullptr, 0, pszFormat, measure);
    va_end(measure);
    if (needed <= 0) return;
    // The extra byte holds the NUL that vsnprintf writes. Append runs after formatting is done, so
    // arguments may point into this string.
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), pszFormat, args);
    Append(buffer.data(), needed);
}

BOOL CString::LoadString(UINT nID) { return LoadString(AfxGetResourceHandle(), nID); }

BOOL CString::LoadString(HINSTANCE hInstance, UINT nID) {
    const std::string_view text = AfxFindString(hInstance, nID);
    // A null data pointer means not found; an empty view with non-null data still counts as
    // loaded.
    if (text.data() == nullptr) {
        Empty();
        return FALSE;
    }
    *this = CString(text);
    return TRUE;
}

// The stored length does not follow writes made through the pointer, so call ReleaseBuffer
// afterwards. Write at most the requested number of bytes plus a NUL; the pointer lasts until the
// buffer is replaced or released.
char* CString::GetBuffer(int nMinBufLength) {
    // Always leaves a private buffer, also when the text was empty.
    PrepareWrite(std::max(nMinBufLength, GetLength()));
    return m_pszData;
}

char* CString::GetBufferSetLength(int nNewLength) {
    nNewLength = std::max(nNewLength, 0);
    char* buffer = GetBuffer(nNewLength);
    // Works for empty text too, since GetBuffer has already left the static buffer. When growing,
    // the caller must fill the bytes past the old text.
    SetLength(nNewLength);
    return buffer;
}

// A negative length means measure up to the first NUL, bounded by the capacity in case the caller
// overwrote the terminator. Larger lengths are cut to the capacity.
void CString::ReleaseBuffer(int nNewLength) {
    CStringData* data = GetData();
    if (data->nRefs.load(std::memory_order_relaxed) < 0) return;
    if (nNewLength < 0) {
        nNewLength = static_cast<int>(strnlen(m_pszData, static_cast<size_t>(data->nAllocLength)));
    }
    SetLength(std::min(nNewLength, data->nAllocLength));
    // Frees the private buffer and returns to the static empty one.
    if (GetLength() == 0) Empty();
}

// Never shortens the text, but gives a shared string its own buffer.
void CString::Preallocate(int nLength) { PrepareWrite(std::max(nLength, GetLength())); }
