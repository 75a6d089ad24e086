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
