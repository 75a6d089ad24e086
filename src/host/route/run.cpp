// Runs: their lists of items, identifier and type, storage.
#include "host/route/run.h"

#include "host/error/error.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/route/route_internal.h"
#include "host/sm/sm.h"
#include "host/testing.h"

using TRX::ROUTE_run;

namespace {

ROUTE_run& run_of(tag_t tag) {
    if (!tag) ERROR_raise("route_run", __LINE__, ROUTE_ERR_no_object, "no run given");
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) TRX::OM::ThrowDeletedTagError(tag, "class TRX::ROUTE_run");
    auto* r = OM_cast<ROUTE_run>(o);
    if (!r) TRX::OM::ThrowBadObjectError(tag, "class TRX::ROUTE_run");
    return *r;
}

void run_check_out(const void* p) {
    if (!p) ERROR_raise("route_run", __LINE__, ROUTE_ERR_no_object, "no out-pointer given");
}

std::vector<tag_t> run_items(tag_t part, int count, const tag_t* items) {
    if (count < 0) ERROR_raise("route_run", __LINE__, ROUTE_ERR_bad_value, "item count %d", count);
    if (count > 0 && !items) ERROR_raise("route_run", __LINE__, ROUTE_ERR_no_object, "no items given");
    std::vector<tag_t> out;
    for (int i = 0; i < count; ++i) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(items[i]);
        if (!o || o->OwningPart() != part)
            ERROR_raise("route_run", __LINE__, ROUTE_ERR_bad_value, "tag %u is no object of the run's part", items[i]);
        out.push_back(items[i]);
    }
    return out;
}

void run_list_out(const std::vector<tag_t>& items, int* count, tag_t** out) {
    run_check_out(count);
    run_check_out(out);
    std::vector<tag_t> live;
    for (tag_t t : items)
        if (TAG_ask_pointer_of_tag(t)) live.push_back(t);
    *out = ROUTE__copy_out(live, count);
}

}  // namespace

void ROUTE_run_ask_runs_in_part(tag_t part, int* count, tag_t** runs) {
    run_check_out(count);
    run_check_out(runs);
    if (!part) part = ROUTE__work_part();
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(part);
    if (!o) TRX::OM::ThrowDeletedTagError(part, "class TRX::Part");
    if (!OM_cast<TRX::Part>(o)) TRX::OM::ThrowBadObjectError(part, "class TRX::Part");
    *runs = ROUTE__copy_out(ROUTE__part_objects_of(part, ROUTE_run::ThisClassId()), count);
}

void ROUTE_run_ask_run_id_and_type_of_run(tag_t run, char** run_id, char** run_type) {
    run_check_out(run_id);
    run_check_out(run_type);
    const ROUTE_run& r = run_of(run);
    *run_id = SM_string_copy(r.run_id.c_str());
    *run_type = SM_string_copy(r.run_type.c_str());
}

void ROUTE_run_ask_from_items(tag_t run, int* count, tag_t** items) { run_list_out(run_of(run).from, count, items); }
void ROUTE_run_ask_to_items(tag_t run, int* count, tag_t** items) { run_list_out(run_of(run).to, count, items); }
void ROUTE_run_ask_member_items(tag_t run, int* count, tag_t** items) {
    run_list_out(run_of(run).members, count, items);
}

void ROUTE_run_set_run_id(tag_t run, const char* run_id) {
    ROUTE_run& r = run_of(run);
    if (!run_id) ERROR_raise("route_run", __LINE__, ROUTE_ERR_no_object, "no run identifier given");
    OM_note_modify(&r);
    r.run_id = run_id;
}

void ROUTE_run_set_run_type(tag_t run, const char* run_type) {
    ROUTE_run& r = run_of(run);
    if (!run_type) ERROR_raise("route_run", __LINE__, ROUTE_ERR_no_object, "no run type given");
    OM_note_modify(&r);
    r.run_type = run_type;
}

void ROUTE_run_edit_run(const char* run_id, const char* run_type, int num_from, const tag_t* from, int num_to,
                        const tag_t* to, int num_members, const tag_t* members, tag_t run) {
    ROUTE_run& r = run_of(run);
    const tag_t part = r.OwningPart();
    std::vector<tag_t> f = run_items(part, num_from, from), t = run_items(part, num_to, to),
                       m = run_items(part, num_members, members);
    OM_note_modify(&r);
    if (run_id) r.run_id = run_id;
    if (run_type) r.run_type = run_type;
    r.from = f;
    r.to = t;
    r.members = m;
}

uint32_t HOST_TEST_create_route_run(uint32_t part, const char* run_id, const char* run_type,
                                    const std::vector<uint32_t>& from, const std::vector<uint32_t>& to,
                                    const std::vector<uint32_t>& members) {
    if (!OM_cast<TRX::Part>(TAG_ask_pointer_of_tag(part))) return 0;
    for (const auto* list : {&from, &to, &members})
        for (uint32_t t : *list) {
            TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
            if (!o || o->OwningPart() != part) return 0;
        }
    auto* r = OM_create<ROUTE_run>(part);
    r->method_class = "Routing.Run";
    r->run_id = run_id ? run_id : "";
    r->run_type = run_type ? run_type : "";
    r->from = from;
    r->to = to;
    r->members = members;
    return r->Tag();
}

// --- Storage ---------------------------------------------------------------------------------

namespace {
constexpr int32_t run_store_version = 1;
void run_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& r = static_cast<const ROUTE_run&>(o);
    out.PutI32(run_store_version);
    out.PutString(r.method_class);
    out.PutString(r.run_id);
    out.PutString(r.run_type);
    ROUTE__put_tags(out, r.from);
    ROUTE__put_tags(out, r.to);
    ROUTE__put_tags(out, r.members);
}
std::unique_ptr<TRX::OM::Object> run_read(PART_STORE::Reader& in) {
    std::unique_ptr<ROUTE_run> r(new ROUTE_run);
    int32_t v = in.GetI32();
    if (v < 1) ERROR_raise("route_run", __LINE__, 641012, "malformed run");
    if (v > run_store_version) throw PART_STORE::Refused{641014};
    r->method_class = in.GetString();
    r->run_id = in.GetString();
    r->run_type = in.GetString();
    for (auto& p : r->pids) ROUTE__get_pids(in, p);
    return r;
}
void run_resolve(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& r = static_cast<ROUTE_run&>(o);
    r.from = ROUTE__tags_of(r.pids[0], pids);
    r.to = ROUTE__tags_of(r.pids[1], pids);
    r.members = ROUTE__tags_of(r.pids[2], pids);
}
const bool run_store_registered = [] {
    PART_STORE::RegisterClass("ROUTE_run", run_write, run_read, run_resolve);
    return true;
}();
}  // namespace
