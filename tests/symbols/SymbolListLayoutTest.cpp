// The list-model layout as the symbol library's readers see it: the members
// read at their fixed byte offsets from a live, loaded list, and the order of
// the virtual operations.
#include <cstring>

#include "SymbolListFixture.h"

namespace {

template <class T>
T ReadAt(const void* object, std::size_t offset) {
    T value;
    std::memcpy(&value, static_cast<const char*>(object) + offset, sizeof(value));
    return value;
}

struct ListOffsets {
    std::size_t idText, records, count, autoLoad, idElements, idCount, listID, listName;
};
constexpr ListOffsets kOffsets =
    sizeof(void*) == 8 ? ListOffsets{8, 16, 24, 28, 40, 48, 72, 109} : ListOffsets{4, 8, 12, 16, 24, 28, 40, 77};

}  // namespace

TEST_F(SymbolListTest, MembersSitAtTheirFixedOffsets) {
    CSymbolList list;
    Start(list, "A,Tech:,B");
    ASSERT_EQ(list.GetEntryCount(), 3);

    EXPECT_EQ(ReadAt<const char*>(&list, kOffsets.idText), list.GetIDText()->GetString());
    EXPECT_EQ(ReadAt<const SymbolInfo*>(&list, kOffsets.records), list.FindRecord("A", FALSE));
    EXPECT_EQ(ReadAt<int>(&list, kOffsets.count), 3);
    EXPECT_EQ(ReadAt<BOOL>(&list, kOffsets.autoLoad), TRUE);
    const auto* ids = ReadAt<const CString*>(&list, kOffsets.idElements);
    ASSERT_NE(ids, nullptr);
    EXPECT_EQ(ids[1], "Tech:");
    EXPECT_EQ(ReadAt<INT_PTR>(&list, kOffsets.idCount), 3);
    EXPECT_EQ(reinterpret_cast<const char*>(&list) + kOffsets.listID, list.m_szID);
    EXPECT_EQ(reinterpret_cast<const char*>(&list) + kOffsets.listName, list.m_szName);
}

#if defined(__x86_64__) || defined(__i386__)
namespace {

// Under the Itanium C++ ABI on x86 a pointer to a virtual member function
// holds 1 + the byte offset of its slot in the virtual table. The virtual
// destructor takes two slots there (complete and deleting), so the three
// operations follow in slots 2, 3 and 4.
template <class Method>
std::ptrdiff_t VirtualSlot(Method method) {
    static_assert(sizeof(Method) == 2 * sizeof(std::ptrdiff_t));
    std::ptrdiff_t words[2];
    std::memcpy(words, &method, sizeof(words));
    return (words[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

}  // namespace

TEST(SymbolListLayout, VirtualOperationsKeepTheirSlotOrder) {
    EXPECT_EQ(VirtualSlot(&CIDList::GetEntryCount), 2);
    EXPECT_EQ(VirtualSlot(&CIDList::GetEntry), 3);
    EXPECT_EQ(VirtualSlot(&CIDList::GetIDText), 4);
    // CSymbolList adds no operation of its own.
    EXPECT_EQ(VirtualSlot(&CSymbolList::GetIDText), 4);
}
#endif
