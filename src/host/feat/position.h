// Positioning constraints of form features: the link face that ties a
// feature to its placement (made with the feature) and the dimensions that
// place it on its target (perpendicular, parallel, horizontal, vertical,
// angle, parallel edge).
//
// A constraint is an object of class FEATURE_CONSTRAINT naming its feature
// and its parameter object: LINK_FACE_PARMS, or one of the dimension
// classes derived from DIM_CONSTRAINT_PARMS, which hold the dimension's
// expression (owned by the feature) and its associations: references to
// faces and edges by persistent name, each on the target side (the body
// the feature is placed on) or the tool side (the feature's own).  The
// target references are also typed inputs of the feature, appended after
// its own (placement, through faces), so the graph orders the feature
// after what it is measured from.  Everything is stored and undone like
// any object of the part.
//
// The update honours the dimensions: while a form feature is built its
// location (anchored on the placement plane) is moved in that plane, one
// dimension after another in creation order, until each holds its value;
// an angle turns its X direction.  See docs/host/feat.md, "Positioning
// constraints".
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/feat/form.h"

constexpr int POS_ERR_not_known_class = 875001;  // the constraint's parameter object is of no constraint class
constexpr int POS_ERR_no_parms = 875002;         // the constraint has no parameter object
constexpr int POS_ERR_no_constraints = 875003;   // the feature has no positioning constraints
constexpr int POS_ERR_wrong_class = 875004;      // the constraint is not of the class asked for
constexpr int POS_ERR_no_target_first = 670286;  // the dimension does not start on its target

// Dimension kinds.
enum POS_dim_kind {
    POS_perpendicular = 1,  // distance from the tool point to the target line, across it
    POS_parallel = 2,       // straight distance from the tool point to the target's first point
    POS_horizontal = 3,     // along the link face's X
    POS_vertical = 4,       // along the link face's Y
    POS_angle = 5,          // angle (degrees) from the target line to the tool's X direction
    POS_parallel_edge = 6,  // tool X made parallel to the target line, at the distance across it
};

// One association of a dimension: a face or edge by persistent name in
// its body, on the target (side 0) or tool (side 1) side.
struct POS_association {
    int side = 0;
    tag_t body = 0;
    int kind = KN::entity_edge;  // KN::entity_edge or KN::entity_face
    std::string name;
    uint64_t body_pid = 0;  // while loading
};

namespace TRX {

class FEATURE_CONSTRAINT : public OM::Object {
    TRX_OM_CLASS(FEATURE_CONSTRAINT, OM::Object)
public:
    tag_t feature = 0;
    tag_t parms = 0;
    uint64_t feature_pid = 0, parms_pid = 0;  // while loading
};

// The link face: the feature's placement (its first input), with the
// tool face and direction references a redefinition gives it (side 1 the
// tool face, 2 and 3 the two direction slots; a datum as its object with
// kind 0 and no name), its centre lines (sides 4 and 5, lines by their
// objects) and the flip of its X direction.
class LINK_FACE_PARMS : public OM::Object {
    TRX_OM_CLASS(LINK_FACE_PARMS, OM::Object)
public:
    std::vector<POS_association> refs;
    bool flip_x = false;
};

class DIM_CONSTRAINT_PARMS : public OM::Object {
    TRX_OM_CLASS(DIM_CONSTRAINT_PARMS, OM::Object)
public:
    virtual int Kind() const { return 0; }
    tag_t expression = 0;
    std::vector<POS_association> associations;
    // The qualifier pairs the last re-pointing gave its target and tool
    // (saved with the part, undone with the dimension).
    int target_qualifier[2] = {0, 0};
    int tool_qualifier[2] = {0, 0};
    uint64_t expression_pid = 0;  // while loading
};

#define POS_DIM_CLASS(Name, kind_value)                    \
    class Name : public DIM_CONSTRAINT_PARMS {             \
        TRX_OM_CLASS(Name, DIM_CONSTRAINT_PARMS)           \
    public:                                                \
        int Kind() const override { return kind_value; }  \
    };
POS_DIM_CLASS(PERP_DIST_PARMS, POS_perpendicular)
POS_DIM_CLASS(PARA_DIST_PARMS, POS_parallel)
POS_DIM_CLASS(HORZ_DIME_PARMS, POS_horizontal)
POS_DIM_CLASS(VERT_DIME_PARMS, POS_vertical)
POS_DIM_CLASS(ANGLE_EDGE_PARMS, POS_angle)
POS_DIM_CLASS(PARA_EDGE_PARMS, POS_parallel_edge)
#undef POS_DIM_CLASS

}  // namespace TRX

// --- Inquiry ------------------------------------------------------------------

// The constraint objects of a feature, in creation order (none for a
// feature without any, or a tag that is no feature).
std::vector<tag_t> FEAT_ask_constraints(const FEAT_record& f);
// A feature's positioning constraints with what a reader of its parameters
// wants of each: the constraint, the class name of its parameter object
// ("LINK_FACE_PARMS", "PERP_DIST_PARMS", ...) and its expression (0 for the
// link face).
struct FEAT_positioning_constraint {
    tag_t constraint = 0;
    std::string type;
    tag_t expression = 0;
};
std::vector<FEAT_positioning_constraint> FEAT_ask_positioning_constraints(const FEAT_record& f);

// The parameter object of a constraint: POS_ERR_no_parms when the tag names
// no constraint or its parameter object is gone, POS_ERR_not_known_class
// when that object is of no constraint class; 0 and the object otherwise.
int POS_ask_parms(tag_t constraint, TRX::OM::Object** parms);
// The feature's link-face constraint, or 0.
tag_t rpo_ask_link_face_constraint(const FEAT_record& f);
// The frame of a feature's link face now: origin on the placement plane,
// Z its outward normal, X the absolute X (else Y) laid into the plane.
// Raises FEAT_ERR_no_kernel_body when the placement cannot be found,
// FORMF_ERR_not_planar when it is no plane.
KN::Frame rpo_ask_face1_csys(const FEAT_record& f);

// What a dimension's association gives in the link face's coordinates (u
// along its X, v along its Y): A a pair, B a segment, D a pair.
//   target side: B the reference's trace on the link face (an edge's ends,
//   a face's line across the placement plane), A its unit direction, D the
//   foot of the perpendicular from the tool point on its line;
//   tool side: D the tool point (the feature's location as placed), A the
//   feature's X direction, B a linear tool edge's ends, else the segment
//   from D one unit along A.
// Raises FEAT_ERR_no_kernel_body when a reference no longer resolves.
struct POS_dim_geometry {
    double a[2] = {0, 0};
    double b[2][2] = {{0, 0}, {0, 0}};
    double d[2] = {0, 0};
};
POS_dim_geometry RPO_get_dim_geometry(const FEAT_record& f, const TRX::DIM_CONSTRAINT_PARMS& dim, int index);

// --- Building -------------------------------------------------------------------

// The number of the feature's inputs that are dimension references (the
// last ones); its own inputs are the ones before.
size_t FEAT_position_input_count(const FEAT_record& f);
// Applies the feature's dimensions to its anchored form data (in place).
void FEAT_position_form_data(const FEAT_record& f, FEAT_form_data* data);
// What the build reads of the dimensions: their kinds, values and
// references; "" for a feature without dimensions.
std::string FEAT_position_fingerprint(const FEAT_record& f);
// Removes a feature's constraints and their parameter objects (its
// deletion's step).
void FEAT_position_erase(FEAT_record& f);

// --- Making ---------------------------------------------------------------------

// Gives a newly made form feature its link-face constraint.
void FEAT_position_add_link_face(FEAT_record& f);
// Adds a dimension of `kind` with the expression text (a number, formula
// or assignment) and its associations to a form feature; the target
// references join the feature's inputs (checked as FEAT_set_inputs
// checks them).  Marks the history changed: the next update places the
// feature.  Raises FEAT_ERR_bad_input for a kind out of range or a
// reference that is no face or edge of a body.
tag_t FEAT_position_add_dimension(FEAT_record& f, int kind, const std::string& expression,
                                  const std::vector<POS_association>& associations);

// --- Re-pointing ------------------------------------------------------------------

// The positioned feature of a dimension's parameter object (null: none).
FEAT_record* RPO_ask_frec_of_rpo_dim(tag_t dimension_parms);
// The centre lines of a form feature: two lines of the part through its
// placed location, along its X direction and along its Y, made on first
// ask and kept with its link face (side 4 and 5); none for a groove or a
// feature without a link face.
std::vector<tag_t> RPO_CL_get_centerlines(const FEAT_record& f);
bool RPO_CL_is_cl_of_feat(const FEAT_record& f, tag_t object);
// Gives a dimension a new tool and target: each a face or edge by
// persistent name (`ref_kind` KN::entity_face or KN::entity_edge, body and
// name), or an object passed by its tag alone (kind 0, `body` the object);
// each with its qualifier pair.  The target becomes the dimension's target
// association and the feature's input in its place; the feature's history
// is marked changed, so the next update moves it.  `matrix` (16 doubles)
// is the host's.
void RPO_set_dim_references(tag_t dimension_parms, const POS_association& tool, const int tool_qualifier[2],
                            const POS_association& target, const int target_qualifier[2], const double* matrix);
