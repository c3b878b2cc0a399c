// The button class: push buttons (default or not), check boxes, radio
// buttons, group boxes and owner-drawn buttons.
#pragma once

#include "afx/ControlMessages.h"
#include "controls/OwnerDraw.h"
#include "window/WindowRecord.h"

// Notifications: BN_CLICKED comes from user input (a click, Space, BM_CLICK)
// only; BM_SETCHECK is silent and never unchecks the other radios of a group;
// BN_SETFOCUS/BN_KILLFOCUS only with BS_NOTIFY.
struct ButtonState : OwnerDrawnState {
    UINT nCheck = BST_UNCHECKED;       // BM_GETCHECK: BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE
    bool bPushed = false;              // pressed by the mouse and not yet released
    LPARAM hImage = 0;                 // BM_SETIMAGE handle (a BS_BITMAP button draws an IMAGE_BITMAP one)
    WPARAM nImageType = IMAGE_BITMAP;  // the type hImage was set with

    bool IsOwnerDrawn(HWND hWnd) const override;
    void DescribeItem(HWND hWnd, int nItem, DRAWITEMSTRUCT& dis) const override;
    std::vector<int> VisibleItems(HWND) const override { return {0}; }
};

LRESULT ButtonWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
