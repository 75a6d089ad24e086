// The modelling preferences of a part (srfc.h).
#include "host/feat/srfc.h"

#include <cmath>
#include <stdexcept>

#include "host/error/error.h"
#include "host/kernel/base.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/reset.h"

namespace {
constexpr int32_t kPreferencesPayloadVersion = 1;

MODL_preferences_s& srfc_session() {
    static MODL_preferences_s p;
    return p;
}
void srfc_reset() { srfc_session() = MODL_preferences_s(); }
const HOST_reset_registration srfc_registration{{"modelling preferences", HOST_RESET_service, nullptr, srfc_reset}};

TRX::ModellingPreferences* srfc_object(tag_t part) {
    return OM_find_in_part<TRX::ModellingPreferences>(part, [](const TRX::ModellingPreferences&) { return true; });
}

bool srfc_same(const MODL_preferences_s& a, const MODL_preferences_s& b) {
    return a.tolerances.distance == b.tolerances.distance && a.tolerances.angle == b.tolerances.angle &&
           a.body_type == b.body_type && a.fit_method_read == b.fit_method_read && a.fit_method == b.fit_method &&
           a.fit_degree == b.fit_degree && a.fit_segments == b.fit_segments &&
           a.dynamic_update == b.dynamic_update && a.immediate_children == b.immediate_children;
}

void srfc_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const MODL_preferences_s& p = static_cast<const TRX::ModellingPreferences&>(o).prefs;
    out.PutI32(kPreferencesPayloadVersion);
    out.PutF64(p.tolerances.distance);
    out.PutF64(p.tolerances.angle);
    out.PutI32(p.body_type);
    out.PutBool(p.fit_method_read);
    out.PutI32(p.fit_method);
    out.PutI32(p.fit_degree);
    out.PutI32(p.fit_segments);
    out.PutI32(p.dynamic_update);
    out.PutI32(p.immediate_children);
}
std::unique_ptr<TRX::OM::Object> srfc_read(PART_STORE::Reader& in) {
    if (in.GetI32() != kPreferencesPayloadVersion) throw std::runtime_error("modelling preferences of an unknown version");
    std::unique_ptr<TRX::ModellingPreferences> o(new TRX::ModellingPreferences);
    MODL_preferences_s& p = o->prefs;
    p.tolerances.distance = in.GetF64();
    p.tolerances.angle = in.GetF64();
    p.body_type = in.GetI32();
    p.fit_method_read = in.GetBool();
    p.fit_method = in.GetI32();
    p.fit_degree = in.GetI32();
    p.fit_segments = in.GetI32();
    p.dynamic_update = in.GetI32();
    p.immediate_children = in.GetI32();
    // What a damaged file holds is not taken as a tolerance.
    if (!(p.tolerances.distance > 0) || !std::isfinite(p.tolerances.distance) || !(p.tolerances.angle > 0) ||
        !std::isfinite(p.tolerances.angle))
        throw std::runtime_error("modelling preferences: bad tolerances");
    return o;
}

const bool srfc_registered = [] {
    PART_STORE::RegisterClass("ModellingPreferences", srfc_write, srfc_read);
    return true;
}();
}  // namespace

const MODL_preferences_s& MODL_ask_preferences(tag_t part) {
    if (!part) part = CONTEXT_ask_work_part();
    if (const TRX::ModellingPreferences* o = part ? srfc_object(part) : nullptr) return o->prefs;
    return srfc_session();
}

void MODL_set_preferences(const MODL_preferences_s& prefs) {
    const tag_t part = CONTEXT_ask_work_part();
    if (!part) {
        srfc_session() = prefs;
        return;
    }
    TRX::ModellingPreferences* o = srfc_object(part);
    if (o && srfc_same(o->prefs, prefs)) return;
    if (!o) {
        if (srfc_same(srfc_session(), prefs)) return;
        o = OM_create<TRX::ModellingPreferences>(part);
    } else {
        OM_note_modify(o);
    }
    o->prefs = prefs;
}

const SRFC_tolerances_s& srfc1() { return MODL_ask_preferences().tolerances; }

void SRFC_set_tolerances(double distance, double angle) {
    if (!(distance > 0) || !(angle > 0) || !std::isfinite(distance) || !std::isfinite(angle))
        ERROR_raise("srfc", __LINE__, KN_ERR_bad_parameter, "tolerances %g %g", distance, angle);
    MODL_preferences_s p = MODL_ask_preferences();
    p.tolerances = {distance, angle};
    MODL_set_preferences(p);
}
