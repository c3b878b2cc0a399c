/* quote_wizard: the quote wizard from C. Headless (the default) a handler
 * adds the symbols named on the command line and the first quote field;
 * with --display the wizard opens in a real window for a person. Then the
 * program prints what was chosen, with captions.
 *
 *   quote_wizard [--display] [--lang tw|cn] [--data DIR] [CODE...]
 *
 * Build: cc -std=c11 quote_wizard.c $(pkg-config --cflags --libs sheetport)
 */
#include <sheetport/sheetport.h>

#include <stdio.h>
#include <string.h>

struct request {
    const char* const* codes;
    int count;
};

/* Runs on the open wizard: the symbol page, then the quote field page. */
static int choose(sheetport_dialog* wizard, void* user_data) {
    const struct request* request = user_data;
    for (int i = 0; i < request->count; ++i) {
        if (sheetport_dialog_type(wizard, "741", request->codes[i]) != SHEETPORT_OK) return SHEETPORT_ERROR_HANDLER;
        if (sheetport_dialog_click(wizard, "806") != SHEETPORT_OK) return SHEETPORT_ERROR_HANDLER; /* add */
    }
    if (sheetport_dialog_next(wizard) != SHEETPORT_OK) return SHEETPORT_ERROR_HANDLER;
    if (sheetport_dialog_id(wizard) != 601) return sheetport_dialog_fail(wizard, "the field page did not open");
    if (sheetport_dialog_dblclick(wizard, "781", 0) != SHEETPORT_OK) return SHEETPORT_ERROR_HANDLER;
    return sheetport_dialog_finish(wizard);
}

static int print_selection(void) {
    sheetport_quote_selection chosen;
    sheetport_strings captions, names;
    if (sheetport_get_quote_selection(&chosen) != SHEETPORT_OK) return 1;
    int failed =
        sheetport_symbol_captions((const char* const*)chosen.symbols.items, chosen.symbols.count, &captions) != SHEETPORT_OK;
    failed = failed || sheetport_field_names(chosen.fields.items, chosen.fields.count, &names) != SHEETPORT_OK;
    if (!failed) {
        for (size_t i = 0; i < chosen.symbols.count; ++i) printf("symbol %s %s\n", chosen.symbols.items[i], captions.items[i]);
        for (size_t i = 0; i < chosen.fields.count; ++i) printf("field %d %s\n", chosen.fields.items[i], names.items[i]);
        printf("layout %s, server %s\n",
               chosen.formula_layout == SHEETPORT_LAYOUT_ONE_FIELD_PER_CELL ? "one field per cell" : "all fields in a cell",
               chosen.server_type == SHEETPORT_SERVER_RTD ? "RTD" : "DDE");
    }
    sheetport_free_strings(&captions);
    sheetport_free_strings(&names);
    sheetport_free_quote_selection(&chosen);
    return failed;
}

int main(int argc, char** argv) {
    const char *data = NULL, *lang = NULL;
    unsigned flags = 0;
    int first = 1;
    for (; first < argc && strncmp(argv[first], "--", 2) == 0; ++first) {
        if (strcmp(argv[first], "--display") == 0) {
            flags |= SHEETPORT_INIT_DISPLAY;
        } else if (strcmp(argv[first], "--lang") == 0 && first + 1 < argc) {
            lang = argv[++first];
        } else if (strcmp(argv[first], "--data") == 0 && first + 1 < argc) {
            data = argv[++first];
        } else {
            fprintf(stderr, "usage: quote_wizard [--display] [--lang tw|cn] [--data DIR] [CODE...]\n");
            return strcmp(argv[first], "--help") == 0 ? 0 : 2;
        }
    }
    static const char* const default_codes[] = {"2330"};
    struct request request = {default_codes, 1};
    if (first < argc) {
        request.codes = (const char* const*)(argv + first);
        request.count = argc - first;
    }

    if (sheetport_init(data, lang, flags) != SHEETPORT_OK) {
        fprintf(stderr, "quote_wizard: %s\n", sheetport_last_error());
        return 1;
    }
    /* Headless, the handler plays the wizard; with a display, a person does. */
    const int result = sheetport_quote_wizard(flags ? NULL : choose, &request);
    int status = 1;
    if (result == SHEETPORT_OK) {
        status = print_selection();
    } else if (result == SHEETPORT_CANCELLED) {
        printf("cancelled\n");
    }
    if (status) fprintf(stderr, "quote_wizard: %s\n", result < 0 ? sheetport_last_error() : "no selection");
    sheetport_fini();
    return status;
}
