// Runs of a routed system: the runs of a part, the identifier, type and
// items of a run, and their editing.  The interface checks that the run
// argument is a run; the rest is the routing layer's.  Not at the earliest
// level.
#include "host/route/run.h"
#include "zy_route_internal.h"

namespace {

// `code` when the tag is NULL_TAG, names no live object, or an object
// that is no run; else 0.  Raises nothing.
int ZY_ROUTE_RUN__check_run(zy_tag_t run, int code) {
    if (run == NULL_TAG) return code;
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(run);
    if (!o) return code;
    const TRX::OM::ClassId id = o->GetClassId();
    if (id != TRX::ROUTE_runClassId() && !TRX::OM::IsSubClass(id, TRX::ROUTE_runClassId())) return code;
    return 0;
}

// The frame of the exports that take a run: the initialisation check,
// the run check (1105004, nothing else done), then the layer's work.
template <class Work>
int route_run_export(zy_tag_t run, Work work) {
    ZY_CHECK_INIT();
    if (int code = ZY_ROUTE_RUN__check_run(run, ::zy::arg_code(1))) return code;
    ZY_TRY {
        work();
        return 0;
    }
    ZY_CATCH;
}

}  // namespace

ZY_API(cp) int ZY_ROUTE_RUN_ask_runs_in_part(zy_tag_t part, int* num_runs, zy_tag_t** runs) {
    ZY_TRACE("ZY_ROUTE_RUN_ask_runs_in_part");
    ZY_CHECK_INIT();
    ZY_TRY {
        ROUTE_run_ask_runs_in_part(part, num_runs, runs);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_ROUTE_RUN_ask_run_id_and_type(zy_tag_t run, char** run_id, char** run_type) {
    ZY_TRACE("ZY_ROUTE_RUN_ask_run_id_and_type");
    return route_run_export(run, [&] { ROUTE_run_ask_run_id_and_type_of_run(run, run_id, run_type); });
}

ZY_API(cp) int ZY_ROUTE_RUN_ask_from_items(zy_tag_t run, int* num_items, zy_tag_t** items) {
    ZY_TRACE("ZY_ROUTE_RUN_ask_from_items");
    return route_run_export(run, [&] { ROUTE_run_ask_from_items(run, num_items, items); });
}

ZY_API(cp) int ZY_ROUTE_RUN_ask_to_items(zy_tag_t run, int* num_items, zy_tag_t** items) {
    ZY_TRACE("ZY_ROUTE_RUN_ask_to_items");
    return route_run_export(run, [&] { ROUTE_run_ask_to_items(run, num_items, items); });
}

ZY_API(cp) int ZY_ROUTE_RUN_ask_member_items(zy_tag_t run, int* num_items, zy_tag_t** items) {
    ZY_TRACE("ZY_ROUTE_RUN_ask_member_items");
    return route_run_export(run, [&] { ROUTE_run_ask_member_items(run, num_items, items); });
}

ZY_API(cp) int ZY_ROUTE_RUN_set_run_id(zy_tag_t run, const char* run_id) {
    ZY_TRACE("ZY_ROUTE_RUN_set_run_id");
    return route_run_export(run, [&] { ROUTE_run_set_run_id(run, run_id); });
}

ZY_API(cp) int ZY_ROUTE_RUN_set_run_type(zy_tag_t run, const char* run_type) {
    ZY_TRACE("ZY_ROUTE_RUN_set_run_type");
    return route_run_export(run, [&] { ROUTE_run_set_run_type(run, run_type); });
}

// The run goes last to the routing layer.
ZY_API(cp) int ZY_ROUTE_RUN_edit_run(zy_tag_t run, const char* run_id, const char* run_type, int num_from,
                                     const zy_tag_t* from_items, int num_to, const zy_tag_t* to_items, int num_members,
                                     const zy_tag_t* member_items) {
    ZY_TRACE("ZY_ROUTE_RUN_edit_run");
    return route_run_export(run, [&] {
        ROUTE_run_edit_run(run_id, run_type, num_from, from_items, num_to, to_items, num_members, member_items, run);
    });
}
