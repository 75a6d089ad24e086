/* Demo section: assembly structure controls.  A frame holding a plate and
 * a pin: the plate exploded away from the frame, the pin suppressed, a
 * family of pins whose row becomes an instance, and a where-used report of
 * the pin's file read from the folder without loading anything. */
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_assem.h"
#include "zy_attr.h"
#include "zy_core.h"
#include "zy_fam.h"
#include "zy_part.h"

static const char *const demo_struct_files[] = {"pin.prt", "plate.prt", "frame.prt"};

static void demo_struct_file(const char *dir, const char *name, char out[ZY_PART_MAX_NAME + 1]) {
    snprintf(out, ZY_PART_MAX_NAME + 1, "%s/%s", dir, name);
}

static int demo_struct_add(zy_tag_t parent, const char *file, double x, double y, double z, const char *name,
                           zy_tag_t *instance) {
    double origin[3];
    const double csys[6] = {1, 0, 0, 0, 1, 0};
    ZY_PART_load_status_s load_status;
    int status;
    origin[0] = x;
    origin[1] = y;
    origin[2] = z;
    status = ZY_ASSEM_add_part_to_assembly(parent, file, "", name, origin, csys, 1, instance, &load_status);
    ZY_PART_free_load_status(&load_status);
    return demo_check("ZY_ASSEM_add_part_to_assembly", status);
}

/* The pin's family: a size and a part number per row; row 1 applied to
 * the pin part. */
static int demo_struct_family(void) {
    ZY_FAM_attribute_data_s size = {0, "SIZE", "M6"}, number = {2, "DB_PART_NO", ""}, name = {3, "OS_PART_NAME", ""};
    zy_tag_t attributes[3], family = NULL_TAG, instance = NULL_TAG;
    ZY_FAM_family_data_s data;
    const char *row0[3] = {"M6", "PIN-06", "pin 6"}, *row1[3] = {"M8", "PIN-08", "pin 8"};
    ZY_FAM_member_data_s member;
    ZY_FAM_family_data_s back;
    int row = -1;
    zy_tag_t work = ZY_ASSEM_ask_work_part();
    ZY_ATTR_value_t value;
    char text[ZY_ATTR_MAX_STRING_LEN + 1];

    if (demo_check("ZY_FAM_create_attribute", ZY_FAM_create_attribute(&size, &attributes[0])) != 0) return 1;
    if (demo_check("ZY_FAM_create_attribute", ZY_FAM_create_attribute(&number, &attributes[1])) != 0) return 1;
    if (demo_check("ZY_FAM_create_attribute", ZY_FAM_create_attribute(&name, &attributes[2])) != 0) return 1;
    data.name = "pins";
    data.attribute_count = 3;
    data.member_count = 0;
    data.attributes = attributes;
    data.transferable = 0;
    if (demo_check("ZY_FAM_create_family", ZY_FAM_create_family(&data, &family)) != 0) return 1;
    member.value_count = 3;
    member.values = (char **)row0;
    if (demo_check("ZY_FAM_add_member", ZY_FAM_add_member(family, &member, &row)) != 0) return 1;
    member.values = (char **)row1;
    if (demo_check("ZY_FAM_add_member", ZY_FAM_add_member(family, &member, &row)) != 0) return 1;
    if (demo_check("ZY_FAM_create_instance", ZY_FAM_create_instance(family, row, &instance)) != 0) return 1;
    if (demo_check("ZY_FAM_ask_family_data", ZY_FAM_ask_family_data(family, &back)) != 0) return 1;
    value.type = ZY_ATTR_string;
    value.value.string = text;
    text[0] = '\0';
    ZY_ATTR_read_value(work, "DB_PART_NO", ZY_ATTR_string, &value);
    printf("  family \"%s\": %d attributes, %d rows, transferable = %d; row %d made an instance: part number %s\n",
           back.name, back.attribute_count, back.member_count, back.transferable, row, text);
    ZY_FAM_free_family_data(&back);
    return 0;
}

int demo_struct(const char *dir) {
    char pin[ZY_PART_MAX_NAME + 1], plate[ZY_PART_MAX_NAME + 1], frame[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, plate_inst = NULL_TAG, pin_inst = NULL_TAG, explosion = NULL_TAG;
    zy_tag_t root, plate_occ, pin_occ;
    const double away[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 40, 0, 0, 0, 1};
    double t[16];
    int state = 0, status = 1, statuses[1];
    uint8_t suppressed = 0;
    ZY_PART_load_status_s report;
    size_t i;

    demo_struct_file(dir, "pin.prt", pin);
    demo_struct_file(dir, "plate.prt", plate);
    demo_struct_file(dir, "frame.prt", frame);
    if (demo_check("ZY_initialize", ZY_initialize()) != 0) return 1;

    printf("\nassembly structure:\n");
    if (demo_check("ZY_PART_new", ZY_PART_new(pin, ZY_PART_METRIC, &part)) != 0) goto done;
    if (demo_struct_family() != 0) goto done;
    if (demo_check("ZY_PART_save", ZY_PART_save()) != 0) goto done;
    if (demo_check("ZY_PART_new", ZY_PART_new(plate, ZY_PART_METRIC, &part)) != 0) goto done;
    if (demo_check("ZY_PART_save", ZY_PART_save()) != 0) goto done;
    if (demo_check("ZY_PART_new", ZY_PART_new(frame, ZY_PART_METRIC, &part)) != 0) goto done;
    if (demo_struct_add(part, plate, 0, 0, 10, "plate", &plate_inst) != 0) goto done;
    if (demo_struct_add(part, pin, 5, 5, 0, "pin", &pin_inst) != 0) goto done;

    root = ZY_ASSEM_ask_root_part_occ(part);
    plate_occ = ZY_ASSEM_ask_part_occ_of_inst(root, plate_inst);
    pin_occ = ZY_ASSEM_ask_part_occ_of_inst(root, pin_inst);
    if (demo_check("ZY_ASSEM_create_explosion", ZY_ASSEM_create_explosion(part, "apart", &explosion)) != 0) goto done;
    if (demo_check("ZY_ASSEM_explode_component", ZY_ASSEM_explode_component(explosion, plate_occ, away)) != 0)
        goto done;
    if (demo_check("ZY_ASSEM_ask_comp_explosion", ZY_ASSEM_ask_comp_explosion(explosion, plate_occ, &state, t)) != 0)
        goto done;
    printf("  plate exploded (state %d) to z = %g; in the assembly it stays at z = ", state, t[11]);
    ZY_ASSEM_ask_transform_of_occ(plate_occ, t);
    printf("%g\n", t[11]);

    if (demo_check("ZY_ASSEM_suppress_instances", ZY_ASSEM_suppress_instances(1, &pin_inst, statuses)) != 0)
        goto done;
    ZY_ASSEM_ask_part_occ_suppress_state(pin_occ, &suppressed, NULL);
    printf("  pin suppressed: its occurrence reports %d\n", suppressed);
    if (demo_check("ZY_PART_save", ZY_PART_save()) != 0) goto done;
    if (demo_check("ZY_PART_close_all", ZY_PART_close_all()) != 0) goto done;

    if (demo_check("ZY_ASSEM_where_used_report", ZY_ASSEM_where_used_report(pin, NULL, 1, 1, &report)) != 0)
        goto done;
    printf("  where is pin.prt used (nothing loaded: %d parts):\n", ZY_PART_ask_num_parts());
    for (i = 0; i < (size_t)report.n_parts; ++i)
        printf("    %s (code %d)\n", strrchr(report.file_names[i], '/') + 1, report.statuses[i]);
    ZY_PART_free_load_status(&report);
    status = 0;
done:
    ZY_PART_close_all();
    for (i = 0; i < sizeof demo_struct_files / sizeof demo_struct_files[0]; ++i) {
        char file[ZY_PART_MAX_NAME + 1];
        demo_struct_file(dir, demo_struct_files[i], file);
        remove(file);
    }
    ZY_terminate();
    return status;
}
