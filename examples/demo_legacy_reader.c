/* The demo's part-file reader section: a part saved with named lines, a
 * line font set by name (zq502m) and read back (zq502a), and string
 * attributes on the part and on the lines; then the saved file walked by
 * the numbered reader without loading it as the work part: the header's
 * attributes (zq5093), every line (zy5094) with its name (zq5095) and
 * attributes (zq5096). */
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_attr.h"
#include "zy_curve.h"
#include "zy_legacy_objects.h"
#include "zy_obj.h"
#include "zy_part.h"

static int demo_reader_attribute(zy_tag_t object, const char *title, const char *text) {
    ZY_ATTR_value_t v;
    v.type = ZY_ATTR_string;
    v.value.string = (char *)text;
    return demo_check("ZY_ATTR_assign", ZY_ATTR_assign(object, title, v));
}

int demo_legacy_reader(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1];
    char font[ZY_LEGACY_FONT_NAME_SIZE];
    char title[ZY_READER_TITLE_SIZE], value[ZY_READER_VALUE_SIZE], name[ZY_READER_NAME_SIZE];
    const char *const fonts[3] = {"SOLID", "DASHED", "CENTERLINE"};
    const int line_type = 3;
    zy_tag_t part = NULL_TAG;
    int i, found = 0, status = 0, index = 0;

    printf("\npart-file reader:\n");
    snprintf(file, sizeof file, "%s/demo_legacy_reader.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_reader_attribute(part, "DESIGNER", "demo") != 0 || demo_reader_attribute(part, "REVISION", "B") != 0)
        return 1;
    for (i = 0; i < 3; ++i) {
        ZY_CURVE_line_t l = {{0, 10.0 * i, 0}, {50, 10.0 * i, 0}};
        zy_tag_t line = NULL_TAG;
        char line_name[16];
        if (demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&l, &line)) != 0) return 1;
        snprintf(line_name, sizeof line_name, "RAIL_%d", i + 1);
        if (demo_check("ZY_OBJ_set_name", ZY_OBJ_set_name(line, line_name)) != 0) return 1;
        if (demo_check("zq502m", zq502m(line, fonts[i])) != 0) return 1;
        if (demo_check("zq502a", zq502a(line, font)) != 0) return 1;
        printf("  %s drawn %s\n", line_name, font);
        if (demo_reader_attribute(line, "MATERIAL", i == 1 ? "steel" : "aluminium") != 0) return 1;
    }
    if (demo_check("ZY_PART_save", ZY_PART_save()) != 0) return 1;
    if (demo_check("ZY_PART_close", ZY_PART_close(part, 0, 2)) != 0) return 1;

    if (demo_check("zq5090", zq5090(file)) != 0) return 1;
    printf("  header:");
    for (;;) {
        if (demo_check("zq5093", zq5093(&index, title, value)) != 0) return 1;
        if (index == 0) break;
        printf(" %s=%s", title, value);
    }
    printf("\n");
    for (;;) {
        zy5094(&found, &line_type, &status);
        if (demo_check("zy5094", status) != 0) return 1;
        if (!found) break;
        if (demo_check("zq5095", zq5095(name)) != 0) return 1;
        printf("  %s:", name);
        for (;;) {
            if (demo_check("zq5096", zq5096(&index, title, value)) != 0) return 1;
            if (index == 0) break;
            printf(" %s=%s", title, value);
        }
        printf("\n");
    }
    zy5091(&status);
    return demo_check("zy5091", status);
}
