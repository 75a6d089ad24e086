// Records of the feature kinds made only by tests (feat_records.h).
#include "host/feat/feat_records.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "host/error/error.h"
#include "host/curve/curve.h"
#include "host/feat/datum.h"
#include "host/feat/face_features.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/feat_internal.h"
#include "host/testing.h"
#include "host/undo/under_mark.h"

const FEAT_record_data* FEAT_ask_record_data(const FEAT_record& f, const char* type) {
    return f.type == type ? dynamic_cast<const FEAT_record_data*>(f.data.get()) : nullptr;
}

std::vector<tag_t> FEAT_ask_record_set(const FEAT_record& f, const FEAT_record_data& d, size_t i) {
    if (d.input_sets.empty()) return i < d.tags.size() ? d.tags[i] : std::vector<tag_t>();
    if (i >= d.input_sets.size()) return {};
    size_t first = 0;
    for (size_t k = 0; k < i; ++k) first += static_cast<size_t>(d.input_sets[k]);
    std::vector<tag_t> out;
    for (size_t k = first; k < first + static_cast<size_t>(d.input_sets[i]) && k < f.inputs.size(); ++k)
        out.push_back(FEAT_object_of_input(f.inputs[k]));
    return out;
}

void FEAT_write_record_data(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = dynamic_cast<const FEAT_record_data&>(data);
    out.PutI32(static_cast<int32_t>(d.ints.size()));
    for (int v : d.ints) out.PutI32(v);
    out.PutI32(static_cast<int32_t>(d.doubles.size()));
    for (double v : d.doubles) out.PutF64(v);
    out.PutI32(static_cast<int32_t>(d.texts.size()));
    for (const std::string& t : d.texts) out.PutString(t);
    out.PutI32(static_cast<int32_t>(d.tags.size()));
    for (const std::vector<tag_t>& set : d.tags) {
        out.PutI32(static_cast<int32_t>(set.size()));
        for (tag_t t : set) out.PutRef(t);
    }
    out.PutI32(static_cast<int32_t>(d.input_sets.size()));
    for (int v : d.input_sets) out.PutI32(v);
}

namespace {
// A count of entries of at least `each` bytes: -1 when the bytes left
// cannot hold them.
int32_t record_data_count(PART_STORE::Reader& in, size_t each) {
    const int32_t n = in.GetI32();
    return n < 0 || static_cast<size_t>(n) * each > in.Remaining() ? -1 : n;
}
}  // namespace

TRX::FeatureDataPtr FEAT_read_record_data(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<FEAT_record_data>();
    int32_t n = record_data_count(in, 4);
    if (n < 0) return nullptr;
    for (int32_t i = 0; i < n; ++i) d->ints.push_back(in.GetI32());
    if ((n = record_data_count(in, 8)) < 0) return nullptr;
    for (int32_t i = 0; i < n; ++i) d->doubles.push_back(in.GetF64());
    if ((n = record_data_count(in, 4)) < 0) return nullptr;
    for (int32_t i = 0; i < n; ++i) d->texts.push_back(in.GetString());
    if ((n = record_data_count(in, 4)) < 0) return nullptr;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t m = record_data_count(in, 8);
        if (m < 0) return nullptr;
        d->tags.emplace_back(static_cast<size_t>(m), 0);
        d->tag_pids.emplace_back();
        for (int32_t k = 0; k < m; ++k) d->tag_pids.back().push_back(in.GetRef());
    }
    if ((n = record_data_count(in, 4)) < 0) return nullptr;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t v = in.GetI32();
        if (v < 0) return nullptr;
        d->input_sets.push_back(v);
    }
    return d;
}

void FEAT_resolve_record_data(TRX::FeatureData& data, const PART_STORE::PidMap& pids) {
    auto& d = dynamic_cast<FEAT_record_data&>(data);
    for (size_t i = 0; i < d.tag_pids.size() && i < d.tags.size(); ++i)
        for (size_t k = 0; k < d.tag_pids[i].size() && k < d.tags[i].size(); ++k)
            d.tags[i][k] = pids.TagOf(d.tag_pids[i][k]);
    d.tag_pids.clear();
}

void FEAT_register_record_kind(const char* type, FeatureOutput output,
                               KN::Result (*build)(const FEAT_record&, const std::vector<double>&, const KN::Options&),
                               void (*solve)(FEAT_record&), std::string (*fingerprint)(const FEAT_record&)) {
    FeatureKind k;
    k.type = type;
    k.output = output;
    k.build = build;
    k.solve = solve;
    k.fingerprint = fingerprint;
    k.write = FEAT_write_record_data;
    k.read = FEAT_read_record_data;
    k.resolve = FEAT_resolve_record_data;
    FEAT_register_kind(k);
}

unsigned HOST_TEST_create_feature_record(unsigned part, const char* type, const HOST_TEST_record_s& r) {
    try {
        return UNDO_run_under_invisible_mark([&]() -> unsigned {
            auto d = std::make_shared<FEAT_record_data>();
            d->ints = r.ints;
            d->doubles = r.doubles;
            d->texts = r.texts;
            for (const std::vector<unsigned>& set : r.tags) d->tags.emplace_back(set.begin(), set.end());
            FEAT_record* f = FEAT_create_curve_feature(part, "POINTS", nullptr, {}, 0);
            f->type = type;
            f->data = d;
            f->suppressed = true;
            for (const std::string& s : r.sizes)
                f->sizes.push_back(FEAT__size_expression(part, f->Tag(), TRX::UString::FromUtf8(s.c_str())));
            FEAT__note_changed(part);
            return f->Tag();
        });
    } catch (const TRX::Error::Exception&) {
        return 0;
    }
}

// --- Points features (face_features.h) -----------------------------------------

namespace {

// A points feature's points must still be there; the tests' records have
// no inputs and answer nothing here.
void points_solve(FEAT_record& f) {
    const FEAT_record_data* d = FEAT_ask_record_data(f, POINTS_type);
    if (!d || d->input_sets.empty()) return;
    for (const TRX::FeatureInput& in : f.inputs)
        if (!OM_cast<TRX::CURVE::Point>(TAG_ask_pointer_of_tag(FEAT_object_of_input(in))))
            ERROR_raise("feat_records", __LINE__, FEAT_ERR_bad_input, "a point of the set is gone");
}

std::string points_fingerprint(const FEAT_record& f) {
    std::string out;
    for (const TRX::FeatureInput& in : f.inputs) {
        const auto* p = OM_cast<TRX::CURVE::Point>(TAG_ask_pointer_of_tag(FEAT_object_of_input(in)));
        char buf[96];
        std::snprintf(buf, sizeof buf, "%.17g,%.17g,%.17g;", p ? p->xyz[0] : NAN, p ? p->xyz[1] : NAN,
                      p ? p->xyz[2] : NAN);
        out += buf;
    }
    return out;
}

// Its outputs are the points it holds: no object of its own.
const bool points_registered =
    (FEAT_register_record_kind(POINTS_type, feature_output_assembly, nullptr, points_solve, points_fingerprint), true);

// The inputs of the points, each a point of `part`, each once.
std::vector<TRX::FeatureInput> points_inputs(tag_t part, const std::vector<tag_t>& points) {
    std::vector<TRX::FeatureInput> inputs;
    for (size_t i = 0; i < points.size(); ++i) {
        const TRX::OM::Object* o = TAG_ask_pointer_of_tag(points[i]);
        if (!OM_cast<TRX::CURVE::Point>(o) || o->OwningPart() != part)
            ERROR_raise("feat_records", __LINE__, FEAT_ERR_bad_input, "object %u is no point of the part", points[i]);
        for (size_t k = 0; k < i; ++k)
            if (points[k] == points[i])
                ERROR_raise("feat_records", __LINE__, FEAT_ERR_bad_input, "point %u twice", points[i]);
        inputs.push_back(FEAT_input_of_object(points[i]));
    }
    return inputs;
}

std::shared_ptr<FEAT_record_data> points_data(size_t count) {
    auto d = std::make_shared<FEAT_record_data>();
    d->input_sets = {static_cast<int>(count)};
    return d;
}

}  // namespace

int POINTS_create_feature(const std::vector<tag_t>& points, FEAT_record** feature) {
    *feature = nullptr;
    try {
        return UNDO_run_under_invisible_mark([&]() -> int {
            const tag_t part = CM__ask_current_part_ptr();
            *feature = FEAT_create_curve_feature(part, POINTS_type, points_data(points.size()),
                                                 points_inputs(part, points), 0);
            return 0;
        });
    } catch (const TRX::Error::Exception& e) {
        *feature = nullptr;
        return e.askCode();
    }
}

int POINTS_edit_feature(FEAT_record* f, const std::vector<tag_t>& points) {
    try {
        return UNDO_run_under_invisible_mark([&]() -> int {
            FEAT_edit_curve_feature(f, POINTS_type, points_data(points.size()), points_inputs(f->OwningPart(), points));
            return 0;
        });
    } catch (const TRX::Error::Exception& e) {
        return e.askCode();
    }
}
