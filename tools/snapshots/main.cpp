// sheetport-snapshots OUTPUT_DIR: writes a picture of every dialog template
// of the product in both languages (<id>-tw.png, <id>-cn.png), each drawn
// from a real window of the GTK backend.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "DialogPictures.h"
#include "afx/ModuleState.h"
#include "afx/Resources.h"
#include "platform/gtk/GtkBackendLoader.h"
#include "resources/ProductModule.h"
#include "terminal/KtSymbolListMgr.h"
#include "terminal/SymbolDatabase.h"

namespace {

constexpr const char* kUsage =
    "usage: sheetport-snapshots [--data FOLDER] OUTPUT_DIR\n"
    "Writes OUTPUT_DIR/<id>-tw.png and <id>-cn.png for the dialog templates\n"
    "601, 602, 603, 1001, 1007 and 1008, each a picture of a real window.\n"
    "Needs a display (run it under xvfb-run -a without one).\n"
    "  --data FOLDER  the symbol data folder of the K-line helper\n"
    "                 (default: USER/Data beside the symbol library)\n";

// The sample data folder the build puts beside libsheetport-terminal.so.
std::string DefaultDataFolder() {
    // dladdr finds the library file that contains EDBFindSymbol; a library at /opt/x/lib.so gives
    // /opt/x/USER/Data. If the lookup fails, the folder is taken relative to the working
    // directory.
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&EDBFindSymbol), &info) || !info.dli_fname) return "USER/Data";
    return (std::filesystem::path(info.dli_fname).parent_path() / "USER" / "Data").string();
}

// Returns the exit code, so main can report and leave in one statement.
int Fail(const std::string& message) {
    std::fprintf(stderr, "sheetport-snapshots: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string strOutput, strData;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // The next argument is taken as the folder even if it starts with a dash. A --data at the
        // very end has no folder and falls through to the usage error.
        if (arg == "--data" && i + 1 < argc) {
            strData = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && strOutput.empty()) {
            // Reached only while no output folder is set, so a second one counts as unexpected.
            strOutput = arg;
        } else {
            std::fprintf(stderr, "sheetport-snapshots: unexpected argument %s\n%s", arg.c_str(), kUsage);
            return 2;
        }
    }
    if (strOutput.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (strData.empty()) strData = DefaultDataFolder();

    std::string error;
    // The backend has to be loaded before any dialog opens, because the pictures are taken from
    // its windows.
    if (!gtkbackend::Load(error)) return Fail(error);
    std::error_code ec;
    // With an error code passed in, failure is reported instead of thrown; a folder that already
    // exists is no error.
    std::filesystem::create_directories(strOutput, ec);
    if (ec) return Fail("cannot create " + strOutput + ": " + ec.message());

    // Take needs the product's module state to be current, so this stays in force for the whole
    // loop.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    int nFailed = 0;
    for (const LANGID lang : {LANG_TRADITIONAL_CHINESE, LANG_SIMPLIFIED_CHINESE}) {
        // Set before anything else in the round: Take reads the current language for the file
        // name, and the templates are looked up in it.
        AfxSetResourceLanguage(lang);
        // Each language gets its own manager. It is declared before pictures, which keeps only a
        // pointer to it.
        CKtSymbolListMgr symbolListMgr;
        if (!symbolListMgr.Init(strData.c_str(), lang == LANG_SIMPLIFIED_CHINESE ? 1 : 0, 1, 0, nullptr, 0, 0))
            return Fail("no symbol data in " + strData);
        CDialogPictures pictures(strOutput, &symbolListMgr);
        for (const DialogPicture& picture : ProductDialogPictures()) {
            // A failed picture is reported and counted, and the rest are still taken: six
            // templates in two languages make 12 attempts, and a single failure turns the exit
            // code to 1.
            if (pictures.Take(picture, error)) {
                std::printf("%s/%s\n", strOutput.c_str(), PictureFileName(picture.nTemplateId, lang).c_str());
            } else {
                std::fprintf(stderr, "sheetport-snapshots: %s\n", error.c_str());
                ++nFailed;
            }
        }
    }
    // Comes after the loop, when the managers and dialogs of both rounds have been destroyed.
    gtkbackend::Unload();
    return nFailed ? 1 : 0;
}
