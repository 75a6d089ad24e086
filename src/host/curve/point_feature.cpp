// The host's point features (point_feature.h).
#include "host/curve/point_feature.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/curve/curve.h"
#include "host/curve/line_arc.h"
#include "host/curve/offset.h"
#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat_kinds.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/so/so.h"

namespace {

constexpr const char* kPointType = "POINT";

// The kind's data: nothing of its own (the smart point is its input); the
// record marks the feature as a point feature.
struct PointFeatureData : TRX::FeatureData {};

void point_write(const TRX::FeatureData&, PART_STORE::Writer&) {}
TRX::FeatureDataPtr point_read(PART_STORE::Reader&, int version) {
    if (version != 1) return nullptr;
    return std::make_shared<PointFeatureData>();
}

bool is_smart_point(tag_t t) {
    const TRX::OM::Object* o = t ? TAG_ask_pointer_of_tag(t) : nullptr;
    return o && OM_cast<TRX::SO_parms>(o) && o->EntityType() == CURVE_point_type;
}

// The value of the feature's smart point now; raises when there is none.
void point_value(const FEAT_record& f, double xyz[3]) {
    const tag_t point = ABC_ask_point_of_frec(f);
    if (!point)
        ERROR_raise("point_feature", __LINE__, SO_ERR_parent_gone, "%s: the smart point is gone",
                    FREC_ask_proper_name(f).c_str());
    if (!SO_ask_point(point, xyz)) {
        const int code = SO_ask_update_error_code(point);
        ERROR_raise("point_feature", __LINE__, code ? code : SO_ERR_parent_gone, "%s: the smart point has no value",
                    FREC_ask_proper_name(f).c_str());
    }
}

// The output point given the value, kept while it is a point object (moved
// in place: the keyed results' rule for one point output that is one).  The
// move is noted by the action that moves it back, three numbers where a
// note of the whole object would copy it (a point holds nothing else); a
// change of the part with its tag event as any note.  A value that is not
// finite goes to the curve service, whose check refuses it with its code.
void point_give(FEAT_record& f, const double xyz[3]) {
    auto* p = f.body && f.pieces.empty() ? OM_cast<TRX::CURVE::Point>(TAG_ask_pointer_of_tag(f.body)) : nullptr;
    if (p && std::isfinite(xyz[0]) && std::isfinite(xyz[1]) && std::isfinite(xyz[2])) {
        struct Was {
            tag_t point;
            double xyz[3];
        } was{p->Tag(), {p->xyz[0], p->xyz[1], p->xyz[2]}};
        OM_note_undo(p, [was] {
            if (auto* q = OM_cast<TRX::CURVE::Point>(TAG_ask_pointer_of_tag(was.point)))
                std::memcpy(q->xyz, was.xyz, sizeof q->xyz);
        });
        std::memcpy(p->xyz, xyz, sizeof p->xyz);
        return;
    }
    if (p) {
        POINT_set_coordinates(f.body, xyz);
        return;
    }
    CURVE_solved_output out;
    std::memcpy(out.point, xyz, sizeof out.point);
    CURVE_give_keyed_feature_results(f, {out}, {0}, {});
}

void point_solve(FEAT_record& f) {
    double xyz[3];
    point_value(f, xyz);
    point_give(f, xyz);
}

// The fingerprint: the value's bytes (exact, and cheap for the update's
// walk to compare), or the code of the failure as text (always shorter).
std::string point_fingerprint(const FEAT_record& f) {
    double p[3];
    try {
        point_value(f, p);
    } catch (const TRX::Error::Exception& e) {
        return "failed " + std::to_string(e.askCode());
    }
    return std::string(reinterpret_cast<const char*>(p), sizeof p);
}

// The solve from the fingerprint the update just took: its value, or the
// failure raised again as the solve raises it.
void point_solve_from(FEAT_record& f, const std::string& fingerprint) {
    double xyz[3];
    if (fingerprint.size() == sizeof xyz)
        std::memcpy(xyz, fingerprint.data(), sizeof xyz);
    else
        point_value(f, xyz);
    point_give(f, xyz);
}

// The smart point goes with its feature, unless another feature reads it.
void point_erase(FEAT_record& f) {
    const tag_t point = ABC_ask_point_of_frec(f);
    if (!point) return;
    for (const FEAT_record* g : FEAT_ask_features(f.OwningPart()))
        for (const TRX::FeatureInput& in : g->inputs)
            if (g != &f && in.object == point) return;
    OM_delete_object(point);
}

const bool point_registered = [] {
    FeatureKind k;
    k.type = kPointType;
    k.data_version = 1;
    k.output = feature_output_curve;
    k.write = point_write;
    k.read = point_read;
    k.solve = point_solve;
    k.fingerprint = point_fingerprint;
    k.erase = point_erase;
    k.solve_keeps_fingerprint = true;  // the smart point does not read the feature's output
    k.solve_from = point_solve_from;
    FEAT_register_kind(k);
    return true;
}();

}  // namespace

bool ABC_is_point_frec(const FEAT_record* f) {
    return f && f->type == kPointType && dynamic_cast<const PointFeatureData*>(f->data.get()) != nullptr;
}

tag_t ABC_ask_point_of_frec(const FEAT_record& f) {
    if (f.inputs.empty()) return 0;
    const tag_t t = FEAT_object_of_input(f.inputs[0]);
    return is_smart_point(t) ? t : 0;
}

tag_t ABC_ask_output_of_frec(const FEAT_record& f) {
    if (!ABC_is_point_frec(&f) && !ABC_ask_parms_of_frec(f.Tag()))
        ERROR_raise("point_feature", __LINE__, ABC_ERR_not_curve_frec, "%s is no point, line or arc feature",
                    FREC_ask_proper_name(f).c_str());
    return f.body;
}

void ABC_create_frec(tag_t point, tag_t* feature, int* error) {
    *feature = 0;
    *error = 0;
    if (!is_smart_point(point)) {
        *error = SO_ERR_wrong_class;
        return;
    }
    const tag_t part = CONTEXT_ask_work_part();
    if (!part || TAG_ask_pointer_of_tag(point)->OwningPart() != part) {
        *error = FEAT_ERR_bad_input;
        return;
    }
    try {
        FEAT_record* f = FEAT_create_curve_feature(part, kPointType, std::make_shared<PointFeatureData>(),
                                                   {FEAT_input_of_object(point)}, 0);
        *feature = f->Tag();
    } catch (const TRX::Error::Exception& e) {
        *error = e.askCode() ? e.askCode() : FEAT_ERR_bad_input;
    }
}
