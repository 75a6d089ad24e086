// Datum targets (tol_targets.h).
#include "host/tol/tol_targets.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/kernel/bodies.h"
#include "host/kernel/midsheet.h"
#include "host/kernel/storage.h"
#include "host/kernel/topology.h"
#include "host/kernel/trimsheet.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/topo/topo.h"

using namespace TRX;

namespace {

constexpr const char* tol_targets_file = "tol_targets";
constexpr int32_t tol_targets_payload = 1;
constexpr const char* tol_targets_xhatch_key = "tol_xhatch";
constexpr double tol_targets_pi = 3.141592653589793;

TOL_FEAT_target* tol_targets_of(tag_t target) {
    const OM::Object* f = target ? TAG_ask_pointer_of_tag(target) : nullptr;
    if (!f || !OM_cast<TOL_FEAT_feature>(f)) return nullptr;
    return OM_find_in_part<TOL_FEAT_target>(f->OwningPart(),
                                            [&](const TOL_FEAT_target& t) { return t.feature == target; });
}

tag_t tol_targets_live(tag_t tag) { return tag && TAG_ask_pointer_of_tag(tag) ? tag : 0; }

// --- Storage ----------------------------------------------------------------------------------

void tol_targets_write(const OM::Object& o, PART_STORE::Writer& out) {
    const auto& t = static_cast<const TOL_FEAT_target&>(o);
    const TOL_FEAT_target_data_s& d = t.data;
    out.PutI32(tol_targets_payload);
    out.PutRef(tol_targets_live(t.feature));
    out.PutI32(d.kind);
    out.PutRef(tol_targets_live(d.datum));
    out.PutRef(tol_targets_live(d.points[0]));
    out.PutRef(tol_targets_live(d.points[1]));
    out.PutI32(d.target_value);
    out.PutBool(d.area_flag);
    out.PutI32(d.area_value);
    TOL_FEAT_put_value(out, d.sizes[0]);
    TOL_FEAT_put_value(out, d.sizes[1]);
    out.PutBool(d.diameters_flag);
    out.PutI32(static_cast<int32_t>(d.curves.size()));
    for (tag_t c : d.curves) out.PutRef(tol_targets_live(c));
    out.PutBool(d.default_direction);
    for (double x : d.direction) out.PutF64(x);
    out.PutI32(d.trim_option);
    for (double x : d.region_point) out.PutF64(x);
    out.PutBool(d.has_xform);
    for (double x : d.xform) out.PutF64(x);
    out.PutString(d.sheet);
    out.PutString(d.body);
}

std::unique_ptr<OM::Object> tol_targets_read(PART_STORE::Reader& in) {
    if (in.GetI32() != tol_targets_payload) throw std::runtime_error("datum target of an unknown version");
    auto t = std::make_unique<TOL_FEAT_target>();
    TOL_FEAT_target_data_s& d = t->data;
    std::vector<uint64_t>& p = t->pids;
    p.push_back(in.GetRef());  // feature
    d.kind = in.GetI32();
    p.push_back(in.GetRef());  // datum
    p.push_back(in.GetRef());
    p.push_back(in.GetRef());
    d.target_value = in.GetI32();
    d.area_flag = in.GetBool();
    d.area_value = in.GetI32();
    d.sizes[0] = TOL_FEAT_get_value(in, &p);
    d.sizes[1] = TOL_FEAT_get_value(in, &p);
    d.diameters_flag = in.GetBool();
    const int32_t n = in.GetI32();
    if (n < 0 || n > 100000) throw std::runtime_error("datum target with a bad curve count");
    for (int32_t i = 0; i < n; ++i) p.push_back(in.GetRef());
    d.curves.assign(static_cast<size_t>(n), 0);
    d.default_direction = in.GetBool();
    for (double& x : d.direction) x = in.GetF64();
    d.trim_option = in.GetI32();
    for (double& x : d.region_point) x = in.GetF64();
    d.has_xform = in.GetBool();
    for (double& x : d.xform) x = in.GetF64();
    d.sheet = in.GetString();
    d.body = in.GetString();
    // The bodies are read now, so that a damaged file is refused whole.
    if (!d.sheet.empty()) KN::read_body(d.sheet);
    if (!d.body.empty()) KN::read_body(d.body);
    return t;
}

void tol_targets_resolve(OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& t = static_cast<TOL_FEAT_target&>(o);
    TOL_FEAT_target_data_s& d = t.data;
    size_t next = 0;
    auto take = [&]() -> tag_t {
        const uint64_t pid = next < t.pids.size() ? t.pids[next++] : 0;
        return pid ? pids.TagOf(pid) : 0;
    };
    t.feature = take();
    d.datum = take();
    d.points[0] = take();
    d.points[1] = take();
    for (TOL_FEAT_value_s& v : d.sizes) {
        v.inch_expression = take();
        v.mm_expression = take();
    }
    for (tag_t& c : d.curves) c = take();
    t.pids.clear();
}

// Deleting a target deletes its data.
void tol_targets_before_delete(tag_t tag) {
    if (TOL_FEAT_target* t = tol_targets_of(tag)) OM_delete_object(t->Tag());
}

const bool tol_targets_registered = [] {
    PART_STORE::RegisterClass("TOL_FEAT_target", tol_targets_write, tol_targets_read, tol_targets_resolve);
    OM_register_delete_hook("datum targets", tol_targets_before_delete);
    return true;
}();

// --- Area bodies ---------------------------------------------------------------------------

void tol_targets_unit(double v[3]) {
    const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (n > 0)
        for (int k = 0; k < 3; ++k) v[k] /= n;
}

// The value of a size in the part's unit system, from its expression when
// it has one.
double tol_targets_size(tag_t part, const TOL_FEAT_value_s& v) {
    const bool inch = TOL_ask_part_units(part) == TOL_units_inch;
    const tag_t e = inch ? v.inch_expression : v.mm_expression;
    if (e && TAG_ask_pointer_of_tag(e)) return EXP::ask_value(e);
    return inch ? v.inch_value : v.mm_value;
}

// The faces of the datum feature as kernel faces of one body.
bool tol_targets_faces(tag_t datum_feature, KN::Topology* topology, std::vector<int>* indices) {
    tag_t body = 0;
    for (tag_t f : TOL_FEAT_ask_faces(datum_feature)) {
        TOPO_entity e;
        if (!TOPO_ask_face(f, &e)) return false;
        if (body && e.body != body) return false;
        body = e.body;
        *topology = e.topology;
        indices->push_back(e.index);
    }
    return !indices->empty();
}

// The target's frame at its centre: the normal of the nearest face there,
// x along the face's first parameter direction.
bool tol_targets_infer_xform(const KN::Topology& t, const std::vector<int>& faces, const double centre[3],
                             double xform[12]) {
    int best = -1;
    KN::FaceClosest near{};
    for (int f : faces) {
        const KN::FaceClosest c = KN::face_closest_point(t, f, centre, true, 1e-7);
        if (best < 0 || c.distance < near.distance) {
            best = f;
            near = c;
        }
    }
    if (best < 0) return false;
    double ev[36];
    KN::face_evaluate(t, best, near.uv[0], near.uv[1], 1, ev);
    double z[3] = {near.normal[0], near.normal[1], near.normal[2]};
    tol_targets_unit(z);
    double x[3] = {ev[3], ev[4], ev[5]};
    const double dot = x[0] * z[0] + x[1] * z[1] + x[2] * z[2];
    for (int k = 0; k < 3; ++k) x[k] -= dot * z[k];
    tol_targets_unit(x);
    if (std::hypot(std::hypot(x[0], x[1]), x[2]) < 0.5) return false;
    const double y[3] = {z[1] * x[2] - z[2] * x[1], z[2] * x[0] - z[0] * x[2], z[0] * x[1] - z[1] * x[0]};
    for (int k = 0; k < 3; ++k) {
        xform[k] = centre[k];
        xform[3 + k] = x[k];
        xform[6 + k] = y[k];
        xform[9 + k] = z[k];
    }
    return true;
}

// The bounds of a circle (and, for an annulus, its inner circle) about the
// frame's origin, and the point of the region they keep.
std::vector<KN::Curve> tol_targets_curves(const double xform[12], double a, double b, double keep[3]) {
    std::vector<KN::Curve> out;
    const double* o = xform;
    const double* x = xform + 3;
    const double* y = xform + 6;
    for (int k = 0; k < 3; ++k) keep[k] = o[k];
    KN::Frame f;
    for (int k = 0; k < 3; ++k) {
        f.origin[k] = o[k];
        f.x[k] = x[k];
        f.y[k] = y[k];
        f.z[k] = xform[9 + k];
    }
    out.push_back(KN::make_circle_arc(f, a / 2, 0, 2 * tol_targets_pi));
    if (b > 0) {
        out.push_back(KN::make_circle_arc(f, b / 2, 0, 2 * tol_targets_pi));
        for (int k = 0; k < 3; ++k) keep[k] = o[k] + (a + b) / 4 * x[k];
    }
    return out;
}

// A length that reaches across the faces from any point of them: the
// diagonal of their box, and some.
double tol_targets_reach(const KN::Topology& t, const std::vector<int>& faces) {
    double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (int f : faces) {
        KN::Entity e;
        e.topology = t;
        e.kind = KN::entity_face;
        e.index = f;
        double b[6];
        KN::box(e, nullptr, false, b);
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], b[k]);
            hi[k] = std::max(hi[k], b[3 + k]);
        }
    }
    return std::hypot(std::hypot(hi[0] - lo[0], hi[1] - lo[1]), hi[2] - lo[2]) + 1;
}

// A curve moved by `distance` along `v`: bounds that lie in the sheet are
// projected from off it (the projection needs them apart from the faces).
KN::Curve tol_targets_lift(const KN::Curve& c, const double v[3], double distance) {
    const double m[12] = {1, 0, 0, v[0] * distance, 0, 1, 0, v[1] * distance, 0, 0, 1, v[2] * distance};
    return KN::transformed(c, m);
}
constexpr double tol_targets_lift_distance = 1.0;

}  // namespace

bool TOL_FEAT_is_target_kind(int kind) {
    return kind == TOL_target_point || kind == TOL_target_line || (kind >= TOL_target_rect && kind <= TOL_target_udef);
}

int TOL_FEAT_target_build_area(tag_t datum_feature, TOL_FEAT_target_data_s* d) {
    HOST__check_fault("TOL_FEAT_target_build_area");
    if (d->area_flag || (d->kind != TOL_target_rect && d->kind != TOL_target_dia && d->kind != TOL_target_udef))
        return 0;
    const OM::Object* df = TAG_ask_pointer_of_tag(datum_feature);
    if (!df) return TOL_ERR_not_feature;
    const tag_t part = df->OwningPart();
    KN::Topology topology;
    std::vector<int> faces;
    if (!tol_targets_faces(datum_feature, &topology, &faces)) return TOL_ERR_target_sheet;
    KN::Body sheet, trimmed, body;
    try {
        // One face: a copy of it, standing apart from the solid.
        sheet = faces.size() == 1 ? KN::face_sheet(topology, faces[0]).body : KN::sheet_of_faces(topology, faces).body;
    } catch (const std::exception&) {
        return TOL_ERR_target_sheet;
    }
    KN::TrimSheetInput in;
    in.tolerance = 0.001;
    in.region_option = 0;
    if (d->kind == TOL_target_udef) {
        // The curves are projected along a direction from behind it: the
        // given one, or by default against the normal of the sheet at the
        // region point.
        double up[3] = {0, 0, 0};
        if (d->default_direction) {
            double frame[12];
            if (!tol_targets_infer_xform(topology, faces, d->region_point, frame)) return TOL_ERR_target_trim;
            for (int k = 0; k < 3; ++k) up[k] = frame[9 + k];
        } else {
            for (int k = 0; k < 3; ++k) up[k] = -d->direction[k];
            tol_targets_unit(up);
        }
        // The bounds swept through the sheet along that direction (their
        // walls, without the two caps, cut it).
        try {
            std::vector<KN::Curve> curves;
            for (tag_t c : d->curves) {
                if (!CURVE_has_kernel_curve(c)) return TOL_ERR_target_trim;
                curves.push_back(CURVE_ask_kernel_curve(c));
            }
            const double reach = tol_targets_reach(topology, faces);
            const KN::Result walls = KN::extrude_curves(curves, std::vector<std::string>(curves.size(), "wall"), up,
                                                        -reach, reach, 0, "cap", "cap");
            const KN::Topology wt = KN::topology(walls.body);
            for (int i = 0; i < KN::face_count(wt); ++i) {
                if (static_cast<size_t>(i) < walls.labels.size() && walls.labels[static_cast<size_t>(i)] == "cap") continue;
                KN::Entity e;
                e.topology = wt;
                e.kind = KN::entity_face;
                e.index = i;
                in.faces.push_back(e);
            }
        } catch (const std::exception&) {
            return TOL_ERR_target_trim;
        }
        in.region_option = d->trim_option == 1 ? 1 : 0;
        in.points.assign(d->region_point, d->region_point + 3);
    } else {
        double centre[3] = {0, 0, 0};
        if (!d->points[0] || !OM_cast<CURVE::Point>(TAG_ask_pointer_of_tag(d->points[0])))
            return TOL_ERR_target_no_frame;
        ES_ask_coordinates_of_point(d->points[0], centre);
        if (!d->has_xform) {
            if (!tol_targets_infer_xform(topology, faces, centre, d->xform)) return TOL_ERR_target_no_frame;
            d->has_xform = true;
        }
        const double a = tol_targets_size(part, d->sizes[0]);
        const double b = tol_targets_size(part, d->sizes[1]);
        double keep[3];
        if (d->kind == TOL_target_rect) {
            // The rectangle: four planes square to the sheet through its sides.
            for (int k = 0; k < 3; ++k) keep[k] = d->xform[k];
            for (int side = 0; side < 4; ++side) {
                const double* axis = d->xform + (side < 2 ? 3 : 6);
                const double half = (side < 2 ? a : b) / 2 * (side % 2 ? -1 : 1);
                KN::TrimSheetPlane p;
                for (int k = 0; k < 3; ++k) {
                    p.origin[k] = d->xform[k] + half * axis[k];
                    p.normal[k] = axis[k];
                }
                in.planes.push_back(p);
            }
        } else {
            try {
                for (const KN::Curve& c : tol_targets_curves(d->xform, a, b, keep))
                    in.along_normal.push_back(tol_targets_lift(c, d->xform + 9, tol_targets_lift_distance));
            } catch (const std::exception&) {
                return TOL_ERR_target_trim;
            }
        }
        in.points.assign(keep, keep + 3);
    }
    try {
        const KN::TrimSheetResult r = KN::trim_sheet(sheet, in);
        if (r.status != KN::trim_sheet_done) return TOL_ERR_target_trim;
        trimmed = r.body;
    } catch (const std::exception&) {
        return TOL_ERR_target_trim;
    }
    try {
        body = KN::thicken_sheet(trimmed, 0, TOL_FEAT_ask_settings().region_thickness).body;
    } catch (const std::exception&) {
        return TOL_ERR_target_thicken;
    }
    d->sheet = KN::write_body(trimmed);
    d->body = KN::write_body(body);
    return 0;
}

tag_t TOL_FEAT_create_target(tag_t part, const TOL_FEAT_target_data_s& data) {
    HOST__check_fault("TOL_FEAT_create_target");
    if (!TOL_FEAT_is_target_kind(data.kind))
        ERROR_raise(tol_targets_file, __LINE__, ERROR_bad_argument_code, "datum kind %d is no target", data.kind);
    TOL_FEAT_datum_data_s dd;
    dd.kind = data.kind;
    const tag_t datum = TOL_FEAT_create_datum(part, dd);
    const tag_t feature = TOL_FEAT_ask_datum_feature(datum);
    auto* t = OM_create<TOL_FEAT_target>(part);
    t->feature = feature;
    t->data = data;
    return feature;
}

const TOL_FEAT_target_data_s* TOL_FEAT_ask_target_data(tag_t target) {
    const TOL_FEAT_target* t = tol_targets_of(target);
    return t ? &t->data : nullptr;
}

int TOL_FEAT_ask_target_kind(tag_t target) {
    const TOL_FEAT_target_data_s* d = TOL_FEAT_ask_target_data(target);
    return d ? d->kind : -1;
}

std::vector<tag_t> TOL_FEAT_ask_targets_of_datum(tag_t datum) {
    std::vector<tag_t> out;
    const OM::Object* d = datum ? TAG_ask_pointer_of_tag(datum) : nullptr;
    if (!d) return out;
    for (tag_t x : OM_ask_part_objects_of_class(d->OwningPart(), TOL_FEAT_target::ThisClassId())) {
        const auto* t = OM_cast<TOL_FEAT_target>(TAG_ask_pointer_of_tag(x));
        if (t && t->data.datum == datum && tol_targets_live(t->feature)) out.push_back(t->feature);
    }
    return out;
}

double TOL_FEAT_target_area_volume(tag_t target) {
    const TOL_FEAT_target_data_s* d = TOL_FEAT_ask_target_data(target);
    if (!d || d->body.empty()) return 0;
    return KN::volume(KN::read_body(d->body));
}

void TOL_FEAT_ident_ask_xhatch(tag_t instance, double* angle, double* distance) {
    const OM::Object* o = TAG_ask_pointer_of_tag(instance);
    *angle = *distance = 0;
    const std::string* x = o ? o->Extra(tol_targets_xhatch_key) : nullptr;
    if (x && x->size() == 2 * sizeof(double)) {
        std::memcpy(angle, x->data(), sizeof(double));
        std::memcpy(distance, x->data() + sizeof(double), sizeof(double));
    }
}

void TOL_FEAT_ident_set_xhatch(tag_t instance, double angle, double distance) {
    OM::Object* o = TAG_ask_pointer_of_tag(instance);
    if (!o || !OM_cast<TOL_FEAT_ident_instance>(o))
        ERROR_raise(tol_targets_file, __LINE__, TOL_ERR_not_instance, "tag %u names no datum label", instance);
    std::string bytes(2 * sizeof(double), '\0');
    std::memcpy(&bytes[0], &angle, sizeof(double));
    std::memcpy(&bytes[sizeof(double)], &distance, sizeof(double));
    OM_note_modify(o);
    o->SetExtra(tol_targets_xhatch_key, bytes);
}
