/* A user program built against the installed package: opens the interface,
 * computes a cross product, creates and saves a part in the folder given as
 * its argument, closes the part and the interface. Prints what it did and
 * returns 0 only if every step worked. */
#include <stdio.h>
#include <string.h>

#include "zy_core.h"
#include "zy_part.h"
#include "zy_vec.h"

static int check(const char *what, int status) {
    if (status != 0) {
        char message[133];
        ZY_get_fail_message(status, message);
        fprintf(stderr, "consumer: %s failed: %d %s\n", what, status, message);
    }
    return status;
}

int main(int argc, char **argv) {
    const double x[3] = {1.0, 0.0, 0.0};
    const double y[3] = {0.0, 1.0, 0.0};
    double z[3];
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG;
    int failed = 0;

    if (argc != 2 || strlen(argv[1]) + 16 > ZY_PART_MAX_NAME) {
        fprintf(stderr, "usage: %s <folder for a part file>\n", argv[0]);
        return 2;
    }
    snprintf(file, sizeof file, "%s/consumer.prt", argv[1]);

    if (check("ZY_initialize", ZY_initialize()) != 0) return 1;

    ZY_VEC3_cross(x, y, z);
    printf("consumer: x cross y = (%g, %g, %g)\n", z[0], z[1], z[2]);
    if (z[0] != 0.0 || z[1] != 0.0 || z[2] != 1.0) {   /* exact for the unit axes */
        fprintf(stderr, "consumer: wrong cross product\n");
        failed = 1;
    }

    if (check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0 ||
        check("ZY_PART_save", ZY_PART_save()) != 0)
        failed = 1;
    else
        printf("consumer: saved %s, parts loaded: %d\n", file, ZY_PART_ask_num_parts());
    if (check("ZY_PART_close_all", ZY_PART_close_all()) != 0) failed = 1;

    if (check("ZY_terminate", ZY_terminate()) != 0) failed = 1;
    printf("consumer: %s\n", failed ? "FAILED" : "ok");
    return failed;
}
