// Simplify and imprint features: faces removed from a solid (SIMPLIFY),
// and a datum plane imprinted on faces of a body (IMPRINT_LOOP along the
// faces around a face's outer loop, IMPRINT_FACES on given faces).  All
// three change their body in place and are rebuilt by the update; faces,
// edges and datum planes are typed inputs, held by name.
//
// What a simplify removes, from its sets (see docs/host/feat.md,
// "Scale, rough offset, simplify and imprint"):
//   - retained faces (in faces_a only) and boundary faces (in faces_b, or
//     in both lists) are never removed;
//   - the faces to remove (faces_c) are removed;
//   - every other face falls in groups, faces joined across an edge that is
//     no boundary edge (edges_b, and the edges of the imprint features);
//     a group is removed as well when its size (the diagonal of its box)
//     is no more than the expression's value, unless a face of it meets a
//     boundary face or holds a retained edge (edges_a).
// The engine's defeaturing then removes them and closes the gaps.
#pragma once
#include <string>
#include <vector>

#include "host/feat/feat.h"

constexpr const char* SIMPL_feature_type = "SIMPLIFY";
constexpr const char* SIMPL_imprint_loop_type = "IMPRINT_LOOP";
constexpr const char* SIMPL_imprint_faces_type = "IMPRINT_FACES";

// The host's statuses of a simplify (the interface remaps them).
constexpr int SIMPL_ERR_cannot_remove = 671146;   // the engine cannot close the gaps of the faces
constexpr int SIMPL_ERR_nothing_removed = 671147; // no face would be removed
constexpr int SIMPL_ERR_all_removed = 671148;     // every face of the body would be removed
constexpr int SIMPL_ERR_not_solid = 671152;       // the body is no solid

// The kinds of feature a simplify or imprint call takes.
enum SIMPL_kind { simpl_kind_simplify = 0, simpl_kind_imprint_loop = 1, simpl_kind_imprint_faces = 2 };

// A simplify's record, as the caller's lists give it.
struct SIMPL_record {
    std::vector<tag_t> faces_a, faces_b, faces_c, edges_a, edges_b, imprints;
    tag_t expression = 0;
};

// What a simplify would do to its body as it stands: the faces it
// removes (face objects of the body), those it keeps, the connected groups
// of the removed faces, and the number of faces before.
struct SIMPL_plan {
    std::vector<tag_t> removed, kept;
    std::vector<std::vector<tag_t>> groups;
    int faces_before = 0;
};

// The kind of a feature (simplify or one of the imprints), -1 for none.
int SIMPL_ask_kind(const FEAT_record* f);
// The plan of a record on the body of its first face as it stands; raises
// the statuses above (SIMPL_ERR_nothing_removed included).
SIMPL_plan SIMPL_plan_of(const SIMPL_record& r);
// A simplify of the record in the work part, applied at once: 0, the
// feature and the plan; or a status with nothing made (the plan is still
// given for SIMPL_ERR_nothing_removed).
int SIMPL_create(const SIMPL_record& r, FEAT_record** f, SIMPL_plan* plan);
// Gives a simplify a new record and rebuilds its part at once: 0 and the
// plan (on the body as it stands before the feature), or a status with
// nothing changed.
int SIMPL_edit(FEAT_record* f, const SIMPL_record& r, SIMPL_plan* plan);
// The record of a simplify (raises FEAT_ERR_not_a_feature).
SIMPL_record SIMPL_ask(const FEAT_record& f);

// An imprint of the datum plane in the work part, applied at once: 0 and
// the feature, or a code with nothing made.
int SIMPL_create_imprint(SIMPL_kind kind, const std::vector<tag_t>& faces, tag_t plane, FEAT_record** f);
// Gives an imprint new faces (none: kept) and plane (0: kept) and logs it
// for the next update; raises the code of a refusal.
void SIMPL_edit_imprint(FEAT_record* f, const std::vector<tag_t>& faces, tag_t plane);
// The faces and plane of an imprint (raises FEAT_ERR_not_a_feature).
void SIMPL_ask_imprint(const FEAT_record& f, std::vector<tag_t>* faces, tag_t* plane);
// The edges an imprint made, as edge objects of its body now (the edges
// between two pieces of one face it split that lie in its plane).
std::vector<tag_t> SIMPL_ask_imprint_edges(const FEAT_record& f);

// The feature that made an object (a face or edge: the latest feature of
// its faces; a datum plane: its datum feature; a feature: itself); null
// for none.
FEAT_record* SIMPL_ask_parent_feature(tag_t object);
// The feature type name of a datum plane's feature ("" for none).
std::string SIMPL_ask_datum_feature_type(tag_t plane);
