// The update manager's failure report (update_report.h).
#include "host/feat/update_report.h"

#include <cstring>
#include <set>

#include "host/error/error.h"
#include "host/feat/feat_internal.h"
#include "host/part/part.h"
#include "host/part/part_codes.h"
#include "host/reset.h"
#include "host/sm/sm.h"

namespace {

int update_report_status = 0;
tag_t update_report_undo_feature = 0;
int update_report_undo_code = 0;

void update_report_reset() {
    update_report_status = 0;
    update_report_undo_feature = 0;
    update_report_undo_code = 0;
}
const HOST_reset_registration update_report_registration{
    {"update failure report", HOST_RESET_service, nullptr, update_report_reset}};

bool update_report_dependency_suppressed(const FEAT_record& f, std::set<const FEAT_record*>& seen) {
    if (!seen.insert(&f).second) return false;
    for (tag_t p : FEAT_ask_parents(f)) {
        const FEAT_record* parent = CM_ask_object_of_eid(p);
        if (!parent) continue;
        if (parent->suppressed || update_report_dependency_suppressed(*parent, seen)) return true;
    }
    return false;
}

}  // namespace

void UPDATE_set_def_edu_option(int value) { FEAT_set_update_fail_option(value); }
int UPDATE_ask_def_edu_option() { return FEAT_ask_update_fail_option(); }

int CM_update_log_all_features() {
    const tag_t part = CONTEXT_ask_work_part();
    if (!part) return PART_ERR_no_work_part;
    if (!FEAT_ask_features(part).empty()) FEAT__note_changed(part);
    return 0;
}

void CM_update_reset_update_failure() { update_report_reset(); }
int CM_update_ask_update_status() {
    if (update_report_status != 0) return update_report_status;
    const std::vector<UPDATE_failure_s>& kept = UPDATE_ask_failures();
    return kept.empty() ? 0 : kept.front().code;
}

void CM_update_ask_edu_undo_frec_data(tag_t* feature, int* code) {
    if (feature) *feature = update_report_undo_feature;
    if (code) *code = update_report_undo_code;
}

char* FREC_ask_update_failure_message(const FEAT_record* f) {
    if (!f || f->failure_message.empty()) return nullptr;
    return SM_string_copy(f->failure_message.c_str());
}

int FREC_ask_out_of_date_features_of_part(tag_t part, int* count, tag_t** features) {
    std::vector<tag_t> out;
    for (FEAT_record* f : FEAT_ask_features(part))
        if (f->out_of_date) out.push_back(f->Tag());
    *count = static_cast<int>(out.size());
    *features = nullptr;
    if (out.empty()) return 0;
    *features = static_cast<tag_t*>(SM_alloc(out.size() * sizeof(tag_t)));
    std::memcpy(*features, out.data(), out.size() * sizeof(tag_t));
    return 0;
}

bool SUP_is_dependency_suppressed(const FEAT_record* f) {
    if (!f) return false;
    std::set<const FEAT_record*> seen;
    return update_report_dependency_suppressed(*f, seen);
}

void FEAT__update_report_start() { update_report_status = 0; }
int FEAT__update_report_status() { return update_report_status; }

void FEAT__update_report_failure(FEAT_record&, int code) {
    if (update_report_status == 0) update_report_status = code;
}

void FEAT__update_report_undo(FEAT_record& f, int code) {
    update_report_undo_feature = f.Tag();
    update_report_undo_code = code;
    if (update_report_status == 0) update_report_status = code;
}
