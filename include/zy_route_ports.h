/* Routing ports: placement values, multiports with their terminals, port
 * connections and port locks.  Included by zy_route.h.
 *
 * Placement.  A port has a position, an alignment and a rotation vector
 * (each with a flag that says whether it is set), a clock increment (the
 * clock angle, degrees), an engagement (how far the mating object enters
 * along the alignment), an engagement object, an extension and a back
 * extension, each of the two optionally driven by an expression of the
 * port's part.  The engaged position is the position less the engagement
 * times the alignment.  A driving expression sets its value at once and
 * again at every model update (ZY_MODL_update); setting the value
 * directly stops the driving.  The cut-back length is how much shorter
 * stock that ends at the port is cut than the path to its position: the
 * engagement less the extension, 0 when the extension reaches as far.
 * Positions and vectors of a port occurrence are seen where the
 * occurrence sits.  Values that are not finite are refused (1525009).
 *
 * Multiports own terminal ports (ports of the same part, in order) and
 * virtual ports (names only, in order).  A terminal port's name is its
 * string characteristic "TERMINAL_NAME", its identifier its "UNIQUE_ID".
 * Returned name arrays are the caller's: ZY_free_string_array(count,
 * names); single names ZY_free; tag arrays ZY_free.
 *
 * Connections join exactly two ports: a port and the compatible port
 * (both aligned, equal in every characteristic both carry) at its
 * position within the routing length tolerance (1e-4), a port of the part
 * or a port occurrence of its components; none there is 1525190.  A port
 * takes part in one connection at most; connecting a connected port gives
 * its connection.  The connectability test (current level) also wants the
 * two alignments to point against each other.
 *
 * Locks: a locked port is neither connected nor disconnected (1525191,
 * also when the port on the other side is locked); a lock that holds the
 * rotation refuses changes of the rotation vector and the clock increment
 * (1525191).  Lock information: locked, the lock holds the rotation, the
 * port is connected.
 *
 * Earlier levels: the placement exports reach the port by tag (a NULL_TAG
 * port is 1525004 there, 1525026 at the current level); the multiport
 * name passes as the caller's bytes at the previous level; connectability
 * there does not look at the alignments. */
#ifndef ZY_ROUTE_PORTS_H
#define ZY_ROUTE_PORTS_H

#include <stdbool.h>

#include "zy_types.h"

ZY_BEGIN_C

/* --- Placement ---------------------------------------------------------------------- */
int ZY_ROUTE_ask_port_position(zy_tag_t port, double position[3]);
int ZY_ROUTE_ask_port_align_flag(zy_tag_t port, bool *flag);
int ZY_ROUTE_ask_port_align_vector(zy_tag_t port, double vector[3]);
int ZY_ROUTE_ask_port_rotate_flag(zy_tag_t port, bool *flag);
int ZY_ROUTE_ask_port_rotate_vector(zy_tag_t port, double vector[3]);
/* The point comes first.  The rotation vector becomes the unit direction
 * from the port to the point's projection onto the plane normal to the
 * alignment; a point on the alignment axis is 1525009. */
int ZY_ROUTE_set_port_rot_by_point(const double point[3], zy_tag_t port);
int ZY_ROUTE_ask_port_clock_increment(zy_tag_t port, double *increment);
int ZY_ROUTE_set_port_clock_increment(zy_tag_t port, double increment);
int ZY_ROUTE_ask_port_engagement(zy_tag_t port, double *engagement);
int ZY_ROUTE_set_port_engagement(zy_tag_t port, double engagement);
/* Any object of the port's part; NULL_TAG clears it. */
int ZY_ROUTE_ask_port_engage_obj(zy_tag_t port, zy_tag_t *object);
int ZY_ROUTE_set_port_engagement_obj(zy_tag_t port, zy_tag_t object);
int ZY_ROUTE_ask_port_engaged_pos(zy_tag_t port, double position[3]);
int ZY_ROUTE_ask_port_extension(zy_tag_t port, double *extension);
int ZY_ROUTE_set_port_extension(zy_tag_t port, double extension);
/* An expression of the port's part drives the value; NULL_TAG stops it. */
int ZY_ROUTE_ask_port_extension_obj(zy_tag_t port, zy_tag_t *expression);
int ZY_ROUTE_set_port_extension_obj(zy_tag_t port, zy_tag_t expression);
int ZY_ROUTE_ask_port_back_extension(zy_tag_t port, double *extension);
int ZY_ROUTE_set_port_back_extension(zy_tag_t port, double extension);
int ZY_ROUTE_ask_port_back_extension_obj(zy_tag_t port, zy_tag_t *expression);
int ZY_ROUTE_set_port_back_extension_obj(zy_tag_t port, zy_tag_t expression);
/* Returns 0 in every case; the length is written only when the port is
 * one. */
int ZY_ROUTE_ask_port_cut_back_length(zy_tag_t port, double *length);

/* --- Multiports ---------------------------------------------------------------------- */
/* A new multiport of the position object's part (a port or control point,
 * at its position): alignment vector1 when flag1, rotation vector2 when
 * flag2 (non-zero, finite); the name becomes its "UNIQUE_ID". */
int ZY_ROUTE_create_multiport_from_position(zy_tag_t position, const double vector1[3], bool flag1,
                                            const double vector2[3], bool flag2, const char *name,
                                            zy_tag_t *multiport);
/* The multiport the port is (itself) or belongs to; NULL_TAG for neither.
 * Returns 0 whatever is found. */
int ZY_ROUTE_ask_port_multiport(zy_tag_t port, zy_tag_t *multiport);
int ZY_ROUTE_ask_terminal_multiport(zy_tag_t terminal, zy_tag_t *multiport);
/* Terminal ports (ZY_free) and virtual port names (ZY_free_string_array). */
int ZY_ROUTE_ask_multiport_terminals(zy_tag_t multiport, int *terminal_count, zy_tag_t **terminals,
                                     int *name_count, char ***names);
/* Every terminal in order: the terminal ports' names then the virtual
 * names (ZY_free_string_array), and beside them the tags (ZY_free;
 * NULL_TAG for a virtual port).  1525009 for a port that is no multiport. */
int ZY_ROUTE_ask_multiport_strings(zy_tag_t multiport, int *count, char ***strings);
int ZY_ROUTE_ask_multiport_tags(zy_tag_t multiport, int *count, zy_tag_t **tags);
/* A terminal port's name / identifier ("" without one; ZY_free); 1525009
 * for a port that is no terminal. */
int ZY_ROUTE_ask_multiport_termname(zy_tag_t port, char **name);
int ZY_ROUTE_ask_port_terminal_ports(zy_tag_t port, int *count, zy_tag_t **ports);
int ZY_ROUTE_ask_terminal_port_uid(zy_tag_t port, char **uid);
/* Adding takes plain ports of the multiport's part that belong to no
 * multiport; removing, terminals of this one; names: not empty, not one the
 * multiport has.  All are checked before anything changes (1525009). */
int ZY_ROUTE_add_terminal_ports(zy_tag_t multiport, int count, const zy_tag_t *ports);
int ZY_ROUTE_remove_terminal_ports(zy_tag_t multiport, int count, const zy_tag_t *ports);
int ZY_ROUTE_add_virtual_ports(zy_tag_t multiport, int count, const char *const *names);
int ZY_ROUTE_remove_virtual_ports(zy_tag_t multiport, int count, const char *const *names);
/* The control point made at the terminal port; *found false (one byte)
 * when none.  Returns 0 whatever is found. */
int ZY_ROUTE_ask_rcp_at_term_port(zy_tag_t port, zy_tag_t *rcp, bool *found);
/* No trace hooks; false before initialisation and on any failure. */
bool ZY_ROUTE_is_port_multi(zy_tag_t port);
bool ZY_ROUTE_is_port_terminal(zy_tag_t port);
bool ZY_ROUTE_find_terminal_port(zy_tag_t multiport, const char *name, zy_tag_t *port);

/* --- Connections and locks -------------------------------------------------------------- */
#define ZY_ROUTE_CONNECTION_PORTS 2 /* ports ZY_ROUTE_ask_connection_ports writes */
int ZY_ROUTE_connect_port(zy_tag_t port, zy_tag_t *connection);
/* Returns 0 also when the port was not connected (current level). */
int ZY_ROUTE_disconnect_port(zy_tag_t port);
int ZY_ROUTE_ask_port_connection(zy_tag_t port, zy_tag_t *connection);
int ZY_ROUTE_ask_connection_ports(zy_tag_t connection, zy_tag_t ports[ZY_ROUTE_CONNECTION_PORTS]);
/* *connected false (one byte) and NULL_TAG when the port is not connected. */
int ZY_ROUTE_ask_port_connected_port(zy_tag_t port, zy_tag_t *other, bool *connected);
/* The flag: the lock also holds the rotation.  A lock there is replaced. */
int ZY_ROUTE_create_port_lock(zy_tag_t port, bool rotation);
/* 1525009 when the port has no lock. */
int ZY_ROUTE_delete_port_lock(zy_tag_t port);
int ZY_ROUTE_ask_port_lock_info(zy_tag_t port, bool *locked, bool *holds_rotation, bool *connected);
int ZY_ROUTE_set_port_lock_rotation_flag(zy_tag_t port, bool rotation);
/* No trace hooks; false before initialisation and on any failure (port 2
 * is checked before port 1). */
bool ZY_ROUTE_ask_port_conn_port(zy_tag_t port, zy_tag_t *other);
bool ZY_ROUTE_are_ports_connectable(zy_tag_t port1, zy_tag_t port2);

ZY_END_C

#endif
