/*
 * Runs a property page on which the user builds a list of symbols: it creates and wires the
 * controls, guards leaving the page and decides what Enter does. The constructor copies the
 * caller's list into m_SymbolList, which the handlers then change together with the lines of
 * m_listSelected. Controls are bound during the base OnInitDialog, so the editor, the browsing
 * area and the button states are set up after it. Enter is routed by focus, using m_bCodeFromList
 * for the code box and m_nLastSel to tell the in-place editor its line.
 */
#include "ui/selection/GroupListDlg.h"

#include "afx/CPropertySheet.h"
#include "afx/DDX.h"
#include "afx/ModuleState.h"
#include "afx/Window.h"
#include "afx/WindowStyles.h"
#include "resources/ResourceIds.h"
#include "terminal/DllMessage.h"
#include "ui/selection/SymbolPageIds.h"

using namespace symbolpage;

IMPLEMENT_DYNAMIC(CGroupListDlg, CPropertyPage)

CString CGroupListDlg::s_strLastMarket;
CString CGroupListDlg::s_strLastGroup;

// The list view holds no rows itself, so it asks for texts and searches through notifications. It
// reports a range selected at once by LVN_ODSTATECHANGED instead of one LVN_ITEMCHANGED per row,
// so both entries are needed to keep the code box in step.
BEGIN_MESSAGE_MAP(CGroupListDlg, CPropertyPage)
ON_BN_CLICKED(kMoveUp, &CGroupListDlg::OnMoveUp)
ON_BN_CLICKED(kMoveDown, &CGroupListDlg::OnMoveDown)
ON_BN_CLICKED(kDelete, &CGroupListDlg::OnDelete)
ON_BN_CLICKED(kSortByCode, &CGroupListDlg::OnSortByCode)
ON_BN_CLICKED(kSearch, &CGroupListDlg::OnSearch)
ON_BN_CLICKED(kAdd, &CGroupListDlg::OnAdd)
ON_BN_CLICKED(kAddAll, &CGroupListDlg::OnAddAll)
ON_CBN_SELENDOK(kMarketBox, &CGroupListDlg::OnMarketChosen)
ON_CBN_SELENDOK(kGroupBox, &CGroupListDlg::OnGroupChosen)
ON_EN_CHANGE(kCodeBox, &CGroupListDlg::OnCodeChanged)
ON_EN_CHANGE(kSubtitleBox, &CGroupListDlg::OnSubtitleChanged)
ON_LBN_DBLCLK(kSelectedList, &CGroupListDlg::OnListDblClk)
ON_LBN_SELCHANGE(kSelectedList, &CGroupListDlg::OnListSelChange)
ON_NOTIFY(LVN_ITEMCHANGED, kListView, &CGroupListDlg::OnViewItemChanged)
ON_NOTIFY(NM_DBLCLK, kListView, &CGroupListDlg::OnViewDblClk)
ON_NOTIFY(LVN_GETDISPINFO, kListView, &CGroupListDlg::OnViewGetDispInfo)
ON_NOTIFY(LVN_ODFINDITEM, kListView, &CGroupListDlg::OnViewFindItem)
ON_NOTIFY(LVN_ODSTATECHANGED, kListView, &CGroupListDlg::OnViewStateChanged)
END_MESSAGE_MAP()

CGroupListDlg::CGroupListDlg(CKtSymbolListMgr* pSymbolListMgr, CSymbolList* pSymbolList)
    : CGroupListDlg(IDD_GROUP_LIST, pSymbolListMgr, pSymbolList) {}

CGroupListDlg::CGroupListDlg(UINT nIDTemplate, CKtSymbolListMgr* pSymbolListMgr, CSymbolList* pSymbolList)
    : CPropertyPage(nIDTemplate), m_pSymbolListMgr(pSymbolListMgr) {
    // A null list is allowed and leaves m_SymbolList as default-built.
    if (pSymbolList) m_SymbolList.CopyFrom(*pSymbolList);
}

// The rows in m_viewRows point into the two record arrays freed here but own nothing. On a page
// that was never shown the pointers are still null, which delete accepts.
CGroupListDlg::~CGroupListDlg() {
    delete m_pEditor;
    ReleaseViewRecords();
    delete[] m_pAllSymbols;
}

void CGroupListDlg::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kCodeBox, m_editCode);
    DDX_Control(pDX, kSubtitleBox, m_editSubtitle);
    DDX_Control(pDX, kSelectedList, m_listSelected);
    DDX_Control(pDX, kMarketBox, m_comboMarket);
    DDX_Control(pDX, kGroupBox, m_comboGroup);
    DDX_Control(pDX, kListView, m_listView);
    DDX_Control(pDX, kMoveUp, m_btnUp);
    DDX_Control(pDX, kMoveDown, m_btnDown);
    DDX_Control(pDX, kDelete, m_btnDelete);
    DDX_Control(pDX, kSortByCode, m_btnSort);
    DDX_Control(pDX, kSearch, m_btnSearch);
    DDX_Control(pDX, kAdd, m_btnAdd);
    DDX_Control(pDX, kAddAll, m_btnAddAll);
    DDX_Control(pDX, kAddSubtitle, m_btnAddSubtitle);
}

BOOL CGroupListDlg::OnInitDialog() {
    CPropertyPage::OnInitDialog();

    struct ButtonImage {
        CKtIconButton* pButton;
        int nImage;
    };
    const ButtonImage images[] = {{&m_btnUp, kImageUp},      {&m_btnDown, kImageDown},      {&m_btnDelete, kImageDelete},
                                  {&m_btnSort, kImageSort},  {&m_btnSearch, kImageSearch},  {&m_btnAdd, kImageAdd},
                                  {&m_btnAddAll, kImageAdd}, {&m_btnAddSubtitle, kImageAdd}};
    for (const ButtonImage& image : images) {
        image.pButton->SetBitmap(IDB_LIST_BUTTONS, 16, 16, image.nImage, RGB(192, 192, 192));
    }
    m_toolTip.Create(this, 0);
    struct ButtonTip {
        CKtIconButton* pButton;
        UINT nText;
    };
    const ButtonTip tips[] = {{&m_btnUp, IDS_TIP_MOVE_UP},    {&m_btnDown, IDS_TIP_MOVE_DOWN},
                              {&m_btnDelete, IDS_TIP_DELETE}, {&m_btnSort, IDS_TIP_SORT},
                              {&m_btnAdd, IDS_TIP_ADD},       {&m_btnAddSubtitle, IDS_TIP_ADD_SUBTITLE}};
    for (const ButtonTip& tip : tips) {
        CString text;
        text.LoadString(tip.nText);
        m_toolTip.AddWindowTool(tip.pButton, text);
    }

    m_listSelected.SetFont(GetFont());
    m_listSelected.SetHighlight(TRUE);

    delete m_pEditor;  // a page shown in a second run of its sheet
    m_pEditor = new CListBoxEdit;
    // The zero rectangle is a placeholder, since BeginEdit moves the editor over a line each time.
    // Its parent is the list box, so its notifications go there and do not reach this page's
    // kSubtitleBox entry despite the shared id.
    m_pEditor->CreateEx(0, WC_EDIT, "", WS_CHILD | WS_BORDER | ES_AUTOHSCROLL, CRect(0, 0, 0, 0), &m_listSelected, kSubtitleBox);
    m_pEditor->SetEditEndCallback(&CGroupListDlg::EditEndThunk, this);
    m_pEditor->SetFont(GetFont());
    m_pEditor->LimitText(kEditorLimit);
    m_pEditor->ShowWindow(SW_HIDE);
    m_nLastSel = -1;
    m_bSelChanged = FALSE;
    m_bEditStarted = FALSE;
    m_bRestored = FALSE;

    StartBrowsing();

    m_listSelected.AddString(kBlankRow);

    // Runs OnCodeChanged and OnSubtitleChanged once by hand, so that the buttons depending on
    // those boxes start out matching their text.
    SendMessage(WM_COMMAND, MAKEWPARAM(kCodeBox, EN_CHANGE), reinterpret_cast<LPARAM>(m_editCode.GetSafeHwnd()));
    SendMessage(WM_COMMAND, MAKEWPARAM(kSubtitleBox, EN_CHANGE), reinterpret_cast<LPARAM>(m_editSubtitle.GetSafeHwnd()));

    const int nLast = m_listSelected.GetCount() - 1;
    m_listSelected.SetCurSel(nLast);
    UpdateListButtons(nLast);

    UpdateWindow();
    ShowWindow(SW_SHOW);

    // Hidden controls are disabled too, so that the keyboard cannot reach them. The label may be
    // missing from a template, hence the null test.
    CWnd* const hidden[] = {&m_editSubtitle, GetDlgItem(kSubtitleLabel), &m_btnAddSubtitle};
    for (CWnd* pWnd : hidden) {
        if (!pWnd) continue;
        pWnd->ShowWindow(SW_HIDE);
        pWnd->EnableWindow(FALSE);
    }
    CRect rcSubtitle;
    m_editSubtitle.GetWindowRect(&rcSubtitle);
    CRect rcView;
    m_listView.GetWindowRect(&rcView);
    ScreenToClient(&rcView);
    // The view grows upward over the freed space and its bottom edge stays put. With 24 freed, a
    // view at top 100 and height 200 goes to top 76 and height 224, still ending at 300. Only the
    // height of rcSubtitle is used, so it can stay in screen coordinates.
    const int nFreed = rcSubtitle.Height() + kSubtitleGap;
    m_listView.MoveWindow(rcView.left, rcView.top - nFreed, rcView.Width(), rcView.Height() + nFreed);
    m_listView.ShowWindow(SW_SHOW);

    m_editSubtitle.LimitText(kSubtitleLimit);
    return TRUE;
}

BOOL CGroupListDlg::OnSetActive() {
    m_wizardButtons.OnSetActive(*this);
    return CPropertyPage::OnSetActive();
}

BOOL CGroupListDlg::OnKillActive() {
    // Returning FALSE keeps the page active. The check comes before m_wizardButtons.OnKillActive,
    // so a refused change leaves the wizard buttons as they are.
    if (EntryCount() <= 0) {
        ShowMessage(IDS_CHOOSE_ONE_SYMBOL);
        return FALSE;
    }
    m_wizardButtons.OnKillActive(*this);
    return CPropertyPage::OnKillActive();
}

// Catches Enter before dialog handling can turn it into a press of the default button. TRUE means
// the key is used up, even if nothing was added.
BOOL CGroupListDlg::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_RETURN) return CPropertyPage::PreTranslateMessage(pMsg);
    const HWND hFocus = ::GetFocus();
    if (hFocus && hFocus == m_editCode.GetSafeHwnd()) {
        if (m_bCodeFromList) {
            AddFocusedRow();
        } else {
            OnAdd();
        }
        return TRUE;
    }
    if (hFocus && hFocus == m_listView.GetSafeHwnd() && m_listView.GetSelectedCount() > 0) {
        AddFocusedRow();
        return TRUE;
    }
    if (hFocus && m_pEditor && hFocus == m_pEditor->GetSafeHwnd()) return CPropertyPage::PreTranslateMessage(pMsg);
    if (hFocus && hFocus == m_listSelected.GetSafeHwnd()) {
        const int nLine = m_listSelected.GetCurSel();
        if (nLine >= 0) {
            // CommitEdit writes to m_nLastSel, so it must be set before the editor opens.
            m_nLastSel = nLine;
            BeginEdit(nLine);
            return TRUE;
        }
    }
    return CPropertyPage::PreTranslateMessage(pMsg);
}

int CGroupListDlg::ShowMessageResult(UINT nID, UINT nStyle) {
    return ktShowDllMessage(GetSafeHwnd(), AfxGetInstanceHandle(), nID, nStyle);
}
