// A static control: its text as a GtkLabel aligned and wrapped as the SS_
// style says. Pictures and frames of static controls show as empty space.
#pragma once

#include "ControlMirror.h"

class CStaticMirror : public CControlMirror {
public:
    CStaticMirror(CTopLevelMirror& owner, HWND hWnd);

protected:
    void UpdateContent(const automation::ControlInfo& info) override;

private:
    bool m_bText;             // a text static (not a picture or frame)
    bool m_bOneLine = false;  // kept on one line (ellipsized), not wrapped
    std::string m_strText;    // the text last shown
};
