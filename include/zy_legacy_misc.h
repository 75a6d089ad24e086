/* Numbered routines of the listing device and the file manager.
 *
 * zq4400 sends the host's listing output to the listing window (device 0)
 * or to a file (4; 8 keeps the window in use as well), or closes the
 * listing file (9).  The current listing file is always closed first.  2
 * for any other device, for a file name longer than 260 characters
 * (nothing changes) or when the host refuses; a negative value is the file
 * layer's code (a file device without a name: -4).
 *
 * zq4409 gives the current device (0, 4, 8 or 9; -1 for any other) and,
 * for 4 and 8, the listing file's name into `filespec` (room for
 * ZY_LISTING_FILESPEC_SIZE bytes; empty for the others); `reserved` is set
 * to 0.
 *
 * zq4622 hands a file name (at most 132 characters, else -37) to the
 * host's file manager, which works out its full specification and checks
 * that it can be read: 0, or the file layer's negative code.  Before
 * ZY_initialize it starts the host's basic services and the file manager
 * itself (it never gives 1105000).
 *
 * zq4400 and zq4409 give 1105000 before ZY_initialize. */
#ifndef ZY_LEGACY_MISC_H
#define ZY_LEGACY_MISC_H

#include "zy_legacy.h"
#include "zy_types.h"

ZY_BEGIN_C

#define ZY_LISTING_FILESPEC_SIZE 261
#define ZY_FILE_MANAGER_NAME_MAX 132

int zq4400(int device, const char *filename);
int zq4409(char filespec[ZY_LISTING_FILESPEC_SIZE], int *reserved);
int zq4622(const char *filename);

ZY_END_C

#endif
