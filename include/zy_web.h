/* Web pages of the work part, written by the host's web-page author from a
 * template (its language: docs/host/web.md, "Web pages"). */
#ifndef ZY_WEB_H
#define ZY_WEB_H

#include "zy_types.h"

ZY_BEGIN_C

/* Writes `output` from `template_file` (names of at most 263 characters).
 * The template's variables 1 to 6 are: the output name as given, the
 * template name as given, the template's file name, the template's
 * directory, the output's file name, the output's directory (".", when the
 * name has none).  Option 0 writes the page; 1 also prints the file written.
 * 1105001 when called while the author runs; 1105004 and 1105005 for an
 * empty, null or too long name; 1105012 when there is no displayed or work
 * part. */
int ZY_WEB_author_html(const char *template_file, const char *output, int option);
/* Writes the host's own page of the work part; works without ZY_initialize. */
int ZY_WEB_write_to_file(const char *file_name);

ZY_END_C

#endif
