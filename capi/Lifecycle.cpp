// Start-up, shut-down, update, version and features.
#include <cstring>
#include <string>

#include "SheetPortAp.h"
#include "afx/Resources.h"
#include "capi/ApiError.h"
#include "capi/Input.h"
#include "capi/Session.h"
#ifdef SHEETPORT_HAVE_GTK
#include "GtkBackendLoader.h"
#endif

using capi::ApiError;
using capi::Guarded;
using capi::Session;

namespace {

// The version text and sheetport_version_numbers both use the header's macros, so this check ties
// what they report to the project's version.
static_assert(SHEETPORT_VERSION_MAJOR == SHEETPORT_PROJECT_VERSION_MAJOR &&
                  SHEETPORT_VERSION_MINOR == SHEETPORT_PROJECT_VERSION_MINOR &&
                  SHEETPORT_VERSION_PATCH == SHEETPORT_PROJECT_VERSION_PATCH,
              "sheetport.h's version is not the project's (CMakeLists.txt)");

// Two levels are needed because # does not expand its operand: the outer macro expands the version
// macro to its number first, and the inner one then quotes that number instead of the macro's
// name.
#define SHEETPORT_STRINGIFY2(x) #x
#define SHEETPORT_STRINGIFY(x) SHEETPORT_STRINGIFY2(x)
constexpr const char kVersion[] = SHEETPORT_STRINGIFY(SHEETPORT_VERSION_MAJOR) "." SHEETPORT_STRINGIFY(
    SHEETPORT_VERSION_MINOR) "." SHEETPORT_STRINGIFY(SHEETPORT_VERSION_PATCH);

// Throws in a build without GTK, so a session can be marked as having a display only where a
// backend was loaded.
void LoadDisplay() {
#ifdef SHEETPORT_HAVE_GTK
    std::string error;
    if (!gtkbackend::Load(error)) throw ApiError(SHEETPORT_ERROR_DISPLAY, "real windows cannot be shown: " + error);
#else
    throw ApiError(SHEETPORT_ERROR_DISPLAY, "real windows cannot be shown: this build has no display backend");
#endif
}

void UnloadDisplay() {
#ifdef SHEETPORT_HAVE_GTK
    gtkbackend::Unload();
#endif
}

}  // namespace

extern "C" {

const char* sheetport_last_error(void) { return capi::LastError().c_str(); }

// Unknown values also get a text, so the return value is never null and can be printed directly.
const char* sheetport_result_name(int result) {
    switch (result) {
    case SHEETPORT_OK: return "SHEETPORT_OK";
    case SHEETPORT_CANCELLED: return "SHEETPORT_CANCELLED";
    case SHEETPORT_ERROR_ARGUMENT: return "SHEETPORT_ERROR_ARGUMENT";
    case SHEETPORT_ERROR_STATE: return "SHEETPORT_ERROR_STATE";
    case SHEETPORT_ERROR_THREAD: return "SHEETPORT_ERROR_THREAD";
    case SHEETPORT_ERROR_NOT_FOUND: return "SHEETPORT_ERROR_NOT_FOUND";
    case SHEETPORT_ERROR_ACTION: return "SHEETPORT_ERROR_ACTION";
    case SHEETPORT_ERROR_HANDLER: return "SHEETPORT_ERROR_HANDLER";
    case SHEETPORT_ERROR_DISPLAY: return "SHEETPORT_ERROR_DISPLAY";
    case SHEETPORT_ERROR_FAILED: return "SHEETPORT_ERROR_FAILED";
    case SHEETPORT_ERROR_MEMORY: return "SHEETPORT_ERROR_MEMORY";
    default: return "unknown result";
    }
}

const char* sheetport_version(void) { return kVersion; }

void sheetport_version_numbers(int* major, int* minor, int* patch) {
    // Each pointer may be null, so a caller can ask for just one of the numbers.
    if (major) *major = SHEETPORT_VERSION_MAJOR;
    if (minor) *minor = SHEETPORT_VERSION_MINOR;
    if (patch) *patch = SHEETPORT_VERSION_PATCH;
}

// Tells what the build supports, not whether the running session has a display. The comparison is
// exact and case-sensitive, and a null name counts as an unknown feature.
int sheetport_has_feature(const char* name) {
    if (!name) return 0;
    static const char* const kFeatures[] = {
        "headless", "threads",       "lang-tw", "lang-cn",
#ifdef SHEETPORT_HAVE_GTK
        "display",  "parent-window",
#endif
    };
    for (const char* feature : kFeatures)
        if (std::strcmp(feature, name) == 0) return 1;
    return 0;
}

int sheetport_init(const char* data, const char* lang, unsigned flags) {
    return Guarded([&] {
        Session& session = Session::Get();
        // Plain Lock, since LockStarted would throw before the first start. It is held to the end,
        // so of two threads starting at once the second waits and then finds the session started.
        auto lock = session.Lock();
        if (session.IsStarted())
            throw ApiError(SHEETPORT_ERROR_STATE, "sheetport_init: already started (call sheetport_fini first)");
        // Null and an empty text both give an empty folder, which the error message below calls
        // the default.
        const std::string folder(capi::OptionalText(data, "data folder", SHEETPORT_MAX_PATH));
        const LANGID langId = capi::ParseLang(lang);
        // Any bit besides the display flag is refused rather than ignored.
        if (flags & ~SHEETPORT_INIT_DISPLAY)
            throw ApiError(SHEETPORT_ERROR_ARGUMENT, "sheetport_init: unknown flags " + std::to_string(flags));
        const bool display = flags & SHEETPORT_INIT_DISPLAY;
        // Done before the server starts, so when the display cannot be loaded there is no server
        // to shut down.
        if (display) LoadDisplay();
        // The session's language is the process's while it runs: only one
        // session exists at a time, and the product reads the language as
        // it starts (its locale string) and as it loads each text.
        if (langId) AfxSetResourceLanguage(langId);
        if (!InitExcelAddInServer(CString(folder.c_str()))) {
            // The display must be unloaded here: the session was not started, so sheetport_fini
            // would return early without doing it.
            if (display) UnloadDisplay();
            throw ApiError(SHEETPORT_ERROR_FAILED, "sheetport_init: the library could not start on the data folder " +
                                                       (folder.empty() ? std::string("(the default)") : "\"" + folder + "\"") +
                                                       " (is there a symbols.db in it?)");
        }
        // Comes last, so IsStarted turns true only once the server is up. It makes the calling
        // thread the owner and records the language in force, also when lang was null.
        session.Start(display, AfxGetResourceLanguage());
        return SHEETPORT_OK;
    });
}

int sheetport_fini(void) {
    return Guarded([&] {
        Session& session = Session::Get();
        // Shutting down a library that is not started succeeds, so a repeated call does no harm.
        // This must precede the owner check, which throws in that state.
        if (!session.IsStarted()) return SHEETPORT_OK;
        // Checked before locking, so a wrong thread is refused at once instead of waiting for the
        // lock.
        session.RequireOwnerThread("sheetport_fini");
        auto lock = session.Lock();
        // The recursive lock does not stop a dialog handler on the owning thread from getting
        // here, so the flag has to.
        if (session.DialogOpen())
            throw ApiError(SHEETPORT_ERROR_STATE, "sheetport_fini: a dialog is open (shut down after the dialog call returns)");
        // The server ends while the display backend is still loaded. Display() must be read before
        // Stop, which clears it.
        FiniExcelAddInServer();
        if (session.Display()) UnloadDisplay();
        session.Stop();
        return SHEETPORT_OK;
    });
}

int sheetport_update(void) {
    return Guarded([&] {
        // There is no owner check, so any thread may update; the lock keeps getters and lookups
        // out while the data is read again.
        auto lock = Session::Get().LockStarted("sheetport_update");
        if (!fnUpdateSymbolList())
            throw ApiError(SHEETPORT_ERROR_FAILED,
                           "sheetport_update: the symbol database could not be read again (the old data stays)");
        return SHEETPORT_OK;
    });
}

int sheetport_is_started(void) { return Session::Get().IsStarted() ? 1 : 0; }

const char* sheetport_lang(void) {
    const Session& session = Session::Get();
    // Before a start and after a stop the process's language is reported. Any language other than
    // simplified Chinese reads as "tw".
    const LANGID lang = session.IsStarted() ? session.Lang() : AfxGetResourceLanguage();
    return lang == LANG_SIMPLIFIED_CHINESE ? "cn" : "tw";
}

int sheetport_set_parent_window(unsigned long xid) {
    return Guarded([&] {
        Session& session = Session::Get();
        session.RequireOwnerThread("sheetport_set_parent_window");
        auto lock = session.Lock();
        // Start and Stop both reset this to 0, so it has to be set again after each
        // sheetport_init.
        session.SetParentWindow(xid);
        return SHEETPORT_OK;
    });
}

}  // extern "C"
