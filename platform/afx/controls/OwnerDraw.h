// The owner-draw requests of a control: which items need drawing and how.
// Controls queue requests as their state changes; the backend (or the
// automation's paint call) turns them into WM_DRAWITEM messages with a device
// context.
#pragma once

#include <unordered_map>
#include <vector>

#include "afx/Messages.h"
#include "window/WindowRecord.h"

struct OwnerDrawRequest {
    int nItem;         // item index; -1 for an empty list box drawing its focus
    UINT nItemAction;  // ODA_DRAWENTIRE, ODA_SELECT or ODA_FOCUS
};

class OwnerDrawQueue {
public:
    // Queues one request (an item already waiting for a full redraw keeps it).
    void Request(int nItem, UINT nAction);
    void RequestAll(int nCount);
    void Clear();
    bool IsEmpty() const { return m_positions.empty(); }
    std::vector<OwnerDrawRequest> Take();
    std::vector<OwnerDrawRequest> Pending() const;

private:
    // Drops the slots of cancelled requests.
    void Compact();

    // In the order they arose; a request cancelled in place keeps its slot
    // with action 0 until the queue is taken.
    std::vector<OwnerDrawRequest> m_requests;
    std::unordered_map<int, size_t> m_positions;  // item -> its live request in m_requests
};

// The state of a control that may be owner-drawn: its pending requests and
// the description of one item for WM_DRAWITEM.
struct OwnerDrawnState : ControlState {
    OwnerDrawQueue draws;  // items waiting to be drawn, when the control is owner-drawn

    virtual bool IsOwnerDrawn(HWND hWnd) const = 0;
    // Fills the item fields (CtlType, itemID, itemState, rcItem, itemData).
    virtual void DescribeItem(HWND hWnd, int nItem, DRAWITEMSTRUCT& dis) const = 0;
    // The items a full repaint draws (the visible ones).
    virtual std::vector<int> VisibleItems(HWND hWnd) const = 0;
};

// Tells the backend that hWnd has rows to draw.
void AfxRequestOwnerDrawPaint(HWND hWnd);
