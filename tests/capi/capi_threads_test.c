/* Threads: lookups and getters from several threads while the owning thread
 * plays dialogs, each answered correctly; dialog calls and shut-down from
 * another thread refused with SHEETPORT_ERROR_THREAD. */
#include <sheetport/sheetport.h>

#include <pthread.h>
#include <stdio.h>
#include <string.h>

/* Each worker makes up to kRounds rounds of lookups while the main thread plays kDialogs dialogs. */
enum { kWorkers = 4, kRounds = 200, kDialogs = 20 };

/* Picks the same symbol each time, so the workers can expect one fixed selection however their
   reads fall between the dialogs. */
static int play_k_helper(sheetport_dialog* d, void* user) {
    (void)user;
    if (sheetport_dialog_type(d, "741", "2330 台積電") || sheetport_dialog_key(d, "Tab", 0, NULL)) return SHEETPORT_ERROR_HANDLER;
    return sheetport_dialog_click(d, "OK");
}

/* Worker body. The argument points to a counter of this worker's own, so no lock is needed for it. */
static void* look_up(void* failures) {
    const char* codes[] = {"2330.TW", "2317.TW"};
    const int ids[] = {6501, 6504};
    for (int i = 0; i < kRounds; ++i) {
        sheetport_strings captions, hcodes, names;
        sheetport_k_selection k;
        int ok = sheetport_symbol_captions(codes, 2, &captions) == SHEETPORT_OK && captions.count == 2 &&
                 strcmp(captions.items[1], "鴻海(2317)") == 0;
        ok = ok && sheetport_hist_field_names(ids, 2, &hcodes, &names) == SHEETPORT_OK && strcmp(names.items[1], "收盤") == 0;
        /* Holds from the first round, because main finishes one dialog before it starts the
           workers. */
        ok = ok && sheetport_get_k_selection(&k) == SHEETPORT_OK && strcmp(k.symbol, "2330.TW") == 0;
        sheetport_free_strings(&captions);
        sheetport_free_strings(&hcodes);
        sheetport_free_strings(&names);
        sheetport_free_k_selection(&k);
        if (!ok) {
            fprintf(stderr, "lookup on a worker thread failed: %s\n", sheetport_last_error());
            ++*(int*)failures;
            /* One failure ends the worker, so its counter is 0 or 1. */
            break;
        }
    }
    return NULL;
}

/* Tries a dialog and a shut-down from a thread that did not start the library, and leaves the
   outcomes for main to judge. */
static void* open_dialog(void* results) {
    int* r = results;
    r[0] = sheetport_k_helper(play_k_helper, NULL);
    /* Looked at before sheetport_fini, whose own refusal could replace the message. */
    r[1] = strstr(sheetport_last_error(), "does not own the windows") != NULL;
    r[2] = sheetport_fini();
    return NULL;
}

int main(void) {
    if (sheetport_init(NULL, "tw", 0) != SHEETPORT_OK || sheetport_k_helper(play_k_helper, NULL) != SHEETPORT_OK) {
        fprintf(stderr, "start-up failed: %s\n", sheetport_last_error());
        return 1;
    }
    int failures[kWorkers] = {0};
    pthread_t workers[kWorkers];
    for (int i = 0; i < kWorkers; ++i) pthread_create(&workers[i], NULL, look_up, &failures[i]);
    int status = 0;
    for (int i = 0; i < kDialogs; ++i) {
        if (sheetport_k_helper(play_k_helper, NULL) != SHEETPORT_OK) {
            fprintf(stderr, "dialog %d failed: %s\n", i, sheetport_last_error());
            /* The loop goes on after a failure, so the workers are still joined before the process
               ends. */
            status = 1;
        }
    }
    for (int i = 0; i < kWorkers; ++i) {
        /* The counter is read only after the join, which makes the worker's last write visible
           here. */
        pthread_join(workers[i], NULL);
        if (failures[i]) status = 1;
    }
    int refused[3] = {0, 0, 0};
    pthread_t other;
    pthread_create(&other, NULL, open_dialog, refused);
    /* Waits before the owner shuts down, so the library is still running when the other thread is
       refused. */
    pthread_join(other, NULL);
    if (refused[0] != SHEETPORT_ERROR_THREAD || !refused[1] || refused[2] != SHEETPORT_ERROR_THREAD) {
        fprintf(stderr, "another thread was not refused: %d %d %d\n", refused[0], refused[1], refused[2]);
        status = 1;
    }
    /* The refused shut-down must have left the library running; the owning thread can then stop
       it. */
    if (sheetport_fini() != SHEETPORT_OK || sheetport_is_started()) status = 1;
    return status;
}
