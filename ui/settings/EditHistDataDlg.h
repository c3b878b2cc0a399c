// The history settings page, the last page of the history wizard (template
// 603): history fields in order, a day-based frequency, and the length as a
// number of bars or as a date range. Finish writes frequency, length and
// dates into the server record and the field list into the working field set.
#pragma once

#include "afx/CComboBox.h"
#include "afx/CListBox.h"
#include "afx/Collections.h"
#include "afx/MessageMap.h"
#include "terminal/FrequencyType.h"
#include "terminal/KtIconButton.h"
#include "terminal/KtSpinBox.h"
#include "terminal/KtToolTip.h"
#include "ui/common/LastWizardPage.h"
#include "ui/controls/ListBoxItem2.h"
#include "ui/settings/BarCount.h"
#include "ui/settings/FieldListEditor.h"

class CFieldTbl;
class CKtTitleMgr;
class CTitle;

class CEditHistDataDlg : public CLastWizardPage {
public:
    // The four pointers go into the server record; construction stores 8
    // (日線) into *pFrequency and 20 into *pDataLength at once. The title
    // manager, the field table and the last three integers are not used.
    CEditHistDataDlg(CKtTitleMgr* pTitleMgr, CTitle* pTitle, CFieldTbl* pFieldTbl, int* pStartDate, int* pEndDate,
                     int* pDataLength, FrequencyType* pFrequency, int nParam1, int nParam2, int nParam3);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Commands the page's own map leaves go to the field list editor.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnInitDialog() override;
    BOOL OnWizardFinish() override;

    void OnByCount();
    void OnByDates();
    void OnPickStart();
    void OnPickEnd();
    DECLARE_MESSAGE_MAP()

private:
    void PickDate(int nIDEdit, CString& strDate);
    BOOL FinishFrequency();
    BOOL FinishCount();
    BOOL FinishDates();
    void EnableDateControls(BOOL bDates);

    CTitle* m_pTitle;             // the working field set Finish fills; not owned
    int* m_pStartDate;            // the server record's, yyyymmdd or -1
    int* m_pEndDate;              // the server record's, yyyymmdd or -1
    int* m_pDataLength;           // the server record's, bars
    FrequencyType* m_pFrequency;  // the server record's
    FrequencyType m_nFrequency = FreqDay;
    int m_nCount = kDefaultBarCount;  // the length in bars in count mode
    int m_nLastCount = 0;             // the last count from 1 to 720 an exchange read
    int m_nLengthMode = 0;            // 0: by count (601); 1: by date range (602)
    CString m_strStartDate;           // 742
    CString m_strEndDate;             // 743
    CUIntArray m_arrFieldIDs;         // the chosen field ids, collected by Finish

    CKtIconButton m_btnUp;         // 801
    CKtIconButton m_btnDown;       // 802
    CKtIconButton m_btnDelete;     // 803
    CKtIconButton m_btnAdd;        // 806
    CKtIconButton m_btnPickStart;  // 930
    CKtIconButton m_btnPickEnd;    // 931
    CComboBox m_comboFrequency;    // 762
    CKtSpinBox m_spinCount;        // 741 with its up-down 921
    CListBox m_listAvailable;      // 781
    CListBoxItem2 m_listSelected;  // 782
    CKtToolTip m_toolTip;
    CFieldListEditor m_editor;  // the rules of 782 and 781
};
