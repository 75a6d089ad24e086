/* Recently displayed parts.
 *
 * The host keeps the files of the last 16 parts that became the displayed
 * part, newest first, for the whole process.  A file whose part is not
 * loaded has NULL_TAG in the tag arrays.  Arrays and names returned are the
 * caller's: free each name and each array with ZY_free. */
#ifndef ZY_PART_CDP_H
#define ZY_PART_CDP_H

#include "zy_types.h"

ZY_BEGIN_C

/* search_type: 0 the leaf of the part's name contains the string, 1 begins
 * with it, 2 ends with it, 3 matches it as a glob pattern (fnmatch);
 * search_flag: the search is case-sensitive.  A null or empty string
 * matches every part.  Names are shown in display form (managed names
 * as the user sees them). */
typedef struct ZY_PART_cdp_params_s {
    int search_type;
    char *search_string;
    uint8_t search_flag;
} ZY_PART_cdp_params_t, *ZY_PART_cdp_params_p_t;

/* Type 0, no string, case-insensitive. */
int ZY_PART_ask_cdp_default_params(ZY_PART_cdp_params_t *params);
/* *count entries; *parts (may be NULL) their tags. */
int ZY_PART_ask_recent_display_part_list(int *count, zy_tag_t **parts);
/* Stop and resume adding displayed parts to the list (no initialisation
 * check). */
int ZY_PART_disable_cdp_list_update(void);
int ZY_PART_enable_cdp_list_update(void);
/* The entries that match (params NULL: the defaults); parts and names may
 * be NULL.  A search type other than 0 to 3: 1105004. */
int ZY_PART_ask_cdp_matching_parts(const ZY_PART_cdp_params_t *params, int *count, zy_tag_t **parts,
                                   char ***names);

ZY_END_C

#endif
