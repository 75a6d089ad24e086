// The delayed-update control (duc.h).
#include "host/vemo/duc.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>

#include <unistd.h>

#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/feat/feat_kinds.h"
#include "host/fs/path_text.h"
#include "host/om/om_notes.h"
#include "host/part/part.h"
#include "host/part/part_exchange.h"
#include "host/reset.h"
#include "host/sm/sm.h"
#include "host/vemo/vemo_internal.h"

namespace {

struct DucState {
    bool session_delayed = false;
    std::map<tag_t, int> session_bits;  // bits kept for the session only (0x8), by part
    std::vector<std::string> calls;
    std::vector<std::string> status_texts;
};
DucState& duc_state() {
    static auto& s = *new DucState;
    return s;
}
void duc_reset() { duc_state() = DucState(); }
const HOST_reset_registration duc_registration{{"delayed update", HOST_RESET_service, nullptr, duc_reset}};

// Bits kept in the part file: every bit but the session's.
constexpr const char* kDucKey = "duc";

TRX::OM::Object* duc_part(tag_t part) {
    if (!PART__part_of_tag(part)) ERROR_raise("duc", __LINE__, VEMO_ERR_bad_target, "no part %u", part);
    return TAG_ask_pointer_of_tag(part);
}

int duc_stored_bits(tag_t part) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(part);
    const std::string* s = o ? o->Extra(kDucKey) : nullptr;
    return s ? std::atoi(s->c_str()) : 0;
}

void duc_set_bits(tag_t part, int bits) {
    TRX::OM::Object* o = duc_part(part);
    const int stored = bits & ~DUC_status_delayed;
    if (stored != duc_stored_bits(part)) {
        OM_note_modify(o);
        o->SetExtra(kDucKey, stored ? std::to_string(stored) : std::string());
    }
    // The session's bit is not stored, but undo gives it back: a change
    // rolled back (a failed freeze) leaves the part as it was.
    auto& session = duc_state().session_bits;
    const bool was = session.count(part) != 0;
    if (was == ((bits & DUC_status_delayed) != 0)) return;
    OM_note_derived(o, [part, was] {
        if (was)
            duc_state().session_bits[part] = DUC_status_delayed;
        else
            duc_state().session_bits.erase(part);
    });
    if (was)
        session.erase(part);
    else
        session[part] = DUC_status_delayed;
}

void duc_call(const char* name) { duc_state().calls.push_back(name); }

// True when one of the part's links reads something else now than what it
// was built from (whether or not the part is held).
bool duc_link_out_of_date(const FEAT_record& f) {
    const VEMO_link_s* l = VEMO__link_of(f);
    if (!l) return false;
    const std::string now = VEMO__now_key(f);
    const std::string* built = f.Extra("vemo_built");
    return !now.empty() && (!built || *built != now);
}

std::vector<tag_t> duc_out_of_date_parts(bool only_session) {
    std::vector<tag_t> out;
    for (int i = 0, n = PART_ask_num_parts(); i < n; ++i) {
        const tag_t part = PART_ask_nth_part(i);
        if (only_session && DUC_ask_part_status(part) != 0) continue;
        for (FEAT_record* f : FEAT_ask_features(part))
            if (duc_link_out_of_date(*f)) {
                out.push_back(part);
                break;
            }
    }
    return out;
}

void duc_hand_out(const std::vector<tag_t>& tags, int* count, tag_t** array) {
    *count = static_cast<int>(tags.size());
    *array = nullptr;
    if (tags.empty()) return;
    *array = static_cast<tag_t*>(SM_alloc(tags.size() * sizeof(tag_t)));
    std::memcpy(*array, tags.data(), tags.size() * sizeof(tag_t));
}

}  // namespace

bool DUC_is_session_delayed() { return duc_state().session_delayed; }
void DUC_delay_session() {
    duc_call("delay_session");
    duc_state().session_delayed = true;
}
void DUC_undelay_session() {
    duc_call("undelay_session");
    duc_state().session_delayed = false;
}

int DUC_ask_part_status(tag_t part) {
    if (!PART__part_of_tag(part)) ERROR_raise("duc", __LINE__, VEMO_ERR_bad_target, "no part %u", part);
    auto it = duc_state().session_bits.find(part);
    return duc_stored_bits(part) | (it == duc_state().session_bits.end() ? 0 : it->second);
}

void DUC_delay_part(tag_t part) {
    duc_call("delay_part");
    duc_set_bits(part, DUC_ask_part_status(part) | DUC_status_delayed);
}
void DUC_undelay_part(tag_t part) {
    duc_call("undelay_part");
    duc_set_bits(part, DUC_ask_part_status(part) & ~DUC_status_delayed);
}
void DUC_freeze_part(tag_t part) {
    duc_call("freeze_part");
    duc_set_bits(part, DUC_ask_part_status(part) | DUC_status_frozen);
}
void DUC_unfreeze_part(tag_t part) {
    duc_call("unfreeze_part");
    duc_set_bits(part, DUC_ask_part_status(part) & ~(DUC_status_frozen | DUC_status_delayed));
}
void DUC_unconditionally_undelay(tag_t part) {
    duc_call("unconditionally_undelay");
    duc_set_bits(part, 0);
}
void DUC_delay_with_status(tag_t part, int status) {
    duc_call("delay_with_status");
    duc_set_bits(part, status);
}
void DUC_delay_part_if_needed(tag_t part) {
    duc_call("delay_part_if_needed");
    if (!DUC_is_session_delayed()) return;
    for (FEAT_record* f : FEAT_ask_features(part))
        if (duc_link_out_of_date(*f)) return duc_set_bits(part, DUC_ask_part_status(part) | DUC_status_delayed);
}

void DUC_ask_parts_for_session_update(int* count, tag_t** parts) {
    duc_hand_out(duc_out_of_date_parts(true), count, parts);
}
void DUC_ask_out_of_date_parts(int* count, tag_t** parts) { duc_hand_out(duc_out_of_date_parts(false), count, parts); }

void DUC_ask_out_of_date_objects(tag_t part, int* count, tag_t** objects) {
    duc_part(part);
    std::vector<tag_t> out;
    for (FEAT_record* f : FEAT_ask_features(part))
        if (duc_link_out_of_date(*f)) out.push_back(f->Tag());
    duc_hand_out(out, count, objects);
}

void DUC_log_parts_for_update(int count, const tag_t* parts) {
    duc_call("log_parts_for_update");
    for (int i = 0; i < count; ++i) duc_part(parts[i]);
}

bool VEMO__part_held(tag_t part) {
    return DUC_is_session_delayed() || (PART__part_of_tag(part) && DUC_ask_part_status(part) != 0);
}

// --- Loading parents ----------------------------------------------------------------

struct DUC_load_context_s {
    std::vector<std::unique_ptr<DUC_rog_s>> rogs;
    int needed = 0;
};

namespace {

bool duc_bad_name(const std::string& name) {
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return true;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return name.empty();
}

// The folder of a file; "" for a bare name or a file at the root: no
// folder to look in.
std::string duc_folder_of(const std::string& file) {
    return file.rfind('/') == 0 ? std::string() : FS_dir_of(file, "");
}

bool duc_exists(const std::string& file) { return !file.empty() && ::access(file.c_str(), F_OK) == 0; }

// Resolves a stored source-part name for a referring part: "" and a status
// when it cannot be.
std::string duc_resolve(const std::string& stored, const std::string& referrer, int* status) {
    *status = 0;
    if (duc_bad_name(stored)) {
        *status = 641034;
        return std::string();
    }
    const std::string folder = duc_folder_of(referrer);
    const size_t slash = stored.find_last_of('/');
    const std::string leaf = slash == std::string::npos ? stored : stored.substr(slash + 1);
    if (!folder.empty() && duc_folder_of(stored) == folder && duc_exists(stored)) return stored;
    if (!folder.empty() && duc_exists(folder + "/" + leaf)) return folder + "/" + leaf;
    char found[4096] = {0};
    PART_locate(leaf.c_str(), found);
    if (found[0]) return found;
    *status = 641037;
    return std::string();
}

}  // namespace

DUC_load_context_s* DUC_load_for_complete_update(tag_t part, DUC_progress_fn_t progress, int option, bool flag) {
    (void)option;  // every option loads the same parents here
    (void)flag;
    duc_part(part);
    auto context = std::make_unique<DUC_load_context_s>();
    char* own = PART_ask_filename_of_part(part);
    const std::string referrer = own ? own : "";
    SM_free(own);
    // The part files its links read, each once, in the order of the links.
    std::vector<std::string> files;
    std::set<std::string> seen;
    for (FEAT_record* f : FEAT_ask_features(part))
        if (const VEMO_link_s* l = VEMO__link_of(*f); l && seen.insert(l->source_file).second)
            files.push_back(l->source_file);
    for (const std::string& file : files) {
        if (PART_ask_part_of_filename(file.c_str())) continue;  // loaded already
        auto rog = std::make_unique<DUC_rog_s>();
        rog->file_name = file;
        context->rogs.push_back(std::move(rog));
    }
    context->needed = static_cast<int>(context->rogs.size());
    for (auto& rog : context->rogs) {
        int status = 0;
        const std::string path = duc_resolve(rog->file_name, referrer, &status);
        if (status == 0) {
            tag_t loaded = 0;
            ZY_PART_load_status_s ls;
            PART_init_load_status(&ls);
            const int rc = PART__load_component_file(path.c_str(), &loaded, &ls);
            PART_free_load_status(&ls);
            status = rc < 0 ? 1020000 - rc : rc;
        }
        rog->status = status;
        rog->loaded = status == 0;
        --context->needed;
        if (progress) progress(context.get());
    }
    return context.release();
}

DUC_load_context_s* DUC_load_for_complete_update(tag_t part, DUC_progress_fn_t progress, int option) {
    return DUC_load_for_complete_update(part, progress, option, false);
}

std::vector<DUC_rog_s*> DUC_ask_failing_rogs(DUC_load_context_s* context) {
    std::vector<DUC_rog_s*> out;
    for (auto& r : context->rogs)
        if (!r->loaded) out.push_back(r.get());
    return out;
}
void DUC_ask_failing_statuses(DUC_load_context_s*, DUC_rog_s* rog, int* status, int* second) {
    *status = rog->status;
    *second = rog->second;
}
const char* DUC_ask_failing_filename(DUC_load_context_s*, DUC_rog_s* rog) { return rog->file_name.c_str(); }
int DUC_count_needed_rogs(DUC_load_context_s* context) { return context->needed; }
int DUC_count_successful_rogs(DUC_load_context_s* context) {
    int n = 0;
    for (auto& r : context->rogs) n += r->loaded ? 1 : 0;
    return n;
}
int DUC_count_failing_rogs(DUC_load_context_s* context) {
    return static_cast<int>(context->rogs.size()) - context->needed - DUC_count_successful_rogs(context);
}
void DUC_delete_load_context(DUC_load_context_s* context) { delete context; }

void mtStatusAreaImmediate(const char* text) { duc_state().status_texts.push_back(text ? text : ""); }

std::vector<std::string> HOST_TEST_status_area_texts() { return duc_state().status_texts; }
std::vector<std::string> HOST_TEST_duc_calls() { return duc_state().calls; }
void HOST_TEST_duc_set_part_status(tag_t part, int status) { duc_set_bits(part, status); }
