/* Part files: create, open, save and close parts; the load-status record;
 * inquiries about loaded parts, their names and their properties. */
#ifndef ZY_PART_H
#define ZY_PART_H

#include "zy_types.h"

ZY_BEGIN_C

/* Units of a part. */
#define ZY_PART_METRIC 1
#define ZY_PART_ENGLISH 2

/* Longest part file name and display name, without the terminator. */
#define ZY_PART_MAX_NAME 256

/* What a load reported.  The caller owns the record; the loading export
 * fills it (the arrays and their strings are the host's allocations) and the
 * caller releases the members with ZY_PART_free_load_status, after which the
 * record is empty and may be reused (at the earliest level, which lacks that
 * call, with ZY_free_string_array and ZY_free). */
typedef struct ZY_PART_load_status_s {
    uint8_t failed;     /* one-byte boolean: the load failed or some file did not load */
    int n_parts;        /* entries in the two arrays */
    char **file_names;  /* one file name per entry */
    int *statuses;      /* one status code per entry, parallel to file_names */
} ZY_PART_load_status_s, *ZY_PART_load_status_p_t;

/* Compression flags of a part, as the host keeps them (one-byte booleans). */
typedef struct ZY_PART_compress_flags_s {
    uint8_t compress_when_saved;  /* the file is written compressed */
    uint8_t compress_features;    /* feature data is compressed */
    uint8_t compress_facets;      /* faceted data is compressed */
} ZY_PART_compress_flags_s;

/* --- Open, create, save and close --------------------------------------- */

/* Creates a new part named `name` (a file name; the file is written when the
 * part is saved) in units ZY_PART_METRIC or ZY_PART_ENGLISH and makes it the
 * display and work part.  641022 for other units. */
int ZY_PART_new(const char *name, int units, zy_tag_t *part);
/* Opens a part file and makes it the display and work part.  The record is
 * filled for the caller (free it with ZY_PART_free_load_status).  641034 for
 * a name that cannot be a part file name; 1020001 and above for file-layer
 * failures (1020001 file not found); the host's codes for a file that is not
 * a readable part file. */
int ZY_PART_open(const char *name, zy_tag_t *part, ZY_PART_load_status_s *load_status);
/* Opens a part file without messages.  When the record reports a failure the
 * result is its first status and *part stays NULL_TAG. */
int ZY_PART_open_quiet(const char *name, zy_tag_t *part, ZY_PART_load_status_s *load_status);
/* Saves the work part to its file. */
int ZY_PART_save(void);
/* Saves the work part under a new file name, which becomes its name; the
 * old file is left as it was. */
int ZY_PART_save_as(const char *name);
/* Saves the work part alone. */
int ZY_PART_save_work_only(void);
/* Saves every modified part.  For the parts that could not be saved, *parts
 * and *errors receive arrays of *count tags and codes, which the caller frees
 * with ZY_free (both null when every part was saved). */
int ZY_PART_save_all(int *count, zy_tag_t **parts, int **errors);
/* *writable (one-byte boolean) tells whether the file may be written. */
int ZY_PART_check_part_writable(const char *name, uint8_t *writable);
/* Makes a loaded part modifiable or read-only as its file allows; returns 0. */
int ZY_PART_evaluate_write_state(zy_tag_t part);
/* Closes a part; scope 0 or 1, mode 0 to 2 (mode 1 keeps a modified part
 * open and returns the host's code).  Out-of-range values are taken as scope
 * 0 and mode 2. */
int ZY_PART_close(zy_tag_t part, int scope, int mode);
/* Closes every loaded part and resets the undo list. */
int ZY_PART_close_all(void);
/* Releases the members of a load-status record and empties it.  Not
 * exported at the earliest level: there the caller releases the members
 * itself, ZY_free_string_array(n_parts, file_names) and ZY_free(statuses). */
int ZY_PART_free_load_status(ZY_PART_load_status_s *load_status);

/* --- Inquiries, names and properties ------------------------------------ */

/* The displayed part, NULL_TAG when none or not initialised. */
zy_tag_t ZY_PART_ask_display_part(void);
/* Makes a loaded part the displayed (and work) part; -1 for a tag that
 * names no object. */
int ZY_PART_set_display_part(zy_tag_t part);
/* Copies the part's file name into the caller's buffer, which must hold
 * ZY_PART_MAX_NAME + 1 characters. */
int ZY_PART_ask_part_name(zy_tag_t part, char *part_fspec);
/* *units = ZY_PART_METRIC or ZY_PART_ENGLISH. */
int ZY_PART_ask_units(zy_tag_t part, int *units);
/* The loaded part of a file name, or NULL_TAG. */
zy_tag_t ZY_PART_ask_part_tag(const char *name);
/* Number of loaded parts. */
int ZY_PART_ask_num_parts(void);
/* The index-th loaded part (from 0), or NULL_TAG. */
zy_tag_t ZY_PART_ask_nth_part(int index);
/* 0 when the file is not loaded, otherwise its load state (1 fully loaded);
 * a host failure gives its code. */
int ZY_PART_is_loaded(const char *name);
/* One-byte boolean: the part changed since it was opened or saved. */
uint8_t ZY_PART_is_modified(zy_tag_t part);
int ZY_PART_clear_modified(zy_tag_t part);
int ZY_PART_set_modified(zy_tag_t part);
/* Removes unused objects of the part; 641050 without a work part. */
int ZY_PART_cleanup(zy_tag_t part);
/* The strings handed out are the caller's, to be released with ZY_free. */
int ZY_PART_ask_customer_area(zy_tag_t part, char **customer_area);
int ZY_PART_set_customer_area(zy_tag_t part, const char *customer_area);
int ZY_PART_ask_description(zy_tag_t part, char **description);
int ZY_PART_set_description(zy_tag_t part, const char *description);
int ZY_PART_ask_status(zy_tag_t part, int *status);
int ZY_PART_set_status(zy_tag_t part, int status);
int ZY_PART_ask_enforce_piece_part(zy_tag_t part, uint8_t *enforce);
int ZY_PART_set_enforce_piece_part(zy_tag_t part, uint8_t enforce);
int ZY_PART_ask_compression_flags(zy_tag_t part, ZY_PART_compress_flags_s *flags);
int ZY_PART_set_compression_flags(zy_tag_t part, const ZY_PART_compress_flags_s *flags);
/* The display form of a part file name into the caller's buffer of
 * ZY_PART_MAX_NAME + 1 characters (a longer form is cut). */
int ZY_PART_name_for_display(const char *name, char display_name[ZY_PART_MAX_NAME + 1]);
/* The display form of a part file name, whole; the caller frees it with
 * ZY_free. */
int ZY_PART_file_name_for_display(const char *name, char **display_name);
/* The loaded part whose display name is `display_name` (NULL_TAG if none). */
int ZY_PART_ask_tag_of_disp_name(const char *display_name, zy_tag_t *part);
/* Gives a loaded part a new file name (used by its next save). */
int ZY_PART_rename(zy_tag_t part, const char *new_name);

/* --- Export and import ------------------------------------------------- */

/* Options of an export.  params_mode: 0 bodies go with the features that
 * build them and the expressions those use; 1 and 2 bodies go as plain
 * solids, without features.  exp_mode: 0 or 1, expressions are copied with
 * their formulas either way (the mode is kept in the new file).  export_flag
 * is kept in the new file.  Other mode values: 1105007. */
typedef struct ZY_PART_export_options_s {
    uint8_t export_flag;
    int params_mode;
    int exp_mode;
} ZY_PART_export_options_s;

/* Modes of an import, accepted as given (mode4 is never read). */
typedef struct ZY_PART_import_modes_s {
    int mode1;
    int mode2;
    int mode3;
    int mode4;
    int mode5;
    uint8_t flag1;
    uint8_t flag2;
} ZY_PART_import_modes_s;

/* Writes the objects of the work part, with what they refer to, to the new
 * part file `new_file_name` (an existing file is not replaced: 1020003).
 * On failure no file is written. */
int ZY_PART_export(const char *new_file_name, int n_objects, const zy_tag_t *objects);
int ZY_PART_export_with_options(const char *new_file_name, int n_objects, const zy_tag_t *objects,
                                const ZY_PART_export_options_s *options);
/* Copies the points, curves and bodies of a part file into the work part: a
 * point p lands at dest_point + scale * (p.x X + p.y Y + p.z Z), X and Y from
 * dest_csys (X then Y; need not be unit), Z their cross product.  Bodies come
 * without their features.  The copies form a new group (*group, NULL_TAG
 * when the file held none).  A file not found as named (1020001, or its
 * folder 1020010) is looked for by its leaf name in the part search folders;
 * a file that is there but cannot be read gives its own code (a damaged
 * one, its stored geometry included: 641012).  Parallel directions: 720005;
 * no work part: 1105025.  On failure the work part is as it was. */
int ZY_PART_import(const char *part_name, const ZY_PART_import_modes_s *modes, const double dest_csys[6],
                   const double dest_point[3], double scale, zy_tag_t *group);
/* Reads the solid bodies of a transmit file (the modelling kernel's own
 * text form of shapes) into the work part as hidden geometry: each body in
 * no reference set, without occurrences in assemblies, on layer 258.  A
 * solid that the file places several times (located compounds) gives a
 * body per placement.  *count bodies in *bodies, which the caller frees
 * with ZY_free.  No work part: 1105025; a missing file 1020001, not
 * readable 1020002, not a plain file 1020004, a bad name 641034; a file the
 * kernel cannot read whole (truncated, damaged, of another kind) 641024,
 * and so is a file with any invalid or unbounded solid (a half-space, a
 * prism without an end), even among valid ones: the file is refused whole;
 * a closed solid that is inside out comes in turned the right way; one without a solid body 641025; a file whose reading
 * takes longer than 120 s 641028.  After a failure nothing is imported.
 * Current level only. */
int ZY_PART_import_xt_hidden(const char *file_name, int *count, zy_tag_t **bodies);
/* Reads a VERDEX file (XML; the schema is in docs/host/part.md,
 * "Export and import of part files"): each
 * entry becomes an object of the work part, and (*values)[i] is 0 for an
 * entry made or the code of one that was not (641027: not an entry of the
 * schema; else the code of its creation).  *values (*count ints, NULL when
 * there are none) is the caller's, to free with ZY_free.  A file that
 * cannot be read gives its code (641026 not a VERDEX file, the file codes
 * as above, 641050 no work part) and imports nothing.  Not at the earliest
 * level. */
int ZY_PART_import_verdex(const char *file_name, int *count, int **values);

ZY_END_C

#endif
