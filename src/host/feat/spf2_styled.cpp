// Styled sweeps (spf2_styled.h).
#include "host/feat/spf2_styled.h"

#include <memory>
#include <string>
#include <vector>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/styled_sweep.h"
#include "host/om/om.h"
#include "host/so/so.h"

namespace {

// Inputs: the curves of every string in turn (sections, then a, b, c),
// then the object when there is one; `counts` says how many each string
// holds.
struct Spf2StyledData : TRX::FeatureData {
    std::vector<int> counts;  // sections..., a, b, c
    bool has_b = false, has_c = false, has_object = false;
    int type = 0, option = 0, mode_a = 0, mode_b = 0, mode_c = 0;
};

const Spf2StyledData* spf2_styled_data(const FEAT_record& f) { return dynamic_cast<const Spf2StyledData*>(f.data.get()); }

std::vector<KN::Curve> spf2_styled_curves(const FEAT_record& f, size_t from, int count) {
    std::vector<KN::Curve> out;
    for (int i = 0; i < count && from + size_t(i) < f.inputs.size(); ++i) {
        const KN::Curve c = CURVE_ask_kernel_curve(FEAT_object_of_input(f.inputs[from + size_t(i)]));
        if (c.IsNull()) ERROR_raise("spf2_styled", __LINE__, FEAT_ERR_no_kernel_body, "a curve of the sweep is gone");
        out.push_back(c);
    }
    return out;
}

KN::Result spf2_styled_build(const FEAT_record& f, const std::vector<double>&, const KN::Options&) {
    const Spf2StyledData* d = spf2_styled_data(f);
    if (!d || d->counts.size() < 4) ERROR_raise("spf2_styled", __LINE__, FEAT_ERR_bad_size, "a sweep without its strings");
    KN::StyledSweep s;
    s.type = d->type;
    size_t at = 0;
    const size_t sections = d->counts.size() - 3;
    for (size_t i = 0; i < sections; ++i) {
        s.sections.push_back(spf2_styled_curves(f, at, d->counts[i]));
        at += size_t(d->counts[i]);
    }
    s.spine = spf2_styled_curves(f, at, d->counts[sections]);
    at += size_t(d->counts[sections]);
    if (d->has_b) s.guide = spf2_styled_curves(f, at, d->counts[sections + 1]);
    at += size_t(d->counts[sections + 1]);
    if (d->has_c) s.orientation = spf2_styled_curves(f, at, d->counts[sections + 2]);
    at += size_t(d->counts[sections + 2]);
    if (d->has_object && at < f.inputs.size()) {
        double origin[3];
        s.has_binormal = SO_ask_direction(FEAT_object_of_input(f.inputs[at]), origin, s.binormal);
    }
    return KN::styled_sweep(s);
}

void spf2_styled_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const Spf2StyledData&>(data);
    out.PutI32(static_cast<int>(d.counts.size()));
    for (int c : d.counts) out.PutI32(c);
    out.PutBool(d.has_b);
    out.PutBool(d.has_c);
    out.PutBool(d.has_object);
    for (int v : {d.type, d.option, d.mode_a, d.mode_b, d.mode_c}) out.PutI32(v);
}
TRX::FeatureDataPtr spf2_styled_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<Spf2StyledData>();
    const int n = in.GetI32();
    if (n < 0 || size_t(n) * 4 > in.Remaining()) return nullptr;
    for (int i = 0; i < n; ++i) d->counts.push_back(in.GetI32());
    d->has_b = in.GetBool();
    d->has_c = in.GetBool();
    d->has_object = in.GetBool();
    for (int* v : {&d->type, &d->option, &d->mode_a, &d->mode_b, &d->mode_c}) *v = in.GetI32();
    return d;
}

const bool spf2_styled_registered = [] {
    FeatureKind k;
    k.type = STYSWEEP_feature_type;
    k.output = feature_output_tool;
    k.labels = {"sweep"};
    k.build = spf2_styled_build;
    k.write = spf2_styled_write;
    k.read = spf2_styled_read;
    FEAT_register_kind(k);
    return true;
}();

std::shared_ptr<Spf2StyledData> spf2_styled_make(const STYSWEEP_data_t& data, std::vector<TRX::FeatureInput>* inputs) {
    auto d = std::make_shared<Spf2StyledData>();
    auto add = [&](const std::vector<tag_t>& curves) {
        d->counts.push_back(static_cast<int>(curves.size()));
        for (tag_t c : curves) inputs->push_back(FEAT_input_of_object(c));
    };
    for (const std::vector<tag_t>& s : data.strings) add(s);
    add(data.string_a);
    add(data.has_b ? data.string_b : std::vector<tag_t>{});
    add(data.has_c ? data.string_c : std::vector<tag_t>{});
    d->has_b = data.has_b;
    d->has_c = data.has_c;
    if (data.object) {
        d->has_object = true;
        inputs->push_back(FEAT_input_of_object(data.object));
    }
    d->type = data.type;
    d->option = data.option;
    d->mode_a = data.mode_a;
    d->mode_b = data.mode_b;
    d->mode_c = data.mode_c;
    return d;
}

}  // namespace

int CMP_validate_strings(const std::vector<tag_t>& curves) {
    if (curves.empty()) return 1;
    for (tag_t c : curves) {
        try {
            if (CURVE_ask_kernel_curve(c).IsNull()) return 6;
        } catch (const TRX::Error::Exception&) {
            return 6;
        }
    }
    return 0;
}

bool STYSWEEP_is_a(const FEAT_record* f) { return f && f->type == STYSWEEP_feature_type && spf2_styled_data(*f); }

int STYSWEEP_create_frec(const STYSWEEP_data_t& data, FEAT_record** feature) {
    *feature = nullptr;
    try {
        std::vector<TRX::FeatureInput> inputs;
        auto d = spf2_styled_make(data, &inputs);
        return FEAT_create_signed_feature(STYSWEEP_feature_type, 0, d, {}, inputs, feature);
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}

int STYSWEEP_populate_parm(const FEAT_record* f, STYSWEEP_data_t* data) {
    const Spf2StyledData* d = f && f->type == STYSWEEP_feature_type ? spf2_styled_data(*f) : nullptr;
    if (!d || d->counts.size() < 4) return FEAT_ERR_not_a_feature;
    *data = STYSWEEP_data_t();
    size_t at = 0;
    auto take = [&](int n) {
        std::vector<tag_t> out;
        for (int i = 0; i < n && at < f->inputs.size(); ++i) out.push_back(FEAT_object_of_input(f->inputs[at++]));
        return out;
    };
    const size_t sections = d->counts.size() - 3;
    for (size_t i = 0; i < sections; ++i) data->strings.push_back(take(d->counts[i]));
    data->string_a = take(d->counts[sections]);
    data->string_b = take(d->counts[sections + 1]);
    data->string_c = take(d->counts[sections + 2]);
    data->has_b = d->has_b;
    data->has_c = d->has_c;
    if (d->has_object && at < f->inputs.size()) data->object = FEAT_object_of_input(f->inputs[at]);
    data->type = d->type;
    data->option = d->option;
    data->mode_a = d->mode_a;
    data->mode_b = d->mode_b;
    data->mode_c = d->mode_c;
    return 0;
}

int STYSWEEP_set_parms(FEAT_record* f, const STYSWEEP_data_t& data) {
    try {
        if (!STYSWEEP_is_a(f)) return FEAT_ERR_not_a_feature;
        std::vector<TRX::FeatureInput> inputs;
        auto d = spf2_styled_make(data, &inputs);
        FEAT_set_inputs(f, inputs);
        FEAT_set_feature_data(f, d);
        UPDATE_log_object_to_update(f);
        return 0;
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}
