/*
 * Parses a text picture format into rows of 0xRRGGBB values and hands pictures out through handles
 * that are checked before use. A load by resource id finds the resource and gives its text to the
 * parser, which collects the picture in locals and moves it into the object only after the whole
 * text has passed. A handle is the object's own address, so every constructor enters it in a
 * mutex-guarded set, the destructor removes it, and a handle is looked up there before it is
 * followed.
 */
#include "afx/CBitmap.h"

#include <array>
#include <charconv>
#include <mutex>
#include <unordered_set>

#include "afx/ModuleState.h"
#include "afx/Resources.h"

namespace {

// Splits off the next line (without its terminator).
std::string_view NextLine(std::string_view& rest) {
    // A last line without a newline is returned whole and empties rest, and a text ending in a
    // newline gives no extra empty line.
    const size_t newline = rest.find('\n');
    std::string_view line = rest.substr(0, newline);
    rest = newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// Succeeds only when the number fills the whole text, so "12x", an empty word and a value too big
// for an int are all refused.
bool ParseNumber(std::string_view text, int& value, int base = 10) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// Splits a header line into words at spaces.
std::array<std::string_view, 4> Words(std::string_view line, size_t& count) {
    std::array<std::string_view, 4> words{};
    count = 0;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Words past the fourth are counted but not kept, so a line with too many still fails the
        // caller's exact count checks.
        if (count < words.size()) words[count] = line.substr(start, i - start);
        ++count;
    }
    return words;
}

// Every CBitmap that exists, so that a handle can be checked before it is
// followed.
struct BitmapRegistry {
    std::mutex mutex;
    std::unordered_set<const CBitmap*> live;
};

BitmapRegistry& Registry() {
    // Built on first use, inside the first bitmap's constructor, so even bitmaps with static
    // storage find it ready and it outlives them.
    static BitmapRegistry registry;
    return registry;
}

void Enlist(const CBitmap* pBitmap) {
    BitmapRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.live.insert(pBitmap);
}

}  // namespace

CBitmap::CBitmap() { Enlist(this); }

CBitmap::CBitmap(const CBitmap& other) : m_nWidth(other.m_nWidth), m_nHeight(other.m_nHeight), m_arrBits(other.m_arrBits) {
    Enlist(this);
}

CBitmap::CBitmap(CBitmap&& other) noexcept
    : m_nWidth(other.m_nWidth), m_nHeight(other.m_nHeight), m_arrBits(std::move(other.m_arrBits)) {
    // The size must go with the pixels: a moved-from bitmap that kept its size would let GetPixel
    // index an empty array.
    other.m_nWidth = other.m_nHeight = 0;
    other.m_arrBits.clear();
    Enlist(this);
}

// Assignment leaves the registry alone because the address does not change; a handle taken earlier
// now leads to the new picture.
CBitmap& CBitmap::operator=(const CBitmap& other) {
    if (this != &other) {
        m_nWidth = other.m_nWidth;
        m_nHeight = other.m_nHeight;
        m_arrBits = other.m_arrBits;
    }
    return *this;
}

CBitmap& CBitmap::operator=(CBitmap&& other) noexcept {
    if (this != &other) {
        m_nWidth = other.m_nWidth;
        m_nHeight = other.m_nHeight;
        m_arrBits = std::move(other.m_arrBits);
        other.m_nWidth = other.m_nHeight = 0;
        other.m_arrBits.clear();
    }
    return *this;
}

CBitmap::~CBitmap() {
    BitmapRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.live.erase(this);
}

HBITMAP CBitmap::GetSafeHandle() const { return IsCreated() ? reinterpret_cast<HBITMAP>(const_cast<CBitmap*>(this)) : nullptr; }

const CBitmap* CBitmap::FromHandle(HBITMAP hBitmap) {
    if (!hBitmap) return nullptr;
    const auto* pBitmap = reinterpret_cast<const CBitmap*>(hBitmap);
    BitmapRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    // Only the address is compared here, so a handle whose bitmap is gone is refused without
    // reading its memory.
    if (registry.live.count(pBitmap) == 0) return nullptr;
    return pBitmap->IsCreated() ? pBitmap : nullptr;
}

BOOL CBitmap::LoadBitmap(UINT nIDResource) { return LoadBitmap(AfxGetResourceHandle(), nIDResource); }

BOOL CBitmap::LoadBitmap(HINSTANCE hInstance, UINT nIDResource, std::string* error) {
    auto fail = [&](std::string message) {
        if (error) *error = "bitmap " + std::to_string(nIDResource) + ": " + std::move(message);
        return FALSE;
    };
    HRSRC hResInfo = FindResource(hInstance, MAKEINTRESOURCE(nIDResource), RT_BITMAP);
    if (!hResInfo) return fail("not found");
    const void* data = LockResource(LoadResource(hInstance, hResInfo));
    if (!data) return fail("cannot be loaded");
    std::string message;
    if (!LoadFromText(std::string_view(static_cast<const char*>(data), SizeofResource(hInstance, hResInfo)), &message)) {
        return fail(message);
    }
    return TRUE;
}

// COLOR lines may stand before or after BITMAP but must precede PIXELS, after which each line is a
// pixel row. The lines "BITMAP 2 1", "COLOR a FF0000", "PIXELS", "aa" give two pixels of 0xFF0000.
// Any failure leaves the object empty.
BOOL CBitmap::LoadFromText(std::string_view text, std::string* error) {
    int lineNumber = 0;
    auto fail = [&](const std::string& message) {
        if (error) *error = "line " + std::to_string(lineNumber) + ": " + message;
        *this = CBitmap();
        return FALSE;
    };
    std::array<DWORD, 128> palette{};
    // A separate flag is needed because 0 is also a valid colour, black.
    std::array<bool, 128> defined{};
    int width = 0, height = 0;
    bool haveSize = false;
    std::string_view rest = text;
    bool inPixels = false;
    std::vector<DWORD> bits;
    int row = 0;
    while (!rest.empty()) {
        const std::string_view line = NextLine(rest);
        ++lineNumber;
        if (inPixels) {
            if (row >= height) {
                // Blank lines after the last row are let through; before it, an empty line counts
                // as a row of the wrong length.
                if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
                return fail("more than " + std::to_string(height) + " pixel rows");
            }
            if (static_cast<int>(line.size()) != width) {
                return fail("a pixel row of " + std::to_string(line.size()) + " characters, expected " + std::to_string(width));
            }
            for (char c : line) {
                // Through unsigned char, bytes above 127 become 128 to 255 and fail the range
                // check instead of turning negative.
                const auto index = static_cast<unsigned char>(c);
                if (index >= defined.size() || !defined[index]) {
                    return fail(std::string("character '") + c + "' has no COLOR");
                }
                bits.push_back(palette[index]);
            }
            ++row;
            continue;
        }
        size_t count = 0;
        const auto words = Words(line, count);
        if (count == 0 || words[0].front() == '#') continue;
        if (words[0] == "BITMAP") {
            if (haveSize) return fail("BITMAP given twice");
            if (count != 3 || !ParseNumber(words[1], width) || !ParseNumber(words[2], height) || width <= 0 || height <= 0) {
                return fail("expected BITMAP <width> <height>");
            }
            haveSize = true;
        } else if (words[0] == "COLOR") {
            int rgb = 0;
            if (count != 3 || words[1].size() != 1 || words[2].size() != 6 || !ParseNumber(words[2], rgb, 16)) {
                return fail("expected COLOR <char> <RRGGBB>");
            }
            const auto index = static_cast<unsigned char>(words[1][0]);
            // Blanks separate words and '#' opens a comment line, so neither may name a colour.
            if (index >= defined.size() || index <= ' ' || index == '#') return fail("unusable palette character");
            if (defined[index]) return fail(std::string("COLOR '") + words[1][0] + "' given twice");
            defined[index] = true;
            palette[index] = static_cast<DWORD>(rgb);
        } else if (words[0] == "PIXELS") {
            if (!haveSize) return fail("PIXELS before BITMAP");
            inPixels = true;
            bits.reserve(static_cast<size_t>(width) * static_cast<size_t>(height));
        } else {
            return fail("unknown statement \"" + std::string(words[0]) + "\"");
        }
    }
    if (!inPixels) return fail("no PIXELS");
    if (row < height) return fail("only " + std::to_string(row) + " of " + std::to_string(height) + " pixel rows");
    m_nWidth = width;
    m_nHeight = height;
    m_arrBits = std::move(bits);
    return TRUE;
}

BOOL CBitmap::DeleteObject() {
    if (!IsCreated()) return FALSE;
    m_nWidth = m_nHeight = 0;
    m_arrBits.clear();
    m_arrBits.shrink_to_fit();
    return TRUE;
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const {
    if (!pBitMap || !IsCreated()) return 0;
    pBitMap->bmWidth = m_nWidth;
    pBitMap->bmHeight = m_nHeight;
    pBitMap->bmWidthBytes = m_nWidth * 4;
    pBitMap->bmPlanes = 1;
    pBitMap->bmBitsPixel = 32;
    return static_cast<int>(sizeof(BITMAP));
}

COLORREF CBitmap::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight) return CLR_INVALID;
    const DWORD rgb = m_arrBits[static_cast<size_t>(y) * static_cast<size_t>(m_nWidth) + static_cast<size_t>(x)];
    // Stored pixels have red in the highest of the three bytes and COLORREF has it in the lowest:
    // 0xFF8000 comes back as 0x000080FF.
    return RGB(static_cast<BYTE>(rgb >> 16), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb));
}
