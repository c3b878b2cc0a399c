/* The C interface used from C11 with nothing but its header: start-up, the
 * dialogs played by C handlers in both languages, results, lookups and the
 * refusals a C host meets. */
#include <sheetport/sheetport.h>

#include <stdio.h>
#include <string.h>

/* Raised by each failed CHECK; main turns it into the exit code. */
static int failures = 0;

/* Reports a failure and carries on, so one run can show several. The do/while makes it a single
   statement that takes its semicolon, even in an unbraced if. */
#define CHECK(cond)                                                                                                          \
    do {                                                                                                                     \
        if (!(cond)) {                                                                                                       \
            fprintf(stderr, "%s:%d: CHECK(%s) failed; last error: %s\n", __FILE__, __LINE__, #cond, sheetport_last_error()); \
            ++failures;                                                                                                      \
        }                                                                                                                    \
    } while (0)

/* The call is evaluated once, so calls with side effects can stand here directly. */
#define CHECK_RESULT(call, expected) CHECK((call) == (expected))

/* A NULL text counts as not containing the part, so a failed check is reported instead of strstr
   being given NULL. */
static int contains(const char* text, const char* part) { return text && strstr(text, part) != NULL; }

/* The quote wizard: one symbol, one field; Next without a symbol is refused
 * first, and the refusal's message box is answered by a nested handler. */
static int answer_ok(sheetport_dialog* box, void* seen) {
    *(int*)seen = sheetport_dialog_id(box);
    /* The handler's result is the answer's own result, so a failure to press OK is passed on to
       the caller. */
    return sheetport_dialog_answer(box, "OK");
}

/* Plays the wizard from the symbol page to its end. Each unexpected state returns early with an
   error, so SHEETPORT_OK from sheetport_quote_wizard means every step went as planned. */
static int play_quote(sheetport_dialog* d, void* user) {
    (void)user;
    int refusal = 0;
    char* caption = NULL;
    if (sheetport_dialog_kind(d) != SHEETPORT_KIND_WIZARD || sheetport_dialog_id(d) != 1001)
        return sheetport_dialog_fail(d, "not the symbol page");
    /* The caption's wording is not compared, only that it can be fetched. The string belongs to
       the caller and is freed at once. */
    if (sheetport_dialog_caption(d, &caption) != SHEETPORT_OK) return SHEETPORT_ERROR_HANDLER;
    sheetport_free_string(caption);
    /* The nested handler must be in place before Next, because the refusal's message box opens
       during that call. */
    if (sheetport_dialog_expect(d, answer_ok, &refusal) != SHEETPORT_OK) return SHEETPORT_ERROR_HANDLER;
    /* Next reports success even though the page refuses to move on; the refusal shows in the box
       id that answer_ok stored. If no box had opened, refusal would still be 0. */
    if (sheetport_dialog_next(d) != SHEETPORT_OK || refusal != 48045) return sheetport_dialog_fail(d, "no refusal");
    /* Each call returns zero on success, so the chain stops at the first step that fails and the
       later steps are not tried. */
    if (sheetport_dialog_type(d, "741", "2330 台積電") || sheetport_dialog_click(d, "806") || sheetport_dialog_next(d) ||
        sheetport_dialog_dblclick(d, "781", 0))
        return SHEETPORT_ERROR_HANDLER;
    sheetport_strings items = {0};
    /* Two rows are expected for one chosen field; traditional_session then finds a single field in
       the selection. */
    if (sheetport_dialog_items(d, "782", &items) != SHEETPORT_OK || items.count != 2)
        return sheetport_dialog_fail(d, "one field expected");
    sheetport_free_strings(&items);
    return sheetport_dialog_finish(d);
}

static int play_k_helper_cn(sheetport_dialog* d, void* user) {
    (void)user;
    char* text = NULL;
    /* Choice 2 of control 761 has to read 3分钟; simplified_session later finds it as frequency 18. */
    if (sheetport_dialog_type(d, "741", "600519 贵州茅台") || sheetport_dialog_key(d, "Tab", 0, NULL) ||
        sheetport_dialog_choose(d, "761", 2) || sheetport_dialog_text(d, "761", &text))
        return SHEETPORT_ERROR_HANDLER;
    /* Compared before the string is freed, as the text must not be read afterwards. */
    const int ok = strcmp(text, "3分钟") == 0;
    sheetport_free_string(text);
    if (!ok) return sheetport_dialog_fail(d, "3 minutes expected");
    return sheetport_dialog_click(d, "OK");
}

/* Fails without touching the dialog; traditional_session looks for this text in the last error. */
static int give_up(sheetport_dialog* d, void* user) {
    (void)user;
    return sheetport_dialog_fail(d, "given up on purpose");
}

/* Hands the failed click back unchanged, so the dialog call ends with the handler error and the
   last error names the control. */
static int click_missing(sheetport_dialog* d, void* user) {
    (void)user;
    return sheetport_dialog_click(d, "9999");
}

/* Outlives the handler on purpose: traditional_session uses it after the dialog has closed, to see
   the call refused. */
static sheetport_dialog* kept_dialog = NULL;
static int keep_and_cancel(sheetport_dialog* d, void* user) {
    (void)user;
    kept_dialog = d;
    return sheetport_dialog_cancel(d);
}

/* Has to run before the first successful sheetport_init, since it expects the "not started"
   refusals. It leaves the library stopped for the sessions that follow. */
static void wrong_order_and_bad_input(void) {
    sheetport_quote_selection quote;
    CHECK_RESULT(sheetport_get_quote_selection(&quote), SHEETPORT_ERROR_STATE);
    sheetport_quote_details details;
    CHECK_RESULT(sheetport_get_quote_details(&details), SHEETPORT_ERROR_STATE);
    sheetport_free_quote_details(&details); /* zeroed on failure: freeing is safe */
    /* The free call in between must leave the message of the failed getter in place. */
    CHECK(contains(sheetport_last_error(), "not started"));
    CHECK(quote.symbols.count == 0 && quote.symbols.items == NULL);
    sheetport_free_quote_selection(&quote); /* zeroed on failure: freeing is safe */
    /* The handler is a working one, so the state error comes from the missing start and not from
       the handler. */
    CHECK_RESULT(sheetport_quote_wizard(play_quote, NULL), SHEETPORT_ERROR_STATE);
    /* Shutting down without a start counts as success. */
    CHECK_RESULT(sheetport_fini(), SHEETPORT_OK);
    /* The bytes 0xFF and 0xFE do not occur in UTF-8, so this string is malformed from its first
       byte. */
    CHECK_RESULT(sheetport_init("\xff\xfe", NULL, 0), SHEETPORT_ERROR_ARGUMENT);
    CHECK(contains(sheetport_last_error(), "not valid UTF-8"));
    CHECK_RESULT(sheetport_init(NULL, "fr", 0), SHEETPORT_ERROR_ARGUMENT);
    CHECK_RESULT(sheetport_init(NULL, NULL, 0x80), SHEETPORT_ERROR_ARGUMENT);
    /* The three refused starts must leave nothing half started, or the next session's
       sheetport_init would fail with a state error. */
    CHECK(!sheetport_is_started());
}

/* One run from start to shut-down in Traditional Chinese. The wizard has to finish before the
   getters, because they return what it selected, and the selection's arrays then feed the lookups. */
static void traditional_session(void) {
    CHECK_RESULT(sheetport_init("", "tw", 0), SHEETPORT_OK);
    /* A successful start clears the message left by the refused ones. */
    CHECK(strcmp(sheetport_last_error(), "") == 0);
    CHECK(strcmp(sheetport_lang(), "tw") == 0);
    /* A second start is refused but the running session goes on, as the calls below need it. */
    CHECK_RESULT(sheetport_init("", "tw", 0), SHEETPORT_ERROR_STATE);
    /* A missing handler is reported as a state error here, not as an argument error. */
    CHECK_RESULT(sheetport_k_helper(NULL, NULL), SHEETPORT_ERROR_STATE);

    CHECK_RESULT(sheetport_quote_wizard(play_quote, NULL), SHEETPORT_OK);
    sheetport_quote_selection quote;
    CHECK_RESULT(sheetport_get_quote_selection(&quote), SHEETPORT_OK);
    /* The handler typed "2330 台積電"; the selection holds the code with its market suffix. */
    CHECK(quote.symbols.count == 1 && strcmp(quote.symbols.items[0], "2330.TW") == 0);
    /* The size counts the terminating zero: seven characters and one more make 8. */
    CHECK(quote.symbols.text_size == sizeof "2330.TW");
    CHECK(quote.fields.count == 1 && quote.fields.items[0] == 1);
    CHECK(quote.formula_layout == SHEETPORT_LAYOUT_ALL_FIELDS_IN_CELL && quote.server_type == SHEETPORT_SERVER_DDE);

    sheetport_strings captions;
    /* C does not convert char** to const char* const* by itself, hence the cast. */
    CHECK_RESULT(sheetport_symbol_captions((const char* const*)quote.symbols.items, quote.symbols.count, &captions),
                 SHEETPORT_OK);
    CHECK(captions.count == 1 && strcmp(captions.items[0], "台積電(2330)") == 0);
    sheetport_strings field_names;
    CHECK_RESULT(sheetport_field_names(quote.fields.items, quote.fields.count, &field_names), SHEETPORT_OK);

    /* The one-call getter gives what the getter and the two lookups give. */
    sheetport_quote_details details;
    CHECK_RESULT(sheetport_get_quote_details(&details), SHEETPORT_OK);
    CHECK(details.selection.symbols.count == 1 && strcmp(details.selection.symbols.items[0], "2330.TW") == 0);
    CHECK(details.selection.fields.count == 1 && details.selection.fields.items[0] == 1);
    CHECK(details.selection.formula_layout == quote.formula_layout && details.selection.server_type == quote.server_type);
    CHECK(details.captions.count == 1 && strcmp(details.captions.items[0], captions.items[0]) == 0);
    CHECK(details.field_names.count == 1 && strcmp(details.field_names.items[0], field_names.items[0]) == 0);
    sheetport_free_quote_details(&details);
    CHECK(details.captions.items == NULL && details.selection.symbols.items == NULL); /* emptied */
    /* The separate results are freed only now, because the checks of the one-call getter compare
       against them. */
    sheetport_free_strings(&field_names);
    sheetport_free_strings(&captions);
    sheetport_free_quote_selection(&quote);

    const char* unknown[] = {"2330.TW", "NOPE"};
    /* One unknown symbol fails the whole call even though the first is known, and the message
       quotes the one not found. */
    CHECK_RESULT(sheetport_symbol_captions(unknown, 2, &captions), SHEETPORT_ERROR_NOT_FOUND);
    CHECK(contains(sheetport_last_error(), "\"NOPE\""));

    const int ids[] = {6501, 6504};
    sheetport_strings codes, names;
    /* Fills two parallel lists in the order of ids: 6501 gives names.items[0], 開盤, and 6504 gives
       codes.items[1], F004. */
    CHECK_RESULT(sheetport_hist_field_names(ids, 2, &codes, &names), SHEETPORT_OK);
    CHECK(codes.count == 2 && strcmp(codes.items[1], "F004") == 0 && strcmp(names.items[0], "開盤") == 0);
    sheetport_free_strings(&codes);
    sheetport_free_strings(&names);

    /* The next three dialogs part the outcomes: a handler that fails gives the handler error with
       its own message, while one that cancels gives SHEETPORT_CANCELLED. */
    CHECK_RESULT(sheetport_k_helper(give_up, NULL), SHEETPORT_ERROR_HANDLER);
    CHECK(contains(sheetport_last_error(), "given up on purpose"));
    CHECK_RESULT(sheetport_k_helper(click_missing, NULL), SHEETPORT_ERROR_HANDLER);
    CHECK(contains(sheetport_last_error(), "no control 9999"));
    CHECK_RESULT(sheetport_k_helper(keep_and_cancel, NULL), SHEETPORT_CANCELLED);
    /* The dialog has closed by now, so the kept pointer must be answered with an error instead of
       reaching a window. */
    CHECK_RESULT(sheetport_dialog_click(kept_dialog, "OK"), SHEETPORT_ERROR_STATE);
    CHECK(contains(sheetport_last_error(), "not open"));
    CHECK_RESULT(sheetport_fini(), SHEETPORT_OK);
}

/* Starts the library again in the same process, in the other language, which needs the shut-down
   at the end of the session before. */
static void simplified_session(void) {
    CHECK_RESULT(sheetport_init(NULL, "cn", 0), SHEETPORT_OK);
    CHECK_RESULT(sheetport_k_helper(play_k_helper_cn, NULL), SHEETPORT_OK);
    sheetport_k_selection k;
    CHECK_RESULT(sheetport_get_k_selection(&k), SHEETPORT_OK);
    /* The symbol and the frequency come from the handler; the length of 20 was not touched by it. */
    CHECK(strcmp(k.symbol, "600519.SH") == 0 && k.frequency == 18 && k.length == 20);
    sheetport_free_k_selection(&k);
    const int fields[] = {1};
    sheetport_strings names;
    CHECK_RESULT(sheetport_field_names(fields, 1, &names), SHEETPORT_OK);
    sheetport_free_strings(&names);
    const int frequencies[] = {8, 18};
    sheetport_strings labels;
    /* With NULL the labels follow the session's language, so 8 reads 日线. */
    CHECK_RESULT(sheetport_frequency_labels(frequencies, 2, NULL, &labels), SHEETPORT_OK);
    CHECK(labels.count == 2 && strcmp(labels.items[0], "日线") == 0);
    /* Freed before labels is filled again, or the first list would be lost. */
    sheetport_free_strings(&labels);
    /* A language given here overrides the session's: 18 reads 3分鐘 although the session is "cn". */
    CHECK_RESULT(sheetport_frequency_labels(frequencies, 2, "tw", &labels), SHEETPORT_OK);
    CHECK(labels.count == 2 && strcmp(labels.items[1], "3分鐘") == 0);
    sheetport_free_strings(&labels);
    CHECK_RESULT(sheetport_fini(), SHEETPORT_OK);
}

int main(void) {
    /* Start values that a version number would not have, so a call that fills nothing in is
       noticed. */
    int major = -1, minor = -1, patch = -1;
    sheetport_version_numbers(&major, &minor, &patch);
    /* Compares the header compiled against with the library that is running. */
    CHECK(major == SHEETPORT_VERSION_MAJOR && minor == SHEETPORT_VERSION_MINOR && patch == SHEETPORT_VERSION_PATCH);
    CHECK(sheetport_has_feature("headless") && !sheetport_has_feature("no-such-feature"));
    CHECK(strcmp(sheetport_result_name(SHEETPORT_ERROR_THREAD), "SHEETPORT_ERROR_THREAD") == 0);
    wrong_order_and_bad_input();
    traditional_session();
    simplified_session();
    if (failures) fprintf(stderr, "%d check(s) failed\n", failures);
    return failures ? 1 : 0;
}
