/*
 * Keeps a font as a plain description in member fields and hands it back as a LOGFONT.
 * CreatePointFont builds a LOGFONT and passes it to CreateFontIndirect, which fills the fields and
 * sets m_bCreated; GetLogFont and DeleteObject fail until then. The free functions choose a
 * default font by resource language and map face names to substitutes.
 */
#include "afx/CFont.h"

#include <cstring>

#include "afx/MulDiv.h"
#include "afx/Resources.h"

// A size of 90 gives MulDiv(90, 96, 720) = 12, stored as -12.
BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName) {
    if (nPointSize <= 0) return FALSE;
    LOGFONT logFont{};
    // Tenths of a point to an em height in pixels at 96 DPI.
    logFont.lfHeight = -MulDiv(nPointSize, 96, 720);
    logFont.lfWeight = FW_NORMAL;
    AfxCopyTextBounded(logFont.lfFaceName, sizeof logFont.lfFaceName, lpszFaceName ? lpszFaceName : "");
    return CreateFontIndirect(&logFont);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont) {
    if (!lpLogFont) return FALSE;
    // The face may fill the whole array without a NUL, so the scan is bounded.
    m_strFace.assign(lpLogFont->lfFaceName, strnlen(lpLogFont->lfFaceName, sizeof lpLogFont->lfFaceName));
    m_lfHeight = lpLogFont->lfHeight;
    // Weight 0 is stored as FW_NORMAL, so GetLogFont never returns 0 here.
    m_lfWeight = lpLogFont->lfWeight == 0 ? FW_NORMAL : lpLogFont->lfWeight;
    m_bItalic = lpLogFont->lfItalic ? TRUE : FALSE;
    m_bUnderline = lpLogFont->lfUnderline ? TRUE : FALSE;
    m_bCreated = TRUE;
    return TRUE;
}

BOOL CFont::DeleteObject() {
    if (!m_bCreated) return FALSE;
    *this = CFont();
    return TRUE;
}

int CFont::GetLogFont(LOGFONT* pLogFont) const {
    if (!pLogFont || !m_bCreated) return 0;
    *pLogFont = LOGFONT{};
    pLogFont->lfHeight = m_lfHeight;
    pLogFont->lfWeight = m_lfWeight;
    pLogFont->lfItalic = m_bItalic ? 1 : 0;
    pLogFont->lfUnderline = m_bUnderline ? 1 : 0;
    AfxCopyTextBounded(pLogFont->lfFaceName, sizeof pLogFont->lfFaceName, m_strFace);
    return static_cast<int>(sizeof(LOGFONT));
}

CFont* AfxGetDefaultFont() {
    // Both fonts are built once and shared by callers; the language is checked on each call.
    static CFont traditional, simplified;
    static const bool created = [] {
        traditional.CreatePointFont(90, "新細明體");
        simplified.CreatePointFont(90, "宋体");
        return true;
    }();
    (void)created;
    return AfxGetResourceLanguage() == LANG_SIMPLIFIED_CHINESE ? &simplified : &traditional;
}

std::string StandInFontFace(const std::string& faceName) {
    if (faceName == "新細明體" || faceName == "細明體" || faceName == "PMingLiU" || faceName == "MingLiU") {
        return "AR PL UMing TW";
    }
    if (faceName == "宋体" || faceName == "新宋体" || faceName == "SimSun" || faceName == "NSimSun") {
        return "AR PL UMing CN";
    }
    return faceName;
}
