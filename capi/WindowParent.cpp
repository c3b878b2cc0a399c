#include "capi/WindowParent.h"

namespace capi {

// The GTK backend learns the parent in a later change; until then dialogs
// open as top-level windows of their own.
WindowParent::WindowParent(unsigned long xid) : m_xid(xid) {}
WindowParent::~WindowParent() = default;

}  // namespace capi
