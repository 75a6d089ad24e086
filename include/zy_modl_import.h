/* Modelling: import-body features and interop parts, and their links to
 * their source files. */
#ifndef ZY_MODL_IMPORT_H
#define ZY_MODL_IMPORT_H

#include <stdbool.h>

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Options of the edits. */
#define ZY_MODL_IMPORT_UPDATE_LINK 0   /* read the linked source again; no file specification */
#define ZY_MODL_IMPORT_REDEFINE_LINK 1 /* link to the file given and read it */
#define ZY_MODL_IMPORT_DELETE_LINK 2   /* remove the link (the body stays, as a stored shape) */

/* Whether `object` is an import-body feature or an interop part (NULL_TAG:
 * the work part).  `result` is one byte. */
int ZY_MODL_is_import_body_feature(zy_tag_t object, bool *result);
/* Updates, redefines or removes the link of an import-body feature or of an
 * interop part (NULL_TAG: the work part, when it is one).  The file
 * specification is read with '/' separators ('\' is taken as '/'). */
int ZY_MODL_edit_import_body_feature(zy_tag_t object, int option, const char *filespec);
/* The same with options 0 and 2 for the work part when it is an interop
 * part, else for every import-body feature of the work part. */
int ZY_MODL_edit_import_body_features(int option);

#ifdef __cplusplus
}
#endif

#endif
