/* The data of a die tip, a feature of die engineering that refers to a
 * body and belongs to a die operation.  The interface cannot make or edit
 * die tips.
 *
 * ZY_MODL_ask_die_tip fills the caller's record; every field is cleared
 * first.  The arrays and strings come from the host allocator and are the
 * caller's, each released with ZY_free (there is no release function for
 * the record).  After a failure every pointer of the record is null.
 * Codes: 875008 a tag that names no object, 875004 an object that is no
 * die tip, or a die tip of the older body kind; 1105005 a null record.
 * The inquiry leaves no undo step behind. */
#ifndef ZY_MODL_DIEENG_H_INCLUDED
#define ZY_MODL_DIEENG_H_INCLUDED

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ZY_MODL_die_tip_data_s {
    zy_tag_t body;           /* the body the die tip refers to */
    double vector[3];        /* the die tip's three reals */
    double center[3];        /* the die operation's box centre: origin + size / 2 */
    zy_tag_t tip_feature;    /* the tip feature when it is another than the one asked, else 0 */
    double values[3];        /* the tip feature's three reals */
    int num_names;
    char **names;            /* the tip feature's strings (copies) */
    int num_entries;
    int *entry_numbers;      /* one integer per entry */
    double *entry_values;    /* one real per entry */
    int *entry_name_counts;  /* strings of each entry */
    char ***entry_names;     /* per entry its strings, or NULL when it has none */
} ZY_MODL_die_tip_data_t, *ZY_MODL_die_tip_data_p_t;

int ZY_MODL_ask_die_tip(zy_tag_t feature, ZY_MODL_die_tip_data_t *data);

#ifdef __cplusplus
}
#endif

#endif
