/* A rule that calls a C function of a user library: the class file of the
 * "gauge" application declares the function, the library lies in the
 * "gauge" folder of an application folder (the host setting
 * ZYHOST_APPLICATION_DIRS), and the rule's value is the function's. */
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_lx.h"
#include "zy_part.h"

static const char *const kPipe =
    "external number wall_thickness(pressure, diameter) from \"gauge_functions\" symbol \"demo_wall_thickness\";\n"
    "class Pipe {\n"
    "  parameter number pressure = 10;\n"
    "  parameter number diameter [Length] = 200;\n"
    "  number wall [Length] = wall_thickness(pressure, diameter);\n"
    "}\n";

int demo_lx_extern(const char *dir) {
    char gauge[ZY_PART_MAX_NAME + 1], file[ZY_PART_MAX_NAME + 16], *dirs[1], *text = NULL;
    zy_tag_t part = NULL_TAG;
    int status = 0;

    printf("\na rule calling a library function:\n");
    /* The library was built into the application folder's "gauge" folder;
     * the class file lies in a "gauge" folder of its own. */
    setenv("ZYHOST_APPLICATION_DIRS", ZY_DEMO_APPLICATION_DIR, 1);
    snprintf(gauge, sizeof gauge, "%s/gauge", dir);
    if (mkdir(gauge, 0700) != 0) return 1;
    if (demo_lx_write_class(gauge, "Pipe", kPipe) != 0) return 1;
    dirs[0] = gauge;
    if (demo_check("ZY_LX_set_user_class_dir", ZY_LX_set_user_class_dir(dirs, 1)) != 0) return 1;

    snprintf(file, sizeof file, "%s/demo_pipe.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0 ||
        demo_check("ZY_LX_init_part", ZY_LX_init_part(part)) != 0 ||
        demo_check("ZY_LX_create_rule", ZY_LX_create_rule(NULL, "pipe", "Child", "Pipe", NULL)) != 0)
        status = 1;
    if (status == 0 &&
        demo_check("ZY_LX_evaluate_rule_to_string", ZY_LX_evaluate_rule_to_string("Root:pipe:wall", &text)) == 0) {
        printf("  application folder: %s\n", ZY_DEMO_APPLICATION_DIR);
        printf("  Root:pipe:wall = wall_thickness(10, 200) from gauge/gauge_functions.so = %s\n", text);
        ZY_free(text);
    } else {
        status = 1;
    }
    demo_lx_end(file, gauge, "Pipe");
    rmdir(gauge);
    unsetenv("ZYHOST_APPLICATION_DIRS");
    return status;
}
