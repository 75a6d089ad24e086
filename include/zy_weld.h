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

ZY_END_C

#endif
