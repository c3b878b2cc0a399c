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
    return FontRule(kTraditionalStyleClass, "AR PL UMing TW") + FontRule(kSimplifiedStyleClass, "AR PL UMing CN") + scope + ", " +
           scope + " * { font-size: 9pt; }\n" +
           // A change shows at once, in the picture taken right after it too.
           scope + " * { transition: none; }\n" + scope + " button, " + scope + " entry, " + scope + " combobox button, " +
           scope +
           " spinbutton {"
           " min-height: 0; min-width: 0; padding: 0 2px; margin: 0; }\n" +
           scope + " checkbutton, " + scope + " radiobutton { min-height: 0; padding: 0; margin: 0; }\n" + scope + " check, " +
           scope + " radio { min-width: 11px; min-height: 11px; margin: 0 3px 0 0; padding: 0; }\n" + scope +
           " frame > border { margin: 0; }\n" + scope + " treeview.view { padding: 0 2px; }\n" +
           // Column headers as a list view's: plain dark text on a light
           // face with a line between columns, one text line high.
           scope +
           " treeview.view header button { padding: 1px 4px; min-height: 0; color: #000000;"
           " background: #f5f5f5; background-image: none; box-shadow: none; text-shadow: none;"
           " border-width: 0 1px 1px 0; border-style: solid; border-color: #d5d5d5; }\n" +
           scope + " treeview.view header button label { color: #000000; }\n" +
           // Edit text keeps a small margin from the border.
           scope + " entry { padding-left: 3px; padding-right: 3px; }\n" + scope +
           " scrollbar slider { min-width: 6px; min-height: 6px; }\n" + scope +
           " .sheetport-listbox { background-color: #ffffff; }\n" + scope + " button." + kDefaultButtonClass +
           " { border: 1px solid #202020; }\n";
}

}  // namespace

void InstallSheetPortStyle() {
    static bool s_bInstalled = false;
    GdkScreen* pScreen = gdk_screen_get_default();
    if (s_bInstalled || !pScreen) return;
    s_bInstalled = true;
    GtkCssProvider* pProvider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(pProvider, StyleSheet().c_str(), -1, nullptr);
    gtk_style_context_add_provider_for_screen(pScreen, GTK_STYLE_PROVIDER(pProvider), GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(pProvider);
}

const char* LanguageStyleClass() {
    return AfxGetResourceLanguage() == LANG_SIMPLIFIED_CHINESE ? kSimplifiedStyleClass : kTraditionalStyleClass;
}
