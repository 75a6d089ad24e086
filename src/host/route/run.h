// Runs of the routing layer: one logical line of a routed system, with an
// identifier and a type, the items it runs from and to and its member
// items, all objects of the run's part.  See docs/host/route.md,
// "Anchors, corners, runs and paths".
#pragma once
#include <string>
#include <vector>

#include "host/route/route.h"

namespace TRX {
class ROUTE_run : public OM::MethodicObject {
    TRX_OM_CLASS(ROUTE_run, OM::MethodicObject)
public:
    std::string run_id, run_type;
    std::vector<tag_t> from, to, members;
    std::vector<uint64_t> pids[3];  // while loading
};
inline OM::ClassId ROUTE_runClassId() { return ROUTE_run::ThisClassId(); }
}  // namespace TRX

// The runs of a part (NULL_TAG: the work part), in creation order; a host
// array, NULL when none.
void ROUTE_run_ask_runs_in_part(tag_t part, int* count, tag_t** runs);
// Host strings, the caller's.
void ROUTE_run_ask_run_id_and_type_of_run(tag_t run, char** run_id, char** run_type);
// Host arrays of the live items, NULL when none.
void ROUTE_run_ask_from_items(tag_t run, int* count, tag_t** items);
void ROUTE_run_ask_to_items(tag_t run, int* count, tag_t** items);
void ROUTE_run_ask_member_items(tag_t run, int* count, tag_t** items);
// 1525026 for a NULL string.
void ROUTE_run_set_run_id(tag_t run, const char* run_id);
void ROUTE_run_set_run_type(tag_t run, const char* run_type);
// Sets identifier and type (a NULL string keeps the one it has) and the
// three lists.  Every item must be a live object of the run's part
// (1525009); a negative count is 1525009, a NULL array with a count above 0
// 1525026.  Nothing changes unless all are good.
void ROUTE_run_edit_run(const char* run_id, const char* run_type, int num_from, const tag_t* from, int num_to,
                        const tag_t* to, int num_members, const tag_t* members, tag_t run);
