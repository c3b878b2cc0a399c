// A logical font: face, height, weight and slant. The face is kept as the
// caller names it (新細明體, 宋体); drawing uses the face standing in for it.
#pragma once

#include <string>

#include "afx/Gdi.h"
#include "afx/Messages.h"

class CFont {
public:
    CFont() = default;

    // nPointSize in tenths of a point, as MFC takes it: 90 is 9 pt. A dialog
    // template's font is CreatePointFont(pointSize * 10, faceName).
    BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName);
    BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
    BOOL DeleteObject();
    BOOL IsCreated() const { return m_bCreated; }

    int GetLogFont(LOGFONT* pLogFont) const;

    // The handle windows keep for WM_SETFONT is the font object itself; the
    // caller keeps the object alive while windows use it, as with GDI fonts.
    HFONT GetSafeHandle() const { return reinterpret_cast<HFONT>(const_cast<CFont*>(this)); }
    static CFont* FromHandle(HFONT hFont) { return reinterpret_cast<CFont*>(hFont); }
    const std::string& GetFaceName() const { return m_strFace; }
    LONG GetHeight() const { return m_lfHeight; }
    LONG GetWeight() const { return m_lfWeight; }
    BOOL IsItalic() const { return m_bItalic; }
    BOOL IsUnderline() const { return m_bUnderline; }

private:
    std::string m_strFace;  // face as given by the caller
    LONG m_lfHeight = 0;    // < 0 em height in pixels, > 0 cell height, 0 default
    LONG m_lfWeight = FW_NORMAL;
    BOOL m_bItalic = FALSE;
    BOOL m_bUnderline = FALSE;
    BOOL m_bCreated = FALSE;  // created and not yet deleted
};

// The font of windows and device contexts that were given none: 9 pt of the
// resource language's face. Lives as long as the process.
CFont* AfxGetDefaultFont();

// The font standing in for a template face: "AR PL UMing TW" for 新細明體,
// "AR PL UMing CN" for 宋体, the face itself otherwise.
std::string StandInFontFace(const std::string& faceName);
