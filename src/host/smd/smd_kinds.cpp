// The older sheet-metal kinds (smd_kinds.h): bends built by the kernel's
// bends along lines and blends.
#include "host/smd/smd_kinds.h"

#include <cmath>
#include <string>
#include <vector>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/sweep.h"
#include "host/kernel/bodies.h"
#include "host/kernel/curves.h"
#include "host/kernel/sheet_metal.h"
#include "host/smd/smd.h"

namespace {

// The body as it stands outside an update (a creation applied at once).
const TRX::SolidBody& smd_standing(tag_t body) {
    const auto* solid = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(body));
    if (!solid || solid->shape.IsNull())
        ERROR_raise("smd", __LINE__, FEAT_ERR_no_kernel_body, "the sheet-metal body is not built");
    return *solid;
}

}  // namespace

KN::Body SMD_building_body(tag_t body) {
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (FEAT_ask_building_state(body, &shape, &names)) return *shape;
    return smd_standing(body).shape;
}

SMD_building SMD_ask_building(tag_t body) {
    SMD_building b;
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (FEAT_ask_building_state_with_edges(body, &shape, &names)) {
        b.shape = *shape;
        b.names = *names;
        return b;
    }
    const TRX::SolidBody& solid = smd_standing(body);
    b.shape = solid.shape;
    b.names = FEAT_ask_body_names(solid);
    if (b.names.edges.empty()) KN::name_edges(b.shape, &b.names);
    return b;
}

namespace {

int smd_entity(const SMD_building& b, KN::EntityKind kind, const std::string& name) {
    return FEAT_resolve_found(b.names, kind, name, SMD_ERR_no_entity, kind == KN::entity_edge ? "the edge" : "the face");
}

// The body as it is, every entity its own self.
KN::Result smd_unchanged(const KN::Body& body, const KN::Options& options) {
    const double identity[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    return KN::transformed(body, identity, options);
}

KN::Result smd_bend_build(const FEAT_record& f, const std::vector<double>& v, const KN::Options& options) {
    const SMD_bend_data* d = SMD_ask_bend_data(&f);
    if (!d || v.size() != 2 || f.inputs.empty())
        ERROR_raise("smd", __LINE__, FEAT_ERR_bad_size, "a bend without its sizes or inputs");
    const double angle = v[SMD_bend_angle_size], radius = v[SMD_bend_radius_size];
    if (!std::isfinite(angle) || !std::isfinite(radius))
        ERROR_raise("smd", __LINE__, KN_ERR_bad_parameter, "a bend of angle %g and radius %g", angle, radius);
    if (d->variant == 2) {
        const SMD_building b = SMD_ask_building(f.body);
        smd_entity(b, KN::entity_face, f.inputs[0].entity);  // it must be there
        return smd_unchanged(b.shape, options);
    }
    if (d->variant == 3) {
        const SMD_building b = SMD_ask_building(f.body);
        const KN::Topology t = KN::topology(b.shape);
        SMD_corner c;
        if (!SMD_corner_of_edge(b.shape, t, smd_entity(b, KN::entity_edge, f.inputs[0].entity), &c))
            ERROR_raise("smd", __LINE__, SMD_ERR_no_entity, "the edge is not a sharp corner of the sheet");
        if (radius <= 0) ERROR_raise("smd", __LINE__, KN_ERR_bad_parameter, "a bend radius of %g", radius);
        KN::FilletEdge outer, inner;
        outer.edge = c.outer ? c.edge : c.partner;
        inner.edge = c.outer ? c.partner : c.edge;
        outer.radius = radius + c.thickness;
        inner.radius = radius;
        return KN::fillet(b.shape, {outer, inner}, options);
    }
    // On a face along a line: the line lies on the face, the moving side
    // turns by angle x factor; the legs keep their lengths (the region is
    // added between them, as the flat develops it to the formula's value).
    const double turned = angle * d->factor;
    if (f.inputs.size() < 2 || !CURVE_has_kernel_curve(f.inputs[1].object))
        ERROR_raise("smd", __LINE__, FEAT_ERR_no_kernel_body, "the bend line is gone");
    const KN::Curve c = CURVE_ask_kernel_curve(f.inputs[1].object);
    if (KN::ask_kind(c) != KN::curve_line) ERROR_raise("smd", __LINE__, KN_ERR_degenerate, "the bend line is not straight");
    KN::LineBend lb;
    double out[6];
    KN::evaluate(c, KN::ask_range(c).start, 1, out);
    for (int k = 0; k < 3; ++k) {
        lb.point[k] = out[k];
        lb.direction[k] = out[3 + k];
    }
    lb.angle = turned;
    lb.flat = std::fabs(turned) < 1e-9;  // unformed: split at the line only
    lb.inner_radius = radius;
    lb.start = 0;
    lb.developed = 0;
    lb.flip = d->side;
    KN::LineBendSpec spec;
    spec.bends = {lb};
    return KN::bend_along_lines(SMD_building_body(f.body), spec, options);
}

void smd_bend_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const SMD_bend_data&>(data);
    out.PutI32(d.smd_kind);
    out.PutI32(d.variant);
    out.PutI32(d.angle_option);
    out.PutI32(d.radius_option);
    out.PutI32(d.bend_type);
    out.PutBool(d.bend_flag);
    out.PutBool(d.side);
    out.PutF64(d.thickness);
    out.PutF64(d.real_1);
    out.PutF64(d.real_2);
    out.PutString(d.formula);
    out.PutF64(d.factor);
    out.PutI32(d.state);
}

TRX::FeatureDataPtr smd_bend_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<SMD_bend_data>();
    d->smd_kind = in.GetI32();
    d->variant = in.GetI32();
    d->angle_option = in.GetI32();
    d->radius_option = in.GetI32();
    d->bend_type = in.GetI32();
    d->bend_flag = in.GetBool();
    d->side = in.GetBool();
    d->thickness = in.GetF64();
    d->real_1 = in.GetF64();
    d->real_2 = in.GetF64();
    d->formula = in.GetString();
    d->factor = in.GetF64();
    d->state = in.GetI32();
    return d;
}

const bool smd_registered = [] {
    FeatureKind k;
    k.type = SMD_bend_type;
    k.output = feature_output_modify;
    k.build = smd_bend_build;
    k.write = smd_bend_write;
    k.read = smd_bend_read;
    k.fingerprint = SWEEP_fingerprint;  // its line as it stands
    FEAT_register_kind(k);
    return true;
}();

}  // namespace
