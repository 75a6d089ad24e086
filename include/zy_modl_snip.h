/* Snip surfaces: a face of a sheet cut and one region kept or removed.
 *
 * mode 0: the curves of `curves` (its objects, in order) are projected on
 * the face's surface and each run on along its end tangents past the
 * face; they cut the face, and the region that holds `point` stays
 * (`keep_flag` 1) or goes (0).  mode 1: no curves; a B-surface face is cut
 * at the u values range[0] and range[1] (0 to 1 of its parameter range)
 * and the part between them stays.  `option`, the options, the counts and
 * `value_a` and `value_b` (kept as expressions) are kept and handed back.
 * The snip curves are written to the host's log (there is no temporary
 * display).  Negative options and counts are refused (875179), as are
 * counts of 0, count_a above 25 and count_b above 1000.
 *
 * Current and previous levels. */
#ifndef ZY_MODL_SNIP_H_INCLUDED
#define ZY_MODL_SNIP_H_INCLUDED

#include "zy_modl_list.h"
#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ZY_MODL_snip_surface_data_s {
    zy_tag_t face;
    int mode;
    string_list curves;
    int option;
    double point[3];
    int keep_flag;
    double range[2];
    int option_a; /* 0 to 3 */
    int option_b; /* 0 to 3 */
    int count_a;  /* 1 to 25 */
    int count_b;  /* 1 to 1000 */
    double value_a;
    double value_b;
} ZY_MODL_snip_surface_data_t, *ZY_MODL_snip_surface_data_p_t;

int ZY_MODL_create_snip_surface_feature(ZY_MODL_snip_surface_data_p_t data, zy_tag_t *feature);
int ZY_MODL_edit_snip_surface_feature(ZY_MODL_snip_surface_data_p_t data, zy_tag_t feature);
int ZY_MODL_ask_snip_surface_feature_data(zy_tag_t feature, ZY_MODL_snip_surface_data_p_t data);
void ZY_MODL_free_snip_surface_feature_data(ZY_MODL_snip_surface_data_p_t data);

#ifdef __cplusplus
}
#endif
#endif
