// The root of the classes that have message maps and run-time class names,
// and the first step of command routing: a window's WM_COMMAND (a menu
// command or a control notification) goes to its OnCmdMsg, which searches the
// window's message map; a window that owns other command targets overrides
// OnCmdMsg to ask them too, as MFC's frames ask their views.
#pragma once

#include "afx/CObject.h"
#include "afx/CRuntimeClass.h"
#include "afx/MessageMap.h"

class CCmdTarget;

// Filled by OnCmdMsg instead of calling the handler.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;  // the target whose map has the handler
};

class CCmdTarget : public CObject {
public:
    static const CRuntimeClass classCCmdTarget;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

    // Calls this target's handler of command or notification nCode from
    // control nID (the two words of WM_COMMAND's wParam); TRUE when one was
    // found. With pHandlerInfo, only says who would handle it. pExtra is
    // unused.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
    // The first entry for the message (and code and id), searched from the
    // most derived class's map to the root's.
    const AFX_MSGMAP_ENTRY* FindEntry(UINT nMessage, UINT nCode, UINT nID, bool bAnyId) const;
};
