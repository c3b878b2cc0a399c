#include "GtkStyle.h"

#include <gtk/gtk.h>

#include <string>

#include "afx/Resources.h"

namespace {

// The dialog font of each resource language, under its own style class, so
// that a window follows the language current when it opens.
std::string FontRule(const char* styleClass, const char* face) {
    const std::string scope = std::string(".") + styleClass;
    return scope + ", " + scope + " * { font-family: \"" + face + "\"; }\n";
}

std::string StyleSheet() {
    const std::string scope = std::string(".") + kSheetPortStyleClass;
    return FontRule(kTraditionalStyleClass, "AR PL UMing TW") + FontRule(kSimplifiedStyleClass, "AR PL UMing CN") +
           scope + ", " + scope + " * { font-size: 9pt; }\n" +
           // A change shows at once, in the picture taken right after it too.
           scope + " * { transition: none; }\n" +
           scope + " button, " + scope + " entry, " + scope + " combobox button, " + scope + " spinbutton {"
           " min-height: 0; min-width: 0; padding: 0 2px; margin: 0; }\n" +
           scope + " checkbutton, " + scope + " radiobutton { min-height: 0; padding: 0; margin: 0; }\n" +
           scope + " check, " + scope + " radio { min-width: 11px; min-height: 11px; margin: 0 3px 0 0; padding: 0; }\n" +
           scope + " frame > border { margin: 0; }\n" +
           scope + " treeview.view { padding: 0 2px; }\n" +
           scope + " treeview.view header button { padding: 0 4px; min-height: 0; }\n" +
           scope + " scrollbar slider { min-width: 6px; min-height: 6px; }\n" +
           scope + " .sheetport-listbox { background-color: #ffffff; }\n" +
           scope + " button." + kDefaultButtonClass + " { border: 1px solid #202020; }\n";
}

}  // namespace

void InstallSheetPortStyle() {
    static bool s_bInstalled = false;
    GdkScreen* pScreen = gdk_screen_get_default();
    if (s_bInstalled || !pScreen) return;
    s_bInstalled = true;
    GtkCssProvider* pProvider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(pProvider, StyleSheet().c_str(), -1, nullptr);
    gtk_style_context_add_provider_for_screen(pScreen, GTK_STYLE_PROVIDER(pProvider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(pProvider);
}

const char* LanguageStyleClass() {
    return AfxGetResourceLanguage() == LANG_SIMPLIFIED_CHINESE ? kSimplifiedStyleClass : kTraditionalStyleClass;
}
