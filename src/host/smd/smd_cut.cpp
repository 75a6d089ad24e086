// Cut-outs, holes and slots of the older sheet-metal application
// (smd_cut.h): their records, operations and kinds.
#include "host/smd/smd_cut.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/form.h"
#include "host/kernel/bodies.h"
#include "host/kernel/curves.h"
#include "host/kernel/extrude.h"
#include "host/part/part.h"
#include "host/sbsm/sbsm.h"
#include "host/sm/sm.h"
#include "host/smd/smd_kinds.h"
#include "host/topo/topo.h"
#include "host/update/update.h"

namespace {

constexpr double kCutTol = 1e-9;
const char* const kCutTypes[6] = {"", "SMD_CUTOUT", "SMD_HOLE", "SMD_SLOT", "SMD_CORNER", "SMD_RIP"};

double cut_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
void cut_cross(const double a[3], const double b[3], double out[3]) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}
bool cut_unit(double v[3]) {
    const double l = std::sqrt(cut_dot(v, v));
    if (!std::isfinite(l) || l < kCutTol) return false;
    for (int k = 0; k < 3; ++k) v[k] /= l;
    return true;
}

// A planar face: a point, its outward unit normal and its area centre.
bool cut_plane(const KN::Topology& t, int face, double point[3], double normal[3], double centre[3]) {
    if (!SMD_face_plane(t, face, point, normal)) return false;
    double area = 0;
    KN::face_area_centre(t, face, &area, centre);
    return true;
}

// The origin at the two offsets from two straight edges, in the face's
// plane, each offset measured towards the face's centre.
bool cut_origin(const KN::Topology& ft, int face, const KN::Topology& t1, int e1, const KN::Topology& t2, int e2,
                double o1, double o2, double out[3]) {
    double p[3], n[3], c[3];
    if (!cut_plane(ft, face, p, n, c)) return false;
    double rows[3][3], rhs[3];
    const KN::Topology* ts[2] = {&t1, &t2};
    const int es[2] = {e1, e2};
    const double offs[2] = {o1, o2};
    for (int i = 0; i < 2; ++i) {
        double a[3], b[3], e[3], m[3];
        if (!SMD_line_edge(*ts[i], es[i], a, b)) return false;
        for (int k = 0; k < 3; ++k) e[k] = b[k] - a[k];
        cut_cross(n, e, m);
        if (!cut_unit(m)) return false;
        double toc[3];
        for (int k = 0; k < 3; ++k) toc[k] = c[k] - a[k];
        if (cut_dot(toc, m) < 0)
            for (double& v : m) v = -v;
        for (int k = 0; k < 3; ++k) rows[i][k] = m[k];
        rhs[i] = cut_dot(a, m) + offs[i];
    }
    for (int k = 0; k < 3; ++k) rows[2][k] = n[k];
    rhs[2] = cut_dot(p, n);
    auto det3 = [](const double r[3][3]) {
        return r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1]) - r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) +
               r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);
    };
    const double d = det3(rows);
    if (std::fabs(d) < 1e-9) return false;
    for (int col = 0; col < 3; ++col) {
        double m[3][3];
        std::memcpy(m, rows, sizeof m);
        for (int r = 0; r < 3; ++r) m[r][col] = rhs[r];
        out[col] = det3(m) / d;
    }
    return true;
}

// An entity named by an input as the update has its body at this point;
// one that split, merged or went fails the cut, saying what became of it.
void cut_entity(const FEAT_record& f, const TRX::FeatureInput& in, const char* role, KN::Topology* t, int* index) {
    if (in.kind == TRX::feature_input_face)
        FEAT_need_face_of_input(f, &in, role, SMD_ERR_no_entity, t, index);
    else
        FEAT_need_edge_of_input(f, &in, role, SMD_ERR_no_entity, t, index);
}

// The extent of a cut along d from the plane through `from` normal to d:
// the whole sheet, or from above the placement face to the through face.
void cut_extent(const FEAT_record& f, const SMD_cut_data& d, const double from[3], const double dir[3],
                const double face_point[3], double* start, double* end) {
    const KN::Body shape = SMD_building_body(f.body);
    double box[6];
    KN::box(KN::body_entity(shape), nullptr, false, box);
    double span = 0;
    for (int k = 0; k < 3; ++k) span += (box[3 + k] - box[k]) * (box[3 + k] - box[k]) + (from[k] - box[k]) * (from[k] - box[k]);
    const double big = 2 * std::sqrt(span) + 10;
    if (d.through_type != 1) {
        *start = -big;
        *end = big;
        return;
    }
    KN::Topology t;
    int index = -1;
    double q[3], n[3], c[3], off[3];
    cut_entity(f, f.inputs.back(), "through face", &t, &index);
    if (!cut_plane(t, index, q, n, c)) ERROR_raise("smd", __LINE__, SMD_ERR_not_planar, "the through face is not planar");
    for (int k = 0; k < 3; ++k) off[k] = face_point[k] - from[k];
    *start = cut_dot(off, dir) - 1;  // from above the placement face
    for (int k = 0; k < 3; ++k) off[k] = q[k] - from[k];
    // The through face's plane, where the line along d from `from` meets it.
    const double along = cut_dot(n, dir);
    if (std::fabs(along) < kCutTol) ERROR_raise("smd", __LINE__, KN_ERR_degenerate, "the through face runs along the cut");
    *end = cut_dot(off, n) / along;
    if (*end <= *start + kCutTol) ERROR_raise("smd", __LINE__, KN_ERR_degenerate, "the through face is behind the cut");
}

// A corner's relief: a cylinder about the common edge.
KN::Result corner_build(const FEAT_record& f, const SMD_cut_data& d, const KN::Options& options) {
    KN::Topology t;
    int edge = -1;
    double p0[3], p1[3], axis[3], base[3];
    cut_entity(f, f.inputs[0], "common edge", &t, &edge);
    if (!SMD_line_edge(t, edge, p0, p1)) ERROR_raise("smd", __LINE__, SMD_ERR_no_entity, "the corner's edge is not straight");
    for (int k = 0; k < 3; ++k) axis[k] = p1[k] - p0[k];
    const double length = std::sqrt(cut_dot(axis, axis));
    if (!cut_unit(axis)) ERROR_raise("smd", __LINE__, SMD_ERR_no_entity, "the corner's edge has no length");
    const double diameter = EXP::evaluate(f.OwningPart(), d.texts.empty() ? std::string("0") : d.texts[0]);
    if (!(diameter > 0) || !std::isfinite(diameter))
        ERROR_raise("smd", __LINE__, SMD_ERR_bad, "a corner relief of diameter %g", diameter);
    for (int k = 0; k < 3; ++k) base[k] = p0[k] - axis[k];
    KN::Result r = KN::make_cylinder(base, axis, diameter, length + 2, options);
    for (std::string& l : r.labels) l = "relief " + l;
    return r;
}

// An edge rip: a rod of the gap's diameter along the chain.
KN::Result rip_build(const FEAT_record& f, const std::vector<double>& v, const KN::Options& options) {
    if (v.empty() || !(v[0] > 0) || !std::isfinite(v[0]))
        ERROR_raise("smd", __LINE__, KN_ERR_bad_parameter, "an edge rip's gap of %g", v.empty() ? 0.0 : v[0]);
    std::vector<KN::Curve> run;
    for (const TRX::FeatureInput& in : f.inputs) {
        KN::Topology t;
        int edge = -1;
        cut_entity(f, in, "ripped edge", &t, &edge);
        run.push_back(KN::edge_curve(t, edge));
    }
    if (run.empty()) ERROR_raise("smd", __LINE__, SMD_ERR_bad, "an edge rip without edges");
    KN::Result r = KN::sweep_profile({run}, v[0], 0, options);
    for (std::string& l : r.labels) l = "rip " + l;
    return r;
}

KN::Result cut_build(const FEAT_record& f, const std::vector<double>& v, const KN::Options& options) {
    const SMD_cut_data* d = SMD_ask_cut_data(&f);
    if (!d || f.inputs.empty()) ERROR_raise("smd", __LINE__, FEAT_ERR_bad_size, "a cut without its data");
    if (d->family == 4) return corner_build(f, *d, options);
    if (d->family == 5) return rip_build(f, v, options);
    KN::Topology ft;
    int face = -1;
    double fp[3], fn[3], fc[3];
    cut_entity(f, f.inputs[0], "placement face", &ft, &face);
    if (!cut_plane(ft, face, fp, fn, fc)) ERROR_raise("smd", __LINE__, SMD_ERR_not_planar, "the placement face is not planar");
    double dir[3] = {d->direction[0], d->direction[1], d->direction[2]};
    if (d->family == 1 && d->direction_type == 0)
        for (int k = 0; k < 3; ++k) dir[k] = -fn[k];
    if (!cut_unit(dir)) ERROR_raise("smd", __LINE__, KN_ERR_bad_parameter, "a cut direction of no length");
    if (d->family == 1) {
        std::vector<KN::Curve> curves;
        std::vector<std::string> labels;
        for (int i = 1; i <= d->num_curves && i < int(f.inputs.size()); ++i) {
            if (!CURVE_has_kernel_curve(f.inputs[i].object)) ERROR_raise("smd", __LINE__, SMD_ERR_no_tag, "a curve of the cut-out is gone");
            curves.push_back(CURVE_ask_kernel_curve(f.inputs[i].object));
            labels.push_back("wall " + std::to_string(i));
        }
        if (curves.empty()) ERROR_raise("smd", __LINE__, SMD_ERR_bad, "a cut-out without curves");
        double p0[3], out[6];
        KN::evaluate(curves[0], KN::ask_range(curves[0]).start, 0, out);
        for (int k = 0; k < 3; ++k) p0[k] = out[k];
        double start = 0, end = 0;
        cut_extent(f, *d, p0, dir, fp, &start, &end);
        return KN::extrude_curves(curves, labels, dir, start, end, 0, "cut start", "cut end", options);
    }
    // A hole or slot at its origin, found again from its edges.
    const size_t offsets = d->family == 2 ? 1 : 2;
    if (f.inputs.size() < 3 || v.size() < offsets + 2) ERROR_raise("smd", __LINE__, FEAT_ERR_bad_size, "a cut without its sizes");
    KN::Topology t1, t2;
    int e1 = -1, e2 = -1;
    cut_entity(f, f.inputs[1], "first positioning edge", &t1, &e1);
    cut_entity(f, f.inputs[2], "second positioning edge", &t2, &e2);
    double origin[3];
    if (!cut_origin(ft, face, t1, e1, t2, e2, v[offsets], v[offsets + 1], origin))
        ERROR_raise("smd", __LINE__, d->family == 2 ? SMHOLE_ERR_origin : SMSLOT_ERR_origin, "no origin at the edges");
    double start = 0, end = 0;
    cut_extent(f, *d, origin, dir, fp, &start, &end);
    if (d->family == 2) {
        if (!(v[0] > 0)) ERROR_raise("smd", __LINE__, KN_ERR_bad_parameter, "a hole of diameter %g", v[0]);
        double base[3];
        for (int k = 0; k < 3; ++k) base[k] = origin[k] + start * dir[k];
        KN::Result r = KN::make_cylinder(base, dir, v[0], end - start, options);
        for (std::string& l : r.labels) l = "hole " + l;
        return r;
    }
    const double width = v[0], length = v[1];
    if (!(width > 0) || !(length > width))
        ERROR_raise("smd", __LINE__, KN_ERR_bad_parameter, "a slot %g wide and %g long", width, length);
    double x[3] = {d->second_direction[0], d->second_direction[1], d->second_direction[2]};
    const double along = cut_dot(x, dir);
    for (int k = 0; k < 3; ++k) x[k] -= along * dir[k];
    if (!cut_unit(x)) ERROR_raise("smd", __LINE__, KN_ERR_bad_parameter, "a slot laid along its cut");
    double y[3];
    cut_cross(dir, x, y);
    const double h = (length - width) / 2, r = width / 2;
    double c1[3], c2[3], a[4][3];
    for (int k = 0; k < 3; ++k) {
        c1[k] = origin[k] - h * x[k];
        c2[k] = origin[k] + h * x[k];
        a[0][k] = c1[k] - r * y[k];
        a[1][k] = c2[k] - r * y[k];
        a[2][k] = c2[k] + r * y[k];
        a[3][k] = c1[k] + r * y[k];
    }
    auto frame = [&](const double* o) {
        KN::Frame fr;
        for (int k = 0; k < 3; ++k) {
            fr.origin[k] = o[k];
            fr.x[k] = x[k];
            fr.y[k] = y[k];
            fr.z[k] = dir[k];
        }
        return fr;
    };
    const double half_pi = M_PI / 2;
    const std::vector<KN::Curve> curves = {KN::make_line(a[0], a[1]), KN::make_circle_arc(frame(c2), r, -half_pi, half_pi),
                                           KN::make_line(a[2], a[3]),
                                           KN::make_circle_arc(frame(c1), r, half_pi, 3 * half_pi)};
    return KN::extrude_curves(curves, {"slot side 1", "slot end 2", "slot side 2", "slot end 1"}, dir, start, end, 0,
                              "slot start", "slot end", options);
}

void cut_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const SMD_cut_data&>(data);
    out.PutI32(d.family);
    out.PutI32(d.direction_type);
    for (double v : d.direction) out.PutF64(v);
    out.PutI32(d.second_direction_type);
    for (double v : d.second_direction) out.PutF64(v);
    out.PutI32(d.through_type);
    out.PutBool(d.flag);
    out.PutI32(d.num_curves);
    out.PutI32(d.type);
    out.PutI32(int(d.texts.size()));
    for (const std::string& t : d.texts) out.PutString(t);
}

TRX::FeatureDataPtr cut_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<SMD_cut_data>();
    d->family = in.GetI32();
    d->direction_type = in.GetI32();
    for (double& v : d->direction) v = in.GetF64();
    d->second_direction_type = in.GetI32();
    for (double& v : d->second_direction) v = in.GetF64();
    d->through_type = in.GetI32();
    d->flag = in.GetBool();
    d->num_curves = in.GetI32();
    d->type = in.GetI32();
    const int n = in.GetI32();
    if (n < 0 || n > 16) return nullptr;
    for (int i = 0; i < n; ++i) d->texts.push_back(in.GetString());
    return d;
}

const bool cut_registered = [] {
    for (int family = 1; family <= 5; ++family) {
        FeatureKind k;
        k.type = kCutTypes[family];
        k.output = feature_output_tool;
        k.build = cut_build;
        k.write = cut_write;
        k.read = cut_read;
        FEAT_register_kind(k);
    }
    return true;
}();

tag_t* cut_copy_tags(const tag_t* tags, int n) {
    if (n <= 0) return nullptr;
    auto* out = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * size_t(n)));
    std::memcpy(out, tags, sizeof(tag_t) * size_t(n));
    return out;
}

TRX::FeatureInput cut_face_input(tag_t face) {
    TOPO_entity e;
    if (!TOPO_ask_face(face, &e)) ERROR_raise("smd", __LINE__, SMD_ERR_no_entity, "%u is no face now", face);
    return FEAT_input_of_object(face);
}

TRX::FeatureInput cut_edge_input(tag_t edge) {
    TOPO_entity e;
    if (!TOPO_ask_edge(edge, &e)) ERROR_raise("smd", __LINE__, SMD_ERR_no_entity, "%u is no edge now", edge);
    return FEAT_input_of_object(edge);
}

// The cut-out's feature data and inputs of a record.
void cutout_parts(const SMCUTOUT_data_s& r, std::shared_ptr<SMD_cut_data>* data,
                  std::vector<TRX::FeatureInput>* inputs) {
    auto d = std::make_shared<SMD_cut_data>();
    d->family = 1;
    d->direction_type = r.direction_type;
    std::memcpy(d->direction, r.direction, sizeof d->direction);
    d->through_type = r.through_type;
    d->flag = r.flag != 0;
    d->num_curves = r.num_curves;
    inputs->clear();
    inputs->push_back(cut_face_input(r.face_refs[0]));
    for (int i = 0; i < r.num_curves; ++i) {
        TRX::FeatureInput c;
        c.kind = TRX::feature_input_curve;
        c.object = r.curves[i];
        inputs->push_back(c);
    }
    if (r.through_type == 1) inputs->push_back(cut_face_input(r.through_ref));
    *data = d;
}

std::vector<TRX::UString> hole_slot_sizes(const SMD_hole_slot_pdata_s& p) {
    std::vector<std::string> texts;
    if (p.family == 2)
        texts = {p.texts[smd_hole_size], p.texts[smd_offset_1], p.texts[smd_offset_2]};
    else
        texts = {p.texts[0], p.texts[1], p.texts[smd_offset_1], p.texts[smd_offset_2]};
    std::vector<TRX::UString> out;
    for (const std::string& t : texts) out.push_back(TRX::UString::FromUtf8(t.c_str()));
    return out;
}

void hole_slot_parts(const SMD_hole_slot_pdata_s& p, std::shared_ptr<SMD_cut_data>* data,
                     std::vector<TRX::FeatureInput>* inputs) {
    auto d = std::make_shared<SMD_cut_data>();
    d->family = p.family;
    d->direction_type = p.direction_type;
    std::memcpy(d->direction, p.direction, sizeof d->direction);
    d->second_direction_type = p.second_direction_type;
    std::memcpy(d->second_direction, p.second_direction, sizeof d->second_direction);
    d->through_type = p.type == 1 ? 1 : 0;
    d->type = p.type;
    d->texts.assign(std::begin(p.texts), std::end(p.texts));
    *inputs = {cut_face_input(p.face_ref), cut_edge_input(p.edge_1_ref), cut_edge_input(p.edge_2_ref)};
    if (p.type == 1) inputs->push_back(cut_face_input(p.through_ref));
    *data = d;
}

int hole_slot_construct(SMD_hole_slot_pdata_s* data, tag_t* feature, FEAT_record** frec) {
    *feature = 0;
    *frec = nullptr;
    return ERROR_code_of([&] {
        std::shared_ptr<SMD_cut_data> d;
        std::vector<TRX::FeatureInput> inputs;
        hole_slot_parts(*data, &d, &inputs);
        const int rc = FEAT_create_tool_feature(kCutTypes[data->family], 2, TOPO_ask_body_of(data->face_ref), d,
                                                hole_slot_sizes(*data), inputs, frec);
        if (rc == 0) *feature = CM_ask_eid_of_object(*frec);
        return rc;
    });
}

int hole_slot_edit(FEAT_record* frec, SMD_hole_slot_pdata_s* data) {
    const SMD_cut_data* old = SMD_ask_cut_data(frec);
    if (!old || old->family != data->family) return SMD_ERR_not_a;
    return ERROR_code_of([&] {
        std::shared_ptr<SMD_cut_data> d;
        std::vector<TRX::FeatureInput> inputs;
        hole_slot_parts(*data, &d, &inputs);
        SBSM_set_sizes(frec, hole_slot_sizes(*data));
        FEAT_set_inputs(frec, inputs);
        FEAT_set_feature_data(frec, d);
        UPDATE_log_object_to_update(frec);
        return 0;
    });
}

bool hole_slot_populate(FEAT_record* frec, SMD_hole_slot_pdata_s* data, int family) {
    const SMD_cut_data* d = SMD_ask_cut_data(frec);
    if (!d || d->family != family || frec->inputs.size() < 3) return false;
    data->family = family;
    data->frec = frec;
    data->type = d->type;
    for (size_t i = 0; i < 5 && i < d->texts.size(); ++i) data->texts[i] = d->texts[i];
    data->direction_type = d->direction_type;
    std::memcpy(data->direction, d->direction, sizeof data->direction);
    data->second_direction_type = d->second_direction_type;
    std::memcpy(data->second_direction, d->second_direction, sizeof data->second_direction);
    data->face_ref = FEAT_object_of_input(frec->inputs[0]);
    data->edge_1_ref = FEAT_object_of_input(frec->inputs[1]);
    data->edge_2_ref = FEAT_object_of_input(frec->inputs[2]);
    data->through_ref = d->through_type == 1 && frec->inputs.size() > 3 ? FEAT_object_of_input(frec->inputs[3]) : 0;
    return true;
}

}  // namespace

const SMD_cut_data* SMD_ask_cut_data(const FEAT_record* f) {
    if (!f) return nullptr;
    bool known = false;
    for (int i = 1; i <= 5; ++i) known = known || f->type == kCutTypes[i];
    if (!known) return nullptr;
    return dynamic_cast<const SMD_cut_data*>(f->data.get());
}

// --- Cut-out --------------------------------------------------------------------------

void SMCUTOUT_initialize_data(SMCUTOUT_data_s* data) { *data = SMCUTOUT_data_s(); }

void SMCUTOUT_free_data(SMCUTOUT_data_s* data) {
    if (!data) return;
    SM_free(data->face_refs);
    SM_free(data->curves);
    data->face_refs = data->curves = nullptr;
    data->num_faces = data->num_curves = 0;
}

int SMCUTOUT__check_data(const SMCUTOUT_data_s* data) {
    if (!data || data->num_faces < 1 || !data->face_refs || !data->face_refs[0]) return 1;
    if (data->num_curves < 1 || !data->curves) return 1;
    for (int i = 0; i < data->num_curves; ++i)
        if (!CURVE_has_kernel_curve(data->curves[i])) return 1;
    if (data->direction_type == 1) {
        double d[3] = {data->direction[0], data->direction[1], data->direction[2]};
        if (!cut_unit(d)) return 1;
    }
    return 0;
}

int SMCUTOUT_construct(SMCUTOUT_data_s* data, tag_t* feature) {
    *feature = 0;
    if (SMCUTOUT__check_data(data)) return SMD_ERR_bad;
    return ERROR_code_of([&] {
        std::shared_ptr<SMD_cut_data> d;
        std::vector<TRX::FeatureInput> inputs;
        cutout_parts(*data, &d, &inputs);
        FEAT_record* f = nullptr;
        const int rc = FEAT_create_tool_feature(kCutTypes[1], 2, data->target, d, {}, inputs, &f);
        if (rc == 0) {
            data->frec = f;
            *feature = CM_ask_eid_of_object(f);
        }
        return rc;
    });
}

int SMCUTOUT_create_through(FEAT_record* frec, SMCUTOUT_data_s*, tag_t through_face) {
    const SMD_cut_data* d = SMD_ask_cut_data(frec);
    if (!d || d->through_type != 1) return SMD_ERR_bad;
    return FEAT_object_of_input(frec->inputs.back()) == through_face ? 0 : SMD_ERR_no_entity;
}

int SMCUTOUT__get_frec_parms(FEAT_record* frec, SMCUTOUT_data_s* data) {
    const SMD_cut_data* d = SMD_ask_cut_data(frec);
    if (!d || d->family != 1 || frec->inputs.empty()) return SMD_ERR_not_a;
    data->frec = frec;
    data->num_faces = 1;
    data->face_refs = static_cast<tag_t*>(SM_alloc(sizeof(tag_t)));
    data->face_refs[0] = FEAT_object_of_input(frec->inputs[0]);
    data->target = frec->body;
    data->through_type = d->through_type;
    data->through_ref = d->through_type == 1 ? FEAT_object_of_input(frec->inputs.back()) : 0;
    data->flag = d->flag ? 1 : 0;
    std::vector<tag_t> curves;
    for (int i = 1; i <= d->num_curves && i < int(frec->inputs.size()); ++i) curves.push_back(frec->inputs[i].object);
    data->num_curves = int(curves.size());
    data->curves = cut_copy_tags(curves.data(), data->num_curves);
    data->direction_type = d->direction_type;
    std::memcpy(data->direction, d->direction, sizeof data->direction);
    return 0;
}

int SMCUTOUT__update_frec_parms(SMCUTOUT_data_s* data, int, FEAT_record* frec) {
    const SMD_cut_data* old = SMD_ask_cut_data(frec);
    if (!old || old->family != 1) return SMD_ERR_not_a;
    if (SMCUTOUT__check_data(data)) return SMD_ERR_bad;
    return ERROR_code_of([&] {
        std::shared_ptr<SMD_cut_data> d;
        std::vector<TRX::FeatureInput> inputs;
        cutout_parts(*data, &d, &inputs);
        FEAT_set_inputs(frec, inputs);
        FEAT_set_feature_data(frec, d);
        UPDATE_log_object_to_update(frec);
        return 0;
    });
}

// --- Holes and slots --------------------------------------------------------------------

int SMDF_calculate_origin(tag_t face_ref, tag_t edge_1_ref, tag_t edge_2_ref, double offset_1, double offset_2,
                          const double*, bool, double origin[3], int* indicator) {
    *indicator = 3;
    TOPO_entity f, e1, e2;
    if (!TOPO_ask_face(face_ref, &f) || !TOPO_ask_edge(edge_1_ref, &e1) || !TOPO_ask_edge(edge_2_ref, &e2)) return 3;
    if (!std::isfinite(offset_1) || !std::isfinite(offset_2)) return 3;
    if (!cut_origin(f.topology, f.index, e1.topology, e1.index, e2.topology, e2.index, offset_1, offset_2, origin))
        return 3;
    *indicator = 0;
    return 0;
}

int SMHOLE_apply_do_vectors(tag_t face, SMD_hole_slot_pdata_s* data) {
    TOPO_entity e;
    if (!TOPO_ask_face(face, &e)) return SMD_ERR_no_entity;
    double d[3] = {data->direction[0], data->direction[1], data->direction[2]};
    return cut_unit(d) ? 0 : SMD_ERR_bad;
}
int SMSLOT_apply_do_vectors(tag_t face, SMD_hole_slot_pdata_s* data) {
    if (const int rc = SMHOLE_apply_do_vectors(face, data)) return rc;
    double x[3] = {data->second_direction[0], data->second_direction[1], data->second_direction[2]};
    return cut_unit(x) ? 0 : SMD_ERR_bad;
}

int SMDF_find_next_through_faces(tag_t face_ref, tag_t*, tag_t* through_io, const double*, const double*) {
    TOPO_entity f, t;
    if (!through_io || !TOPO_ask_face(face_ref, &f) || !TOPO_ask_face(*through_io, &t)) return SMD_ERR_no_entity;
    double p[3], n[3], c[3];
    return cut_plane(t.topology, t.index, p, n, c) ? 0 : SMD_ERR_not_planar;
}

int SMHOLE_construct_simple_feature(SMD_hole_slot_pdata_s* data, tag_t* feature, FEAT_record** frec) {
    return hole_slot_construct(data, feature, frec);
}
int SMSLOT_construct_simple_feature(SMD_hole_slot_pdata_s* data, tag_t* feature, FEAT_record** frec) {
    return hole_slot_construct(data, feature, frec);
}
int SMHOLE_create_through(FEAT_record* frec, SMD_hole_slot_pdata_s*, tag_t through_face) {
    const SMD_cut_data* d = SMD_ask_cut_data(frec);
    return d && d->through_type == 1 && FEAT_object_of_input(frec->inputs.back()) == through_face ? 0 : SMD_ERR_no_entity;
}
int SMSLOT_create_through(FEAT_record* frec, SMD_hole_slot_pdata_s* data, tag_t through_face) {
    return SMHOLE_create_through(frec, data, through_face);
}
int SMHOLE_edit_simple_parms(FEAT_record* frec, SMD_hole_slot_pdata_s* data) { return hole_slot_edit(frec, data); }
int SMSLOT_edit_simple_parms(FEAT_record* frec, SMD_hole_slot_pdata_s* data) { return hole_slot_edit(frec, data); }
bool SMHOLE_populate_simple_pdata(FEAT_record* frec, SMD_hole_slot_pdata_s* data) {
    return hole_slot_populate(frec, data, 2);
}
bool SMSLOT_populate_simple_pdata(FEAT_record* frec, SMD_hole_slot_pdata_s* data) {
    return hole_slot_populate(frec, data, 3);
}

bool MC_ask_direction_of_object(tag_t object, double direction[3]) {
    TOPO_entity e;
    double p0[3], p1[3];
    if (TOPO_ask_edge(object, &e)) {
        if (!SMD_line_edge(e.topology, e.index, p0, p1)) return false;
    } else if (CURVE_has_kernel_curve(object)) {
        const KN::Curve c = CURVE_ask_kernel_curve(object);
        if (KN::ask_kind(c) != KN::curve_line) return false;
        const KN::Range r = KN::ask_range(c);
        double a[6], b[6];
        KN::evaluate(c, r.start, 0, a);
        KN::evaluate(c, r.end, 0, b);
        std::memcpy(p0, a, sizeof p0);
        std::memcpy(p1, b, sizeof p1);
    } else {
        return false;
    }
    for (int k = 0; k < 3; ++k) direction[k] = p1[k] - p0[k];
    return cut_unit(direction);
}

// --- Corners ------------------------------------------------------------------------------

namespace {

std::string corner_text(const char* text) { return std::string(text, strnlen(text, SMD_TEXT_SIZE - 1)); }
void corner_put(char* to, const std::string& from) {
    const size_t n = std::min(from.size(), size_t(SMD_TEXT_SIZE - 1));
    std::memcpy(to, from.data(), n);
    to[n] = '\0';
}

void corner_parts(const SMCORNER_data_s& r, std::shared_ptr<SMD_cut_data>* data, std::vector<TRX::FeatureInput>* inputs) {
    if (!r.common_edge_ref) ERROR_raise("smd", __LINE__, SMD_ERR_no_entity, "the corner has no common edge");
    auto d = std::make_shared<SMD_cut_data>();
    d->family = 4;
    d->type = r.face_ref ? 2 : 1;
    d->num_curves = r.corner_option;
    d->texts = {corner_text(r.text_1), corner_text(r.text_2), corner_text(r.text_5)};
    d->flag = r.flag_3;
    d->through_type = r.flag_4 ? 1 : 0;  // the corner keeps its fourth flag here
    *inputs = {cut_edge_input(r.common_edge_ref), r.face_ref ? cut_face_input(r.face_ref) : cut_edge_input(r.edge_ref)};
    d->given[0] = r.common_edge_ref;
    d->given[1] = r.face_ref ? r.face_ref : r.edge_ref;
    *data = d;
}

}  // namespace

void SMCORNER_ask_defaults(char defaults[5][260]) {
    const char* const values[5] = {"0", "0", "2.0", "1.0", "0.5"};
    for (int i = 0; i < 5; ++i) {
        std::strncpy(defaults[i], values[i], 259);
        defaults[i][259] = '\0';
    }
}

void SMCORNER_init_data(SMCORNER_data_s* data) { *data = SMCORNER_data_s(); }

void SMCORNER__get_edge_midpt(tag_t edge, double midpoint[3]) {
    TOPO_entity e;
    double p0[3], p1[3];
    if (!TOPO_ask_edge(edge, &e)) ERROR_raise("smd", __LINE__, SMD_ERR_no_entity, "%u is no edge now", edge);
    const std::vector<int> v = KN::edge_vertices(e.topology, e.index);
    if (v.size() != 2) ERROR_raise("smd", __LINE__, SMD_ERR_no_entity, "the edge has no two ends");
    KN::vertex_point(e.topology, v[0], p0);
    KN::vertex_point(e.topology, v[1], p1);
    for (int k = 0; k < 3; ++k) midpoint[k] = (p0[k] + p1[k]) / 2;
}

void SMCORNER__get_face_midpt(tag_t face, double midpoint[3]) {
    TOPO_entity e;
    if (!TOPO_ask_face(face, &e)) ERROR_raise("smd", __LINE__, SMD_ERR_no_entity, "%u is no face now", face);
    double area = 0;
    KN::face_area_centre(e.topology, e.index, &area, midpoint);
}

void SMCORNER__get_common_edge(tag_t object, const double*, int corner_option, tag_t* common_edge) {
    *common_edge = 0;
    TOPO_entity e;
    if (TOPO_ask_edge(object, &e)) {
        *common_edge = object;
        return;
    }
    if (!TOPO_ask_face(object, &e)) ERROR_raise("smd", __LINE__, SMD_ERR_no_entity, "%u is no face or edge now", object);
    std::vector<int> straight;
    for (int edge : KN::face_edges(e.topology, e.index)) {
        double p0[3], p1[3];
        if (SMD_line_edge(e.topology, edge, p0, p1)) straight.push_back(edge);
    }
    if (straight.empty()) ERROR_raise("smd", __LINE__, SMD_ERR_no_entity, "the face has no straight edge");
    const int n = int(straight.size());
    const int pick = ((corner_option % n) + n) % n;
    const TOPO_body& b = TOPO_ask_body(e.body);
    *common_edge = b.edges[straight[pick]];
}

void SMCORNER_update_transient_data(SMCORNER_data_s* data) { data->transient = data->common_edge_ref != 0; }

int SMCORNER_create_smcorner(SMCORNER_data_s* data, FEAT_record** frec) {
    *frec = nullptr;
    return ERROR_code_of([&] {
        std::shared_ptr<SMD_cut_data> d;
        std::vector<TRX::FeatureInput> inputs;
        corner_parts(*data, &d, &inputs);
        return FEAT_create_tool_feature(kCutTypes[4], 2, TOPO_ask_body_of(data->common_edge_ref), d, {}, inputs, frec);
    });
}

int SMCORNER_edit_smcorner(SMCORNER_data_s* data, FEAT_record* frec) {
    if (!SMCORNER_is_a_smcorner_frec(frec)) return SMD_ERR_not_a;
    return ERROR_code_of([&] {
        std::shared_ptr<SMD_cut_data> d;
        std::vector<TRX::FeatureInput> inputs;
        corner_parts(*data, &d, &inputs);
        FEAT_set_inputs(frec, inputs);
        FEAT_set_feature_data(frec, d);
        UPDATE_log_object_to_update(frec);
        return 0;
    });
}

int SMCORNER_ask_smcorner_data(FEAT_record* frec, SMCORNER_data_s* data) {
    if (!SMCORNER_is_a_smcorner_frec(frec) || frec->inputs.size() < 2) return SMD_ERR_not_a;
    const SMD_cut_data* d = SMD_ask_cut_data(frec);
    data->corner_option = d->num_curves;
    // The objects as they stand, else (consumed by the relief) as given.
    data->common_edge_ref = FEAT_object_of_input(frec->inputs[0]);
    if (!data->common_edge_ref) data->common_edge_ref = d->given[0];
    tag_t picked = FEAT_object_of_input(frec->inputs[1]);
    if (!picked) picked = d->given[1];
    data->edge_ref = d->type == 1 ? picked : 0;
    data->face_ref = d->type == 2 ? picked : 0;
    corner_put(data->text_1, d->texts.size() > 0 ? d->texts[0] : "");
    corner_put(data->text_2, d->texts.size() > 1 ? d->texts[1] : "");
    corner_put(data->text_5, d->texts.size() > 2 ? d->texts[2] : "");
    data->flag_3 = d->flag;
    data->flag_4 = d->through_type == 1;
    return 0;
}

void SMCORNER_free_smcorner_data(SMCORNER_data_s*) {}

bool SMCORNER_is_a_smcorner_frec(const FEAT_record* frec) {
    const SMD_cut_data* d = SMD_ask_cut_data(frec);
    return d && d->family == 4;
}

// --- Edge rips ----------------------------------------------------------------------------

namespace {

// The unit tangent of an edge's curve at the end nearest a point.
bool rip_tangent_at(const KN::Topology& t, int edge, const double at[3], double tangent[3]) {
    const KN::Curve c = KN::edge_curve(t, edge);
    if (c.IsNull()) return false;
    const KN::Range r = KN::ask_range(c);
    double a[6], b[6];
    KN::evaluate(c, r.start, 1, a);
    KN::evaluate(c, r.end, 1, b);
    double da = 0, db = 0;
    for (int k = 0; k < 3; ++k) {
        da += (a[k] - at[k]) * (a[k] - at[k]);
        db += (b[k] - at[k]) * (b[k] - at[k]);
    }
    const double* e = da <= db ? a : b;
    for (int k = 0; k < 3; ++k) tangent[k] = e[3 + k];
    return cut_unit(tangent);
}

// The edge continuing `edge` tangentially at `vertex` (-1: none).
int rip_next(const KN::Topology& t, int edge, int vertex, const std::vector<int>& taken) {
    double p[3], te[3];
    KN::vertex_point(t, vertex, p);
    if (!rip_tangent_at(t, edge, p, te)) return -1;
    for (int other : KN::vertex_edges(t, vertex)) {
        if (other == edge || std::find(taken.begin(), taken.end(), other) != taken.end()) continue;
        double to[3];
        if (rip_tangent_at(t, other, p, to) && std::fabs(std::fabs(cut_dot(te, to)) - 1) < 1e-6) return other;
    }
    return -1;
}

// The vertex of `edge` other than `vertex`.
int rip_other_vertex(const KN::Topology& t, int edge, int vertex) {
    const std::vector<int> v = KN::edge_vertices(t, edge);
    for (int x : v)
        if (x != vertex) return x;
    return -1;
}

std::vector<TRX::FeatureInput> rip_inputs(const RIP_EDGE_data_t& r, const FEAT_record* old = nullptr) {
    if (old) {
        // The edges the rip already cuts (gone from the body since) are kept by name.
        RIP_EDGE_data_t was;
        RIP_EDGE_populate_ui_data(const_cast<FEAT_record*>(old), &was);
        if (was.edges == r.edges) return old->inputs;
    }
    std::vector<TRX::FeatureInput> inputs;
    for (tag_t e : r.edges) inputs.push_back(cut_edge_input(e));
    if (inputs.empty()) ERROR_raise("smd", __LINE__, SMD_ERR_bad, "an edge rip without edges");
    return inputs;
}

std::shared_ptr<SMD_cut_data> rip_data(const RIP_EDGE_data_t& r) {
    auto d = std::make_shared<SMD_cut_data>();
    d->family = 5;
    d->flag = r.tangent;
    d->num_curves = r.mode;
    d->type = r.option;
    d->texts = {corner_text(r.mode_text), corner_text(r.text_2)};
    return d;
}

}  // namespace

void RIP_EDGE_init_ui_data(RIP_EDGE_data_t* data) { *data = RIP_EDGE_data_t(); }
void RIP_EDGE_clean_data(RIP_EDGE_data_t* data) { data->edges.clear(); }

void RIP_get_tangent_edges(tag_t edge, std::vector<tag_t>* list) {
    TOPO_entity e;
    if (!TOPO_ask_edge(edge, &e)) ERROR_raise("smd", __LINE__, SMD_ERR_no_entity, "%u is no edge now", edge);
    const KN::Topology& t = e.topology;
    std::vector<int> chain = {e.index};
    const std::vector<int> ends = KN::edge_vertices(t, e.index);
    // Forward from the second end, then backward from the first.
    for (int side = 0; side < int(ends.size()) && side < 2; ++side) {
        int cur = e.index, vertex = ends[ends.size() - 1 - side];
        std::vector<int> grown;
        for (int guard = 0; guard < 10000; ++guard) {
            const int next = rip_next(t, cur, vertex, chain);
            if (next < 0) break;
            chain.push_back(next);
            grown.push_back(next);
            vertex = rip_other_vertex(t, next, vertex);
            cur = next;
            if (vertex < 0) break;
        }
        if (side == 1) {
            // The backward run goes first, in the chain's order.
            chain.erase(chain.end() - long(grown.size()), chain.end());
            chain.insert(chain.begin(), grown.rbegin(), grown.rend());
        }
    }
    const TOPO_body& b = TOPO_ask_body(e.body);
    for (int i : chain) list->push_back(b.edges[i]);
}

int RIP_EDGE_create_feature(RIP_EDGE_data_t* data, FEAT_record** frec) {
    *frec = nullptr;
    return ERROR_code_of([&] {
        const std::vector<TRX::FeatureInput> inputs = rip_inputs(*data);
        return FEAT_create_tool_feature(kCutTypes[5], 2, TOPO_ask_body_of(data->edges[0]), rip_data(*data),
                                        {TRX::UString::FromUtf8(corner_text(data->mode_text).c_str())}, inputs, frec);
    });
}

bool RIP_is_a_edge_rip_frec(const FEAT_record* frec) {
    const SMD_cut_data* d = SMD_ask_cut_data(frec);
    return d && d->family == 5;
}

void RIP_EDGE_populate_ui_data(FEAT_record* frec, RIP_EDGE_data_t* data) {
    const SMD_cut_data* d = SMD_ask_cut_data(frec);
    if (!d || d->family != 5) return;
    data->edges.clear();
    for (const TRX::FeatureInput& in : frec->inputs) {
        const tag_t e = FEAT_object_of_input(in);
        data->edges.push_back(e ? e : TOPO_ask_edge_of_name(in.object, in.entity));
    }
    data->tangent = d->flag;
    data->mode = d->num_curves;
    data->option = d->type;
    corner_put(data->mode_text, d->texts.size() > 0 ? d->texts[0] : "");
    corner_put(data->text_2, d->texts.size() > 1 ? d->texts[1] : "");
}

int RIP_EDGE_populate_parms(int, FEAT_record* frec, RIP_EDGE_data_t* data) {
    if (!RIP_is_a_edge_rip_frec(frec)) return SMD_ERR_not_a;
    return ERROR_code_of([&] {
        const std::vector<TRX::FeatureInput> inputs = rip_inputs(*data, frec);
        SBSM_set_sizes(frec, {TRX::UString::FromUtf8(corner_text(data->mode_text).c_str())});
        FEAT_set_inputs(frec, inputs);
        FEAT_set_feature_data(frec, rip_data(*data));
        UPDATE_log_object_to_update(frec);
        return 0;
    });
}
