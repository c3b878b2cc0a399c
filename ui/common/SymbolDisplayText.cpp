#include "ui/common/SymbolDisplayText.h"

#include "terminal/KtSymbolListMgr.h"

CString FormatSymbolCode(CKtSymbolListMgr* pSymbolListMgr, const SymbolInfo& info) {
    const CString code(SymbolCode(info));
    if (pSymbolListMgr && pSymbolListMgr->IsDefaultExchange(info.nExchID))
        return pSymbolListMgr->GetSymbolAndExchID(code).first;
    return code;
}

CString FormatSymbolDisplayText(CKtSymbolListMgr* pSymbolListMgr, const SymbolInfo& info) {
    CString text;
    text.Format("%s %s", FormatSymbolCode(pSymbolListMgr, info).GetString(), info.szName);
    return text;
}
