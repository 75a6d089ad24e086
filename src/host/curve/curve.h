// The host's geometry service for wireframe objects: points, lines, arcs,
// conics and splines of a part.
//
// Each curve object keeps its defining data in the host's terms (what the
// interface gave, exactly) and its geometry as a kernel curve
// (KN::Curve).  Evaluators, measures and inquiries read the kernel curve
// through CURVE_ask_kernel_curve, whatever made it: a curve object here, or
// any other source that registers with CURVE_register_source (the edges of
// bodies, later).  See docs/host/kernel.md, "The kernel".
#pragma once
#include <memory>
#include <vector>

#include "host/csys/csys.h"
#include "host/kernel/curves.h"
#include "host/om/om.h"

// Entity types of the wireframe objects.
constexpr int CURVE_point_type = 2;
constexpr int CURVE_line_type = 3;
constexpr int CURVE_arc_type = 5;
constexpr int CURVE_conic_type = 6;
constexpr int CURVE_spline_type = 9;

// Host codes of the geometry service.
constexpr int CURVE_ERR_collinear = 670035;     // three points on one line: no plane
constexpr int CURVE_ERR_not_a_curve = 875145;   // the object has no curve geometry

// Conic types of the standard form.
constexpr int CURVE_conic_ellipse = 2;
constexpr int CURVE_conic_parabola = 3;
constexpr int CURVE_conic_hyperbola = 4;

struct BCDF_s;  // defining data of a spline through points (bcurve.h)

namespace TRX {
namespace CURVE {

class Point : public OM::Object {
    TRX_OM_CLASS(Point, OM::Object)
public:
    int EntityType() const override { return CURVE_point_type; }
    double xyz[3] = {0, 0, 0};
};

// What every wireframe curve offers: its kernel geometry.
class Curve : public OM::Object {
    TRX_OM_CLASS(Curve, OM::Object)
public:
    KN::Curve geometry;
};

class Line : public Curve {
    TRX_OM_CLASS(Line, Curve)
public:
    int EntityType() const override { return CURVE_line_type; }
    double start[3] = {0, 0, 0};
    double end[3] = {0, 0, 0};
};

// An arc in the XY plane of its matrix object: angles from the matrix's X
// axis, the centre in the matrix's coordinates.  Giving it another matrix
// keeps these values, so the arc moves into the new plane.
class Arc : public Curve, public CSYS::CarriesMatrix {
    TRX_OM_CLASS(Arc, Curve)
public:
    int EntityType() const override { return CURVE_arc_type; }
    tag_t MatrixTag() const override { return matrix; }
    void SetMatrixTag(tag_t m) override;
    tag_t matrix = 0;
    double start_angle = 0;
    double end_angle = 0;
    double centre[3] = {0, 0, 0};
    double radius = 0;
    uint64_t matrix_pid = 0;  // while loading
};

// A conic in the standard form, in the XY plane of its matrix object.
struct ConicData {
    int type = 0;             // CURVE_conic_*
    double rotation = 0;      // of the conic's X axis in the matrix's XY plane
    double start = 0;         // parameters as the standard form has them
    double end = 0;
    double centre[3] = {0, 0, 0};  // in the matrix's coordinates
    double k1 = 0;
    double k2 = 0;
};
class Conic : public Curve, public CSYS::CarriesMatrix {
    TRX_OM_CLASS(Conic, Curve)
public:
    int EntityType() const override { return CURVE_conic_type; }
    tag_t MatrixTag() const override { return matrix; }
    void SetMatrixTag(tag_t m) override;
    tag_t matrix = 0;
    ConicData data;
    uint64_t matrix_pid = 0;  // while loading
};

// A B-spline: its data is the kernel curve's own.  A spline fitted through
// points may keep its defining data (immutable, shared by undo copies);
// any change of its curve but a refit leaves them out of step.
class Spline : public Curve {
    TRX_OM_CLASS(Spline, Curve)
public:
    int EntityType() const override { return CURVE_spline_type; }
    std::shared_ptr<const BCDF_s> defining;
    bool out_of_sync = false;
};

}  // namespace CURVE
}  // namespace TRX

// Factors between part units and the kernel's for a part or an object of
// one: values read from the kernel times the first, values given to it
// times the second.  The kernel works in part units: both are 1.  Raises
// for a tag of no loaded part.
void PART_ask_bk_scale_factors(tag_t tag, double factors[2]);

// The host's squared length tolerance (part units squared).
double EQ_ask_length_squared_tolerance();

// Smart objects (associative geometry, host/so/so.h) are not edited as
// plain objects: true for them.
bool SO_is_so(tag_t object);
namespace TRX {
// The class smart objects derive from (made by the smart-object service).
class SO : public OM::Object {
    TRX_OM_CLASS(SO, OM::Object)
};
}  // namespace TRX

// --- Points -----------------------------------------------------------------------

tag_t ES_create_point(const double xyz[3]);
void ES_ask_coordinates_of_point(tag_t point, double xyz[3]);
void POINT_set_coordinates(tag_t point, const double xyz[3]);

// --- Lines ------------------------------------------------------------------------

// A line in `part` (NULL_TAG: the work part).  Raises KN_ERR_degenerate for
// a line shorter than the tolerance.
tag_t ES_create_line_in_part(tag_t part, const double coords[6]);
// Start and end of a line, or of any straight curve source (an edge).
void ES_ask_coordinates_of_line(tag_t line, double coords[6]);
void LINE_set_end_points(tag_t line, const double start[3], const double end[3]);

// --- Arcs -------------------------------------------------------------------------

// data: start angle, end angle, centre (3, matrix coordinates), radius.
tag_t ES_create_arc(const double data[6], tag_t matrix);
// The same in `part`, on a matrix object of that part.
tag_t ES_create_arc_in_part(tag_t part, const double data[6], tag_t matrix);
void ES_ask_data_of_arc(tag_t arc, double data[6]);
void ARC_set_data(tag_t arc, const double data[6]);

// The plane through three points: its frame (rows X, Y, Z; X from the first
// point towards the second, Z along the normal) and a new matrix object of
// the work part holding it.  `ok` is false (and nothing is made) when the
// points are collinear.
void k0541(const double p1[3], const double p2[3], const double p3[3], double frame[9], tag_t* matrix, bool* ok);

// --- Conics -----------------------------------------------------------------------

tag_t CONIC_create(const TRX::CURVE::ConicData& data, tag_t matrix);
void CONIC_ask_data(tag_t conic, TRX::CURVE::ConicData* data, tag_t* matrix);
void CONIC_edit_data(tag_t conic, const TRX::CURVE::ConicData& data, tag_t matrix);
// The end points of a conic record in the matrix's coordinates.
void CONIC_ask_endpoints(const TRX::CURVE::ConicData& data, double start[3], double end[3]);

// --- Splines ----------------------------------------------------------------------

// A spline of the work part from the data, cut to [start, end] when that
// is less than the data's whole range.
tag_t SPLINE_create(const KN::BSplineData& data, double start, double end);
void SPLINE_edit(tag_t spline, const KN::BSplineData& data);
// Gives a spline new geometry (an edit other than a refit from its
// defining data, which go out of step).
void SPLINE_set_geometry(tag_t spline, const KN::Curve& geometry);

// A plain curve of the work part with the geometry of `c`, its display
// regenerated: a line or an arc as the curve is one, any other curve
// (conics included) as its exact spline form over its range.
tag_t CURVE_create_of_geometry(const KN::Curve& c);

// --- Curve sources ----------------------------------------------------------------

// The kernel curve of any object that has one: the wireframe curves here,
// and every registered source.  Raises CURVE_ERR_not_a_curve for others.
KN::Curve CURVE_ask_kernel_curve(tag_t object);
// True when the object has kernel curve geometry.
bool CURVE_has_kernel_curve(tag_t object);
// A source answers with the object's kernel curve, or a null curve when the
// object is not one of its own.
using CURVE_source_fn = KN::Curve (*)(const TRX::OM::Object& object);
void CURVE_register_source(CURVE_source_fn fn);
