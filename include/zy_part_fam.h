/* Instance parts of part families, and three numbered routines on part files.
 *
 * An instance part is a copy of a family's template part (a new part
 * identity) given the values of one row of the family and saved.  It records
 * the template's part version and stays current while the loaded template
 * keeps that version.  Its file is <directory>/<leaf>:
 *   leaf       the row's part-name value (".prt" added when missing), else
 *              <template leaf without .prt>_<row>.prt; a leaf holding "/",
 *              a control character, or that is "." or "..", is refused (1020004);
 *   directory  the family's save directory, else the session's instance
 *              directory, else the template's folder.
 * Directories are shorter than 260 bytes: a longer one is refused when it is
 * set (1020017).  Strings returned through char** are the caller's, to free
 * with ZY_free. */
#ifndef ZY_PART_FAM_H
#define ZY_PART_FAM_H

#include "zy_part.h"

ZY_BEGIN_C

/* The instance file of a row in *file.  create_if_missing: a missing
 * instance part is made (as ZY_PART_create_family_instance); load: the
 * instance part is loaded (not displayed) when its file exists.  Without
 * create_if_missing a missing instance gives 0 and the name it would have. */
int ZY_PART_find_family_instance(zy_tag_t family, int member, zy_logical_t create_if_missing, zy_logical_t load,
                                 char **instance_file);
/* Makes the instance part of a row (its file must not exist: 1020003) and
 * leaves it loaded: *part the instance part, *instance its family instance. */
int ZY_PART_create_family_instance(zy_tag_t family, int member, zy_tag_t *part, zy_tag_t *instance);
/* Gives the row's values to the family's part for a moment: no instance
 * part is made and nothing stays behind. */
int ZY_PART_apply_family_instance(zy_tag_t family, int member);
/* Brings the instance part of a row up to date and leaves it loaded in
 * *part: a missing instance part, or one that is not current (with
 * remake_always, any), is made anew from the template and saved.  When
 * *saved is true, *count parts (*parts, *errors: the caller's, ZY_free)
 * were not saved, each with its code; 641091 means "not saved: unchanged"
 * (the instance part was current) and is no failure.  The result is 0 or
 * the first other code.  *instance_file: the caller's. */
int ZY_PART_update_family_instance(zy_tag_t family, int member, zy_logical_t remake_always, zy_tag_t *part,
                                   unsigned char *saved, int *count, zy_tag_t **parts, int **errors,
                                   char **instance_file);
int ZY_PART_is_family_instance(zy_tag_t part, unsigned char *is_instance);
int ZY_PART_is_family_inst_current(zy_tag_t part, unsigned char *is_current);
/* A template holds families and is no instance part itself. */
int ZY_PART_is_family_template(zy_tag_t part, unsigned char *is_template);
/* *families (*count; the caller's, ZY_free). */
int ZY_PART_ask_families(zy_tag_t part, int *count, zy_tag_t **families);
/* The family instance an instance part holds (1530029 for another part). */
int ZY_PART_ask_family_instance(zy_tag_t part, zy_tag_t *instance);
/* The session's instance directory (NULL or "" unsets it). */
int ZY_PART_set_fam_inst_save_dir(const char *directory);
int ZY_PART_ask_fam_inst_save_dir(char **directory);
/* A family's own save directory, kept with the family in its part. */
int ZY_PART_set_family_save_dir(zy_tag_t family, const char *directory);
int ZY_PART_ask_family_save_dir(zy_tag_t family, char **directory);
/* The leaf of the template file of an instance part into `file_name`
 * (ZY_PART_MAX_NAME + 1 characters); "" and 0 for a part that is not one. */
int ZY_PART_ask_template_filename(zy_tag_t part, char file_name[ZY_PART_MAX_NAME + 1]);

/* 1 and the work part's file name in `name` (ZY_PART_MAX_NAME + 1
 * characters), or 0 and "" without a work part. */
int zq5000(char name[ZY_PART_MAX_NAME + 1]);
/* Closes all parts, then opens the file: the open's status. */
int zq5001(const char *name);
/* Saves the work part under the name: in place when it is its own file
 * name, else as a new file. */
int zq5003(const char *name);

ZY_END_C

#endif
