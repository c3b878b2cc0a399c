// The MFC collection classes the product passes across its interfaces. Each
// is its own class (not an alias) so that it keeps its MFC name in signatures.
#pragma once

#include "afx/CArray.h"
#include "afx/CString.h"

class CStringArray : public CArray<CString, const CString&> {};
class CUIntArray : public CArray<UINT, UINT> {};
class CPtrArray : public CArray<void*, void*> {};
class CWordArray : public CArray<WORD, WORD> {};
class CDWordArray : public CArray<DWORD, DWORD> {};
