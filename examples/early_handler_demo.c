/* A program of the earliest interface level with its own error handler, in
 * the five steps that level's programs follow:
 *   1. declare a jump buffer in the function that is to receive failures,
 *      and save it (setjmp);
 *   2. on the first return, register it and keep the mark (-1: nothing
 *      registered);
 *   3. make the calls;
 *   4. cancel the registration before the function returns normally;
 *   5. on a return through the buffer, ask for the failure code (the
 *      registration is gone then: no cancel).
 * A call without a protected section of its own (ZY_PART_is_modified) hands
 * its failure to the buffer; a protected one (ZY_OBJ_is_displayable) returns
 * it as its result and the handler stays. */
#define _POSIX_C_SOURCE 200809L
#include <math.h>
#include <setjmp.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "zy_core.h"
#include "zy_csys.h"
#include "zy_curve.h"
#include "zy_error.h"
#include "zy_legacy_mech.h"
#include "zy_legacy_solid.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_rlist.h"
#include "zy_route.h"

/* The earliest level's name of zy5063 (zy_legacy_curve.h): an arc through
 * three points, every argument by address. */
void zy5063_(const int *mode, const double first[3], const double second[3], const double third[3],
             zy_tag_t *arc);
/* Their names for a spline through points (zy5080), its records (zy5082,
 * zy5083) and a rotation (zy5945) applied to a position (zy5941). */
void zy5080_(const int *closure, const int *count, const double *points, zy_tag_t *spline);
void zy5082_(const zy_tag_t *spline, const int *number, double *parameter, double point[3], double direction[3]);
void zy5083_(const zy_tag_t *spline, const int *number, const double *parameter, const double point[3],
             const double direction[3]);
void zy5900_(const zy_tag_t *curve, const double *t, double point[3]);
void zy5945_(const double origin[3], const double axis[3], const double *angle, double transform[12], int *status);
void zy5941_(double position[3], const double transform[12]);
/* Their names for a block (zy6500) and a cylinder (zy6502), mass
 * properties (zy6543, zy_legacy_solid.h) and a ray (zy6545). */
void zy6500_(const double origin[3], const double sizes[3], const void *reserved, zy_tag_t *body);
void zy6502_(const double origin[3], const double *height, const double *diameter, const double direction[3],
             zy_tag_t *body);
void zy6543_(const zy_tag_t *body, const double *accuracy, int *status, const int *units, double properties[47],
             ZY_LEGACY_mass_statistics_t *statistics);
/* Its name for the joint block of a joint (zy6013, zy_legacy_mech.h). */
void zy6013_(const zy_tag_t *joint, double values[9], int *status);
void zy6545_(const zy_tag_t *bodies, const int *count, const double matrix[9], const double translation[3],
             const int *capacity, const double origin[3], const double direction[3], int *status, int *hit_count,
             double hit_points[], double hit_normals[], int hit_bodies[]);

/* Clearance analysis through the old analysis (early_clear_demo.c). */
int early_clear_demo(const char *file);
/* Section analysis objects (early_sections_demo.c). */
int early_sections_demo(const char *file);
/* Plotter data and plot queues (early_plot_demo.c). */
int early_plot_demo(const char *dir, const char *file);
/* A legacy dimension that follows a moved line (early_drafting_demo.c). */
int early_drafting_demo(const char *file);

/* A coordinate as printed: rounding noise shown as 0. */
static double tidy(double v) { return fabs(v) < 1e-9 ? 0.0 : v; }

/* A tag that names nothing: tags are never small integers. */
#define NOT_A_PART ((zy_tag_t)99)

static void ask_modified(const char *what, zy_tag_t part) {
    jmp_buf buffer;                           /* 1 */
    volatile int mark = -1;
    if (setjmp(buffer) == 0) {
        int modified;
        bool shown = false;
        int status;
        mark = ZY_ERROR_set_handler(buffer); /* 2 */
        if (mark == -1) {
            printf("  %s: no handler registered\n", what);
            return;
        }
        status = ZY_OBJ_is_displayable(part, &shown); /* 3: protected */
        printf("  %s: ZY_OBJ_is_displayable -> %d (a result; the handler stays)\n", what, status);
        modified = ZY_PART_is_modified(part); /* 3: unprotected */
        printf("  %s: ZY_PART_is_modified -> %d\n", what, modified);
        ZY_ERROR_cancel_handler(mark); /* 4 */
    } else {
        char message[133];
        int code = ZY_ERROR_ask_failure_code(); /* 5 */
        ZY_get_fail_message(code, message);
        printf("  %s: came back through the buffer with %d (%s)\n", what, code, message);
    }
}

/* A wire list of the demo's routed path (the L of two stocks, 300 and 400
 * long): records loaded from the stock with their lengths, the long ones
 * kept by a filter, exported to a delimited file and read back. */
static void rlist_demo(const char *dir) {
    static const double corners[3][3] = {{0, 0, 0}, {300, 0, 0}, {300, 400, 0}};
    char library[256], formats[256], exported[256];
    zy_tag_t rcps[3], segments[2], list = NULL_TAG, back = NULL_TAG, filter = NULL_TAG, field = NULL_TAG;
    zy_tag_t *records = NULL, *file_formats = NULL, *maps = NULL;
    ZY_RLIST_field_def_t length = {"LENGTH", ZY_RLIST_FIELD_REAL, ZY_RLIST_SMART_LENGTH, NULL};
    ZY_RLIST_field_def_t part_name = {"PART", ZY_RLIST_FIELD_TEXT, ZY_RLIST_SMART_PART_NAME, NULL};
    char **lines = NULL;
    int i, n = 0, m = 0, written = 0, read = 0, status = 0;
    FILE *f;

    printf("a wire list of the routed path (earliest level):\n");
    snprintf(library, sizeof library, "%s/demo_plib.xml", dir);
    snprintf(formats, sizeof formats, "%s/formats.xml", dir);
    snprintf(exported, sizeof exported, "%s/wires.csv", dir);
    if (!(f = fopen(library, "w"))) return;
    fputs("<part_library><stock><charx title=\"PART_NAME\" type=\"string\" value=\"TUBE\"/>"
          "<charx title=\"MEMBER_NAME\" type=\"string\" value=\"20x2\"/>"
          "<charx title=\"OUTER_DIAMETER\" type=\"real\" value=\"20\"/></stock></part_library>\n", f);
    fclose(f);
    if (!(f = fopen(formats, "w"))) return;
    fputs("<rlist_file_formats version=\"1\"><file_format name=\"CSV\" type=\"1\" prefix=\"#\">"
          "<field file_index=\"0\" list_index=\"0\"/><field file_index=\"1\" list_index=\"1\"/>"
          "</file_format></rlist_file_formats>\n", f);
    fclose(f);
    setenv("ZYHOST_ROUTING_DIRS", dir, 1);
    setenv("ZYHOST_ROUTING_PART_LIBRARY", "demo_plib.xml", 1);
    for (i = 0; i < 3 && status == 0; ++i) status = ZY_ROUTE_create_rcp_position(corners[i], &rcps[i]);
    for (i = 0; i < 2 && status == 0; ++i) status = ZY_ROUTE_create_seg_thru_rcps(rcps[i], rcps[i + 1], &segments[i]);
    for (i = 0; i < 2 && status == 0; ++i) {
        zy_tag_t data = NULL_TAG, cross = NULL_TAG, anchor = NULL_TAG;
        status = ZY_ROUTE_load_stock_data("TUBE", "20x2", 1, &data, &cross, &anchor);
        if (status == 0) status = ZY_ROUTE_assign_stock(data, cross, anchor, 1, &segments[i]);
    }
    if (status == 0) status = ZY_RLIST_create_list("WIRES", ZY_RLIST_TYPE_WIRE, &list);
    if (status == 0) status = ZY_RLIST_add_list_fld(list, &length, &field);
    if (status == 0) status = ZY_RLIST_add_list_fld(list, &part_name, &field);
    if (status == 0) status = ZY_RLIST_load_objects(list, NULL_TAG, ZY_RLIST_LOAD_STOCK, &n, &records);
    ZY_free(records);
    if (status == 0) printf("  loaded %d records from the stock\n", n);
    if (status == 0) status = ZY_RLIST_create_filter("LONG", "LENGTH > 350", &filter);
    if (status == 0) status = ZY_RLIST_set_dirpath(dir);
    if (status == 0) status = ZY_RLIST_load_file_formats("formats.xml", &n, &file_formats, &m, &maps);
    if (status == 0) status = ZY_RLIST_export_file(list, file_formats[0], filter, "wires.csv", NULL_TAG, 0, &written);
    if (status == 0) status = ZY_RLIST_create_list("READ BACK", ZY_RLIST_TYPE_WIRE, &back);
    if (status == 0) status = ZY_RLIST_add_list_fld(back, &length, &field);
    if (status == 0) status = ZY_RLIST_add_list_fld(back, &part_name, &field);
    if (status == 0) status = ZY_RLIST_import_file(back, file_formats[0], "wires.csv", NULL_TAG, &read);
    if (status == 0) status = ZY_RLIST_get_list_strings(back, NULL_TAG, NULL_TAG, ", ", 1, &n, &lines);
    if (status == 0) {
        printf("  filter \"LENGTH > 350\": %d record written to wires.csv, %d read back:\n", written, read);
        for (i = 0; i < n; ++i) printf("    %s\n", lines[i]);
        ZY_free_string_array(n, lines);
    } else {
        printf("  report list: status %d\n", status);
    }
    ZY_free(file_formats);
    ZY_free(maps);
    remove(library);
    remove(formats);
    remove(exported);
}

/* The part library the routing demo ships (a tube, and an elbow in the
 * table ELBOWS that the view FITTINGS shows): its view's nodes, depth
 * first, a table's size and a datum, and the elbow matched. */
static int plib_demo_node(int node, void *data) {
    char *ident = NULL, *name = NULL;
    (void)data;
    if (ZY_EPLIB_ask_plv_node_ident(node, &ident) == 0 && ZY_EPLIB_ask_plv_node_name(node, &name) == 0)
        printf("    node %s: %s\n", ident, name);
    ZY_free(ident);
    ZY_free(name);
    return 0;
}
static void plib_demo(void) {
    int library = 0, type = 0, num_views = 0, num_tables = 0, view = 0, table = 0, rows = 0, cols = 0, n = 0;
    char **views = NULL, **tables = NULL, *datum = NULL;
    ZY_EPLIB_charx_t want;
    ZY_EPLIB_part_lib_part_t *matches = NULL;
    int status;

    printf("the routing demo's part library, by its views and tables (earliest level):\n");
    setenv("ZYHOST_ROUTING_DIRS", ZY_DEMO_ROUTING_DIR, 1);
    status = ZY_EPLIB_load_part_library("demo_fittings.xml", 0, &library, &type, &num_views, &views, &num_tables, &tables);
    if (status != 0) {
        printf("  ZY_EPLIB_load_part_library -> %d\n", status);
        return;
    }
    printf("  %d view, %d table\n", num_views, num_tables);
    ZY_free_string_array(num_views, views);
    ZY_free_string_array(num_tables, tables);
    if (ZY_EPLIB_load_part_library_view(NULL, &view) == 0) ZY_EPLIB_traverse_plv_nodes(view, plib_demo_node, NULL);
    if (ZY_EPLIB_init_part_table("ELBOWS", &table) == 0 && ZY_EPLIB_load_part_table(table, &rows) == 0 &&
        ZY_EPLIB_ask_part_table_size(table, &rows, &cols) == 0 && ZY_EPLIB_ask_part_table_datum(table, 0, 1, &datum) == 0)
        printf("  table ELBOWS: %d row x %d columns, MEMBER_NAME of row 0: %s\n", rows, cols, datum);
    ZY_free(datum);
    memset(&want, 0, sizeof want);
    want.type = ZY_EPLIB_CHARX_TYPE_STRING;
    strcpy(want.title, "PART_NAME");
    want.value.s_value = (char *)"ELBOW";
    if (ZY_EPLIB_match_charx_in_plib(library, 1, &want, 0, &n, &matches) == 0) {
        printf("  parts with PART_NAME ELBOW: %d\n", n);
        ZY_EPLIB_free_match_results(n, matches);
    }
    ZY_EPLIB_unload_part_library(library);
}

int main(void) {
    char dir[] = "/tmp/zy_early_demo_XXXXXX";
    char file[64];
    zy_tag_t part = NULL_TAG;
    int status;
    setvbuf(stdout, NULL, _IOLBF, 0); /* in order with the host log on standard error */
    if (!mkdtemp(dir)) return 1;
    snprintf(file, sizeof file, "%s/demo.prt", dir);

    printf("a program's own error handler (earliest level):\n");
    {
        jmp_buf early;
        printf("  before ZY_initialize: ZY_ERROR_set_handler -> %d, ZY_ERROR_ask_failure_code -> %d\n",
               ZY_ERROR_set_handler(early), ZY_ERROR_ask_failure_code());
    }
    if ((status = ZY_initialize()) != 0) {
        printf("ZY_initialize failed: %d\n", status);
        return 1;
    }
    status = ZY_PART_new(file, ZY_PART_METRIC, &part);
    if (status != 0) printf("  ZY_PART_new -> %d\n", status);
    ask_modified("the new part", part);
    ask_modified("a tag that names no part", NOT_A_PART);
    {
        const int mode = 1;
        const double a[3] = {6, 2, 3}, b[3] = {1, 7, 3}, c[3] = {-4, 2, 3};
        zy_tag_t arc = NULL_TAG;
        ZY_CURVE_arc_t data;
        zy5063_(&mode, a, b, c, &arc);
        if (arc != NULL_TAG && ZY_CURVE_ask_arc_data(arc, &data) == 0)
            printf("  zy5063_: arc through (6,2,3), (1,7,3), (-4,2,3): radius %.6g, %.6g to %.6g rad\n",
                   data.radius, data.start_angle, data.end_angle);
        else
            printf("  zy5063_: no arc\n");
    }
    {
        const int closure = 1, count = 5, third = 3;
        const double points[15] = {0, 0, 0, 10, 5, 0, 20, 0, 0, 30, 5, 0, 40, 0, 0};
        const double raised[3] = {20, 8, 0}, no_direction[3] = {0, 0, 0};
        const double half = 0.5;
        double parameter = 0, point[3] = {0}, direction[3] = {0}, middle[3] = {0};
        zy_tag_t spline = NULL_TAG;
        zy5080_(&closure, &count, points, &spline);
        if (spline == NULL_TAG) {
            printf("  zy5080_: no spline\n");
        } else {
            zy5900_(&spline, &half, middle);
            printf("  zy5080_: spline through five points, at 0.5 (%.4g, %.4g, %.4g)\n", tidy(middle[0]),
                   tidy(middle[1]), tidy(middle[2]));
            zy5082_(&spline, &third, &parameter, point, direction);
            zy5083_(&spline, &third, &parameter, raised, no_direction);
            zy5082_(&spline, &third, &parameter, point, direction);
            zy5900_(&spline, &half, middle);
            printf("  zy5083_: point 3 moved to (%.4g, %.4g, %.4g); the same spline at 0.5 (%.4g, %.4g, %.4g)\n",
                   tidy(point[0]), tidy(point[1]), tidy(point[2]), tidy(middle[0]), tidy(middle[1]),
                   tidy(middle[2]));
        }
    }
    {
        const double origin[3] = {0, 0, 0}, axis[3] = {0, 0, 1}, angle = 90;
        double transform[12], position[3] = {10, 0, 5};
        int status = -1;
        zy5945_(origin, axis, &angle, transform, &status);
        if (status == 0) {
            zy5941_(position, transform);
            printf("  zy5945_: (10, 0, 5) turned 90 degrees about Z: (%.6g, %.6g, %.6g)\n", tidy(position[0]),
                   tidy(position[1]), tidy(position[2]));
        } else {
            printf("  zy5945_: status %d\n", status);
        }
    }
    {
        /* A block 10 x 10 x 10 at the origin and a cylinder of diameter 4
         * and height 10 standing at x = 20, their volumes and masses at the
         * default density (7.83 g/cm3, asked in kg/m3), and a ray along X
         * through both at y = z = 5. */
        const double corner[3] = {0, 0, 0}, sizes[3] = {10, 10, 10};
        const double base[3] = {20, 5, 0}, up[3] = {0, 0, 1}, height = 10, diameter = 4;
        const double accuracy = 1, rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, shift[3] = {0, 0, 0};
        const double from[3] = {-5, 5, 5}, along[3] = {1, 0, 0};
        const int kg = 4, two = 2, capacity = 4;
        zy_tag_t bodies[2] = {NULL_TAG, NULL_TAG};
        int i, status = -1, hits = 0, which[4];
        double points[12], normals[12];
        zy6500_(corner, sizes, NULL, &bodies[0]);
        zy6502_(base, &height, &diameter, up, &bodies[1]);
        for (i = 0; i < 2; ++i) {
            double props[47];
            ZY_LEGACY_mass_statistics_t stats;
            zy6543_(&bodies[i], &accuracy, &status, &kg, props, &stats);
            if (status == 0)
                printf("  %s: volume %.6g, mass %.6g at %.6g kg/m3\n", i == 0 ? "zy6500_ block" : "zy6502_ cylinder",
                       props[1], props[2], props[46]);
            else
                printf("  zy6543_: status %d\n", status);
        }
        zy6545_(bodies, &two, rows, shift, &capacity, from, along, &status, &hits, points, normals, which);
        printf("  zy6545_: a ray along X from (-5, 5, 5): status %d, %d hits\n", status, hits);
        for (i = 0; i < hits && i < capacity; ++i)
            printf("    body %d at x = %.6g, normal (%.3g, %.3g, %.3g)\n", which[i], tidy(points[3 * i]),
                   tidy(normals[3 * i]), tidy(normals[3 * i + 1]), tidy(normals[3 * i + 2]));
        {
            /* A mechanism of the two bodies: a link each, the block turning
             * about Z at the origin (to ground), the cylinder about Z at
             * x = 20 on the block, and a gear between the two joints whose
             * contact point at x = 15 lies 15 and 5 from their axes. */
            const double orientation[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, contact[3] = {15, 0, 0};
            const double first_origin[6] = {0, 0, 0, 0, 0, 0}, second_origin[6] = {20, 0, 0, 20, 0, 0};
            zy_tag_t mech = NULL_TAG, links[2] = {NULL_TAG, NULL_TAG}, matrices[2], turn = NULL_TAG,
                     spin = NULL_TAG, gear = NULL_TAG;
            zy_tag_t ground[2], pair[2];
            int rc = zq6001("DEMO_MECHANISM", &mech);
            if (rc == 0) rc = zq6031("BLOCK", 1, &bodies[0], &links[0]);
            if (rc == 0) rc = zq6031("CYLINDER", 1, &bodies[1], &links[1]);
            if (rc == 0) rc = ZY_CSYS_create_matrix(orientation, &matrices[0]);
            matrices[1] = matrices[0];
            ground[0] = links[0], ground[1] = NULL_TAG;
            pair[0] = links[1], pair[1] = links[0];
            if (rc == 0) rc = zq6011(4, "TURN", 0.0, ground, matrices, first_origin, &turn);
            if (rc == 0) rc = zq6011(3, "SPIN", 0.0, pair, matrices, second_origin, &spin);
            if (rc == 0) rc = ZY_MECH_create_gear_joint(turn, spin, contact, orientation, &gear);
            if (rc == 0) {
                double values[9];
                int status = -1;
                zy6013_(&gear, values, &status);
                if (status == 0)
                    printf("  zq6001, zq6031, zq6011: a gear joint of ratio %.6g\n", values[0]);
                else
                    printf("  zy6013_: status %d\n", status);
            } else {
                printf("  mechanism: failure %d\n", rc);
            }
        }
    }
    rlist_demo(dir);
    plib_demo();
    ZY_PART_close_all();
    snprintf(file, sizeof file, "%s/blocks.prt", dir);
    printf("\n");
    status = early_clear_demo(file);
    ZY_PART_close_all();
    unlink(file);
    snprintf(file, sizeof file, "%s/sections.prt", dir);
    printf("\n");
    if (early_sections_demo(file) != 0) status = 1;
    ZY_PART_close_all();
    unlink(file);
    snprintf(file, sizeof file, "%s/plot.prt", dir);
    printf("\n");
    if (early_plot_demo(dir, file) != 0) status = 1;
    ZY_PART_close_all();
    unlink(file);
    snprintf(file, sizeof file, "%s/drafting.prt", dir);
    printf("\n");
    if (early_drafting_demo(file) != 0) status = 1;
    ZY_PART_close_all();
    ZY_terminate();
    unlink(file);
    snprintf(file, sizeof file, "%s/demo.prt", dir);
    unlink(file);
    rmdir(dir);
    if (status != 0) return 1;
    return 0;
}
