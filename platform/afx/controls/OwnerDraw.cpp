/*
 * Collects the draws a control's items need, merging them to at most one live request per item,
 * and turns them into WM_DRAWITEM messages to the parent. Queueing alone paints nothing:
 * AfxRequestOwnerDrawPaint asks the backend separately, and AfxPaintOwnerDrawItems later empties
 * the queue into a device context. The position map and the request vector must change together,
 * since the map holds indexes into the vector.
 */
#include "controls/OwnerDraw.h"

#include "afx/WindowBackend.h"

void OwnerDrawQueue::Request(int nItem, UINT nAction) {
    auto found = m_positions.find(nItem);
    if (found == m_positions.end()) {
        m_positions.emplace(nItem, m_requests.size());
        m_requests.push_back(OwnerDrawRequest{nItem, nAction});
        return;
    }
    // ODA_SELECT followed by ODA_FOCUS becomes ODA_DRAWENTIRE, while a repeated ODA_SELECT stays
    // as it is.
    OwnerDrawRequest& request = m_requests[found->second];
    if (nAction == ODA_FOCUS && request.nItemAction == ODA_FOCUS) {
        // Owners toggle an XOR focus rectangle on each focus change: two
        // changes of one item undo each other, and drawing one would leave
        // the rectangle showing the wrong focus.
        request.nItemAction = 0;
        m_positions.erase(found);
        // Cancelled slots would otherwise pile up between paints: with nothing live, the 65th
        // cancelled slot triggers the cleanup. It invalidates request and found, so neither may be
        // used afterwards.
        if (m_requests.size() > 2 * m_positions.size() + 64) Compact();
    } else if (nAction == ODA_DRAWENTIRE || request.nItemAction != ODA_DRAWENTIRE) {
        // A full redraw covers selection and focus; two partial changes need one.
        request.nItemAction = (request.nItemAction == nAction) ? nAction : ODA_DRAWENTIRE;
    }
}

void OwnerDrawQueue::RequestAll(int nCount) {
    Clear();
    for (int i = 0; i < nCount; ++i) Request(i, ODA_DRAWENTIRE);
    if (nCount == 0) Request(-1, ODA_DRAWENTIRE);
}

void OwnerDrawQueue::Compact() {
    m_requests = Pending();
    m_positions.clear();
    // Dropping slots shifts the later ones, so every index is rebuilt.
    for (size_t i = 0; i < m_requests.size(); ++i) m_positions.emplace(m_requests[i].nItem, i);
}

void OwnerDrawQueue::Clear() {
    m_requests.clear();
    m_positions.clear();
}

std::vector<OwnerDrawRequest> OwnerDrawQueue::Take() {
    std::vector<OwnerDrawRequest> taken = Pending();
    Clear();
    return taken;
}

std::vector<OwnerDrawRequest> OwnerDrawQueue::Pending() const {
    std::vector<OwnerDrawRequest> pending;
    pending.reserve(m_positions.size());
    for (const OwnerDrawRequest& request : m_requests)
        if (request.nItemAction != 0) pending.push_back(request);
    return pending;
}

void AfxRequestOwnerDrawPaint(HWND hWnd) { AfxGetWindowBackend()->OnPaintRequest(hWnd); }

#include "afx/CDC.h"
#include "afx/CFont.h"
#include "afx/OwnerDrawPaint.h"
#include "afx/Window.h"

int AfxPaintOwnerDrawItems(HWND hWnd, HDC hDC, BOOL bAll) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    OwnerDrawnState* pState = pRecord ? dynamic_cast<OwnerDrawnState*>(pRecord->state.get()) : nullptr;
    if (!pState || !pState->IsOwnerDrawn(hWnd)) return 0;
    // Taken even when bAll replaces the list, as the full draws cover what was waiting. Requests
    // queued by the parent while it draws stay for the next paint.
    std::vector<OwnerDrawRequest> requests = pState->draws.Take();
    if (bAll) {
        requests.clear();
        for (int nItem : pState->VisibleItems(hWnd)) requests.push_back(OwnerDrawRequest{nItem, ODA_DRAWENTIRE});
    }
    int nDrawn = 0;
    for (const OwnerDrawRequest& request : requests) {
        // Looked up again for each item because the parent's WM_DRAWITEM handler may have
        // destroyed the window.
        pRecord = AfxFindWindowRecord(hWnd);
        if (!pRecord || !pRecord->parent) break;
        // Rows draw in the control's font (WM_SETFONT), as Windows selects it
        // into the DC before WM_DRAWITEM.
        CDC* pDC = pRecord->font ? CDC::FromHandle(hDC) : nullptr;
        const int nSaved = pDC ? pDC->SaveDC() : 0;
        if (pDC) pDC->SelectObject(CFont::FromHandle(pRecord->font));
        DRAWITEMSTRUCT dis{};
        dis.CtlID = static_cast<UINT>(pRecord->id);
        dis.hwndItem = hWnd;
        dis.hDC = hDC;
        pState->DescribeItem(hWnd, request.nItem, dis);
        dis.itemAction = request.nItemAction;
        SendMessage(pRecord->parent, WM_DRAWITEM, static_cast<WPARAM>(pRecord->id), reinterpret_cast<LPARAM>(&dis));
        // Also undoes what the parent selected into the DC, so the next item starts from the same
        // state.
        if (pDC) pDC->RestoreDC(nSaved);
        ++nDrawn;
    }
    return nDrawn;
}

std::vector<int> AfxGetPendingOwnerDrawItems(HWND hWnd) {
    WindowRecord* pRecord = AfxFindWindowRecord(hWnd);
    OwnerDrawnState* pState = pRecord ? dynamic_cast<OwnerDrawnState*>(pRecord->state.get()) : nullptr;
    std::vector<int> items;
    // Reads a copy, leaving the queue as it was.
    if (pState)
        for (const OwnerDrawRequest& request : pState->draws.Pending()) items.push_back(request.nItem);
    return items;
}
