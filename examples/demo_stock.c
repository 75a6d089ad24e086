/* Stock: a 20 x 2 mm tube from the routing part library laid on an L path;
 * the body's volume against the tube's area times the centre line, the
 * stock's length and the YBC bend report of its centre line. */
#include <stdio.h>
#include <stdlib.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_modl.h"
#include "zy_part.h"
#include "zy_route.h"

static const char demo_stock_library[] =
    "<part_library version=\"1\">\n"
    "  <stock>\n"
    "    <charx title=\"PART_NAME\" type=\"string\" value=\"TUBE\"/>\n"
    "    <charx title=\"MEMBER_NAME\" type=\"string\" value=\"20x2\"/>\n"
    "    <charx title=\"OUTER_DIAMETER\" type=\"real\" value=\"20\"/>\n"
    "    <charx title=\"WALL_THICKNESS\" type=\"real\" value=\"2\"/>\n"
    "    <charx title=\"MATERIAL\" type=\"string\" value=\"steel\"/>\n"
    "  </stock>\n"
    "</part_library>\n";

static int demo_stock_write_library(const char *file) {
    FILE *f = fopen(file, "w");
    if (!f) return 1;
    fputs(demo_stock_library, f);
    return fclose(f) != 0;
}

int demo_stock(const char *dir) {
    static const double corners[3][3] = {{0, 0, 0}, {300, 0, 0}, {300, 400, 0}};
    char file[ZY_PART_MAX_NAME + 1], library[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, rcps[3], segments[2], data = NULL_TAG, cross = NULL_TAG, anchor = NULL_TAG;
    zy_tag_t stock = NULL_TAG, body = NULL_TAG;
    double props[47] = {0}, stats[13] = {0}, accuracy[11] = {0.99}, length = 0;
    ZY_ROUTE_bend_segment_info_t *info = NULL;
    ZY_ROUTE_bend_report_ybc_t *ybc = NULL;
    int i, status = 0;

    printf("\nstock:\n");
    snprintf(library, sizeof library, "%s/demo_plib.xml", dir);
    if (demo_stock_write_library(library) != 0) return 1;
    /* The host finds the library by its leaf inside the routing folders. */
    setenv("ZYHOST_ROUTING_DIRS", dir, 1);
    setenv("ZYHOST_ROUTING_PART_LIBRARY", "demo_plib.xml", 1);
    snprintf(file, sizeof file, "%s/demo_stock.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    for (i = 0; i < 3; ++i)
        if (demo_check("ZY_ROUTE_create_rcp_position", ZY_ROUTE_create_rcp_position(corners[i], &rcps[i])) != 0)
            return 1;
    for (i = 0; i < 2; ++i)
        if (demo_check("ZY_ROUTE_create_seg_thru_rcps", ZY_ROUTE_create_seg_thru_rcps(rcps[i], rcps[i + 1], &segments[i])))
            return 1;
    if (demo_check("ZY_ROUTE_load_stock_data", ZY_ROUTE_load_stock_data("TUBE", "20x2", 1, &data, &cross, &anchor)) ||
        demo_check("ZY_ROUTE_assign_stock", ZY_ROUTE_assign_stock(data, cross, anchor, 2, segments)) ||
        demo_check("ZY_ROUTE_ask_object_stock", ZY_ROUTE_ask_object_stock(segments[0], &stock)) ||
        demo_check("ZY_ROUTE_ask_stock_body", ZY_ROUTE_ask_stock_body(stock, &body)) ||
        demo_check("ZY_ROUTE_compute_stock_length", ZY_ROUTE_compute_stock_length(stock, &length)) ||
        demo_check("ZY_MODL_ask_mass_props_3d", ZY_MODL_ask_mass_props_3d(&body, 1, 1, 1, 1.0, 1, accuracy, props, stats)))
        return 1;
    printf("  tube 20 x 2 on the L: volume %.3f, area x centre line %.3f; length %.3f\n", props[1],
           3.14159265358979 * (10.0 * 10.0 - 8.0 * 8.0) * length, length);
    if (demo_check("ZY_ROUTE_bend_report_get_segment_info", ZY_ROUTE_bend_report_get_segment_info(stock, &info)) ||
        demo_check("ZY_ROUTE_bend_report_generate_ybc_report", ZY_ROUTE_bend_report_generate_ybc_report(info, &ybc)))
        status = 1;
    if (status == 0) {
        printf("  YBC:");
        for (i = 0; i <= ybc->num_bends; ++i) {
            printf(" Y %.3f", ybc->y[i]);
            if (i < ybc->num_bends) printf(" B %.1f C %.1f;", ybc->b[i], ybc->c[i]);
        }
        printf("\n");
    }
    ZY_ROUTE_bend_report_free_ybc_report(ybc);
    ZY_ROUTE_bend_report_free_segment_info(info);
    if (status == 0 && demo_check("ZY_PART_save", ZY_PART_save()) != 0) status = 1;
    ZY_PART_close_all();
    remove(file);
    remove(library);
    return status;
}
