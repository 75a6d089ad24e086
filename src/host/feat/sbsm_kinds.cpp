// The newer sheet-metal kinds (sbsm_kinds.h): a tab thickened from a
// sketch, a flange bent off an edge of its body, and the flat solid
// unfolded from a formed body, over the kernel's sheet-metal area.
#include "host/feat/sbsm_kinds.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/feat_internal.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/sbsm_unbend_kinds.h"
#include "host/feat/sweep.h"
#include "host/kernel/sheet_metal.h"
#include "host/sbsm/sbsm.h"
#include "host/sketch/sketch.h"

namespace {

// The state of a body while a kind's builder runs, with its edges named.
struct SbsmBuilding {
    const KN::Body* shape = nullptr;
    KN::NameTable names;
};
SbsmBuilding sbsm_building(tag_t body) {
    SbsmBuilding b;
    const KN::NameTable* names = nullptr;
    if (FEAT_ask_building_state(body, &b.shape, &names)) {
        b.names = *names;
    } else {
        // Outside an update (a creation applied at once): the body as it stands.
        const auto* solid = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
        if (!solid || solid->shape.IsNull())
            ERROR_raise("sbsm", __LINE__, FEAT_ERR_no_kernel_body, "the sheet-metal body is not built");
        b.shape = &solid->shape;
        b.names = FEAT_ask_body_names(*solid);
    }
    if (b.names.edges.empty()) KN::name_edges(*b.shape, &b.names);
    return b;
}

int sbsm_entity(const SbsmBuilding& b, KN::EntityKind kind, const std::string& name) {
    return FEAT_resolve_found(b.names, kind, name, FEAT_ERR_no_kernel_body,
                              kind == KN::entity_edge ? "the edge" : "the face");
}

// --- Tab ----------------------------------------------------------------------------

KN::Result sbsm_tab_build(const FEAT_record& f, const std::vector<double>& values, const KN::Options& options) {
    const auto* d = dynamic_cast<const SBSM_tab_data*>(f.data.get());
    if (!d || values.size() != 1) ERROR_raise("sbsm", __LINE__, FEAT_ERR_bad_size, "a tab without its thickness");
    std::vector<KN::Curve> curves;
    std::vector<std::string> labels;
    for (const TRX::FeatureInput& in : f.inputs) {
        if (in.kind != TRX::feature_input_curve) continue;
        if (!CURVE_has_kernel_curve(in.object))
            ERROR_raise("sbsm", __LINE__, FEAT_ERR_no_kernel_body, "a curve of the tab's profile is gone");
        curves.push_back(CURVE_ask_kernel_curve(in.object));
        labels.push_back("side " + std::to_string(labels.size() + 1));
    }
    double normal[3] = {d->normal[0], d->normal[1], d->normal[2]};
    if (d->sketch && SKET_is_valid_sketch(d->sketch)) {
        const KN::Frame frame = SKET_ask_frame(d->sketch);
        for (int k = 0; k < 3; ++k) normal[k] = frame.z[k];
    }
    return KN::make_plate(curves, labels, normal, values[0], options);
}

void sbsm_tab_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const SBSM_tab_data&>(data);
    out.PutRef(d.sketch);
    for (double v : d.normal) out.PutF64(v);
    out.PutBool(d.switch_1);
    out.PutBool(d.switch_2);
}

TRX::FeatureDataPtr sbsm_tab_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<SBSM_tab_data>();
    d->sketch_pid = in.GetRef();
    for (double& v : d->normal) v = in.GetF64();
    d->switch_1 = in.GetBool();
    d->switch_2 = in.GetBool();
    return d;
}

void sbsm_tab_resolve(TRX::FeatureData& data, const PART_STORE::PidMap& pids) {
    auto& d = static_cast<SBSM_tab_data&>(data);
    d.sketch = pids.TagOf(d.sketch_pid);
    d.sketch_pid = 0;
}

// --- Flange -------------------------------------------------------------------------

double sbsm_edge_length(const KN::Body& body, int edge) {
    const KN::Topology t = KN::topology(body);
    const std::vector<int> v = KN::edge_vertices(t, edge);
    if (v.size() != 2) return 0;
    double a[3], b[3];
    KN::vertex_point(t, v[0], a);
    KN::vertex_point(t, v[1], b);
    return std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
}

// Sizes: exp_0, bend radius, relief width, relief depth, exp_4, neutral
// factor, then the profile's texts 1 to 5; the profile's type says which
// give length, angle and width (docs/host/sbsm.md, "Newer sheet metal").
KN::Result sbsm_flange_build(const FEAT_record& f, const std::vector<double>& v, const KN::Options& options) {
    const auto* d = dynamic_cast<const SBSM_flange_data*>(f.data.get());
    if (!d || v.size() != SBSM_flange_text_count || f.inputs.empty())
        ERROR_raise("sbsm", __LINE__, FEAT_ERR_bad_size, "a flange without its sizes or edge");
    const SbsmBuilding b = sbsm_building(f.body);
    KN::FlangeSpec s;
    s.edge = sbsm_entity(b, KN::entity_edge, f.inputs[0].entity);
    s.inner_radius = v[1];
    s.relief_width = v[2];
    s.relief_depth = v[3];
    s.neutral_factor = v[SBSM_flange_ratio_size];
    s.length = v[6];
    switch (d->type) {
        case 0: s.angle = 90; break;
        case 1: s.angle = v[7]; break;
        case 2: s.angle = 180 - v[7]; break;  // the angle included between plate and flange
        case 3:
            s.angle = 90;
            s.start_offset = v[9];
            s.end_offset = v[10];
            break;
        case 4: {
            s.angle = v[7];
            const double width = v[8];
            if (!(width > 0)) ERROR_raise("sbsm", __LINE__, KN_ERR_bad_parameter, "a flange width of %g", width);
            s.start_offset = s.end_offset = (sbsm_edge_length(*b.shape, s.edge) - width) / 2;
            break;
        }
        default: ERROR_raise("sbsm", __LINE__, KN_ERR_bad_parameter, "a flange profile of type %d", d->type);
    }
    return KN::make_flange(*b.shape, s, options);
}

void sbsm_flange_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const SBSM_flange_data&>(data);
    out.PutI32(d.type);
    out.PutI32(d.option);
    for (double p : d.point) out.PutF64(p);
    for (int o : d.options) out.PutI32(o);
    out.PutBool(d.switch_1);
    out.PutRef(d.reference);
}

TRX::FeatureDataPtr sbsm_flange_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<SBSM_flange_data>();
    d->type = in.GetI32();
    d->option = in.GetI32();
    for (double& p : d->point) p = in.GetF64();
    for (int& o : d->options) o = in.GetI32();
    d->switch_1 = in.GetBool();
    d->reference_pid = in.GetRef();
    return d;
}

void sbsm_flange_resolve(TRX::FeatureData& data, const PART_STORE::PidMap& pids) {
    auto& d = static_cast<SBSM_flange_data&>(data);
    d.reference = pids.TagOf(d.reference_pid);
    d.reference_pid = 0;
}

// --- Flat solid -----------------------------------------------------------------------

KN::Result sbsm_flat_build(const FEAT_record& f, const std::vector<double>&, const KN::Options& options) {
    if (f.inputs.size() != 2) ERROR_raise("sbsm", __LINE__, FEAT_ERR_bad_size, "a flat solid without face and edge");
    const SbsmBuilding b = sbsm_building(f.inputs[1].object);
    KN::UnfoldSpec u;
    u.stationary_face = sbsm_entity(b, KN::entity_face, f.inputs[0].entity);
    u.thickness = KN::sheet_thickness(*b.shape, sbsm_entity(b, KN::entity_edge, f.inputs[1].entity));
    u.allowance = [&](const KN::Bend& bend, double t) {
        return KN::bend_developed_length(bend.angle, bend.inner_radius, SBSM_bend_factor(f, b.names.faces[bend.inner_face]), t);
    };
    KN::Unfolded flat = KN::unfold(*b.shape, u, options);
    // Its faces named by the formed faces they lie on, the developed bends
    // by their number, the rest by the faces around them ("beside(...)"),
    // never by the engine's order.
    std::vector<std::string>& labels = flat.result.labels;
    for (size_t i = 0; i < flat.face_map.size(); ++i)
        if (flat.face_map[i] >= 0) labels[flat.face_map[i]] = "from(" + b.names.faces[i] + ")";
    KN::label_by_neighbours(flat.result.body, &labels);
    for (std::string& l : labels)
        if (l.empty()) l = "flat";
    flat.result.inputs.clear();
    return flat.result;
}

void sbsm_flat_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    out.PutI32(static_cast<const SBSM_flat_data&>(data).option_1);
}

TRX::FeatureDataPtr sbsm_flat_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<SBSM_flat_data>();
    d->option_1 = in.GetI32();
    return d;
}

const bool sbsm_registered = [] {
    FeatureKind tab;
    tab.type = "SB_TAB";
    tab.output = feature_output_tool;
    tab.build = sbsm_tab_build;
    tab.write = sbsm_tab_write;
    tab.read = sbsm_tab_read;
    tab.resolve = sbsm_tab_resolve;
    tab.fingerprint = SWEEP_fingerprint;  // its curves as they stand
    FEAT_register_kind(tab);
    FeatureKind flange;
    flange.type = "SB_FLANGE";
    flange.output = feature_output_modify;
    flange.build = sbsm_flange_build;
    flange.write = sbsm_flange_write;
    flange.read = sbsm_flange_read;
    flange.resolve = sbsm_flange_resolve;
    FEAT_register_kind(flange);
    FeatureKind flat;
    flat.type = "SB_FLAT_SOLID";
    flat.output = feature_output_tool;
    flat.build = sbsm_flat_build;
    flat.write = sbsm_flat_write;
    flat.read = sbsm_flat_read;
    FEAT_register_kind(flat);
    return true;
}();

}  // namespace

// --- Shared with the corner kind (sbsm_corner_kinds.cpp) ------------------------------

KN::Body SBSM_building_entities(tag_t body, const std::vector<std::pair<KN::EntityKind, std::string>>& named,
                                std::vector<int>* indices, KN::NameTable* names) {
    SbsmBuilding b = sbsm_building(body);
    indices->clear();
    for (const auto& [kind, name] : named) indices->push_back(sbsm_entity(b, kind, name));
    if (names) *names = std::move(b.names);
    return *b.shape;
}
