/* Coordinate systems and views from a user program: a coordinate system
 * made the work coordinate system, a point mapped into it and back, and the
 * views and layout of a new part listed by name. */
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_csys.h"
#include "zy_legacy_view.h"
#include "zy_part.h"

static void print_views(void) {
    zy_counted_name_t name;
    zy_tag_t layout = NULL_TAG;
    int kind = ZY_LEGACY_VIEW_MODEL, status = 0, seq = 0, work = 0;

    memset(&name, 0, sizeof name);
    printf("  views:");
    for (;;) {
        zy0640__next_view_name(&kind, &name, &status);
        if (status != 0 || name.length == 0) break;
        printf(" %.*s", (int)name.length, name.text);
    }
    printf("\n");
    if (zq0640("", ZY_LEGACY_VIEW_LAYOUT, &layout, &seq, &work) == 0) {
        zy0642(&layout, &name);
        printf("  current layout: %.*s\n", (int)name.length, name.text);
    }
}

int demo_csys(const char *dir) {
    /* A quarter turn about Z: the X axis along absolute Y. */
    static const double rows[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    static const double origin[3] = {10, 20, 30};
    static const double absolute[3] = {7, 24, 29};
    char file[ZY_PART_MAX_NAME + 1];
    double in_wcs[3], back[3];
    zy_tag_t part = NULL_TAG, matrix = NULL_TAG, csys = NULL_TAG, wcs = NULL_TAG;
    int status = 1;

    if (!dir || strlen(dir) + 16 > ZY_PART_MAX_NAME) return 1;
    snprintf(file, sizeof file, "%s/demo_csys.prt", dir);
    if (demo_check("ZY_initialize", ZY_initialize()) != 0) return 1;

    printf("\ncoordinate systems and views:\n");
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) goto done;
    if (demo_check("ZY_CSYS_create_matrix", ZY_CSYS_create_matrix(rows, &matrix)) != 0) goto done;
    if (demo_check("ZY_CSYS_create_csys", ZY_CSYS_create_csys(origin, matrix, &csys)) != 0) goto done;
    if (demo_check("ZY_CSYS_set_wcs", ZY_CSYS_set_wcs(csys)) != 0) goto done;
    ZY_CSYS_ask_wcs(&wcs);
    printf("  work coordinate system at (%g, %g, %g), turned a quarter about Z\n", origin[0], origin[1], origin[2]);
    if (demo_check("ZY_CSYS_map_point",
                   ZY_CSYS_map_point(ZY_CSYS_ROOT_COORDS, absolute, ZY_CSYS_ROOT_WCS_COORDS, in_wcs)) != 0)
        goto done;
    if (demo_check("ZY_CSYS_map_point",
                   ZY_CSYS_map_point(ZY_CSYS_ROOT_WCS_COORDS, in_wcs, ZY_CSYS_ROOT_COORDS, back)) != 0)
        goto done;
    printf("  absolute (%g, %g, %g) is (%g, %g, %g) in the work coordinate system\n", absolute[0], absolute[1],
           absolute[2], in_wcs[0], in_wcs[1], in_wcs[2]);
    printf("  and maps back to (%g, %g, %g)\n", back[0], back[1], back[2]);
    print_views();
    status = demo_check("ZY_PART_close_all", ZY_PART_close_all());

done:
    if (demo_check("ZY_terminate", ZY_terminate()) != 0) return 1;
    return status;
}
