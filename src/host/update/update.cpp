// The update log.
#include "host/update/update.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "host/error/error.h"
#include "host/reset.h"

namespace {
std::vector<UPDATE_log_entry_s> log_entries;
std::unordered_map<tag_t, size_t> log_index;  // the entry of each entity logged
std::vector<tag_t> to_delete;           // in the order logged
std::unordered_set<tag_t> to_delete_set;  // the same, to find one
int update_count = 0;
struct UpdateStage {
    std::string name;
    int order;
    void (*run)();
};
// Kept sorted by order; registrations are static, so they are not reset.
std::vector<UpdateStage>& update_stages() {
    static auto* s = new std::vector<UpdateStage>;
    return *s;
}

std::vector<std::pair<std::string, UPDATE_entity_fn_t>>& entity_fns() {
    static auto* f = new std::vector<std::pair<std::string, UPDATE_entity_fn_t>>;
    return *f;
}

UPDATE_log_entry_s& update_entry_of(tag_t entity) {
    if (!TAG_ask_pointer_of_tag(entity)) TRX::OM::ThrowDeletedTagError(entity, "entity to update");
    const auto it = log_index.find(entity);
    if (it != log_index.end()) return log_entries[it->second];
    log_entries.push_back(UPDATE_log_entry_s{entity, {}});
    log_index.emplace(entity, log_entries.size() - 1);
    return log_entries.back();
}

int update_depth = 0;
// What the last update could not bring up to date as asked, in the order
// found: objects that stay (with their last good values) and their codes.
std::vector<UPDATE_failure_s> update_failures;

void run_update() {
    struct Depth {
        Depth() { ++update_depth; }
        ~Depth() { --update_depth; }
    } depth;
    if (update_depth == 1) update_failures.clear();
    UPDATE_do_delete_no_update();
    for (const UpdateStage& s : std::vector<UpdateStage>(update_stages())) s.run();
    // Entities deleted since they were logged have nothing left to update.
    // A routine may log again; what it logs waits for the next update.
    std::vector<UPDATE_log_entry_s> logged;
    logged.swap(log_entries);
    log_index.clear();
    for (const UPDATE_log_entry_s& e : logged)
        if (TAG_ask_pointer_of_tag(e.entity))
            for (auto& f : std::vector<std::pair<std::string, UPDATE_entity_fn_t>>(entity_fns())) f.second(e.entity);
    ++update_count;
}

bool update_locked = false;

std::vector<void (*)()>& owed_work_fns() {
    static auto* f = new std::vector<void (*)()>;
    return *f;
}

void update_reset() {
    update_locked = false;
    UPDATE_work_owed = false;
    log_entries.clear();
    log_index.clear();
    to_delete.clear();
    to_delete_set.clear();
    update_count = 0;
    update_depth = 0;
    update_failures.clear();
}
const HOST_reset_registration update_registration{{"update log", HOST_RESET_service, nullptr, update_reset}};
}  // namespace

bool UPDATE_is_in_update() { return update_depth > 0; }

bool UPDATE_work_owed = false;

void UPDATE_register_owed_work(void (*settle)()) {
    if (settle) owed_work_fns().push_back(settle);
}

void UPDATE_settle_owed_work() noexcept {
    if (!UPDATE_work_owed) return;
    UPDATE_work_owed = false;
    for (void (*settle)() : owed_work_fns()) {
        try {
            settle();
        } catch (...) {
        }
    }
}

void UPDATE_log_entity_to_update(tag_t entity) {
    HOST__check_fault("UPDATE_log_entity_to_update");
    update_entry_of(entity);
}

bool UPDATE_is_entity_logged(tag_t entity) {
    return log_index.count(entity) > 0;
}

void UPDATE_log_entity_int_app_data(tag_t entity, int first, int second) {
    HOST__check_fault("UPDATE_log_entity_int_app_data");
    update_entry_of(entity).int_app_data.emplace_back(first, second);
}

void UPDATE_register_stage(const char* name, int order, void (*stage)()) {
    std::vector<UpdateStage>& all = update_stages();
    all.erase(std::remove_if(all.begin(), all.end(), [&](const UpdateStage& s) { return s.name == name; }), all.end());
    auto at = std::upper_bound(all.begin(), all.end(), order,
                               [](int o, const UpdateStage& s) { return o < s.order; });
    all.insert(at, UpdateStage{name, order, stage});
}

void UPDATE_register_model_step(void (*step)()) { UPDATE_register_stage("model", UPDATE_stage_model, step); }

std::vector<std::string> UPDATE_ask_stages() {
    std::vector<std::string> out;
    for (const UpdateStage& s : update_stages()) out.push_back(s.name);
    return out;
}

void UPDATE_do_delete_no_update() {
    std::vector<tag_t> gone;
    gone.swap(to_delete);
    to_delete_set.clear();
    for (tag_t t : gone)
        if (TAG_ask_pointer_of_tag(t)) OM_delete_object(t);
}

void UPDATE_log_entity_to_delete(tag_t entity) {
    if (to_delete_set.insert(entity).second) to_delete.push_back(entity);
}

bool UPDATE_is_logged_for_deletion(tag_t entity) { return to_delete_set.count(entity) > 0; }

void UPDATE_register_entity_fn(const char* service, UPDATE_entity_fn_t fn) {
    std::string name = service ? service : "";
    auto& fns = entity_fns();
    for (auto& f : fns)
        if (f.first == name) {
            f.second = fn;
            return;
        }
    if (fn) fns.emplace_back(name, fn);
}

void UPDATE_do_update_no_message() {
    HOST__check_fault("UPDATE_do_update_no_message");
    run_update();
}

const std::vector<UPDATE_log_entry_s>& UPDATE_ask_log() { return log_entries; }

void UPDATE_report_failure(tag_t object, int code) {
    if (code == 0) return;
    for (UPDATE_failure_s& f : update_failures)
        if (f.object == object) {
            f.code = code;
            return;
        }
    update_failures.push_back({object, code});
}

const std::vector<UPDATE_failure_s>& UPDATE_ask_failures() { return update_failures; }
bool UPDATE_is_list_empty() { return log_entries.empty() && to_delete.empty(); }
int UPDATE_ask_update_count() { return update_count; }

bool UPDATE_lock() { return update_locked; }
void UPDATE_set_lock_state(bool locked) { update_locked = locked; }
