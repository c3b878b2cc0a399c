// CListBoxEdit: the in-place editor that a page opens over a row of its list.
// It keeps Return, Tab and Escape from the dialog and reports the end of an
// edit to its owner through a callback: reason 0 (apply the text) on Return,
// Tab or loss of the focus, reason 1 (cancel) on Escape, exactly once per
// end, whatever takes the focus while the owner handles it. The owner creates the
// window (a hidden child of the list box), places it, and hides it again from
// the callback.
#pragma once

#include "afx/CEdit.h"
#include "afx/MessageMap.h"

// The owner's end-of-edit function: (reason, 0, 0, context); the editor
// ignores the result.
typedef int (*EditEndCallback)(int nReason, int, int, void* pContext);

class CListBoxEdit : public CEdit {
public:
    static constexpr int kEndApply = 0;
    static constexpr int kEndCancel = 1;

    // Set while the callback of a Return runs, so that the focus it may take
    // away meanwhile (a message box) does not end the edit a second time.
    BOOL m_bReturnPressed = FALSE;
    EditEndCallback m_pfnEditEnd = nullptr;  // the owner's end-of-edit function; null until set
    void* m_pEditEndContext = nullptr;       // handed back to the callback as its last argument

    void SetEditEndCallback(EditEndCallback pfnEditEnd, void* pContext);
    // Enables and shows the editor and gives it the keyboard focus.
    void ShowAndFocus();

protected:
    UINT OnGetDlgCode();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // The edit's own EN_KILLFOCUS, reflected.
    void OnKillFocusReflect();
    DECLARE_MESSAGE_MAP()

private:
    // Calls the owner once per end: a focus loss while the callback runs (a
    // message box it shows after Tab, say) ends nothing more.
    void EndEdit(int nReason);
    BOOL m_bEnding = FALSE;  // the callback is running
};
