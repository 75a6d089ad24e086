// Multiports of the routing layer: ports that own terminal ports (ports of
// the same part, in order) and virtual ports (names only, in order).  A
// multiport keeps them as its extra "route.multiport" (terminals as
// persistent ids), so undo and part files cover them; a terminal belongs
// to one multiport, found by the multiports of its part.  Names: a
// terminal port's name is its string characteristic "TERMINAL_NAME" (""
// without one), its identifier the string characteristic "UNIQUE_ID".
// Names in and out are the host's UTF-8 bytes.  Every function takes ports
// by tag: NULL_TAG 1525004, the object errors for a tag that is no port.
#pragma once
#include <string>
#include <vector>

#include "host/route/route.h"
#include "host/text/ustring.h"

constexpr const char* ROUTE_charx_terminal_name = "TERMINAL_NAME";
constexpr const char* ROUTE_charx_unique_id = "UNIQUE_ID";

struct ROUTE_multiport_members {
    std::vector<tag_t> terminals;      // live ones, in order
    std::vector<std::string> virtuals;  // in order
};
// The members of a multiport (empty for another port).
ROUTE_multiport_members ROUTE__multiport_members(const TRX::ROUTE_port& port);

// A new multiport in the part of `position` (a port or control point, at
// its position): alignment `vector1` when `flag1`, rotation `vector2` when
// `flag2`; `name` becomes its "UNIQUE_ID" (none when empty).  A vector
// that is not finite or is zero where its flag is set: 1525009.
int ROUTE_create_multiport_from_position(tag_t position, const double vector1[3], bool flag1, const double vector2[3],
                                         bool flag2, const TRX::UString& name, tag_t* multiport);
int ROUTE_create_multiport_from_position(tag_t position, const double vector1[3], bool flag1, const double vector2[3],
                                         bool flag2, const char* name, tag_t* multiport);
bool ROUTE_is_port_multi(tag_t port);
bool ROUTE_is_port_terminal(tag_t port);
// The multiport the port is (itself) or belongs to; 0 for neither.
tag_t ROUTE_ask_port_multiport(tag_t port);
// The multiport a terminal port belongs to; 0 for a port that is none.
tag_t ROUTE_ask_terminal_multiport(tag_t terminal);
// Terminal ports and virtual port names (host arrays, NULL when none;
// names one host block each).  A port that is no multiport has none.
int ROUTE_ask_multiport_terminals(tag_t multiport, int* terminal_count, tag_t** terminals, int* name_count,
                                  char*** names);
// All terminals in order: the terminal ports' names then the virtual
// names, and the tags beside them (NULL_TAG for a virtual one).
int ES_ROUTE_ask_multiport_strings(tag_t multiport, int* count, char*** strings);
int ES_ROUTE_ask_multiport_tags(tag_t multiport, int* count, tag_t** tags);
// The terminal name of a terminal port; 1525009 for a port that is none.
int ES_ROUTE_ask_multiport_termname(tag_t port, char** name);
int ROUTE_ask_port_terminal_ports(tag_t port, int* count, tag_t** ports);
// A terminal port's "UNIQUE_ID" ("" without one); 1525009 for a port that
// is no terminal.
int ROUTE_ask_terminal_port_uid(tag_t port, char** uid);
// Adds plain ports of the multiport's part that belong to no multiport;
// removes terminals of this multiport.  Everything is checked before
// anything changes (1525009: a port twice, of another part, a multiport,
// already a terminal, not a terminal of this one; a negative count; no
// array for a positive count 1525026).
int ROUTE_add_terminal_ports(tag_t multiport, int count, const tag_t* ports);
int ROUTE_remove_terminal_ports(tag_t multiport, int count, const tag_t* ports);
// Names: not empty, not NULL, not a name the multiport has (a terminal
// port's or a virtual one's), not twice; removal: names it has as
// virtual ports.  All checked first.
int ROUTE_add_virtual_ports(tag_t multiport, int count, const char* const* names);
int ROUTE_remove_virtual_ports(tag_t multiport, int count, const char* const* names);
// The first terminal of that name (terminal ports, in order); false when
// none.
bool ROUTE_find_terminal_port(tag_t multiport, const char* name, tag_t* port);
// The control point made at the terminal port; false (and 0) when none.
bool ROUTE_ask_rcp_at_term_port(tag_t port, tag_t* rcp);
