// The spline feature (bcurve.h, "The spline feature").
#include <memory>

#include "host/curve/bcurve.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/feat/feat_internal.h"
#include "host/feat/feat_kinds.h"
#include "host/part/part_store.h"
#include "host/update/update.h"

namespace {

constexpr const char* kBcurveType = "BCURVE";

struct BcurveData : TRX::FeatureData {
    tag_t bcurve = 0;
    uint64_t pid = 0;  // while loading
};

const BcurveData* bcurve_data(const FEAT_record& f) {
    return f.type == kBcurveType ? dynamic_cast<const BcurveData*>(f.data.get()) : nullptr;
}

void bcurve_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    out.PutRef(static_cast<const BcurveData&>(data).bcurve);
}
TRX::FeatureDataPtr bcurve_read(PART_STORE::Reader& in, int) {
    auto d = std::make_shared<BcurveData>();
    d->pid = in.GetRef();
    return d;
}
void bcurve_resolve(TRX::FeatureData& data, const PART_STORE::PidMap& pids) {
    auto& d = static_cast<BcurveData&>(data);
    d.bcurve = pids.TagOf(d.pid);
    d.pid = 0;
}

// The spline held becomes the output.
void bcurve_solve(FEAT_record& f) {
    const BcurveData* d = bcurve_data(f);
    TRX::OM::Object* o = d ? TAG_ask_pointer_of_tag(d->bcurve) : nullptr;
    if (!o || o->EntityType() != CURVE_spline_type)
        ERROR_raise("bcurve", __LINE__, FEAT_ERR_bad_input, "the spline feature's spline is gone");
    if (f.body != d->bcurve) {
        OM_note_modify(&f);
        f.body = d->bcurve;
    }
}

std::string bcurve_fingerprint(const FEAT_record& f) {
    const BcurveData* d = bcurve_data(f);
    return d ? std::to_string(d->bcurve) : std::string();
}

const bool bcurve_registered = [] {
    FeatureKind k;
    k.type = kBcurveType;
    k.data_version = 1;
    k.output = feature_output_curve;
    k.write = bcurve_write;
    k.read = bcurve_read;
    k.resolve = bcurve_resolve;
    k.solve = bcurve_solve;
    k.fingerprint = bcurve_fingerprint;
    FEAT_register_kind(k);
    return true;
}();

// A spline that no feature has as its output yet.
bool bcurve_can_hold(tag_t spline, tag_t part) {
    TRX::OM::Object* o = spline ? TAG_ask_pointer_of_tag(spline) : nullptr;
    if (!o || o->EntityType() != CURVE_spline_type || (part && o->OwningPart() != part)) return false;
    for (FEAT_record* f : FEAT_ask_features(o->OwningPart()))
        if (f->sign == 0 && f->body == spline) return false;
    return true;
}

FEAT_record* bcurve_feature(tag_t feature) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f || !bcurve_data(*f))
        ERROR_raise("bcurve", __LINE__, FEAT_ERR_not_a_feature, "tag %u is no spline feature", unsigned(feature));
    return f;
}

}  // namespace

int BCURVE_create_frec(tag_t spline, tag_t* feature) {
    if (!bcurve_can_hold(spline, 0)) return BCURVE_ERR_cannot_make;
    auto d = std::make_shared<BcurveData>();
    d->bcurve = spline;
    *feature = FEAT_create_curve_feature(TAG_ask_pointer_of_tag(spline)->OwningPart(), kBcurveType, d, {}, spline)->Tag();
    return 0;
}

tag_t BCURVE_ask_spline(tag_t feature) {
    const FEAT_record* f = CM_ask_object_of_eid(feature);
    const BcurveData* d = f ? bcurve_data(*f) : nullptr;
    return d ? d->bcurve : 0;
}

void BCURVE_set_spline(tag_t feature, tag_t spline) {
    FEAT_record* f = bcurve_feature(feature);
    const BcurveData* d = bcurve_data(*f);
    if (spline == d->bcurve) return;
    if (!bcurve_can_hold(spline, f->OwningPart()))
        ERROR_raise("bcurve", __LINE__, BCURVE_ERR_cannot_make, "object %u cannot be the feature's spline", unsigned(spline));
    auto n = std::make_shared<BcurveData>(*d);
    n->bcurve = spline;
    OM_note_modify(f);
    f->data = n;
    UPDATE_log_entity_to_update(feature);
}
