/* Mesh mating conditions: two CAE faces of different bodies of a FEM part
 * (the source and the target region) whose meshes are tied together,
 * glued (mating mode 0) or made to coincide (mode 1: the target face is
 * meshed as a copy of the source face's mesh, which needs faces that lie
 * on one surface and cover each other).  Conditions are kept with the FEM
 * part (saved, undone) and written into the solver decks as glue contact
 * (NASTRAN BSURF and BGSET, ABAQUS *SURFACE and *TIE).
 *
 * Types: the automatic creation and the edit take the public types 0 and
 * 3 (face to face, and face to face of the host's second kind), which are
 * the host's assembly types 1 and 4; any other value gives 1765084 before
 * anything else is done.  The creation of one condition takes the host's
 * type itself (1 to 4).
 *
 * The work part must be a CAE part (1765054) for the creation, the
 * searches and the query; every one runs in the finite-element
 * environment, which is left on every way out.  Edit and delete are not
 * at the earliest level. */
#ifndef ZY_SF_AM_H
#define ZY_SF_AM_H

#include "zy_types.h"

ZY_BEGIN_C

/* The host's assembly types. */
typedef enum ZY_SF_assembly_type_e {
    ZY_SF_ASSEMBLY_FACE_TO_FACE = 1,
    ZY_SF_ASSEMBLY_EDGE_TO_EDGE = 2,
    ZY_SF_ASSEMBLY_EDGE_TO_FACE = 3,
    ZY_SF_ASSEMBLY_FACE_TO_FACE_2 = 4
} ZY_SF_assembly_type_t;

/* The size of the buffer ZY_SF_ask_mesh_mating_condition writes a
 * condition's name into: names are at most 132 bytes. */
#define ZY_SF_MESH_MATING_NAME_SIZE 133

/* One condition between two CAE faces of different bodies.  `name` may be
 * NULL or empty (the first free "MESH_MATING(n)"); at most 132 bytes, no
 * control characters.  `second_tolerance` is not used (the condition's
 * second tolerance starts at 0).  1765085 when no condition is made: faces
 * that are not CAE faces of two bodies of the FEM part, a mode other than
 * 0 and 1, a coincident mode for faces that do not cover each other, a
 * tolerance below 0, a bad or taken name, a type outside 1 to 4, or two
 * faces that are a condition's already. */
int ZY_SF_create_mesh_mating_condition(zy_tag_t source_region, zy_tag_t target_region, const char *name,
                                       int mating_mode, int type, double tolerance, double second_tolerance,
                                       zy_tag_t *condition);
/* Conditions between every two faces of different CAE bodies among the
 * objects (CAE bodies, whose faces all count, or CAE faces) that lie
 * within `tolerance` and share an area within it, each pair once and
 * none that is a condition already, named "AUTO_CREATE(n)".
 * `mating_mode` 1 makes the pairs that cover each other coincident and the
 * others glued; 0 glues all.  `option` is kept with each condition.  The
 * array is the caller's (ZY_free).  1765094 when none is made (also for no
 * objects, a tolerance below 0 or objects of another part). */
int ZY_SF_auto_create_mesh_mating_condition(int num_objects, zy_tag_t *objects, double tolerance, int mating_mode,
                                            int option, int type, int *num_conditions, zy_tag_t **conditions);
/* All conditions of the FEM part in creation order; the array is the
 * caller's (ZY_free), NULL with none. */
int ZY_SF_locate_mesh_mating_condition_list(int *num_conditions, zy_tag_t **conditions);
/* The condition of that name (exact, case-sensitive): 1765088 and NULL_TAG
 * when none has it. */
int ZY_SF_locate_mesh_mating_condition_by_name(const char *name, zy_tag_t *condition);
/* A condition's fields; `name` is a buffer of ZY_SF_MESH_MATING_NAME_SIZE
 * (133) bytes.  Any out-pointer may be NULL.  The result is the status the
 * read leaves: 0, or 1765074 when a region is gone now (the fields are
 * still given). */
int ZY_SF_ask_mesh_mating_condition(zy_tag_t condition, zy_tag_t *source_region, zy_tag_t *target_region,
                                    char name[ZY_SF_MESH_MATING_NAME_SIZE], int *mating_mode, int *type,
                                    double *tolerance, double *second_tolerance);
/* Deletes the conditions.  Every tag must name a live condition (the
 * host's codes for a deleted tag or another object), checked before any is
 * deleted; a count below 0, or above 0 with a NULL array, gives 1765011. */
int ZY_SF_delete_mesh_mating_condition(int num_conditions, zy_tag_t *conditions);
/* Gives each condition the mating mode and the type (0 or 3; checked
 * first, 1765084).  The conditions are checked as the delete checks them,
 * and a mode other than 0 and 1 gives 1765011.  The same
 * mode and type: nothing.  Mode 0, or only the type new: the condition
 * edited (its second tolerance 0).  A new mode 1: the two faces are split
 * so that their shared area is one face on each side; faces that cover
 * each other already keep the condition (edited), otherwise the condition
 * is replaced by one per matching pair and the conditions that named the
 * split faces are given the pieces they overlap.  1765090 when the faces
 * share no area or cannot be split (conditions handled before stay
 * changed). */
int ZY_SF_edit_mesh_mating_condition(int num_conditions, zy_tag_t *conditions, int mating_mode, int type);

ZY_END_C

#endif
