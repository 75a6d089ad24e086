/* The listing window, and the legacy print routines that write either to it
 * or to the host's legacy listing device. */
#ifndef ZY_UI_H
#define ZY_UI_H

#include <stdbool.h>

#include "zy_types.h"

ZY_BEGIN_C

#define ZY_UI_ERR_LISTING_NOT_OPEN 1190000

/* Opens the window (cleared only when the interface did not have it open). */
int ZY_UI_open_listing_window(void);
int ZY_UI_close_listing_window(void);
int ZY_UI_exit_listing_window(void);
/* Whether the interface has the window open; 1105004 for a null pointer. */
int ZY_UI_is_listing_window_open(bool *is_open);
/* Prints the text as it stands (a per-cent sign is no format); no line
 * break is added.  1105004 for null, 1190000 when the window is not open. */
int ZY_UI_write_listing_window(const char *text);
/* Writes the window's text to the file, whole or not at all (a name that is
 * a symbolic link writes the file it points to).  A file replaced keeps its
 * mode; a new one gets 0666 less the umask.  1190000 when the window is not
 * open; file codes 1020002 (not permitted), 1020004 (not a file name),
 * 1020007 (writing failed), 1020010 (no such directory). */
int ZY_UI_save_listing_window(const char *file_name);
/* Adds a user-defined object class to the selection filter; 1105004 when
 * the host does not know the class. */
int ZY_UI_add_to_class_sel(int class_id);

/* Legacy print routines: to the legacy listing device when one is active,
 * else to the window (1 when it is not open).  zq4403 prints a line and a
 * line break; zq4404 and zq4406 a label and a value ("%s %8d", "%s %0.6f").
 * 1105004 for a null text. */
int zq4403(const char *line);
int zq4404(const char *label, int value);
int zq4406(const char *label, double value);
/* Legacy open and close of the listing. */
void zy4401(int *status);
void zy4402(void);

ZY_END_C

#endif
