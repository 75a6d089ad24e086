/* Sections and smart containers: the public records of their rules, and
 * creating a section, asking its rules, adding and removing rules, and the
 * subtype of a container.
 *
 * A section (object type 113, subtype 6) gathers curves and edges through
 * its section rules; each section rule holds smart-collector rules (a rule
 * type and one ZY_SC_input_data_t whose member the type selects) and three
 * tolerances.  Sections gather rule types 0 (single edges), 28 (curves and
 * edges) and 29 (the curves of features; 26 at the previous level); a
 * section refuses a rule of any other type with 875424.
 *
 * Memory: the arrays a record holds are the host allocator's.  Release a
 * rule record with ZY_MODL_free_sc_input_data (with its rule type) and a
 * section rule record with ZY_MODL_free_section_data; arrays of records
 * handed out by ZY_MODL_ask_section are then released with ZY_free. */
#ifndef ZY_MODL_SC_H
#define ZY_MODL_SC_H

#include "zy_modl.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ZY_SC_edge_dumb_data_s { /* 0: single edges */
    int num_edges;
    zy_tag_t *edges;
} ZY_SC_edge_dumb_data_t;

typedef struct ZY_SC_edge_seed_data_s { /* 2: edges from a seed edge */
    zy_tag_t seed_edge;
    int reserved[2];
    double angle_tol;
} ZY_SC_edge_seed_data_t;

typedef struct ZY_SC_face_dumb_data_s { /* 13: single faces */
    int num_faces;
    zy_tag_t *faces;
} ZY_SC_face_dumb_data_t;

typedef struct ZY_SC_face_region_data_s { /* 14: a region of faces */
    zy_tag_t seed_face;
    int num_boundary_faces;
    zy_tag_t *boundary_faces;
    int reserved[5];
} ZY_SC_face_region_data_t;

typedef struct ZY_SC_face_region_value_data_s { /* 15: a region with a value */
    zy_tag_t seed_face;
    int num_boundary_faces;
    zy_tag_t *boundary_faces;
    int reserved;
    double value;
} ZY_SC_face_region_value_data_t;

typedef struct ZY_SC_feature_data_s { /* 16: the faces, 29: the curves of features */
    int num_features;
    zy_tag_t *features;
} ZY_SC_feature_data_t;

typedef struct ZY_SC_body_data_s { /* 17: the faces of a body */
    zy_tag_t body;
} ZY_SC_body_data_t;

typedef struct ZY_SC_curve_dumb_data_s { /* 28: single curves and edges */
    int num_curves;
    zy_tag_t *curves;
} ZY_SC_curve_dumb_data_t;

typedef struct ZY_SC_feature_chain_data_s { /* 31: the curves of features from an object */
    int num_features;
    zy_tag_t *features;
    zy_tag_t object;
    int reserved;
    double value;
    double angle_tol;
    double second_angle_tol;
} ZY_SC_feature_chain_data_t;

/* One smart-collector rule's input; the rule type selects the member. */
typedef union ZY_SC_input_data_s {
    ZY_SC_edge_dumb_data_t edge_dumb_input;
    ZY_SC_edge_seed_data_t edge_seed_input;
    ZY_SC_face_dumb_data_t face_dumb_input;
    ZY_SC_face_region_data_t face_region_input;
    ZY_SC_face_region_value_data_t face_region_value_input;
    ZY_SC_feature_data_t feature_face_input;
    ZY_SC_body_data_t body_face_input;
    ZY_SC_curve_dumb_data_t curve_dumb_input;
    ZY_SC_feature_data_t feature_curve_input;
    ZY_SC_feature_chain_data_t feature_chain_input;
} ZY_SC_input_data_t;

/* One section rule: its smart-collector rules and its tolerances. */
typedef struct ZY_SC_section_data_s {
    int num_rules;
    int *rule_types;
    ZY_SC_input_data_t *rules;
    double distance_tol;
    double angle_tol;  /* degrees */
    double chaining_tol;
    int reserved[2];   /* 0 */
} ZY_SC_section_data_t;

/* Rule records: init clears the record for the rule type (tolerances set to
 * the host's); free releases the arrays the member holds and leaves them
 * NULL.  Neither checks initialisation; NULL records are left alone. */
void ZY_MODL_init_sc_input_data(int rule_type, ZY_SC_input_data_t *data);
int ZY_MODL_free_sc_input_data(int rule_type, ZY_SC_input_data_t *data);
void ZY_MODL_initialize_section_data(ZY_SC_section_data_t *data);
int ZY_MODL_free_section_data(ZY_SC_section_data_t *data);

/* A section in the part of `owner` (a part, or an object of one). */
int ZY_MODL_create_section(zy_tag_t owner, int num_section_rules, ZY_SC_section_data_t *rules, zy_tag_t start,
                           double start_point[3], double direction[3], uint8_t allow_loops, zy_tag_t *section);
/* The section's rules (*rules the caller's: each record with
 * ZY_MODL_free_section_data, then the array with ZY_free), its start
 * object, start point and direction. */
int ZY_MODL_ask_section(zy_tag_t section, int *num_section_rules, ZY_SC_section_data_t **rules, zy_tag_t *start,
                        double start_point[3], double direction[3]);
/* Rules equal to ones the section has are skipped (875424: a rule the
 * section cannot take).  Removing checks every rule first: 875425 for one
 * the section does not have, and then nothing is removed. */
int ZY_MODL_add_rules_to_section(int num_section_rules, ZY_SC_section_data_t *rules, zy_tag_t section);
int ZY_MODL_remove_rules_from_section(int num_section_rules, ZY_SC_section_data_t *rules, zy_tag_t section);

/* Loops: the section's curves chained end to end (ends within the largest
 * distance tolerance of its rules; an open chain is a loop too).  The loop
 * holding the start object comes first, beginning at it and running along
 * the direction; the others follow.  A section made with `allow_loops` 0
 * whose rules give more than one loop is refused with 875428 (nothing is
 * made). */

/* One curve of a loop as the loop runs it: the objects at its ends are the
 * curves before and after it in the loop (NULL_TAG at an open loop's
 * ends). */
typedef struct ZY_MODL_section_input_curve_s {
    zy_tag_t curve;
    zy_tag_t start_object;
    double start_point[3];
    zy_tag_t end_object;
    double end_point[3];
} ZY_MODL_section_input_curve_t;

struct ZY_CURVE_struct_s;

/* Sets the direction, then the start: 875429 for a start object that is
 * none of the section's curves (nothing changes then). */
int ZY_MODL_set_start_and_direction_to_section(zy_tag_t start, double start_point[3], double direction[3],
                                               zy_tag_t section);
/* The curves of the loops in order: their positions (0 to n - 1) and
 * evaluators (each freed with ZY_CURVE_free_curve_struct), both optional
 * (NULL); the arrays with ZY_free.  1105004 for NULL_TAG or what is no
 * section.  Not at the earliest level. */
int ZY_MODL_ask_output_curves_from_section(zy_tag_t section, int *num_curves, int **positions,
                                           struct ZY_CURVE_struct_s ***curves);
/* The loops: the number of curves of each, and (optional) each loop's
 * curves (an array per loop; each and the outer array with ZY_free).
 * 1105004 for NULL_TAG or what is no section, 1105005 and 1105006 for a
 * null count or counts pointer.  Not at the earliest level. */
int ZY_MODL_ask_input_curves_from_section(zy_tag_t section, int *num_loops, int **num_curves,
                                          ZY_MODL_section_input_curve_t ***curves);
/* Smart containers gather faces (face containers) or edges and curves
 * (wireframe containers) by rules, resolved each time they are asked, so
 * they follow the model:
 *   face rules   13 single faces; 14 the faces reached from the seed face
 *                across edges up to the boundary faces (which stay out;
 *                with none, the seed's whole shell); 15 the same, crossing
 *                only edges whose faces' normals meet at under `value`
 *                degrees; 16 the faces of features (they follow edits of
 *                the features); 17 the faces of a body;
 *   edge rules   0 single edges; 2 the chain of edges from the seed edge
 *                across vertices where it turns by under `angle_tol`
 *                degrees;
 *   curve rules  28 curves and edges; 29 and 31 the curves of features (a
 *                sketch's curves that are not references).
 * A face or edge whose name is gone from its body, or a deleted feature or
 * curve, gathers nothing (a region rule whose seed or a boundary face is
 * gone gathers nothing at all).  At the earliest level rule types 0 to 9
 * are edge rules, 11 to 15 face rules and 18 to 21 curve rules.
 *
 * Create: in the part of `owner` (a part, or an object of one); no rules
 * gives a container that gathers nothing.  875423 for a rule type of the
 * wrong kind (face containers), a rule without its seed, counts and arrays
 * that do not agree, or an owner that is no object of a part; 875426 (face
 * containers) or 875420 (wireframe containers) for a rule naming what it
 * cannot gather; nothing is made then.
 * Add: rules equal to ones the container has are skipped; 875422 for a tag
 * that is no container, 875423 for no rules, 875420 for a rule that is no
 * edge or curve rule (wireframe), 875424 for a rule the container cannot
 * take, which ends the adding (rules added before it stay).  The container
 * is logged for the next update whenever the call changed it or succeeded.
 * Remove: every rule is found first: 875425 for one the container does not
 * have, and then nothing is removed.
 * Ask: the rules as records (each freed with ZY_MODL_free_sc_input_data,
 * then the type and record arrays with ZY_free) and what they gather now
 * (ZY_free). */
int ZY_MODL_create_smart_face_container(zy_tag_t owner, int num_rules, int *rule_types, ZY_SC_input_data_t *rules,
                                        zy_tag_t *container);
int ZY_MODL_create_smart_wireframe_container(zy_tag_t owner, int num_rules, int *rule_types,
                                             ZY_SC_input_data_t *rules, zy_tag_t *container);
int ZY_MODL_add_rules_to_face_container(int num_rules, int *rule_types, ZY_SC_input_data_t *rules,
                                        zy_tag_t container);
int ZY_MODL_add_rules_to_wireframe_container(int num_rules, int *rule_types, ZY_SC_input_data_t *rules,
                                             zy_tag_t container);
int ZY_MODL_remove_rules_from_face_container(int num_rules, int *rule_types, ZY_SC_input_data_t *rules,
                                             zy_tag_t container);
int ZY_MODL_remove_rules_from_wireframe_container(int num_rules, int *rule_types, ZY_SC_input_data_t *rules,
                                                  zy_tag_t container);
int ZY_MODL_ask_smart_face_container(zy_tag_t container, int *num_rules, int **rule_types,
                                     ZY_SC_input_data_t **rules, int *num_faces, zy_tag_t **faces);
int ZY_MODL_ask_smart_wireframe_container(zy_tag_t container, int *num_rules, int **rule_types,
                                          ZY_SC_input_data_t **rules, int *num_objects, zy_tag_t **objects);
/* Any container: everything it gathers (faces, then edges, then curves).
 * Not at the earliest level. */
int ZY_MODL_ask_container(zy_tag_t container, int *num_rules, int **rule_types, ZY_SC_input_data_t **rules,
                          int *num_objects, zy_tag_t **objects);
/* 0 gathers nothing now, 1 edges only, 2 faces only, 3 curves only, 4 more
 * than one kind, 5 none of these, 6 a section; 875422 for anything else. */
int ZY_MODL_ask_smart_container_subtype(zy_tag_t container, int *subtype);

#ifdef __cplusplus
}
#endif
#endif
