/* Patterns of the work part (objects of type 10, subtype 0, made by the
 * numbered routines of zy_legacy_objects.h): the part's archiving and
 * shading switches, pattern points, and the three display flags of a
 * pattern or the defaults that new patterns take.
 *
 * Common rules:
 * - Every export returns 1105000 unless the interface is initialised and
 *   1105012 without a work part, before it looks at its arguments; then a
 *   null pointer or bad value at argument position n gives 1105004 for
 *   n = 1, 1105005 for n = 2 and so on.  A host failure gives its code.
 * - The switches and the default flags belong to the work part, and a
 *   pattern's flags to the pattern: each change is saved with the part,
 *   taken back by undo, and marks the part modified.
 * - The two switches are tied: turning archiving off also turns shading
 *   off, turning shading on also turns archiving on.  A new part has
 *   archiving on and shading off.
 * - Booleans written by this module are one byte (bool).
 * - What the flags and switches mean to a pattern's display is the
 *   display's: this module keeps and answers them.
 * See docs/host/assy.md, "Patterns". */
#ifndef ZY_PATT_H
#define ZY_PATT_H

#include <stdbool.h>

#include "zy_types.h"

ZY_BEGIN_C

/* Whether archiving (shading) of patterns is on in the work part. */
int ZY_PATT_is_archiving_on(bool *on);
int ZY_PATT_is_shading_on(bool *on);

/* Switches archiving (shading) on with 1, off with 0; any other value
 * gives 1105004 and changes nothing. */
int ZY_PATT_set_archiving(int on);
int ZY_PATT_set_shading(int on);

/* Makes a pattern point, a point object of the work part at `point`.
 * A point that is not three finite values gives 1105004; nothing is made. */
int ZY_PATT_create_point(const double point[3], zy_tag_t *point_tag);

/* The three display flags of `pattern`, each 0 or 1; with NULL_TAG the
 * work part's defaults for new patterns.  A tag that is no pattern gives
 * 1105004 (the outputs are 0). */
int ZY_PATT_ask_params(zy_tag_t pattern, int *first, int *second, int *third);

/* Sets the three display flags of `pattern` (all three replaced: a flag is
 * set when its argument is 1, cleared for any other value); with NULL_TAG
 * the work part's defaults for new patterns, in the same way.  A tag that
 * is no pattern gives 1105004 and nothing is written. */
int ZY_PATT_set_params(zy_tag_t pattern, int first, int second, int third);

ZY_END_C

#endif
