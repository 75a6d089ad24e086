// The checks every sketch export starts with, and the sketch session that
// the life-cycle exports keep (zy_sket_c_sketch.cpp).
#pragma once
#include <string>

#include "host/sketch/sketch.h"
#include "zy_sket.h"

namespace zy_sket {

// The sketch session: open between initialise and terminate, with the
// sketch that was active when it last changed.
// What a session that may work on a legacy sketch saves when it opens and
// puts back when it closes: the work coordinate system, the grid's snap
// (set while the grid is shown) and the work view's name.
struct LegacySaved {
    bool saved = false;
    double wcs_origin[3] = {0, 0, 0};
    double wcs_rows[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    int grid_context = 0;
    bool snap = false;
    bool snap_changed = false;
    std::string view;
};
struct Session {
    bool open = false;
    tag_t sketch = 0;
    LegacySaved legacy;
};
Session& session();

// Masks of the sketch kinds an export takes.
constexpr int kMaskLegacy = 1;
constexpr int kMaskNew = 2;
constexpr int kMaskThird = 4;

constexpr int kErrNotActive = 910013;
constexpr int kErrOtherActive = 910034;
constexpr int kErrThirdKind = 910043;
constexpr int kErrBadKind = 875033;

// 1105000 unless initialised; 1105012 without a part.
int check_session();
// check_session, then the sketch and its kind by the mask.
int check_sketch(tag_t sketch, int mask);
// check_sketch, then the session open and the sketch active (910013).
int check_active_sketch(tag_t sketch, int mask);

// A dimension record as the sketcher's association (zy_sket_dimension.cpp):
// 0, or 910006 (not a spline kept by points), 910036 (no such point),
// 910007 (an unknown association), 875033 (an anchor of no conic).
int dim_assoc(const ZY_SKET_dim_object_t& record, ANN_ASSOC_object_s* assoc);

// The work coordinate system onto a frame (origin, rows X, Y, Z); nothing
// without a displayed part.
void put_wcs(const double origin[3], const double rows[9]);

}  // namespace zy_sket
