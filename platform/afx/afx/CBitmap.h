// A bitmap held in memory, loaded from a bitmap resource of the current
// resource module; bitmap strips are rows of equal images side by side.
//
// A created bitmap's HBITMAP is the object's own address. Every CBitmap is
// listed while it lives, so FromHandle finds a handle's bitmap only while
// that object exists and holds pixels: the handle of a deleted or destroyed
// bitmap finds nothing (a control holding it draws no image).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "afx/Gdi.h"

class CBitmap {
public:
    CBitmap();
    // A copy is a bitmap of its own, with its own handle; a moved-from bitmap
    // is empty (its handle finds nothing).
    CBitmap(const CBitmap& other);
    CBitmap(CBitmap&& other) noexcept;
    CBitmap& operator=(const CBitmap& other);
    CBitmap& operator=(CBitmap&& other) noexcept;
    ~CBitmap();

    // The handle of the bitmap; null while it holds no pixels.
    HBITMAP GetSafeHandle() const;
    operator HBITMAP() const { return GetSafeHandle(); }
    // The live bitmap of a handle; null for null, unknown, deleted and
    // destroyed bitmaps' handles.
    static const CBitmap* FromHandle(HBITMAP hBitmap);

    // Loads bitmap nIDResource (RT_BITMAP) through AfxGetResourceHandle().
    BOOL LoadBitmap(UINT nIDResource);
    BOOL LoadBitmap(HINSTANCE hInstance, UINT nIDResource, std::string* error = nullptr);
    // Reads the text form of a bitmap (see docs/templates.md).
    BOOL LoadFromText(std::string_view text, std::string* error = nullptr);
    BOOL DeleteObject();  // frees the pixels: the handle finds nothing
    BOOL IsCreated() const { return !m_arrBits.empty(); }

    int GetBitmap(BITMAP* pBitMap) const;
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    // Pixels row by row from the top, each 0x00RRGGBB.
    const std::vector<DWORD>& GetBits() const { return m_arrBits; }
    // One pixel as a COLORREF; CLR_INVALID outside the bitmap.
    COLORREF GetPixel(int x, int y) const;

private:
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<DWORD> m_arrBits;  // m_nWidth * m_nHeight pixels, 0x00RRGGBB
};
