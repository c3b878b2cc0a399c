// CCharEdit: the terminal's text box for free text (the subtitle box of the
// symbol pages). It behaves as a plain edit control.
#pragma once

#include "afx/CEdit.h"

class CCharEdit : public CEdit {};
