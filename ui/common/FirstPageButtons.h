// The wizard buttons of a first wizard page: while the page shows, only Next
// is enabled, Back and Finish are hidden and Next stands in Finish's place;
// Cancel carries the keyboard accelerator (&C) once. The last page's
// buttons are in LastPageButtons.h.
#pragma once

#include "afx/Geometry.h"

class CPropertyPage;

class CFirstPageButtons {
public:
    // The page's OnSetActive, before the standard activation.
    void OnSetActive(CPropertyPage& page);
    // The page's OnKillActive once it lets the sheet leave, before the
    // standard deactivation.
    void OnKillActive(CPropertyPage& page);

private:
    RECT m_rcNext{};  // where Next stood, in the sheet's client coordinates
};
