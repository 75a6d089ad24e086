/* Weld features: finding the welds of a part and asking what they are made
 * of (bodies, attributes, guides, joined parts, count, spacing and segment
 * length), and the spot and seam information of spot and seam welds.
 *
 * A weld is a feature of its part (ZY_MODL_ask_feat_type gives its
 * modelling type name, such as "SPOT_WELD", "SEAM_WELD" or "FILLET_WELD")
 * that builds bodies of its own: a spot weld a cylinder at each point along
 * its guide at its spacing (n = floor(L / spacing) + 1 of them, L the
 * guide's length), a seam weld a round profile swept along its guide, a
 * fillet weld a triangle of its leg size swept along the line where its two
 * sets of joined faces meet.  A weld follows its guides and joined faces
 * through the model update; a frozen (non-associative) weld keeps its
 * bodies as they were built.  No export creates a weld: the host's weld
 * application makes them.
 *
 * Ownership: tag arrays are allocated for the caller (ZY_free), string
 * arrays too (ZY_free_string_array), object lists are released with
 * ZY_MODL_delete_list, the spot records with ZY_WELD_free_spot_data and
 * ZY_WELD_free_spot_info.  Logical outputs are one-byte booleans. */
#ifndef ZY_WELD_H
#define ZY_WELD_H

#include <stdint.h>

#include "zy_attr.h"
#include "zy_modl_list.h"
#include "zy_types.h"

ZY_BEGIN_C

/* Weld set types, one bit each (25 bits); a mask is any combination from
 * 1 to ZY_WELD_ALL_TYPES. */
typedef enum ZY_WELD_types_e {
    ZY_WELD_SPOT_TYPE = 0x1,
    ZY_WELD_ARC_SPOT_TYPE = 0x2,
    ZY_WELD_CLINCH_TYPE = 0x4,
    ZY_WELD_DOLLOP_TYPE = 0x8,
    ZY_WELD_WELDNUT_TYPE = 0x10,
    ZY_WELD_WELDSTUD_TYPE = 0x20,
    ZY_WELD_SEAM_TYPE = 0x40,
    ZY_WELD_BEAD_TYPE = 0x80,
    ZY_WELD_GROOVE_TYPE = 0x100,
    ZY_WELD_EDGE_TYPE = 0x200,
    ZY_WELD_PLUG_TYPE = 0x400,
    ZY_WELD_SLOT_TYPE = 0x800,
    ZY_WELD_STUD_TYPE = 0x1000,
    ZY_WELD_TAPE_TYPE = 0x2000,
    ZY_WELD_ADHESIVE_TYPE = 0x4000,
    ZY_WELD_SEALER_TYPE = 0x8000,
    ZY_WELD_HEM_TYPE = 0x10000,
    ZY_WELD_MASTIC_TYPE = 0x20000,
    ZY_WELD_SURFACE_TYPE = 0x40000,
    ZY_WELD_DATUM_POINT_TYPE = 0x80000,
    ZY_WELD_MEASURE_TYPE = 0x100000,
    ZY_WELD_CUSTOM_TYPE = 0x200000,
    ZY_WELD_GROOVE_EDGE_TYPE = 0x400000,
    ZY_WELD_COMBINED_TYPE = 0x800000,
    ZY_WELD_FILLET_TYPE = 0x1000000,
    ZY_WELD_ALL_TYPES = 0x1FFFFFF
} ZY_WELD_types_t;

/* Weld feature types: the integers 0 to ZY_WELD_FEATURE_TYPE_COUNT - 1.
 * ZY_WELD_locate_welds2 selects types 0 to 65 through its 66 flags. */
typedef int ZY_WELD_feature_types_t;
#define ZY_WELD_FEATURE_TYPE_COUNT 67
#define ZY_WELD_LOCATE_SELECTORS 66

/* The parts a weld joins: the bodies of its joined faces and guide edges,
 * each once (faces of the first side, of the second, then guide edges), at
 * most ZY_WELD_MAX_CONN_PARTS of them; n_parts counts those kept. */
#define ZY_WELD_MAX_CONN_PARTS 16
typedef struct ZY_WELD_conn_parts_info_s {
    int n_parts;
    zy_tag_t parts[ZY_WELD_MAX_CONN_PARTS];  /* the part each body belongs to */
    zy_tag_t bodies[ZY_WELD_MAX_CONN_PARTS]; /* the joined body */
} ZY_WELD_conn_parts_info_t;

/* One spot of a spot weld, from ZY_WELD_ask_spot_face_data: its point on
 * the guide, the spot's axis (the first side's face normal), and the
 * joined face of each side nearest the point (NULL_TAG for a side without
 * faces). */
typedef struct ZY_WELD_spot_info_s {
    double point[3];
    double normal[3];
    zy_tag_t faces[2];
} ZY_WELD_spot_info_t;

/* One spot of a spot weld, from ZY_WELD_ask_spot_face_info: its point, its
 * axis, and its body's faces (n_faces of them, allocated; released with
 * the array by ZY_WELD_free_spot_info). */
typedef struct ZY_WELD_spot_data_s {
    double point[3];
    double normal[3];
    int n_faces;
    zy_tag_t *faces;
} ZY_WELD_spot_data_t;

/* --- Weld feature queries ------------------------------------------------- */

/* The welds of a part whose set type is in the mask, in history order
 * (retiring).  Refused: a mask outside 1 to ZY_WELD_ALL_TYPES (1105005),
 * part tag 0 (1105004). */
int ZY_WELD_locate_welds(zy_tag_t part, ZY_WELD_types_t types, int *count, zy_tag_t **welds);
/* The welds of each selected feature type (selectors[i] non-zero selects
 * type i), types in ascending order (retiring).  No selector: 0, count 0,
 * NULL. */
int ZY_WELD_locate_welds2(zy_tag_t part, const uint8_t selectors[ZY_WELD_LOCATE_SELECTORS], int *count,
                          zy_tag_t **welds);
/* Whether the object is a weld, or a body of one, or an object held by a
 * weld set of the process aids; the weld (NULL_TAG when not). */
int ZY_WELD_is_object_weld(zy_tag_t object, uint8_t *is_weld, zy_tag_t *weld);
/* The bodies the weld built (its first body, then the other spots). */
int ZY_WELD_ask_body_id(zy_tag_t weld, zy_tag_t **bodies, int *count);
/* The attributes of the weld's bodies as "title=value" strings, each
 * title once, in the order met. */
int ZY_WELD_populate_attr_list(zy_tag_t weld, char ***strings, int *count);
/* The source of a linked feature (NULL_TAG while its part is not loaded). */
int ZY_WELD_ask_linked_feat_source(zy_tag_t feature, zy_tag_t *source);
/* The source of a face made by a linked feature; 1105004 and NULL_TAG for
 * a face without one. */
int ZY_WELD_ask_linked_face_parent(zy_tag_t face, zy_tag_t *parent);
/* The weld's guides now (curves and edges); of a fillet weld, the edges of
 * its body along the line where its sides meet.  Weld 0: 0, none. */
int ZY_WELD_ask_guide_curves(zy_tag_t weld, int *count, zy_tag_t **curves);
/* The weld's guides (first list) and its joined faces (second list). */
int ZY_WELD_ask_groove_or_edge_guide(zy_tag_t weld, zy_list_p_t *guides, zy_list_p_t *faces);
int ZY_WELD_ask_connected_parts(zy_tag_t weld, ZY_WELD_conn_parts_info_t *info);
/* Spot welds: the number of spots; others: the number of bodies. */
int ZY_WELD_ask_number_of_welds(zy_tag_t weld, int *count);
/* Spot welds: the spacing; others 0. */
int ZY_WELD_ask_spacing_of_welds(zy_tag_t weld, double *spacing);
/* Spot welds: the guide's length over the spaces between spots (the
 * length for one spot); others: the guide's length. */
int ZY_WELD_ask_segment_len_of_welds(zy_tag_t weld, double *length);

/* --- Spot and seam weld information ---------------------------------------- */

/* Spots of a spot weld: count, sides (2) and one record per spot
 * (ZY_WELD_free_spot_data). */
int ZY_WELD_ask_spot_face_data(zy_tag_t weld, int *n_spots, int *n_sides, ZY_WELD_spot_info_t **spots);
/* Spots of a spot weld: count, faces of each spot's body and one record
 * per spot (ZY_WELD_free_spot_info). */
int ZY_WELD_ask_spot_face_info(zy_tag_t weld, int *n_spots, int *n_faces, ZY_WELD_spot_data_t **spots);
/* A spot weld: its first body; its bodies (n, tags); per spot (n) the
 * count of joined faces and the faces (an array of tag arrays: release
 * each and the array with ZY_free). */
int ZY_WELD_ask_spot_weld_info(zy_tag_t weld, zy_tag_t *body, int *n_bodies, zy_tag_t **bodies, int *n_spots,
                               int **n_faces, zy_tag_t ***faces);
/* A seam weld: its guides (n, tags); per side (n = 2) the count of joined
 * faces and the faces (an array of tag arrays: release each and the array
 * with ZY_free). */
int ZY_WELD_ask_seam_weld_info(zy_tag_t weld, int *n_guides, zy_tag_t **guides, int *n_sides, int **n_faces,
                               zy_tag_t ***faces);
/* Release the records (and the faces of each) and clear the pointer. */
int ZY_WELD_free_spot_data(int count, ZY_WELD_spot_info_t **spots);
int ZY_WELD_free_spot_info(int count, ZY_WELD_spot_data_t **spots);

/* --- The weld layer's helpers ----------------------------------------------
 * Each checks initialisation and its arguments (codes below; "last wins":
 * every check of the group is made and the last failing one decides) and
 * calls one function of the weld layer.  No trace hooks. */

/* The attribute of the title on the object: its type (1 integer, 2 real,
 * 3 pair, 4 null, 5 string, 7 reference) and value; a string value is
 * allocated (ZY_free).  value NULL 1105007 first; then last wins: tag 0
 * 1105004, title NULL 1105005, type NULL 1105006. */
int ZY_WELD__read_attribute(zy_tag_t object, const char *title, int *type, ZY_ATTR_value_u_t *value);
/* Every attribute of the object: count, types, titles and values (arrays
 * allocated: ZY_free, the titles ZY_free_string_array, string values each
 * with ZY_free).  values NULL 1105013 first; then last wins over the
 * first four (1105004 to 1105007). */
int ZY_WELD__cycle_attributes(zy_tag_t object, int *count, int **types, char ***titles, ZY_ATTR_value_u_t **values);
/* The joined faces of a weld: its first body, the sides (2), the count of
 * each side's faces and the faces (an array of tag arrays: release each
 * and the arrays with ZY_free).  faces NULL 1105013 first; then last wins
 * over the first four. */
int ZY_WELD__ask_weld_faces(zy_tag_t weld, zy_tag_t *body, int *n_sides, int **n_faces, zy_tag_t ***faces);
/* The placement of a linked feature's source: ZY_WELD_MATRIX_SIZE doubles,
 * a 4x4 matrix by rows.  matrix NULL 1105005, then tag 0 1105004. */
#define ZY_WELD_MATRIX_SIZE 16
int ZY_WELD__ask_transformation_matrix(zy_tag_t feature, double matrix[ZY_WELD_MATRIX_SIZE]);
/* Earliest level only: the expression that the object's reference
 * attribute `title` names, in the object's part: its name into exp_name
 * (room for ZY_WELD_EXP_NAME_SIZE bytes) and its tag.  Object 0 1105004
 * (nothing else done), then title, exp_name and exp NULL 1105005 to
 * 1105007; 1510002 when the object has no reference attribute of the
 * title, 1050007 when the part has no expression of the name it holds
 * (nothing written then). */
#define ZY_WELD_EXP_NAME_SIZE 133
int ZY_WELD__get_exp_name_from_ref_attr(zy_tag_t object, const char *title, char exp_name[ZY_WELD_EXP_NAME_SIZE],
                                        zy_tag_t *exp);
/* With *string given: its index in the array (-1 when absent).  Without
 * (*string NULL): the string at *index (allocated: ZY_free).  count below
 * 1 1105005, then strings NULL 1105004; index NULL 1105006, string NULL
 * 1105007. */
int ZY_WELD__search_string(char **strings, int count, int *index, char **string);
/* The features of the set with the modelling type name (a weld is its own
 * set).  Checks as ZY_WELD__read_attribute. */
int ZY_WELD__ask_feat_tag_from_fset(zy_tag_t set, const char *name, int *count, zy_tag_t **features);
/* The connected parts of a groove or edge, a tape, and a spot or seam
 * weld (the record of ZY_WELD_ask_connected_parts).  info NULL 1105005,
 * then tag 0 1105004. */
int ZY_WELD__ask_groove_edge_connected_parts(zy_tag_t weld, ZY_WELD_conn_parts_info_t *info);
int ZY_WELD__tape_get_connected_parts(zy_tag_t weld, ZY_WELD_conn_parts_info_t *info);
int ZY_WELD__ask_spot_seam_connected_parts(zy_tag_t weld, ZY_WELD_conn_parts_info_t *info);
/* The joined faces of each side as lists.  second NULL 1105006 first;
 * then last wins: tag 0 1105004, first NULL 1105005. */
int ZY_WELD__get_tape_faces(zy_tag_t weld, zy_list_p_t *first, zy_list_p_t *second);
/* Makes the part the displayed part without messages; 0.  Part 0
 * 1105004. */
int ZY_WELD__set_displayed_part_quiet(zy_tag_t part);
/* Whether the weld is a frozen non-associative spot (seam) weld.  Tag 0
 * 1105004; flag NULL 1105005. */
int ZY_WELD__is_non_assoc_frozen_spot(zy_tag_t weld, uint8_t *frozen);
int ZY_WELD__is_non_assoc_frozen_seam(zy_tag_t weld, uint8_t *frozen);
/* The set type of a type name ("SPOT", "ARC_SPOT", ... "FILLET": the
 * names of ZY_WELD_types_e without the prefix and "_TYPE"), and the names
 * of a mask's bits joined by "|" (allocated: ZY_free).  Name NULL, mask
 * below 1: 1105004. */
int ZY_WELD__ask_feat_set_type(const char *name, ZY_WELD_types_t *type);
int ZY_WELD__ask_feat_set_string(ZY_WELD_types_t types, char **name);
/* The set type and the feature type of a weld.  Tag 0 1105004. */
int ZY_WELD__ask_feat_type_of_set(zy_tag_t weld, ZY_WELD_types_t *type);
int ZY_WELD__ask_feat_type_of_set2(zy_tag_t weld, ZY_WELD_feature_types_t *type);
/* The welds of a part as a list (ZY_MODL_delete_list).  A mask outside
 * 1 to 0x1FFFFFF (a feature type outside 0 to 66) 1105005, then part 0
 * 1105004. */
int ZY_WELD__ask_welds_in_part(zy_tag_t part, ZY_WELD_types_t types, zy_list_p_t *welds);
int ZY_WELD__ask_welds_in_part2(zy_tag_t part, ZY_WELD_feature_types_t type, zy_list_p_t *welds);
/* The body each side of the weld joins (its first joined face's body;
 * NULL_TAG for a side without faces): ZY_WELD_SEWN_SHEETS tags.  Tag 0
 * 1105004, sheets NULL 1105005. */
#define ZY_WELD_SEWN_SHEETS 2
int ZY_WELD__get_sewn_sheets(zy_tag_t weld, zy_tag_t sheets[ZY_WELD_SEWN_SHEETS]);
/* The expression's visibility and persistent lock, flags of the
 * expression stored with its part and covered by undo.  Tag 0 1105004; a
 * tag that is no expression its code; else 0. */
int ZY_WELD__set_exp_visibility(zy_tag_t exp, uint8_t visible);
int ZY_WELD__set_persistent_lock_for_exp(zy_tag_t exp, uint8_t locked);
/* The displayed part and the loaded parts below it (ZY_free). */
int ZY_WELD__ask_all_parts_in_assem(zy_tag_t **parts, int *count);
/* The foot of the perpendicular from the point to the face's surface, and
 * whether it lies on the face; 0 also when it does not (the result says
 * so).  point NULL 1105004, face 0 1105005, foot NULL 1105006, result NULL
 * 1105007. */
int ZY_WELD__project_pt_normal_to_face(const double point[3], zy_tag_t face, double foot[3], uint8_t *on_face);

/* The parent point of a smart object: the first point among its parents
 * (NULL_TAG for one without, and for a weld); another object is refused
 * (3525002).  point NULL 1105005, then tag 0 1105004. */
int ZY_WELD__ask_parent_point(zy_tag_t object, zy_tag_t *point);
/* The occurrence, in the part occurrence part_occ, of the source of a
 * linked feature.  *occ is cleared, then set; 0 when it is not NULL_TAG and
 * the feature is not NULL_TAG, else 1105004.  occ NULL 1105006. */
int ZY_WELD__ask_occ_tag_frm_lnk_feat(zy_tag_t feature, zy_tag_t part_occ, zy_tag_t *occ);

/* The weld layer's sweep record: how a weld is built (1 spot, 2 seam,
 * 3 fillet), its count, spacing (spot welds) and guide length. */
typedef struct WELD_sweep_s {
    int construction;
    int count;
    double spacing;
    double length;
} WELD_sweep_t;
/* What a groove or edge weld's edit starts from: `weld` names the weld;
 * `count` and `guides` receive its guides (allocated: ZY_free). */
typedef struct ZY_WELD_grv_edg_edit_s {
    int count;
    int reserved;
    zy_tag_t weld;
    zy_tag_t *guides;
} ZY_WELD_grv_edg_edit_t;
/* The record's guides, the sweep record, lists of the guides, of each
 * side's joined faces and of the weld's bodies (ZY_MODL_delete_list), and
 * its first body.  A NULL pointer gives its position's code (1105004 to
 * 1105007, then 1105013 to 1105015). */
int ZY_WELD__grv_edg_edit_get_data(ZY_WELD_grv_edg_edit_t *record, WELD_sweep_t *sweep, zy_list_p_t *guides,
                                   zy_list_p_t *faces1, zy_list_p_t *faces2, zy_list_p_t *bodies, zy_tag_t *body);
/* Fills `strings` (ZY_MODL_free_string_list) with `count` strings of
 * objects, string i of sizes[i] objects taken in order from `objects`,
 * each with the direction (1 or -1).  1525304 for a negative count, a size
 * below 1 or another direction; sizes and objects NULL (with count above
 * 0) 1105006, 1105007; strings NULL 1105013. */
int ZY_WELD__assign_sweep_string(int count, int direction, const int *sizes, const zy_tag_t *objects,
                                 string_list *strings);
/* The edges of the bodies of the listed objects (bodies, faces or edges)
 * that run where `edge` runs (ends and middle within 1e-6), as a new list
 * (ZY_MODL_delete_list).  edges NULL 1105006. */
int ZY_WELD__ask_corr_edge(zy_list_p_t objects, zy_tag_t edge, zy_list_p_t *edges);
/* A weld as an extrusion along its guides: its guides (a fillet's root
 * edges) as one string, and each side's joined faces as one string each
 * (ZY_MODL_free_string_list).  sections NULL 1105006 first; then last
 * wins: tag 0 1105004, guides NULL 1105005. */
int ZY_WELD__ask_extrusion_along_guide(zy_tag_t weld, string_list *guides, string_list *sections);
/* The weld's joined faces on `body`: the sides they are of (1, 2, 3 both,
 * 0 none), their count and the faces (ZY_free).  body 0 1105005, then
 * weld 0 1105004; outputs NULL 1105006, 1105007, 1105013. */
int ZY_WELD__ask_sel_faces_from_feature(zy_tag_t weld, zy_tag_t body, int *sides, int *count, zy_tag_t **faces);
/* A smart direction tangent to the curve or edge where it passes nearest
 * `point` (reversed when `reverse`), and its vector now
 * (ZY_WELD_TANGENT_SIZE doubles).  Curve 0 1105004; point, direction and
 * vector NULL 1105005, 1105007, 1105013. */
#define ZY_WELD_TANGENT_SIZE 3
int ZY_WELD__cre_sm_dir_tangent_to_crv(zy_tag_t curve, const double point[3], uint8_t reverse, zy_tag_t *direction,
                                       double vector[ZY_WELD_TANGENT_SIZE]);
/* For a face the weld joins: the weld's guide `index` (from 0), the side
 * of the face (1 or 2) and its body; a face it does not join gives side 0
 * and no guide.  1525304 for an index outside the guides; outputs NULL
 * 1105007, 1105013, 1105014. */
int ZY_WELD__get_curve_related_to_face(zy_tag_t weld, zy_tag_t face, int index, zy_tag_t *curve, int *side,
                                       zy_tag_t *body);

ZY_END_C

#endif
