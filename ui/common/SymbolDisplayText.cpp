#include "ui/common/SymbolDisplayText.h"

#include "terminal/KtSymbolListMgr.h"

CString FormatSymbolCode(CKtSymbolListMgr* pSymbolListMgr, const SymbolInfo& info) {
    return terminal::ShownSymbolCode(pSymbolListMgr, info);
}

std::size_t FormatSymbolCodeLength(CKtSymbolListMgr* pSymbolListMgr, const SymbolInfo& info) {
    return terminal::ShownSymbolCodeLength(pSymbolListMgr, info);
}

CString FormatSymbolDisplayText(CKtSymbolListMgr* pSymbolListMgr, const SymbolInfo& info) {
    // "code name", joined directly: this runs for every line of a list.
    CString text = FormatSymbolCode(pSymbolListMgr, info);
    text += ' ';
    text += info.szName;
    return text;
}
