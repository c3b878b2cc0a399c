// The widest text of a list view column, for LVSCW_AUTOSIZE: laying out the
// text of every row would cost one text layout per row (seconds for the
// symbol search's 200,000 rows). Instead each text's width is estimated as
// the sum of the widths of its characters, each character measured once; the
// few texts with the widest estimates are then measured whole, so that
// shaping (kerning, joined glyphs) counts where it decides the answer.
#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "afx/ControlMessages.h"
#include "afx/TextMeasure.h"
#include "afx/Window.h"
#include "controls/ListView.h"

namespace {

// How many of the widest estimated texts are measured whole.
constexpr size_t kMeasuredWhole = 32;

// The widths of single characters in one window's font, measured on demand.
class CharacterWidths {
public:
    explicit CharacterWidths(HWND hWnd) : m_hWnd(hWnd), m_basic(0x10000, -1) {}

    // The estimated width of a UTF-8 text.
    int Estimate(std::string_view text) {
        int width = 0;
        for (size_t i = 0; i < text.size();) {
            const unsigned char lead = static_cast<unsigned char>(text[i]);
            if (lead < 0x80 && m_basic[lead] >= 0) {  // the common case: a measured ASCII character
                width += m_basic[lead];
                ++i;
                continue;
            }
            const size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            const size_t end = std::min(text.size(), i + length);
            char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
            for (size_t k = i + 1; k < end; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[k]) & 0x3F);
            int& cached = cp < m_basic.size() ? m_basic[cp] : m_others.try_emplace(cp, -1).first->second;
            if (cached < 0) cached = AfxGetTextWidth(m_hWnd, std::string(text.substr(i, end - i)).c_str());
            width += cached;
            i = end;
        }
        return width;
    }

private:
    HWND m_hWnd;
    std::vector<int> m_basic;                    // widths of the basic plane's characters; -1 until measured
    std::unordered_map<char32_t, int> m_others;  // widths of the characters above it
};

std::string_view CellText(const ListViewRow& row, int nCol) {
    return static_cast<size_t>(nCol) < row.texts.size() ? std::string_view(row.texts[static_cast<size_t>(nCol)])
                                                        : std::string_view();
}

// The rows [first, last) whose texts size a column. A normal view measures
// every row it holds. An owner-data view measures the rows in view (the last
// one partly shown included), as Windows does for a virtual list: its rows
// live with the parent, and asking for every one of a million rows would
// cost a text query each for a width the person sees only for those shown.
struct MeasuredRows {
    int first = 0;
    int last = 0;
};

MeasuredRows RowsToMeasure(HWND hWnd, const ListViewState& state) {
    if (!state.bOwnerData) return {0, state.Count()};
    const int first = std::clamp(state.nTopIndex, 0, state.Count());
    const int inView = AfxListViewRowsPerPage(hWnd) + 1;
    return {first, first + std::min(inView, state.Count() - first)};
}

// The texts of one column: a normal view's own, or an owner-data view's asked
// of its parent (told first which rows are wanted).
class ColumnTexts {
public:
    ColumnTexts(HWND hWnd, const ListViewState& state, int nCol, MeasuredRows rows) : m_hWnd(hWnd), m_state(state), m_nCol(nCol) {
        if (!state.bOwnerData || rows.first == rows.last) return;
        NMLVCACHEHINT hint{};
        hint.iFrom = rows.first;
        hint.iTo = rows.last - 1;
        AfxSendNotify(hWnd, &hint.hdr, LVN_ODCACHEHINT);
    }
    std::string_view operator()(int nRow) {
        if (!m_state.bOwnerData) return CellText(m_state.rows[static_cast<size_t>(nRow)], m_nCol);
        return AfxListViewCellText(m_hWnd, nRow, m_nCol, m_buffer, sizeof m_buffer);
    }

private:
    HWND m_hWnd;
    const ListViewState& m_state;
    int m_nCol;
    char m_buffer[1024];  // where the parent may write an owner-data answer
};

}  // namespace

int AfxListViewWidestText(HWND hWnd, const ListViewState& state, int nCol) {
    if (nCol < 0 || state.Count() == 0) return 0;
    const MeasuredRows rows = RowsToMeasure(hWnd, state);
    ColumnTexts texts(hWnd, state, nCol, rows);
    const auto measuredWhole = [&](int row) {
        const std::string text(texts(row));
        return text.empty() ? 0 : AfxGetTextWidth(hWnd, text.c_str());
    };
    if (static_cast<size_t>(rows.last - rows.first) <= kMeasuredWhole) {  // a page or so: each text measured whole
        int result = 0;
        for (int row = rows.first; row < rows.last; ++row) result = std::max(result, measuredWhole(row));
        return result;
    }
    CharacterWidths widths(hWnd);
    // The widest estimates, kept as a min-heap of (estimated width, row):
    // most rows are compared with its top and left, and the rest count with
    // their estimates, none of which passes the widest ones measured whole.
    using Estimate = std::pair<int, int>;
    std::vector<Estimate> widest;
    widest.reserve(kMeasuredWhole + 1);
    const auto wider = [](const Estimate& a, const Estimate& b) { return a.first > b.first; };
    int passed = 0;  // the widest estimate that left the heap
    for (int row = rows.first; row < rows.last; ++row) {
        const int estimate = widths.Estimate(texts(row));
        if (widest.size() < kMeasuredWhole) {
            widest.emplace_back(estimate, row);
            std::push_heap(widest.begin(), widest.end(), wider);
        } else if (estimate > widest.front().first) {
            passed = std::max(passed, widest.front().first);
            std::pop_heap(widest.begin(), widest.end(), wider);
            widest.back() = {estimate, row};
            std::push_heap(widest.begin(), widest.end(), wider);
        } else {
            passed = std::max(passed, estimate);
        }
    }
    int result = passed;
    for (const Estimate& candidate : widest) result = std::max(result, measuredWhole(candidate.second));
    return result;
}
