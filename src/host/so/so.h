// The host's smart objects: associative geometry defined by parameters
// (TRX::SO_parms) rather than edited as plain objects.  A direction made
// from numbers (DIRR_create_doubles) and a point extracted from another
// object that follows it (POINT_create_extract) are the kinds so far;
// SO_is_so answers true for them, and the plain edits of points and curves
// refuse them.  Stored with the part; the extracted point keeps its source
// by persistent id.  See docs/host/curve.md, "Lines and arcs by
// constraints".
#pragma once
#include "host/curve/curve.h"

// How a smart object follows its inputs (the host's update options).
using SO_update_option_t = int;
constexpr SO_update_option_t SO_update_within_modeling = 1;

// Entity type of a smart direction (a datum plane is 197).
constexpr int SO_direction_type = 217;

namespace TRX {
class SO_parms : public SO {
    TRX_OM_CLASS(SO_parms, SO)
public:
    enum Kind { direction = 1, extract_point = 2 };
    int EntityType() const override { return kind == extract_point ? CURVE_point_type : SO_direction_type; }
    int kind = direction;
    SO_update_option_t update = SO_update_within_modeling;
    double origin[3] = {0, 0, 0};
    double vector[3] = {0, 0, 1};
    tag_t source = 0;         // an extracted point's source
    uint64_t source_pid = 0;  // while loading
};
}  // namespace TRX

// A direction of `part` from an origin and a vector (of any length but 0;
// raises KN_ERR_degenerate otherwise).
tag_t DIRR_create_doubles(tag_t part, SO_update_option_t update, const double origin[3], const double vector[3]);
// A point that follows the point `source` (its coordinates are the
// source's, whenever asked).  `parent` is the object it is made for (the
// source itself for the lines and arcs); `reserved` must be 0.
tag_t POINT_create_extract(tag_t source, SO_update_option_t update, tag_t parent, int reserved);
// The coordinates of a point object, plain or smart; false for others (an
// extracted point whose source is gone included).
bool SO_ask_point(tag_t point, double xyz[3]);
// The origin and unit vector of a smart direction; false for others.
bool SO_ask_direction(tag_t direction, double origin[3], double vector[3]);
