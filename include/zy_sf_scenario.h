/* Scenario parts, the export of a scenario's expressions and the
 * simulation report (part of the finite-element module; included by
 * zy_sf.h).
 *
 * A scenario of a design part (its master) is a part file beside the
 * master's file: the scenario "wing" of /d/plate.prt is /d/wing.prt.
 * Scenario names are leaves: 1 to 128 bytes, no '/' or '\', not "." or
 * "..", no control characters; any other name gives 1765011 and touches
 * nothing.  No operation replaces an existing file (1765027).  One scenario
 * is open at a time; while it is open it is the displayed and the work
 * part. */
#ifndef ZY_SF_SCENARIO_H
#define ZY_SF_SCENARIO_H

#include "zy_types.h"

ZY_BEGIN_C

/* Creates the scenario `scenario_name` of the displayed part (a design part
 * whose file exists): its file is written at once, with the master's named
 * expressions copied, and it is opened.  *scenario receives the new
 * scenario part.  When the displayed part is a scenario part already,
 * nothing is made and *scenario is left as it was.  On failure nothing is
 * made and *scenario is left as it was.  ZY_SF_create_scenario is the
 * retiring name of the same. */
int ZY_SF_create_scenario_kz(const char *scenario_name, zy_tag_t *scenario);
int ZY_SF_create_scenario(const char *scenario_name, zy_tag_t *scenario);
/* The names of the scenarios of the displayed part (or of the open
 * scenario's master), sorted; 1765054 when the displayed part is neither a
 * design part nor a scenario.  *names is an array of *count strings (NULL
 * when there are none), the caller's: release with ZY_free_string_array. */
int ZY_SF_locate_scenarios(int *count, char ***names);
/* Brings the open scenario up to date; 1765054 when none is open. */
int ZY_SF_update_scenario(void);
/* Opens the scenario of the name (its leaf without suffix is taken) of the
 * master part (a design part, or a scenario part standing for its master),
 * and makes it the displayed and work part.  "strength_wizard_file" opens
 * nothing and returns 0.  1765054 when the scenario cannot be opened (no
 * such scenario, or another scenario is open). */
int ZY_SF_open_scenario(const char *scenario_name, zy_tag_t master);
/* Copies the scenario `from_name` of the master `part` to a new scenario
 * `to_name`. */
int ZY_SF_clone_scenario(zy_tag_t part, const char *from_name, const char *to_name);
/* Closes the open scenario (unsaved changes are dropped: save first) and
 * makes its master the displayed and work part.  1765054 with none open. */
int ZY_SF_close_scenario(void);
/* Deletes the scenario's file; a loaded scenario (the open one included) is
 * refused with 1765011. */
int ZY_SF_delete_scenario(zy_tag_t part, const char *scenario_name);
/* Renames a scenario that is not loaded (1765011 for a loaded one). */
int ZY_SF_rename_scenario(zy_tag_t part, const char *old_name, const char *new_name);
/* Saves the open scenario; 1765054 with none open. */
int ZY_SF_save_scenario(void);
/* Closes the scenario `leave_name` when it is the open one, then opens
 * `open_name` under the displayed part. */
int ZY_SF_switch_scenarios(const char *leave_name, const char *open_name);
/* The retired loader entry points are declared in zy_sf.h. */

/* Gives the master's expressions the values the open scenario changed, then
 * updates the master.  1765054 when the work part is no CAE part or no
 * scenario is open. */
int ZY_SF_export_expression(void);
/* Build and write the simulation report of the work part from the template
 * its settings name (the format is described in docs/host/sf.md,
 * "CAE parts and the finite-element environment").
 * Both do nothing and return 0 when the work part is no simulation part;
 * ZY_SF_create_report returns 1 when the template file does not exist. */
int ZY_SF_create_report(void);
int ZY_SF_write_report(void);

ZY_END_C

#ifdef __cplusplus
/* Exported with C++ linkage by the current level (a plain C name at the
 * earlier levels): marks the mesh of a mesh recipe, or of an element
 * collector's recipe, as to be made again.  NULL_TAG and a collector
 * without a recipe: 0, nothing marked. */
int ZY_SF_set_update_pending(zy_tag_t mesh);
#endif

#endif
