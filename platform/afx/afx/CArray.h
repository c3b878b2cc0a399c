// A growable array in the MFC manner: the elements live in one block owned by
// the array; size, capacity and growth step are kept as MFC keeps them, after
// the pointer to the block. Indexes outside the array throw std::out_of_range.
#pragma once

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

#include "afx/CObject.h"
#include "afx/Types.h"

// Keeps elements in a raw block where slots below m_nSize hold constructed objects and slots from
// there up to m_nMaxSize are bare memory. Every method must keep to that split: placement new for
// a bare slot, assignment for a live one, an explicit destructor call before a slot is given up.
// Methods that grow the array go through Reserve, which may move the block, so pointers,
// references and iterators taken earlier are then invalid. Removing elements keeps the capacity;
// RemoveAll and FreeExtra give memory back.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() = default;
    CArray(const CArray&) = delete;
    CArray& operator=(const CArray&) = delete;
    // Moving hands the storage over; the source is left empty.
    CArray(CArray&& other) noexcept { Swap(other); }
    CArray& operator=(CArray&& other) noexcept {
        // Without this test, RemoveAll would destroy the very elements about to be taken over.
        if (this != &other) {
            RemoveAll();
            Swap(other);
        }
        return *this;
    }
    ~CArray() override { RemoveAll(); }

    INT_PTR GetSize() const noexcept { return m_nSize; }
    INT_PTR GetCount() const noexcept { return m_nSize; }
    // -1 for an empty array, so a loop up to and including this bound runs zero times.
    INT_PTR GetUpperBound() const noexcept { return m_nSize - 1; }
    bool IsEmpty() const noexcept { return m_nSize == 0; }

    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);
    void RemoveAll() noexcept;
    void FreeExtra();

    const TYPE& GetAt(INT_PTR nIndex) const { return m_pData[Checked(nIndex)]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_pData[Checked(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_pData[Checked(nIndex)] = newElement; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_pData[Checked(nIndex)]; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_pData[Checked(nIndex)]; }
    const TYPE* GetData() const noexcept { return m_pData; }
    TYPE* GetData() noexcept { return m_pData; }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }

    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement);
    INT_PTR Add(ARG_TYPE newElement);
    INT_PTR Append(const CArray& src);
    void Copy(const CArray& src);
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1);
    void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray);
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);

    // Range-for support.
    TYPE* begin() noexcept { return m_pData; }
    TYPE* end() noexcept { return m_pData + m_nSize; }
    const TYPE* begin() const noexcept { return m_pData; }
    const TYPE* end() const noexcept { return m_pData + m_nSize; }

private:
    INT_PTR Checked(INT_PTR nIndex) const {
        if (nIndex < 0 || nIndex >= m_nSize) throw std::out_of_range("CArray index out of range");
        return nIndex;
    }
    void Reserve(INT_PTR nCapacity);
    void Swap(CArray& other) noexcept {
        std::swap(m_pData, other.m_pData);
        std::swap(m_nSize, other.m_nSize);
        std::swap(m_nMaxSize, other.m_nMaxSize);
        std::swap(m_nGrowBy, other.m_nGrowBy);
    }

    TYPE* m_pData = nullptr;  // the elements; null while the array has no storage
    INT_PTR m_nSize = 0;      // elements in use
    INT_PTR m_nMaxSize = 0;   // elements the storage holds
    INT_PTR m_nGrowBy = 0;    // growth step; 0 lets the array choose
};

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Reserve(INT_PTR nCapacity) {
    if (nCapacity <= m_nMaxSize) return;
    INT_PTR grow = m_nGrowBy;
    // The automatic step is an eighth of the size, held between 4 and 1024: 16 elements give 4,
    // 100 give 12, 10000 give 1024.
    if (grow <= 0) grow = std::clamp<INT_PTR>(m_nSize / 8, 4, 1024);
    // A large request wins over the step: from empty, asking for 1 gives room for 4, asking for 50
    // gives exactly 50.
    const INT_PTR newMax = std::max(nCapacity, m_nMaxSize + grow);
    TYPE* fresh = static_cast<TYPE*>(::operator new(sizeof(TYPE) * static_cast<size_t>(newMax)));
    for (INT_PTR i = 0; i < m_nSize; ++i) {
        // The new slot is bare memory, so the element is move-constructed there, and the
        // moved-from original still needs its destructor.
        new (fresh + i) TYPE(std::move(m_pData[i]));
        m_pData[i].~TYPE();
    }
    ::operator delete(static_cast<void*>(m_pData));
    m_pData = fresh;
    m_nMaxSize = newMax;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy) {
    if (nNewSize < 0) throw std::invalid_argument("CArray::SetSize: negative size");
    // The default of -1 leaves the growth step as it was.
    if (nGrowBy >= 0) m_nGrowBy = nGrowBy;
    if (nNewSize == 0) {
        RemoveAll();
        return;
    }
    Reserve(nNewSize);
    // At most one of these two loops runs: growing value-initialises the new slots (zero for plain
    // numbers), shrinking destroys the surplus.
    for (INT_PTR i = m_nSize; i < nNewSize; ++i) new (m_pData + i) TYPE();
    for (INT_PTR i = nNewSize; i < m_nSize; ++i) m_pData[i].~TYPE();
    m_nSize = nNewSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAll() noexcept {
    for (INT_PTR i = 0; i < m_nSize; ++i) m_pData[i].~TYPE();
    ::operator delete(static_cast<void*>(m_pData));
    // m_nGrowBy is left alone, so a step set earlier still applies when the array is filled again.
    m_pData = nullptr;
    m_nSize = 0;
    m_nMaxSize = 0;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::FreeExtra() {
    if (m_nSize == m_nMaxSize) return;
    // Reached when elements were removed but their block was kept; the block is freed rather than
    // replaced by one of zero bytes.
    if (m_nSize == 0) {
        RemoveAll();
        return;
    }
    TYPE* fresh = static_cast<TYPE*>(::operator new(sizeof(TYPE) * static_cast<size_t>(m_nSize)));
    for (INT_PTR i = 0; i < m_nSize; ++i) {
        new (fresh + i) TYPE(std::move(m_pData[i]));
        m_pData[i].~TYPE();
    }
    ::operator delete(static_cast<void*>(m_pData));
    m_pData = fresh;
    m_nMaxSize = m_nSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement) {
    if (nIndex < 0) throw std::out_of_range("CArray::SetAtGrow: negative index");
    TYPE value(newElement);  // the argument may live in our own storage
    // A gap is filled with default elements: with size 2, index 5 makes the size 6 and leaves
    // slots 2 to 4 at their defaults.
    if (nIndex >= m_nSize) SetSize(nIndex + 1, -1);
    m_pData[nIndex] = std::move(value);
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Add(ARG_TYPE newElement) {
    TYPE value(newElement);  // the argument may live in our own storage
    Reserve(m_nSize + 1);
    new (m_pData + m_nSize) TYPE(std::move(value));
    return m_nSize++;
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Append(const CArray& src) {
    const INT_PTR oldSize = m_nSize;
    if (&src == this) {
        // The count is fixed first, because m_nSize rises with each added element and a loop
        // bounded by it would never end.
        const INT_PTR n = m_nSize;
        Reserve(m_nSize + n);
        for (INT_PTR i = 0; i < n; ++i) new (m_pData + m_nSize++) TYPE(m_pData[i]);
        return oldSize;
    }
    Reserve(m_nSize + src.m_nSize);
    for (INT_PTR i = 0; i < src.m_nSize; ++i) new (m_pData + m_nSize++) TYPE(src.m_pData[i]);
    return oldSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src) {
    // RemoveAll would otherwise empty the source before it is read.
    if (&src == this) return;
    RemoveAll();
    Append(src);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount) {
    if (nIndex < 0 || nCount < 0) throw std::out_of_range("CArray::InsertAt");
    if (nCount == 0) return;
    // Copied first, since the argument may refer to an element that is about to be moved.
    TYPE value(newElement);
    // Inserting past the end fills the gap with defaults: size 3, index 5 and count 2 give size 7,
    // with slots 3 and 4 default.
    if (nIndex >= m_nSize) {
        SetSize(nIndex + nCount, -1);
        for (INT_PTR i = nIndex; i < nIndex + nCount; ++i) m_pData[i] = value;
        return;
    }
    Reserve(m_nSize + nCount);
    // Move the tail up by nCount, constructing the slots past the old end.
    for (INT_PTR i = m_nSize - 1; i >= nIndex; --i) {
        // Going from the top down keeps unmoved elements from being overwritten. With size 5,
        // index 1 and count 2, elements 4 and 3 are constructed in slots 6 and 5, then 2 and 1 are
        // assigned to slots 4 and 3.
        if (i + nCount >= m_nSize) {
            new (m_pData + i + nCount) TYPE(std::move(m_pData[i]));
        } else {
            m_pData[i + nCount] = std::move(m_pData[i]);
        }
    }
    for (INT_PTR i = nIndex; i < nIndex + nCount; ++i) {
        // When more elements go in than the tail held, some slots are still bare: size 5, index 4
        // and count 3 assign slot 4 and construct 5 and 6.
        if (i >= m_nSize) {
            new (m_pData + i) TYPE(value);
        } else {
            m_pData[i] = value;
        }
    }
    // Raised only now, because both loops compare against the old size to tell live slots from
    // bare ones.
    m_nSize += nCount;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR nStartIndex, const CArray* pNewArray) {
    if (!pNewArray || pNewArray->GetSize() == 0) return;
    // Works from a copy so that an array can be inserted into itself while it grows.
    CArray copy;
    copy.Append(*pNewArray);
    for (INT_PTR i = 0; i < copy.GetSize(); ++i) InsertAt(nStartIndex + i, copy.GetAt(i));
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(INT_PTR nIndex, INT_PTR nCount) {
    if (nIndex < 0 || nCount < 0 || nIndex + nCount > m_nSize) throw std::out_of_range("CArray::RemoveAt");
    if (nCount == 0) return;
    // Closes the gap by assignment, then destroys the leftover end slots: removing 2 at index 1
    // from 6 elements moves 3, 4 and 5 to 1, 2 and 3 and destroys slots 4 and 5.
    std::move(m_pData + nIndex + nCount, m_pData + m_nSize, m_pData + nIndex);
    for (INT_PTR i = m_nSize - nCount; i < m_nSize; ++i) m_pData[i].~TYPE();
    m_nSize -= nCount;
}
