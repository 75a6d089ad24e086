/* Hollow features: a solid turned into a wall of a default thickness.
 *
 * Types (as the host records them, ZY_MODL_ask_hollow_data):
 *   1  faces removed: the wall is open at the faces to remove;
 *   2  as 1, with the second face set opened as well (the two sets are kept
 *      apart, so that each reads back as it was given);
 *   3  no face to remove: the work part's target body (its boolean target,
 *      else its latest built body) is hollowed to a closed wall round a
 *      void.
 * Faces of the third set get walls of their own thickness, one expression
 * text per face.  Thicknesses are expression texts of the work part; each
 * must come out above the tolerance.  The faces are held by persistent
 * name, so a hollow follows edits of the features before it; the update
 * fails it (its code in the update report) when one of its faces is gone.
 *
 * ZY_MODL_create_variable_hollow has the trace hooks but no
 * initialisation check; its null arrays with counts above 0 give their
 * position codes first.  It sets the undo mark "Variable Hollow" only
 * around the creation, so that the set checks leave no mark; a failure of
 * the creation is rolled back.  ZY_MODL_create_hollow is the simple form:
 * the faces to remove from a list, the modelling distance tolerance. */
#ifndef ZY_MODL_HOLLOW_H_INCLUDED
#define ZY_MODL_HOLLOW_H_INCLUDED

#include "zy_modl_list.h"
#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Codes: 875032 no body (no target for type 3, a face to remove without
 * body); 875013 a thickness the host refuses; 875028 the first face to
 * remove (or any face of a set) is no face with a kernel face; 671256 a face
 * of another body; 875141 a solid the kernel cannot hollow: the engine
 * fails, crashes or runs past its time limit (it runs out of the program's
 * process), or its result is no valid solid the right way out (with a wall
 * inside, less volume than the solid), nothing changed; 1105004.. null
 * arrays with counts above 0.  The new
 * feature's tag in `feature` (0 after a failure). */
int ZY_MODL_create_variable_hollow(double tolerance, char *thickness, int num_remove, zy_tag_t *remove_faces,
                                   int num_second, zy_tag_t *second_faces, int num_own, zy_tag_t *own_faces,
                                   char **own_thicknesses, zy_tag_t *feature);
/* The faces to remove from `faces` (empty: type 3). */
int ZY_MODL_create_hollow(char *thickness, zy_list_p_t faces, zy_tag_t *feature);

#ifdef __cplusplus
}
#endif

#endif
