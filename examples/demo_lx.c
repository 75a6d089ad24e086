/* A knowledge model: a class file of brackets with a child list of holes,
 * its rules evaluated and printed, one overridden; then a block whose
 * length is an expression that a rule on the root drives. */
#include <stdio.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_lx.h"
#include "zy_modl.h"
#include "zy_modl_exp.h"
#include "zy_part.h"

static const char *const kBracket =
    "/// A flat bracket with a row of holes.\n"
    "class Bracket {\n"
    "  parameter number width [Length] = 120;\n"
    "  parameter integer holes = 4;\n"
    "  number height [Length] = width / 3;\n"
    "  number plate_area [Area] = width * height - sum_of(row, #area);\n"
    "  child list row : Hole [holes] { diameter = 6 + index; }\n"
    "}\n"
    "class Hole {\n"
    "  parameter number diameter [Length] = 6;\n"
    "  number area [Area] = pi() * diameter ^ 2 / 4;\n"
    "}\n";

/* Prints a rule's value as its text form. */
static int print_rule(const char *chain) {
    char *text = NULL;
    if (demo_check(chain, ZY_LX_evaluate_rule_to_string(chain, &text)) != 0) return 1;
    printf("  %-28s = %s\n", chain, text);
    ZY_free(text);
    return 0;
}

int demo_lx_write_class(const char *folder, const char *name, const char *text) {
    char file[ZY_PART_MAX_NAME + 16];
    FILE *f;
    snprintf(file, sizeof file, "%s/%s.dfa", folder, name);
    f = fopen(file, "w");
    if (!f) return 1;
    fputs(text, f);
    fclose(f);
    return 0;
}

void demo_lx_end(const char *part_file, const char *folder, const char *name) {
    char file[ZY_PART_MAX_NAME + 16];
    char *none[1] = {NULL};
    ZY_PART_close_all();
    remove(part_file);
    ZY_LX_set_user_class_dir(none, 0);
    snprintf(file, sizeof file, "%s/%s.dfa", folder, name);
    remove(file);
}

int demo_lx(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1], *dirs[1], *path = NULL, *unit = NULL;
    double origin[3] = {0, 0, 0}, len = 0;
    char length[] = "len=100", width[] = "50", height[] = "20";
    char *edges[3];
    zy_tag_t part = NULL_TAG, block = NULL_TAG;
    ZY_LX_value_t value = NULL;
    int status = 0;

    printf("\nknowledge rules:\n");
    if (demo_lx_write_class(dir, "Bracket", kBracket) != 0) return 1;
    dirs[0] = (char *)dir;
    if (demo_check("ZY_LX_set_user_class_dir", ZY_LX_set_user_class_dir(dirs, 1)) != 0) return 1;
    if (demo_check("ZY_LX_ask_user_class_dir", ZY_LX_ask_user_class_dir(&path)) != 0) return 1;
    printf("  class directories: %s\n", path);
    ZY_free(path);

    snprintf(file, sizeof file, "%s/demo_rules.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_LX_init_part", ZY_LX_init_part(part)) != 0) return 1;
    if (demo_check("ZY_LX_create_rule", ZY_LX_create_rule(NULL, "bracket", "Child", "Bracket", NULL)) != 0) return 1;
    status = print_rule("Root:bracket:width") || print_rule("Root:bracket:height") ||
             print_rule("Root:bracket:row:2:diameter") || print_rule("Root:bracket:plate_area");
    if (status != 0) return 1;

    /* Overriding a parameter recomputes what read it, and nothing else. */
    printf("  holes = 6, width = 150:\n");
    if (demo_check("ZY_LX_create_rule", ZY_LX_create_rule("Root:bracket:", "holes", "integer", "6", NULL)) != 0 ||
        demo_check("ZY_LX_create_rule", ZY_LX_create_rule("Root:bracket:", "width", "number", "150", NULL)) != 0)
        return 1;
    if (print_rule("Root:bracket:plate_area") != 0) return 1;
    if (demo_check("ZY_LX_evaluate_rule", ZY_LX_evaluate_rule("Root:bracket:plate_area", &value)) == 0) {
        char *measure = NULL;
        if (ZY_LX_ask_measure_of_value(value, &measure) == 0 && ZY_LX_ask_base_unit_of_measure("Length", &unit) == 0)
            printf("  plate_area is an %s (lengths in %s)\n", measure, unit);
        ZY_LX_free_rule_value(value);
    }

    /* A block whose length is the expression len, driven by a rule. */
    edges[0] = length;
    edges[1] = width;
    edges[2] = height;
    if (demo_check("ZY_MODL_create_block1", ZY_MODL_create_block1(ZY_SIGN_NONE, origin, edges, &block)) != 0)
        return 1;
    if (demo_check("ZY_LX_create_rule",
                   ZY_LX_create_rule(NULL, "len", "number", "bracket:width + bracket:holes * 10", NULL)) != 0)
        return 1;
    if (demo_check("ZY_MODL_eval_exp", ZY_MODL_eval_exp("len", &len)) != 0) return 1;
    printf("  rule len = bracket:width + bracket:holes * 10 drives the expression: len = %g\n", len);

    demo_lx_end(file, dir, "Bracket");
    return 0;
}
