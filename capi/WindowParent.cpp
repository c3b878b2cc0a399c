/*
 * Registers the window id with the GTK backend; without GTK it is only stored.
 */
#include "capi/WindowParent.h"

#ifdef SHEETPORT_HAVE_GTK
#include "GtkBackendLoader.h"
#endif

namespace capi {

WindowParent::WindowParent(unsigned long xid) : m_xid(xid) {
#ifdef SHEETPORT_HAVE_GTK
    if (m_xid) gtkbackend::SetParentWindow(m_xid);
#endif
}

WindowParent::~WindowParent() {
#ifdef SHEETPORT_HAVE_GTK
    // Resets to 0, not to any parent set earlier.
    if (m_xid) gtkbackend::SetParentWindow(0);
#endif
}

}  // namespace capi
