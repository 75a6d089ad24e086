// The weld layer's helpers over weld features (weld_feature.h): attributes
// of weld objects, set types by name, frozen tests, joined faces and the
// projection of a point onto a face.  Every function returns 0 or a code;
// tags that name nothing raise the object model's errors.
#pragma once
#include <string>
#include <vector>

#include "host/attr/attr.h"
#include "host/om/om.h"

// The feature-set type names of the 25 weld set types, by bit.
const char* WELD_set_type_name_of_bit(int bit);

// The attribute of the title on the object: its public type code (1
// integer, 2 real, 3 pair, 4 null, 5 string, 7 reference) and value.
// ATTR_ERR_bad_value when the object has none of the title.
int WELD__read_attribute(tag_t object, const char* title, int* type, TRX::Attr::Attr* value);
// Every attribute of the object, in host order: titles, public type codes
// and values.
int WELD__cycle_attributes(tag_t object, std::vector<std::string>* titles, std::vector<int>* types,
                           std::vector<TRX::Attr::Attr>* values);
// The features of the set whose modelling type name is `name`: a weld is
// its own set (itself when its type name is the name, else none).
int WELD__ask_feat_tag_from_fset(tag_t set, const char* name, std::vector<tag_t>* features);
// The placement of a linked feature's source in its part: 16 doubles, a
// 4x4 matrix by rows.  VEMO_ERR_not_a_link for another object.
int WELD__ask_transformation_matrix(tag_t feature, double matrix[16]);
// Whether the weld is a frozen non-associative weld of the spot (seam)
// construction.  WELD_ERR_not_a_weld for another object.
int WELD__is_non_assoc_frozen_spot(tag_t weld, bool* frozen);
int WELD__is_non_assoc_frozen_seam(tag_t weld, bool* frozen);
// The set type of a name (one of WELD_set_type_name_of_bit's), and the
// names of a mask's bits joined by "|".  WELD_ERR_bad_type for an unknown
// name or a mask beyond the 25 bits.
int WELD__ask_feat_set_type(const char* name, int* type);
int WELD__ask_feat_set_string(int types, std::string* name);
// The set type and the feature type of a weld.
int WELD__ask_feat_type_of_set(tag_t weld, int* type);
int WELD__ask_feat_type_of_set2(tag_t weld, int* feature_type);
// The foot of the perpendicular from the point to the face's surface, and
// whether it lies on the face (its boundary included).  Raises for an
// object that is no face.
bool WELD__project_pt_normal_to_face(const double point[3], tag_t face, double foot[3]);
// The expression that the object's reference attribute of the title names
// (its reference text is the expression's name), in the object's part: its
// name into `name` (room for EXP_name_max + 1 bytes) and its tag.
// ATTR_ERR_bad_value when the object has no attribute of the title or it
// is no reference, EXP_ERR_not_found when the part has no expression of
// that name; nothing is written then.
int WELD__get_exp_name_from_ref_attr(tag_t object, const char* title, char* name, tag_t* exp);

// --- Guides, sweeps and the objects around a weld ---------------------------------
// Codes besides the weld codes: a count or direction out of range.
constexpr int WELD_ERR_bad_count = 1525304;

// The first point among the parents of a smart object (a point object of
// entity type 2, plain or smart); NULL_TAG for one without, and for a weld
// (its parents are curves and faces).  Raises for any other object.
int WELD__ask_parent_point(tag_t object, tag_t* point);
// The occurrence, in the part occurrence `part_occ`, of the source of a
// linked feature; NULL_TAG for another object, no part occurrence, or a
// source the occurrence does not hold.
tag_t WELD__ask_occ_tag_frm_lnk_feat(tag_t feature, tag_t part_occ);
// What a weld's edit starts from: its construction (1 spot, 2 seam,
// 3 fillet), count, spacing and guide length as the sweep record; its
// guides; the joined faces of each side; its bodies; its first body.
struct WELD_sweep_data_s {
    int construction;
    int count;
    double spacing;
    double length;
};
int WELD__grv_edg_edit_get_data(tag_t weld, WELD_sweep_data_s* sweep, std::vector<tag_t>* guides,
                                std::vector<tag_t>* faces1, std::vector<tag_t>* faces2, std::vector<tag_t>* bodies,
                                tag_t* body);
// Strings of objects for a sweep: `count` strings (0 or more), string i of
// sizes[i] objects (1 or more) taken in order from `objects`, each with the
// direction (1 or -1).  WELD_ERR_bad_count for a count, size or direction
// out of range; the object model's code for a deleted object or 0.
int WELD__assign_sweep_string(int count, int direction, const int* sizes, const tag_t* objects,
                              std::vector<int>* string_sizes, std::vector<int>* directions,
                              std::vector<tag_t>* string_objects);
// The edges of the bodies (or of the bodies of faces and edges) in
// `objects` that run where `edge` runs: both ends and the middle within
// 1e-6 of the edge's (either way round); the edge itself left out.
int WELD__ask_corr_edge(const std::vector<tag_t>& objects, tag_t edge, std::vector<tag_t>* edges);
// A weld as an extrusion along its guides: the guides (a fillet's root
// edges) as one string, and the joined faces of each side that has any, one
// string per side.
int WELD__ask_extrusion_along_guide(tag_t weld, std::vector<std::vector<tag_t>>* guides,
                                    std::vector<std::vector<tag_t>>* sections);
// The joined faces of a weld that lie on `body`: which sides they are of
// (1 the first, 2 the second, 3 both, 0 none) and the faces.
int WELD__ask_sel_faces_from_feature(tag_t weld, tag_t body, int* sides, std::vector<tag_t>* faces);
// A smart direction tangent to a curve or edge where it passes nearest
// `point` (a smart scalar of the place along it, a direction on the curve
// at that scalar, reversed when asked), and its vector now.
int WELD__cre_sm_dir_tangent_to_crv(tag_t curve, const double point[3], bool reverse, tag_t* direction,
                                    double vector[3]);
// A weld's guide `index` (from 0) when `face` is one of its joined faces,
// the side the face is of (1 or 2; 0 and no guide when it is none of
// them), and the face's body.  WELD_ERR_bad_count for an index outside the
// guides.
int WELD__get_curve_related_to_face(tag_t weld, tag_t face, int index, tag_t* curve, int* side, tag_t* body);
