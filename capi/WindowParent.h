// While it lives, the real windows the dialogs open stay above, and are
// modal over, a host's X11 window (0: none).
#pragma once

namespace capi {

class WindowParent {
public:
    explicit WindowParent(unsigned long xid);
    ~WindowParent();
    WindowParent(const WindowParent&) = delete;
    WindowParent& operator=(const WindowParent&) = delete;

private:
    unsigned long m_xid;
};

}  // namespace capi
