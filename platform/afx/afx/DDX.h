// The standard data exchange and validation routines.
#pragma once

#include "afx/CDataExchange.h"
#include "afx/CString.h"

class CWnd;

// Attaches rControl to the dialog's control on the first exchange.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// The integer an edit's text gives DDX_Text, read as strtoll reads it
// (white space and a sign before the digits), with blanks and tabs after;
// false (value untouched) for anything else and for a number beyond long long.
bool AfxParseInteger(const CString& text, long long& value);
// Fails with a message box when the text is not an integer.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// nIDC is the first radio of a WS_GROUP group: value is the index of the
// checked one, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
