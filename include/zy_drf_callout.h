/* Drafting: callouts, the annotation template, inherited annotation.
 *
 * A callout groups annotations in rows (rows and members counted from 0)
 * with one controlling member; the host makes callouts, no export does.
 * The callout inquiries make no initialisation check; a tag that names no
 * callout gives 1175008.
 *
 * The annotation template is a part named by a leaf name (no '/', 1 to 255
 * bytes), kept with the work part.  Inherited annotation answers with the
 * feature it came from and the expression it shows. */
#ifndef ZY_DRF_CALLOUT_H
#define ZY_DRF_CALLOUT_H

#include <stdbool.h>

#include "zy_drf.h"
#include "zy_types.h"

ZY_BEGIN_C

/* The callout the annotation is a member of (0 for none). */
int ZY_DRF_ask_callout_of_annotation(zy_tag_t annotation, zy_tag_t *callout);
int ZY_DRF_ask_number_rows_in_callout(zy_tag_t callout, int *rows);
/* The controlling member (0 when it has none). */
int ZY_DRF_ask_controlling_member_of_callout(zy_tag_t callout, zy_tag_t *member);
/* The members of a row in order: a new array (ZY_free; NULL for an empty
 * row).  1175155 a row below 0 or not below the row count. */
int ZY_DRF_ask_callout_row_members(zy_tag_t callout, int row, int *num_members, zy_tag_t **members);

/* The work part's template name in new memory (ZY_free); 1175169 when it
 * has none.  Under an unnamed undo mark. */
int ZY_DRF_ask_annotation_template(char **template_name);
/* Sets it: 1175001 a NULL name or one that is no leaf name (the name is
 * only ever looked for in the folder VRAX_ANNOTATION_TEMPLATE_DIR names).
 * Under an unnamed undo mark; kept with the part. */
int ZY_DRF_set_annotation_template(char *template_name);

/* The expression an inherited dimension shows (0 for any other).
 * 1175005 a 0 tag, 1175008 no dimension. */
int ZY_DRF_ask_assoc_exp(zy_tag_t dimension, zy_tag_t *expression);

/* Inherited product manufacturing information (not at the earliest level):
 * the output is cleared first; 1175063 a 0 tag, 1175008 no annotation. */
int ZY_DRF_is_pmi_display_instance(zy_tag_t annotation, bool *answer);
int ZY_DRF_is_inherited_pmi(zy_tag_t annotation, bool *answer);
int ZY_DRF_ask_parent_of_inherited_pmi(zy_tag_t annotation, zy_tag_t *parent);

ZY_END_C

#endif
