/* Drafting: how a user program names the geometry an annotation attaches
 * to, and the records in which the annotation inquiries hand out the pieces
 * of an annotation (its lines, arcs, associations and leaders).
 *
 * Records handed out by the inquiry helpers come from the host's allocator
 * and belong to the caller: release each array (and each line's
 * `segments` and `component_data`) with ZY_free, or a leader record with
 * ZY_DRF__free_leader.
 *
 * The helpers named ZY_DRF__<name> are the drafting module's own internal
 * services, exported for the modules that build on them; they make no
 * initialisation check.  Those without a status (void) that can refuse
 * their input log the refusal's code and leave their outputs unwritten. */
#ifndef ZY_DRF_H
#define ZY_DRF_H

#include <stdbool.h>

#include "zy_types.h"

ZY_BEGIN_C

/* How an annotation attaches to an object (`assoc_type`). */
typedef enum ZY_DRF_assoc_type_e {
    ZY_DRF_ASSOC_END_POINT = 1,        /* an end of a curve; the modifier chooses it */
    ZY_DRF_ASSOC_ARC_CENTER = 2,       /* the centre of an arc */
    ZY_DRF_ASSOC_ARC_POINT = 3,        /* a point on an arc, the modifier a percentage 0..100 */
    ZY_DRF_ASSOC_INTERSECTION = 4,     /* where object_tag meets object2_tag, nearest drawing_position */
    ZY_DRF_ASSOC_DRAWING_POSITION = 5, /* drawing_position itself; no object */
    ZY_DRF_ASSOC_SMART_OBJECT = 10     /* a smart object (section lines only) */
} ZY_DRF_assoc_type_t;

/* The end of a curve for ZY_DRF_ASSOC_END_POINT (`assoc_modifier`). */
typedef enum ZY_DRF_assoc_modifier_e {
    ZY_DRF_FIRST_END_POINT = 1,
    ZY_DRF_LAST_END_POINT = 2
} ZY_DRF_assoc_modifier_t;

/* An object an annotation attaches to.  ZY_DRF_init_object_structure fills
 * the defaults: tags 0, type 1, modifier 1, position (0, 0). */
typedef struct ZY_DRF_object_s {
    zy_tag_t object_tag;      /* curve, arc, edge, drafting point, ... */
    zy_tag_t object_view_tag; /* the view it is seen in; 0 lets the function choose */
    int assoc_type;           /* ZY_DRF_assoc_type_t */
    int assoc_modifier;       /* the end, or the percentage along an arc */
    zy_tag_t object2_tag;     /* the second object of an intersection (arrow data: the arrow's number) */
    double drawing_position[2]; /* x, y on the drawing: the position, or the intersection's pick point */
} ZY_DRF_object_t, ZY_DRF_object_s;

/* A line given by one linear object or by two positions. */
typedef struct ZY_DRF_line_object_s {
    int line_assoc_type;
    ZY_DRF_object_s object1;
    ZY_DRF_object_s object2;
} ZY_DRF_line_object_t, ZY_DRF_line_object_s;

/* One association of an annotation. */
typedef struct ZY_DRF_assoc_info_s {
    zy_tag_t object_tag;      /* 0 for an association without an object */
    zy_tag_t object_view_tag;
    int assoc_type;
    int assoc_modifier;
} ZY_DRF_assoc_info_t, ZY_DRF_assoc_info_s;

/* A record attached to a piece (a block) of an annotation's shape. */
typedef struct ZY_DRF_component_data_s {
    int data_kind;       /* 1 an arrowhead at the block's start, 2 at its end, 3 a text box, 0 other */
    bool reversed;       /* the block is drawn from its end to its start */
    double anchor[3];    /* where the record attaches (annotation coordinates) */
    double direction[3]; /* the record's direction there */
    int color;           /* 1 to 216 */
    int font;
    int width;           /* 1 to 3 */
    bool hidden;         /* not drawn */
    bool user_modified;  /* placed by the user, not by the annotation's layout */
} ZY_DRF_component_data_t, ZY_DRF_component_data_s;

/* One line of an annotation (extension line, dimension line, leader, ...). */
typedef struct ZY_DRF_line_info_s {
    int block_kind; /* the kind of line block (1 for lines of newer leaders) */
    int num_component_data;
    ZY_DRF_component_data_s *component_data;
    int num_segments;
    double (*segments)[6]; /* start x, y, z, end x, y, z each */
} ZY_DRF_line_info_t, ZY_DRF_line_info_s;

/* One arc of an annotation. */
typedef struct ZY_DRF_arc_info_s {
    int block_id;
    int block_kind;
    double center[3];
    double radius;
    double start_angle; /* the range of all pieces of the arc (radians) */
    double end_angle;
    int num_component_data;
    ZY_DRF_component_data_s *component_data;
    int num_assoc; /* the annotation's associations: first record only */
    ZY_DRF_assoc_info_s *assoc_info;
} ZY_DRF_arc_info_t, ZY_DRF_arc_info_s;

typedef struct ZY_DRF_dim_line_info_s {
    ZY_DRF_line_info_s *lines;
    int num_assoc;
    ZY_DRF_assoc_info_s *assoc_info;
} ZY_DRF_dim_line_info_t, ZY_DRF_dim_line_info_s;

typedef struct ZY_DRF_leader_info_s {
    int leader_type[7]; /* one per leader, the first seven */
    int num_lines;
    ZY_DRF_line_info_s *lines;
    int num_assoc;
    ZY_DRF_assoc_info_s *assoc_info;
} ZY_DRF_leader_info_t, ZY_DRF_leader_info_s;

/* The host's association record (its layout is the host's). */
typedef struct ANN_ASSOC_object_s ANN_ASSOC_object_s;

/* Defaults of the records; 1105004 for a null record. */
int ZY_DRF_init_object_structure(ZY_DRF_object_s *object);
int ZY_DRF_init_line_object(ZY_DRF_line_object_s *line_object);

/* --- Internal services of the drafting module ------------------------------ */

/* A new host association record of the object (the caller frees it with
 * ZY_free); NULL for a NULL record. */
ANN_ASSOC_object_s *ZY_DRF__cast_zy_to_ann_object(ZY_DRF_object_s *object);
/* Readies the host to create one annotation of `type` and `subtype` and
 * writes its matrix; crosshatching (25, 6) also reads the crosshatch file. */
void ZY_DRF__create_drf_init(int type, int subtype, double matrix[9]);
/* A drafting point at an intersection association; 0 for any other. */
zy_tag_t ZY_DRF__create_drf_point(ZY_DRF_object_s *object);
bool ZY_DRF__is_valid_arc(zy_tag_t object, int entity_type);
/* which_object: 1 the first object, 2 the second, other values the only one. */
void ZY_DRF__check_assoc_type(int which_object, zy_tag_t object, int assoc_type, int *entity_type,
                              int *entity_subtype);
void ZY_DRF__check_assoc_modifier(int which_object, int object_kind, int assoc_type, int assoc_modifier,
                                  int *host_modifier);
void ZY_DRF__validate_object_view_id(zy_tag_t drawing, zy_tag_t *view);
void ZY_DRF__ask_position_on_object(zy_tag_t object, zy_tag_t view, int entity_type, int object_kind,
                                    int assoc_type, int host_modifier, double position[3]);
void ZY_DRF__ask_position_on_line(zy_tag_t line, zy_tag_t view, int end, double matrix[9], double position[3]);
/* Counting inquiries: the number of records, and the array (or NULL). */
int ZY_DRF__ask_line_subentity(zy_tag_t annotation, ZY_DRF_line_info_s **lines);
int ZY_DRF__ask_arc_info(zy_tag_t annotation, ZY_DRF_arc_info_s **arcs);
int ZY_DRF__ask_assoc_info(zy_tag_t annotation, ZY_DRF_assoc_info_s **assoc_info);
int ZY_DRF__ask_dim_line_info(zy_tag_t dimension, ZY_DRF_dim_line_info_s **info);
int ZY_DRF__ask_leader_type(zy_tag_t object, int *leader_type);
int ZY_DRF__ask_leader_info(zy_tag_t annotation, int *num_leaders, ZY_DRF_leader_info_s **leader_info);
/* Releases the record and its associations (not its lines). */
int ZY_DRF__free_leader(ZY_DRF_leader_info_s **leader_info);

/* --- Dimensions ------------------------------------------------------------------
 * A dimension (object type 26) measures its objects in the frame of the view
 * they are seen in (object_view_tag; 0: the work view), in part units
 * whatever the view's scale, angles in degrees.  It follows them: when one
 * changes, the next update measures it again (its main text too, unless the
 * caller gave one).  When one goes, the part's retention switch applies
 * (ZY_DRF_set_retained_state): kept with its last shape and value, or
 * deleted. */

/* Subtypes of dimensions. */
typedef enum ZY_DRF_dim_subtype_e {
    ZY_DRF_DIM_HORIZONTAL = 1,
    ZY_DRF_DIM_VERTICAL = 2,
    ZY_DRF_DIM_PARALLEL = 3,
    ZY_DRF_DIM_CYLINDRICAL = 4,
    ZY_DRF_DIM_PERPENDICULAR = 5,
    ZY_DRF_DIM_ANGULAR_MINOR = 6,
    ZY_DRF_DIM_ANGULAR_MAJOR = 7,
    ZY_DRF_DIM_ARCLENGTH = 8,
    ZY_DRF_DIM_RADIUS = 9,
    ZY_DRF_DIM_DIAMETER = 10,
    ZY_DRF_DIM_HOLE = 11,
    ZY_DRF_DIM_CONCENTRIC_CIRCLE = 12,
    ZY_DRF_DIM_CHAMFER = 15,
    ZY_DRF_DIM_FOLDED_RADIUS = 16
} ZY_DRF_dim_subtype_t;

/* The text of a new dimension (only read).  A NULL or empty main text
 * gives the measured value formatted with the part's decimal places. */
typedef struct ZY_DRF_dim_text_s {
    char *main_text;
    int num_appended_lines;
    char (*appended_lines)[133]; /* one C string of at most 132 characters per 133-byte slot */
} ZY_DRF_dim_text_t, ZY_DRF_dim_text_s;

/* Two objects: horizontal and vertical give the x and y distance of their
 * points, parallel and cylindrical the distance in the view plane,
 * perpendicular the distance from the point of object2 to the line
 * object1, concentric circles the difference of the radii. */
int ZY_DRF_create_horizontal_dim(ZY_DRF_object_s *object1, ZY_DRF_object_s *object2, ZY_DRF_dim_text_s *text,
                                 double origin[3], zy_tag_t *dimension);
int ZY_DRF_create_vertical_dim(ZY_DRF_object_s *object1, ZY_DRF_object_s *object2, ZY_DRF_dim_text_s *text,
                               double origin[3], zy_tag_t *dimension);
int ZY_DRF_create_parallel_dim(ZY_DRF_object_s *object1, ZY_DRF_object_s *object2, ZY_DRF_dim_text_s *text,
                               double origin[3], zy_tag_t *dimension);
int ZY_DRF_create_perpendicular_dim(ZY_DRF_object_s *object1, ZY_DRF_object_s *object2, ZY_DRF_dim_text_s *text,
                                    double origin[3], zy_tag_t *dimension);
int ZY_DRF_create_cylindrical_dim(ZY_DRF_object_s *object1, ZY_DRF_object_s *object2, ZY_DRF_dim_text_s *text,
                                  double origin[3], zy_tag_t *dimension);
int ZY_DRF_create_concir_dim(ZY_DRF_object_s *object1, ZY_DRF_object_s *object2, ZY_DRF_dim_text_s *text,
                             double origin[3], zy_tag_t *dimension);
/* A chamfer: object1 the chamfer's line, object2 a line it meets at a
 * corner (1175001 when no end of one meets an end of the other).  Its
 * value is the chamfer's leg along object2; its text by the part's
 * chamfer form: 1 "L X A", 2 "A X L", 3 "L X L2", 4 "CL" (the legs along
 * and across object2, the angle to it in degrees).  Its chamfer data
 * (ZY_DRF_ask_chamfer_dimension_data) start as the part's settings. */
int ZY_DRF_create_chamfer_dim(ZY_DRF_object_s *object1, ZY_DRF_object_s *object2, ZY_DRF_dim_text_s *text,
                              double origin[3], zy_tag_t *dimension);
/* One arc or circular edge: its arc length, radius, diameter (twice the
 * radius, also for a hole). */
int ZY_DRF_create_arclength_dim(ZY_DRF_object_s *object, ZY_DRF_dim_text_s *text, double origin[3],
                                zy_tag_t *dimension);
int ZY_DRF_create_radius_dim(ZY_DRF_object_s *object, ZY_DRF_dim_text_s *text, double origin[3],
                             zy_tag_t *dimension);
int ZY_DRF_create_diameter_dim(ZY_DRF_object_s *object, ZY_DRF_dim_text_s *text, double origin[3],
                               zy_tag_t *dimension);
int ZY_DRF_create_hole_dim(ZY_DRF_object_s *object, ZY_DRF_dim_text_s *text, double origin[3],
                           zy_tag_t *dimension);
/* Form 1 the minor angle between two lines, 2 the major one (1175020 for
 * another form).  `dimension` is written only on success. */
int ZY_DRF_create_angular_dim(int form, ZY_DRF_object_s *object1, ZY_DRF_object_s *object2,
                              ZY_DRF_dim_text_s *text, double origin[3], zy_tag_t *dimension);
/* The radius of the arc object1, folded at fold_location (object2 the fold's point). */
int ZY_DRF_create_foldedradius_dim(ZY_DRF_object_s *object1, ZY_DRF_object_s *object2, double fold_location[3],
                                   double fold_angle, ZY_DRF_dim_text_s *text, double origin[3],
                                   zy_tag_t *dimension);

/* --- Retained annotations --------------------------------------------------------
 * Settings of the root part.  State 0: annotations that lose their objects
 * are retained (the default); 1: they are deleted with them.  Colour 0 to
 * 216, font 0 to 7, width -1 to 2. */
int ZY_DRF_ask_retain_color_font_width(int *color, int *font, int *width);
int ZY_DRF_set_retain_color_font_width(int color, int font, int width);
int ZY_DRF_ask_retained_state(int *state);
int ZY_DRF_set_retained_state(int state);
int ZY_DRF_is_annotation_retained(zy_tag_t annotation, bool *is_retained);

ZY_END_C

#endif
