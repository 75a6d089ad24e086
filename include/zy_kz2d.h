/* The 2D import of the earlier interface levels: a graphics metafile (the
 * binary CGM that ZY_CGM_export_cgm writes, docs/host/cgm.md) brought into
 * the work part as lines, arcs and notes.  Not at the current level.
 */
#ifndef ZY_KZ2D_H
#define ZY_KZ2D_H

#include <stdbool.h>

#include "zy_types.h"

ZY_BEGIN_C

/* The longest file name the import takes, in bytes. */
#define ZY_KZ2D_MAX_FILE_NAME 255

/* Imports every picture of the metafile `file_name`, at scale 1: with
 * `on_sheet` true onto the current drawing sheet (the objects belong to the
 * sheet's view), else into the work part's XY plane.  The whole file or
 * nothing: a file the reader refuses (truncated, foreign, too large: its
 * codes, 1130019, 1020001, ...) leaves the part as it was.  `unused` is not
 * read.  No initialisation test.  Codes: 1020017 for a name longer than
 * ZY_KZ2D_MAX_FILE_NAME (nothing read), 1020004 for a null or empty name,
 * 1130004 for the sheet without a current drawing, 1105025 without a work
 * part. */
int ZY_KZ2D_import_file(const char *file_name, bool unused, bool on_sheet);

ZY_END_C

#endif /* ZY_KZ2D_H */
