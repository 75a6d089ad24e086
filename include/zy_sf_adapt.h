/* Adaptivity set-ups of the work part's simulation and the import of
 * measured data.
 *
 * An adaptivity set-up is a named group of settings with which a solution
 * refines its mesh adaptively.  It is stored with the simulation part,
 * saved and undone.  Its values (the host keeps them as given):
 *   error_target      (10 at creation) the error estimate, in per cent,
 *                     every element is to be brought under;
 *   min_element_size  (0) the smallest element edge, in part units (0: no
 *                     limit);
 *   max_iterations    (3) the most refine-and-solve passes;
 *   size_factor       (1) the element size of a pass as a factor of the
 *                     size the error estimate asks for.
 * The adaptivity exports have no trace hooks and do not check the work
 * part.  Every output that is not NULL is cleared first (NULL_TAG, an empty
 * name, 0).  Not initialised: 1105000.  A missing argument (a NULL name or
 * out-pointer, a NULL_TAG set-up or solution) returns 0 and does nothing.
 * A tag of a deleted object gives 3525001; a solution tag of another class
 * 3525002; a set-up tag of another class 1765011.  Names are 1 to 4096
 * bytes (else 1765011) and come back in a buffer of
 * ZY_SF_ADAPT_NAME_SIZE bytes: their first 132 bytes, terminated. */
#ifndef ZY_SF_ADAPT_H
#define ZY_SF_ADAPT_H

#include "zy_types.h"

ZY_BEGIN_C

#define ZY_SF_ADAPT_NAME_SIZE 133

int ZY_SF_create_adaptivity_setup(const char *name, zy_tag_t solution, zy_tag_t *setup);
int ZY_SF_edit_adaptivity_setup(zy_tag_t setup, const char *name, double error_target, double min_element_size,
                                int max_iterations, double size_factor);
int ZY_SF_ask_adaptivity_setup(zy_tag_t setup, zy_tag_t *solution, char name[ZY_SF_ADAPT_NAME_SIZE],
                               double *error_target, double *min_element_size, int *max_iterations,
                               double *size_factor);
int ZY_SF_delete_adaptivity_setup(zy_tag_t setup);
/* The set-up of that name of the work part's simulation (NULL_TAG: none). */
int ZY_SF_locate_adaptivity_setup(const char *name, zy_tag_t *setup);
int ZY_SF_ask_num_adaptivity_setups(int *count);

/* Imports measured points into the work part's simulation (no trace
 * hooks, no initialisation check).  Option 0 reads the file `file` into
 * new measured data named `name`; its numbers are in `unit` ("mm", "cm",
 * "m", "in", "ft"; "" or NULL: the part's unit) relative to the work
 * part's coordinate system named `csys` ("" or NULL: absolute).
 *
 * The file: text, at most 16 MiB, a regular file.  One point a line: a
 * label (1 to 132 bytes without blanks) and three numbers, separated by
 * blanks or tabs; empty lines and lines starting with '#' are passed
 * over; every line ends with a line feed (CR LF is read too).  At most
 * 1,000,000 points.  All or nothing:
 *   1765054 the work part is no simulation part;
 *   1765011 another option; no file or name; a name over 132 bytes; an
 *           unknown unit or coordinate system; a line that is not a point
 *           (not a number, too few or too many fields, a label too long);
 *           a last line without its line feed (a truncated file); no point;
 *   1765027 measured data of that name exists;
 *   1020001 no such file; 1020011 not a regular readable file; 1020017
 *           over 16 MiB.
 * The previous level takes three more strings (not read).  The earliest
 * level has no import. */
#ifndef ZY_SF_PREVIOUS_LEVEL
int ZY_SF_cmm_import(int option, const char *file, const char *name, const char *unit, const char *csys);
#else
int ZY_SF_cmm_import(int option, const char *file, const char *name, const char *unit, const char *csys,
                     const char *reserved_1, const char *reserved_2, const char *reserved_3);
#endif

ZY_END_C

#endif
