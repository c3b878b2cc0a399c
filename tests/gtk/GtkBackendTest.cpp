// The GTK backend with real windows: loading the plugin, a dialog driven by
// real X input (pointer and keyboard from xdotool) whose result is read back
// from the framework, and pictures of a window drawn from its widgets.
#include <cairo.h>
#include <glib.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "afx/Automation.h"
#include "afx/CBitmap.h"
#include "afx/CButton.h"
#include "afx/CDC.h"
#include "afx/CDialog.h"
#include "afx/CListBox.h"
#include "afx/CListCtrl.h"
#include "afx/DDX.h"
#include "afx/Dialogs.h"
#include "afx/MessageBox.h"
#include "afx/ModalLoop.h"
#include "afx/TextMeasure.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"
#include "platform/gtk/GtkBackendLoader.h"
#include "support/TestTemplate.h"

namespace {

constexpr int IDC_NAME = 101;
constexpr int IDC_PUSH = 102;
constexpr int IDC_LABEL = 103;
constexpr int IDC_LIST = 104;
constexpr int IDC_KIND = 105;
constexpr int IDC_DAILY = 106;
constexpr int kListItems = 30;
constexpr COLORREF kRowColour = RGB(255, 0, 0);
constexpr COLORREF kSelectedRowColour = RGB(0, 0, 255);
constexpr const char* kCaption = "GTK probe";
// The caption of the dialog real input is played on: no other test's window,
// gone or going, carries it.
constexpr const char* kInputCaption = "GTK input probe";
constexpr const char* kKeysCaption = "GTK keys probe";
constexpr const char* kFocusRowCaption = "GTK focus row probe";

// A small dialog: an edit, a push button, a label, OK, Cancel, an
// owner-drawn list box, a check box and a drop-down list; the right lower quarter stays empty.
DialogTemplate ProbeTemplate() {
    DialogTemplate tmpl;
    tmpl.id = 950;
    tmpl.lang = 1028;
    tmpl.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    tmpl.caption = kCaption;
    tmpl.pointSize = 9;
    tmpl.faceName = "新細明體";
    tmpl.cx = 200;
    tmpl.cy = 100;
    tmpl.items = {
        MakeItem(IDC_NAME, WC_EDIT, WS_TABSTOP | WS_BORDER, "", 10, 10, 100, 14),
        MakeItem(IDC_PUSH, WC_BUTTON, WS_TABSTOP | BS_PUSHBUTTON, "Push", 10, 30, 50, 14),
        MakeItem(IDC_LABEL, WC_STATIC, SS_LEFT, "商品代碼 Symbol", 10, 52, 90, 10),
        MakeItem(IDOK, WC_BUTTON, WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 140, 10, 50, 14),
        MakeItem(IDCANCEL, WC_BUTTON, WS_TABSTOP | BS_PUSHBUTTON, "Cancel", 140, 30, 50, 14),
        MakeItem(IDC_LIST, WC_LISTBOX,
                 WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOTIFY | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                 "", 110, 48, 80, 24),
        MakeItem(IDC_DAILY, WC_BUTTON, WS_TABSTOP | BS_AUTOCHECKBOX, "Daily", 10, 66, 60, 10),
        MakeItem(IDC_KIND, WC_COMBOBOX, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, "", 10, 80, 80, 60),
    };
    return tmpl;
}

// Rows in plain colours, so that a picture shows who drew them.
class CColourListBox : public CListBox {
public:
    int m_nDrawn = 0;
    void DrawItem(LPDRAWITEMSTRUCT pItem) override {
        CDC::FromHandle(pItem->hDC)
            ->FillSolidRect(&pItem->rcItem, (pItem->itemState & ODS_SELECTED) ? kSelectedRowColour : kRowColour);
        ++m_nDrawn;
    }
};

// Counts presses of the push button, with the focus at that moment, and
// exchanges the edit's text on OK.
class CProbeDialog : public CDialog {
public:
    explicit CProbeDialog(const char* caption = kCaption) : m_tmpl(ProbeTemplate()) {
        m_tmpl.caption = caption;
        InitModalIndirect(&m_tmpl);
    }

    CString m_strName;
    int m_nPushes = 0;
    int m_nFocusAtPush = 0;
    int m_nListTop = -1;                           // the list's top row when OK was pressed
    int m_nListSel = -1;                           // the list's selection when OK was pressed
    UINT m_nDailyAtOk = 0;                         // the check box's state when OK was pressed
    std::vector<std::pair<int, UINT>> m_commands;  // (id, notification) of every WM_COMMAND
    bool m_bAskOnPush = false;                     // the push button opens a message box
    CColourListBox m_list;
    std::function<void(CProbeDialog&)> m_onInit;  // runs at the end of OnInitDialog

    BOOL OnInitDialog() override {
        const BOOL bResult = CDialog::OnInitDialog();
        m_list.SubclassDlgItem(IDC_LIST, this);
        for (int i = 0; i < kListItems; ++i) m_list.AddString(CString("row ") + std::to_string(i).c_str());
        for (const char* kind : {"Tick", "Minute", "Day"})
            ::SendDlgItemMessage(m_hWnd, IDC_KIND, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kind));
        if (m_onInit) m_onInit(*this);
        return bResult;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        m_commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        if (LOWORD(wParam) == IDC_PUSH && HIWORD(wParam) == BN_CLICKED) {
            ++m_nPushes;
            m_nFocusAtPush = ::GetDlgCtrlID(::GetFocus());
            if (m_bAskOnPush) AfxMessageBox("Pushed", MB_OK);
        }
        return CDialog::OnCommand(wParam, lParam);
    }
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_NAME, m_strName); }
    void OnOK() override {
        m_nListTop = m_list.GetTopIndex();
        m_nListSel = m_list.GetCurSel();
        m_nDailyAtOk = ::IsDlgButtonChecked(m_hWnd, IDC_DAILY);
        CDialog::OnOK();
    }

    // The centre of control id in client pixels.
    POINT Centre(int id) const {
        RECT rc{};
        ::GetWindowRect(::GetDlgItem(m_hWnd, id), &rc);
        POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        ::ScreenToClient(m_hWnd, &pt);
        return pt;
    }

private:
    DialogTemplate m_tmpl;
};

constexpr int IDC_ICON = 110;
constexpr COLORREF kButtonColour = RGB(0, 160, 0);
constexpr COLORREF kFocusedButtonColour = RGB(200, 0, 200);

// A button that paints itself in one colour, another while it has the focus.
class CColourButton : public CButton {
public:
    int m_nDrawn = 0;
    void DrawItem(LPDRAWITEMSTRUCT pItem) override {
        const COLORREF colour = (pItem->itemState & ODS_FOCUS) ? kFocusedButtonColour : kButtonColour;
        CDC::FromHandle(pItem->hDC)->FillSolidRect(&pItem->rcItem, colour);
        ++m_nDrawn;
    }
};

// A dialog with one button drawn by its owner, OK and Cancel; the button
// is owner-drawn in the template, or made so by BM_SETSTYLE once shown.
class CButtonProbeDialog : public CDialog {
public:
    explicit CButtonProbeDialog(DWORD dwButtonType, const char* caption = kCaption) {
        m_tmpl = ProbeTemplate();
        m_tmpl.caption = caption;
        m_tmpl.items = {
            MakeItem(IDOK, WC_BUTTON, WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 140, 10, 50, 14),
            MakeItem(IDCANCEL, WC_BUTTON, WS_TABSTOP | BS_PUSHBUTTON, "Cancel", 140, 30, 50, 14),
            MakeItem(IDC_ICON, WC_BUTTON, WS_TABSTOP | dwButtonType, "Icon", 10, 10, 40, 20),
        };
        InitModalIndirect(&m_tmpl);
    }
    CColourButton m_button;
    int m_nClicks = 0;
    std::function<void(CButtonProbeDialog&)> m_onInit;  // runs at the end of OnInitDialog

    BOOL OnInitDialog() override {
        const BOOL bResult = CDialog::OnInitDialog();
        m_button.SubclassDlgItem(IDC_ICON, this);
        if (m_onInit) m_onInit(*this);
        return bResult;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == IDC_ICON && HIWORD(wParam) == BN_CLICKED) ++m_nClicks;
        return CDialog::OnCommand(wParam, lParam);
    }

private:
    DialogTemplate m_tmpl;
};

constexpr int IDC_FIRST_RADIO = 111;
constexpr int IDC_SECOND_RADIO = 112;

// Two auto radio buttons of one group, the first checked, with OK and Cancel.
class CRadioProbeDialog : public CDialog {
public:
    CRadioProbeDialog() {
        m_tmpl = ProbeTemplate();
        m_tmpl.items = {
            MakeItem(IDOK, WC_BUTTON, WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 140, 10, 50, 14),
            MakeItem(IDCANCEL, WC_BUTTON, WS_TABSTOP | BS_PUSHBUTTON, "Cancel", 140, 30, 50, 14),
            MakeItem(IDC_FIRST_RADIO, WC_BUTTON, WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, "One", 10, 10, 60, 10),
            MakeItem(IDC_SECOND_RADIO, WC_BUTTON, BS_AUTORADIOBUTTON, "Two", 10, 30, 60, 10),
        };
        InitModalIndirect(&m_tmpl);
    }
    BOOL OnInitDialog() override {
        const BOOL bResult = CDialog::OnInitDialog();
        ::CheckRadioButton(m_hWnd, IDC_FIRST_RADIO, IDC_SECOND_RADIO, IDC_FIRST_RADIO);
        return bResult;
    }

private:
    DialogTemplate m_tmpl;
};

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

class GtkBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasDisplay()) GTEST_SKIP() << "DISPLAY is not set";
        std::string error;
        ASSERT_TRUE(gtkbackend::Load(error)) << error;
    }
    void TearDown() override { automation::ClearModalHandlers(); }
};

// A PNG read back for probing.
struct Picture {
    cairo_surface_t* pSurface = nullptr;
    explicit Picture(const std::string& path) : pSurface(cairo_image_surface_create_from_png(path.c_str())) {}
    ~Picture() { cairo_surface_destroy(pSurface); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool Ok() const { return cairo_surface_status(pSurface) == CAIRO_STATUS_SUCCESS; }
    int Width() const { return cairo_image_surface_get_width(pSurface); }
    int Height() const { return cairo_image_surface_get_height(pSurface); }
    uint32_t Pixel(int x, int y) const {
        cairo_surface_flush(pSurface);
        const unsigned char* pRow = cairo_image_surface_get_data(pSurface) + y * cairo_image_surface_get_stride(pSurface);
        return reinterpret_cast<const uint32_t*>(pRow)[x] & 0xFFFFFF;
    }
    int ColourPixels(const RECT& rc, COLORREF colour) const {
        const uint32_t wanted = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
        int n = 0;
        for (int y = std::max(0, static_cast<int>(rc.top)); y < std::min(Height(), static_cast<int>(rc.bottom)); ++y)
            for (int x = std::max(0, static_cast<int>(rc.left)); x < std::min(Width(), static_cast<int>(rc.right)); ++x)
                n += Pixel(x, y) == wanted;
        return n;
    }
    // Pixels in rc of a strong blue (the theme's checked radio indicator).
    int BluePixels(const RECT& rc) const {
        int n = 0;
        for (int y = std::max(0, static_cast<int>(rc.top)); y < std::min(Height(), static_cast<int>(rc.bottom)); ++y)
            for (int x = std::max(0, static_cast<int>(rc.left)); x < std::min(Width(), static_cast<int>(rc.right)); ++x) {
                const uint32_t p = Pixel(x, y);
                if (static_cast<int>(p & 0xFF) > static_cast<int>((p >> 16) & 0xFF) + 60) ++n;
            }
        return n;
    }
    // Pixels in rc much darker than the window's background (text, borders).
    int DarkPixels(const RECT& rc) const {
        int n = 0;
        for (int y = std::max(0, static_cast<int>(rc.top)); y < std::min(Height(), static_cast<int>(rc.bottom)); ++y)
            for (int x = std::max(0, static_cast<int>(rc.left)); x < std::min(Width(), static_cast<int>(rc.right)); ++x) {
                const uint32_t p = Pixel(x, y);
                if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 110) ++n;
            }
        return n;
    }
};

RECT ClientRectOf(HWND hDlg, int id) {
    RECT rc{};
    ::GetWindowRect(::GetDlgItem(hDlg, id), &rc);
    POINT a{rc.left, rc.top}, b{rc.right, rc.bottom};
    ::ScreenToClient(hDlg, &a);
    ::ScreenToClient(hDlg, &b);
    return RECT{a.x, a.y, b.x, b.y};
}

// Plays real X input on the dialog captioned kInputCaption once it shows: xdotool
// waits for the window, focuses it and runs the given commands relative to
// it. Should xdotool fail, the dialog ends with -1; should the input never
// end the dialog, a guard ends it with -2 instead of hanging the test.
class CXdoTool {
public:
    explicit CXdoTool(const char* caption = kInputCaption) : m_pPath(g_find_program_in_path("xdotool")), m_caption(caption) {}
    ~CXdoTool() {
        if (m_nGuard) g_source_remove(m_nGuard);
        if (m_nWatch) {
            // Never left behind for a later test's loop to report. Input
            // that ended the dialog is let finish; input that hung is
            // stopped. Either way its keys go up afterwards (ReleaseKeys).
            g_source_remove(m_nWatch);
            if (!m_strFailure.empty()) kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        ReleaseKeys();
        g_free(m_pPath);
    }
    CXdoTool(const CXdoTool&) = delete;
    CXdoTool& operator=(const CXdoTool&) = delete;

    bool Found() const { return m_pPath != nullptr; }
    const std::string& Failure() const { return m_strFailure; }

    void Start(HWND hDlg, const std::vector<std::string>& commands) {
        m_hDlg = hDlg;
        m_keys = KeysIn(commands);
        std::vector<std::string> args = {m_pPath,         "search", "--sync",
                                         "--onlyvisible", "--name", std::string("^") + m_caption + "$",
                                         "windowfocus",   "--sync", "%1"};
        args.insert(args.end(), commands.begin(), commands.end());
        std::vector<gchar*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        GError* pError = nullptr;
        if (!g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &m_pid, &pError)) {
            m_strFailure = pError->message;
            g_error_free(pError);
            ::EndDialog(hDlg, -1);
            return;
        }
        m_nWatch = g_child_watch_add(m_pid, OnExit, this);
        m_nGuard = g_timeout_add_seconds(60, OnGuard, this);
    }

private:
    // The keys the commands press: the words after key and keydown up to the
    // next command, options left out.
    static std::vector<std::string> KeysIn(const std::vector<std::string>& commands) {
        std::vector<std::string> keys;
        bool bKeys = false;
        for (size_t i = 0; i < commands.size(); ++i) {
            const std::string& word = commands[i];
            if (word == "key" || word == "keydown") bKeys = true;
            else if (word == "--delay" || word == "--window") ++i;
            else if (word.starts_with("--")) continue;
            else if (word == "keyup" || word == "mousemove" || word == "click" || word == "sleep" || word == "type")
                bKeys = false;
            else if (bKeys) keys.push_back(word);
        }
        return keys;
    }

    // xdotool sends the keys to the dialog's window, and dies on the first
    // one sent after that window has closed: a key whose press ended the
    // dialog (Return on OK) then stays down on the display, and the next
    // window takes it for a key held from before (its press of that key
    // never comes). Once the input is over its keys go up here, as a
    // person's would; a key already up is left as it is.
    void ReleaseKeys() const {
        if (m_keys.empty()) return;
        std::vector<std::string> args = {m_pPath, "keyup"};
        args.insert(args.end(), m_keys.begin(), m_keys.end());
        std::vector<gchar*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_STDERR_TO_DEV_NULL, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr);
    }

    static void OnExit(GPid child, gint status, gpointer self) {
        auto* pThis = static_cast<CXdoTool*>(self);
        pThis->m_nWatch = 0;
        GError* pError = nullptr;
        if (!g_spawn_check_wait_status(status, &pError)) {
            pThis->m_strFailure = std::string("xdotool: ") + pError->message;
            g_error_free(pError);
            if (!AfxIsModalEnded(pThis->m_hDlg)) AfxEndModalLoop(pThis->m_hDlg, -1);
        }
        g_spawn_close_pid(child);
    }
    static gboolean OnGuard(gpointer self) {
        auto* pThis = static_cast<CXdoTool*>(self);
        pThis->m_nGuard = 0;
        pThis->m_strFailure = "the input did not end the dialog";
        if (!AfxIsModalEnded(pThis->m_hDlg)) AfxEndModalLoop(pThis->m_hDlg, -2);
        return G_SOURCE_REMOVE;
    }

    gchar* m_pPath;                   // xdotool's path; null when not installed
    std::string m_caption;            // the caption of the dialog the input is for
    HWND m_hDlg = nullptr;            // the dialog the input is for
    guint m_nGuard = 0;               // the hang guard's source
    guint m_nWatch = 0;               // the watch on xdotool's exit; 0 once it exited
    GPid m_pid = 0;                   // xdotool's process
    std::string m_strFailure;         // why the input did not complete
    std::vector<std::string> m_keys;  // the keys the input presses, released once it is over
};

}  // namespace

// Runs before any test loads the backend: a host without a display is told so.
TEST(GtkBackendLoaderTest, RefusesWithoutDisplay) {
    if (gtkbackend::IsLoaded()) GTEST_SKIP() << "the backend is already loaded";
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    std::string error;
    EXPECT_FALSE(gtkbackend::Load(error));
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_FALSE(gtkbackend::IsLoaded());
    if (display) setenv("DISPLAY", saved.c_str(), 1);
}

TEST_F(GtkBackendTest, PictureOfDialogHasTemplatePixelSizeAndShowsItsControls) {
    CProbeDialog dlg;
    const std::string path = ::testing::TempDir() + "gtk-probe.png";
    RECT rcClient{}, rcLabel{};
    automation::PushModalHandler([&](automation::ModalWindow& w) {
        ::GetClientRect(w.Handle(), &rcClient);
        rcLabel = ClientRectOf(w.Handle(), IDC_LABEL);
        std::string error;
        EXPECT_TRUE(gtkbackend::WritePng(w.Handle(), path, error)) << error;
        w.Cancel();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);

    Picture picture(path);
    ASSERT_TRUE(picture.Ok());
    const DialogBaseUnits base = GetDialogBaseUnits("新細明體", 9);
    EXPECT_EQ(picture.Width(), DialogUnitsToPixelsX(200, base));
    EXPECT_EQ(picture.Height(), DialogUnitsToPixelsY(100, base));
    EXPECT_EQ(picture.Width(), rcClient.right - rcClient.left);
    EXPECT_EQ(picture.Height(), rcClient.bottom - rcClient.top);
    EXPECT_GT(picture.DarkPixels(rcLabel), 20) << "the label's text is drawn inside its rectangle";
    const RECT rcEmpty{picture.Width() * 3 / 4, picture.Height() * 3 / 4, picture.Width(), picture.Height()};
    EXPECT_EQ(picture.DarkPixels(rcEmpty), 0) << "nothing is drawn where the template has no control";
}

TEST_F(GtkBackendTest, PictureFollowsTheFrameworkAfterAnAction) {
    CProbeDialog dlg;
    const std::string before = ::testing::TempDir() + "gtk-before.png";
    const std::string after = ::testing::TempDir() + "gtk-after.png";
    RECT rcEdit{};
    automation::PushModalHandler([&](automation::ModalWindow& w) {
        rcEdit = ClientRectOf(w.Handle(), IDC_NAME);
        std::string error;
        EXPECT_TRUE(gtkbackend::WritePng(w.Handle(), before, error)) << error;
        w.Type(IDC_NAME, "WWWWWWWW");
        EXPECT_TRUE(gtkbackend::WritePng(w.Handle(), after, error)) << error;
        w.Cancel();
    });
    dlg.DoModal();
    Picture a(before), b(after);
    ASSERT_TRUE(a.Ok() && b.Ok());
    const RECT rcInside{rcEdit.left + 3, rcEdit.top + 3, rcEdit.right - 3, rcEdit.bottom - 3};
    EXPECT_GT(b.DarkPixels(rcInside), a.DarkPixels(rcInside) + 20) << "typed text shows in the entry";
}

TEST_F(GtkBackendTest, OwnerDrawnListBoxIsPaintedByTheProductsDrawItem) {
    CProbeDialog dlg;
    const std::string unselected = ::testing::TempDir() + "gtk-list.png";
    const std::string selected = ::testing::TempDir() + "gtk-list-selected.png";
    RECT rcList{};
    automation::PushModalHandler([&](automation::ModalWindow& w) {
        rcList = ClientRectOf(w.Handle(), IDC_LIST);
        std::string error;
        EXPECT_TRUE(gtkbackend::WritePng(w.Handle(), unselected, error)) << error;
        EXPECT_TRUE(w.SelectRow(IDC_LIST, 1));
        EXPECT_TRUE(gtkbackend::WritePng(w.Handle(), selected, error)) << error;
        w.Cancel();
    });
    dlg.DoModal();
    EXPECT_GT(dlg.m_list.m_nDrawn, 0);
    Picture a(unselected), b(selected);
    ASSERT_TRUE(a.Ok() && b.Ok());
    EXPECT_GT(a.ColourPixels(rcList, kRowColour), 100);
    EXPECT_EQ(a.ColourPixels(rcList, kSelectedRowColour), 0);
    EXPECT_GT(b.ColourPixels(rcList, kSelectedRowColour), 50) << "the selected row is repainted by DrawItem";
    const RECT rcOutside{0, rcList.bottom + 2, a.Width(), a.Height()};
    EXPECT_EQ(a.ColourPixels(rcOutside, kRowColour), 0) << "rows stay inside the list box";
}

TEST_F(GtkBackendTest, MessageBoxOpensAsItsOwnWindowOverTheDialog) {
    CProbeDialog dlg;
    dlg.m_bAskOnPush = true;
    const std::string path = ::testing::TempDir() + "gtk-message.png";
    bool bAsked = false;
    automation::PushModalHandler([&](automation::ModalWindow& w) {
        w.Click(IDC_PUSH);
        w.Cancel();
    });
    automation::PushModalHandler([&](automation::ModalWindow& box) {
        bAsked = box.IsMessageBox();
        RECT rc{};
        ::GetClientRect(box.Handle(), &rc);
        std::string error;
        EXPECT_TRUE(gtkbackend::WritePng(box.Handle(), path, error)) << error;
        Picture picture(path);
        ASSERT_TRUE(picture.Ok());
        EXPECT_EQ(picture.Width(), rc.right - rc.left);
        EXPECT_EQ(picture.Height(), rc.bottom - rc.top);
        EXPECT_GT(picture.DarkPixels(RECT{0, 0, picture.Width(), picture.Height()}), 20) << "the message is drawn";
        box.Answer(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(bAsked);
    EXPECT_EQ(dlg.m_nPushes, 1);
}

// A message box with an icon draws it, fits its width to the text and
// centres its buttons.
TEST_F(GtkBackendTest, MessageBoxDrawsItsIconAndCentresItsButtons) {
    const std::string path = ::testing::TempDir() + "gtk-message-icon.png";
    const std::string text = "商品代碼不存在，請重新輸入一個商品代碼，或按「否」放棄這次的設定。";
    automation::PushModalHandler([&](automation::ModalWindow& box) {
        ASSERT_TRUE(box.IsMessageBox());
        RECT rcBox{};
        ::GetClientRect(box.Handle(), &rcBox);
        const RECT rcIcon = ClientRectOf(box.Handle(), IDC_MESSAGEBOX_ICON);
        const RECT rcText = ClientRectOf(box.Handle(), IDC_MESSAGEBOX_TEXT);
        const RECT rcYes = ClientRectOf(box.Handle(), IDYES), rcNo = ClientRectOf(box.Handle(), IDNO);
        EXPECT_NEAR(rcYes.left - rcBox.left, rcBox.right - rcNo.right, 1) << "the buttons are centred";
        EXPECT_GE(rcText.right - rcText.left, AfxGetTextWidth(box.Handle(), text.c_str())) << "the box fits its text on a line";
        EXPECT_LE(rcText.right, rcBox.right);
        EXPECT_LT(rcIcon.right, rcText.left);
        std::string error;
        EXPECT_TRUE(gtkbackend::WritePng(box.Handle(), path, error)) << error;
        Picture picture(path);
        ASSERT_TRUE(picture.Ok());
        int red = 0;
        for (int y = rcIcon.top; y < rcIcon.bottom; ++y)
            for (int x = rcIcon.left; x < rcIcon.right; ++x) {
                const uint32_t p = picture.Pixel(x, y);
                red += ((p >> 16) & 0xFF) > 180 && ((p >> 8) & 0xFF) < 80;
            }
        EXPECT_GT(red, 200) << "the error icon is drawn";
        EXPECT_GT(picture.DarkPixels(rcText), 20) << "the message is drawn";
        box.Answer(IDNO);
    });
    EXPECT_EQ(AfxMessageBox(text.c_str(), MB_YESNO | MB_ICONERROR), IDNO);
}

// A long list view shows its rows from the framework as it draws them, and a
// change of one row's text shows without the list being filled again.
TEST_F(GtkBackendTest, ListViewShowsTheFrameworksRowsAndTheirChanges) {
    DialogTemplate tmpl = MakeTemplate(970, 200, 120, "GTK rows");
    AddItem(tmpl, 301, WC_LISTVIEW, WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, "", 5, 5, 190, 110);
    CDialog dlg;
    dlg.InitModalIndirect(&tmpl);
    const std::string before = ::testing::TempDir() + "gtk-rows-before.png", after = ::testing::TempDir() + "gtk-rows-after.png";
    automation::PushModalHandler([&](automation::ModalWindow& w) {
        CListCtrl list;
        list.Attach(w.ControlHandle(301));
        CListCtrl* pList = &list;
        pList->InsertColumn(0, "Code", LVCFMT_LEFT, 120);
        for (int i = 0; i < 5000; ++i) pList->InsertItem(i, ("row " + std::to_string(i)).c_str());
        std::string error;
        EXPECT_TRUE(gtkbackend::WritePng(w.Handle(), before, error)) << error;
        pList->SetItemText(0, 0, "████████████");
        pList->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
        EXPECT_TRUE(gtkbackend::WritePng(w.Handle(), after, error)) << error;
        list.Detach();
        w.PressKey(automation::Key::Escape);
    });
    dlg.DoModal();
    Picture a(before), b(after);
    ASSERT_TRUE(a.Ok() && b.Ok());
    const RECT rcRows{10, 10, 180, 200};
    EXPECT_GT(a.DarkPixels(rcRows), 100) << "the rows' texts are drawn";
    EXPECT_GT(b.DarkPixels(rcRows), a.DarkPixels(rcRows) + 100) << "the changed row shows";
    EXPECT_GT(b.BluePixels(rcRows), a.BluePixels(rcRows) + 100) << "the selected row shows";
}

// A list view marks a selected row on its item's cell alone, or across the
// row with full-row selection, and draws grid lines only when asked to.
TEST_F(GtkBackendTest, ListViewDrawsSelectionAndGridLinesAsItsExtendedStylesSay) {
    constexpr int kList = 301;
    DialogTemplate tmpl = MakeTemplate(970, 200, 120, "GTK list styles");
    AddItem(tmpl, kList, WC_LISTVIEW, WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, "", 5, 5, 190, 110);
    CDialog dlg;
    dlg.InitModalIndirect(&tmpl);
    const std::string plain = ::testing::TempDir() + "gtk-list-plain.png", styled = ::testing::TempDir() + "gtk-list-styled.png";
    RECT rcFirst{}, rcSecond{}, rcGrid{};
    automation::PushModalHandler([&](automation::ModalWindow& w) {
        CListCtrl list;
        list.Attach(w.ControlHandle(kList));
        list.InsertColumn(0, "Code", LVCFMT_LEFT, 100);
        list.InsertColumn(1, "Name", LVCFMT_LEFT, 100);
        for (int i = 0; i < 5; ++i) list.InsertItem(i, "");
        list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        // Row 1's two cells and the empty band between rows 3 and 4 (where a
        // grid line runs), in the dialog's client coordinates, kept off the
        // cells' edges.
        RECT rcRow{}, rcRow3{};
        ::SendMessage(list.m_hWnd, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rcRow));
        ::SendMessage(list.m_hWnd, LVM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&rcRow3));
        POINT origin{0, 0}, dialog{0, 0};
        ::ClientToScreen(list.m_hWnd, &origin);
        ::ClientToScreen(w.Handle(), &dialog);
        origin = POINT{origin.x - dialog.x, origin.y - dialog.y};
        rcFirst = RECT{origin.x + 10, origin.y + rcRow.top + 4, origin.x + 90, origin.y + rcRow.bottom - 4};
        rcSecond = RECT{origin.x + 110, rcFirst.top, origin.x + 190, rcFirst.bottom};
        rcGrid = RECT{origin.x + 10, origin.y + rcRow3.bottom - 2, origin.x + 90, origin.y + rcRow3.bottom + 2};
        std::string error;
        EXPECT_TRUE(gtkbackend::WritePng(w.Handle(), plain, error)) << error;
        list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        EXPECT_TRUE(gtkbackend::WritePng(w.Handle(), styled, error)) << error;
        list.Detach();
        w.PressKey(automation::Key::Escape);
    });
    dlg.DoModal();
    Picture a(plain), b(styled);
    ASSERT_TRUE(a.Ok() && b.Ok());
    const auto area = [](const RECT& rc) { return static_cast<int>((rc.right - rc.left) * (rc.bottom - rc.top)); };
    EXPECT_EQ(a.BluePixels(rcFirst), area(rcFirst)) << "the item's cell is marked";
    EXPECT_EQ(a.BluePixels(rcSecond), 0) << "without full-row selection the subitem is not";
    EXPECT_EQ(a.ColourPixels(rcGrid, RGB(255, 255, 255)), area(rcGrid)) << "no grid lines";
    EXPECT_EQ(b.BluePixels(rcSecond), area(rcSecond)) << "with full-row selection the whole row is marked";
    EXPECT_LT(b.ColourPixels(rcGrid, RGB(255, 255, 255)), area(rcGrid)) << "grid lines";
}

// Widgets follow what the product sets; those updates never come back to
// the framework as the person's input (no click, no selection change).
TEST_F(GtkBackendTest, ProgrammaticChangesDoNotComeBackAsInput) {
    CProbeDialog dlg;
    const std::string path = ::testing::TempDir() + "gtk-programmatic.png";
    std::vector<std::pair<int, UINT>> echoes;
    automation::PushModalHandler([&](automation::ModalWindow& w) {
        std::string error;
        EXPECT_TRUE(gtkbackend::WritePng(w.Handle(), path, error)) << error;
        dlg.m_commands.clear();
        ::CheckDlgButton(w.Handle(), IDC_DAILY, BST_CHECKED);
        ::SendDlgItemMessage(w.Handle(), IDC_KIND, CB_SETCURSEL, 2, 0);
        ::SendDlgItemMessage(w.Handle(), IDC_LIST, LB_SETCURSEL, 4, 0);
        ::EnableWindow(::GetDlgItem(w.Handle(), IDC_PUSH), FALSE);
        // Drawing the picture brings every widget in step and runs GTK's
        // pending events, echoes of the updates included.
        EXPECT_TRUE(gtkbackend::WritePng(w.Handle(), path, error)) << error;
        echoes = dlg.m_commands;
        EXPECT_EQ(w.Control(IDC_DAILY).checked, static_cast<int>(BST_CHECKED));
        EXPECT_EQ(w.Control(IDC_KIND).curSel, 2);
        EXPECT_EQ(w.Control(IDC_LIST).curSel, 4);
        w.Cancel();
    });
    dlg.DoModal();
    EXPECT_TRUE(echoes.empty()) << "first echo: control " << echoes.front().first << " code " << echoes.front().second;
    Picture picture(path);
    ASSERT_TRUE(picture.Ok());
}

// Real input: a click on the list's second row and a wheel turn over it, a
// click on the check box, a click into the edit, typed text, Tab to the push button, Return on it,
// then a click on OK. The edit's text, the button's press and
// the focus that Tab moved are read back from the framework.
TEST_F(GtkBackendTest, RealPointerAndKeysReachTheFramework) {
    CXdoTool xdo;
    if (!xdo.Found()) GTEST_SKIP() << "xdotool is not installed";
    CProbeDialog dlg(kInputCaption);
    dlg.m_onInit = [&](CProbeDialog& d) {
        const POINT edit = d.Centre(IDC_NAME), ok = d.Centre(IDOK);
        const RECT list = ClientRectOf(d.m_hWnd, IDC_LIST);
        const int rowHeight = static_cast<int>(::SendDlgItemMessage(d.m_hWnd, IDC_LIST, LB_GETITEMHEIGHT, 0, 0));
        const std::string rowX = std::to_string(list.left + 10), rowY = std::to_string(list.top + rowHeight + rowHeight / 2);
        const POINT daily = d.Centre(IDC_DAILY);
        xdo.Start(d.m_hWnd, {"mousemove",
                             "--window",
                             "%1",
                             rowX,
                             rowY,
                             "click",
                             "1",
                             "click",
                             "5",
                             "mousemove",
                             "--window",
                             "%1",
                             std::to_string(daily.x),
                             std::to_string(daily.y),
                             "click",
                             "1",
                             "mousemove",
                             "--window",
                             "%1",
                             std::to_string(edit.x),
                             std::to_string(edit.y),
                             "click",
                             "1",
                             "key",
                             "--delay",
                             "20",
                             "a",
                             "b",
                             "c",
                             "Tab",
                             "Return",
                             "mousemove",
                             "--window",
                             "%1",
                             std::to_string(ok.x),
                             std::to_string(ok.y),
                             "click",
                             "1"});
    };
    ASSERT_EQ(dlg.DoModal(), IDOK) << xdo.Failure();
    EXPECT_STREQ(dlg.m_strName, "abc");
    EXPECT_EQ(dlg.m_nPushes, 1);
    EXPECT_EQ(dlg.m_nFocusAtPush, IDC_PUSH) << "Tab moved the focus through the dialog manager";
    EXPECT_EQ(dlg.m_nListSel, 1) << "the click picked the second row";
    EXPECT_EQ(dlg.m_nListTop, 3) << "the wheel scrolled three rows";
    EXPECT_EQ(dlg.m_nDailyAtOk, BST_CHECKED) << "the click checked the box";
}

// An owner-drawn button's pixels are its DrawItem's, in its rectangle only,
// and follow its state (the focus) as the framework reports it.
TEST_F(GtkBackendTest, OwnerDrawnButtonIsPaintedByItsDrawItem) {
    CButtonProbeDialog dlg(BS_OWNERDRAW);
    const std::string unfocused = ::testing::TempDir() + "gtk-button.png";
    const std::string focused = ::testing::TempDir() + "gtk-button-focused.png";
    RECT rcButton{};
    automation::PushModalHandler([&](automation::ModalWindow& w) {
        rcButton = ClientRectOf(w.Handle(), IDC_ICON);
        std::string error;
        EXPECT_TRUE(w.Focus(IDOK));
        EXPECT_TRUE(gtkbackend::WritePng(w.Handle(), unfocused, error)) << error;
        EXPECT_TRUE(w.Focus(IDC_ICON));
        EXPECT_TRUE(gtkbackend::WritePng(w.Handle(), focused, error)) << error;
        EXPECT_TRUE(w.Click(IDC_ICON));
        w.Cancel();
    });
    dlg.DoModal();
    EXPECT_GT(dlg.m_button.m_nDrawn, 0);
    EXPECT_EQ(dlg.m_nClicks, 1);
    Picture a(unfocused), b(focused);
    ASSERT_TRUE(a.Ok() && b.Ok());
    const int area = (rcButton.right - rcButton.left) * (rcButton.bottom - rcButton.top);
    EXPECT_EQ(a.ColourPixels(rcButton, kButtonColour), area) << "the whole button is DrawItem's";
    EXPECT_EQ(a.ColourPixels(RECT{0, 0, a.Width(), a.Height()}, kButtonColour), area) << "and nothing outside it";
    EXPECT_EQ(b.ColourPixels(rcButton, kFocusedButtonColour), area) << "the focus repaints it";
}

// A push button that becomes owner-drawn while shown (as icon buttons do
// when they get their image) is drawn by its owner from then on.
TEST_F(GtkBackendTest, ButtonMadeOwnerDrawnWhileShownIsPaintedByItsDrawItem) {
    CButtonProbeDialog dlg(BS_PUSHBUTTON);
    const std::string before = ::testing::TempDir() + "gtk-push.png";
    const std::string after = ::testing::TempDir() + "gtk-push-owner.png";
    RECT rcButton{};
    automation::PushModalHandler([&](automation::ModalWindow& w) {
        rcButton = ClientRectOf(w.Handle(), IDC_ICON);
        std::string error;
        EXPECT_TRUE(gtkbackend::WritePng(w.Handle(), before, error)) << error;
        dlg.m_button.SetButtonStyle(BS_OWNERDRAW);
        EXPECT_TRUE(gtkbackend::WritePng(w.Handle(), after, error)) << error;
        w.Cancel();
    });
    dlg.DoModal();
    Picture a(before), b(after);
    ASSERT_TRUE(a.Ok() && b.Ok());
    EXPECT_EQ(a.ColourPixels(rcButton, kButtonColour), 0) << "a push button is GTK's";
    EXPECT_EQ(b.ColourPixels(rcButton, kButtonColour), (rcButton.right - rcButton.left) * (rcButton.bottom - rcButton.top));
}

// Only the checked radio button of a group shows checked, before and after a
// click moves the check (each radio is shown alone: the framework unchecks).
TEST_F(GtkBackendTest, RadioButtonsShowTheFrameworksCheck) {
    CRadioProbeDialog dlg;
    const std::string before = ::testing::TempDir() + "gtk-radio.png";
    const std::string after = ::testing::TempDir() + "gtk-radio-clicked.png";
    RECT rcFirst{}, rcSecond{};
    automation::PushModalHandler([&](automation::ModalWindow& w) {
        rcFirst = ClientRectOf(w.Handle(), IDC_FIRST_RADIO);
        rcSecond = ClientRectOf(w.Handle(), IDC_SECOND_RADIO);
        std::string error;
        EXPECT_TRUE(gtkbackend::WritePng(w.Handle(), before, error)) << error;
        EXPECT_TRUE(w.Click(IDC_SECOND_RADIO));
        EXPECT_EQ(w.Control(IDC_FIRST_RADIO).checked, static_cast<int>(BST_UNCHECKED));
        EXPECT_EQ(w.Control(IDC_SECOND_RADIO).checked, static_cast<int>(BST_CHECKED));
        EXPECT_TRUE(gtkbackend::WritePng(w.Handle(), after, error)) << error;
        w.Cancel();
    });
    dlg.DoModal();
    Picture a(before), b(after);
    ASSERT_TRUE(a.Ok() && b.Ok());
    EXPECT_GT(a.BluePixels(rcFirst), 10);
    EXPECT_EQ(a.BluePixels(rcSecond), 0) << "the unchecked radio shows unchecked";
    EXPECT_EQ(b.BluePixels(rcFirst), 0) << "the click unchecked the first";
    EXPECT_GT(b.BluePixels(rcSecond), 10);
}

// A real click on an owner-drawn button (press and release over it) reaches
// the framework as the button's click; a press released outside does not.
TEST_F(GtkBackendTest, RealClickOnAnOwnerDrawnButtonReachesTheFramework) {
    CXdoTool xdo;
    if (!xdo.Found()) GTEST_SKIP() << "xdotool is not installed";
    CButtonProbeDialog dlg(BS_OWNERDRAW, kInputCaption);
    dlg.m_onInit = [&](CButtonProbeDialog& d) {
        const RECT button = ClientRectOf(d.m_hWnd, IDC_ICON), ok = ClientRectOf(d.m_hWnd, IDOK);
        const std::string x = std::to_string((button.left + button.right) / 2);
        const std::string y = std::to_string((button.top + button.bottom) / 2);
        const std::string below = std::to_string(button.bottom + 20);
        xdo.Start(d.m_hWnd, {"mousemove",
                             "--window",
                             "%1",
                             x,
                             y,
                             "click",
                             "1",
                             "mousedown",
                             "1",
                             "mousemove",
                             "--window",
                             "%1",
                             x,
                             below,
                             "mouseup",
                             "1",
                             "mousemove",
                             "--window",
                             "%1",
                             std::to_string((ok.left + ok.right) / 2),
                             std::to_string((ok.top + ok.bottom) / 2),
                             "click",
                             "1"});
    };
    ASSERT_EQ(dlg.DoModal(), IDOK) << xdo.Failure();
    EXPECT_EQ(dlg.m_nClicks, 1);
}

// The focus rectangle of a list view given the focus by a real Tab and then
// clicked on a row stands round the framework's focused row, not round the
// row GTK's own cursor took when the list got the focus (the first). The rows
// have no text, so that only the focus rectangle can mark the white rows; the
// picture is taken when the click's NM_CLICK arrives, which ends the dialog.
TEST_F(GtkBackendTest, RealFocusShowsTheFocusRectangleOnTheFrameworksFocusedRow) {
    CXdoTool xdo(kFocusRowCaption);
    if (!xdo.Found()) GTEST_SKIP() << "xdotool is not installed";
    constexpr int kList = 301;
    DialogTemplate tmpl = MakeTemplate(972, 200, 120, kFocusRowCaption);
    AddItem(tmpl, kList, WC_LISTVIEW, WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL, "", 5, 5, 150,
            110);
    AddItem(tmpl, IDOK, WC_BUTTON, WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 160, 5, 35, 14);
    struct CFocusRowDialog : CDialog {
        std::function<void(HWND)> onInit;
        std::string path = ::testing::TempDir() + "gtk-focus-row.png";
        bool bWritten = false;
        BOOL OnInitDialog() override {
            CDialog::OnInitDialog();
            CListCtrl list;
            list.Attach(::GetDlgItem(m_hWnd, kList));
            list.InsertColumn(0, "Code", LVCFMT_LEFT, 120);
            for (int i = 0; i < 5; ++i) list.InsertItem(i, "");
            list.Detach();
            onInit(m_hWnd);
            ::SetFocus(::GetDlgItem(m_hWnd, IDOK));
            return FALSE;
        }
        BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
            const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
            if (pHeader->idFrom == kList && pHeader->code == NM_CLICK && !bWritten) {
                std::string error;
                bWritten = gtkbackend::WritePng(m_hWnd, path, error);
                EndDialog(IDOK);
                return TRUE;
            }
            return CDialog::OnNotify(wParam, lParam, pResult);
        }
    } dlg;
    dlg.InitModalIndirect(&tmpl);
    RECT rcList{};
    dlg.onInit = [&](HWND hDlg) {
        // Tab takes the focus from OK to the list, as a person would; then
        // the pointer clicks row 3.
        rcList = ClientRectOf(hDlg, kList);
        CListCtrl list;
        list.Attach(::GetDlgItem(hDlg, kList));
        RECT rcRow{};
        ::SendMessage(list.m_hWnd, LVM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&rcRow));
        list.Detach();
        xdo.Start(hDlg, {"key", "--delay", "60", "Tab", "mousemove", "--window", "%1", std::to_string(rcList.left + 30),
                         std::to_string(rcList.top + (rcRow.top + rcRow.bottom) / 2), "click", "1"});
    };
    ASSERT_EQ(dlg.DoModal(), IDOK) << xdo.Failure();
    ASSERT_TRUE(dlg.bWritten);
    Picture picture(dlg.path);
    ASSERT_TRUE(picture.Ok());
    // Row 3's band is the blue one; the rows above and below it are as high.
    int top = -1, bottom = -1;
    for (int y = rcList.top + 2; y < rcList.bottom; ++y) {
        if (picture.BluePixels(RECT{rcList.left + 4, y, rcList.left + 60, y + 1}) < 40) continue;
        if (top < 0) top = y;
        bottom = y + 1;
    }
    const int nRowHeight = bottom - top;
    ASSERT_GT(nRowHeight, 4) << "the clicked row 3 is selected";
    top -= 3 * nRowHeight;
    for (int row : {0, 1, 2, 4}) {
        const RECT band{rcList.left + 4, top + row * nRowHeight, rcList.right - 4, top + (row + 1) * nRowHeight};
        const int area = (band.right - band.left) * (band.bottom - band.top);
        EXPECT_EQ(picture.ColourPixels(band, RGB(255, 255, 255)), area) << "no focus rectangle on row " << row;
    }
}

namespace {

// Keys as a Windows user presses them, from real X input: Up in an edit with
// an up-down buddy steps it (the focus stays), a multi-line edit takes
// several lines, F4 and Alt+Down open a drop-down list whose arrows then
// move its choice, and Return closes it before Return presses OK.
void PlayKeysInEditsAndDropDownList() {
    CXdoTool xdo(kKeysCaption);
    constexpr int kNumber = 401, kSpin = 402, kNotes = 403, kKind = 404;
    DialogTemplate tmpl = MakeTemplate(971, 200, 120, kKeysCaption);
    AddItem(tmpl, kNumber, WC_EDIT, WS_TABSTOP | WS_BORDER, "", 5, 5, 50, 12);
    AddItem(tmpl, kSpin, UPDOWN_CLASS, UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_SETBUDDYINT, "", 55, 5, 10, 12);
    AddItem(tmpl, kNotes, WC_EDIT, WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN, "", 5, 22, 120, 40);
    AddItem(tmpl, kKind, WC_COMBOBOX, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, "", 5, 68, 80, 60);
    AddItem(tmpl, IDOK, WC_BUTTON, WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 140, 5, 50, 14);
    struct CKeysDialog : CDialog {
        std::function<void(HWND)> onInit;
        CString number, notes;
        int kind = -1;
        BOOL OnInitDialog() override {
            CDialog::OnInitDialog();
            ::SendDlgItemMessage(m_hWnd, 402, UDM_SETRANGE32, 0, 100);
            ::SendDlgItemMessage(m_hWnd, 402, UDM_SETPOS32, 0, 20);
            for (const char* k : {"Tick", "Minute", "Day", "Week"})
                ::SendDlgItemMessage(m_hWnd, 404, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(k));
            ::SendDlgItemMessage(m_hWnd, 404, CB_SETCURSEL, 0, 0);
            onInit(m_hWnd);
            return TRUE;
        }
        // Read as they change, so that a failed run still says how far it got.
        BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
            GetDlgItemText(401, number);
            GetDlgItemText(403, notes);
            kind = static_cast<int>(::SendDlgItemMessage(m_hWnd, 404, CB_GETCURSEL, 0, 0));
            return CDialog::OnCommand(wParam, lParam);
        }
    } dlg;
    dlg.InitModalIndirect(&tmpl);
    dlg.onInit = [&](HWND hDlg) {
        auto centre = [&](int id) {
            const RECT rc = ClientRectOf(hDlg, id);
            return std::vector<std::string>{
                "mousemove", "--window", "%1", std::to_string((rc.left + rc.right) / 2), std::to_string((rc.top + rc.bottom) / 2),
                "click",     "1"};
        };
        std::vector<std::string> commands = centre(kNumber);
        for (const char* k : {"key", "--delay", "30", "Up", "Up", "Up", "Down"}) commands.push_back(k);
        for (const std::string& c : centre(kNotes)) commands.push_back(c);
        for (const char* k : {"key", "--delay", "30", "a", "b", "Return", "c", "d"}) commands.push_back(k);
        // Tab leaves the notes for the list: F4 opens it, Down moves, Return closes;
        // Alt+Down opens it again, Down, Return; then Return presses OK.
        for (const char* k : {"key", "--delay", "60", "Tab", "F4", "Down", "Return", "alt+Down", "Down", "Return", "Return"})
            commands.push_back(k);
        xdo.Start(hDlg, commands);
    };
    const INT_PTR result = dlg.DoModal();
    EXPECT_STREQ(dlg.number, "22") << "Up stepped the buddy's up-down, Down back";
    EXPECT_STREQ(dlg.notes, "ab\r\ncd") << "the multi-line edit took two lines";
    EXPECT_EQ(dlg.kind, 2) << "each opened list moved its choice one down";
    ASSERT_EQ(result, IDOK) << xdo.Failure();
}

}  // namespace

TEST_F(GtkBackendTest, RealKeysInEditsAndDropDownListsActAsOnWindows) {
    if (!CXdoTool().Found()) GTEST_SKIP() << "xdotool is not installed";
    PlayKeysInEditsAndDropDownList();
}

// The same dialog again at once: the Return that pressed the first one's OK
// has gone up, so the second one's Returns (in its edit, in its list, on its
// OK) all reach it.
TEST_F(GtkBackendTest, RealKeysActAlikeInADialogOpenedRightAfterOneEndedByReturn) {
    if (!CXdoTool().Found()) GTEST_SKIP() << "xdotool is not installed";
    PlayKeysInEditsAndDropDownList();
    PlayKeysInEditsAndDropDownList();
}

// A BS_BITMAP push button and an SS_BITMAP static draw the framework's
// bitmaps where it places them, and a new bitmap replaces the one shown.
TEST_F(GtkBackendTest, BitmapButtonAndPictureStaticDrawTheirBitmaps) {
    constexpr int kBitmapButton = 120, kPicture = 121;
    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 160, 0), blue = RGB(0, 0, 255);
    // 12x12 squares: top colour everywhere but the bottom right quarter.
    auto make = [](char top, char bottom) {
        std::string text = "BITMAP 12 12\nCOLOR r FF0000\nCOLOR g 00A000\nCOLOR b 0000FF\nPIXELS\n";
        for (int y = 0; y < 12; ++y) text += std::string(6, top) + std::string(6, y < 6 ? top : bottom) + "\n";
        return text;
    };
    CBitmap quadrants, greenSquare;
    ASSERT_TRUE(quadrants.LoadFromText(make('r', 'b')));
    ASSERT_TRUE(greenSquare.LoadFromText(make('g', 'g')));
    DialogTemplate tmpl = ProbeTemplate();
    tmpl.items = {
        MakeItem(IDCANCEL, WC_BUTTON, WS_TABSTOP | BS_PUSHBUTTON, "Cancel", 140, 10, 50, 14),
        MakeItem(kBitmapButton, WC_BUTTON, WS_TABSTOP | BS_PUSHBUTTON | BS_BITMAP, "Text", 10, 10, 40, 24),
        MakeItem(kPicture, WC_STATIC, SS_BITMAP, "", 10, 50, 40, 24),
    };
    CDialog dlg;
    dlg.InitModalIndirect(&tmpl);
    const std::string before = ::testing::TempDir() + "gtk-bitmaps.png";
    const std::string after = ::testing::TempDir() + "gtk-bitmaps-changed.png";
    RECT rcButton{}, rcPicture{};
    automation::PushModalHandler([&](automation::ModalWindow& w) {
        ::SendMessage(w.ControlHandle(kBitmapButton), BM_SETIMAGE, IMAGE_BITMAP,
                      reinterpret_cast<LPARAM>(greenSquare.GetSafeHandle()));
        ::SendMessage(w.ControlHandle(kPicture), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(quadrants.GetSafeHandle()));
        rcButton = ClientRectOf(w.Handle(), kBitmapButton);
        rcPicture = ClientRectOf(w.Handle(), kPicture);
        std::string error;
        EXPECT_TRUE(gtkbackend::WritePng(w.Handle(), before, error)) << error;
        ::SendMessage(w.ControlHandle(kPicture), STM_SETIMAGE, IMAGE_BITMAP,
                      reinterpret_cast<LPARAM>(greenSquare.GetSafeHandle()));
        EXPECT_TRUE(gtkbackend::WritePng(w.Handle(), after, error)) << error;
        w.Cancel();
    });
    dlg.DoModal();
    Picture a(before), b(after);
    ASSERT_TRUE(a.Ok() && b.Ok());
    EXPECT_EQ(rcPicture.right - rcPicture.left, 12) << "the picture takes its bitmap's size";
    const auto rgb = [](COLORREF c) { return static_cast<uint32_t>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c)); };
    EXPECT_EQ(a.Pixel(rcPicture.left, rcPicture.top), rgb(red)) << "the static draws its bitmap from its top left";
    EXPECT_EQ(a.Pixel(rcPicture.left + 11, rcPicture.top + 11), rgb(blue));
    EXPECT_EQ(a.Pixel((rcButton.left + rcButton.right) / 2, (rcButton.top + rcButton.bottom) / 2), rgb(green))
        << "the button draws its bitmap in its middle";
    EXPECT_EQ(a.ColourPixels(rcButton, green), 144) << "the whole bitmap, once";
    EXPECT_EQ(a.DarkPixels(RECT{rcButton.left + 2, rcButton.top + 2, rcButton.right - 2, rcButton.bottom - 2}), 144)
        << "a BS_BITMAP button shows no text: its only dark pixels are the bitmap's";
    EXPECT_EQ(b.Pixel(rcPicture.left, rcPicture.top), rgb(green)) << "the new bitmap replaces the old";
    EXPECT_EQ(b.ColourPixels(rcPicture, red), 0);
}

namespace {

// Dialog A is ended by one real key (Return on its default OK, or Escape),
// which the person holds down a while: dialog B opens at once in the same
// process, the key repeats there until the person lets it go, then the
// person types into B's multi-line edit and clicks B's OK. The edit would
// take the held Return, Escape would cancel B. Returns A's result, B's result and B's text.
struct ClosingKeyRun {
    INT_PTR first = 0, second = 0;
    CString notes;
    std::string failure;
};

ClosingKeyRun CloseOneDialogByKeyThenOpenAnother(const char* key) {
    ClosingKeyRun run;
    // Captions of their own per key, which no other window carries.
    const std::string firstCaption = std::string("GTK ") + key + " closing probe";
    const std::string nextCaption = std::string("GTK after ") + key + " probe";
    // The key starts up on the display, whatever input before left it in.
    {
        gchar* argv[] = {const_cast<gchar*>("xdotool"), const_cast<gchar*>("keyup"), const_cast<gchar*>(key), nullptr};
        g_spawn_sync(nullptr, argv, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    {
        CXdoTool xdo(firstCaption.c_str());
        DialogTemplate tmpl = MakeTemplate(973, 120, 50, firstCaption);
        AddItem(tmpl, IDOK, WC_BUTTON, WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 10, 10, 45, 14);
        AddItem(tmpl, IDCANCEL, WC_BUTTON, WS_TABSTOP | BS_PUSHBUTTON, "Cancel", 65, 10, 45, 14);
        struct CFirstDialog : CDialog {
            std::function<void(HWND)> onInit;
            BOOL OnInitDialog() override {
                CDialog::OnInitDialog();
                onInit(m_hWnd);
                return TRUE;
            }
        } dlg;
        dlg.InitModalIndirect(&tmpl);
        dlg.onInit = [&](HWND hDlg) { xdo.Start(hDlg, {"keydown", key}); };
        run.first = dlg.DoModal();
        run.failure = xdo.Failure();
    }
    constexpr int kNotes = 501;
    CXdoTool xdo(nextCaption.c_str());
    DialogTemplate tmpl = MakeTemplate(974, 160, 60, nextCaption);
    AddItem(tmpl, kNotes, WC_EDIT, WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN, "", 5, 5, 90, 40);
    AddItem(tmpl, IDOK, WC_BUTTON, WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 105, 5, 45, 14);
    AddItem(tmpl, IDCANCEL, WC_BUTTON, WS_TABSTOP | BS_PUSHBUTTON, "Cancel", 105, 25, 45, 14);
    struct CNextDialog : CDialog {
        std::function<void(HWND)> onInit;
        CString notes;
        BOOL OnInitDialog() override {
            CDialog::OnInitDialog();
            onInit(m_hWnd);
            ::SetFocus(::GetDlgItem(m_hWnd, 501));
            return FALSE;
        }
        // Read as the dialog ends, whichever way it ends.
        BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
            GetDlgItemText(501, notes);
            return CDialog::OnCommand(wParam, lParam);
        }
    } dlg;
    dlg.InitModalIndirect(&tmpl);
    dlg.onInit = [&](HWND hDlg) {
        const RECT rc = ClientRectOf(hDlg, IDOK);
        // The key has been down past the display's auto-repeat delay when it
        // goes up.
        // Then B's own keys reach it: Return among them, once it went down
        // in B.
        xdo.Start(hDlg, {"sleep", "1", "keyup", key, "key", "--delay", "30", "a", "Return", "b", "mousemove", "--window", "%1",
                         std::to_string((rc.left + rc.right) / 2), std::to_string((rc.top + rc.bottom) / 2), "click", "1"});
    };
    run.second = dlg.DoModal();
    run.notes = dlg.notes;
    if (run.failure.empty()) run.failure = xdo.Failure();
    return run;
}

}  // namespace

// A Return that presses one dialog's OK is that dialog's alone: the next
// dialog, opened at once while it is still held, gets no line in its edit
// from it, takes Return again once the key went down in it, and stays open
// until its own OK is clicked.
TEST_F(GtkBackendTest, ReturnThatEndsADialogDoesNotReachTheNextOne) {
    if (!CXdoTool().Found()) GTEST_SKIP() << "xdotool is not installed";
    const ClosingKeyRun run = CloseOneDialogByKeyThenOpenAnother("Return");
    EXPECT_EQ(run.first, IDOK) << run.failure;
    EXPECT_EQ(run.second, IDOK) << run.failure;
    EXPECT_STREQ(run.notes, "a\r\nb") << "the next dialog's edit took only its own keys";
}

// The same for an Escape that cancels a dialog: the next one is not
// cancelled by it.
TEST_F(GtkBackendTest, EscapeThatEndsADialogDoesNotReachTheNextOne) {
    if (!CXdoTool().Found()) GTEST_SKIP() << "xdotool is not installed";
    const ClosingKeyRun run = CloseOneDialogByKeyThenOpenAnother("Escape");
    EXPECT_EQ(run.first, IDCANCEL) << run.failure;
    EXPECT_EQ(run.second, IDOK) << run.failure << "; the next dialog was not cancelled";
    EXPECT_STREQ(run.notes, "a\r\nb") << "the next dialog's edit took only its own keys";
}

namespace {

constexpr const char* kLongListCaption = "GTK long list probe";
constexpr const char* kDoubleClickCaption = "GTK double click probe";
constexpr int kPlainList = 501, kOwnerList = 502, kRows = 200000, kTopRow = 70000;

// Two list boxes of 200,000 rows scrolled past row 65,536, one plain and one
// owner-drawn, and OK; OK keeps what each selected.
struct CLongListDialog : CDialog {
    DialogTemplate tmpl = MakeTemplate(972, 200, 120, kLongListCaption);
    std::function<void(HWND)> onInit;
    int plainSel = -1, ownerSel = -1;
    CColourListBox owner;
    CLongListDialog() {
        AddItem(tmpl, kPlainList, WC_LISTBOX, WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, "", 5, 5,
                80, 80);
        AddItem(tmpl, kOwnerList, WC_LISTBOX,
                WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT, "",
                95, 5, 80, 80);
        AddItem(tmpl, IDOK, WC_BUTTON, WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 140, 95, 50, 14);
        InitModalIndirect(&tmpl);
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        owner.SubclassDlgItem(kOwnerList, this);
        for (int id : {kPlainList, kOwnerList}) {
            HWND hList = ::GetDlgItem(m_hWnd, id);
            for (int i = 0; i < kRows; ++i)
                ::SendMessage(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
            ::SendMessage(hList, LB_SETTOPINDEX, kTopRow, 0);
        }
        onInit(m_hWnd);
        return TRUE;
    }
    void OnOK() override {
        plainSel = static_cast<int>(::SendDlgItemMessage(m_hWnd, kPlainList, LB_GETCURSEL, 0, 0));
        ownerSel = static_cast<int>(::SendDlgItemMessage(m_hWnd, kOwnerList, LB_GETCURSEL, 0, 0));
        CDialog::OnOK();
    }
};

// The xdotool commands of a click at the centre of row `row` of list box id
// counted from its top row.
std::vector<std::string> ClickOnShownRow(HWND hDlg, int id, int row, int clicks = 1) {
    const RECT rc = ClientRectOf(hDlg, id);
    const int height = static_cast<int>(::SendDlgItemMessage(hDlg, id, LB_GETITEMHEIGHT, 0, 0));
    return {"mousemove",
            "--window",
            "%1",
            std::to_string(rc.left + 10),
            std::to_string(rc.top + 2 + row * height + height / 2),
            "click",
            "--repeat",
            std::to_string(clicks),
            "--delay",
            "80",
            "1"};
}

std::vector<std::string> ClickOn(HWND hDlg, int id) {
    const RECT rc = ClientRectOf(hDlg, id);
    return {"mousemove", "--window", "%1", std::to_string((rc.left + rc.right) / 2), std::to_string((rc.top + rc.bottom) / 2),
            "click",     "1"};
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& more) { to.insert(to.end(), more.begin(), more.end()); }

}  // namespace

// A click on a row past 65,535 selects that row, in a plain and in an
// owner-drawn list box.
TEST_F(GtkBackendTest, RealClickOnARowPast65535SelectsThatRow) {
    CXdoTool xdo(kLongListCaption);
    if (!xdo.Found()) GTEST_SKIP() << "xdotool is not installed";
    CLongListDialog dlg;
    dlg.onInit = [&](HWND hDlg) {
        std::vector<std::string> commands = ClickOnShownRow(hDlg, kPlainList, 2);
        Append(commands, ClickOnShownRow(hDlg, kOwnerList, 3));
        Append(commands, ClickOn(hDlg, IDOK));
        xdo.Start(hDlg, commands);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK) << xdo.Failure();
    EXPECT_EQ(dlg.plainSel, kTopRow + 2);
    EXPECT_EQ(dlg.ownerSel, kTopRow + 3);
}

// Real input on a list view of 100,000 rows: a wheel step over it scrolls
// the framework's rows by three, and a click at the bottom of the scroll
// bar's trough takes its top row past 65,535 (further than a scroll bar
// position of 16 bits reaches). A click on a row reads the top row each time.
TEST_F(GtkBackendTest, RealWheelAndScrollBarScrollTheFrameworksListView) {
    constexpr const char* kCaption = "GTK list view scroll probe";
    CXdoTool xdo(kCaption);
    if (!xdo.Found()) GTEST_SKIP() << "xdotool is not installed";
    constexpr int kList = 301, kCount = 100000;
    DialogTemplate tmpl = MakeTemplate(973, 200, 120, kCaption);
    AddItem(tmpl, kList, WC_LISTVIEW, WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_OWNERDATA, "", 5, 5, 150, 110);
    struct CScrollDialog : CDialog {
        std::function<void(HWND)> onInit;
        std::vector<int> topsAtClicks;
        BOOL OnInitDialog() override {
            CDialog::OnInitDialog();
            CListCtrl list;
            list.Attach(::GetDlgItem(m_hWnd, kList));
            list.InsertColumn(0, "Code", LVCFMT_LEFT, 120);
            list.SetItemCount(kCount);
            list.Detach();
            onInit(m_hWnd);
            return TRUE;
        }
        BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
            const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
            if (pHeader->idFrom == kList && pHeader->code == NM_CLICK) {
                topsAtClicks.push_back(static_cast<int>(::SendDlgItemMessage(m_hWnd, kList, LVM_GETTOPINDEX, 0, 0)));
                if (topsAtClicks.size() == 2) EndDialog(IDOK);
                return TRUE;
            }
            return CDialog::OnNotify(wParam, lParam, pResult);
        }
    } dlg;
    dlg.InitModalIndirect(&tmpl);
    dlg.onInit = [&](HWND hDlg) {
        const RECT rcList = ClientRectOf(hDlg, kList);
        // A click at the middle of row `row`.
        const auto clickRow = [&](int row) {
            RECT rcRow{};
            ::SendDlgItemMessage(hDlg, kList, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rcRow));
            return std::vector<std::string>{"mousemove",
                                            "--window",
                                            "%1",
                                            std::to_string(rcList.left + 30),
                                            std::to_string(rcList.top + (rcRow.top + rcRow.bottom) / 2),
                                            "click",
                                            "1"};
        };
        std::vector<std::string> commands = clickRow(1);
        // The wheel first, over row 1.
        commands.insert(commands.end() - 2, {"click", "5"});
        Append(commands, {"mousemove", "--window", "%1", std::to_string(rcList.right - 5), std::to_string(rcList.bottom - 4),
                          "click", "1"});
        // Row 4: far enough from row 1 not to make a double click with it.
        Append(commands, clickRow(4));
        xdo.Start(hDlg, commands);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK) << xdo.Failure() << " (" << dlg.topsAtClicks.size() << " clicks seen)";
    EXPECT_EQ(dlg.topsAtClicks[0], 3) << "one wheel step scrolls three rows";
    EXPECT_GT(dlg.topsAtClicks[1], kCount - 100) << "the scroll bar reaches the last rows";
}

// Eight quick clicks at one place are four double clicks, as on Windows: on
// a list box row, a list view row and an owner-drawn button (whose second
// press of each pair is its double click, not a click).
TEST_F(GtkBackendTest, RealQuickClicksArePairedIntoDoubleClicksAsOnWindows) {
    CXdoTool xdo(kDoubleClickCaption);
    if (!xdo.Found()) GTEST_SKIP() << "xdotool is not installed";
    constexpr int kList = 511, kView = 512, kButton = 513;
    struct CClicksDialog : CDialog {
        DialogTemplate tmpl = MakeTemplate(973, 200, 120, kDoubleClickCaption);
        std::function<void(HWND)> onInit;
        int listDoubleClicks = 0, viewDoubleClicks = 0, viewClicks = 0, buttonClicks = 0, buttonDoubleClicks = 0;
        CColourButton button;
        CClicksDialog() {
            AddItem(tmpl, kList, WC_LISTBOX, WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, "", 5, 5,
                    60, 60);
            AddItem(tmpl, kView, WC_LISTVIEW, WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, "", 70, 5, 120, 60);
            AddItem(tmpl, kButton, WC_BUTTON, WS_TABSTOP | BS_OWNERDRAW, "", 5, 75, 40, 20);
            AddItem(tmpl, IDOK, WC_BUTTON, WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 140, 95, 50, 14);
            InitModalIndirect(&tmpl);
        }
        BOOL OnInitDialog() override {
            CDialog::OnInitDialog();
            button.SubclassDlgItem(kButton, this);
            for (int i = 0; i < 5; ++i)
                ::SendDlgItemMessage(m_hWnd, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
            CListCtrl view;
            view.Attach(::GetDlgItem(m_hWnd, kView));
            view.InsertColumn(0, "Code", LVCFMT_LEFT, 100);
            for (int i = 0; i < 5; ++i) view.InsertItem(i, std::to_string(i).c_str());
            view.Detach();
            onInit(m_hWnd);
            return TRUE;
        }
        BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
            if (LOWORD(wParam) == kList && HIWORD(wParam) == LBN_DBLCLK) ++listDoubleClicks;
            if (LOWORD(wParam) == kButton && HIWORD(wParam) == BN_CLICKED) ++buttonClicks;
            if (LOWORD(wParam) == kButton && HIWORD(wParam) == BN_DOUBLECLICKED) ++buttonDoubleClicks;
            return CDialog::OnCommand(wParam, lParam);
        }
        BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
            const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
            if (pHeader->idFrom == kView && pHeader->code == NM_DBLCLK) ++viewDoubleClicks;
            if (pHeader->idFrom == kView && pHeader->code == NM_CLICK) ++viewClicks;
            return CDialog::OnNotify(wParam, lParam, pResult);
        }
    } dlg;
    dlg.onInit = [&](HWND hDlg) {
        std::vector<std::string> commands = ClickOnShownRow(hDlg, kList, 1, 8);
        const RECT rcView = ClientRectOf(hDlg, kView), rcButton = ClientRectOf(hDlg, kButton);
        Append(commands, {"mousemove", "--window", "%1", std::to_string(rcView.left + 20),
                          std::to_string((rcView.top + rcView.bottom) / 2), "click", "--repeat", "8", "--delay", "80", "1"});
        Append(commands, {"mousemove", "--window", "%1", std::to_string((rcButton.left + rcButton.right) / 2),
                          std::to_string((rcButton.top + rcButton.bottom) / 2), "click", "--repeat", "8", "--delay", "80", "1"});
        Append(commands, ClickOn(hDlg, IDOK));
        xdo.Start(hDlg, commands);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK) << xdo.Failure();
    EXPECT_EQ(dlg.listDoubleClicks, 4);
    EXPECT_EQ(dlg.viewDoubleClicks, 4);
    EXPECT_EQ(dlg.viewClicks, 4) << "each pair's first press is a click";
    EXPECT_EQ(dlg.buttonDoubleClicks, 4);
    EXPECT_EQ(dlg.buttonClicks, 4);
}

// The open list of a drop-down list is the framework's: opened by a click it
// reaches past the dialog's bottom edge as on Windows, End shows the last
// rows, and a click on a shown row picks the row the framework shows there.
TEST_F(GtkBackendTest, RealClicksOnAnOpenDropDownListPickTheRowsItShows) {
    constexpr const char* kDropCaption = "GTK dropped list probe";
    CXdoTool xdo(kDropCaption);
    if (!xdo.Found()) GTEST_SKIP() << "xdotool is not installed";
    constexpr int kKind = 521, kItems = 30;
    DialogTemplate tmpl = MakeTemplate(974, 200, 60, kDropCaption);
    AddItem(tmpl, kKind, WC_COMBOBOX, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, "", 5, 35, 80, 120);
    AddItem(tmpl, IDOK, WC_BUTTON, WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 140, 5, 50, 14);
    struct CDropDialog : CDialog {
        std::function<void(HWND)> onInit;
        std::vector<int> picks;  // the selection after each SELCHANGE
        BOOL OnInitDialog() override {
            CDialog::OnInitDialog();
            for (int i = 0; i < kItems; ++i)
                ::SendDlgItemMessage(m_hWnd, kKind, CB_ADDSTRING, 0,
                                     reinterpret_cast<LPARAM>(("item " + std::to_string(i)).c_str()));
            ::SendDlgItemMessage(m_hWnd, kKind, CB_SETCURSEL, 0, 0);
            onInit(m_hWnd);
            return TRUE;
        }
        BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
            if (LOWORD(wParam) == kKind && HIWORD(wParam) == CBN_SELCHANGE)
                picks.push_back(static_cast<int>(::SendDlgItemMessage(m_hWnd, kKind, CB_GETCURSEL, 0, 0)));
            return CDialog::OnCommand(wParam, lParam);
        }
    } dlg;
    dlg.InitModalIndirect(&tmpl);
    int rows = 0, lastRowY = 0, clientHeight = 0;
    dlg.onInit = [&](HWND hDlg) {
        HWND hKind = ::GetDlgItem(hDlg, kKind);
        const RECT rcKind = ClientRectOf(hDlg, kKind);
        RECT rcDropped{}, rcWindow{}, rcClient{};
        ::SendMessage(hKind, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rcDropped));
        ::GetWindowRect(hKind, &rcWindow);
        ::GetClientRect(hDlg, &rcClient);
        clientHeight = rcClient.bottom;
        const int height = static_cast<int>(::SendMessage(hKind, CB_GETITEMHEIGHT, 0, 0));
        rows = (rcDropped.bottom - rcDropped.top - 2) / height;
        const int listTop = rcKind.top + (rcDropped.top - rcWindow.top) + 1;
        auto rowY = [&](int row) { return std::to_string(listTop + row * height + height / 2); };
        lastRowY = listTop + (rows - 1) * height + height / 2;
        const std::string x = std::to_string(rcKind.left + 20), fieldY = std::to_string(rcKind.top + 6);
        // Each click on the list waits for the list's window to show (then
        // finds the dialog again: positions stay relative to it).
        const std::vector<std::string> listShown = {"search",        "--sync",           "--onlyvisible",
                                                    "--name",        "^drop-down list$", "search",
                                                    "--onlyvisible", "--name",           std::string("^") + kDropCaption + "$"};
        std::vector<std::string> commands = {"mousemove", "--window", "%1", x, fieldY, "click", "1"};
        Append(commands, listShown);
        Append(commands, {"mousemove", "--window", "%1", x, rowY(rows - 1), "click", "1", "mousemove", "--window", "%1", x,
                          fieldY, "click", "1"});
        Append(commands, listShown);
        Append(commands, {"key", "End", "mousemove", "--window", "%1", x, rowY(0), "click", "1"});
        Append(commands, ClickOn(hDlg, IDOK));
        xdo.Start(hDlg, commands);
    };
    ASSERT_EQ(dlg.DoModal(), IDOK) << xdo.Failure();
    ASSERT_GT(lastRowY, clientHeight) << "the test's list reaches past the dialog";
    EXPECT_EQ(dlg.picks, (std::vector<int>{rows - 1, kItems - 1, kItems - rows}))
        << "the last shown row, End, the first row shown after End";
}

// A window inside a list box (an in-place editor as wide as the list) is cut
// at the list's client area: the list's scroll bar shows beside it as it
// does beside the other rows.
TEST_F(GtkBackendTest, AChildOfAListLeavesTheListsScrollBarShowing) {
    constexpr int kList = 531, kEditor = 532;
    DialogTemplate tmpl = MakeTemplate(975, 200, 120, "GTK list child probe");
    AddItem(tmpl, kList, WC_LISTBOX, WS_TABSTOP | WS_VSCROLL | WS_BORDER | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, "", 5, 5, 100, 100);
    CDialog dlg;
    dlg.InitModalIndirect(&tmpl);
    const std::string path = ::testing::TempDir() + "gtk-list-child.png";
    RECT rcList{}, rcEditorRow{}, rcOtherRow{};
    automation::PushModalHandler([&](automation::ModalWindow& w) {
        HWND hList = w.ControlHandle(kList);
        for (int i = 0; i < 200; ++i) ::SendMessage(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
        RECT rcClient{};
        ::SendMessage(hList, LB_GETITEMRECT, 4, reinterpret_cast<LPARAM>(&rcEditorRow));
        ::SendMessage(hList, LB_GETITEMRECT, 8, reinterpret_cast<LPARAM>(&rcOtherRow));
        ::GetClientRect(hList, &rcClient);
        ::CreateWindowEx(0, WC_EDIT, "editor", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, rcEditorRow.top, rcClient.right,
                         rcEditorRow.bottom - rcEditorRow.top, hList, kEditor);
        rcList = ClientRectOf(w.Handle(), kList);
        std::string error;
        EXPECT_TRUE(gtkbackend::WritePng(w.Handle(), path, error)) << error;
        w.Cancel();
    });
    dlg.DoModal();
    Picture picture(path);
    ASSERT_TRUE(picture.Ok());
    const int x = rcList.right - 3;
    const int editorY = rcList.top + (rcEditorRow.top + rcEditorRow.bottom) / 2,
              otherY = rcList.top + (rcOtherRow.top + rcOtherRow.bottom) / 2;
    EXPECT_EQ(picture.Pixel(x, editorY), picture.Pixel(x, otherY)) << "the scroll bar's trough shows beside the editor";
    EXPECT_NE(picture.Pixel(x, otherY), 0xFFFFFFu) << "the trough is not the rows' white";
}
