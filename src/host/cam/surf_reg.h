// Surface regions (feature kind "SURF_REG"): named sets of faces that the
// manufacturing application machines together.  A region makes no body
// and changes none (feature_output_assembly); the update computes its
// faces from its inputs at its place in the history and keeps them by
// persistent name, and the inquiry of a feature's faces answers them.
// Four types:
//   1 seed: the faces reached from the seed face across edges (the host's
//     region grower, TOPO_grow_faces), never entering a boundary face;
//     without boundary faces, crossing only the edges whose faces meet at
//     under the value (degrees, an expression text);
//   2 faces: every face of a body;
//   3 explicit: the faces given (a face split since: all its pieces);
//   4 steep: the faces of its source region (the first given) whose normal
//     at their middle makes more than SR_steep_angle with the line of its
//     direction object (a smart direction or a datum axis).
// A face, body, source region or direction that is gone fails the region
// in the update (671256), never a region of what is left.  Options, the
// second option and the steep flag are kept and read back.
//
// Manufacturing names (MANUFACT_*): 1 to 30 letters, digits, '_' and '-',
// upper-cased, unique among the manufacturing names of the part (its
// regions' names and its manufacturing objects' names).  See
// docs/host/cam.md, "Surface regions".
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/text/ustring.h"

constexpr const char* SR_feature_type = "SURF_REG";
constexpr int SR_ERR_bad_name = 1925000;    // the name is not a valid manufacturing name
constexpr int SR_ERR_steep_mode = 1925002;  // a steep region of another mode than 1

enum SR_type { SR_type_seed = 1, SR_type_faces = 2, SR_type_explicit = 3, SR_type_steep = 4 };

// The angle (degrees) beyond which a face of a steep region counts as steep.
constexpr double SR_steep_angle = 45;

struct SR_seed_parms {
    tag_t seed = 0;
    std::vector<tag_t> boundary;
    int option = 0;
    std::string value;  // "" when none
    int option2 = 0;
};
struct SR_faces_parms {
    tag_t body = 0;
    int option = 0;
};
struct SR_explicit_parms {
    std::vector<tag_t> faces;
    int option = 0;
};
struct SR_steep_parms {
    tag_t object = 0;
    std::vector<tag_t> sources;  // the source region
    bool flag = false;
    int option = 0;  // the steep angle the region uses
};

// True for a surface region (SURF_REG_is_frec_surf_reg); its type, 0 for
// other features.
bool SURF_REG_is_frec_surf_reg(const FEAT_record* f);
int SURF_REG_ask_type(const FEAT_record& f);
// The faces the region holds now (those of its kept names still in their
// bodies), in the order computed.
std::vector<tag_t> SURF_REG_ask_faces(const FEAT_record& f);

// The creators: a region in the work part, after the current feature,
// solved at once (raises its failure: FEAT_ERR_bad_input for a seed or
// boundary that is no face of a body of the part, a body that is none,
// a source that is no surface region, a direction object that gives no
// direction; the caller runs them under a mark).  `name`: an accepted
// manufacturing name (MANUFACT_is_name_valid), or empty for none.
FEAT_record* SR_SEED_create_feature(const SR_seed_parms& p, const TRX::UString& name);
FEAT_record* SR_FACES_create_feature(const SR_faces_parms& p, const TRX::UString& name);
FEAT_record* SR_EXPLICIT_create_feature(const SR_explicit_parms& p, const TRX::UString& name);
FEAT_record* SR_STEEP_create_feature(const SR_steep_parms& p, const TRX::UString& name);

// The edits: new inputs and options, solved again at once (raising as the
// creators do, the region then as it was under the caller's mark).
void SR_SEED_update_feature(FEAT_record* f, const SR_seed_parms& p);
void SR_FACES_update_feature(FEAT_record* f, const SR_faces_parms& p);
void SR_EXPLICIT_update_feature(FEAT_record* f, const SR_explicit_parms& p);
void SR_STEEP_update_feature(FEAT_record* f, const SR_steep_parms& p);

// The parameters as given (faces that are gone answer 0).
SR_seed_parms SR_SEED_read_parms(const FEAT_record& f);
SR_faces_parms SR_FACES_read_parms(const FEAT_record& f);
SR_explicit_parms SR_EXPLICIT_read_parms(const FEAT_record& f);
SR_steep_parms SR_STEEP_read_parms(const FEAT_record& f);

// A manufacturing name: true and the accepted text (upper-cased) when
// `name` is 1 to 30 letters, digits, '_' or '-' and no other manufacturing
// name of the work part (`except`: the object being renamed) is the same.
bool MANUFACT_is_name_valid(const TRX::UString& name, TRX::UString* accepted, tag_t except = 0);
// Gives the feature an accepted name (noted for undo).
void MANUFACT_assign_name(FEAT_record* f, const TRX::UString& accepted);
