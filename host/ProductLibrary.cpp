/*
 * Loads the shared library and fills a table of function pointers to its exports. Load opens the
 * file and resolves the names in turn, and the destructor closes it again. Pointers taken from the
 * table are therefore usable only while the ProductLibrary object lives.
 */
#include "host/ProductLibrary.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace host {

namespace {

template <class F>
bool Resolve(void* handle, const char* mangled, F& out, std::string& error) {
    // The cast is not checked. Parameter types are part of the mangled name, so a changed
    // parameter fails the lookup, but a changed return type goes unnoticed.
    out = reinterpret_cast<F>(dlsym(handle, mangled));
    if (!out) error = std::string("export not found: ") + mangled;
    return out != nullptr;
}

}  // namespace

ProductLibrary::~ProductLibrary() {
    if (m_handle) dlclose(m_handle);
}

std::string ProductLibrary::DefaultPath() {
    if (const char* path = std::getenv("SHEETPORT_LIBRARY"); path && *path) return path;
    char self[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    // readlink adds no terminating null, so the length comes from n.
    std::string folder = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string(".");
    // Cuts the program's name off: /opt/x/bin/sheetport leads to
    // /opt/x/bin/../lib/libSheetPortAp.so.
    folder = folder.substr(0, folder.rfind('/') == std::string::npos ? 0 : folder.rfind('/'));
    return folder + "/../lib/libSheetPortAp.so";
}

bool ProductLibrary::Load(const std::string& path, std::string& error) {
    const std::string file = path.empty() ? DefaultPath() : path;
    // RTLD_NOW makes unresolved functions fail here rather than at a later call, and RTLD_LOCAL
    // keeps the library's symbols from resolving those of libraries loaded afterwards.
    m_handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* why = dlerror();
        error = "cannot load " + file + ": " + (why ? why : "unknown error");
        return false;
    }
    ProductExports& e = m_exports;
    // The chain stops at the first missing export, whose name ends up in error; the pointers after
    // it stay null. The names of the two fnGetQuoteWizardData overloads differ only in the
    // trailing PiS3_, the two int pointers.
    return Resolve(m_handle, "_Z20InitExcelAddInServer7CString", e.init, error) &&
           Resolve(m_handle, "_Z20FiniExcelAddInServerv", e.fini, error) &&
           Resolve(m_handle, "_Z18fnUpdateSymbolListv", e.update, error) &&
           Resolve(m_handle, "_Z15CallQuoteWizardv", e.callQuoteWizard, error) &&
           Resolve(m_handle, "_Z18CallHistDataWizardv", e.callHistDataWizard, error) &&
           Resolve(m_handle, "_Z18CallHistDataHelperv", e.callHistDataHelper, error) &&
           Resolve(m_handle, "_Z15CallKDataHelperv", e.callKDataHelper, error) &&
           Resolve(m_handle, "_Z20fnGetQuoteWizardDataP12CStringArrayP10CUIntArrayPiS3_", e.getQuoteWizardData, error) &&
           Resolve(m_handle, "_Z20fnGetQuoteWizardDataP12CStringArrayP10CUIntArray", e.getQuoteWizardData2, error) &&
           Resolve(m_handle, "_Z23fnGetHistDataWizardDataP12CStringArrayR13FrequencyTypeRlS3_RiP10CUIntArray",
                   e.getHistDataWizardData, error) &&
           Resolve(m_handle, "_Z13fnGetHistDataR7CStringR13FrequencyTypeRiP10CUIntArray", e.getHistData, error) &&
           Resolve(m_handle, "_Z10fnGetKDataR7CStringR13FrequencyTypeRi", e.getKData, error) &&
           Resolve(m_handle, "_Z18fnGetHistFieldNamePK10CUIntArrayP12CStringArrayS3_", e.getHistFieldName, error) &&
           Resolve(m_handle, "_Z14fnGetTitleNamePK10CUIntArrayP12CStringArray", e.getTitleName, error) &&
           Resolve(m_handle, "_Z22fnGetSymbolDisplayTextPK12CStringArrayPS_", e.getSymbolDisplayText, error);
}

}  // namespace host
