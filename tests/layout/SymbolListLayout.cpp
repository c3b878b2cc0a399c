// Compile-time checks of the list-model layout shared with the symbol
// library. A 32-bit build must give the original byte offsets; the 64-bit
// build gives their natural counterparts with 8-byte pointers. This file has
// no code of its own: it compiles or it does not.
#include <cstddef>

#include "afx/CObject.h"
#include "afx/Collections.h"
#include "symbols/IDList.h"
#include "symbols/SymbolList.h"

// offsetof on classes with virtual functions is conditionally supported;
// GCC and Clang give the real offsets, which is what is checked here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

struct SymbolListLayoutCheck {
    // CStringArray is its table pointer, then the element pointer, the size,
    // the capacity and the growth step, in that order (afx/CArray.h). With
    // CObject just a table pointer, the element pointer sits one pointer and
    // the size two pointers into m_arrIDs.
    static_assert(sizeof(CObject) == sizeof(void*));
    static_assert(sizeof(CStringArray) == 2 * sizeof(void*) + 3 * sizeof(INT_PTR));
    static_assert(sizeof(CString) == sizeof(void*));
    static constexpr std::size_t kElementsInArray = sizeof(void*);
    static constexpr std::size_t kSizeInArray = 2 * sizeof(void*);

#if __SIZEOF_POINTER__ == 4
    static_assert(offsetof(CIDList, m_strIDs) == 4);
    static_assert(offsetof(CIDList, m_pRecords) == 8);
    static_assert(offsetof(CIDList, m_nEntryCount) == 12);
    static_assert(offsetof(CIDList, m_bAutoLoad) == 16);
    static_assert(offsetof(CIDList, m_arrIDs) == 20);
    static_assert(offsetof(CIDList, m_arrIDs) + kElementsInArray == 24);
    static_assert(offsetof(CIDList, m_arrIDs) + kSizeInArray == 28);
    static_assert(sizeof(CIDList) == 40);
    static_assert(offsetof(CSymbolList, m_szID) == 40);
    static_assert(offsetof(CSymbolList, m_szName) == 77);
#elif __SIZEOF_POINTER__ == 8
    static_assert(offsetof(CIDList, m_strIDs) == 8);
    static_assert(offsetof(CIDList, m_pRecords) == 16);
    static_assert(offsetof(CIDList, m_nEntryCount) == 24);
    static_assert(offsetof(CIDList, m_bAutoLoad) == 28);
    static_assert(offsetof(CIDList, m_arrIDs) == 32);
    static_assert(offsetof(CIDList, m_arrIDs) + kElementsInArray == 40);
    static_assert(offsetof(CIDList, m_arrIDs) + kSizeInArray == 48);
    static_assert(sizeof(CIDList) == 72);
    static_assert(offsetof(CSymbolList, m_szID) == 72);
    static_assert(offsetof(CSymbolList, m_szName) == 109);
#else
#error "the list-model layout is defined for 32-bit and 64-bit pointers only"
#endif

    // The base's members seen through the derived class stay where they are.
    static_assert(offsetof(CSymbolList, m_arrIDs) == offsetof(CIDList, m_arrIDs));
    static_assert(sizeof(CSymbolList::m_szID) == 37);
    static_assert(sizeof(CSymbolList::m_szName) == 65);
    static_assert(sizeof(CIDList::m_nEntryCount) == 4);
    static_assert(sizeof(CIDList::m_bAutoLoad) == 4);
};

#pragma GCC diagnostic pop
