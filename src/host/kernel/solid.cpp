// The kernel's solids over the geometry engine: primitives, booleans,
// measures and storage.  Like kernel.cpp, every entry point is guarded, so
// the engine's exceptions become host codes here.
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BinTools.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>

#include <atomic>
#include <cmath>
#include <cstring>
#include <sstream>

#include "host/kernel/engine.h"
#include "host/kernel/guarded.h"
#include "host/kernel/stored.h"

namespace KN {

struct BodyGeometry {
    TopoDS_Shape shape;
    uint64_t id;
    explicit BodyGeometry(TopoDS_Shape s);
    ~BodyGeometry();
};

namespace {
std::atomic<uint64_t> next_id{1};
std::atomic<long> live{0};

Body wrap(TopoDS_Shape s) { return Body(std::make_shared<const BodyGeometry>(std::move(s))); }

const TopoDS_Shape& shape_of(const Body& b) {
    if (b.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "no body");
    return b.Geometry()->shape;
}

void need_finite(const double* v, int n, const char* what) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "%s not finite", what);
}

void need_size(double v, const char* what) {
    if (!std::isfinite(v)) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "%s not finite", what);
    if (v <= KN_distance_tolerance) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "%s %g", what, v);
}

gp_Ax2 axis_frame(const double origin[3], const double axis[3]) {
    need_finite(origin, 3, "origin");
    need_finite(axis, 3, "axis");
    const double len = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    if (len <= 1e-10) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "zero axis");
    return gp_Ax2(gp_Pnt(origin[0], origin[1], origin[2]), gp_Dir(axis[0], axis[1], axis[2]));
}

GProp_GProps volume_props(const TopoDS_Shape& s) {
    GProp_GProps props;
    BRepGProp::VolumeProperties(s, props);
    return props;
}

int count_of(const TopoDS_Shape& s, TopAbs_ShapeEnum kind) {
    TopTools_IndexedMapOfShape map;
    TopExp::MapShapes(s, kind, map);
    return map.Extent();
}

const char kBodyMagic[8] = {'Z', 'Y', 'K', 'N', 'B', 'D', 'Y', '\0'};
}  // namespace

BodyGeometry::BodyGeometry(TopoDS_Shape s) : shape(std::move(s)), id(next_id++) { ++live; }
BodyGeometry::~BodyGeometry() { --live; }

const TopoDS_Shape& engine_shape(const Body& body) { return shape_of(body); }
Body engine_body(TopoDS_Shape shape) { return wrap(std::move(shape)); }

uint64_t Body::Id() const { return geometry_ ? geometry_->id : 0; }
long ask_live_bodies() { return live.load(); }

// --- Primitives -----------------------------------------------------------------

Body make_block(const Frame& frame, const double lengths[3]) {
    return guarded("block", [&] {
        for (int i = 0; i < 3; ++i) need_size(lengths[i], "edge length");
        need_finite(frame.origin, 3, "corner");
        need_finite(frame.x, 3, "X axis");
        need_finite(frame.z, 3, "Z axis");
        gp_Ax2 ax(gp_Pnt(frame.origin[0], frame.origin[1], frame.origin[2]), gp_Dir(frame.z[0], frame.z[1], frame.z[2]),
                  gp_Dir(frame.x[0], frame.x[1], frame.x[2]));
        return wrap(BRepPrimAPI_MakeBox(ax, lengths[0], lengths[1], lengths[2]).Shape());
    });
}

Body make_cylinder(const double origin[3], const double axis[3], double diameter, double height) {
    return guarded("cylinder", [&] {
        need_size(diameter, "diameter");
        need_size(height, "height");
        return wrap(BRepPrimAPI_MakeCylinder(axis_frame(origin, axis), diameter / 2, height).Shape());
    });
}

Body make_cone(const double origin[3], const double axis[3], double base_diameter, double top_diameter,
               double height) {
    return guarded("cone", [&] {
        need_size(height, "height");
        if (!std::isfinite(base_diameter) || !std::isfinite(top_diameter))
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "diameter not finite");
        if (base_diameter < 0 || top_diameter < 0 ||
            (base_diameter <= KN_distance_tolerance && top_diameter <= KN_distance_tolerance) ||
            std::fabs(base_diameter - top_diameter) <= KN_distance_tolerance)
            ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "cone diameters %g %g", base_diameter, top_diameter);
        const double r1 = base_diameter <= KN_distance_tolerance ? 0 : base_diameter / 2;
        const double r2 = top_diameter <= KN_distance_tolerance ? 0 : top_diameter / 2;
        return wrap(BRepPrimAPI_MakeCone(axis_frame(origin, axis), r1, r2, height).Shape());
    });
}

Body make_sphere(const double centre[3], double diameter) {
    return guarded("sphere", [&] {
        need_finite(centre, 3, "centre");
        need_size(diameter, "diameter");
        return wrap(BRepPrimAPI_MakeSphere(gp_Pnt(centre[0], centre[1], centre[2]), diameter / 2).Shape());
    });
}

// --- Booleans and moves ---------------------------------------------------------

Body boolean(const Body& target, const Body& tool, BooleanKind kind) {
    return guarded("boolean", [&] {
        const TopoDS_Shape& a = shape_of(target);
        const TopoDS_Shape& b = shape_of(tool);
        TopoDS_Shape result;
        bool done = false;
        switch (kind) {
            case boolean_unite: {
                BRepAlgoAPI_Fuse op(a, b);
                done = op.IsDone();
                if (done) result = op.Shape();
                break;
            }
            case boolean_subtract: {
                BRepAlgoAPI_Cut op(a, b);
                done = op.IsDone();
                if (done) result = op.Shape();
                break;
            }
            case boolean_intersect: {
                BRepAlgoAPI_Common op(a, b);
                done = op.IsDone();
                if (done) result = op.Shape();
                break;
            }
            default: ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_parameter, "boolean kind %d", int(kind));
        }
        if (!done || result.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "boolean failed");
        const double va = volume_props(a).Mass();
        const double vb = volume_props(b).Mass();
        const double vr = volume_props(result).Mass();
        const double eps = 1e-9 * std::max(va, vb) + KN_distance_tolerance;
        switch (kind) {
            case boolean_unite:
                // Apart: the result is two solids of the summed volume.
                if (count_of(result, TopAbs_SOLID) > count_of(a, TopAbs_SOLID) && std::fabs(vr - va - vb) <= eps)
                    ERROR_raise(__FILE__, __LINE__, KN_ERR_no_overlap, "the tool does not meet the target");
                break;
            case boolean_subtract:
                if (std::fabs(vr - va) <= eps)
                    ERROR_raise(__FILE__, __LINE__, KN_ERR_no_overlap, "the tool does not meet the target");
                if (vr <= eps) ERROR_raise(__FILE__, __LINE__, KN_ERR_degenerate, "nothing of the target is left");
                break;
            case boolean_intersect:
                if (vr <= eps || count_of(result, TopAbs_SOLID) == 0)
                    ERROR_raise(__FILE__, __LINE__, KN_ERR_no_overlap, "the tool does not meet the target");
                break;
        }
        return wrap(result);
    });
}

Body subtract_all(const Body& target, const std::vector<Body>& tools) {
    return guarded("subtract", [&] {
        TopTools_ListOfShape args, cut;
        args.Append(shape_of(target));
        for (const Body& t : tools) cut.Append(shape_of(t));
        BRepAlgoAPI_Cut op;
        op.SetArguments(args);
        op.SetTools(cut);
        op.SetRunParallel(Standard_False);
        op.Build();
        if (!op.IsDone() || op.Shape().IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_failure, "subtract failed");
        return wrap(op.Shape());
    });
}

Body transformed(const Body& body, const double m[12]) {
    return guarded("transform body", [&] {
        need_finite(m, 12, "transform");
        gp_Trsf t;
        t.SetValues(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11]);
        return wrap(BRepBuilderAPI_Transform(shape_of(body), t, Standard_True).Shape());
    });
}

// --- Measures -------------------------------------------------------------------

double volume(const Body& body) {
    return guarded("volume", [&] { return volume_props(shape_of(body)).Mass(); });
}

double surface_area(const Body& body) {
    return guarded("area", [&] {
        GProp_GProps props;
        BRepGProp::SurfaceProperties(shape_of(body), props);
        return props.Mass();
    });
}

void centre_of_mass(const Body& body, double out[3]) {
    guarded("centre of mass", [&] {
        gp_Pnt c = volume_props(shape_of(body)).CentreOfMass();
        out[0] = c.X();
        out[1] = c.Y();
        out[2] = c.Z();
    });
}

int face_count(const Body& body) {
    return guarded("faces", [&] { return count_of(shape_of(body), TopAbs_FACE); });
}

int edge_count(const Body& body) {
    return guarded("edges", [&] { return count_of(shape_of(body), TopAbs_EDGE); });
}

// --- Storing --------------------------------------------------------------------

std::string write_body(const Body& body) {
    return guarded("write body", [&] {
        std::ostringstream os = begin_stored(kBodyMagic, kBodyStoreVersion);
        BinTools::Write(shape_of(body), os, Standard_False, Standard_False, BinTools_FormatVersion_VERSION_3);
        return os.str();
    });
}

Body read_body(const std::string& bytes) {
    return guarded("read body", [&] {
        std::istringstream is = open_stored(bytes, kBodyMagic, kBodyStoreVersion, "a kernel body");
        check_stored_body(bytes.data() + kStoredHeader, bytes.size() - kStoredHeader);
        TopoDS_Shape s;
        EngineQuiet quiet;
        try {
            BinTools::Read(s, is);
        } catch (const Standard_Failure& e) {
            ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_data, "kernel body: %s", e.GetMessageString());
        }
        if (!is || s.IsNull()) ERROR_raise(__FILE__, __LINE__, KN_ERR_bad_data, "kernel body unreadable");
        check_read_body(s);
        return wrap(s);
    });
}

}  // namespace KN
