// The host's boundary service: boundaries (entity type 14), chains of
// curves, points and edges of bodies joined end to end within a tolerance,
// tied to a view or not.  See docs/host/bound.md.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"
#include "host/topo/topo.h"
#include "zy_bound.h"

constexpr int BOUND_type = 14;
constexpr int BOUND_ERR_not_chained = 630036;  // the members do not join within the tolerance
constexpr int BOUND_ERR_member_gone = 630037;  // a member or the view names nothing now

namespace TRX {

// A member: a curve or point held as an object, or an edge held by its
// name in its body; the caller's word.
struct BoundaryMember {
    tag_t object = 0;        // a curve or point (0 for an edge)
    TOPO_reference edge;     // an edge (kind entity_edge)
    int32_t word = 0;
    // While the part is read.
    uint64_t object_pid = 0;
};

class Boundary : public OM::Object {
    TRX_OM_CLASS(Boundary, OM::Object)
public:
    int EntityType() const override { return BOUND_type; }
    int type = 0;  // 0 open, 1 closed
    tag_t view = 0;
    ZY_BOUND_tolerance_t tolerance{0, 0, 0};
    std::vector<BoundaryMember> members;
    uint64_t view_pid = 0;  // while the part is read
};

}  // namespace TRX

// A boundary of the work part.  Raises 630018 with no work part,
// BOUND_ERR_not_chained for members that do not join (or no curve),
// ERROR_bad_argument_code for a member that is no curve, point or edge.
tag_t BOUND_create_boundary(int type, tag_t view, const ZY_BOUND_tolerance_t& tolerance, int count,
                            const ZY_BOUND_object_t* objects);
// The boundaries of the object's part that hold it as a member.
std::vector<tag_t> BOUND_ask_boundaries_of(tag_t object);
// A boundary's data, its members resolved now; `members` a block of the
// host allocator.  Raises BOUND_ERR_member_gone for a member or view that
// names nothing now.
void BOUND_ask_boundary_data(tag_t boundary, ZY_BOUND_all_data_t* data);
