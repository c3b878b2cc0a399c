// A minimal host built against an installed SheetPortAp: starts the server on
// the default data folder and names one symbol and one history field.
#include <SheetPortAp.h>

#include <cstdio>

int main() {
    if (!InitExcelAddInServer(CString())) {
        std::puts("start-up failed");
        return 1;
    }
    CUIntArray ids;
    ids.Add(6504);
    CStringArray codes, names;
    const int ok = fnGetHistFieldName(&ids, &codes, &names);
    std::printf("%d %s %s\n", ok, codes.GetSize() ? codes[0].GetString() : "-", names.GetSize() ? names[0].GetString() : "-");
    FiniExcelAddInServer();
    return ok ? 0 : 1;
}
