/* Weights: a 100 x 50 x 20 mm steel block (7.83 g/cm^3) weighed by the
 * kernel, then 1 kg asserted for its part and read back; the block compared
 * with a copy that has a hole. */
#include <stdio.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_mdlcmp.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_weight.h"

/* The block's part against a copy with a hole of diameter 10 through it. */
static int demo_weight_compare(const char *dir, zy_tag_t part, zy_tag_t block) {
    static const double ident[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    char name[ZY_PART_MAX_NAME + 1];
    double corner[3] = {0, 0, 0}, origin[3] = {50, 25, -1}, dir_z[3] = {0, 0, 1};
    char *edges[3] = {(char *)"100", (char *)"50", (char *)"20"};
    zy_tag_t copy = NULL_TAG, feature = NULL_TAG, body = NULL_TAG, hole = NULL_TAG;
    ZY_MODL_compare_data_t data;
    int s, i;
    (void)block;
    snprintf(name, sizeof name, "%s/weight_hole.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(name, ZY_PART_METRIC, &copy)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block1", ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &feature)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(feature, &body)) != 0 ||
        demo_check("ZY_MODL_create_cylinder", ZY_MODL_create_cylinder(ZY_SIGN_SUBTRACT, body, origin, (char *)"22",
                                                                      (char *)"10", dir_z, &hole)) != 0)
        return 1;
    if (demo_check("ZY_MODL_model_compare", ZY_MODL_model_compare(part, NULL_TAG, ident, copy, NULL_TAG, ident, 1, 0,
                                                                  0.0, 0, 0, 0, &data)) != 0)
        return 1;
    for (s = 0; s < 2; ++s)
        for (i = 0; i < data.side[s].faces.count; ++i)
            printf("compare: part %d face %u change %d, area %.2f (other side %.2f)\n", s + 1,
                   (unsigned)data.side[s].faces.entries[i].object, data.side[s].faces.entries[i].change,
                   data.side[s].faces.entries[i].measure1, data.side[s].faces.entries[i].measure2);
    return demo_check("ZY_MODL_free_compare_data", ZY_MODL_free_compare_data(&data));
}

int demo_weight(const char *dir) {
    char name[ZY_PART_MAX_NAME + 1];
    double corner[3] = {0, 0, 0};
    char *edges[3] = {(char *)"100", (char *)"50", (char *)"20"};
    zy_tag_t part = NULL_TAG, feature = NULL_TAG;
    ZY_WEIGHT_props_t props, mine, got;
    ZY_WEIGHT_exceptions_t exceptions;
    snprintf(name, sizeof name, "%s/weight.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(name, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_MODL_create_block1", ZY_MODL_create_block1(ZY_SIGN_NONE, corner, edges, &feature)) != 0)
        return 1;
    if (demo_check("ZY_WEIGHT_init_exceptions", ZY_WEIGHT_init_exceptions(&exceptions)) != 0) return 1;
    if (demo_check("ZY_WEIGHT_estab_part_props",
                   ZY_WEIGHT_estab_part_props(part, 1.0, 1, ZY_WEIGHT_kg_mm, &props, &exceptions)) != 0)
        return 1;
    ZY_WEIGHT_free_exceptions(&exceptions);
    printf("\nweights: the block weighs %.3f kg (volume %.0f mm^3, centre %.0f %.0f %.0f, Izz %.2f kg mm^2)\n",
           props.mass, props.volume, props.centre_of_mass[0], props.centre_of_mass[1], props.centre_of_mass[2],
           props.inertia[2]);
    mine = props;
    mine.cache_state = 2;
    mine.mass = 1.0;
    mine.mass_state = 2;
    mine.volume_state = 2;
    mine.density_state = 6;
    mine.density = mine.mass / mine.volume;
    mine.area_state = mine.centre_state = mine.inertia_state = 2;
    if (demo_check("ZY_WEIGHT_assert_part_props", ZY_WEIGHT_assert_part_props(part, &mine)) != 0) return 1;
    if (demo_check("ZY_WEIGHT_ask_props", ZY_WEIGHT_ask_props(part, ZY_WEIGHT_lb_in, &got)) != 0) return 1;
    printf("weights: asserted 1 kg, read back as %.4f lb (cache state %d)\n", got.mass, got.cache_state);
    return demo_weight_compare(dir, part, feature) | demo_check("ZY_PART_close_all", ZY_PART_close_all());
}
