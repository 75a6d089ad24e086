// The host's linking service: linked features, whose geometry follows a source object that may lie in
// another part, placed by a transform.
//
// A linked feature is a feature of the feature model (feat_kinds.h) in the target's part; its kind data holds
// the link: what kind of link it is, the source (the source part's file name, absolute as an instance keeps
// its child's, and the source object's persistent id; face sources also by the persistent names of the faces
// in their body), the transform (copied matrix and the transform object), the flag, the update time, the
// accepted-broken flag.  Its geometry is the source's moved by the transform (KN::transformed; KN::mirrored
// for a mirror link): a body link makes a solid body, a face or region link a sheet body; each face of the
// link is named by its source face, so it keeps its tag while the source face lives.  A source gone from its
// loaded part breaks the link: its update fails with its code (VEMO_ERR_face_gone for a face or region link,
// VEMO_ERR_no_object for a body or mirror link), never keeping its last geometry as a success, unless the
// user accepted it broken (VEMO_accept_link_broken); a source part that is not loaded leaves it as it is.  A
// delete that takes the body a link of its own part reads takes the link
// (FEAT_register_body_reader).
//
// Across parts the update takes linked parts after their sources
// (FEAT_update_all orders them by FeatureKind::source_parts); a link that
// would make a part depend on itself, directly or through others, is
// refused.  See docs/host/vemo.md, "Linked geometry".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/curve/curve.h"
#include "host/feat/feat.h"
#include "host/om/om.h"

// Host codes of the linking service; the host holds their texts.
constexpr int VEMO_ERR_no_object = 1836001;   // a tag names no live object
constexpr int VEMO_ERR_wrong_kind = 1836002;  // the source cannot be linked as this kind
constexpr int VEMO_ERR_cycle = 1836003;       // the link would make a part depend on itself
constexpr int VEMO_ERR_not_loaded = 1836004;  // the source's part is not loaded
constexpr int VEMO_ERR_bad_target = 1836005;  // the target is no part and no object of a part
constexpr int VEMO_ERR_bad_xform = 1836006;   // the object is no link transform
constexpr int VEMO_ERR_bad_count = 1836007;   // a negative count, or a count without its array
constexpr int VEMO_ERR_not_a_link = 1836008;  // the object is no linked feature
constexpr int VEMO_ERR_face_gone = 1836010;   // a face the link reads is gone (not by a delete it follows), or its body

// Kinds of link (the type names of their features follow each).
enum VEMO_kind_e {
    VEMO_kind_body = 1,    // LINKED_BODY: a solid body
    VEMO_kind_face = 2,    // LINKED_FACE: a sheet of one face
    VEMO_kind_region = 3,  // LINKED_REGION: a sheet of the faces from seeds to boundary faces
    VEMO_kind_mirror = 4,  // LINKED_MIRROR: a body mirrored across a plane
    // Kinds whose output is an object of the target part, given its place
    // in place by the update (feature_output_curve):
    VEMO_kind_datum = 5,      // LINKED_DATUM: a datum plane or axis
    VEMO_kind_pt_point = 6,   // LINKED_POINT: a point
    VEMO_kind_pt_center = 7,  // LINKED_CENTER_POINT: the centre of a circular curve
    VEMO_kind_pt_curve = 8,   // LINKED_CURVE_POINT: the point of a curve at a parameter (0 to 1 along
                              // its range), the value of an expression of the target part
    VEMO_kind_pt_angle = 9,   // LINKED_ANGLE_POINT: the point of a circular curve at an angle (degrees
                              // from its X axis), the value of an expression of the target part
    VEMO_kind_curve = 10,     // LINKED_CURVE: a curve (a wireframe curve or an edge of a body)
    VEMO_kind_string = 11,    // LINKED_STRING: the same, kept as a string of curves
    VEMO_kind_sketch = 12,    // LINKED_SKETCH: the sketch's plane as a datum plane, and a curve of
                              // the target part for each curve of the sketch (`curves`)
};

namespace TRX {
// A link transform of a part: the 4x4 placement (row-major, translation in
// the last column) that takes the source where the target sees it.  A pilo
// transform is one the linking service made for a target on request.
// The output curve of a curve or string link: its kernel curve, and the
// object type of its source.
class VemoCurve : public CURVE::Curve {
    TRX_OM_CLASS(VemoCurve, CURVE::Curve)
public:
    int EntityType() const override { return type; }
    int type = 0;
};
class VemoXform : public OM::Object {
    TRX_OM_CLASS(VemoXform, OM::Object)
public:
    double matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    bool pilo = false;
};
}  // namespace TRX

// --- Transforms -------------------------------------------------------------------

// A transform of `part` (a part, or an object of one) with the matrix.
tag_t VEMO_create_xform(tag_t part, const double matrix[16]);
// The position of the source occurrence relative to the target occurrence
// (both part occurrences of one assembly): inverse(target) * source of
// OCC_ask_transform_of_part_occ, as a transform of the target's part.
tag_t VEMO_create_xform_of_occs(tag_t source_occ, tag_t target_occ);
// A new pilo transform (identity) for the target's part.
tag_t VEMO_create_pilo_xform(tag_t target);
// True for a pilo transform; false for anything else.
bool VEMO_is_pilo_xform(tag_t xform);
// Whether a link from `source` to `target` is being created (host state
// that only the test control below sets).
bool VEMO_is_creating_link(tag_t source, tag_t target);

// --- Creation -----------------------------------------------------------------------
// Each makes the linked feature in the target's part and builds it, or
// raises with nothing made.  `xform` 0: the source where it is.

void VEMO_create_linked_body(tag_t source, tag_t xform, tag_t target, bool flag, tag_t* out);
void VEMO_create_linked_face(tag_t source, tag_t xform, tag_t target, bool flag, tag_t* out);
// Faces from the seed faces out to (not across) the boundary faces, in one
// body; the flags are kept with the link.
void VEMO_create_linked_region(int n_seeds, const tag_t* seeds, int n_bounds, const tag_t* bounds, tag_t xform,
                               tag_t target, bool flag1, bool flag2, bool flag3, tag_t* out);
// A body mirrored across a planar face or a datum plane.  `body_companion`
// and `plane_companion` are kept with the link; `target` is the fifth tag:
// the target part or an object of it.  `flag2` is the current level's
// second flag (kept with the link).
void VEMO_create_linked_mirror(tag_t body, tag_t body_companion, tag_t plane, tag_t plane_companion, tag_t target,
                               bool flag, bool flag2, tag_t* out);
// The earlier levels' form: one flag.
void VEMO_create_linked_mirror(tag_t body, tag_t body_companion, tag_t plane, tag_t plane_companion, tag_t target,
                               bool flag, tag_t* out);
// Links of objects: the source a datum plane or axis, a point, a curve or
// an edge of a body (a circular one for the centre and angle points); the
// output object is made in the target's part.  `prm`: an expression of the
// target's part.
void VEMO_create_linked_datum(tag_t source, tag_t xform, tag_t target, tag_t* out);
void VEMO_create_linked_pt_point(tag_t source, tag_t xform, tag_t target, tag_t* out);
void VEMO_create_linked_pt_center(tag_t source, tag_t xform, tag_t target, tag_t* out);
void VEMO_create_linked_pt_curve(tag_t source, tag_t prm, tag_t xform, tag_t target, tag_t* out);
void VEMO_create_linked_pt_angle(tag_t source, tag_t angle, tag_t xform, tag_t target, tag_t* out);
void VEMO_create_linked_curve(tag_t source, tag_t xform, tag_t target, bool flag, tag_t* out);
void VEMO_create_linked_string(tag_t source, tag_t xform, tag_t target, tag_t* out);
// The source a sketch: its plane moved as a datum plane of the target part
// (the feature's output) and its curves moved as curves of that part.
void VEMO_create_linked_sketch(tag_t source, tag_t xform, tag_t target, tag_t* out);
// A link of a whole part: `source` a part occurrence (of a loaded part) or
// a part, `target` a part occurrence or a part (or an object of one).  Each
// built body of the source's part gets a body link (LINKED_BODY) in the
// target's part, in the order of the source part's bodies, placed by the
// occurrences: the source occurrence relative to the target occurrence when
// both are occurrences, the source occurrence's own placement when the
// target is a part, where it is when the source is a part.  `name` (null or
// "": none) names each linked body.  `out` the first link.  Raises with
// nothing made: VEMO_ERR_wrong_kind for a source part without bodies or a
// source that is no part or part occurrence, VEMO_ERR_not_loaded for an
// occurrence of an unloaded part, VEMO_ERR_cycle for a part linked into
// itself or into a part it is read by.
void VEMO_create_linked_part(tag_t source, tag_t target, const char* name, tag_t* out);
// Kinds whose sources this host has no objects for (routing ports and
// segments): VEMO_ERR_wrong_kind for any source.
void VEMO_create_linked_route_port(tag_t source, tag_t xform, tag_t target, tag_t* out);
void VEMO_create_linked_route_segment(tag_t source, tag_t xform, tag_t target, tag_t* out1, tag_t* out2);

// --- Attributes -----------------------------------------------------------------------
// (TAG_ask_tag_loaded and PART_ask_part_of_object are the assembly
// service's, assy.h.)
// Keeps a copy of the source's attributes with the linked feature.
void ES_cache_entity_attributes(tag_t source, tag_t linked);

// Copies the user attributes of a link's source onto the link where they
// differ (ATTR_copy_user_attributes).  `object` is a linked feature or its
// output (a body link's body, an object link's object); the output
// receives them.  Raises VEMO_ERR_no_object for a dead tag or a source that
// is gone, VEMO_ERR_not_a_link for any other object, VEMO_ERR_not_loaded
// while the source's part is not loaded.
void VEMO_copy_attributes(tag_t object);

// --- Inquiry for the service and its tests --------------------------------------------

// The link data of a linked feature, or null for another object.
struct VEMO_link_s {
    int kind = 0;
    std::string source_file;
    uint64_t source_pid = 0;
    std::vector<std::string> faces;   // face sources: names in the source body
    std::vector<std::string> bounds;  // region: the boundary faces
    double matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    tag_t xform = 0;
    uint64_t xform_pid = 0;  // while loading
    uint64_t plane_pid = 0;  // mirror: the plane's object (a datum plane, or the body of a face)
    std::string plane_face;  // mirror across a face: its name in that body
    tag_t companions[2] = {0, 0};
    uint64_t companion_pids[2] = {0, 0};
    bool flags[3] = {false, false, false};
    uint32_t update_time = 0;
    bool accept_broken = false;
    // Sketch links: the curves of the target part that follow the sketch's
    // curves, in the order of its members.
    std::vector<tag_t> curves;
    std::vector<uint64_t> curve_pids;  // while loading
};
const VEMO_link_s* VEMO_ask_link(tag_t feature);
// The source object of a link now: 0 when its part is not loaded or it is
// gone.
tag_t VEMO_ask_link_source_object(tag_t feature);
// True when the source's part is loaded and the source (or one of its
// faces) is gone.
bool VEMO_is_broken(tag_t feature);
// The attributes cached with a linked feature ("" when none).
std::string VEMO_ask_cached_attributes(tag_t feature);

// The test surface: the pair (source, target) whose link is being created
// (0, 0: none); reset with the host.
void HOST_TEST_vemo_set_creating_link(tag_t source, tag_t target);
// Calls of the service's steps since the last reset, by name, in order
// ("is_creating_link", "create_pilo_xform", "cache_attributes").
std::vector<std::string> HOST_TEST_vemo_calls();
void HOST_TEST_reset_vemo_calls();

// --- Copying a component --------------------------------------------------------------
// Makes the part file `file` (which must not exist) holding a linked body
// of each built body of the component's part (where the part has them,
// named `body_name` when that is given), saves it and places it in the
// component's parent at `matrix` (rows of four, translation in the last
// column; rigid) with the reference set and instance name given (null or
// "" as ASSY_add_part_to_assembly takes them), on the component's layer.
// `component`: an instance or a part occurrence of a loaded part.  Raises
// with no part loaded and no file left behind.
void VEMO_copy_component_as(tag_t component, const char* file, const char* ref_set, const char* instance_name,
                            const char* body_name, const double matrix[4][4], tag_t* new_part, tag_t* instance);

// --- Editing -----------------------------------------------------------------------------
// Each re-points a link at new sources and rebuilds its part, or raises
// with nothing changed.  A link left without a source is unlinked: it
// becomes a plain copy (its body stays, without features; an output object
// stays as a plain object) and the features that depend on it are deleted,
// which needs the user's approval (UpdateUtils): without it the edit is
// refused with VEMO_ERR_needs_approval when there are any.
constexpr int VEMO_ERR_needs_approval = 1836009;  // unlinking would delete dependents the user did not approve

void VEMO_set_link_data(tag_t feature, tag_t source, tag_t xform, bool flag);
// Linked points: the point and centre edits take (source, transform, -);
// the curve and angle edits (source, expression, transform).
void VEMO_set_linked_pt(int kind, tag_t feature, tag_t source, tag_t second, tag_t third);
void VEMO_set_link_region_data(tag_t feature, int n_seeds, const tag_t* seeds, int n_bounds, const tag_t* bounds,
                               tag_t xform, bool flag1, bool flag2, bool flag3);
// A null body or plane keeps the link's own; both null unlink.
void VEMO_set_link_mirror_data(tag_t feature, tag_t body, tag_t body_companion, tag_t plane, tag_t plane_companion,
                               bool flag);
void VEMO_set_link_update_time(tag_t feature, uint32_t time);
void VEMO_accept_link_broken(tag_t feature);
// The link of a tag, raising VEMO_ERR_not_a_link for anything else.
const VEMO_link_s& VEMO_link_of_tag(tag_t feature);
// The source part's file name and its leaf name, host allocations;
// raises VEMO_ERR_not_a_link.
void VEMO_ask_source_part_names(tag_t feature, char** file_name, char** leaf_name);
// Pairs of (link entity, source entity): the faces of a body, face, region
// or mirror link and the faces they came from now (a source face that is
// gone pairs with 0); the output object and the source object of the
// other kinds.
std::vector<std::pair<tag_t, tag_t>> VEMO_ask_link_map(tag_t feature);

namespace TRX {
namespace Assy {
namespace Vemo {
// The link update utilities: whether the user approved the deletions an
// edit of links may cause.  One per process; reset with the host.
class UpdateUtils {
public:
    static UpdateUtils* Instance();
    bool HasUserApprovedDelete() const { return approved_; }
    void SetUserApprovedDelete() { approved_ = true; }
    void CancelUserApprovedDelete() { approved_ = false; }

private:
    bool approved_ = false;
};
}  // namespace Vemo
}  // namespace Assy
}  // namespace TRX
// Test control: Instance answers null while set.
void HOST_TEST_vemo_hide_update_utils(bool hide);
// The approval as the last host edit saw it.
bool HOST_TEST_vemo_approval_seen();
