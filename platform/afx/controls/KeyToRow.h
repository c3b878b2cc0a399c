// The row the navigation keys of a list move its caret to, shared by the
// list box and the list view; each keeps its own selection and notifications.
#pragma once

#include <algorithm>

#include "afx/Messages.h"
#include "afx/Types.h"

// In a list of count rows (count > 0) with the caret on row caret (-1 none)
// and rowsPerPage whole rows in view: the row Up, Down, Page Up, Page Down,
// Home or End moves to, kept inside the list; the arrows start from row 0
// when there is no caret. -1 for any other key.
inline int AfxKeyToRow(UINT vk, int count, int caret, int rowsPerPage) {
    int target;
    switch (vk) {
    case VK_UP: target = caret < 0 ? 0 : caret - 1; break;
    case VK_DOWN: target = caret < 0 ? 0 : caret + 1; break;
    case VK_PRIOR: target = caret - rowsPerPage; break;
    case VK_NEXT: target = caret + rowsPerPage; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    default: return -1;
    }
    return std::clamp(target, 0, count - 1);
}
