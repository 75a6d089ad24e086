// Placement values of ports: position, alignment and rotation in context,
// clock angle, engagement and engaged position, extension and back
// extension with the expressions that drive them, cut-back length.
#include "host/route/port_place.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "host/assy/assy.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/part/part.h"
#include "host/part/part_index.h"
#include "host/part/part_store.h"
#include "host/route/connection.h"
#include "host/route/route_internal.h"
#include "host/update/update.h"

using TRX::ROUTE_port;

namespace {

const char kPlacePlacementExtra[] = "route.placement";
constexpr int32_t kPlacePlacementVersion = 1;

void place_check_finite(double value, const char* what) {
    if (!std::isfinite(value)) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "%s is not finite", what);
}

void place_check_out(const void* p) {
    if (!p) ERROR_raise("route", __LINE__, ROUTE_ERR_no_object, "no out-pointer given");
}

// An object of the port's part for a reference (0 passes): a deleted tag
// the object error, another part's 1525009.
void place_check_same_part(const ROUTE_port& port, tag_t object, const char* what) {
    if (!object) return;
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) TRX::OM::ThrowDeletedTagError(object, "TRX::OM::Object");
    if (o->OwningPart() != port.OwningPart() || OM_is_transient(object))
        ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "the %s is not of the port's part", what);
}

// An expression of the port's part (0 passes).
void place_check_expression(const ROUTE_port& port, tag_t exp) {
    if (!exp) return;
    EXP::checked(exp);
    place_check_same_part(port, exp, "expression");
}

// The transform of an occurrence seen through `tag` (identity for the
// prototype itself), applied to a direction.
void place_turn(tag_t tag, const ROUTE_port& port, double v[3]) {
    if (tag == port.Tag()) return;
    double m[16];
    OCC_ask_transform_of_occurrence(tag, m);
    double t[3];
    for (int i = 0; i < 3; ++i) t[i] = m[4 * i] * v[0] + m[4 * i + 1] * v[1] + m[4 * i + 2] * v[2];
    std::memcpy(v, t, sizeof t);
}

const ROUTE_port& place_const_port(const TRX::Routing::IObject<ROUTE_port>& port) {
    const ROUTE_port* p = port.Object();
    if (!p) TRX::Routing::IObject_raise_no_object();
    return *p;
}

// The port of a tag or of the occurrence it names.
const ROUTE_port& place_prototype(tag_t tag) { return ROUTE__port(TRX::Routing::IObject_prototype(tag)); }

// A port by tag, seen as the interface object sees it (an occurrence by its
// prototype), for the inquiries by tag.
TRX::Routing::IObject<ROUTE_port> place_by_tag(tag_t tag) {
    place_prototype(tag);
    return TRX::Routing::IObject<ROUTE_port>(tag);
}

void place_set_value(ROUTE_port& port, double* field, double value, const char* what) {
    place_check_finite(value, what);
    if (*field == value) return;
    OM_note_modify(&port);
    *field = value;
}

}  // namespace

tag_t ROUTE__tag_of_pid(tag_t part, uint64_t pid) {
    if (!pid || !part) return 0;
    for (tag_t t : OM_ask_part_objects(part)) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (o && o->PersistentId() == pid) return t;
    }
    return 0;
}

ROUTE_port& ROUTE__port_for_change(tag_t tag) {
    if (tag && OM_is_transient(tag))
        ERROR_raise("route", __LINE__, ROUTE_ERR_no_object, "tag %u is an occurrence: its placement is its prototype's",
                    tag);
    return ROUTE__port(tag);
}

ROUTE_port_placement ROUTE__port_placement(const ROUTE_port& port) {
    ROUTE_port_placement out;
    const std::string* bytes = port.Extra(kPlacePlacementExtra);
    if (!bytes) return out;
    PART_STORE::Reader in(bytes->data(), bytes->size());
    if (in.GetI32() != kPlacePlacementVersion) ERROR_raise("route", __LINE__, 641012, "malformed port placement");
    out.back_extension = in.GetF64();
    tag_t part = port.OwningPart();
    out.engage_object = ROUTE__tag_of_pid(part, in.GetRef());
    out.extension_exp = ROUTE__tag_of_pid(part, in.GetRef());
    out.back_extension_exp = ROUTE__tag_of_pid(part, in.GetRef());
    return out;
}

void ROUTE__set_port_placement(ROUTE_port& port, const ROUTE_port_placement& placement) {
    PART_STORE::Writer out(port.OwningPart());
    if (placement.back_extension != 0 || placement.engage_object || placement.extension_exp ||
        placement.back_extension_exp) {
        out.PutI32(kPlacePlacementVersion);
        out.PutF64(placement.back_extension);
        out.PutRef(placement.engage_object);
        out.PutRef(placement.extension_exp);
        out.PutRef(placement.back_extension_exp);
    }
    const std::string* now = port.Extra(kPlacePlacementExtra);
    if ((now ? *now : std::string()) == out.Bytes()) return;
    OM_note_modify(&port);
    port.SetExtra(kPlacePlacementExtra, out.Bytes());
}

namespace {
// The placement extras of a port or port occurrence (its prototype's).
ROUTE_port_placement place_extras_of(tag_t tag) { return ROUTE__port_placement(place_prototype(tag)); }
}  // namespace

// --- Members of the port class ----------------------------------------------------------------

void TRX::ROUTE_port::SetExtension(double value) {
    place_check_finite(value, "the extension");
    ROUTE_port_placement p = ROUTE__port_placement(*this);
    p.extension_exp = 0;
    ROUTE__set_port_placement(*this, p);
    place_set_value(*this, &extension, value, "the extension");
}

void TRX::ROUTE_port::SetBackExtension(double value) {
    place_check_finite(value, "the back extension");
    ROUTE_port_placement p = ROUTE__port_placement(*this);
    p.back_extension = value;
    p.back_extension_exp = 0;
    ROUTE__set_port_placement(*this, p);
}

void TRX::ROUTE_port::SetBackExtensionExpression(tag_t expression) {
    place_check_expression(*this, expression);
    ROUTE_port_placement p = ROUTE__port_placement(*this);
    p.back_extension_exp = expression;
    if (expression) p.back_extension = EXP::ask_value(expression);
    ROUTE__set_port_placement(*this, p);
}

void TRX::ROUTE_port::SetEngagement(double value) { place_set_value(*this, &engagement, value, "the engagement"); }

void TRX::ROUTE_port::SetClockAngle(double value) {
    place_check_finite(value, "the clock angle");
    ROUTE__check_rotation_free(*this);
    place_set_value(*this, &clock_angle, value, "the clock angle");
}

// --- Through interface objects ----------------------------------------------------------------

bool TRX::Routing::GetAlignVectorFlag(const IObject<ROUTE_port>& port) { return place_const_port(port).has_alignment; }

void TRX::Routing::GetAlignVectorInContext(const IObject<ROUTE_port>& port, double vector[3]) {
    const ROUTE_port& p = place_const_port(port);
    double v[3] = {p.alignment[0], p.alignment[1], p.alignment[2]};
    place_turn(port.Tag(), p, v);
    std::memcpy(vector, v, sizeof v);
}

bool TRX::Routing::GetRotateVectorFlag(const IObject<ROUTE_port>& port) { return place_const_port(port).has_rotation; }

void TRX::Routing::GetRotateVectorInContext(const IObject<ROUTE_port>& port, double vector[3]) {
    const ROUTE_port& p = place_const_port(port);
    double v[3] = {p.rotation[0], p.rotation[1], p.rotation[2]};
    place_turn(port.Tag(), p, v);
    std::memcpy(vector, v, sizeof v);
}

double TRX::Routing::GetEngagement(const IObject<ROUTE_port>& port) { return place_const_port(port).engagement; }
double TRX::Routing::GetClockAngle(const IObject<ROUTE_port>& port) { return place_const_port(port).clock_angle; }

// --- By tag -------------------------------------------------------------------------------------

int ES_ROUTE_ask_port_position(tag_t port, double position[3]) {
    place_check_out(position);
    auto object = place_by_tag(port);
    TRX::Routing::Math_Point3 p;
    TRX::Routing::GetPositionInContext(TRX::Routing::IObject<TRX::ROUTE_position>(object.Tag()), p);
    position[0] = p.x;
    position[1] = p.y;
    position[2] = p.z;
    return 0;
}

int ES_ROUTE_ask_port_align_flag(tag_t port, bool* flag) {
    place_check_out(flag);
    *flag = TRX::Routing::GetAlignVectorFlag(place_by_tag(port));
    return 0;
}

int ES_ROUTE_ask_port_align_vector(tag_t port, double vector[3]) {
    place_check_out(vector);
    TRX::Routing::GetAlignVectorInContext(place_by_tag(port), vector);
    return 0;
}

int ES_ROUTE_ask_port_rotate_flag(tag_t port, bool* flag) {
    place_check_out(flag);
    *flag = TRX::Routing::GetRotateVectorFlag(place_by_tag(port));
    return 0;
}

int ES_ROUTE_ask_port_rotate_vector(tag_t port, double vector[3]) {
    place_check_out(vector);
    TRX::Routing::GetRotateVectorInContext(place_by_tag(port), vector);
    return 0;
}

int ES_ROUTE_ask_port_engagement(tag_t port, double* engagement) {
    place_check_out(engagement);
    *engagement = TRX::Routing::GetEngagement(place_by_tag(port));
    return 0;
}

int ES_ROUTE_set_port_engagement(tag_t port, double engagement) {
    ROUTE__port_for_change(port).SetEngagement(engagement);
    return 0;
}

int ES_ROUTE_ask_port_clock_increment(tag_t port, double* increment) {
    place_check_out(increment);
    *increment = TRX::Routing::GetClockAngle(place_by_tag(port));
    return 0;
}

int ES_ROUTE_set_port_clock_increment(tag_t port, double increment) {
    ROUTE__port_for_change(port).SetClockAngle(increment);
    return 0;
}

int ROUTE_GetPortClockIncrement(tag_t port, double* increment) { return ES_ROUTE_ask_port_clock_increment(port, increment); }
int ROUTE_SetPortClockIncrement(tag_t port, double increment) { return ES_ROUTE_set_port_clock_increment(port, increment); }

int ES_ROUTE_ask_port_engage_obj(tag_t port, tag_t* object) {
    place_check_out(object);
    *object = place_extras_of(port).engage_object;
    return 0;
}

int ES_ROUTE_set_port_engage_obj(tag_t port, tag_t object) {
    ROUTE_port& p = ROUTE__port_for_change(port);
    place_check_same_part(p, object, "engagement object");
    ROUTE_port_placement pl = ROUTE__port_placement(p);
    pl.engage_object = object;
    ROUTE__set_port_placement(p, pl);
    return 0;
}

int ROUTE_ask_port_engaged_position(tag_t port, double position[3]) {
    place_check_out(position);
    auto object = place_by_tag(port);
    double at[3], align[3];
    ES_ROUTE_ask_port_position(port, at);
    TRX::Routing::GetAlignVectorInContext(object, align);
    const double e = TRX::Routing::GetEngagement(object);
    for (int i = 0; i < 3; ++i) position[i] = at[i] - e * align[i];
    return 0;
}

int ROUTE_set_rotation_by_point(const double point[3], tag_t port) {
    if (!point) ERROR_raise("route", __LINE__, ROUTE_ERR_no_object, "no point given");
    for (int i = 0; i < 3; ++i) place_check_finite(point[i], "the point");
    ROUTE_port& p = ROUTE__port_for_change(port);
    ROUTE__check_rotation_free(p);
    double d[3] = {point[0] - p.position[0], point[1] - p.position[1], point[2] - p.position[2]};
    if (p.has_alignment) {
        const double* a = p.alignment;
        const double aa = a[0] * a[0] + a[1] * a[1] + a[2] * a[2];
        if (aa > 0) {
            const double k = (d[0] * a[0] + d[1] * a[1] + d[2] * a[2]) / aa;
            for (int i = 0; i < 3; ++i) d[i] -= k * a[i];
        }
    }
    const double n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (!(n > ROUTE_length_tolerance))
        ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "the point lies on the port's alignment axis");
    OM_note_modify(&p);
    for (int i = 0; i < 3; ++i) p.rotation[i] = d[i] / n;
    p.has_rotation = true;
    return 0;
}

int ES_ROUTE_ask_port_extension(tag_t port, double* extension) {
    place_check_out(extension);
    *extension = place_prototype(port).extension;
    return 0;
}

int ES_ROUTE_set_port_extension(tag_t port, double extension) {
    ROUTE__port_for_change(port).SetExtension(extension);
    return 0;
}

int ES_ROUTE_ask_port_back_extension(tag_t port, double* extension) {
    place_check_out(extension);
    *extension = place_extras_of(port).back_extension;
    return 0;
}

int ES_ROUTE_set_port_back_extension(tag_t port, double extension) {
    ROUTE__port_for_change(port).SetBackExtension(extension);
    return 0;
}

int ES_ROUTE_ask_port_extension_obj(tag_t port, tag_t* expression) {
    place_check_out(expression);
    *expression = place_extras_of(port).extension_exp;
    return 0;
}

int ES_ROUTE_set_port_extension_obj(tag_t port, tag_t expression) {
    ROUTE_port& p = ROUTE__port_for_change(port);
    place_check_expression(p, expression);
    const double value = expression ? EXP::ask_value(expression) : p.extension;
    place_check_finite(value, "the expression's value");
    ROUTE_port_placement pl = ROUTE__port_placement(p);
    pl.extension_exp = expression;
    ROUTE__set_port_placement(p, pl);
    place_set_value(p, &p.extension, value, "the extension");
    return 0;
}

int ES_ROUTE_ask_port_back_extension_obj(tag_t port, tag_t* expression) {
    place_check_out(expression);
    *expression = place_extras_of(port).back_extension_exp;
    return 0;
}

int ES_ROUTE_set_port_back_extension_obj(tag_t port, tag_t expression) {
    ROUTE__port_for_change(port).SetBackExtensionExpression(expression);
    return 0;
}

void ROUTE_ask_port_cut_back_length(tag_t port, double* length) {
    place_check_out(length);
    const ROUTE_port& p = place_prototype(port);
    *length = std::max(0.0, p.engagement - p.extension);
}

// --- The update ---------------------------------------------------------------------------------

void ROUTE_update_port_expressions() {
    for (tag_t part : PART__loaded_parts_holding({ROUTE_port::ThisClassId()})) {
        for (tag_t t : ROUTE__part_objects_of(part, ROUTE_port::ThisClassId())) {
            auto& p = ROUTE__port(t);
            if (!p.Extra(kPlacePlacementExtra)) continue;
            ROUTE_port_placement pl = ROUTE__port_placement(p);
            if (pl.extension_exp) {
                const double v = EXP::ask_value(pl.extension_exp);
                if (std::isfinite(v) && v != p.extension) {
                    OM_note_modify(&p);
                    p.extension = v;
                }
            }
            if (pl.back_extension_exp) {
                const double v = EXP::ask_value(pl.back_extension_exp);
                if (std::isfinite(v) && v != pl.back_extension) {
                    pl.back_extension = v;
                    ROUTE__set_port_placement(p, pl);
                }
            }
        }
    }
}

namespace {
const bool place_registered = [] {
    UPDATE_register_stage("routing ports", UPDATE_stage_routing_ports, ROUTE_update_port_expressions);
    return true;
}();
}  // namespace
