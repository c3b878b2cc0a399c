#include "fields/Title.h"

#include <climits>
#include <cstdint>
#include <string_view>

#include "terminal/KtTitleMgr.h"

namespace {

// Calls onPiece for every non-empty piece of text between separators, in order.
template <class OnPiece>
void ForEachPiece(std::string_view text, char separator, OnPiece onPiece) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) onPiece(text.substr(start, end - start));
        start = end + 1;
    }
}

bool IsCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The C library's atoi: leading white space, an optional sign, then digits up
// to the first other character; 0 without digits. A value beyond 32 bits is
// held at the nearest limit instead of being undefined.
std::int32_t ToInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsCSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<std::int64_t>(INT32_MAX) + 1) value = static_cast<std::int64_t>(INT32_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) value = INT32_MAX;
    return static_cast<std::int32_t>(value);
}

}  // namespace

CTitle::CTitle(CKtTitleMgr* pTitleMgr) : m_pTitleMgr(pTitleMgr) {}

CTitle::~CTitle() { ClearFields(); }

void CTitle::Copy(CKtTitle* pOther) {
    CKtTitle::Copy(pOther);
    if (auto* pOtherTitle = dynamic_cast<CTitle*>(pOther)) m_pTitleMgr = pOtherTitle->m_pTitleMgr;
}

int CTitle::GetFieldName(int nFieldID, char* pszBuffer) {
    if (!m_pTitleMgr) return 0;
    return m_pTitleMgr->GetFieldName(nFieldID, pszBuffer);
}

int CTitle::ParseTitleField(const CString& strValue) {
    const CString strText(strValue);  // strValue may be m_strValue itself
    ClearFields();
    m_strValue = strText;
    ForEachPiece(strText.View(), ',', [this](std::string_view entry) {
        KtTitleField field;
        std::int32_t* slots[] = {&field.nFieldID, &field.nParam1, &field.nParam2};
        size_t nNumber = 0;
        ForEachPiece(entry, ';', [&](std::string_view part) {
            if (nNumber < 3) *slots[nNumber] = ToInt(part);
            ++nNumber;
        });
        m_arrFields.Add(field);
    });
    return 1;
}

void CTitle::ClearFields() { m_arrFields.RemoveAll(); }
