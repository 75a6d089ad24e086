/* Semantic product data: a company-data definition over a block, its
 * attribute printed, the company name set under a title in capitals, a
 * business modifier from a class file, an instance with one leader, then
 * saved, reopened and printed again. */
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_lx.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_pd.h"

static int demo_pd_print(zy_tag_t part) {
    zy_tag_t *defs = NULL, *mods = NULL;
    int n = 0, m = 0, i;
    ZY_PD_product_definition_s *d = NULL;
    if (demo_check("ZY_PD_ask_product_definitions", ZY_PD_ask_product_definitions(part, &defs, &n)) != 0 || n != 1)
        return 1;
    if (demo_check("ZY_PD_ask_product_definition_data", ZY_PD_ask_product_definition_data(defs[0], &d)) != 0) {
        ZY_free(defs);
        return 1;
    }
    printf("  definition \"%s\" over %d object(s), attribute class %s\n", d->name, d->num_geometry,
           d->attributes[0].class_name);
    for (i = 0; i < d->attributes[0].num_values; ++i)
        printf("    %-16s = \"%s\"\n", d->attributes[0].values[i].title, d->attributes[0].values[i].string_value);
    for (i = 0; i < d->attributes[0].num_business_modifiers; ++i)
        printf("    modifier \"%s\"\n", d->attributes[0].business_modifiers[i].name);
    ZY_PD_free_product_definition_data(&d);
    if (ZY_PD_ask_product_definitions_instances(defs[0], &mods, &m) == 0) {
        printf("    %d instance(s)\n", m);
        ZY_free(mods);
    }
    ZY_free(defs);
    return 0;
}

int demo_pd(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1], *dirs[1];
    double origin[3] = {0, 0, 0};
    char l[] = "40", w[] = "30", h[] = "10", *edges[3];
    zy_tag_t part = NULL_TAG, block = NULL_TAG, body = NULL_TAG, def = NULL_TAG, *atts = NULL;
    ZY_PD_attribute_s att;
    ZY_PD_attribute_value_s value;
    ZY_PD_product_definition_s data;
    ZY_PART_load_status_s status;
    ZY_PD_instance_s inst;
    ZY_PD_leader_s leader;
    zy_tag_t placed = NULL_TAG;
    int n = 0, rc = 0;

    printf("\nproduct definitions:\n");
    if (demo_lx_write_class(dir, "Approval",
                            "class Approval extends BusinessModifier { integer type = 2; }\n") != 0)
        return 1;
    dirs[0] = (char *)dir;
    if (demo_check("ZY_LX_set_user_class_dir", ZY_LX_set_user_class_dir(dirs, 1)) != 0) return 1;
    snprintf(file, sizeof file, "%s/demo_pd.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    edges[0] = l;
    edges[1] = w;
    edges[2] = h;
    if (demo_check("ZY_MODL_create_block1", ZY_MODL_create_block1(ZY_SIGN_NONE, origin, edges, &block)) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(block, &body)) != 0)
        return 1;

    ZY_PD_init_attribute(&att);
    att.type = 5;
    att.class_name = (char *)"CompanyData";
    memset(&value, 0, sizeof value);
    value.type = 2;
    value.title = (char *)"COMPANY NAME";
    value.string_value = (char *)"Acme Tools";
    att.values = &value;
    att.num_values = 1;
    ZY_PD_init_product_definition(&data);
    data.name = (char *)"Bracket data";
    data.geometry = &body;
    data.num_geometry = 1;
    data.attributes = &att;
    data.num_attributes = 1;
    if (demo_check("ZY_PD_create_product_definition", ZY_PD_create_product_definition(&data, &def)) != 0) return 1;
    if (demo_check("ZY_PD_ask_product_attributes", ZY_PD_ask_product_attributes(def, &atts, &n)) != 0) return 1;
    rc = demo_check("ZY_PD_add_business_process_modifier", ZY_PD_add_business_process_modifier(atts[0], "Approval"));
    ZY_free(atts);
    if (rc != 0) return 1;

    /* Placed in the model with one leader from (50, 0, 0) to a corner of the block. */
    ZY_PD_init_instance(&inst);
    ZY_PD_init_leader(&leader);
    leader.attach_point.point[0] = 50;
    leader.segment_point.point[0] = 40;
    leader.segment_point.point[1] = 30;
    inst.origin[0] = 50;
    inst.leaders = &leader;
    inst.num_leaders = 1;
    if (demo_check("ZY_PD_create_instance", ZY_PD_create_instance(def, &inst, &placed)) != 0) return 1;
    if (demo_pd_print(part) != 0) return 1;

    printf("  saved and reopened:\n");
    if (demo_check("ZY_PART_save", ZY_PART_save()) != 0 || demo_check("ZY_PART_close_all", ZY_PART_close_all()) != 0)
        return 1;
    rc = ZY_PART_open(file, &part, &status);
    ZY_PART_free_load_status(&status);
    if (demo_check("ZY_PART_open", rc) != 0 || demo_pd_print(part) != 0) return 1;
    demo_lx_end(file, dir, "Approval");
    return 0;
}
