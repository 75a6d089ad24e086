/* CLSF import: a cutter-location file becomes tool paths.
 *
 * ZY_CLSF_import(object, file_name) reads the file and makes one
 * user-defined operation per path of it, in the part of the manufacturing
 * set-up `object` (NULL_TAG: the work part's set-up), the path's events
 * written as the tool-path exports write them.  The file is imported whole
 * or not at all (under an invisible undo mark): undoing to a mark set
 * before the import removes every operation it made.  What the importer has
 * to say (each error with its line number, and the count of paths made) is
 * written to the listing window, one line a message: "CLSF line <n>:
 * <text>" or "CLSF: <text>".
 *
 * The grammar: one statement a line, at most 1024 characters; blank lines
 * and lines starting with "$$" are skipped; keywords in either case; words
 * separated by commas; numbers are whole decimal words.
 *
 *   TOOL PATH/name                 starts a path: a new operation `name`
 *   LOAD/TOOL,n[,ADJUST,r]         tool change (tool number, adjust register)
 *   SPINDL/speed[,CLW|CCLW]        spindle on (direction 0 CLW, 1 CCLW)
 *   SPINDL/OFF                     spindle off
 *   COOLNT/ON|FLOOD|MIST|THRU      coolant on (1 ON and FLOOD, 2 MIST, 3 THRU)
 *   COOLNT/OFF                     coolant off
 *   FEDRAT/f[,MMPM|IPM]            feed rate event, and the feed of later cuts
 *                                  (feed unit 0 MMPM, 1 IPM)
 *   RAPID                          the next GOTO is a rapid (motion type 1,
 *                                  feed 0)
 *   CIRCLE/cx,cy,cz,i,j,k,r        the next GOTO is an arc about that centre
 *                                  and axis, counter-clockwise (arc
 *                                  direction 1), radius r
 *   GOTO/x,y,z[,i,j,k]             a motion to the point (motion type 2 for a
 *                                  cut) with the tool axis, else the last one
 *                                  given (at first 0,0,1)
 *   END-OF-PATH                    ends the path (an end-of-path event)
 *
 * Errors, each a message and no operation at all: a file missing, a
 * directory or unreadable; a file larger than 16 MiB (refused before it is
 * read); bytes that are not text; a line over the limit; a number that
 * does not parse (hexadecimal, "inf" and "nan" included); a tool number or
 * adjust register that is not a whole number from 0 to 2147483647; an unknown statement; a statement outside a
 * path or a TOOL PATH inside one; a path left open; a file without a path;
 * no set-up.
 *
 * Returns 0 whatever the importer reported, a refused file (one over the
 * 16 MiB bound included) as well: the listing window is the only report of
 * a failure, and a caller that must know reads it or looks for the
 * operations made (none when the file was refused).  No
 * trace hooks and no initialisation check.  A failure of the host's own
 * services (its memory pool, the message record) returns that failure's
 * code; the pool is released on every way out.
 */
#ifndef ZY_CLSF_H
#define ZY_CLSF_H

#include "zy_types.h"

ZY_BEGIN_C

int ZY_CLSF_import(zy_tag_t object, const char *file_name);

ZY_END_C

#endif
