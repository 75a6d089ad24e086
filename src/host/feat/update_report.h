// The update manager's failure report: its default option for a feature
// that fails during an update, the status of the last update, the feature
// at which it undid an update, the message and out-of-date flag of each
// feature, and the inquiries of the update log and the graph's suppressed
// parents.  The option, the status and the undo feature are process-wide
// and reset with the host; messages and flags are stored with the
// features.  See docs/host/feat.md, "Update failures".
#pragma once
#include <vector>

#include "host/feat/feat.h"
#include "host/update/update.h"

// Host values of the default update option: what the update does with a
// feature whose build fails.  Any other value raises, as 0 does.
constexpr int UPDATE_edu_raise = 0;               // raise its code (the caller's mark takes the model back)
constexpr int UPDATE_edu_undo = 1;                // record it as the undo feature, then raise
constexpr int UPDATE_edu_suppress = 0x400;        // suppress it and go on
constexpr int UPDATE_edu_keep = 0x800;            // keep its last good result and go on
constexpr int UPDATE_edu_stop = 0x4000;           // stop: it and every later feature are out of date
constexpr int UPDATE_edu_continue = 0x8000;       // go on; the features that need it are inactive
constexpr int UPDATE_edu_continue_mark = 0x20000; // go on; the features that need it are out of date

void UPDATE_set_def_edu_option(int value);
int UPDATE_ask_def_edu_option();

// Logs every feature of the work part for update: the next update walks
// the whole history again (each feature still reuses a result whose inputs
// are as they were).  0, or the code of a failure (no work part).
int CM_update_log_all_features();
// Forgets the last update's failure: its status and its undo feature.
void CM_update_reset_update_failure();
// The status of the last update: 0, or the code of the first feature that
// failed under an option that goes on, else of the first object on the
// update's failure list (UPDATE_ask_failures).
int CM_update_ask_update_status();
// The feature at which the update was undone (option 1) and its code;
// 0 and 0 when none.
void CM_update_ask_edu_undo_frec_data(tag_t* feature, int* code);

// The message of the feature's last update failure, as a string of the
// host allocator (SM_alloc) that becomes the caller's; null when none.
char* FREC_ask_update_failure_message(const FEAT_record* f);
// The out-of-date features of a part in history order, as an SM_alloc
// array that becomes the caller's (null when none).  0.
int FREC_ask_out_of_date_features_of_part(tag_t part, int* count, tag_t** features);
// True when the feature does not build because a feature it depends on
// (directly or through others) is suppressed.
bool SUP_is_dependency_suppressed(const FEAT_record* f);

// Internal to the feature service: the update's report as it walks.
void FEAT__update_report_failure(FEAT_record& f, int code);
void FEAT__update_report_undo(FEAT_record& f, int code);
void FEAT__update_report_start();
// The status the report holds for the features (no failure list of other
// stages).
int FEAT__update_report_status();
