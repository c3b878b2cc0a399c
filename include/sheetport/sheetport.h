/* The C interface of SheetPortAp: the wizards and helper dialogs, their
 * results and the caption lookups, for hosts in any language (libsheetport.so).
 *
 * Conventions (docs/c-api.md has the whole story):
 * - Strings in and out are UTF-8, NUL-terminated.
 * - Every function that can fail returns an int result code: SHEETPORT_OK (0)
 *   or a negative SHEETPORT_ERROR_*; dialog calls also return
 *   SHEETPORT_CANCELLED (1). A failing call leaves the reason in the calling
 *   thread's sheetport_last_error(); a successful one empties it.
 * - Results are written into structs and pointers the caller owns; what the
 *   library allocated for them is released by the matching sheetport_free_*.
 *   On failure the outputs are zeroed, so freeing them is always safe.
 * - Nothing aborts and no exception leaves the library.
 * - Threads: the thread that called sheetport_init owns the windows; dialog
 *   calls, sheetport_fini and everything done on a sheetport_dialog must come
 *   from it. Getters, lookups and sheetport_update may come from any thread;
 *   they are serialised inside (and wait while a dialog is open).
 */
#ifndef SHEETPORT_SHEETPORT_H
#define SHEETPORT_SHEETPORT_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define SHEETPORT_API __attribute__((visibility("default")))
#else
#define SHEETPORT_API
#endif

/* The version of this header; sheetport_version() tells the library's. */
#define SHEETPORT_VERSION_MAJOR 0
#define SHEETPORT_VERSION_MINOR 1
#define SHEETPORT_VERSION_PATCH 0

/* Result codes. */
enum {
    SHEETPORT_OK = 0,
    SHEETPORT_CANCELLED = 1,        /* a dialog was cancelled (not an error) */
    SHEETPORT_ERROR_ARGUMENT = -1,  /* a null pointer, bad UTF-8, text too long, a value out of range */
    SHEETPORT_ERROR_STATE = -2,     /* called in the wrong order: not started, started twice, a dialog already open */
    SHEETPORT_ERROR_THREAD = -3,    /* a call that must come from the thread owning the windows came from another */
    SHEETPORT_ERROR_NOT_FOUND = -4, /* a lookup met an unknown symbol code, field id or frequency */
    SHEETPORT_ERROR_ACTION = -5,    /* an action or read on an open dialog could not be done (no such control...) */
    SHEETPORT_ERROR_HANDLER = -6,   /* a dialog handler failed; the dialog was cancelled */
    SHEETPORT_ERROR_DISPLAY = -7,   /* real windows were asked for and cannot be shown */
    SHEETPORT_ERROR_FAILED = -8,    /* the library refused (a data folder it cannot use, a failed update) */
    SHEETPORT_ERROR_MEMORY = -9     /* out of memory */
};

/* Limits on input. */
#define SHEETPORT_MAX_PATH 4096     /* bytes of a data folder path */
#define SHEETPORT_MAX_TEXT 65536    /* bytes of any other text */
#define SHEETPORT_MAX_ITEMS 1000000 /* entries of an input array */

/* The reason for the last failure on the calling thread; "" after a success.
 * Valid until the next call on this thread. */
SHEETPORT_API const char* sheetport_last_error(void);
/* A fixed English name of a result code ("SHEETPORT_ERROR_STATE"). */
SHEETPORT_API const char* sheetport_result_name(int result);

/* The library's version as "major.minor.patch", and as numbers. */
SHEETPORT_API const char* sheetport_version(void);
SHEETPORT_API void sheetport_version_numbers(int* major, int* minor, int* patch);
/* 1 when the library has a feature, 0 otherwise: "headless" (handlers),
 * "display" (real windows could be loaded in this build), "parent-window",
 * "threads" (getters and lookups from any thread), "lang-tw", "lang-cn". */
SHEETPORT_API int sheetport_has_feature(const char* name);

/* ---- Results ---------------------------------------------------------- */

/* A list of texts. items[i] point into one block: the texts lie one after
 * another in `text` (text_size bytes, each NUL-terminated). The pointers and
 * the texts are one allocation; release it with sheetport_free_strings. */
typedef struct sheetport_strings {
    size_t count;
    char** items;
    char* text;
    size_t text_size;
} sheetport_strings;

/* A list of integers. */
typedef struct sheetport_ints {
    size_t count;
    int* items;
} sheetport_ints;

SHEETPORT_API void sheetport_free_strings(sheetport_strings* strings);
SHEETPORT_API void sheetport_free_ints(sheetport_ints* ints);
SHEETPORT_API void sheetport_free_string(char* text);

/* ---- Start-up and shut-down -------------------------------------------- */

/* sheetport_init flags. */
#define SHEETPORT_INIT_DISPLAY 1u /* show real windows (the GTK backend; needs DISPLAY) */

/* Starts the library on a data folder (NULL or "": <library folder>/USER/Data).
 * lang is "tw" (Traditional Chinese, 1028) or "cn" (Simplified, 2052), and
 * becomes the process's interface language for the session; NULL keeps the
 * process's choice (SHEETPORT_LANG, else the locale). The calling thread
 * becomes the owner of the windows. A second start without sheetport_fini
 * is refused (SHEETPORT_ERROR_STATE). */
SHEETPORT_API int sheetport_init(const char* data, const char* lang, unsigned flags);
/* Shuts down; does nothing when not started. From the owning thread. */
SHEETPORT_API int sheetport_fini(void);
/* Makes the symbol library re-read its database (SHEETPORT_ERROR_FAILED: the
 * new read failed and the old data stays). */
SHEETPORT_API int sheetport_update(void);
/* 1 while started, else 0. */
SHEETPORT_API int sheetport_is_started(void);
/* The session's interface language, "tw" or "cn" (the process's when not started). */
SHEETPORT_API const char* sheetport_lang(void);

/* Real windows: the X11 window (an XID; 0 = none) the next dialogs stay above
 * and are modal over. From the owning thread. */
SHEETPORT_API int sheetport_set_parent_window(unsigned long xid);

/* ---- Dialogs -------------------------------------------------------------- */

typedef struct sheetport_dialog sheetport_dialog;

/* Acts on an open dialog as a person would. Return SHEETPORT_OK to let the
 * dialog go on (whatever is still open when it returns is cancelled), or
 * anything else to fail the dialog call (SHEETPORT_ERROR_HANDLER; the reason
 * is what sheetport_dialog_fail recorded, else the last failure of an action).
 * The dialog pointer is valid only during the call. */
typedef int (*sheetport_dialog_handler)(sheetport_dialog* dialog, void* user_data);

/* The modal dialogs. With a handler, the dialog is played by it (headless, or
 * in real windows when started with SHEETPORT_INIT_DISPLAY); without one, it
 * is shown for a person, which needs SHEETPORT_INIT_DISPLAY. SHEETPORT_OK when
 * finished (the results are then read with the getters below),
 * SHEETPORT_CANCELLED when cancelled. The handler is not kept after the call. */
SHEETPORT_API int sheetport_quote_wizard(sheetport_dialog_handler handler, void* user_data);
SHEETPORT_API int sheetport_history_wizard(sheetport_dialog_handler handler, void* user_data);
SHEETPORT_API int sheetport_hist_helper(sheetport_dialog_handler handler, void* user_data);
SHEETPORT_API int sheetport_k_helper(sheetport_dialog_handler handler, void* user_data);

/* ---- Getters: the results of the last finished dialogs ------------------------ */

#define SHEETPORT_LAYOUT_ALL_FIELDS_IN_CELL 0
#define SHEETPORT_LAYOUT_ONE_FIELD_PER_CELL 1
#define SHEETPORT_SERVER_DDE 0
#define SHEETPORT_SERVER_RTD 1

typedef struct sheetport_quote_selection {
    sheetport_strings symbols; /* symbol codes */
    sheetport_ints fields;     /* quote field ids */
    int formula_layout;        /* SHEETPORT_LAYOUT_* */
    int server_type;           /* SHEETPORT_SERVER_* */
} sheetport_quote_selection;

typedef struct sheetport_history_selection {
    sheetport_strings symbols;
    sheetport_ints fields; /* history field ids (6501..6573) */
    int frequency;         /* the frequency values of docs/c-api.md (8 = day) */
    int length;            /* bars, when counted */
    long start;            /* yyyymmdd, or -1 when a count was given */
    long end;              /* yyyymmdd, or -1 */
} sheetport_history_selection;

typedef struct sheetport_hist_helper_selection {
    char* symbol;
    int frequency;
    int length;
    sheetport_ints fields; /* history field ids */
} sheetport_hist_helper_selection;

typedef struct sheetport_k_selection {
    char* symbol;
    int frequency;
    int length;
} sheetport_k_selection;

SHEETPORT_API int sheetport_get_quote_selection(sheetport_quote_selection* out);
SHEETPORT_API int sheetport_get_history_selection(sheetport_history_selection* out);
SHEETPORT_API int sheetport_get_hist_helper_selection(sheetport_hist_helper_selection* out);
SHEETPORT_API int sheetport_get_k_selection(sheetport_k_selection* out);
SHEETPORT_API void sheetport_free_quote_selection(sheetport_quote_selection* selection);
SHEETPORT_API void sheetport_free_history_selection(sheetport_history_selection* selection);
SHEETPORT_API void sheetport_free_hist_helper_selection(sheetport_hist_helper_selection* selection);
SHEETPORT_API void sheetport_free_k_selection(sheetport_k_selection* selection);

/* The quote selection with its symbols' captions and its fields' names, one
 * entry per symbol and per field: what sheetport_get_quote_selection,
 * sheetport_symbol_captions and sheetport_field_names give, read in one call
 * without the codes and ids going through C arrays in between. */
typedef struct sheetport_quote_details {
    sheetport_quote_selection selection;
    sheetport_strings captions;    /* "name(code)" of selection.symbols[i] */
    sheetport_strings field_names; /* name of selection.fields[i] */
} sheetport_quote_details;

SHEETPORT_API int sheetport_get_quote_details(sheetport_quote_details* out);
SHEETPORT_API void sheetport_free_quote_details(sheetport_quote_details* details);

/* ---- Lookups: one output entry per input entry, in order ---------------------- */

/* "name(code)" captions of symbol codes (SHEETPORT_ERROR_NOT_FOUND names an unknown code). */
SHEETPORT_API int sheetport_symbol_captions(const char* const* codes, size_t count, sheetport_strings* captions);
/* The names alone ("台積電"), and the codes as captions show them ("2330"). */
SHEETPORT_API int sheetport_symbol_names(const char* const* codes, size_t count, sheetport_strings* names);
SHEETPORT_API int sheetport_symbol_display_codes(const char* const* codes, size_t count, sheetport_strings* display_codes);
/* Names of quote field ids. */
SHEETPORT_API int sheetport_field_names(const int* ids, size_t count, sheetport_strings* names);
/* Codes (F001...) and names of history field ids. */
SHEETPORT_API int sheetport_hist_field_names(const int* ids, size_t count, sheetport_strings* codes, sheetport_strings* names);
/* Labels of frequency values in a language ("tw", "cn"; NULL: the session's).
 * Needs no start-up. */
SHEETPORT_API int sheetport_frequency_labels(const int* frequencies, size_t count, const char* lang, sheetport_strings* labels);

/* ---- On an open dialog (inside a handler) -------------------------------------
 * A control is named as scripts name it (docs/scripts.md): its id ("1001"),
 * a path of ids ("781/745": window 745 inside control 781), or a button word
 * (OK Cancel Back Next Finish). Actions on a disabled control do nothing. */

/* What is open. */
enum {
    SHEETPORT_KIND_DIALOG = 1, /* a dialog made from a template */
    SHEETPORT_KIND_WIZARD = 2, /* a wizard sheet (its id: the showing page) */
    SHEETPORT_KIND_MESSAGE_BOX = 3,
    SHEETPORT_KIND_SEARCH = 4, /* the symbol search dialog */
    SHEETPORT_KIND_DATE_PICKER = 5
};

/* Modifier bits of select and key. */
#define SHEETPORT_MOD_CTRL 1
#define SHEETPORT_MOD_SHIFT 2

/* The template id of the dialog, or of a wizard's showing page; for a message
 * box the string id its text came from (0 for a composed text). Negative on error. */
SHEETPORT_API int sheetport_dialog_id(sheetport_dialog* dialog);
/* SHEETPORT_KIND_*, negative on error. */
SHEETPORT_API int sheetport_dialog_kind(sheetport_dialog* dialog);
SHEETPORT_API int sheetport_dialog_caption(sheetport_dialog* dialog, char** caption);
/* A message box's text. */
SHEETPORT_API int sheetport_dialog_message(sheetport_dialog* dialog, char** text);

SHEETPORT_API int sheetport_dialog_click(sheetport_dialog* dialog, const char* control);
/* Focuses an edit and replaces its whole text by typing text. */
SHEETPORT_API int sheetport_dialog_type(sheetport_dialog* dialog, const char* control, const char* text);
/* Presses a key (Return Tab Escape Up Down Left Right Home End Space Delete
 * Backspace PageUp PageDown F4) with SHEETPORT_MOD_* held, on control (NULL:
 * where the focus is). */
SHEETPORT_API int sheetport_dialog_key(sheetport_dialog* dialog, const char* key, int modifiers, const char* control);
SHEETPORT_API int sheetport_dialog_focus(sheetport_dialog* dialog, const char* control);
/* Clicks a row of a list box or list view (one modifier at most). */
SHEETPORT_API int sheetport_dialog_select(sheetport_dialog* dialog, const char* control, int row, int modifiers);
SHEETPORT_API int sheetport_dialog_dblclick(sheetport_dialog* dialog, const char* control, int row);
/* Picks item index of a drop-down list, or the item with exactly this text. */
SHEETPORT_API int sheetport_dialog_choose(sheetport_dialog* dialog, const char* control, int index);
SHEETPORT_API int sheetport_dialog_choose_text(sheetport_dialog* dialog, const char* control, const char* text);
/* Scrolls a list one row down with its scroll bar. */
SHEETPORT_API int sheetport_dialog_scroll(sheetport_dialog* dialog, const char* control);
/* A wizard's buttons; cancel also cancels a plain dialog. */
SHEETPORT_API int sheetport_dialog_next(sheetport_dialog* dialog);
SHEETPORT_API int sheetport_dialog_back(sheetport_dialog* dialog);
SHEETPORT_API int sheetport_dialog_finish(sheetport_dialog* dialog);
SHEETPORT_API int sheetport_dialog_cancel(sheetport_dialog* dialog);
/* Presses "OK", "Yes", "No" or "Cancel" of the open message box. */
SHEETPORT_API int sheetport_dialog_answer(sheetport_dialog* dialog, const char* button);
/* The symbol search dialog: confirms result row (negative: cancels it). */
SHEETPORT_API int sheetport_dialog_pick(sheetport_dialog* dialog, int row);
/* The date picker: picks a date (year 0: cancels it). */
SHEETPORT_API int sheetport_dialog_pick_date(sheetport_dialog* dialog, int year, int month, int day);
/* Gives the handler for the next modal window opened from this one (a message
 * box, the search dialog, the date picker); call it before the action that
 * opens that window. Handlers given so and not used fail the dialog call. */
SHEETPORT_API int sheetport_dialog_expect(sheetport_dialog* dialog, sheetport_dialog_handler handler, void* user_data);
/* Records why the handler fails; returns SHEETPORT_ERROR_HANDLER, so that a
 * handler can end with `return sheetport_dialog_fail(dialog, "...");`. */
SHEETPORT_API int sheetport_dialog_fail(sheetport_dialog* dialog, const char* reason);

/* Reads of a control (hidden ones too). */
SHEETPORT_API int sheetport_dialog_text(sheetport_dialog* dialog, const char* control, char** text);
/* Item texts of a list box or combo box; list view rows with their columns
 * joined by a tab. */
SHEETPORT_API int sheetport_dialog_items(sheetport_dialog* dialog, const char* control, sheetport_strings* items);
/* Selected item or row indexes, ascending. */
SHEETPORT_API int sheetport_dialog_selection(sheetport_dialog* dialog, const char* control, sheetport_ints* rows);
/* 1 or 0 (checked: 0, 1 or 2 for an indeterminate check box); negative on error. */
SHEETPORT_API int sheetport_dialog_enabled(sheetport_dialog* dialog, const char* control);
SHEETPORT_API int sheetport_dialog_visible(sheetport_dialog* dialog, const char* control);
SHEETPORT_API int sheetport_dialog_checked(sheetport_dialog* dialog, const char* control);

#ifdef __cplusplus
}
#endif

#endif /* SHEETPORT_SHEETPORT_H */
