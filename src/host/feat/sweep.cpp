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
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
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
        if (FEAT_ask_building_state(in.object, &shape, &names)) {
            const KN::Lookup l = KN::resolve(*names, KN::entity_edge, in.entity);
            if (l.outcome != KN::name_found || l.indices.empty())
                ERROR_raise("sweep", __LINE__, FEAT_ERR_no_kernel_body, "the profile edge is gone");
            return KN::edge_curve(KN::topology(*shape), l.indices.front());
        }
        const tag_t edge = FEAT_object_of_input(in);
        if (!edge) ERROR_raise("sweep", __LINE__, FEAT_ERR_no_kernel_body, "the profile edge is gone");
        return CURVE_ask_kernel_curve(edge);
    }
    return CURVE_ask_kernel_curve(in.object);
}

std::string sweep_label_of(const TRX::FeatureInput& in) {
    if (in.kind == TRX::feature_input_edge) return "edge " + in.entity;
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(in.object);
    return "curve " + std::to_string(o ? o->PersistentId() : 0);
}

// Sizes: start limit, end limit, taper angle (degrees).
KN::Result sweep_build_extruded(const FEAT_record& f, const std::vector<double>& v, const KN::Options& o) {
    const FEAT_sweep_data& d = sweep_data_of(f);
    if (v.size() != 3) ERROR_raise("sweep", __LINE__, FEAT_ERR_bad_size, "%s: %zu sizes", f.type.c_str(), v.size());
    std::vector<KN::Curve> curves;
    std::vector<std::string> labels;
    SWEEP_profile_curves(f, &curves, &labels);
    if (!(v[1] > v[0])) ERROR_raise("sweep", __LINE__, FEAT_ERR_bad_size, "end limit %g not above start %g", v[1], v[0]);
    return KN::extrude_curves(curves, labels, d.direction, v[0], v[1], v[2], "start", "end", o);
}

// Version 1: method, direction, region point, axis point, the two option
// flags, the trim option.
void sweep_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const FEAT_sweep_data&>(data);
    out.PutI32(d.method);
    for (const double* v : {d.direction, d.region_point, d.axis_point})
        for (int i = 0; i < 3; ++i) out.PutF64(v[i]);
    out.PutI32(d.option_flag_1 ? 1 : 0);
    out.PutI32(d.option_flag_2 ? 1 : 0);
    out.PutI32(d.trim_option);
}
TRX::FeatureDataPtr sweep_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<FEAT_sweep_data>();
    d->method = in.GetI32();
    for (double* v : {d->direction, d->region_point, d->axis_point})
        for (int i = 0; i < 3; ++i) v[i] = in.GetF64();
    d->option_flag_1 = in.GetI32() != 0;
    d->option_flag_2 = in.GetI32() != 0;
    d->trim_option = in.GetI32();
    return d;
}

const bool sweep_registered = [] {
    FEAT_register_kind({"EXTRUDED", 1, feature_output_tool, {"start", "end", "curve", "edge"}, sweep_build_extruded,
                        sweep_write, sweep_read});
    return true;
}();

// An offset text that gives no offset: empty, or a number that is 0.
bool sweep_no_offset(const TRX::UString& t) {
    const std::string s = t.ToUtf8();
    if (s.empty()) return true;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    return end && !*end && v == 0;
}

}  // namespace

int SWEEP_create_zy_sweeps(int type, const std::vector<SWEEP_string>& profile, const TRX::UString& taper,
                           const TRX::UString limits[2], const TRX::UString offsets[2], bool option_flag_1,
                           bool option_flag_2, const double region_point[3], const double direction[3], int sign,
                           int trim_option, std::vector<FEAT_record*>* records) {
    if (type != SWEEP_type_extrude) return SWEEP_ERR_bad_trim;
    if (!sweep_no_offset(offsets[0]) || !sweep_no_offset(offsets[1])) return FEAT_ERR_bad_size;
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(direction[i]) || !std::isfinite(region_point[i])) return FEAT_ERR_bad_value;
    auto d = std::make_shared<FEAT_sweep_data>();
    d->method = type;
    std::memcpy(d->direction, direction, sizeof d->direction);
    std::memcpy(d->region_point, region_point, sizeof d->region_point);
    d->option_flag_1 = option_flag_1;
    d->option_flag_2 = option_flag_2;
    d->trim_option = trim_option;
    return SWEEP_create_feature("EXTRUDED", sign, d, {limits[0], limits[1], taper}, profile, records);
}

int SWEEP_profile_inputs(const std::vector<SWEEP_string>& profile, std::vector<TRX::FeatureInput>* inputs) {
    for (const SWEEP_string& s : profile)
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
    return inputs->empty() ? SWEEP_ERR_not_a_curve : 0;
}

int SWEEP_create_feature(const char* type, int sign, TRX::FeatureDataPtr data,
                         const std::vector<TRX::UString>& sizes, const std::vector<SWEEP_string>& profile,
                         std::vector<FEAT_record*>* records) {
    std::vector<TRX::FeatureInput> inputs;
    if (int rc = SWEEP_profile_inputs(profile, &inputs)) return rc;
    FEAT_record* record = nullptr;
    const int rc = FEAT_create_signed_feature(type, sign, std::move(data), sizes, inputs, &record);
    if (rc == 0) records->assign(1, record);
    return rc;
}

void SWEEP_profile_curves(const FEAT_record& f, std::vector<KN::Curve>* curves, std::vector<std::string>* labels) {
    for (const TRX::FeatureInput& in : f.inputs) {
        if (in.kind != TRX::feature_input_curve && in.kind != TRX::feature_input_edge) continue;
        curves->push_back(sweep_curve_of(in));
        labels->push_back(sweep_label_of(in));
    }
}

void SWEEP_write_data(const TRX::FeatureData& data, PART_STORE::Writer& out) { sweep_write(data, out); }
TRX::FeatureDataPtr SWEEP_read_data(PART_STORE::Reader& in, int version) { return sweep_read(in, version); }
bool SWEEP_no_offset(const TRX::UString& text) { return sweep_no_offset(text); }
