/* Matched edges: the face of an edge deformed so that the edge lies on a
 * target.
 *
 * A match-edge feature (a modify-surface feature) rebuilds the face of
 * `edge` on a B-spline surface whose boundary along the edge is moved onto
 * the target: `target_type` 0 the target edges, 1 the boundaries of the
 * target faces, 2 the target curve (for a projected curve on exactly one
 * face, that face is a target face too), 3 and 4 the datum plane `plane`
 * (the edge put into the plane; types 0 to 2 ignore `plane`).  The edge
 * must lie on a side of its face's parameter box, and its face must share
 * none of its edges with another face (a face of a sheet, such as a
 * B-surface sheet); a solid's edge cannot be matched.
 *
 * settings_a[0] is the continuity kept: 0 position only, 1 tangent too
 * (the row of poles next to the boundary moves with it, so the surface
 * keeps its cross tangent along the edge).  The other settings, `values`
 * and `direction` (a smart direction object or 0) are stored with the
 * feature and given back as set.  The feature keeps the part's distance
 * and angle tolerances as its two expressions.
 *
 * Status values of this family: 0 success; 1 a null record or feature
 * pointer, an edge that cannot be matched (for an edit: an edge of another
 * body than the feature's), a target type outside 0 to 4; 2 a target that
 * cannot be used (no targets for types 0 to 2, a target of the wrong kind,
 * no datum plane for types 3 and 4, a direction that names no object);
 * otherwise the code of the builder's failure (nothing made, the model as
 * it was) or of a host failure.
 *
 * ZY_MODL_matchedge_edit_feature gives the feature the record and logs it
 * for the next model update (ZY_MODL_update); the feature's own edge, as
 * the inquiry gives it, is kept without a new check.  875233 for a feature
 * that is no match-edge feature.
 *
 * ZY_MODL_matchedge_check measures, without building anything, at
 * check_option_2 points along the edge (2 to 1000; other values 50):
 * results[0] the largest gap between the edge and the target, results[1]
 * the largest angle (degrees, 0 to 90) between the face's normal and the
 * nearest target face's normal (0 without target faces).  0 when the gap
 * is within the part's distance tolerance and, with check_option_1 1, the
 * angle within its angle tolerance; -5 otherwise and for any failure (a
 * null record or results pointer, a record the conversion refuses).
 *
 * ZY_MODL_matchedge_ask_data allocates the record (and its targets), the
 * caller's, released with ZY_MODL_matchedge_free_data (a null record does
 * nothing); *data is null on any failure: 1 a null data pointer, 2 a tag
 * that names no object, 875233 an object that is no match-edge feature.
 *
 * All levels; no initialisation check. */
#ifndef ZY_MODL_MATCHEDGE_H_INCLUDED
#define ZY_MODL_MATCHEDGE_H_INCLUDED

#include "zy_types.h"

ZY_BEGIN_C

typedef struct ZY_MODL_matchedge_data_s {
    zy_tag_t edge;
    int target_type;
    int settings_a[4];
    zy_tag_t plane;
    int num_targets;
    zy_tag_t *targets;
    int settings_b[2];
    double values[6];
    int settings_c[6];
    zy_tag_t direction;
    int settings_d[4];
} ZY_MODL_matchedge_data_t, *ZY_MODL_matchedge_data_p_t;

int ZY_MODL_matchedge_create_feature(ZY_MODL_matchedge_data_p_t data, zy_tag_t *feature);
int ZY_MODL_matchedge_edit_feature(ZY_MODL_matchedge_data_p_t data, zy_tag_t feature);
int ZY_MODL_matchedge_check(ZY_MODL_matchedge_data_p_t data, int check_option_1, int check_option_2,
                            double *results);
/* *data: the caller's, released with ZY_MODL_matchedge_free_data. */
int ZY_MODL_matchedge_ask_data(zy_tag_t feature, ZY_MODL_matchedge_data_p_t *data);
void ZY_MODL_matchedge_free_data(ZY_MODL_matchedge_data_p_t data);

ZY_END_C

#endif
