/* Quilts: a free-form sheet laid over target faces.
 *
 * A driver (a surface through two families of curves given as string
 * lists, or a B-surface face) is sampled on a grid; each point is
 * projected onto the target faces along `vector` or along the driver's
 * normal (the nearest target face that way, or when there is none the
 * other way; along the normal the projection is moved by the projection
 * value along it), and a bicubic B-spline sheet is fitted through the
 * projections.  Types: 1 curves and vector, 2 curves and projection value,
 * 3 driver face and vector, 4 driver face and projection value, 5 the
 * driver face refitted within the fit tolerance (no targets).
 *
 * `option` 0 to 3 sets the grid: 20, 40, 80 or 160 points along each
 * direction of the driver.  `tolerances` are four value texts
 * (expressions of the work part): the distance of the sheet from each
 * projected point, the angle (degrees) between its normal and the target's
 * there, the fit (the distance of the sheet from the projection of each
 * grid cell's centre) and the smoothness (the largest turn of its normal,
 * degrees, between neighbouring grid points).  Each must be above 0, the
 * angle at most 90 and the smoothness at most 180, else 875036.  Each
 * string of a driver family holds one curve; a family has at least two.
 *
 * Create and edit (1105012 without a part, 1105000 uninitialised, 1105006
 * for an edit of no quilt): 1105005 for an option outside 0 to 3, a family
 * of fewer than two strings or a string that is not one curve, a driver
 * that is no B-surface face (a sheet of one face stands for its face), a
 * zero vector, no targets (types 1 to 4), a target that is no face (or
 * sheet of one face), a tolerance or projection value text that does not
 * evaluate; 875036 as above.  The record's targets are replaced by the
 * faces they stand for.  Builder refusals: 875124 a grid point whose
 * projection meets no target, 875047 no fit or a fit beyond its tolerance,
 * 875128 the distance, 875126 the angle, 875127 the smoothness, 875052
 * anything else; the model is rolled back.  `builder_info` receives the
 * number of points projected.
 *
 * ZY_MODL_ask_quilt allocates the record of the feature's type (its texts,
 * targets and string lists too), released with ZY_MODL_free_quilt; 1105004
 * for a feature that is no quilt.
 *
 * All levels. */
#ifndef ZY_MODL_QUILT_H_INCLUDED
#define ZY_MODL_QUILT_H_INCLUDED

#include "zy_modl_list.h"
#include "zy_types.h"

ZY_BEGIN_C

typedef struct ZY_MODL_quilt_type1_s {
    int option;
    int num_targets;
    zy_tag_t *targets;
    char *tolerances[4];
    double vector[3];
    string_list *curves_1;
    string_list *curves_2;
} ZY_MODL_quilt_type1_t, *ZY_MODL_quilt_type1_p_t;

typedef struct ZY_MODL_quilt_type2_s {
    int option;
    int num_targets;
    zy_tag_t *targets;
    char *tolerances[4];
    char *projection_value;
    string_list *curves_1;
    string_list *curves_2;
} ZY_MODL_quilt_type2_t, *ZY_MODL_quilt_type2_p_t;

typedef struct ZY_MODL_quilt_type3_s {
    int option;
    int num_targets;
    zy_tag_t *targets;
    char *tolerances[4];
    double vector[3];
    zy_tag_t driver;
} ZY_MODL_quilt_type3_t, *ZY_MODL_quilt_type3_p_t;

typedef struct ZY_MODL_quilt_type4_s {
    int option;
    int num_targets;
    zy_tag_t *targets;
    char *tolerances[4];
    char *projection_value;
    zy_tag_t driver;
} ZY_MODL_quilt_type4_t, *ZY_MODL_quilt_type4_p_t;

typedef struct ZY_MODL_quilt_type5_s {
    zy_tag_t driver;
    char *tolerances[4];
} ZY_MODL_quilt_type5_t, *ZY_MODL_quilt_type5_p_t;

typedef union ZY_MODL_quilt_data_u {
    ZY_MODL_quilt_type1_p_t type1;
    ZY_MODL_quilt_type2_p_t type2;
    ZY_MODL_quilt_type3_p_t type3;
    ZY_MODL_quilt_type4_p_t type4;
    ZY_MODL_quilt_type5_p_t type5;
} ZY_MODL_quilt_data_u, *ZY_MODL_quilt_data_p_u;

int ZY_MODL_ask_quilt_type(zy_tag_t feature, int *type);
int ZY_MODL_ask_quilt(zy_tag_t feature, int *type, ZY_MODL_quilt_data_p_u data);
int ZY_MODL_create_quilt(int type, ZY_MODL_quilt_data_p_u data, zy_tag_t *feature, int *builder_info);
int ZY_MODL_edit_quilt(int type, ZY_MODL_quilt_data_p_u data, zy_tag_t feature);
int ZY_MODL_free_quilt(int type, ZY_MODL_quilt_data_p_u data);

ZY_END_C

#endif
