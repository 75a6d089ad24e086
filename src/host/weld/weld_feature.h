// Weld features: the bodies of the weld layer's welds, as features of their
// part beside the process aids' feature sets (process_aid.h).
//
// A weld is a body-making feature (sign 0) of one of the registered weld
// kinds.  The kind is the weld's modelling type name (what
// ZY_MODL_ask_feat_type gives), grouped by how the weld is built:
//   - spot kinds: cylinders at points along the guide at the spacing,
//     n = floor(L / s) + 1 of them from the guide's start; the first is the
//     feature's body, the others its pieces.  Sizes: diameter, spacing.
//   - seam kinds: a round profile swept along each guide.  Size: diameter.
//   - the fillet kind: a right triangle of the leg size swept along where
//     the two sets of joined faces meet.  Size: leg.
// Typed inputs: the guides (curves by persistent id, edges by persistent
// name), then the joined faces of the first set and of the second (by
// persistent name).  The kind data holds the set type (one of the 25 bits
// of the weld set types), the feature type (0 to 66), the feature-set type
// name, the frozen mark and the input counts.  Faces are labelled by role
// ("spot <i> top", "r0 outer", "leg 1"), so the update keeps their tags as
// the guides and plates move.  A frozen weld is non-associative: it keeps
// what it was built from (its guides' curves and the faces' normals as they
// were when it was made) and not its inputs, so it keeps its bodies as
// built whatever the plates do.
//
// Welds are made by the host's weld application (here the testing surface,
// HOST_TEST_create_weld), never through the interface.  Every function
// returns 0 or a code; tags that name nothing raise the object model's
// errors.
#pragma once
#include <string>
#include <vector>

#include "host/om/om.h"

constexpr int WELD_ERR_not_a_weld = 1525301;   // the object is no weld feature
constexpr int WELD_ERR_bad_type = 1525302;     // a set type or feature type out of range
constexpr int WELD_ERR_no_guide = 1525303;     // the weld has no guide, or its faces do not meet
constexpr int WELD_ERR_unsound = 1525305;      // the bead is no sound solid on its faces (faces that do not make a joint)

constexpr int WELD_set_type_bits = 25;
constexpr int WELD_all_set_types = 0x1FFFFFF;
constexpr int WELD_set_type_fillet = 0x1000000;
constexpr int WELD_feature_type_count = 67;

// How a weld kind is built.
enum WELD_construction { weld_spot = 1, weld_seam = 2, weld_fillet = 3 };

// A weld as the weld application gives it.
struct WELD_spec_s {
    std::string kind;            // a registered weld kind (WELD_ask_kinds)
    int set_type = 0;            // one bit of WELD_all_set_types
    int feature_type = 0;        // 0 to 66
    std::string set_type_name;   // the feature-set type name ("" for none)
    bool frozen = false;         // non-associative, frozen
    std::vector<tag_t> guides;   // curves or edges (none for a fillet weld)
    std::vector<tag_t> faces[2]; // the joined faces of each side
    std::string size;            // diameter or leg (an expression text)
    std::string spacing;         // spot kinds: the spacing (an expression text)
};

// The registered weld kinds and their constructions.
struct WELD_kind_s {
    const char* name;
    WELD_construction construction;
};
const std::vector<WELD_kind_s>& WELD_ask_kinds();

// Makes a weld in the work part (after its current feature), built at once;
// 0 or a code with nothing made: WELD_ERR_bad_type for an unknown kind, a
// set type that is not one bit or a feature type out of range,
// WELD_ERR_no_guide for no guide (no face on either side for a fillet),
// FEAT_ERR_bad_input for a deleted guide or face or one of another part.
int WELD_create_weld(const WELD_spec_s& spec, tag_t* weld);

// True for a weld feature.
bool WELD_is_weld(tag_t object);
// The construction of a weld's kind; raises WELD_ERR_not_a_weld.
WELD_construction WELD_ask_construction(tag_t weld);

// --- Queries ---------------------------------------------------------------------
// Each raises WELD_ERR_not_a_weld for an object that is no weld.

// The welds of a part whose set type is among `mask`, in history order:
// 0, WELD_ERR_bad_type for a mask outside 1 to WELD_all_set_types, the
// object model's code for a tag that is no part.
int WELD_locate_welds(tag_t part, int mask, std::vector<tag_t>* welds);
// The same by feature type (0 to 66).
int WELD_locate_welds2(tag_t part, int feature_type, std::vector<tag_t>* welds);
int WELD_ask_set_type(tag_t weld);
int WELD_ask_feature_type(tag_t weld);
// The feature-set type name; false when the weld has none.
bool WELD_ask_set_type_name(tag_t weld, std::string* name);
bool WELD_is_frozen(tag_t weld);
// The body and pieces the weld built (none while it is not built).
std::vector<tag_t> WELD_ask_bodies(tag_t weld);
// The guide objects now (curves and edges); a guide that is gone raises
// FEAT_ERR_bad_input.  A frozen weld has none.
std::vector<tag_t> WELD_ask_guides(tag_t weld);
// The joined faces of a side (0 or 1) now; a face that is gone raises
// FEAT_ERR_bad_input.
std::vector<tag_t> WELD_ask_faces(tag_t weld, int side);
// The edges of a fillet weld's body that lie along the line where its
// sides meet (the root of the triangle), in the body's order.
std::vector<tag_t> WELD_ask_fillet_root_edges(tag_t weld);
// The length of the weld's guides as built (the kernel's length of the
// curves it was last built along).
double WELD_ask_guide_length(tag_t weld);
// Count of welds: the spot count (n) of a spot weld; the bodies of others.
int WELD_ask_count(tag_t weld);
// The spacing of a spot weld (its size now); 0 for other kinds.
double WELD_ask_spacing(tag_t weld);
// The length between welds: L / (n - 1) for a spot weld (L when n is 1);
// the guide length for others.
double WELD_ask_segment_length(tag_t weld);
// The bodies the weld joins: the bodies of its joined faces and guide
// edges, each once, in that order.
std::vector<tag_t> WELD_ask_joined_bodies(tag_t weld);
