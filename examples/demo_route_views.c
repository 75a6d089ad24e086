/* Routing views and parts: the application views of the routing folders
 * listed, the demo's view loaded with its bend tables, an elbow of its part
 * library matched, loaded through the part search path and placed on the
 * end port of a path. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_dirpath.h"
#include "zy_part.h"
#include "zy_route.h"

/* The elbow's part file: legs along +X and +Y, a port at each end. */
static int demo_route_views_elbow(const char *file) {
    static const double at[3][3] = {{0, 0, 0}, {50, 0, 0}, {50, 50, 0}};
    zy_tag_t part = NULL_TAG, rcps[3], segs[2], ports[2];
    ZY_EPLIB_charx_t size;
    int i;
    memset(&size, 0, sizeof size);
    size.type = ZY_EPLIB_CHARX_TYPE_REAL;
    strcpy(size.title, "OUTER_DIAMETER");
    size.value.r_value = 20;
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    for (i = 0; i < 3; ++i)
        if (demo_check("ZY_ROUTE_create_rcp_position", ZY_ROUTE_create_rcp_position(at[i], &rcps[i])) != 0) return 1;
    for (i = 0; i < 2; ++i)
        if (demo_check("ZY_ROUTE_create_seg_thru_rcps", ZY_ROUTE_create_seg_thru_rcps(rcps[i], rcps[i + 1], &segs[i])) != 0)
            return 1;
    if (demo_check("ZY_ROUTE_create_port_at_segend", ZY_ROUTE_create_port_at_segend(segs[0], 1, false, &ports[0])) ||
        demo_check("ZY_ROUTE_create_port_at_segend", ZY_ROUTE_create_port_at_segend(segs[1], 2, false, &ports[1])))
        return 1;
    for (i = 0; i < 2; ++i)
        if (demo_check("ZY_ROUTE_set_characteristics", ZY_ROUTE_set_characteristics(ports[i], 1, &size)) != 0) return 1;
    return demo_check("ZY_PART_save", ZY_PART_save()) || demo_check("ZY_PART_close", ZY_PART_close(part, 1, 0));
}

int demo_route_views(const char *dir) {
    static const double path[2][3] = {{0, 0, 0}, {200, 0, 0}};
    char folders[2 * ZY_PART_MAX_NAME + 2], file[ZY_PART_MAX_NAME + 1];
    char *search[1];
    int num_views = 0, num_matches = 0, num_places = 0, i, j;
    ZY_ROUTE_app_view_desc_t *views = NULL;
    ROUTE_application_view_t *view = NULL;
    ZY_EPLIB_charx_t want;
    ZY_EPLIB_part_lib_part_t *matches = NULL;
    ROUTE_place_solution_t **places = NULL;
    ZY_DIRPATH_id_t list = 0;
    zy_tag_t part = NULL_TAG, a = NULL_TAG, b = NULL_TAG, seg = NULL_TAG, port = NULL_TAG, elbow = NULL_TAG;
    ZY_EPLIB_charx_t size;
    int status = 0;

    printf("\nrouting views and parts:\n");
    /* Views and the library are shipped with the demo; parts are found in
     * the demo's own folder, the part search path. */
    snprintf(folders, sizeof folders, "%s:%s", ZY_DEMO_ROUTING_DIR, dir);
    setenv("ZYHOST_ROUTING_DIRS", folders, 1);
    if (demo_check("ZY_ROUTE_load_app_view_list", ZY_ROUTE_load_app_view_list(&num_views, &views)) != 0) return 1;
    for (i = 0; i < num_views; ++i) printf("  view %s: %s\n", views[i].name, views[i].description);
    ZY_free(views);
    if (demo_check("ZY_ROUTE_load_app_view", ZY_ROUTE_load_app_view("demo_piping", &view)) != 0) return 1;
    for (i = 0; i < view->num_bend_tables; ++i) {
        printf("  bend table %s:", view->bend_tables[i].name);
        for (j = 0; j < view->bend_tables[i].num_entries; ++j)
            printf(" %g/%g", view->bend_tables[i].diameters[j], view->bend_tables[i].radii[j]);
        printf(" (diameter/radius)\n");
    }
    if (demo_check("ZY_ROUTE_set_current_app_view", ZY_ROUTE_set_current_app_view(view)) != 0) status = 1;

    memset(&want, 0, sizeof want);
    want.type = ZY_EPLIB_CHARX_TYPE_STRING;
    strcpy(want.title, "PART_NAME");
    want.value.s_value = "ELBOW";
    if (status == 0 &&
        demo_check("ZY_ROUTE_match_charx_in_plib", ZY_ROUTE_match_charx_in_plib(NULL, 1, &want, &num_matches, &matches)) == 0) {
        printf("  parts matching PART_NAME ELBOW: %d\n", num_matches);
        ZY_ROUTE_free_match_results(num_matches, matches);
    } else {
        status = 1;
    }
    snprintf(file, sizeof file, "%s/demo_elbow.prt", dir);
    search[0] = (char *)dir;
    if (status == 0 && (demo_route_views_elbow(file) != 0 ||
                        demo_check("ZY_DIRPATH_create_from_dirs", ZY_DIRPATH_create_from_dirs(1, search, &list)) ||
                        demo_check("ZY_ROUTE_set_part_search_path", ZY_ROUTE_set_part_search_path(list))))
        status = 1;

    /* A straight path whose end port takes the elbow. */
    snprintf(file, sizeof file, "%s/demo_route_views.prt", dir);
    memset(&size, 0, sizeof size);
    size.type = ZY_EPLIB_CHARX_TYPE_REAL;
    strcpy(size.title, "OUTER_DIAMETER");
    size.value.r_value = 20;
    if (status == 0 &&
        (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) ||
         demo_check("ZY_ROUTE_create_rcp_position", ZY_ROUTE_create_rcp_position(path[0], &a)) ||
         demo_check("ZY_ROUTE_create_rcp_position", ZY_ROUTE_create_rcp_position(path[1], &b)) ||
         demo_check("ZY_ROUTE_create_seg_thru_rcps", ZY_ROUTE_create_seg_thru_rcps(a, b, &seg)) ||
         demo_check("ZY_ROUTE_create_port_at_segend", ZY_ROUTE_create_port_at_segend(seg, 2, false, &port)) ||
         demo_check("ZY_ROUTE_set_characteristics", ZY_ROUTE_set_characteristics(port, 1, &size)) ||
         demo_check("ZY_ROUTE_load_part_by_name", ZY_ROUTE_load_part_by_name("ELBOW", NULL, &elbow)) ||
         demo_check("ZY_ROUTE_solve_places", ZY_ROUTE_solve_places(elbow, port, &num_places, &places))))
        status = 1;
    if (status == 0) {
        printf("  elbow placed on the end port: %d solutions", num_places);
        if (num_places > 0)
            printf(", the first moving the elbow by (%g, %g, %g)", places[0]->transform[0][3],
                   places[0]->transform[1][3], places[0]->transform[2][3]);
        printf("\n");
        ZY_ROUTE_free_places(num_places, places);
    }
    ZY_ROUTE_set_part_search_path(0);
    ZY_ROUTE_unload_app_view(view);
    return status;
}
