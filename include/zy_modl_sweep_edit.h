/* Edits of sweep features (extrusions, revolutions, tubes): their section
 * and guide strings, their axis and their tolerances.  An extrusion's or
 * revolution's profile is its section string; the path of an extrusion
 * along a path and of a tube its guide string.  The edits log the feature
 * for the next update; the caller runs ZY_MODL_update to rebuild it.  No
 * export tests the initialisation; each returns the code of a host
 * failure. */
#ifndef ZY_MODL_SWEEP_EDIT_H_INCLUDED
#define ZY_MODL_SWEEP_EDIT_H_INCLUDED

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ZY_MODL_ERR_NOT_A_SWEEP     670357 /* not a sweep, a sweep without an axis kind, or a string it cannot have */
#define ZY_MODL_ERR_NOT_A_STRING    670049 /* a string object that is no line, arc, conic, spline or edge */
#define ZY_MODL_ERR_NO_SECTION      671379 /* the edit leaves a sweep without the section it needs */
#define ZY_MODL_ERR_NO_GUIDE        671380 /* the edit leaves a sweep along a path, or a tube, without its guide */
#define ZY_MODL_ERR_NO_SWEEP_AXIS   690000 /* the sweep has no axis to report (through-all, trimmed revolution) */
#define ZY_MODL_ERR_SWEEP_TOLERANCE 670403 /* a tolerance below 0 or not above 1e-10 */

/* The section and guide objects of a sweep (edges as edge objects): new
 * arrays (ZY_free; NULL for a count of 0). */
int ZY_MODL_ask_sweep_curves(zy_tag_t feature, int *section_count, zy_tag_t **sections, int *guide_count,
                             zy_tag_t **guides);
/* Edits the strings ("QV Open Edit Sweep Curves"): group 1 adds its
 * objects to the section string, group 2 to the guide string, group 3
 * takes its objects out of the section string, group 4 out of the guide
 * string, in that order (an object is held once; taking out one that is
 * not there changes nothing).  670049 for an object of any group that
 * cannot stand in a string, before anything changes; 671379 / 671380 for
 * an edit that leaves no section / no guide where the sweep needs one;
 * 670357 for no sweep or a string its kind does not have. */
int ZY_MODL_edit_sweep_curves(zy_tag_t feature, int add_section_count, zy_tag_t *add_sections,
                              int add_guide_count, zy_tag_t *add_guides, int remove_section_count,
                              zy_tag_t *remove_sections, int remove_guide_count, zy_tag_t *remove_guides);
/* Replaces the strings: the sections become the objects of the first and
 * third pairs, the guides those of the second and fourth; a string whose
 * two counts are 0 stays.  The codes of ZY_MODL_edit_sweep_curves. */
int ZY_MODL_replace_sweep_strings(zy_tag_t feature, int count1, zy_tag_t *objects1, int count2,
                                  zy_tag_t *objects2, int count3, zy_tag_t *objects3, int count4,
                                  zy_tag_t *objects4);
/* The axis point and unit direction of an extrusion (types 102 to 107) or
 * revolution (201 to 203): a datum axis's while the sweep follows one.
 * 670357 for another feature; 690000, with the arrays written, for an
 * extrusion through all (107) or a trimmed revolution (202, 203). */
int ZY_MODL_ask_sweep_direction(zy_tag_t feature, double point[3], double direction[3]);
/* Gives the sweep's axis a new direction, keeping its point (a sweep that
 * followed a datum axis then has an axis of its own).  The codes of
 * ZY_MODL_ask_sweep_direction, and 875136 for a direction of no length or
 * not finite. */
int ZY_MODL_set_sweep_axis(zy_tag_t feature, double direction[3]);
/* Sets the sweep's distance and angle tolerances, in that order; the
 * distance tolerance is the feature's own modelling tolerance
 * (ZY_MODL_ask_feat_tolerance).  670403 when either is below 0 or not
 * above 1e-10; 670357 for no sweep. */
int ZY_MODL_set_sweep_tolerances(zy_tag_t feature, double tolerances[2]);
/* The sweep feature that holds the guide curves of a user-defined
 * feature (NULL_TAG when it has none).  1105004 for tag 0, 1105005 for no
 * output; 670357 for a feature that is no user-defined feature (this
 * system makes none yet). */
int ZY_MODL_ask_sweep_of_udf(zy_tag_t udf, zy_tag_t *feature);

#ifdef __cplusplus
}
#endif

#endif
