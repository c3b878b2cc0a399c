// Messages, notification codes and structures of the standard controls, the
// dialog manager and wizard property sheets, with their usual Windows values.
#pragma once

#include <cstdint>

#include "afx/Messages.h"

// Buttons
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_GETSTATE = 0x00F2;
constexpr UINT BM_SETSTATE = 0x00F3;
constexpr UINT BM_SETSTYLE = 0x00F4;
constexpr UINT BM_CLICK = 0x00F5;
constexpr UINT BM_GETIMAGE = 0x00F6;
constexpr UINT BM_SETIMAGE = 0x00F7;
// Image types of BM_SETIMAGE / STM_SETIMAGE (wParam).
constexpr WPARAM IMAGE_BITMAP = 0;
constexpr WPARAM IMAGE_ICON = 1;
constexpr UINT BST_UNCHECKED = 0;
// The check states 0 to 2 are exclusive values in the low two bits, while BST_PUSHED and BST_FOCUS
// are separate bits added to them in a BM_GETSTATE answer. A checked button held down gives 1 + 4
// = 5, so mask with 3 before comparing the check state.
constexpr UINT BST_CHECKED = 1;
constexpr UINT BST_INDETERMINATE = 2;
constexpr UINT BST_PUSHED = 4;
constexpr UINT BST_FOCUS = 8;
constexpr UINT BN_CLICKED = 0;
// Button notifications reach the parent in the high word of WM_COMMAND's wParam, with the control
// id in the low word.
constexpr UINT BN_DOUBLECLICKED = 5;
constexpr UINT BN_SETFOCUS = 6;
constexpr UINT BN_KILLFOCUS = 7;

// Edits
constexpr UINT EM_GETSEL = 0x00B0;
// wParam is the start and lParam the end of the selection; 0 and -1 select the whole text.
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_REPLACESEL = 0x00C2;
constexpr UINT EM_GETMODIFY = 0x00B8;
constexpr UINT EM_SETMODIFY = 0x00B9;
constexpr UINT EM_LIMITTEXT = 0x00C5;
// Same value as EM_LIMITTEXT, so the two cannot both be case labels in one switch.
constexpr UINT EM_SETLIMITTEXT = 0x00C5;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT EM_GETLIMITTEXT = 0x00D5;
constexpr UINT EN_SETFOCUS = 0x0100;
constexpr UINT EN_KILLFOCUS = 0x0200;
constexpr UINT EN_CHANGE = 0x0300;
// Sent before the edit redraws changed text, whereas EN_CHANGE follows the redraw.
constexpr UINT EN_UPDATE = 0x0400;
constexpr UINT EN_ERRSPACE = 0x0500;
constexpr UINT EN_MAXTEXT = 0x0501;

// Statics
constexpr UINT STM_SETICON = 0x0170;
constexpr UINT STM_GETICON = 0x0171;
constexpr UINT STM_SETIMAGE = 0x0172;
constexpr UINT STM_GETIMAGE = 0x0173;
// Equal to BN_CLICKED, so the code alone does not tell a static from a button; the control id must
// be checked too.
constexpr UINT STN_CLICKED = 0;

// List boxes
constexpr UINT LB_ADDSTRING = 0x0180;
constexpr UINT LB_INSERTSTRING = 0x0181;
// Later items move up by one index. A loop that deletes several items should run from the highest
// index down, or it skips items.
constexpr UINT LB_DELETESTRING = 0x0182;
constexpr UINT LB_SELITEMRANGEEX = 0x0183;
constexpr UINT LB_RESETCONTENT = 0x0184;
// For multiple-selection lists, with the index in lParam; LB_SETCURSEL is the single-selection
// counterpart and takes its index in wParam.
constexpr UINT LB_SETSEL = 0x0185;
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETSEL = 0x0187;
constexpr UINT LB_GETCURSEL = 0x0188;
// The message carries no buffer size, so ask LB_GETTEXTLEN first and allow one more byte for the
// terminating null.
constexpr UINT LB_GETTEXT = 0x0189;
constexpr UINT LB_GETTEXTLEN = 0x018A;
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_SELECTSTRING = 0x018C;
constexpr UINT LB_GETTOPINDEX = 0x018E;
// Matches the start of an item's text, while LB_FINDSTRINGEXACT needs the whole text. The search
// begins after the index in wParam, so -1 searches from the first item.
constexpr UINT LB_FINDSTRING = 0x018F;
constexpr UINT LB_GETSELCOUNT = 0x0190;
constexpr UINT LB_GETSELITEMS = 0x0191;
constexpr UINT LB_SETTOPINDEX = 0x0197;
constexpr UINT LB_GETITEMRECT = 0x0198;
// A stored value of -1 cannot be told from LB_ERR by the result alone.
constexpr UINT LB_GETITEMDATA = 0x0199;
constexpr UINT LB_SETITEMDATA = 0x019A;
constexpr UINT LB_SELITEMRANGE = 0x019B;
constexpr UINT LB_SETANCHORINDEX = 0x019C;
constexpr UINT LB_GETANCHORINDEX = 0x019D;
constexpr UINT LB_SETCARETINDEX = 0x019E;
constexpr UINT LB_GETCARETINDEX = 0x019F;
constexpr UINT LB_SETITEMHEIGHT = 0x01A0;
constexpr UINT LB_GETITEMHEIGHT = 0x01A1;
constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;
constexpr UINT LB_ITEMFROMPOINT = 0x01A9;
constexpr LRESULT LB_OKAY = 0;
// Index 0 is a valid item and equals LB_OKAY, so a search or selection result must be compared
// with LB_ERR, not tested for being nonzero.
constexpr LRESULT LB_ERR = -1;
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;
constexpr UINT LBN_SELCANCEL = 3;
constexpr UINT LBN_SETFOCUS = 4;
constexpr UINT LBN_KILLFOCUS = 5;

// Combo boxes
constexpr UINT CB_GETEDITSEL = 0x0140;
constexpr UINT CB_LIMITTEXT = 0x0141;
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_DELETESTRING = 0x0144;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_GETLBTEXT = 0x0148;
// Gives the length without the terminating null; a buffer for CB_GETLBTEXT needs one byte more.
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_INSERTSTRING = 0x014A;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_FINDSTRING = 0x014C;
constexpr UINT CB_SELECTSTRING = 0x014D;
// Setting the selection by message does not raise CBN_SELCHANGE, so code that relies on that
// handler must run it itself.
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_SHOWDROPDOWN = 0x014F;
constexpr UINT CB_GETITEMDATA = 0x0150;
constexpr UINT CB_SETITEMDATA = 0x0151;
constexpr UINT CB_GETDROPPEDCONTROLRECT = 0x0152;
constexpr UINT CB_GETITEMHEIGHT = 0x0154;
constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
constexpr UINT CB_GETTOPINDEX = 0x015B;
constexpr UINT CB_SETTOPINDEX = 0x015C;
constexpr LRESULT CB_OKAY = 0;
constexpr LRESULT CB_ERR = -1;
constexpr UINT CBN_SELCHANGE = 1;
// Combo and list box codes overlap without matching: 3 is CBN_SETFOCUS here but LBN_SELCANCEL for
// a list box. Read a code only once the kind of control is known.
constexpr UINT CBN_DBLCLK = 2;
constexpr UINT CBN_SETFOCUS = 3;
constexpr UINT CBN_KILLFOCUS = 4;
constexpr UINT CBN_EDITCHANGE = 5;
constexpr UINT CBN_EDITUPDATE = 6;
constexpr UINT CBN_DROPDOWN = 7;
constexpr UINT CBN_CLOSEUP = 8;
constexpr UINT CBN_SELENDOK = 9;
constexpr UINT CBN_SELENDCANCEL = 10;

// Notification codes shared by the common controls
constexpr UINT NM_FIRST = 0;
// Unsigned subtraction wraps by definition, so this is 0xFFFFFFFE, the UINT form of -2. The
// notification families below are built the same way and count downward from their bases.
constexpr UINT NM_CLICK = NM_FIRST - 2;
constexpr UINT NM_DBLCLK = NM_FIRST - 3;
constexpr UINT NM_RETURN = NM_FIRST - 4;
constexpr UINT NM_RCLICK = NM_FIRST - 5;
constexpr UINT NM_SETFOCUS = NM_FIRST - 7;
constexpr UINT NM_KILLFOCUS = NM_FIRST - 8;

// List views
constexpr UINT LVM_FIRST = 0x1000;
constexpr UINT LVM_GETITEMCOUNT = LVM_FIRST + 4;
constexpr UINT LVM_GETITEM = LVM_FIRST + 5;
constexpr UINT LVM_SETITEM = LVM_FIRST + 6;
constexpr UINT LVM_INSERTITEM = LVM_FIRST + 7;
constexpr UINT LVM_DELETEITEM = LVM_FIRST + 8;
constexpr UINT LVM_DELETEALLITEMS = LVM_FIRST + 9;
// The search starts after the item in wParam, so begin with -1 and feed each result back in until
// -1 returns. LVNI_ bits in lParam narrow it to selected or focused rows.
constexpr UINT LVM_GETNEXTITEM = LVM_FIRST + 12;
constexpr UINT LVM_FINDITEM = LVM_FIRST + 13;
constexpr UINT LVM_GETITEMRECT = LVM_FIRST + 14;
constexpr UINT LVM_HITTEST = LVM_FIRST + 18;
constexpr UINT LVM_ENSUREVISIBLE = LVM_FIRST + 19;
constexpr UINT LVM_SCROLL = LVM_FIRST + 20;
constexpr UINT LVM_GETCOLUMN = LVM_FIRST + 25;
constexpr UINT LVM_SETCOLUMN = LVM_FIRST + 26;
constexpr UINT LVM_INSERTCOLUMN = LVM_FIRST + 27;
constexpr UINT LVM_DELETECOLUMN = LVM_FIRST + 28;
constexpr UINT LVM_GETCOLUMNWIDTH = LVM_FIRST + 29;
constexpr UINT LVM_SETCOLUMNWIDTH = LVM_FIRST + 30;
constexpr UINT LVM_GETTOPINDEX = LVM_FIRST + 39;
constexpr UINT LVM_GETCOUNTPERPAGE = LVM_FIRST + 40;
// Only bits present in LVITEM's stateMask change; an item index of -1 applies the change to all
// rows.
constexpr UINT LVM_SETITEMSTATE = LVM_FIRST + 43;
constexpr UINT LVM_GETITEMSTATE = LVM_FIRST + 44;
constexpr UINT LVM_GETITEMTEXT = LVM_FIRST + 45;
constexpr UINT LVM_SETITEMTEXT = LVM_FIRST + 46;
// For an owner-data view this sets the number of rows it shows, with LVSICF_ flags in lParam.
constexpr UINT LVM_SETITEMCOUNT = LVM_FIRST + 47;
constexpr UINT LVM_GETSELECTEDCOUNT = LVM_FIRST + 50;
// wParam is a mask of the style bits to change; 0 replaces them all with lParam.
constexpr UINT LVM_SETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 54;
constexpr UINT LVM_GETEXTENDEDLISTVIEWSTYLE = LVM_FIRST + 55;
constexpr UINT LVN_FIRST = 0u - 100u;
// Equals 0xFFFFFF9C, the wrapped form of -100. It comes before the change, and a TRUE answer
// refuses it; LVN_ITEMCHANGED reports a change already made.
constexpr UINT LVN_ITEMCHANGING = LVN_FIRST - 0;
constexpr UINT LVN_ITEMCHANGED = LVN_FIRST - 1;
constexpr UINT LVN_INSERTITEM = LVN_FIRST - 2;
constexpr UINT LVN_DELETEITEM = LVN_FIRST - 3;
constexpr UINT LVN_DELETEALLITEMS = LVN_FIRST - 4;
constexpr UINT LVN_COLUMNCLICK = LVN_FIRST - 8;
constexpr UINT LVN_ODCACHEHINT = LVN_FIRST - 13;
constexpr UINT LVN_ODSTATECHANGED = LVN_FIRST - 15;
constexpr UINT LVN_GETDISPINFO = LVN_FIRST - 50;
constexpr UINT LVN_ODFINDITEM = LVN_FIRST - 52;
constexpr UINT LVN_KEYDOWN = LVN_FIRST - 55;
// LVM_SETITEMCOUNT flags of owner-data views
constexpr LPARAM LVSICF_NOINVALIDATEALL = 0x0001;
constexpr LPARAM LVSICF_NOSCROLL = 0x0002;
// LVFINDINFO flags
constexpr UINT LVFI_PARAM = 0x0001;
constexpr UINT LVFI_STRING = 0x0002;
constexpr UINT LVFI_PARTIAL = 0x0008;
constexpr UINT LVFI_WRAP = 0x0020;
constexpr UINT LVIF_TEXT = 0x0001;
constexpr UINT LVIF_IMAGE = 0x0002;
constexpr UINT LVIF_PARAM = 0x0004;
constexpr UINT LVIF_STATE = 0x0008;
constexpr UINT LVIS_FOCUSED = 0x0001;
constexpr UINT LVIS_SELECTED = 0x0002;
constexpr UINT LVNI_ALL = 0x0000;
constexpr UINT LVNI_FOCUSED = 0x0001;
// LVNI_ values are search criteria for LVM_GETNEXTITEM. They happen to equal the LVIS_ state bits,
// but belong in a different argument.
constexpr UINT LVNI_SELECTED = 0x0002;
constexpr UINT LVCF_FMT = 0x0001;
constexpr UINT LVCF_WIDTH = 0x0002;
constexpr UINT LVCF_TEXT = 0x0004;
constexpr UINT LVCF_SUBITEM = 0x0008;
constexpr int LVCFMT_LEFT = 0;
constexpr int LVCFMT_RIGHT = 1;
constexpr int LVCFMT_CENTER = 2;
constexpr int LVSCW_AUTOSIZE = -1;
constexpr int LVSCW_AUTOSIZE_USEHEADER = -2;
constexpr int LVIR_BOUNDS = 0;
// Covers three bits, 2 + 4 + 8, one for each part of an item, so test it with a bitwise and rather
// than equality.
constexpr UINT LVHT_ONITEM = 0x000E;
constexpr UINT LVHT_NOWHERE = 0x0001;

// mask holds LVCF_ bits naming the members that count; others are ignored, so a member set without
// its bit has no effect. When reading, pszText must point at a buffer of cchTextMax bytes.
struct LVCOLUMN {
    UINT mask;
    int fmt;
    int cx;
    LPSTR pszText;
    int cchTextMax;
    int iSubItem;
};
using LPLVCOLUMN = LVCOLUMN*;

// mask holds LVIF_ bits naming the members in use. iSubItem 0 is the item's own text and 1 the
// first column after it. stateMask limits which bits of state are meaningful.
struct LVITEM {
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    UINT stateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};
using LPLVITEM = LVITEM*;

// An item text kept by the parent, asked for with LVN_GETDISPINFO.
inline const LPSTR LPSTR_TEXTCALLBACK = reinterpret_cast<LPSTR>(static_cast<intptr_t>(-1));

struct LVFINDINFO {
    UINT flags;  // LVFI_ bits
    LPCSTR psz;  // LVFI_STRING: the text, or with LVFI_PARTIAL its start
    // Compared with the rows' own lParam when flags has LVFI_PARAM.
    LPARAM lParam;
    POINT pt;
    UINT vkDirection;
};

// LVN_GETDISPINFO: item.mask says what the view wants; the parent fills
// item.pszText's buffer (cchTextMax bytes) or points pszText at its own text.
struct NMLVDISPINFO {
    // Must stay the first member: WM_NOTIFY delivers a pointer to NMHDR, and the handler casts it
    // to the full structure after checking the code. The other notification structures here depend
    // on the same layout.
    NMHDR hdr;
    LVITEM item;
};

// LVN_ODFINDITEM: the parent answers the row found after iStart, or -1.
struct NMLVFINDITEM {
    NMHDR hdr;
    int iStart;
    LVFINDINFO lvfi;
};

// LVN_ODCACHEHINT: the rows iFrom..iTo are about to be asked for.
struct NMLVCACHEHINT {
    NMHDR hdr;
    int iFrom;
    // Inclusive, so iFrom 10 and iTo 19 cover ten rows.
    int iTo;
};

// LVN_ODSTATECHANGED: the rows iFrom..iTo changed state at once.
struct NMLVODSTATECHANGE {
    NMHDR hdr;
    int iFrom;
    int iTo;
    UINT uNewState;
    UINT uOldState;
};

struct LVHITTESTINFO {
    // Filled in by the caller in client coordinates; the members after it receive the answer.
    POINT pt;
    UINT flags;
    int iItem;
    int iSubItem;
};

struct NMLISTVIEW {
    NMHDR hdr;
    int iItem;  // -1: all items
    int iSubItem;
    // Compare both states to find a transition: old 1 and new 3 means a focused row has just
    // become selected, since only the LVIS_SELECTED bit differs.
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};
using LPNMLISTVIEW = NMLISTVIEW*;

// Repeats the members of NMLISTVIEW in the same order and adds the key flags at the end.
struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem;  // -1 when off any item
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
    UINT uKeyFlags;
};
using LPNMITEMACTIVATE = NMITEMACTIVATE*;

struct NMLVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;  // the virtual key pressed
    UINT flags;  // always 0
};
using LPNMLVKEYDOWN = NMLVKEYDOWN*;

// Up-down controls
constexpr UINT UDM_SETRANGE = WM_USER + 101;
// The older range and position messages pack 16-bit values; the 32 variants below carry full
// integers and are needed beyond that range.
constexpr UINT UDM_GETRANGE = WM_USER + 102;
constexpr UINT UDM_SETPOS = WM_USER + 103;
constexpr UINT UDM_GETPOS = WM_USER + 104;
constexpr UINT UDM_SETBUDDY = WM_USER + 105;
constexpr UINT UDM_GETBUDDY = WM_USER + 106;
constexpr UINT UDM_SETRANGE32 = WM_USER + 111;
constexpr UINT UDM_GETRANGE32 = WM_USER + 112;
constexpr UINT UDM_SETPOS32 = WM_USER + 113;
constexpr UINT UDM_GETPOS32 = WM_USER + 114;
constexpr UINT UDN_FIRST = 0u - 721u;
// Sent before the position moves; a nonzero answer cancels the step.
constexpr UINT UDN_DELTAPOS = UDN_FIRST - 1;

struct NMUPDOWN {
    NMHDR hdr;
    int iPos;    // position before the change
    // The position would become iPos + iDelta: 5 and -1 propose 4. The handler may alter this
    // value to change the step.
    int iDelta;  // proposed change
};
using LPNMUPDOWN = NMUPDOWN*;

// Tool tips
constexpr UINT TTM_ACTIVATE = WM_USER + 1;
// WM_USER numbers have meaning only within one window class: TTM_ACTIVATE and DM_SETDEFID are both
// WM_USER + 1, so a message sent to the wrong window is taken for another.
constexpr UINT TTM_ADDTOOL = WM_USER + 4;
constexpr UINT TTM_DELTOOL = WM_USER + 5;
constexpr UINT TTM_GETTEXT = WM_USER + 11;
constexpr UINT TTM_UPDATETIPTEXT = WM_USER + 12;
constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
constexpr UINT TTF_IDISHWND = 0x0001;
constexpr UINT TTF_SUBCLASS = 0x0010;

struct TOOLINFO {
    // Set to the structure's size before sending; hwnd and uId together then identify the tool.
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;     // the window that holds the tool
    UINT_PTR uId;  // the tool's window when TTF_IDISHWND is set, else an id
    RECT rect;
    HINSTANCE hinst;
    LPSTR lpszText;  // on TTM_GETTEXT: a buffer of at least 80 bytes
    LPARAM lParam;
};
using LPTOOLINFO = TOOLINFO*;

// Dialog manager
constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
// Found in the high word of a DM_GETDEFID answer when a default button exists, with its id in the
// low word: id 1 gives 0x534B0001.
constexpr WORD DC_HASDEFID = 0x534B;

// Property sheets
constexpr UINT PSM_SETCURSEL = WM_USER + 101;
constexpr UINT PSM_PRESSBUTTON = WM_USER + 113;
// Takes PSWIZB_ bits combined, such as BACK and NEXT as 3, whereas PSM_PRESSBUTTON takes a single
// PSBTN_ index. The two sets are not interchangeable: 2 is the Next bit but the Finish index.
constexpr UINT PSM_SETWIZBUTTONS = WM_USER + 112;
constexpr UINT PSM_SETFINISHTEXT = WM_USER + 115;
constexpr UINT PSM_GETCURRENTPAGEHWND = WM_USER + 118;
constexpr UINT PSM_ISDIALOGMESSAGE = WM_USER + 117;
constexpr UINT PSM_SETCURSELID = WM_USER + 114;
constexpr DWORD PSWIZB_BACK = 0x1;
constexpr DWORD PSWIZB_NEXT = 0x2;
constexpr DWORD PSWIZB_FINISH = 0x4;
constexpr DWORD PSWIZB_DISABLEDFINISH = 0x8;
constexpr int PSBTN_BACK = 0;
constexpr int PSBTN_NEXT = 1;
constexpr int PSBTN_FINISH = 2;
constexpr int PSBTN_CANCEL = 5;
constexpr DWORD PSH_WIZARDHASFINISH = 0x10;
constexpr DWORD PSH_WIZARD = 0x20;
constexpr DWORD PSH_NOAPPLYNOW = 0x80;
constexpr UINT PSN_FIRST = 0u - 200u;
constexpr UINT PSN_SETACTIVE = PSN_FIRST - 0;
// A page answers TRUE to stay active, which is where failed validation stops a page change.
constexpr UINT PSN_KILLACTIVE = PSN_FIRST - 1;
constexpr UINT PSN_APPLY = PSN_FIRST - 2;
constexpr UINT PSN_RESET = PSN_FIRST - 3;
constexpr UINT PSN_WIZBACK = PSN_FIRST - 6;
constexpr UINT PSN_WIZNEXT = PSN_FIRST - 7;
constexpr UINT PSN_WIZFINISH = PSN_FIRST - 8;
constexpr UINT PSN_QUERYCANCEL = PSN_FIRST - 9;
constexpr int ID_WIZBACK = 12323;
constexpr int ID_WIZNEXT = 12324;
constexpr int ID_WIZFINISH = 12325;
