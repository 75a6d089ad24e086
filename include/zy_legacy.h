/* Numbered routines: the solid-operation message, fixed-length string
 * utilities, object pairs, file specifications and environment translation.
 *
 * zq routines take C strings and return an int status.  zy routines take
 * every argument by address; behind the last explicit argument the caller
 * passes one hidden length per character argument (the declared length of
 * the character variable), in the order of the character arguments, as a
 * Fortran compiler does.  Character inputs lose their trailing blanks and
 * NULs; character outputs are written over exactly their hidden length,
 * padded with blanks, without a terminator.  Hidden lengths below 0 count
 * as 0, above 32767 as 32767.
 *
 * Names: the current and previous levels export these under the names
 * below.  The earliest level exports each zyNNNN routine as zyNNNN_ (the
 * name a Fortran compiler gives it), except zy0103 and zy0302, which keep
 * the plain name.
 *
 * A null address that a routine needs: nothing is done, and its status (the
 * result, or the status argument when that address is good) is the
 * argument's position code (1105004 for the first, 1105005 ...). */
#ifndef ZY_LEGACY_H
#define ZY_LEGACY_H

#include "zy_types.h"

ZY_BEGIN_C

/* A hidden length: one 32-bit word by value. */
typedef int zy_hidden_len_t;

/* The text of the last solid-operation status into the caller's 133
 * characters (at most 132 and the terminator): the fixed texts for -1 to -8,
 * the host's kernel text for a positive code, "" for 0 and below -8.  0, or
 * 1105000 before ZY_initialize (buffer untouched), or a host failure's
 * code.  The status is only read. */
int zq6560(char message[133]);

/* The length of a fixed-length string without trailing blanks and NULs (0
 * for an empty or all-blank one). */
int zy0103(const char *string, zy_hidden_len_t string_len);
/* Packs a fixed-length string into `packed` (characters four to a 32-bit
 * word) up to `capacity` characters, then writes a zero character at
 * position min(trimmed length + 1, capacity).  A capacity below 1 writes
 * nothing; `packed` holds (capacity + 3) / 4 words. */
void zy0302(const int *capacity, const char *string, int *packed, zy_hidden_len_t string_len);
/* Runs the model update without messages. */
void zy027s(void);
/* Logs an object for the next update with the application data (3, 0). */
void zy0504x(const zy_tag_t *object);
/* The modelling objects behind two tags and their entity types: a body
 * (type 70) gives its modelling object, or object 0 and type 0 when it has
 * none; type 46 gives the tag itself; another type gives object 0 and keeps
 * the type; tag 0 gives object 0 and type 0. */
void zy0592(const zy_tag_t *first, const zy_tag_t *second, zy_tag_t *first_object, zy_tag_t *second_object,
            int *first_type, int *second_type);
/* A file specification converted by `option` (lexical, no file is looked
 * at): 0 normalised ('\' as '/', repeated separators and "./" dropped), 1 the
 * directory, 2 the simple name, 3 the simple name without extension, 4 the
 * extension.  The input is taken to at most 256 characters.  Status 0, or
 * the host's code (3000003 for an unknown option; output blank). */
void zy4569(const char *in_spec, const int *option, char *out_spec, int *status, zy_hidden_len_t in_len,
            zy_hidden_len_t out_len);
/* The value of the environment variable named by a prefix and `name`:
 * selector 1 "VRAX_", 2 "GBATCH_", 3 "USER_", 4 "ZYAPI_", 5 "ACS_", 6 the
 * name alone, 7 "EIM_".  Status 0 and the value (cut or blank-padded); status
 * 1 and a blank value for an unset variable, a selector outside 1 to 7, a
 * name holding '=' or a composed name longer than 256 characters. */
void zy4630(const int *selector, const char *name, char *value, int *status, zy_hidden_len_t name_len,
            zy_hidden_len_t value_len);

ZY_END_C

#endif
