// Smart objects: directions from numbers and extracted points.
#include "host/so/so.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "host/error/error.h"
#include "host/part/part_store.h"

using TRX::SO_parms;

bool SO_is_so(tag_t object) { return OM_cast<TRX::SO>(TAG_ask_pointer_of_tag(object)) != nullptr; }

tag_t DIRR_create_doubles(tag_t part, SO_update_option_t update, const double origin[3], const double vector[3]) {
    double len = 0;
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(origin[i]) || !std::isfinite(vector[i]))
            ERROR_raise("so", __LINE__, KN_ERR_bad_parameter, "a direction of values not finite");
        len += vector[i] * vector[i];
    }
    len = std::sqrt(len);
    if (!(len > 1e-12)) ERROR_raise("so", __LINE__, KN_ERR_degenerate, "a direction of no length");
    SO_parms* d = OM_create<SO_parms>(part);
    d->kind = SO_parms::direction;
    d->update = update;
    std::memcpy(d->origin, origin, sizeof d->origin);
    for (int i = 0; i < 3; ++i) d->vector[i] = vector[i] / len;
    return d->Tag();
}

tag_t POINT_create_extract(tag_t source, SO_update_option_t update, tag_t parent, int reserved) {
    double xyz[3];
    if (reserved != 0 || !SO_ask_point(source, xyz))
        ERROR_raise("so", __LINE__, KN_ERR_bad_parameter, "no point to extract from %u", source);
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(parent ? parent : source);
    SO_parms* p = OM_create<SO_parms>(o->OwningPart());
    p->kind = SO_parms::extract_point;
    p->update = update;
    p->source = source;
    std::memcpy(p->origin, xyz, sizeof p->origin);
    return p->Tag();
}

bool SO_ask_point(tag_t point, double xyz[3]) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(point);
    if (auto* p = OM_cast<TRX::CURVE::Point>(o)) {
        std::memcpy(xyz, p->xyz, 3 * sizeof(double));
        return true;
    }
    auto* s = OM_cast<SO_parms>(o);
    if (!s || s->kind != SO_parms::extract_point || s->source == point) return false;
    return SO_ask_point(s->source, xyz);
}

bool SO_ask_direction(tag_t direction, double origin[3], double vector[3]) {
    auto* s = OM_cast<SO_parms>(TAG_ask_pointer_of_tag(direction));
    if (!s || s->kind != SO_parms::direction) return false;
    std::memcpy(origin, s->origin, 3 * sizeof(double));
    std::memcpy(vector, s->vector, 3 * sizeof(double));
    return true;
}

namespace {
constexpr int32_t kSoPayloadVersion = 1;

// Version 1: kind, update option, origin, vector, source.
void so_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& s = static_cast<const SO_parms&>(o);
    out.PutI32(kSoPayloadVersion);
    out.PutI32(s.kind);
    out.PutI32(s.update);
    for (int i = 0; i < 3; ++i) out.PutF64(s.origin[i]);
    for (int i = 0; i < 3; ++i) out.PutF64(s.vector[i]);
    out.PutRef(s.source);
}
std::unique_ptr<TRX::OM::Object> so_read(PART_STORE::Reader& in) {
    std::unique_ptr<SO_parms> s(new SO_parms);
    if (in.GetI32() != kSoPayloadVersion) throw std::runtime_error("smart object of an unknown version");
    s->kind = in.GetI32();
    s->update = in.GetI32();
    for (int i = 0; i < 3; ++i) s->origin[i] = in.GetF64();
    for (int i = 0; i < 3; ++i) s->vector[i] = in.GetF64();
    s->source_pid = in.GetRef();
    return s;
}
void so_resolve(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& s = static_cast<SO_parms&>(o);
    s.source = s.source_pid ? pids.TagOf(s.source_pid) : 0;
    s.source_pid = 0;
}

const bool so_registered = [] {
    PART_STORE::RegisterClass("SO_parms", so_write, so_read, so_resolve);
    return true;
}();
}  // namespace
