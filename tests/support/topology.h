// A body's topology as a test asks for it through the interface: the body a
// feature builds, a body's faces and edges.  Each helper expects its call
// to succeed (a failure fails the case) and gives the tags in the order the
// interface lists them.
#pragma once
#include <vector>

#include "zy_modl.h"

// The tags of a list, which is deleted.
std::vector<zy_tag_t> take_list(zy_list_p_t list);

// The body `feature` builds.
zy_tag_t body_of(zy_tag_t feature);
// The faces of `body`.
std::vector<zy_tag_t> faces(zy_tag_t body);
// The edges of `body`.
std::vector<zy_tag_t> edges(zy_tag_t body);
// The straight edge of `body` between two points, in either order, within
// 1e-9 (NULL_TAG when none).
zy_tag_t edge_between(zy_tag_t body, const double p[3], const double q[3]);
// The face of `body` whose centre of area lies nearest to (x, y, z).
zy_tag_t face_nearest(zy_tag_t body, double x, double y, double z);
// The area of `body`'s faces (-1 when one of them is not in the body now).
double body_area(zy_tag_t body);
