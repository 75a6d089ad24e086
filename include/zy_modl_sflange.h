/* Silhouette flanges: a sheet that leaves the silhouette of faces seen
 * along a direction, as long as the first law says and turned by the
 * second, with a circular pipe around its base curve.  A feature of the
 * history: the update rebuilds it when its faces, direction, laws or values
 * change.
 *
 * Use: ZY_MODL_init_silhouette_flange_data, fill the record (base curve,
 * faces, direction, laws), ZY_MODL_create_silhouette_flange_pipe (writes
 * pipe_curve, pipe_direction and pipe_values), then
 * ZY_MODL_create_silhouette_flange.  ZY_MODL_free_silhouette_flange
 * releases what the record holds (laws, faces, curve arrays, pipe curve);
 * the curve header stays for reuse and goes with ZY_free.
 *
 * Fields:
 *   type         0 a flange of its own; 1 and 2 take the mode, the third
 *                and fourth flags, value_1 and the pipe values of
 *                base_flange (type 2 needs a mode and a direction)
 *   mode         where the flange leaves the silhouette: 0 along the faces'
 *                outward normal, 1 the same taken square to the view
 *                direction, 2 along the view direction, 3 against it
 *   option, settings   kept by the feature and given back
 *   curve        the base curve string: the path of the pipe
 *   faces        the faces (or one face collector); where they meet they
 *                must meet smoothly
 *   direction    the view direction (a smart direction; 0 the absolute -Z)
 *   value_1      the pipe's radius (default 0.25)
 *   value_2      kept by the feature and given back (default 0)
 *   law_1        the flange's length along each silhouette curve (0 to 1
 *                by length); law_2 its turn about the curve in degrees (at
 *                most 90 either way); extra_law kept and given back
 *   distance_tolerance, angle_tolerance   the chaining tolerances
 *                (defaults the session's modelling tolerances)
 *   pipe_direction  written by the pipe: the unit view direction
 *   pipe_values  written by the pipe: radius, centre-curve length, tube area
 *   flags        flags[0] turns the flange to the other side (modes 0 and
 *                1; forced off in modes 2 and 3); the others are kept and
 *                given back. */
#ifndef ZY_MODL_SFLANGE_H_INCLUDED
#define ZY_MODL_SFLANGE_H_INCLUDED

#include <stdbool.h>

#include "zy_modl_law.h"
#include "zy_modl_list.h"
#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ZY_MODL_silhouette_flange_data_s {
    int type;
    int mode;
    int option;
    int settings[4];
    zy_tag_t base_flange;
    string_list *curve;
    int num_faces;
    zy_tag_t *faces;
    zy_tag_t direction;
    double value_1;
    double value_2;
    zy_tag_t pipe_curve;
    ZY_MODL_law_object_p_t extra_law;
    ZY_MODL_law_object_p_t law_1;
    ZY_MODL_law_object_p_t law_2;
    double distance_tolerance;
    double angle_tolerance;
    double pipe_direction[3];
    double pipe_values[3];
    bool flags[5];
} ZY_MODL_silhouette_flange_data_t, *ZY_MODL_silhouette_flange_data_p_t;

/* Defaults; allocates the curve header (ZY_free).  Always 0. */
int ZY_MODL_init_silhouette_flange_data(ZY_MODL_silhouette_flange_data_p_t data);
/* The pipe: a new curve object in pipe_curve, pipe_direction and
 * pipe_values written; `tag` is set to 0. */
int ZY_MODL_create_silhouette_flange_pipe(ZY_MODL_silhouette_flange_data_p_t data, zy_tag_t *tag);
int ZY_MODL_create_silhouette_flange(ZY_MODL_silhouette_flange_data_p_t data, zy_tag_t *feature);
/* New data for a flange; the next update rebuilds it. */
int ZY_MODL_edit_silhouette_flange(ZY_MODL_silhouette_flange_data_p_t data, zy_tag_t feature);
/* Fills the record (a new curve header, faces array and law copies for
 * ZY_MODL_free_silhouette_flange and ZY_free); 1 when none of its faces is
 * left. */
int ZY_MODL_ask_silhouette_flange(zy_tag_t feature, ZY_MODL_silhouette_flange_data_p_t data);
void ZY_MODL_free_silhouette_flange(ZY_MODL_silhouette_flange_data_p_t data);

#ifdef __cplusplus
}
#endif

#endif
