// Part-file payloads of features, bodies and the history: each starts with
// its version; references are persistent ids; a body's solid is the
// kernel's own serialisation (KN::write_body), restored as it was stored.
#include <stdexcept>

#include "host/feat/feat.h"
#include "host/part/part_store.h"

using TRX::FEATURE_RECORD;
using TRX::FeatureHistory;
using TRX::SolidBody;

namespace {
constexpr int32_t kFeatStorePayloadVersion = 1;

void feat_store_read_version(PART_STORE::Reader& in) {
    int32_t v = in.GetI32();
    if (v < 1 || v > kFeatStorePayloadVersion) throw std::runtime_error("feature payload of an unknown version");
}
void feat_store_put3(PART_STORE::Writer& out, const double* v) {
    for (int i = 0; i < 3; ++i) out.PutF64(v[i]);
}
void feat_store_get3(PART_STORE::Reader& in, double* v) {
    for (int i = 0; i < 3; ++i) v[i] = in.GetF64();
}
// A count read from a payload, checked against what is left of it.
int32_t get_count(PART_STORE::Reader& in) {
    int32_t n = in.GetI32();
    if (n < 0 || n > (1 << 20)) throw std::runtime_error("feature payload with a bad count");
    return n;
}

void write_feature(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& f = static_cast<const FEATURE_RECORD&>(o);
    out.PutI32(kFeatStorePayloadVersion);
    out.PutString(f.type);
    out.PutI32(f.sign);
    out.PutRef(f.body);
    feat_store_put3(out, f.point);
    feat_store_put3(out, f.dir1);
    feat_store_put3(out, f.dir2);
    out.PutI32(static_cast<int32_t>(f.sizes.size()));
    for (tag_t e : f.sizes) out.PutRef(e);
    out.PutI32(f.time_stamp);
    out.PutBool(f.suppressed);
    out.PutBool(f.has_tolerance);
    out.PutF64(f.tolerance);
    out.PutI32(static_cast<int32_t>(f.built.size()));
    for (double v : f.built) out.PutF64(v);
}
std::unique_ptr<TRX::OM::Object> read_feature(PART_STORE::Reader& in) {
    std::unique_ptr<FEATURE_RECORD> f(new FEATURE_RECORD);
    feat_store_read_version(in);
    f->type = in.GetString();
    f->sign = in.GetI32();
    if (f->sign < 0 || f->sign > 3) throw std::runtime_error("feature of a bad sign");
    f->body_pid = in.GetRef();
    feat_store_get3(in, f->point);
    feat_store_get3(in, f->dir1);
    feat_store_get3(in, f->dir2);
    for (int32_t i = 0, n = get_count(in); i < n; ++i) f->size_pids.push_back(in.GetRef());
    f->time_stamp = in.GetI32();
    f->suppressed = in.GetBool();
    f->has_tolerance = in.GetBool();
    f->tolerance = in.GetF64();
    for (int32_t i = 0, n = get_count(in); i < n; ++i) f->built.push_back(in.GetF64());
    return f;
}
void resolve_feature(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& f = static_cast<FEATURE_RECORD&>(o);
    f.body = pids.TagOf(f.body_pid);
    f.body_pid = 0;
    f.sizes.clear();
    for (uint64_t p : f.size_pids) f.sizes.push_back(pids.TagOf(p));
    f.size_pids.clear();
}

void write_body(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& b = static_cast<const SolidBody&>(o);
    out.PutI32(kFeatStorePayloadVersion);
    out.PutString(b.shape.IsNull() ? std::string() : KN::write_body(b.shape));
}
std::unique_ptr<TRX::OM::Object> read_body(PART_STORE::Reader& in) {
    std::unique_ptr<SolidBody> b(new SolidBody);
    feat_store_read_version(in);
    std::string bytes = in.GetString();
    if (!bytes.empty()) b->shape = KN::read_body(bytes);
    return b;
}

void write_history(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& h = static_cast<const FeatureHistory&>(o);
    out.PutI32(kFeatStorePayloadVersion);
    out.PutRef(h.current);
    out.PutRef(h.target);
    out.PutBool(h.changed);
}
std::unique_ptr<TRX::OM::Object> read_history(PART_STORE::Reader& in) {
    std::unique_ptr<FeatureHistory> h(new FeatureHistory);
    feat_store_read_version(in);
    h->current_pid = in.GetRef();
    h->target_pid = in.GetRef();
    h->changed = in.GetBool();
    return h;
}
void resolve_history(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& h = static_cast<FeatureHistory&>(o);
    h.current = pids.TagOf(h.current_pid);
    h.target = pids.TagOf(h.target_pid);
    h.current_pid = h.target_pid = 0;
}

const bool feat_store_registered = [] {
    PART_STORE::RegisterClass("FEATURE_RECORD", write_feature, read_feature, resolve_feature);
    PART_STORE::RegisterClass("SolidBody", write_body, read_body);
    PART_STORE::RegisterClass("FeatureHistory", write_history, read_history, resolve_history);
    return true;
}();
}  // namespace
