/* Process aids: the feature sets that the host's weld and datum service
 * keeps in a part (datums with their sections, weld features, their link
 * and source objects, parent and child sets, attribute lists), the
 * process-aid manager and the feature-set helpers.
 *
 * A feature set is a feature of its part (ZY_MODL_ask_feat_type gives its
 * type name, below) holding: its type, its parent set and child sets, its
 * source object and name, its link objects, its datum objects (the four
 * outputs of ZY_PROCESS_AID_ask_datum_objects), its section curves and its
 * DCS identifier (101 and up, one per set of a part).  Faces and edges
 * among its objects are held by their persistent names: a face split by a
 * later feature answers its first piece, a face that is gone drops out.
 * No export creates a feature set: the host's weld and datum applications
 * make them.
 *
 * Ownership: arrays of tags and the array of strings are allocated for the
 * caller (ZY_free, ZY_free_string_array), strings with ZY_free, lists with
 * ZY_MODL_delete_list.  Logical outputs are one-byte booleans. */
#ifndef ZY_PROCESS_AID_H
#define ZY_PROCESS_AID_H

#include "zy_modl_list.h"
#include "zy_types.h"

ZY_BEGIN_C

/* Feature-set types, one bit each; the type name in quotes is the set's
 * feature type name.  Masks are any non-zero combination up to 0x7ffffff.
 * Sets that take a parent: DATUM_SYSTEM, LOCATOR, SECTION and
 * DATUM_SUBSYSTEM.  Sets that take children: the eight locating features
 * (0x1 to 0x80), DATUM_SYSTEM, the eight fixture elements (0x40000 to
 * 0x2000000) and DATUM_SUBSYSTEM.  The seven from WELD to GAUGE_POINT take
 * neither. */
typedef enum ZY_PROCESS_AID_types_e {
    ZY_PROCESS_AID_CIRCULAR_DLF = 0x1,         /* "CIRCULAR_DLF": datum locating feature on a round hole or pin */
    ZY_PROCESS_AID_SLOT_DLF = 0x2,             /* "SLOT_DLF": datum locating feature on a slot */
    ZY_PROCESS_AID_SURFACE_DLF = 0x4,          /* "SURFACE_DLF": datum locating feature on faces */
    ZY_PROCESS_AID_EDGE_DLF = 0x8,             /* "EDGE_DLF": datum locating feature on an edge */
    ZY_PROCESS_AID_CIRCULAR_MLF = 0x10,        /* "CIRCULAR_MLF": measurement locating feature on a round hole */
    ZY_PROCESS_AID_SLOT_MLF = 0x20,            /* "SLOT_MLF": measurement locating feature on a slot */
    ZY_PROCESS_AID_SURFACE_MLF = 0x40,         /* "SURFACE_MLF": measurement locating feature on faces */
    ZY_PROCESS_AID_EDGE_MLF = 0x80,            /* "EDGE_MLF": measurement locating feature on an edge */
    ZY_PROCESS_AID_DATUM_SYSTEM = 0x100,       /* "DATUM_SYSTEM": a datum reference frame; nests */
    ZY_PROCESS_AID_LOCATOR = 0x200,            /* "LOCATOR": a locating point and direction of its parent */
    ZY_PROCESS_AID_SECTION = 0x400,            /* "SECTION": a section through its parent datum */
    ZY_PROCESS_AID_WELD = 0x800,               /* "WELD": a weld feature (its weld type below) */
    ZY_PROCESS_AID_CLAMP = 0x1000,             /* "CLAMP": a clamping position */
    ZY_PROCESS_AID_PIN = 0x2000,               /* "PIN": a locating pin */
    ZY_PROCESS_AID_REST = 0x4000,              /* "REST": a rest pad */
    ZY_PROCESS_AID_NC_BLOCK = 0x8000,          /* "NC_BLOCK": a net-contact block */
    ZY_PROCESS_AID_MEASURE_POINT = 0x10000,    /* "MEASURE_POINT": a point to be measured */
    ZY_PROCESS_AID_GAUGE_POINT = 0x20000,      /* "GAUGE_POINT": a gauge point */
    ZY_PROCESS_AID_FIXTURE = 0x40000,          /* "FIXTURE": a fixture holding its elements */
    ZY_PROCESS_AID_HOLE_PATTERN = 0x80000,     /* "HOLE_PATTERN": holes located together */
    ZY_PROCESS_AID_SLOT_PATTERN = 0x100000,    /* "SLOT_PATTERN": slots located together */
    ZY_PROCESS_AID_SURFACE_PROFILE = 0x200000, /* "SURFACE_PROFILE": a profile tolerance zone */
    ZY_PROCESS_AID_TRIM_PROFILE = 0x400000,    /* "TRIM_PROFILE": a trim line */
    ZY_PROCESS_AID_HEM_FLANGE = 0x800000,      /* "HEM_FLANGE": a hem or flange line */
    ZY_PROCESS_AID_SEALER_BEAD = 0x1000000,    /* "SEALER_BEAD": a sealer path */
    ZY_PROCESS_AID_ADHESIVE_BEAD = 0x2000000,  /* "ADHESIVE_BEAD": an adhesive path */
    ZY_PROCESS_AID_DATUM_SUBSYSTEM = 0x4000000 /* "DATUM_SUBSYSTEM": a datum frame within a datum system; nests */
} ZY_PROCESS_AID_types_t;

#define ZY_PROCESS_AID_ALL_TYPES 0x7ffffff

/* Weld types of WELD sets (masks up to 63); the quoted names are those of
 * ZY_PROCESS_AID__ask_weld_feat_set_type. */
typedef enum ZY_PROCESS_AID_WELD_types_e {
    ZY_PROCESS_AID_WELD_SPOT = 0x1,    /* "SPOT_WELD" */
    ZY_PROCESS_AID_WELD_ARC = 0x2,     /* "ARC_WELD" */
    ZY_PROCESS_AID_WELD_FILLET = 0x4,  /* "FILLET_WELD" */
    ZY_PROCESS_AID_WELD_GROOVE = 0x8,  /* "GROOVE_WELD" */
    ZY_PROCESS_AID_WELD_PLUG = 0x10,   /* "PLUG_WELD" */
    ZY_PROCESS_AID_WELD_STUD = 0x20    /* "STUD_WELD" */
} ZY_PROCESS_AID_WELD_types_t;

/* Relations of ZY_PROCESS_AID__update_relation_info: what it adds to the
 * list for each object (the object itself or the set that holds it). */
typedef enum ZY_PROCESS_AID_relation_type_e {
    ZY_PROCESS_AID_RELATION_PARENT = 0,   /* the set's parent set */
    ZY_PROCESS_AID_RELATION_CHILDREN = 1, /* the set's child sets */
    ZY_PROCESS_AID_RELATION_LINKS = 2,    /* the set's link objects */
    ZY_PROCESS_AID_RELATION_SOURCE = 3    /* the set's source object */
} ZY_PROCESS_AID_relation_type_t;

/* Selected geometry (ZY_PROCESS_AID__ask_selected_geometry), by `kind`:
 * 0 none (an object without such geometry), 1 point, 2 line (a straight
 * edge or line), 3 circle (a circular edge or arc: centre, axis, radius),
 * 4 plane (a planar face or datum plane: a point and the normal),
 * 5 cylinder (a cylindrical face: a point of the axis, the axis, radius).
 * Coordinates are absolute, in part units. */
typedef union ZY_PROCESS_AID_sel_data_u {
    int kind;
    struct {
        int kind;
        double point[3];
    } point;
    struct {
        int kind;
        double start[3];
        double end[3];
    } line;
    struct {
        int kind;
        double centre[3];
        double axis[3];
        double radius;
    } circle;
    struct {
        int kind;
        double point[3];
        double normal[3];
    } plane;
    struct {
        int kind;
        double point[3];
        double axis[3];
        double radius;
    } cylinder;
} ZY_PROCESS_AID_sel_data_t;

/* --- Queries ------------------------------------------------------------- */

/* The link objects of a feature set (array: ZY_free; null with count 0). */
int ZY_PROCESS_AID_ask_link_objects(zy_tag_t object, zy_tag_t **links, int *count);
/* The source object of a set and a name: the set's own name when `flag` is
 * false, the source object's name when it is true ("" when it has none;
 * ZY_free). */
int ZY_PROCESS_AID_ask_source_object(zy_tag_t object, uint8_t flag, zy_tag_t *source, char **name);
/* The feature sets of a part whose type is in the mask (a new list). */
int ZY_PROCESS_AID_ask_datums_in_part(zy_tag_t part, ZY_PROCESS_AID_types_t types, zy_list_p_t *list);
/* The section curves of a set (array: ZY_free). */
int ZY_PROCESS_AID_ask_section_of_datum(zy_tag_t datum, int *count, zy_tag_t **sections);
/* The datum objects of a set: (1) the objects it locates on (faces, edges,
 * bodies), (2) its reference geometry (points, datum planes and axes,
 * directions), (3) one integer role per entry of (4): 1 primary, 2
 * secondary, 3 tertiary datum, and (4) the datum object of each role.
 * Arrays: ZY_free. */
int ZY_PROCESS_AID_ask_datum_objects(zy_tag_t object, int *count1, zy_tag_t **objects1, int *count2,
                                     zy_tag_t **objects2, int *count3, int **roles3, zy_tag_t **objects4);
/* The titles of the attributes of the bodies of a set's link objects, each
 * once (ZY_free_string_array). */
int ZY_PROCESS_AID_populate_attr_list(zy_tag_t object, int *count, char ***names);
/* The parent set of a set of a type that takes one (NULL_TAG: none). */
int ZY_PROCESS_AID_ask_parent_feature(zy_tag_t feature_set, zy_tag_t *parent);
/* The child sets of a set of a type that takes them (array: ZY_free). */
int ZY_PROCESS_AID_ask_children_features(zy_tag_t feature_set, int *count, zy_tag_t **children);
/* Whether the object is a datum set (not a weld) or an object of one, that
 * set's type and the set; for other objects false, the type untouched and
 * the set NULL_TAG. */
int ZY_PROCESS_AID_is_datum_object(zy_tag_t object, uint8_t *is_datum, ZY_PROCESS_AID_types_t *type,
                                   zy_tag_t *feature);

/* --- The manager ----------------------------------------------------------
 * Process-wide, one at a time.  Started for a mask of types and weld types,
 * it collects the feature sets of the work part of those types, each with
 * its datum objects (link and datum objects) or, for a weld set, its weld
 * objects (link objects); ZY_PROCESS_AID__mgr_add_info adds an entry of
 * the caller's.  Calls other than initialise, delete and is_initialised
 * need it running (2420004); initialising it again while it runs: 2420005;
 * negative masks: 2420002. */
int ZY_PROCESS_AID__mgr_initialise(int types, int weld_types);
int ZY_PROCESS_AID__mgr_delete(void);
/* An entry: the object, its types, its datum objects (list 1, not null)
 * and its weld objects (list 2, may be null).  Lists stay the caller's. */
int ZY_PROCESS_AID__mgr_add_info(zy_tag_t object, int types, zy_list_p_t datum_objects, zy_list_p_t weld_objects);
/* The objects of the entries whose types are in `types` or whose weld type
 * is in `weld_types`: their datum objects when `datums`, their weld
 * objects when `welds` (a new list, each object once). */
int ZY_PROCESS_AID__mgr_ask_datum_weld_objs(int types, int weld_types, uint8_t datums, uint8_t welds,
                                            zy_list_p_t *list);
/* The point and direction objects of the collected set that holds the
 * object (`deep`: also of its descendants). */
int ZY_PROCESS_AID__mgr_link_point_dir_info(zy_tag_t object, uint8_t deep, zy_list_p_t *list);
/* The parent and children of the collected set that holds the object
 * (`deep`: all its ancestors and descendants). */
int ZY_PROCESS_AID__mgr_link_relation_info(zy_tag_t object, uint8_t deep, zy_list_p_t *list);
/* The collected set that is or holds the object (NULL_TAG: none). */
int ZY_PROCESS_AID__mgr_ask_feat_set_from_obj(zy_tag_t object, zy_tag_t *feature_set);
/* The DCS identifier of the collected set that is or holds the object
 * (2420007 when none). */
int ZY_PROCESS_AID__mgr_ask_dcs_id(zy_tag_t object, int *id);
/* The point and direction objects of the collected set of a DCS identifier
 * (2420009 when none has it). */
int ZY_PROCESS_AID__mgr_ask_point_dir_info(int id, zy_list_p_t *list);
/* Whether the manager runs; no initialisation check. */
uint8_t ZY_PROCESS_AID__mgr_is_initialised(void);

/* --- Feature-set helpers ------------------------------------------------- */

/* The set's type as its bit number (0 to 26), and whether it is a weld. */
int ZY_PROCESS_AID__ask_feat_type_num_of_set(zy_tag_t feature_set, int *number, uint8_t *is_weld);
/* The set's type; 2420001 for an object that is no feature set. */
int ZY_PROCESS_AID__ask_feat_type_of_set(zy_tag_t feature_set, ZY_PROCESS_AID_types_t *type);
/* The weld type of a WELD set, 0 for the others. */
int ZY_PROCESS_AID__ask_weld_feat_type_of_set(zy_tag_t feature_set, ZY_PROCESS_AID_WELD_types_t *type);
/* The type of a type name (2420003 for an unknown name). */
int ZY_PROCESS_AID__ask_feat_set_type(const char *name, ZY_PROCESS_AID_types_t *type);
int ZY_PROCESS_AID__ask_weld_feat_set_type(const char *name, ZY_PROCESS_AID_WELD_types_t *type);
/* The name of a single type (ZY_free; 2420002 for anything else). */
int ZY_PROCESS_AID__ask_feat_set_string(ZY_PROCESS_AID_types_t type, char **name);
/* With a string (*string not null): its index in the array, -1 when it is
 * not there.  Without one: a copy of the string at *index (ZY_free);
 * 2420008 for a negative index. */
int ZY_PROCESS_AID__search_string(char **strings, int count, int *index, char **string);
/* Adds to the list (made when *list is null) what stands in the relation
 * to each object (the set itself or the set that holds it). */
int ZY_PROCESS_AID__update_relation_info(zy_list_p_t *list, ZY_PROCESS_AID_relation_type_t relation,
                                         zy_tag_t *objects, int count);
/* The datum axis of a locating feature (among its link and datum objects;
 * NULL_TAG when it has none). */
int ZY_PROCESS_AID__ask_dlf_daxis(zy_tag_t object, zy_tag_t *datum_axis);
/* The geometry of a selected object (see the union); `second` is the
 * object it was selected on, which this host does not use. */
int ZY_PROCESS_AID__ask_selected_geometry(zy_tag_t object, zy_tag_t second, ZY_PROCESS_AID_sel_data_t *data);
/* The faces of a surface locating feature grouped by body (`geometry`
 * true), or the features of those bodies (false): one list per body
 * (array of lists: each ZY_MODL_delete_list, the array ZY_free). */
int ZY_PROCESS_AID__ask_surfdlf_geom_r_feats(uint8_t geometry, zy_tag_t object, int *count, zy_list_p_t **lists);
/* A new list of the objects (count at least 0). */
int ZY_PROCESS_AID__create_list_and_put_objs(zy_list_p_t *list, zy_tag_t *objects, int count);
/* Whether the first curve is the second or a curve feature made from it. */
int ZY_PROCESS_AID__check_if_jcrv_is_frm_scrv(zy_tag_t curve, zy_tag_t section_curve, uint8_t *result);
/* Whether the edge is an edge of a solid body. */
int ZY_PROCESS_AID__is_solid_body_edge(zy_tag_t edge, uint8_t *result);
/* The parent set of the set that is or holds the object (`root`: the top
 * of its chain) and that parent's source object; `second` is not used. */
int ZY_PROCESS_AID__ask_parent_datum_info(zy_tag_t object, uint8_t root, zy_tag_t second, zy_tag_t *parent,
                                          zy_tag_t *parent_source);
/* The face a smart object lies on: none of this host's smart objects
 * (directions, extracted points) lies on a face, so false and NULL_TAG. */
int ZY_PROCESS_AID__ask_so_parent_face(zy_tag_t object, uint8_t *on_face, zy_tag_t *face);
/* The parts of the displayed assembly: the display part and every loaded
 * part below it, each once (ZY_free). */
int ZY_PROCESS_AID__ask_all_parts_in_assem(zy_tag_t **parts, int *count);
/* The titles of the attributes of the bodies of the objects (bodies,
 * faces, edges), each once (ZY_free_string_array).  Returns 0 also when
 * the host fails; the outputs are then null and 0. */
int ZY_PROCESS_AID__ask_attributes(int count, zy_tag_t *objects, char ***names, int *n_names);
/* The curve a control point lies on: this host has no control points that
 * follow a curve, so false and NULL_TAG. */
int ZY_PROCESS_AID__ask_cpt_parent_curve(zy_tag_t object, uint8_t *on_curve, zy_tag_t *curve);
/* Whether the edge bounds a hole or slot feature: this host has no hole
 * or slot features yet, so false. */
int ZY_PROCESS_AID__is_edge_hole_r_slot_edge(zy_tag_t edge, int option, uint8_t *result);
/* Whether the feature is a datum or measurement locating feature (types
 * 0x1 to 0x80); false when not initialised or for NULL_TAG. */
uint8_t ZY_PROCESS_AID__is_feat_mlf_dlf_type(zy_tag_t feature);

ZY_END_C

#endif
