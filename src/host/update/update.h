// The host's model update and its log: entities logged for the next update,
// each with the application data recorded on it, and entities logged for
// deletion.  An update deletes the entities logged for deletion (in the
// order they were logged), runs over the logged entities and empties the
// log.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "host/om/om.h"

// Logs a live object for the next update (once, however often it is
// logged); raises for a tag that names no live object.
void UPDATE_log_entity_to_update(tag_t entity);
// Records a pair of integer application data on a logged entity (logging it
// when it is not yet logged).
void UPDATE_log_entity_int_app_data(tag_t entity, int first, int second);
// Whether an object is logged for the next update.
bool UPDATE_is_entity_logged(tag_t entity);
// Logs an object for deletion by the next update (once).
void UPDATE_log_entity_to_delete(tag_t entity);
// Whether an object waits in the log for deletion.
bool UPDATE_is_logged_for_deletion(tag_t entity);
// Deletes the objects logged for deletion (in the order they were logged,
// those gone already passed over) without running an update.
void UPDATE_do_delete_no_update();
// Stages of every update, run after the logged deletions in the order of
// their `order` (equal orders in the order of registration): the stages
// that prepare the replay (UPDATE_stage_before_model: the write-back of
// inter-part expressions), the feature service's replay
// (UPDATE_stage_model), then the stages that later services register after
// it (drawing views, then annotation).  A failure
// a stage raises ends the update.  One stage per name; a later
// registration under the same name replaces it.
constexpr int UPDATE_stage_before_model = -10;
constexpr int UPDATE_stage_model = 0;
constexpr int UPDATE_stage_drawing_views = 100;
constexpr int UPDATE_stage_annotation = 200;
void UPDATE_register_stage(const char* name, int order, void (*stage)());
// The feature service's replay: the stage "model" at UPDATE_stage_model.
void UPDATE_register_model_step(void (*step)());
// The names of the registered stages in the order the update runs them.
std::vector<std::string> UPDATE_ask_stages();
// A routine of another host service that the update runs for each logged
// entity still alive, in logging order, after the deletions (a service
// whose objects have behaviour of their own, user-defined objects).  One
// per service name; a later registration under the same name replaces it.
using UPDATE_entity_fn_t = void (*)(tag_t entity);
void UPDATE_register_entity_fn(const char* service, UPDATE_entity_fn_t fn);
// Runs the update without messages.  Objects logged for deletion that are
// gone already are passed over.
void UPDATE_do_update_no_message();
// The update with its messages: the one above, then the assembly service
// brings the occurrence trees up to date (defined in assy/changes.cpp).
void UPDATE_do_update();

struct UPDATE_log_entry_s {
    tag_t entity;
    std::vector<std::pair<int, int>> int_app_data;
};
// The log as it stands, in logging order.
const std::vector<UPDATE_log_entry_s>& UPDATE_ask_log();

// The update's failure list: objects a stage could not bring up to date as
// asked but kept (an annotation whose text cannot stand as its settings
// ask keeps its value and its last shape), each with its code, in the
// order reported (one entry per object, its latest code).  Emptied as an
// update starts; the feature report's status gives the first code when no
// feature failed (CM_update_ask_update_status).
struct UPDATE_failure_s {
    tag_t object;
    int code;
};
void UPDATE_report_failure(tag_t object, int code);
const std::vector<UPDATE_failure_s>& UPDATE_ask_failures();
// True when nothing waits in the log (for update or for deletion).
bool UPDATE_is_list_empty();
// True while an update runs (a stage or an entity routine is inside it).
bool UPDATE_is_in_update();
// Updates run since load.
int UPDATE_ask_update_count();

// The update lock: a flag of the update service, which reports it
// (UPDATE_lock) and takes it back (UPDATE_set_lock_state); the
// delayed-update control keeps it across an update of the session.  It
// does not stop an update.  Reset to false with the host.
bool UPDATE_lock();
void UPDATE_set_lock_state(bool locked);

// Work owed until something reads its results: a service that defers work
// of a run of changes (tabular notes lay out once, not at every change)
// registers how to settle it and raises `UPDATE_work_owed` when it owes
// some.  The interface settles at the entry of each outermost export, but
// for the exports that read nothing of it (zy_frame.cpp), so that whatever
// an export reads, draws, plots, saves or undoes is up to date; a service's
// own readers settle what they read.  Settling runs every registered
// routine once and lowers the flag first; a routine settles only what it
// owes, and one that fails keeps what it could not settle owed for its
// readers and logged for the next update (whose result carries the
// failure), while the others still run.
extern bool UPDATE_work_owed;
void UPDATE_register_owed_work(void (*settle)());
void UPDATE_settle_owed_work() noexcept;
