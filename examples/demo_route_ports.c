/* Routing ports: a path's end port with its extension and engagement, an
 * elbow placed on it as a component of the path's part, the end port
 * connected to the elbow's port and locked. */
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_assem.h"
#include "zy_core.h"
#include "zy_part.h"
#include "zy_route.h"

static void demo_route_ports_size(ZY_EPLIB_charx_t *size) {
    memset(size, 0, sizeof *size);
    size->type = ZY_EPLIB_CHARX_TYPE_REAL;
    strcpy(size->title, "OUTER_DIAMETER");
    size->value.r_value = 20;
}

/* A straight segment between two positions and a port at one end. */
static int demo_route_ports_leg(const double from[3], const double to[3], int end, zy_tag_t *port) {
    zy_tag_t a = NULL_TAG, b = NULL_TAG, seg = NULL_TAG;
    ZY_EPLIB_charx_t size;
    demo_route_ports_size(&size);
    return demo_check("ZY_ROUTE_create_rcp_position", ZY_ROUTE_create_rcp_position(from, &a)) ||
           demo_check("ZY_ROUTE_create_rcp_position", ZY_ROUTE_create_rcp_position(to, &b)) ||
           demo_check("ZY_ROUTE_create_seg_thru_rcps", ZY_ROUTE_create_seg_thru_rcps(a, b, &seg)) ||
           demo_check("ZY_ROUTE_create_port_at_segend", ZY_ROUTE_create_port_at_segend(seg, end, false, port)) ||
           demo_check("ZY_ROUTE_set_characteristics", ZY_ROUTE_set_characteristics(*port, 1, &size));
}

int demo_route_ports(const char *dir) {
    static const double origin[3] = {0, 0, 0}, leg_x[3] = {50, 0, 0}, leg_y[3] = {50, 50, 0};
    static const double start[3] = {0, 0, 0}, end[3] = {200, 0, 0};
    char elbow_file[1024], route_file[1024];
    zy_tag_t elbow = NULL_TAG, route = NULL_TAG, inst = NULL_TAG, elbow_port = NULL_TAG, unused = NULL_TAG;
    zy_tag_t end_port = NULL_TAG, connection = NULL_TAG, other = NULL_TAG, part_occ = NULL_TAG;
    zy_tag_t *occ_ports = NULL, ports[ZY_ROUTE_CONNECTION_PORTS];
    ROUTE_place_solution_t **places = NULL;
    ZY_PART_load_status_s status;
    double at[3], csys[6], engaged[3], cut_back = 0;
    bool locked = false, rotation = false, connected = false;
    int num_places = 0, n = 0, i, rc = 0;

    printf("\nrouting ports and connections:\n");
    /* The elbow: legs along +X and +Y, its first port at the origin facing -X. */
    snprintf(elbow_file, sizeof elbow_file, "%s/demo_ports_elbow.prt", dir);
    snprintf(route_file, sizeof route_file, "%s/demo_route_ports.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(elbow_file, ZY_PART_METRIC, &elbow)) ||
        demo_route_ports_leg(origin, leg_x, 1, &elbow_port) || demo_route_ports_leg(leg_x, leg_y, 2, &unused) ||
        demo_check("ZY_PART_save", ZY_PART_save()))
        return 1;

    /* The path: a straight run whose end port takes the elbow. */
    if (demo_check("ZY_PART_new", ZY_PART_new(route_file, ZY_PART_METRIC, &route)) ||
        demo_route_ports_leg(start, end, 2, &end_port) ||
        demo_check("ZY_ROUTE_set_port_extension", ZY_ROUTE_set_port_extension(end_port, 12.5)) ||
        demo_check("ZY_ROUTE_set_port_engagement", ZY_ROUTE_set_port_engagement(end_port, 15)) ||
        demo_check("ZY_ROUTE_ask_port_engaged_pos", ZY_ROUTE_ask_port_engaged_pos(end_port, engaged)) ||
        demo_check("ZY_ROUTE_ask_port_cut_back_length", ZY_ROUTE_ask_port_cut_back_length(end_port, &cut_back)))
        return 1;
    printf("  end port: extension 12.5, engagement 15, engaged at (%g, %g, %g), stock cut back %g\n", engaged[0],
           engaged[1], engaged[2], cut_back);

    /* The elbow placed on the end port as a component of the path's part. */
    if (demo_check("ZY_ROUTE_solve_places", ZY_ROUTE_solve_places(elbow, end_port, &num_places, &places))) return 1;
    if (num_places < 1) {
        printf("  no placement of the elbow on the end port\n");
        ZY_ROUTE_free_places(num_places, places);
        return 1;
    }
    for (i = 0; i < 3; ++i) {
        at[i] = places[0]->transform[i][3];
        csys[i] = places[0]->transform[i][0];
        csys[3 + i] = places[0]->transform[i][1];
    }
    ZY_ROUTE_free_places(num_places, places);
    rc = ZY_ASSEM_add_part_to_assembly(route, elbow_file, "", "ELBOW", at, csys, 1, &inst, &status);
    ZY_PART_free_load_status(&status);
    if (demo_check("ZY_ASSEM_add_part_to_assembly", rc)) return 1;
    part_occ = ZY_ASSEM_ask_part_occ_of_inst(ZY_ASSEM_ask_root_part_occ(route), inst);
    if (demo_check("ZY_ROUTE_ask_part_occ_ports", ZY_ROUTE_ask_part_occ_ports(part_occ, &n, &occ_ports))) return 1;
    other = n > 0 ? occ_ports[0] : NULL_TAG;
    ZY_free(occ_ports);
    printf("  elbow placed at (%g, %g, %g) with %d ports; its first connectable to the end port: %s\n", at[0], at[1],
           at[2], n, ZY_ROUTE_are_ports_connectable(end_port, other) ? "yes" : "no");

    /* The end port connected to the elbow's port at its position, and locked. */
    if (demo_check("ZY_ROUTE_connect_port", ZY_ROUTE_connect_port(end_port, &connection)) ||
        demo_check("ZY_ROUTE_ask_connection_ports", ZY_ROUTE_ask_connection_ports(connection, ports)) ||
        demo_check("ZY_ROUTE_ask_port_connected_port", ZY_ROUTE_ask_port_connected_port(end_port, &other, &connected)) ||
        demo_check("ZY_ROUTE_ask_port_position", ZY_ROUTE_ask_port_position(other, at)) ||
        demo_check("ZY_ROUTE_create_port_lock", ZY_ROUTE_create_port_lock(end_port, true)) ||
        demo_check("ZY_ROUTE_ask_port_lock_info", ZY_ROUTE_ask_port_lock_info(end_port, &locked, &rotation, &connected)))
        return 1;
    printf("  end port connected to the elbow's port at (%g, %g, %g)\n", at[0], at[1], at[2]);
    printf("  locked %s, rotation held %s; disconnecting while locked: %d\n", locked ? "yes" : "no", rotation ? "yes" : "no", ZY_ROUTE_disconnect_port(end_port));
    return demo_check("ZY_PART_save", ZY_PART_save());
}
