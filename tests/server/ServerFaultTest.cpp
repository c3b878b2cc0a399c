// Start-up and re-reading when an allocation fails at any point, counted
// through a replaced operator new and a wrapped SQLite allocator: no exception leaves an export, the server
// is either complete or absent, the old symbol data stays, nothing leaks
// (the sanitizer build checks that). And a library unloaded without
// FiniExcelAddInServer frees its server.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <new>

#include "SheetPortAp.h"
#include "server/ExcelAddInServer.h"
#include "server/SheetPortApApp.h"
#include "terminal/BundleFixture.h"
#include "terminal/KtSymbolListMgr.h"
#include "terminal/SymbolCatalog.h"

namespace {

// -1: allocate normally; n >= 0: the allocation after n more fails.
long g_failAfter = -1;
bool g_failed = false;

void* Allocate(std::size_t size) {
    if (g_failAfter >= 0 && g_failAfter-- == 0) {
        g_failed = true;
        // As the standard allocator does: the new-handler first, else bad_alloc.
        if (std::new_handler handler = std::get_new_handler()) {
            handler();
        } else {
            throw std::bad_alloc();
        }
    }
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    return p;
}

void* AllocateNoThrow(std::size_t size) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// SQLite's own allocations count too: its allocator is wrapped before SQLite
// starts (a failure there reaches the code as SQLITE_NOMEM).
sqlite3_mem_methods g_sqliteDefault{};

bool SqliteFails() {
    if (g_failAfter >= 0 && g_failAfter-- == 0) {
        g_failed = true;
        return true;
    }
    return false;
}
void* SqliteMalloc(int size) { return SqliteFails() ? nullptr : g_sqliteDefault.xMalloc(size); }
void* SqliteRealloc(void* p, int size) { return SqliteFails() ? nullptr : g_sqliteDefault.xRealloc(p, size); }

const bool g_sqliteWrapped = [] {
    sqlite3_config(SQLITE_CONFIG_GETMALLOC, &g_sqliteDefault);
    sqlite3_mem_methods counted = g_sqliteDefault;
    counted.xMalloc = &SqliteMalloc;
    counted.xRealloc = &SqliteRealloc;
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &counted) == SQLITE_OK;
}();

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateNoThrow(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateNoThrow(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using testing_support::BundleTest;
using testing_support::TestBundle;

// Runs call with the allocation after n failing, for n = 0, 1, ... until a
// run in which no allocation failed; check looks at each failed run. The
// number of allocation points tried.
template <class Call, class Check>
long InjectEveryAllocationFailure(Call call, Check check) {
    for (long n = 0;; ++n) {
        g_failed = false;
        g_failAfter = n;
        const int result = call();
        g_failAfter = -1;
        if (!g_failed) return n;
        check(n, result);
    }
}

class ServerFaultTest : public BundleTest {
protected:
    void SetUp() override { ASSERT_TRUE(Import(TestBundle::Small())) << m_errors.Report(); }
    void TearDown() override { FiniExcelAddInServer(); }
    CString Folder() const { return CString(DataFolder().c_str()); }
};

TEST_F(ServerFaultTest, StartUpIsCompleteOrAbsentWhereverAnAllocationFails) {
    ASSERT_TRUE(g_sqliteWrapped);
    ASSERT_EQ(InitExcelAddInServer(Folder()), 1);  // one-time set-up out of the way
    FiniExcelAddInServer();
    const CString folder = Folder();  // the argument is made by the caller, before the call
    testing::internal::CaptureStderr();
    const long points = InjectEveryAllocationFailure(
        [&] {
            try {
                return InitExcelAddInServer(folder);
            } catch (...) {
                ADD_FAILURE() << "an exception left InitExcelAddInServer";
                return -1;
            }
        },
        [&](long n, int result) {
            CExcelAddInServer* server = theApp.m_pServer;
            if (result == 1) {
                EXPECT_TRUE(server && server->IsReady()) << "allocation " << n;
            } else {
                EXPECT_EQ(result, 0) << "allocation " << n;
                EXPECT_EQ(server, nullptr) << "allocation " << n;
            }
            FiniExcelAddInServer();
        });
    testing::internal::GetCapturedStderr();
    std::cout << "InitExcelAddInServer: " << points << " allocation points tried\n";
    EXPECT_GT(points, 100);
    EXPECT_EQ(InitExcelAddInServer(Folder()), 1);
    EXPECT_TRUE(theApp.m_pServer->IsReady());
}

TEST_F(ServerFaultTest, AFailedReReadKeepsTheOldData) {
    ASSERT_EQ(InitExcelAddInServer(Folder()), 1);
    CKtSymbolListMgr* library = theApp.m_pServer->m_pSymbolListMgr;
    auto before = terminal::CurrentSymbolCatalog();  // the data of the last successful read
    testing::internal::CaptureStderr();
    const long points = InjectEveryAllocationFailure(
        [&] {
            try {
                return fnUpdateSymbolList();
            } catch (...) {
                ADD_FAILURE() << "an exception left fnUpdateSymbolList";
                return -1;
            }
        },
        [&](long n, int result) {
            // SQLite copes with some failures itself, so a read may still succeed.
            if (result == 1) {
                before = terminal::CurrentSymbolCatalog();
            } else {
                EXPECT_EQ(result, 0) << "allocation " << n;
                EXPECT_EQ(terminal::CurrentSymbolCatalog(), before) << "allocation " << n;
            }
            SymbolInfo info{};
            EXPECT_EQ(library->GetSymbolInfo("2330", nullptr, 0, &info), 1) << "allocation " << n;
            EXPECT_STREQ(info.szName, "台積電");
        });
    testing::internal::GetCapturedStderr();
    std::cout << "fnUpdateSymbolList: " << points << " allocation points tried\n";
    EXPECT_GT(points, 10);
}

TEST_F(ServerFaultTest, UnloadingTheLibraryWithoutShutDownFreesTheServer) {
    void* product = dlopen(SHEETPORT_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(product, nullptr) << dlerror();
    auto init = reinterpret_cast<decltype(&InitExcelAddInServer)>(dlsym(product, "_Z20InitExcelAddInServer7CString"));
    ASSERT_NE(init, nullptr);
    terminal::SetCurrentSymbolCatalog(nullptr);
    ASSERT_EQ(init(Folder()), 1);
    EXPECT_NE(terminal::CurrentSymbolCatalog(), nullptr);
    dlclose(product);
    // Freeing the server closed its symbol library, which takes its catalog back.
    EXPECT_EQ(terminal::CurrentSymbolCatalog(), nullptr);
}

}  // namespace
