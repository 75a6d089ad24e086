// Leaders of tolerancing annotation: the chains of segments from an
// instance's annotation to a terminator on the model.
//
// A leader is a part object of its own (TOL_FEAT_leader, made by
// LEADER_create from a spec), handed to the instance that carries it
// (TOL_FEAT_add_leader).  Its spec keeps the segments, the attachment, the
// terminator and the display; the polyline that is drawn and follows the
// model is the annotation layer's newer leader of the instance's annotation
// (text_aid.h): segment 0's two points, the second points of the later
// segments, then the attach point on the object, with the association and
// follow record of the object, so that the annotation stage re-places the
// attach point when the object changes (ANN_leader_follow).  The i-th
// leader object of an instance is the i-th leader of its annotation.
// Leaders are stored with the part, undone and reopened like every object;
// deleting an instance deletes its leaders.
#pragma once
#include <vector>

#include "host/tol/tol.h"

constexpr int TOL_ERR_leader_index = 1830042;      // a leader index outside 0 to count - 1
constexpr int TOL_ERR_leader_at_start = 1830043;   // a leader attached at its first segment
constexpr int TOL_ERR_takes_no_leader = 1830044;   // the object cannot take a new leader
constexpr int TOL_ERR_last_leader = 1830045;       // the last leader cannot be removed
constexpr int TOL_ERR_not_gdt_instance = 1830046;  // not an instance of type 248 subtype 0
constexpr int TOL_ERR_leader_view = 1830047;       // not a member view of the object's drawing

// Host leader types (LEADER_ask_type) and segment terminators (1 to 3; 0 none).
constexpr int LEADER_type_arrow = 1;
constexpr int LEADER_type_dot = 4;
constexpr int LEADER_type_none = 6;
constexpr int LEADER_type_datum = 7;

// One segment: its two points, the object it attaches to (0 for none) and,
// on the last segment, the terminator.
struct LEADER_segment_s {
    double points[2][3] = {{0, 0, 0}, {0, 0, 0}};
    tag_t object = 0;
    int terminator = 0;
};
// What a leader is made of.
struct LEADER_gdt_spec_s {
    int attach_type = 0;  // 1: attached at its first segment
    std::vector<LEADER_segment_s> segments;
    tag_t attach_object = 0;
    tag_t view = 0;
    double terminator_point[3] = {0, 0, 0};
    int stub_direction = 2;  // LEADER_stub_direction_t: 1 to 4
    double origin[3] = {0, 0, 0};  // the origin point of the stub
    bool leader_flag = false, spec_flag = false;
    double spec_length = 0, dot_size = 0, arrow_length = 0, arrow_angle = 0, spec_value = 0;
    int line_display[3] = {0, 0, 0};        // colour, font, width
    int terminator_display[3] = {0, 0, 0};
    double matrix[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};  // the orientation of the annotation
};

namespace TRX {
class TOL_FEAT_leader : public OM::Object {
    TRX_OM_CLASS(TOL_FEAT_leader, OM::Object)
public:
    tag_t owner = 0;  // the instance that carries it (0 until handed over)
    int sequence = 0;
    LEADER_gdt_spec_s spec;
    uint64_t owner_pid = 0, view_pid = 0;  // while loading
    std::vector<uint64_t> object_pids;     // while loading: per segment
};
}  // namespace TRX

// Whether an object carries tolerancing leaders, and the instance's annotation
// that draws them (0 for none: an instance shown by a dimension or by
// nothing carries none of its own).
tag_t TOL_FEAT_leader_annotation(tag_t instance);
// The leader objects an object carries, in order (none for any other object).
std::vector<tag_t> TOL_FEAT_ask_leaders(tag_t object);
// A new leader object of the spec in `part` (not yet carried).
tag_t LEADER_create(tag_t part, const LEADER_gdt_spec_s& spec);
// A leader's spec, the attach point as it follows the model now and the
// object it ends on as the drawing annotation holds it (a lasting
// reference: the spec's own tag of a face or edge does not outlive a
// reopen).
LEADER_gdt_spec_s LEADER_ask_spec(tag_t leader);
void LEADER_free_spec(LEADER_gdt_spec_s* spec);
// The host terminator of the last segment (0 to 3).
int LEADER_ask_terminator_from_segs(const LEADER_gdt_spec_s& spec);
// The object takes the leader as its last (its annotation draws it and
// makes its attach point follow the object).  TOL_ERR_takes_no_leader for
// an object without an annotation that draws leaders.
void TOL_FEAT_add_leader(tag_t object, tag_t leader);
// The object removes its leader at `index` (TOL_ERR_leader_index outside
// the list), with the annotation's polyline.
void TOL_FEAT_remove_leader(tag_t object, int index);
// Whether a tolerance instance shows a profile leader (none in this host).
bool TOL_FEAT_has_profile_leader(tag_t object);
