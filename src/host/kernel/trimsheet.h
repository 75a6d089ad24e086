// A sheet trimmed by bounding objects: curves projected onto it (along its
// normal, or along a vector), faces and planes cut it into regions, and
// points choose the regions kept.
#pragma once
#include <vector>

#include "host/kernel/bodies.h"
#include "host/kernel/curves.h"
#include "host/kernel/topology.h"

namespace KN {

struct TrimSheetPlane {
    double origin[3];
    double normal[3];
};
struct TrimSheetInput {
    std::vector<Curve> along_normal;  // curves projected along the sheet's normal
    std::vector<Curve> along_vector;  // curves projected along `vector`
    std::vector<Entity> faces;        // faces cutting the sheet (Entity of a face)
    std::vector<TrimSheetPlane> planes;
    double vector[3] = {0, 0, 1};
    int region_option = 0;            // 0: keep the regions of the points; 1: discard them
    std::vector<double> points;       // region points, three doubles each
    double tolerance = 0;
};
// The outcome's status: 0 done; the bounds make no region of their own
// (gap points: the ends of bounds that meet nothing); a region point on no
// region; nothing would be kept.
enum TrimSheetStatus {
    trim_sheet_done = 0,
    trim_sheet_nothing_left = 73,
    trim_sheet_open_bounds = 1060,
    trim_sheet_point_off = 1018,
};
struct TrimSheetResult {
    int status = trim_sheet_done;
    Body body;                  // when done
    std::vector<int> origins;   // per face of `body`, the face of the sheet it is a piece of
    std::vector<double> gaps;   // open bounds: three doubles per gap point
};
TrimSheetResult trim_sheet(const Body& sheet, const TrimSheetInput& input);

}  // namespace KN
