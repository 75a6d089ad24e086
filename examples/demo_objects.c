/* Demo section: object services.  Groups a layer category, names, colours
 * and attributes the group, gives the part an attribute, saves, reads the
 * part attributes from the file without opening it, reopens the part and
 * prints what came back. */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_attr.h"
#include "zy_core.h"
#include "zy_group.h"
#include "zy_layer.h"
#include "zy_obj.h"
#include "zy_part.h"

static int print_object(zy_tag_t object) {
    char name[ZY_OBJ_NAME_BUFSIZE];
    char text[ZY_ATTR_MAX_STRING_LEN + 1];
    ZY_OBJ_disp_props_t props;
    ZY_ATTR_value_t value;
    if (demo_check("ZY_OBJ_ask_name", ZY_OBJ_ask_name(object, name)) != 0) return 1;
    if (demo_check("ZY_OBJ_ask_display_properties", ZY_OBJ_ask_display_properties(object, &props)) != 0) return 1;
    value.value.string = text;
    if (demo_check("ZY_ATTR_read_value", ZY_ATTR_read_value(object, "MATERIAL", ZY_ATTR_string, &value)) != 0)
        return 1;
    printf("  %s: colour %d, layer %d, font %d, MATERIAL = %s\n", name, props.color, props.layer, props.font,
           value.type == ZY_ATTR_string ? text : "(none)");
    return 0;
}

int demo_objects(const char *dir) {
    char file[512];
    zy_tag_t part = NULL_TAG, category = NULL_TAG, group = NULL_TAG, part_attrs = NULL_TAG;
    ZY_LAYER_category_info_t info;
    ZY_ATTR_value_t value;
    ZY_ATTR_part_attr_t *list = NULL;
    ZY_PART_load_status_s status;
    int count = 0, i;

    printf("\nobject services:\n");
    snprintf(file, sizeof file, "%s/demo_objects.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;

    memset(&info, 0, sizeof info);
    strcpy(info.name, "DEMO LAYERS");
    info.layer_mask[9] = 1;
    strcpy(info.descr, "layers of the demo");
    if (demo_check("ZY_LAYER_create_category", ZY_LAYER_create_category(&info, &category)) != 0) return 1;
    if (demo_check("ZY_GROUP_create_group", ZY_GROUP_create_group(&category, 1, &group)) != 0) return 1;
    if (demo_check("ZY_OBJ_set_name", ZY_OBJ_set_name(group, "demo group")) != 0) return 1;
    if (demo_check("ZY_OBJ_set_color", ZY_OBJ_set_color(group, 186)) != 0) return 1;
    if (demo_check("ZY_OBJ_set_font", ZY_OBJ_set_font(group, 3)) != 0) return 1;
    value.type = ZY_ATTR_string;
    value.value.string = "steel";
    if (demo_check("ZY_ATTR_assign", ZY_ATTR_assign(group, "MATERIAL", value)) != 0) return 1;
    if (demo_check("ZY_ATTR_ask_part_attribute", ZY_ATTR_ask_part_attribute(&part_attrs)) != 0) return 1;
    value.value.string = "demo project";
    if (demo_check("ZY_ATTR_assign", ZY_ATTR_assign(part_attrs, "PROJECT", value)) != 0) return 1;
    printf("  made and saved:\n");
    if (print_object(group) != 0) return 1;
    if (demo_check("ZY_PART_save", ZY_PART_save()) != 0) return 1;
    if (demo_check("ZY_PART_close_all", ZY_PART_close_all()) != 0) return 1;

    if (demo_check("ZY_ATTR_ask_part_attrs_in_file", ZY_ATTR_ask_part_attrs_in_file(file, &count, &list)) != 0)
        return 1;
    printf("  part attributes in the file, read without opening it:\n");
    for (i = 0; i < count; ++i)
        printf("    %s = %s\n", list[i].title, list[i].value.type == ZY_ATTR_string ? list[i].string_value : "?");
    ZY_free(list);

    if (demo_check("ZY_PART_open", ZY_PART_open(file, &part, &status)) != 0) return 1;
    ZY_PART_free_load_status(&status);
    group = NULL_TAG;
    if (demo_check("ZY_OBJ_cycle_by_name", ZY_OBJ_cycle_by_name("DEMO GROUP", &group)) != 0 || group == NULL_TAG) {
        fprintf(stderr, "the group did not come back\n");
        return 1;
    }
    printf("  after reopening:\n");
    if (print_object(group) != 0) return 1;
    if (demo_check("ZY_PART_close_all", ZY_PART_close_all()) != 0) return 1;
    remove(file);
    return 0;
}
