#include "ui/common/SymbolDisplayText.h"

#include "terminal/KtSymbolListMgr.h"

CString FormatSymbolCode(CKtSymbolListMgr* pSymbolListMgr, const SymbolInfo& info) {
    return terminal::ShownSymbolCode(pSymbolListMgr, info);
}

CString FormatSymbolDisplayText(CKtSymbolListMgr* pSymbolListMgr, const SymbolInfo& info) {
    CString text;
    text.Format("%s %s", FormatSymbolCode(pSymbolListMgr, info).GetString(), info.szName);
    return text;
}
