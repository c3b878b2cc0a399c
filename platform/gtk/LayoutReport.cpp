/*
 * Turns a window's controls into lines of text and keeps them in a file of the window's own. The
 * constructor picks the path, and with no folder set it stays empty, which turns Write and the
 * destructor into no-ops. Write takes the screen origin from GDK, lets Describe walk the
 * framework's windows, and touches the disk only when the text differs from the last one.
 */
#include "LayoutReport.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <unistd.h>

#include "afx/ControlMessages.h"
#include "afx/ControlView.h"
#include "afx/WindowStyles.h"

namespace gtkbackend {

namespace {

// Goes depth first, a control before its children. The origin is passed down unchanged because the
// view's rectangles are taken relative to hTop at every depth.
void Describe(HWND hTop, HWND hParent, int originX, int originY, std::ostringstream& out) {
    for (HWND hChild = GetWindow(hParent, GW_CHILD); hChild; hChild = GetWindow(hChild, GW_HWNDNEXT)) {
        const ControlView view = AfxReadControlView(hTop, hChild, false);
        std::string text = view.text;
        // A line break in the text would split the control's record over two lines.
        for (char& c : text)
            if (c == '\n' || c == '\r') c = ' ';
        out << GetDlgCtrlID(hChild) << " " << view.className << " " << originX + view.rect.left << " " << originY + view.rect.top
            << " " << view.rect.right - view.rect.left << " " << view.rect.bottom - view.rect.top << " visible=" << view.visible
            << " enabled=" << view.enabled << " checked=" << view.checked << " sel=" << view.curSel << " focus=" << view.focused;
        // A list's rows, and the first: where a click picks it.
        RECT row{};
        const bool bListBox = AfxIsClass(hChild, WC_LISTBOX), bListView = AfxIsClass(hChild, WC_LISTVIEW);
        const LRESULT count = bListBox    ? SendMessage(hChild, LB_GETCOUNT, 0, 0)
                              : bListView ? SendMessage(hChild, LVM_GETITEMCOUNT, 0, 0)
                                          : 0;
        if (bListBox || bListView) out << " count=" << count;
        // The two messages report failure differently, LB_ERR against FALSE. Other controls have
        // count 0 here and skip this.
        if (count > 0 && SendMessage(hChild, bListBox ? LB_GETITEMRECT : LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)) !=
                             (bListBox ? LB_ERR : FALSE)) {
            POINT client{0, 0}, top{0, 0};
            // The row is in the list's own coordinates. The difference of the two screen points
            // moves it into hTop's: origin 100, client 60, top 50 and row left 2 give 112.
            ClientToScreen(hChild, &client);
            ClientToScreen(hTop, &top);
            out << " row0=" << originX + client.x - top.x + row.left << "," << originY + client.y - top.y + row.top << ","
                << row.right - row.left << "," << row.bottom - row.top;
        }
        if (bListView && !view.columnWidths.empty()) {  // the column widths, left to right
            out << " columns=";
            for (size_t i = 0; i < view.columnWidths.size(); ++i) out << (i ? "," : "") << view.columnWidths[i];
        }
        out << " text=" << text << "\n";
        Describe(hTop, hChild, originX, originY, out);
    }
}

}  // namespace

CLayoutReport::CLayoutReport() {
    static std::atomic<int> next{0};
    // The process id and the counter together keep apart the files of several windows and several
    // processes sharing a folder.
    if (const char* folder = std::getenv("SHEETPORT_GTK_LAYOUT"); folder && *folder)
        m_path = std::string(folder) + "/window-" + std::to_string(getpid()) + "-" + std::to_string(++next) + ".txt";
}

CLayoutReport::~CLayoutReport() {
    if (!m_path.empty()) std::remove(m_path.c_str());
}

void CLayoutReport::Write(HWND hTop, GtkWindow* pWindow, GtkWidget* pLayout) {
    // A window that is not mapped has no screen position worth reporting.
    if (m_path.empty() || !IsWindow(hTop) || !gtk_widget_get_mapped(GTK_WIDGET(pWindow))) return;
    GdkWindow* pGdk = gtk_widget_get_window(pLayout);
    if (!pGdk) return;
    int x = 0, y = 0;
    gdk_window_get_origin(pGdk, &x, &y);
    std::ostringstream out;
    const char* title = gtk_window_get_title(pWindow);
    out << "title " << (title ? title : "") << "\n";
    Describe(hTop, hTop, x, y, out);
    if (out.str() == m_last) return;
    m_last = out.str();
    const std::string temporary = m_path + ".new";
    if (FILE* f = std::fopen(temporary.c_str(), "w")) {
        std::fwrite(m_last.data(), 1, m_last.size(), f);
        std::fclose(f);
        std::rename(temporary.c_str(), m_path.c_str());
    }
}

}  // namespace gtkbackend
