// The sweep builder and the extruded feature kind (EXTRUDED): its profile
// is read at every build from its inputs (a curve object's geometry, an
// edge by its name in its body as the history stands at this feature), so
// an edit of a profile curve or of the body an edge lies on reaches the
// extrusion at the next update.  Side faces are labelled by the input that
// made them ("curve <persistent id>", "edge <name>"), the caps "start" and
// "end", so a face keeps its name when the profile gains a curve elsewhere.
#include "host/feat/sweep.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/sm/sm.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/extrude.h"
#include "host/kernel/topology.h"
#include "host/topo/topo.h"

namespace {

const FEAT_sweep_data& sweep_data_of(const FEAT_record& f) {
    const auto* d = dynamic_cast<const FEAT_sweep_data*>(f.data.get());
    if (!d) ERROR_raise("sweep", __LINE__, KN_ERR_bad_parameter, "%s: no sweep data", f.type.c_str());
    return *d;
}

// The curve of a profile input as the history stands now.
KN::Curve sweep_curve_of(const TRX::FeatureInput& in) {
    if (in.kind == TRX::feature_input_edge) {
        const KN::Body* shape = nullptr;
        const KN::NameTable* names = nullptr;
        if (FEAT_ask_building_state_with_edges(in.object, &shape, &names)) {
            return KN::edge_curve(KN::topology(*shape), FEAT_resolve_found(*names, KN::entity_edge, in.entity,
                                                                           FEAT_ERR_no_kernel_body, "the profile edge"));
        }
        const tag_t edge = FEAT_object_of_input(in);
        if (!edge)
            ERROR_raise("sweep", __LINE__, FEAT_ERR_no_kernel_body, "the profile edge %s %s", in.entity.c_str(),
                        FEAT_lost_input_text(in).c_str());
        return CURVE_ask_kernel_curve(edge);
    }
    return CURVE_ask_kernel_curve(in.object);
}

std::string sweep_label_of(const TRX::FeatureInput& in) {
    if (in.kind == TRX::feature_input_edge) return "edge " + in.entity;
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(in.object);
    return "curve " + std::to_string(o ? o->PersistentId() : 0);
}

// A trim object as the history stands now: a face by its name in its
// body's state, or a whole body.
KN::ExtrudeBound sweep_bound_of(const TRX::FeatureInput& in) {
    KN::ExtrudeBound b;
    const KN::Body* shape = nullptr;
    const KN::NameTable* names = nullptr;
    if (FEAT_ask_building_state(in.object, &shape, &names)) {
        b.body = *shape;
        if (in.kind == TRX::feature_input_face) {
            b.face = FEAT_resolve_found(*names, KN::entity_face, in.entity, FEAT_ERR_no_kernel_body, "the trim face");
        }
        return b;
    }
    if (in.kind == TRX::feature_input_face) {
        TOPO_entity e;
        if (!TOPO_ask_face(FEAT_object_of_input(in), &e))
            ERROR_raise("sweep", __LINE__, FEAT_ERR_no_kernel_body, "the trim face %s %s", in.entity.c_str(),
                        FEAT_lost_input_text(in).c_str());
        b.body = FEAT_ask_body_shape(e.body);
        b.face = e.index;
        return b;
    }
    b.body = FEAT_ask_body_shape(in.object);
    return b;
}

KN::ExtrudeExtent sweep_extent_of(int method) {
    switch (method) {
        case SWEEP_type_up_to: return KN::extrude_up_to;
        case SWEEP_type_between: return KN::extrude_between;
        case SWEEP_type_through: return KN::extrude_through;
        default: return KN::extrude_limits;
    }
}

// Sizes: start limit, end limit, taper angle (degrees), then the two
// offsets (records written before offsets have three).
KN::Result sweep_build_extruded(const FEAT_record& f, const std::vector<double>& v, const KN::Options& o) {
    const FEAT_sweep_data& d = sweep_data_of(f);
    if (v.size() != 3 && v.size() != 5)
        ERROR_raise("sweep", __LINE__, FEAT_ERR_bad_size, "%s: %zu sizes", f.type.c_str(), v.size());
    KN::ExtrudeSpec s;
    int profile = 0;
    for (const TRX::FeatureInput& in : f.inputs) {
        if (in.kind != TRX::feature_input_curve && in.kind != TRX::feature_input_edge) continue;
        if (d.profile_count > 0 && profile++ >= d.profile_count) {
            s.path.push_back(sweep_curve_of(in));
            continue;
        }
        s.curves.push_back(sweep_curve_of(in));
        s.labels.push_back(sweep_label_of(in));
    }
    const bool path = d.method == SWEEP_type_path;
    if (path && s.path.empty()) ERROR_raise("sweep", __LINE__, SWEEP_ERR_not_a_curve, "a sweep without a path");
    s.bounds = SWEEP_trim_bounds(f);
    s.extent = sweep_extent_of(d.method);
    // Through all without trim objects: through the target.
    if (s.extent == KN::extrude_through && s.bounds.empty() && f.sign != 0) {
        const KN::Body* shape = nullptr;
        const KN::NameTable* names = nullptr;
        if (FEAT_ask_building_state(f.body, &shape, &names)) s.bounds.push_back({*shape, -1});
    }
    if (!path && s.extent == KN::extrude_limits && !(v[1] > v[0]))
        ERROR_raise("sweep", __LINE__, FEAT_ERR_bad_size, "end limit %g not above start %g", v[1], v[0]);
    std::memcpy(s.direction, d.direction, sizeof s.direction);
    // A datum axis input: the direction as the axis stands now.
    for (const TRX::FeatureInput& in : f.inputs) {
        double point[3];
        if (in.kind == TRX::feature_input_datum && !DATUM_ask_axis(in.object, point, s.direction))
            ERROR_raise("sweep", __LINE__, FEAT_ERR_no_kernel_body, "the direction's datum axis is gone");
    }
    s.start = v[0];
    s.end = v[1];
    s.draft = v[2];
    if (v.size() == 5) {
        s.offsets[0] = v[3];
        s.offsets[1] = v[4];
    }
    KN::Result r = KN::extrude_profile(s, o);
    if (f.sign != 0 && r.body.Kind() != KN::body_solid)
        ERROR_raise("sweep", __LINE__, KN_ERR_degenerate, "an open profile makes no solid to combine");
    return r;
}

// Version 2: method, direction, region point, axis point, the two option
// flags, the trim option, the profile count (version 1: without it).
void sweep_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const FEAT_sweep_data&>(data);
    out.PutI32(d.method);
    for (const double* v : {d.direction, d.region_point, d.axis_point})
        for (int i = 0; i < 3; ++i) out.PutF64(v[i]);
    out.PutI32(d.option_flag_1 ? 1 : 0);
    out.PutI32(d.option_flag_2 ? 1 : 0);
    out.PutI32(d.trim_option);
    out.PutI32(d.profile_count);
}
TRX::FeatureDataPtr sweep_read(PART_STORE::Reader& in, int version) {
    if (version != 1 && version != 2) return nullptr;
    auto d = std::make_shared<FEAT_sweep_data>();
    d->method = in.GetI32();
    for (double* v : {d->direction, d->region_point, d->axis_point})
        for (int i = 0; i < 3; ++i) v[i] = in.GetF64();
    d->option_flag_1 = in.GetI32() != 0;
    d->option_flag_2 = in.GetI32() != 0;
    d->trim_option = in.GetI32();
    if (version >= 2) d->profile_count = in.GetI32();
    return d;
}

const bool sweep_registered = [] {
    FeatureKind k{"EXTRUDED", 2, feature_output_tool, {"start", "end", "curve", "edge"}, sweep_build_extruded,
                  sweep_write, sweep_read};
    k.fingerprint = SWEEP_fingerprint;
    FEAT_register_kind(k);
    return true;
}();

}  // namespace

namespace {

// The profile's (or path's) objects as inputs; 0 or the builder's code.
int sweep_curve_inputs(const std::vector<SWEEP_string>& strings, std::vector<TRX::FeatureInput>* inputs) {
    for (const SWEEP_string& s : strings)
        for (tag_t t : s.objects) {
            TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
            if (!o) return FEAT_ERR_no_object;
            const bool edge = OM_cast<TRX::SolidEdge>(o) != nullptr;
            if (!edge && !CURVE_has_kernel_curve(t)) return SWEEP_ERR_not_a_curve;
            TRX::FeatureInput in;
            try {
                in = FEAT_input_of_object(t);
            } catch (const TRX::Error::Exception& e) {
                return e.askCode();
            }
            if (in.kind != TRX::feature_input_curve && in.kind != TRX::feature_input_edge)
                return SWEEP_ERR_not_a_curve;
            inputs->push_back(in);
        }
    return 0;
}

}  // namespace

int SWEEP_create_zy_sweeps(int type, const std::vector<SWEEP_string>& profile, const TRX::UString& taper,
                           const TRX::UString limits[2], const TRX::UString offsets[2], bool option_flag_1,
                           bool option_flag_2, const double region_point[3], const double direction[3], int sign,
                           int trim_option, std::vector<FEAT_record*>* records) {
    return SWEEP_create_zy_sweeps(type, profile, {}, {}, taper, limits, offsets, option_flag_1, option_flag_2,
                                  region_point, direction, sign, trim_option, records);
}

int SWEEP_create_zy_sweeps(int type, const std::vector<SWEEP_string>& profile, const std::vector<SWEEP_string>& path,
                           const std::vector<tag_t>& trim_objects, const TRX::UString& taper,
                           const TRX::UString limits[2], const TRX::UString offsets[2], bool option_flag_1,
                           bool option_flag_2, const double region_point[3], const double direction[3], int sign,
                           int trim_option, std::vector<FEAT_record*>* records) {
    if (type != SWEEP_type_extrude && type != SWEEP_type_up_to && type != SWEEP_type_between &&
        type != SWEEP_type_through && type != SWEEP_type_path)
        return SWEEP_ERR_bad_trim;
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(direction[i]) || !std::isfinite(region_point[i])) return FEAT_ERR_bad_value;
    auto d = std::make_shared<FEAT_sweep_data>();
    d->method = type;
    std::memcpy(d->direction, direction, sizeof d->direction);
    std::memcpy(d->region_point, region_point, sizeof d->region_point);
    d->option_flag_1 = option_flag_1;
    d->option_flag_2 = option_flag_2;
    d->trim_option = trim_option;
    std::vector<TRX::FeatureInput> inputs;
    if (int rc = sweep_curve_inputs(profile, &inputs)) return rc;
    if (inputs.empty()) return SWEEP_ERR_not_a_curve;
    if (type == SWEEP_type_path) {
        d->profile_count = static_cast<int>(inputs.size());
        if (int rc = sweep_curve_inputs(path, &inputs)) return rc;
        if (static_cast<int>(inputs.size()) == d->profile_count) return SWEEP_ERR_not_a_curve;
    }
    // Trim objects: faces by name, bodies; read only by the trimmed types.
    if (type == SWEEP_type_up_to || type == SWEEP_type_between || type == SWEEP_type_through)
        if (int rc = SWEEP_trim_inputs(trim_objects, &inputs)) return rc;
    const TRX::UString zero = TRX::UString::FromUtf8("0");
    auto or_zero = [&](const TRX::UString& t) { return t.ToUtf8().empty() ? zero : t; };
    // A sweep along a path reads no limits and no taper.
    auto size = [&](const TRX::UString& t) { return type == SWEEP_type_path ? or_zero(t) : t; };
    FEAT_record* record = nullptr;
    const int rc = FEAT_create_signed_feature(
        "EXTRUDED", sign, d, {size(limits[0]), size(limits[1]), size(taper), or_zero(offsets[0]), or_zero(offsets[1])},
        inputs, &record);
    if (rc == 0) records->assign(1, record);
    return rc;
}

void SWEEP_sort_curves(bool, int, int count, const tag_t* objects, const double*, int* outline_count,
                       SWEEP_outline_set** set, int* status) {
    *outline_count = 0;
    *set = new SWEEP_outline_set;
    *status = 0;
    try {
        std::vector<KN::Curve> curves;
        for (int i = 0; i < count; ++i) {
            const tag_t t = objects[i];
            TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
            if (!o) ERROR_raise("sweep", __LINE__, FEAT_ERR_no_object, "object %u does not exist", t);
            TOPO_entity e;
            if (OM_cast<TRX::SolidEdge>(o) && TOPO_ask_edge(t, &e))
                curves.push_back(KN::edge_curve(e.topology, e.index));
            else if (CURVE_has_kernel_curve(t))
                curves.push_back(CURVE_ask_kernel_curve(t));
            else
                ERROR_raise("sweep", __LINE__, SWEEP_ERR_not_a_curve, "object %u is no curve or edge", t);
        }
        for (const std::vector<int>& chain : KN::profile_outlines(curves)) {
            std::vector<tag_t> outline;
            for (int i : chain) outline.push_back(objects[i]);
            (*set)->outlines.push_back(outline);
        }
        *outline_count = static_cast<int>((*set)->outlines.size());
    } catch (const TRX::Error::Exception& e) {
        (*set)->outlines.clear();
        *status = e.askCode();
    }
}

void SWEEP_unpack_outline(const SWEEP_outline_set* set, int index, int* count, int* unused, tag_t** curves) {
    if (!set || index < 1 || index > static_cast<int>(set->outlines.size()))
        ERROR_raise("sweep", __LINE__, KN_ERR_bad_parameter, "outline %d", index);
    const std::vector<tag_t>& o = set->outlines[index - 1];
    *count = static_cast<int>(o.size());
    *unused = 0;
    *curves = static_cast<tag_t*>(SM_alloc((o.size() + 1) * sizeof(tag_t)));
    std::copy(o.begin(), o.end(), *curves);
}

void SWEEP_delete_outline_lists(SWEEP_outline_set* set) { delete set; }

int SWEEP_follow_datum_axis(FEAT_record* feature, tag_t axis) {
    double point[3], direction[3];
    if (!feature || (feature->type != "EXTRUDED" && feature->type != "REVOLVED") ||
        !DATUM_ask_axis(axis, point, direction))
        return FEAT_ERR_bad_input;
    std::vector<TRX::FeatureInput> inputs;
    for (const TRX::FeatureInput& in : feature->inputs)
        if (in.kind != TRX::feature_input_datum) inputs.push_back(in);
    TRX::FeatureInput in;
    in.kind = TRX::feature_input_datum;
    in.object = axis;
    inputs.push_back(in);
    try {
        FEAT_set_inputs(feature, inputs);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
    return 0;
}

// Shared with the other sweep kinds (revolutions, tubes).

namespace {

// An offset text that gives no offset: empty, or a number that is 0.
bool sweep_no_offset(const TRX::UString& t) {
    const std::string s = t.ToUtf8();
    if (s.empty()) return true;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    return end && !*end && v == 0;
}

}  // namespace

int SWEEP_profile_inputs(const std::vector<SWEEP_string>& profile, std::vector<TRX::FeatureInput>* inputs) {
    if (int rc = sweep_curve_inputs(profile, inputs)) return rc;
    return inputs->empty() ? SWEEP_ERR_not_a_curve : 0;
}

int SWEEP_create_feature(const char* type, int sign, TRX::FeatureDataPtr data,
                         const std::vector<TRX::UString>& sizes, const std::vector<SWEEP_string>& profile,
                         std::vector<FEAT_record*>* records, const std::vector<tag_t>& trim_objects) {
    std::vector<TRX::FeatureInput> inputs;
    if (int rc = SWEEP_profile_inputs(profile, &inputs)) return rc;
    if (int rc = SWEEP_trim_inputs(trim_objects, &inputs)) return rc;
    FEAT_record* record = nullptr;
    const int rc = FEAT_create_signed_feature(type, sign, std::move(data), sizes, inputs, &record);
    if (rc == 0) records->assign(1, record);
    return rc;
}

void SWEEP_profile_curves(const FEAT_record& f, std::vector<KN::Curve>* curves, std::vector<std::string>* labels) {
    const auto* d = dynamic_cast<const FEAT_sweep_data*>(f.data.get());
    const int count = d ? d->profile_count : 0;
    int profile = 0;
    for (const TRX::FeatureInput& in : f.inputs) {
        if (in.kind != TRX::feature_input_curve && in.kind != TRX::feature_input_edge) continue;
        // A sweep along a path: its path follows the profile's objects.
        if (count > 0 && profile++ >= count) break;
        curves->push_back(sweep_curve_of(in));
        labels->push_back(sweep_label_of(in));
    }
}

void SWEEP_write_data(const TRX::FeatureData& data, PART_STORE::Writer& out) { sweep_write(data, out); }
TRX::FeatureDataPtr SWEEP_read_data(PART_STORE::Reader& in, int version) { return sweep_read(in, version); }
bool SWEEP_no_offset(const TRX::UString& text) { return sweep_no_offset(text); }

std::string SWEEP_fingerprint(const FEAT_record& f) {
    PART_STORE::Writer w(0);
    for (const TRX::FeatureInput& in : f.inputs) {
        double point[3], direction[3];
        if (in.kind == TRX::feature_input_curve) {
            if (CURVE_has_kernel_curve(in.object))
                w.PutI64(static_cast<int64_t>(CURVE_ask_kernel_curve(in.object).Id()));
            else
                w.PutString("gone");
        } else if (in.kind == TRX::feature_input_datum && DATUM_ask_axis(in.object, point, direction)) {
            for (double v : point) w.PutF64(v);
            for (double v : direction) w.PutF64(v);
        }
    }
    return w.Bytes();
}

int SWEEP_trim_inputs(const std::vector<tag_t>& trim_objects, std::vector<TRX::FeatureInput>* inputs) {
    for (tag_t t : trim_objects) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (!o) return FEAT_ERR_no_object;
        TRX::FeatureInput in;
        if (OM_cast<TRX::SolidBody>(o)) {
            in.kind = TRX::feature_input_kept_body;
            in.object = t;
        } else if (OM_cast<TRX::SolidFace>(o)) {
            try {
                in = FEAT_input_of_object(t);
            } catch (const TRX::Error::Exception& e) {
                return e.askCode();
            }
        } else {
            return FEAT_ERR_no_object;
        }
        inputs->push_back(in);
    }
    return 0;
}

std::vector<KN::ExtrudeBound> SWEEP_trim_bounds(const FEAT_record& f) {
    std::vector<KN::ExtrudeBound> out;
    for (const TRX::FeatureInput& in : f.inputs)
        if (in.kind == TRX::feature_input_face || in.kind == TRX::feature_input_kept_body)
            out.push_back(sweep_bound_of(in));
    return out;
}
