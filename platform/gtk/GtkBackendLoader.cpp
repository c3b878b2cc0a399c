/*
 * Finds the GTK plugin next to the framework library, opens it with dlopen and passes calls on to
 * its C entry points. The state is one process-wide Plugin record: the function pointers show that
 * the library is open, and bInstalled shows that its backend is in use. Load checks for a display
 * before it touches the library, then resolves the entry points and runs the plugin's install
 * function. The other calls test bInstalled first, so before Load and after Unload they do nothing
 * or return false.
 */
#include "GtkBackendLoader.h"

#include <dlfcn.h>

#include <cstdlib>

#include "afx/WindowBackend.h"

namespace gtkbackend {
namespace {

using InstallFn = bool (*)(char*, size_t);
using UninstallFn = void (*)();
using WritePngFn = bool (*)(HWND, const char*, char*, size_t);
using ClientOriginFn = bool (*)(HWND, int*, int*);
using PumpFn = void (*)(int);
using SetParentWindowFn = void (*)(unsigned long);

// The plugin's entry points; null until it is loaded. The library is never
// unloaded: GTK cannot be shut down within a process.
struct Plugin {
    InstallFn pfnInstall = nullptr;
    UninstallFn pfnUninstall = nullptr;
    WritePngFn pfnWritePng = nullptr;
    ClientOriginFn pfnClientOrigin = nullptr;
    PumpFn pfnPump = nullptr;
    SetParentWindowFn pfnSetParentWindow = nullptr;
    bool bInstalled = false;
};

Plugin& ThePlugin() {
    static Plugin s_plugin;
    return s_plugin;
}

// The plugin's path: beside the framework's own library.
std::string PluginPath() {
    Dl_info info{};
    // dladdr names the shared object that contains AfxSetWindowBackend. If it fails, the bare file
    // name leaves the search to the dynamic loader.
    if (!dladdr(reinterpret_cast<void*>(&AfxSetWindowBackend), &info) || !info.dli_fname) return "libsheetport-gtk.so";
    std::string path = info.dli_fname;
    const size_t slash = path.rfind('/');
    // The slash is kept: "/opt/app/libsheetport-afx.so" gives "/opt/app/" plus the plugin's name.
    return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "libsheetport-gtk.so";
}

bool Resolve(Plugin& plugin, std::string& error) {
    // One pointer stands for the whole set, since a partial set is cleared below. A Load after
    // Unload therefore reuses the open library.
    if (plugin.pfnInstall) return true;
    const std::string path = PluginPath();
    // RTLD_NOW makes an unresolved symbol fail here, with a reason, instead of at some later call.
    void* pLibrary = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!pLibrary) {
        const char* reason = dlerror();
        error = "cannot load the GTK backend " + path + ": " + (reason ? reason : "unknown error");
        return false;
    }
    plugin.pfnInstall = reinterpret_cast<InstallFn>(dlsym(pLibrary, "sheetport_gtk_install"));
    plugin.pfnUninstall = reinterpret_cast<UninstallFn>(dlsym(pLibrary, "sheetport_gtk_uninstall"));
    plugin.pfnWritePng = reinterpret_cast<WritePngFn>(dlsym(pLibrary, "sheetport_gtk_write_png"));
    plugin.pfnClientOrigin = reinterpret_cast<ClientOriginFn>(dlsym(pLibrary, "sheetport_gtk_client_origin"));
    plugin.pfnPump = reinterpret_cast<PumpFn>(dlsym(pLibrary, "sheetport_gtk_pump"));
    plugin.pfnSetParentWindow = reinterpret_cast<SetParentWindowFn>(dlsym(pLibrary, "sheetport_gtk_set_parent_window"));
    if (!plugin.pfnInstall || !plugin.pfnUninstall || !plugin.pfnWritePng || !plugin.pfnClientOrigin || !plugin.pfnPump ||
        !plugin.pfnSetParentWindow) {
        // Back to all null; otherwise the next call would pass the test at the top with entry
        // points missing.
        plugin = Plugin{};
        error = path + " is not a SheetPortAp GTK backend (entry points missing)";
        return false;
    }
    return true;
}

}  // namespace

bool Load(std::string& error) {
    Plugin& plugin = ThePlugin();
    if (plugin.bInstalled) return true;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
        error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return false;
    }
    if (!Resolve(plugin, error)) return false;
    // Zeroed, so that a failure that writes no message gives an empty error.
    char message[512] = {};
    if (!plugin.pfnInstall(message, sizeof message)) {
        error = message;
        return false;
    }
    plugin.bInstalled = true;
    return true;
}

bool IsLoaded() { return ThePlugin().bInstalled; }

void Unload() {
    Plugin& plugin = ThePlugin();
    if (!plugin.bInstalled) return;
    plugin.pfnUninstall();
    plugin.bInstalled = false;
}

bool SetParentWindow(unsigned long xid) {
    Plugin& plugin = ThePlugin();
    if (!plugin.bInstalled) return false;
    plugin.pfnSetParentWindow(xid);
    return true;
}

bool WritePng(HWND hWnd, const std::string& path, std::string& error) {
    Plugin& plugin = ThePlugin();
    if (!plugin.bInstalled) {
        error = "the GTK backend is not loaded";
        return false;
    }
    char message[512] = {};
    if (plugin.pfnWritePng(hWnd, path.c_str(), message, sizeof message)) return true;
    error = message;
    return false;
}

bool ClientOrigin(HWND hWnd, POINT& pt) {
    Plugin& plugin = ThePlugin();
    int x = 0, y = 0;
    // The test order matters: the entry point is null until the plugin is loaded. On failure pt
    // keeps its old value.
    if (!plugin.bInstalled || !plugin.pfnClientOrigin(hWnd, &x, &y)) return false;
    pt.x = x;
    pt.y = y;
    return true;
}

void Pump(int ms) {
    Plugin& plugin = ThePlugin();
    if (plugin.bInstalled) plugin.pfnPump(ms);
}

}  // namespace gtkbackend
