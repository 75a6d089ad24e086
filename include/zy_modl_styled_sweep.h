/* Styled sweeps: the section strings (`strings`) swept along `string_a`
 * (the spine) into a sheet.  Types 0 and 1: the guide string `string_b`
 * scales the first section along the spine, linearly from 1 to the ratio
 * of the guide's distances from the spine at their ends (a section corner
 * on a straight guide that diverges from a straight spine stays on it);
 * type 2: no guide (the check drops `string_b` and every section but the
 * first), the sections blended along the spine.  Without a guide the orientation string `string_c`, or
 * else `object` (a direction: the sections keep it as their binormal),
 * steers the sections; `string_c` clears `object`.  `option` is kept.
 * The inquiry allocates the strings for the caller; release them with
 * ZY_MODL_free_styled_sweep_feature_data.
 *
 * Current and previous levels. */
#ifndef ZY_MODL_STYLED_SWEEP_H_INCLUDED
#define ZY_MODL_STYLED_SWEEP_H_INCLUDED

#include "zy_modl_list.h"
#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ZY_MODL_styled_sweep_data_s {
    int num_strings;
    string_list **strings;
    string_list *string_a;
    string_list *string_b;
    string_list *string_c;
    zy_tag_t object;
    int type;
    int option;
} ZY_MODL_styled_sweep_data_t, *ZY_MODL_styled_sweep_data_p_t;

int ZY_MODL_create_styled_sweep_feature(ZY_MODL_styled_sweep_data_p_t data, zy_tag_t *feature);
int ZY_MODL_edit_styled_sweep_feature(ZY_MODL_styled_sweep_data_p_t data, zy_tag_t feature);
int ZY_MODL_ask_styled_sweep_feature_data(zy_tag_t feature, ZY_MODL_styled_sweep_data_p_t data);
void ZY_MODL_free_styled_sweep_feature_data(ZY_MODL_styled_sweep_data_p_t data);

#ifdef __cplusplus
}
#endif
#endif
