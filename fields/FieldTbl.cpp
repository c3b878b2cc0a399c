#include "fields/FieldTbl.h"

#include <cstring>
#include <exception>
#include <new>

#include "afx/CString.h"
#include "afx/ModuleState.h"
#include "xml/LoadXml.h"

namespace {

// Copies at most sizeof Name bytes of the text, backing off so that a UTF-8
// character is never cut in half; the rest of the field stays zero.
void CopyName(FieldTblEntry& entry, std::string_view name) {
    size_t length = name.size();
    if (length > sizeof entry.Name) {
        length = sizeof entry.Name;
        while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) --length;
    }
    std::memcpy(entry.Name, name.data(), length);
}

}  // namespace

std::string_view FieldTblEntryName(const FieldTblEntry& entry) {
    return std::string_view(entry.Name, strnlen(entry.Name, sizeof entry.Name));
}

CFieldTbl::CFieldTbl() = default;

CFieldTbl::~CFieldTbl() = default;

void CFieldTbl::RemoveAll() {
    m_pEntries.reset();
    m_nCount = 0;
}

int CFieldTbl::Load() { return Load(AfxGetInstanceHandle()); }

int CFieldTbl::Load(HINSTANCE hInstance, WORD nResourceID) {
    RemoveAll();
    XmlDocument document;
    if (!LoadXmlResource(hInstance, nResourceID, document)) return 0;
    return LoadEntries(document);
}

int CFieldTbl::LoadText(const CString& strText) {
    RemoveAll();
    XmlDocument document;
    if (!LoadXmlText(strText, document)) return 0;
    return LoadEntries(document);
}

int CFieldTbl::LoadEntries(const XmlDocument& document) {
    int nRead = 0;
    try {
        const XmlNodeList nodes = document.SelectNodes("/Item/Field");
        const int nNodes = nodes.GetLength();
        if (nNodes <= 0) return 0;
        m_pEntries.reset(new (std::nothrow) FieldTblEntry[static_cast<size_t>(nNodes)]());
        if (!m_pEntries) return 0;
        // Counted as they are read, so a failure leaves only complete entries
        // in the table.
        for (; nRead < nNodes; ++nRead) {
            const XmlElement element = nodes.GetItem(nRead).AsElement();
            FieldTblEntry& entry = m_pEntries[static_cast<size_t>(nRead)];
            CopyName(entry, element.GetAttributeText("Name").View());
            entry.RealID = element.GetAttributeInt32("RealID");
            entry.Type = element.GetAttributeInt32("Type");
            m_nCount = nRead + 1;
        }
    } catch (const std::exception&) {  // XmlError from a read, or running out of memory
        return 0;
    }
    return 1;
}

int CFieldTbl::HasRealID(int nRealID) const {
    for (int i = 0; i < m_nCount; ++i) {
        if (m_pEntries[static_cast<size_t>(i)].RealID == nRealID) return 1;
    }
    return 0;
}

const FieldTblEntry* CFieldTbl::GetEntry(int nIndex) const {
    if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
    return &m_pEntries[static_cast<size_t>(nIndex)];
}
