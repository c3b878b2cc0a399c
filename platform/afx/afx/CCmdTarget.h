// The root of the classes that have message maps and run-time class names.
#pragma once

#include "afx/CObject.h"
#include "afx/CRuntimeClass.h"
#include "afx/MessageMap.h"

class CCmdTarget : public CObject {
public:
    static const CRuntimeClass classCCmdTarget;
    virtual const CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};
