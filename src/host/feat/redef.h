// Redefinition of the faces and references a feature is built on: the
// placement (target) face, the tool face and direction references of a
// positioned form feature, the through faces of holes and slots, the
// trimming faces of trimmed features and the replaced faces of offset and
// hollow features; the computed reference direction; the re-pointing of a
// positioning dimension.  References are typed inputs (a face or edge by
// its persistent name in its body, a datum plane or axis); every change is
// noted on the objects and marks the history changed, so undo and the part
// file need nothing more and the next update rebuilds on the new faces.
// See docs/host/feat.md, "Redefinition and replacement".
#pragma once
#include <cstdint>
#include <vector>

#include "host/feat/feat.h"

constexpr int REDEF_ERR_wrong_kind = 875033;      // the reference is of the wrong kind
constexpr int REDEF_ERR_other_body = 875166;      // the reference is not on the feature's body
constexpr int REDEF_ERR_time_stamp = 875167;      // the reference is younger than the feature
constexpr int REDEF_ERR_not_linear = 875170;      // the direction edge is not straight
constexpr int REDEF_ERR_no_kernel_edge = 875179;  // a body edge without a kernel edge
constexpr int REDEF_ERR_not_own_tool = 875292;    // the tool is not the positioned feature's own
constexpr int REDEF_ERR_no_thru_subtype = 875306; // the hole or slot takes no through face
constexpr int REDEF_ERR_target_as_thru = 875307;  // the through face is the feature's target face

// Host types of reference objects.
constexpr int REDEF_face_subtype = 2;
constexpr int REDEF_edge_subtype = 3;

// An edge or datum axis as a reference (faces and datum planes:
// MOD_UI_ask_fref_of_disp_entity, fset.h): false for any other object.
bool MOD_UI_ask_eref_of_disp_entity(tag_t object, TRX::FeatureInput* ref);
// The object a reference names now: the face, edge or datum (0: gone).
tag_t ASSO_ask_qv_eid_of_ref(const TRX::FeatureInput& ref);

// True when the reference lies on the feature's body (a datum is on every
// body).
bool MODL_is_the_same_body(const FEAT_record& f, const TRX::FeatureInput& ref);
// 1 when the reference was made before the feature (the feature that made
// the face or edge, or the datum's feature, comes earlier in the history);
// 0 when it is the feature's own or younger.  `mode` is the host's.
int MODL_check_ref_time_stamp(const FEAT_record& f, const TRX::FeatureInput& ref, int mode);

// The link faces of a positioned form feature: its placement (the target),
// its tool face and the two direction-reference slots, each a reference
// or none.  False for a feature without a link face.
struct RPO_link_face_parms {
    bool has_target = false, has_tool = false, has_dir[2] = {false, false};
    TRX::FeatureInput target, tool, dir[2];
};
bool RPO_ask_frec_link_face_parms(const FEAT_record& f, RPO_link_face_parms* out);

// Holes and slots: the subtype (a hole 1 blind, 2 with its through face;
// a slot 1 of its length, 3 between its two through faces; 0 for other
// features) and the through faces now.
bool FEAT_is_hole(const FEAT_record& f);
bool FEAT_is_slot(const FEAT_record& f);
int FEAT_ask_form_subtype(const FEAT_record& f);
std::vector<TRX::FeatureInput> FEAT_ask_thru_refs(const FEAT_record& f);
// The changes (each 0 or a host code, nothing changed on a code).
int HOLE_add_thru_face(FEAT_record* f, const TRX::FeatureInput& ref);
int HOLE_remove_thru_face(FEAT_record* f);
int SLOT_add_thru_faces(FEAT_record* f, const TRX::FeatureInput refs[2]);
int SLOT_remove_thru_faces(FEAT_record* f);
int MODL__reattach_thru_faces(FEAT_record* f, int count, const TRX::FeatureInput* refs, bool flag);
// The placement moves to the new face or datum plane: the location is
// carried onto it (the foot of the perpendicular) and the direction keeps
// its sense against the face's outward normal.  `values`, `mode` and
// `flag` are the host's re-attachment arguments (kept, not read).
int MODL__reattach_target_face(FEAT_record* f, const TRX::FeatureInput& ref, const double* values, int mode,
                               bool flag);
void MODL__reattach_tool_face(FEAT_record* f, const TRX::FeatureInput& ref, bool flag);
// The direction reference goes into slot 0 (the X direction follows it)
// when `horizontal` is nonzero, else slot 1 (the Y direction follows it).
void MODL__reattach_dir_ref(FEAT_record* f, const TRX::FeatureInput& ref, int horizontal, bool flag);
void RPO_set_flip_x_dir_of_face(FEAT_record* f, bool flip);
// A face suits an attachment: planar face or datum plane.
bool MODL__is_ref_good_for_att(const TRX::FeatureInput& ref);
bool MODL__is_linear_edge(const TRX::FeatureInput& ref);
// The direction of a reference (an edge's or datum axis's direction, a
// face's or datum plane's normal) projected into the plane of `face` (a
// face or datum plane) and normalised; `flag` reverses it.  0, or
// REDEF_ERR_wrong_kind when it has no direction in that plane.
int RPO_calculate_ref_dir(const FEAT_record& f, const TRX::FeatureInput& face, bool flag,
                          const TRX::FeatureInput& ref, double dir[3]);

// Offset and hollow features, trimmed features: the host's redefinitions
// of their faces.
bool FEAT_is_offset_or_hollow(const FEAT_record& f);
bool UDF_is_a_trim_udf_meta(const FEAT_record& f);
bool UDF_is_fref_from_udf(const FEAT_record& f, const TRX::FeatureInput& ref);
void MODL__redef_replace_faces(FEAT_record* f, int count, const tag_t* faces, bool flag);
void MODL__reattach_trim_faces(FEAT_record* f, int count, const TRX::FeatureInput* refs, bool flag);
// The faces a trimmed, offset or hollow feature is built on now.
std::vector<TRX::FeatureInput> FEAT_ask_face_refs(const FEAT_record& f);
// A sweep's trimming faces and its sketch (0 when it has none).
bool SWEEP_is_a_sweep_frec(const FEAT_record& f);
std::vector<TRX::FeatureInput> SWEEP_ask_trimmed_frefs(const FEAT_record& f);
tag_t SKET_ask_asso_sket_frec(const FEAT_record& f);

// Test surface: puts a feature record on a body (as the target it combines
// with), for records of kinds this host does not build (offset, hollow,
// trimmed user-defined features) whose faces are redefined; false for a tag
// that is no feature or no body.
bool HOST_TEST_set_feature_body(uint32_t feature, uint32_t body);

// --- Replacement ------------------------------------------------------------------
// Features replaced by others: the children of the old features follow the
// replacements through a map from each old parent (a body, face, edge or
// datum of the old features, by its tag) to its new one.

constexpr int REDEF_ERR_not_replaceable = 875363;
constexpr int REDEF_ERR_bad_replacement = 875364;

bool DATUM_is_frec_a_daxis(const FEAT_record& f);
// A feature of a kind this host builds can be replaced.
bool FREC_is_replaceable(const FEAT_record& f);
// A replacement must be another feature of the part that does not depend
// on the old feature.
bool FREC_is_valid_replacement(const FEAT_record& replacement, const FEAT_record& old);
// The body a feature lies on (its body).
tag_t BREF_ask_top_bref_of_frec(const FEAT_record& f);
// Features that go with a feature when it is replaced: none beyond itself
// in this host.
std::vector<FEAT_record*> MODL_REDEF_add_codep_frecs(FEAT_record* f);
// The features (neither old nor replacement) that read an old feature, in
// history order.
std::vector<FEAT_record*> MODL_REDEF_ask_children_to_reparent(const std::vector<FEAT_record*>& old,
                                                              const std::vector<FEAT_record*>& replacements);
// What of the old features the children read: the body an old feature
// makes, faces and edges it named, the datum it outputs (their tags).
std::vector<tag_t> MODL_REDEF_ask_ext_parents_of_frec(const std::vector<FEAT_record*>& old,
                                                      const std::vector<FEAT_record*>& children);
// The labelling entities of the children: none in this host.
std::vector<tag_t> FEATURE_MAPPING_get_labeling_mapping_entities(const std::vector<FEAT_record*>& children,
                                                                 const std::vector<FEAT_record*>& old);
// Re-points the children through the map (key tag to value tag), moves
// the replacements before the first old feature, then deletes the old
// features (mode 1) or suppresses them (mode 2), and updates.  `failed`
// receives the features that failed in the update.  0, or a code.
int MODL_REDEF_replace_frecs(const std::vector<FEAT_record*>& old, const std::vector<FEAT_record*>& replacements,
                             const std::vector<FEAT_record*>& children, const std::vector<std::pair<tag_t, tag_t>>& map,
                             int mode, std::vector<FEAT_record*>* failed);
