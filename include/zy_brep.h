/* B-rep records: a solid or sheet body read as a tree of topology nodes
 * with its geometry, a tree built by the caller, validated and made into a
 * body of the work part, and healing a body.
 *
 * A tree: a body node has shells as children, a shell faces, a face loops,
 * a loop fins (in order, each running from the end of the one before to
 * the start of the next, the last back to the first), a fin one edge, an
 * edge its vertices (start, end; one vertex twice for a closed edge, none
 * for a closed edge without one).  Edge and vertex nodes are shared: an
 * edge is the child of each fin that runs along it (two in a closed
 * shell), a vertex of each edge it bounds; every other node has one parent.
 * A face runs its loops with the material on the left seen from outside
 * (outer loop counter-clockwise); the face's orientation says whether its
 * normal is its surface's (forward) or against it (reversed), a fin's
 * whether it runs along its edge's curve.  Seam edges of periodic surfaces
 * are no edges of the tree: a cylinder's side has two loops of one circle
 * each, and the body maker puts the seam back.
 *
 * Walks are bounded: at most ZY_BREP_MAX_NODES nodes and
 * ZY_BREP_MAX_CHILDREN children a node; a child of the wrong class, a
 * null child, a node met twice where it may have one parent, a count out
 * of range give states and the walk does not go through them, so a
 * hostile tree gives states and a code, never an endless walk.
 *
 * States: calls that take n_states and states hand back what they found
 * wrong as an array of ZY_BREP_state_s, a block of the host allocator that
 * the caller frees with ZY_free; states NULL asks for the count only; none
 * found gives n_states 0 and states NULL.
 *
 * Sheets on foreign surfaces (ZY_BREP_create_sheet, ZY_BREP_ask_sheet) are
 * declared in zy_forgeo.h with their record and routines. */
#ifndef ZY_BREP_H
#define ZY_BREP_H

#include "zy_types.h"

ZY_BEGIN_C

#define ZY_BREP_MAX_NODES 10000000
#define ZY_BREP_MAX_CHILDREN 1000000

/* Classes of nodes. */
typedef enum ZY_BREP_topology_class_e {
    ZY_BREP_CLASS_BODY = 1,
    ZY_BREP_CLASS_SHELL = 2,
    ZY_BREP_CLASS_FACE = 3,
    ZY_BREP_CLASS_LOOP = 4,
    ZY_BREP_CLASS_FIN = 5,
    ZY_BREP_CLASS_EDGE = 6,
    ZY_BREP_CLASS_VERTEX = 7
} ZY_BREP_topology_class_t;

typedef enum ZY_BREP_orientation_e {
    ZY_BREP_ORIENTATION_NONE = 0,    /* bodies, shells, loops, edges, vertices */
    ZY_BREP_ORIENTATION_FORWARD = 1, /* along its geometry */
    ZY_BREP_ORIENTATION_REVERSED = 2 /* against its geometry */
} ZY_BREP_orientation_t;

/* Where a node comes from (ZY_BREP_ask_topology_source). */
typedef enum ZY_BREP_topo_source_e {
    ZY_BREP_SOURCE_CALLER = 0, /* the caller's own memory */
    ZY_BREP_SOURCE_BODY = 1    /* read from a body by ZY_BREP_ask_topology: the host's block */
} ZY_BREP_topo_source_t;

/* Kinds of geometry.  Analytic kinds by a frame (origin; axis, the Z
 * direction; ref_direction, the X direction, normal to the axis) and two
 * numbers: a circle's radius (radius_1); an ellipse's semi-axes (radius_1
 * along ref_direction, radius_2); a cylinder's radius; a cone's radius at
 * the origin (radius_1) and half angle in radians (radius_2); a sphere's
 * radius; a torus's major and minor radii.  A line: origin and axis (its
 * direction).  A plane: its frame, the normal along axis.  B-splines:
 * degrees, pole counts, poles (x, y, z each; u running fastest, then v),
 * weights (NULL, or one a pole) and full knot sequences (count + degree + 1
 * values each).  Curves carry their edge's parameter range.  Every other
 * kind the body holds is read as a B-spline. */
typedef enum ZY_BREP_geometry_kind_e {
    ZY_BREP_GEOM_NONE = 0,
    ZY_BREP_GEOM_POINT = 1,
    ZY_BREP_GEOM_LINE = 2,
    ZY_BREP_GEOM_CIRCLE = 3,
    ZY_BREP_GEOM_ELLIPSE = 4,
    ZY_BREP_GEOM_BCURVE = 5,
    ZY_BREP_GEOM_PLANE = 11,
    ZY_BREP_GEOM_CYLINDER = 12,
    ZY_BREP_GEOM_CONE = 13,
    ZY_BREP_GEOM_SPHERE = 14,
    ZY_BREP_GEOM_TORUS = 15,
    ZY_BREP_GEOM_BSURFACE = 16
} ZY_BREP_geometry_kind_t;

/* One piece of geometry: a point (origin) of a vertex, a curve of an
 * edge, a surface of a face.  Filled by ZY_BREP_ask_geometry: the four
 * arrays are blocks of the host allocator, given back with
 * ZY_BREP_free_geometry_data (the record itself is the caller's).  Given
 * to ZY_BREP_attach_geometry: everything stays the caller's (the host
 * attaches a copy). */
typedef struct ZY_BREP_geometry_s {
    ZY_BREP_geometry_kind_t kind;
    double origin[3];
    double axis[3];
    double ref_direction[3];
    double radius_1;
    double radius_2;
    double range[2];
    int u_degree, v_degree;
    int u_count, v_count;
    double *poles;   /* 3 * u_count (* v_count) */
    double *weights; /* NULL or u_count (* v_count) */
    double *u_knots; /* u_count + u_degree + 1 */
    double *v_knots; /* v_count + v_degree + 1 (surfaces) */
    void *user_data; /* the caller's; handed to the free routine */
} ZY_BREP_geometry_s;

/* A node.  Trees read from a body are the host's blocks (node and
 * children array), given back with ZY_BREP_release_topology; trees the
 * caller builds are the caller's.  `geometry` is the copy the host
 * attached (ZY_BREP_attach_geometry), a host block removed by
 * ZY_BREP_delete_geometry or the release; never set it yourself. */
typedef struct ZY_BREP_topology_s {
    ZY_BREP_topology_class_t topo_class;
    ZY_BREP_orientation_t orientation; /* faces and fins */
    int identifier;                    /* read: 1, 2, ... in walk order; built: the caller's, named in states */
    zy_tag_t tag;                      /* read: the body, face or edge object; else NULL_TAG */
    int kernel_tag;                    /* read: the body's, face's or edge's kernel tag; else 0 */
    int num_children;
    struct ZY_BREP_topology_s **children;
    struct ZY_BREP_geometry_s *geometry;
    ZY_BREP_orientation_t geometry_sense; /* the attached geometry's sense */
    void *user_data;                      /* the caller's; handed to the free routine on release */
} ZY_BREP_topology_s;

/* Options.  tolerance: the distance within which geometry must fit its
 * topology and which the body maker may widen tolerances to (0: the
 * kernel's, 1e-7).  read: ZY_BREP_READ_* bits. */
#define ZY_BREP_READ_GEOMETRY 1 /* ZY_BREP_ask_topology attaches every face's, edge's and vertex's geometry */
#define ZY_BREP_READ_BSPLINE 2  /* geometry as B-splines only */
typedef struct ZY_BREP_options_s {
    double tolerance;
    int read;
} ZY_BREP_options_s;

/* The node-to-geometry map of a tree read from a body
 * (ZY_BREP_ask_geometry): for each face, edge and vertex node under the
 * node asked, in walk order, the node, its geometry and the geometry's
 * sense.  The three arrays are host blocks the caller frees with ZY_free,
 * after ZY_BREP_free_geometry_data on each geometry. */
typedef struct ZY_BREP_mapping_s {
    int count;
    ZY_BREP_topology_s **nodes;
    ZY_BREP_geometry_s *geometries;
    ZY_BREP_orientation_t *orientations;
} ZY_BREP_mapping_s;

/* What a walk found wrong: value_1 the state (ZY_BREP_STATE_*), value_2
 * the node's identifier, position where it lies (a vertex's point, a
 * loop's gap; else 0), value_3 the node's class, value_4 the child's
 * number in its parent (from 0; -1 none), value_5 1 for a warning, 2 for
 * an error. */
typedef struct ZY_BREP_state_s {
    int value_1;
    int value_2;
    double position[3];
    int value_3;
    int value_4;
    int value_5;
} ZY_BREP_state_s;

#define ZY_BREP_STATE_NULL_NODE 1        /* a null node or child */
#define ZY_BREP_STATE_BAD_CHILD 2        /* a child of a class its parent cannot hold */
#define ZY_BREP_STATE_SHARED 3           /* a node met twice that may have one parent (or a cycle) */
#define ZY_BREP_STATE_BAD_COUNT 4        /* a child count out of range, or children NULL with a count */
#define ZY_BREP_STATE_TOO_LARGE 5        /* more than ZY_BREP_MAX_NODES nodes */
#define ZY_BREP_STATE_OPEN_LOOP 6        /* a loop whose fins do not join end to start */
#define ZY_BREP_STATE_EDGE_USE 7         /* an edge of a closed shell not used by two fins running opposite ways */
#define ZY_BREP_STATE_NO_GEOMETRY 8      /* a face, edge or vertex without geometry */
#define ZY_BREP_STATE_BAD_GEOMETRY 9     /* geometry of the wrong kind, or values that are not finite or out of range */
#define ZY_BREP_STATE_OFF_GEOMETRY 10    /* a vertex that does not lie on its edge's curve or face's surface */
#define ZY_BREP_STATE_BAD_ORIENTATION 11 /* a face or fin without an orientation */
#define ZY_BREP_STATE_NOT_MADE 12        /* the kernel refused the body (value_2 0) */

/* Codes. */
#define ZY_BREP_ERR_invalid_topology 1838001 /* the tree has errors: see the states */
#define ZY_BREP_ERR_invalid_geometry 1838002 /* geometry that does not fit its node */
#define ZY_BREP_ERR_not_made 1838003         /* the kernel could not make or heal the body */
#define ZY_BREP_ERR_not_a_body 1838004       /* not a solid or sheet body object */
#define ZY_BREP_ERR_not_read 1838005         /* a node not read from a body, or one whose entity is gone */
#define ZY_BREP_ERR_no_kernel_body 1838008   /* the body has no kernel body */

/* Heal options (bits; 0 means ZY_BREP_HEAL_FIX). */
#define ZY_BREP_HEAL_FIX 1   /* fix faces, wires and tolerances within the tolerance */
#define ZY_BREP_HEAL_SEW 2   /* sew free edges within the tolerance (closed shells become a solid) */
#define ZY_BREP_HEAL_UNIFY 4 /* merge faces and edges lying on one surface or curve */

/* The tree of a solid or sheet body: *topology a host tree (release with
 * ZY_BREP_release_topology); options may be NULL. */
int ZY_BREP_ask_topology(zy_tag_t object, const ZY_BREP_options_s *options, ZY_BREP_topology_s **topology,
                         int *n_states, ZY_BREP_state_s **states);
/* The geometry of a face, edge or vertex node read from a body into
 * *geometry (its arrays host blocks) with its sense; for a node of another
 * class kind NONE.  mapping (may be NULL) receives the map of every face,
 * edge and vertex under the node. */
int ZY_BREP_ask_geometry(const ZY_BREP_topology_s *topology, const ZY_BREP_options_s *options,
                         ZY_BREP_mapping_s *mapping, ZY_BREP_geometry_s *geometry, ZY_BREP_orientation_t *orientation,
                         int *n_states, ZY_BREP_state_s **states);
/* Attaches a copy of the geometry to a face (a surface), edge (a curve) or
 * vertex (a point) node, replacing what it had; ZY_BREP_ERR_invalid_geometry
 * with a state for the wrong kind, values not finite or counts that do not
 * agree. */
int ZY_BREP_attach_geometry(ZY_BREP_topology_s *topology, const ZY_BREP_geometry_s *geometry,
                            ZY_BREP_orientation_t orientation, const ZY_BREP_options_s *options, int *n_states,
                            ZY_BREP_state_s **states);
/* Makes a body of the work part from a valid tree with geometry: a solid
 * when every shell closes, else a sheet, with no features (its faces named
 * as an imported body's).  Nothing is made on failure. */
int ZY_BREP_make_body(ZY_BREP_topology_s *topology, zy_tag_t *body, int *n_states, ZY_BREP_state_s **states);
/* Checks the tree: structure, closed loops, edge use in closed shells,
 * orientations, geometry attached and fitting.  0 when no error was found,
 * else ZY_BREP_ERR_invalid_topology. */
int ZY_BREP_validate_topology(const ZY_BREP_topology_s *topology, int *n_states, ZY_BREP_state_s **states);
/* Heals a body in place, as a feature of it (so an update heals again),
 * within the tolerance by the ZY_BREP_HEAL_* bits; faces the healing keeps
 * keep their tags. */
int ZY_BREP_heal_body(zy_tag_t body, int option, double tolerance, int *n_states, ZY_BREP_state_s **states);
/* The class of an edge node read from a body: class_1 its convexity (1
 * convex, -1 concave, 0 smooth or not between two faces), class_2 its
 * curve's kind (ZY_BREP_GEOM_*). */
int ZY_BREP_ask_edge_class(const ZY_BREP_topology_s *topology, int *class_1, int *class_2);
int ZY_BREP_ask_topology_source(const ZY_BREP_topology_s *topology, ZY_BREP_topo_source_t *source);
/* Removes the geometry the host attached to a node (not its children's). */
int ZY_BREP_delete_geometry(ZY_BREP_topology_s *topology);
/* Gives back the host's arrays of a geometry record (zeroed), after
 * calling free_fn (may be NULL) on its user_data. */
int ZY_BREP_free_geometry_data(ZY_BREP_geometry_s *geometry, void (*free_fn)(void *));
/* Gives back a tree: calls free_fn (may be NULL) on every node's and
 * attached geometry's user_data, once each, frees attached geometry and
 * every node the host made (the caller's own nodes stay the caller's). */
int ZY_BREP_release_topology(ZY_BREP_topology_s *topology, void (*free_fn)(void *));
/* The node's identifier; 0 when the interface is closed or for NULL. */
void ZY_BREP_ask_identifier(const ZY_BREP_topology_s *topology, int *identifier);

ZY_END_C

#endif
