// The wizard buttons of a last wizard page: while the page shows, Back and
// Finish are enabled, Next is hidden and Back stands in Next's place; Finish
// and Cancel carry the keyboard accelerators (&K) and (&C) once.
#pragma once

#include "afx/Geometry.h"

class CPropertyPage;

class CLastPageButtons {
public:
    // The page's OnSetActive, before the standard activation.
    void OnSetActive(CPropertyPage& page);
    // The page's OnKillActive, before the standard deactivation.
    void OnKillActive(CPropertyPage& page);

private:
    RECT m_rcBack{};  // where Back stood, in the sheet's client coordinates
};
