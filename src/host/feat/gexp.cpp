// Geometric expressions (see gexp.h).
#include "host/feat/gexp.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/feat_records.h"
#include "host/kernel/curves.h"
#include "host/kernel/topology.h"
#include "host/om/om.h"
#include "host/topo/topo.h"
#include "host/undo/under_mark.h"

namespace {

constexpr double gexp_kPi = 3.14159265358979323846;

size_t gexp_count(const std::string& type) { return type == GEXP_length_type ? 1 : 2; }

bool gexp_is_type(const std::string& type) {
    return type == GEXP_distance_type || type == GEXP_angle_type || type == GEXP_length_type;
}

const FEAT_record_data& gexp_data(const FEAT_record& f) {
    const FEAT_record_data* d = FEAT_ask_record_data(f, f.type.c_str());
    if (!d || d->input_sets.size() != 1 || d->tags.size() != 2 || d->tags[1].size() != 1 ||
        f.inputs.size() != gexp_count(f.type) || d->tags[0].size() != f.inputs.size())
        ERROR_raise("gexp", __LINE__, KN_ERR_bad_parameter, "a measure without its data");
    return *d;
}

// The object an input names now, or the failure of a gone one.
tag_t gexp_object(const TRX::FeatureInput& in) {
    const tag_t t = FEAT_object_of_input(in);
    if (!t || !TAG_ask_pointer_of_tag(t)) ERROR_raise("gexp", __LINE__, FEAT_ERR_bad_input, "a measured object is gone");
    return t;
}

// The kernel entity of a measured object: a body, face, edge, point or curve.
KN::Entity gexp_entity(tag_t t) {
    KN::Entity e;
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
    TOPO_entity te;
    if (OM_cast<TRX::SolidBody>(o)) {
        const KN::Topology* at = nullptr;
        const KN::NameTable* names = nullptr;
        e.topology = FEAT_ask_solving_state(t, &at, &names) ? *at : TOPO_ask_body(t).topology;
        if (e.topology.IsNull()) ERROR_raise("gexp", __LINE__, FEAT_ERR_no_kernel_body, "a measured body is not built");
        e.kind = KN::entity_body;
    } else if (TOPO_ask_face(t, &te) || TOPO_ask_edge(t, &te)) {
        e.topology = te.topology;
        e.kind = OM_cast<TRX::SolidFace>(o) ? KN::entity_face : KN::entity_edge;
        e.index = te.index;
    } else if (auto* p = OM_cast<TRX::CURVE::Point>(o)) {
        e.kind = KN::entity_point;
        std::memcpy(e.point, p->xyz, sizeof e.point);
    } else if (CURVE_has_kernel_curve(t)) {
        e.kind = KN::entity_curve;
        e.curve = CURVE_ask_kernel_curve(t);
    } else {
        ERROR_raise("gexp", __LINE__, GEXP_ERR_not_measurable, "object %u cannot be measured", t);
    }
    return e;
}

// The curve of a curve object or an edge.
KN::Curve gexp_curve(tag_t t) {
    const KN::Entity e = gexp_entity(t);
    if (e.kind == KN::entity_curve) return e.curve;
    if (e.kind == KN::entity_edge) return KN::edge_curve(e.topology, e.index);
    ERROR_raise("gexp", __LINE__, GEXP_ERR_not_measurable, "object %u has no length", t);
}

// The direction of an object (see gexp.h), unit.
void gexp_direction(tag_t t, double out[3]) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
    KN::Frame frame;
    double point[3];
    if (auto* plane = OM_cast<TRX::DatumPlane>(o); plane && DATUM_ask_plane_frame(t, &frame)) {
        std::memcpy(out, frame.z, 3 * sizeof(double));
    } else if (OM_cast<TRX::DatumAxis>(o) && DATUM_ask_axis(t, point, out)) {
    } else if (OM_cast<TRX::SolidFace>(o)) {
        const KN::Entity e = gexp_entity(t);
        const KN::SurfaceData s = KN::face_surface(e.topology, e.index);
        if (s.kind != KN::surface_plane && s.kind != KN::surface_cylinder && s.kind != KN::surface_cone)
            ERROR_raise("gexp", __LINE__, GEXP_ERR_not_measurable, "face %u has no direction", t);
        const double sign = s.kind == KN::surface_plane && !s.forward ? -1 : 1;
        for (int i = 0; i < 3; ++i) out[i] = sign * s.direction[i];
    } else {
        const KN::ConicData c = KN::ask_conic(gexp_curve(t));
        if (c.kind == KN::curve_line)
            std::memcpy(out, c.frame.x, 3 * sizeof(double));
        else if (c.kind == KN::curve_circle || c.kind == KN::curve_ellipse)
            std::memcpy(out, c.frame.z, 3 * sizeof(double));
        else
            ERROR_raise("gexp", __LINE__, GEXP_ERR_not_measurable, "curve %u has no direction", t);
    }
    const double n = std::sqrt(out[0] * out[0] + out[1] * out[1] + out[2] * out[2]);
    if (!(n > 0)) ERROR_raise("gexp", __LINE__, GEXP_ERR_not_measurable, "object %u has no direction", t);
    for (int i = 0; i < 3; ++i) out[i] /= n;
}

double gexp_measure(const FEAT_record& f, const FEAT_record_data& d) {
    std::vector<tag_t> objects;
    for (const TRX::FeatureInput& in : f.inputs) objects.push_back(gexp_object(in));
    if (f.type == GEXP_length_type) {
        const KN::Curve c = gexp_curve(objects[0]);
        const KN::Range r = KN::ask_range(c);
        return std::fabs(KN::length(c, r.start, r.end));
    }
    if (f.type == GEXP_distance_type) {
        const KN::Entity a = gexp_entity(objects[0]), b = gexp_entity(objects[1]);
        double pa[3], pb[3];
        return KN::min_distance(a, b, pa, pb);
    }
    double u[3], v[3];
    gexp_direction(objects[0], u);
    gexp_direction(objects[1], v);
    double dot = 0;
    for (int i = 0; i < 3; ++i) dot += u[i] * v[i];
    if ((d.ints.size() > 0 && d.ints[0] != 0) != (d.ints.size() > 1 && d.ints[1] != 0)) dot = -dot;
    return std::acos(std::max(-1.0, std::min(1.0, dot))) * 180 / gexp_kPi;
}

// The measure written as the expression's formula (only when it changed,
// so an unchanged measure leaves its readers as built).
void gexp_solve(FEAT_record& f) {
    const FEAT_record_data& d = gexp_data(f);
    const double value = gexp_measure(f, d);
    const tag_t exp = d.tags[1][0];
    const TRX::EXP_expression* e = EXP::of_tag(exp);
    if (!e) ERROR_raise("gexp", __LINE__, FEAT_ERR_bad_input, "the measured expression is gone");
    const std::string text = percent_g(value).ToUtf8();
    if (e->formula == text) return;
    EXP::MeasureScope scope;
    EXP::edit(exp, text);
}

const bool gexp_registered = [] {
    for (const char* type : {GEXP_distance_type, GEXP_angle_type, GEXP_length_type})
        FEAT_register_record_kind(type, feature_output_assembly, nullptr, gexp_solve);
    return true;
}();

// The data and inputs of a measure of `objects`; raises for a wrong count
// or a companion this host cannot measure through.
std::shared_ptr<FEAT_record_data> gexp_describe(const std::string& type, const std::vector<GEXP_object>& objects,
                                                tag_t exp, std::vector<TRX::FeatureInput>* inputs) {
    if (objects.size() != gexp_count(type))
        ERROR_raise("gexp", __LINE__, KN_ERR_bad_parameter, "%zu objects for %s", objects.size(), type.c_str());
    auto d = std::make_shared<FEAT_record_data>();
    d->input_sets = {static_cast<int>(objects.size())};
    d->tags = {{}, {exp}};
    for (const GEXP_object& o : objects) {
        if (!TAG_ask_pointer_of_tag(o.object))
            ERROR_raise("gexp", __LINE__, FEAT_ERR_bad_input, "object %u does not exist", o.object);
        if (o.companion != 0)
            ERROR_raise("gexp", __LINE__, GEXP_ERR_not_measurable, "companion %u: objects are measured as they are", o.companion);
        inputs->push_back(FEAT_input_of_object(o.object));
        d->tags[0].push_back(o.companion);
        if (type == GEXP_angle_type) d->ints.push_back(o.reverse);
    }
    return d;
}

}  // namespace

bool GEXP_is_gexp(const FEAT_record& f) { return gexp_is_type(f.type) && FEAT_ask_record_data(f, f.type.c_str()); }

tag_t GEXP_ask_exp(const FEAT_record& f) {
    if (!GEXP_is_gexp(f)) return 0;
    const FEAT_record_data* d = FEAT_ask_record_data(f, f.type.c_str());
    return d->tags.size() == 2 && d->tags[1].size() == 1 ? d->tags[1][0] : 0;
}

int GEXP_create_feature(tag_t part, const char* type, const std::vector<GEXP_object>& objects, tag_t* feature) {
    *feature = 0;
    try {
        return UNDO_run_under_invisible_mark([&]() -> int {
            const tag_t exp = EXP::create_system(part, "0");
            EXP::set_geometric(exp, true);
            std::vector<TRX::FeatureInput> inputs;
            auto d = gexp_describe(type, objects, exp, &inputs);
            // Owned before the first solve: the expression is the feature's.
            FEAT_record* f = FEAT_create_curve_feature(part, type, d, inputs, 0);
            EXP::set_owner(exp, f->Tag());
            *feature = f->Tag();
            return 0;
        });
    } catch (const TRX::Error::Exception& e) {
        *feature = 0;
        return e.askCode();
    }
}

int GEXP_edit_feature(tag_t feature, const char* type, const std::vector<GEXP_object>& objects) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f || f->type != type || !GEXP_is_gexp(*f)) return GEXP_ERR_not_gexp;
    try {
        return UNDO_run_under_invisible_mark([&]() -> int {
            std::vector<TRX::FeatureInput> inputs;
            auto d = gexp_describe(type, objects, GEXP_ask_exp(*f), &inputs);
            FEAT_edit_curve_feature(f, type, d, inputs);
            return 0;
        });
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

int GEXP_ask_objects(tag_t feature, const char* type, std::vector<GEXP_object>* objects) {
    objects->clear();
    const FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f || f->type != type || !GEXP_is_gexp(*f)) return GEXP_ERR_not_gexp;
    const FEAT_record_data& d = gexp_data(*f);
    for (size_t i = 0; i < f->inputs.size(); ++i) {
        GEXP_object o;
        o.object = FEAT_object_of_input(f->inputs[i]);
        o.companion = d.tags[0][i];
        o.reverse = i < d.ints.size() ? d.ints[i] : 0;
        objects->push_back(o);
    }
    return 0;
}
