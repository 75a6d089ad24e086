// The feature kinds of the older sheet-metal application (smd.h): their
// data and the geometry their builders share with the service.
#pragma once
#include <memory>
#include <string>

#include "host/feat/feat.h"
#include "host/kernel/topology.h"

// A formable bend ("SMD_BEND").  Inputs: variant 1 the face (by name) and
// the bend line (a curve); variant 2 the cylindrical face; variant 3 the
// corner edge (by name).  Sizes: the angle and the radius (expressions of
// their evaluated numbers).
struct SMD_bend_data : TRX::FeatureData {
    int smd_kind = 11;  // SMD_feature_kind: 11 a bend, 10 the bridge stand-in; the flanges' kinds
                        // (0, 1, 2) carry it too (host/flange)
    int variant = 1;    // 1 on a face, 2 cylinder, 3 corner
    int angle_option = 0;
    int radius_option = 0;
    int bend_type = 0;
    bool bend_flag = false;
    bool side = false;
    double thickness = 0;
    double real_1 = 0, real_2 = 0;
    std::string formula;  // the bend allowance formula, as given
    double factor = 1;    // forming factor: 0 unformed, 1 formed
    int state = 1;        // a general flange's or bridge's state
    // A copy to change (the kinds that carry this data with more of their own
    // copy it whole).
    virtual std::shared_ptr<SMD_bend_data> Copy() const { return std::make_shared<SMD_bend_data>(*this); }
};
constexpr const char* SMD_bend_type = "SMD_BEND";
constexpr int SMD_bend_angle_size = 0;
constexpr int SMD_bend_radius_size = 1;

// The kernel body of `body` as the update has it while a kind's builder
// runs, else as it stands (raises when it has none).
KN::Body SMD_building_body(tag_t body);
// The same body with its names, its edges named too (within an update the
// state's edges are named once, for every builder that asks).
struct SMD_building {
    KN::Body shape;
    KN::NameTable names;
};
SMD_building SMD_ask_building(tag_t body);

// A planar face's point and outward unit normal, and a straight edge's
// end points; false for a face or edge of another kind.
bool SMD_face_plane(const KN::Topology& t, int face, double point[3], double normal[3]);
bool SMD_line_edge(const KN::Topology& t, int edge, double p0[3], double p1[3]);

// The formable data of a feature (a bend, a bridge stand-in, a flange, an
// inset or general flange), or null for another feature.
const SMD_bend_data* SMD_ask_bend_data(const FEAT_record* f);

// A sharp corner of a sheet at a straight edge between two planar faces:
// the edge of the corner's other side (parallel, nearest), whether the
// given edge is the outer (convex) one, the sheet's thickness there and
// the bend angle (degrees).  False when the edge is not such a corner.
struct SMD_corner {
    int edge = -1;
    int partner = -1;
    bool outer = false;
    double thickness = 0;
    double angle = 0;
};
bool SMD_corner_of_edge(const KN::Body& body, const KN::Topology& t, int edge, SMD_corner* out);
