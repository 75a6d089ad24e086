// The routing layer's objects: their storage in part files, the interface
// objects' access rules, segments as a source of kernel curves, and the
// update stage that recomputes associative objects from their sources.
#include <cmath>
#include <cstring>

#include "host/assy/assy.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/kernel/storage.h"
#include "host/mach/mach.h"
#include "host/part/part.h"
#include "host/part/part_index.h"
#include "host/part/part_store.h"
#include "host/route/anchor.h"
#include "host/route/connection.h"
#include "host/route/corner.h"
#include "host/route/route_internal.h"
#include "host/route/stock.h"
#include "host/update/update.h"

using TRX::ROUTE_control_point;
using TRX::ROUTE_port;
using TRX::ROUTE_segment;

// --- Interface objects -------------------------------------------------------------

namespace TRX {
namespace Routing {

tag_t IObject_prototype(tag_t tag) {
    // Entity occurrences have no subclasses: one comparison of class ids.
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (o && o->GetClassId() == TRX::EntityOccurrence::ThisClassId())
        return static_cast<const TRX::EntityOccurrence*>(o)->prototype;
    return tag;
}

void IObject_assert_not_occurrence(tag_t tag) {
    if (MACH__checking_level > 0 && tag && TAG_ask_pointer_of_tag(tag) && OCC_is_occurrence(tag))
        ERROR_assertion_failed("Routing_IObject", 526, "%s\n%s", "!IsOccurrence()",
                               "Non-const access to prototype of an occurrence. This interface-object should be "
                               "declared const.");
}

void IObject_raise_no_object() {
    const char* text = ERROR_decode(ROUTE_ERR_no_object);
    ERROR_raise("Routing_IObject", 566, ROUTE_ERR_no_object, "%s", text ? text : "");
}

}  // namespace Routing
}  // namespace TRX

// --- Shared ----------------------------------------------------------------------------

namespace {
template <class T>
T& route_checked(tag_t tag, const char* name) {
    if (!tag) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "no %s given", name);
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) TRX::OM::ThrowDeletedTagError(tag, name);
    T* t = OM_cast<T>(o);
    if (!t) TRX::OM::ThrowBadObjectError(tag, name);
    return *t;
}
}  // namespace

TRX::ROUTE_segment& ROUTE__segment(tag_t tag) { return route_checked<ROUTE_segment>(tag, "TRX::ROUTE_segment"); }
TRX::ROUTE_control_point& ROUTE__rcp(tag_t tag) {
    return route_checked<ROUTE_control_point>(tag, "TRX::ROUTE_control_point");
}
TRX::ROUTE_port& ROUTE__port(tag_t tag) {
    if (!tag) ERROR_raise("route", __LINE__, ROUTE_ERR_null_port, "no port given");
    return route_checked<ROUTE_port>(tag, "TRX::ROUTE_port");
}

tag_t ROUTE__work_part() {
    tag_t part = CONTEXT_ask_work_part();
    if (!part) ERROR_raise("route", __LINE__, PART_ERR_no_work_part, "no work part");
    return part;
}

tag_t ROUTE__source_tag(tag_t part, const TRX::ROUTE_source& source) {
    if (source.by_name) {
        TOPO_outcome out;
        try {
            if (TOPO_resolve_reference(part, source.name, &out) != 0) return 0;
        } catch (const TRX::Error::Exception&) {
            return 0;
        }
        return out.outcome == KN::name_found && !out.tags.empty() ? out.tags[0] : 0;
    }
    return TAG_ask_pointer_of_tag(source.tag) ? source.tag : 0;
}

TRX::ROUTE_source ROUTE__make_source(tag_t part, tag_t object) {
    TRX::ROUTE_source s;
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) TRX::OM::ThrowDeletedTagError(object, "TRX::OM::Object");
    if (OM_is_transient(object)) {
        TOPO_reference ref;
        if (!TOPO_ask_reference(object, &ref) || TOPO_ask_body_of(object) == 0 ||
            TAG_ask_pointer_of_tag(TOPO_ask_body_of(object))->OwningPart() != part)
            ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "tag %u cannot be a source in part %u", object, part);
        s.by_name = true;
        s.name = ref;
        s.tag = 0;
        return s;
    }
    if (o->OwningPart() != part)
        ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "tag %u is of another part", object);
    s.tag = object;
    return s;
}

std::vector<tag_t> ROUTE__part_objects_of(tag_t part, TRX::OM::ClassId cls) {
    return OM_ask_part_objects_of_class(part, cls);
}

tag_t* ROUTE__copy_out(const std::vector<tag_t>& tags, int* count) {
    *count = static_cast<int>(tags.size());
    if (tags.empty()) return nullptr;
    auto* out = static_cast<tag_t*>(SM_alloc(tags.size() * sizeof(tag_t)));
    std::memcpy(out, tags.data(), tags.size() * sizeof(tag_t));
    return out;
}

char** ROUTE__copy_strings(const std::vector<std::string>& texts, int* count) {
    *count = static_cast<int>(texts.size());
    if (texts.empty()) return nullptr;
    auto** out = static_cast<char**>(SM_alloc(texts.size() * sizeof(char*)));
    for (size_t i = 0; i < texts.size(); ++i) out[i] = SM_string_copy(texts[i].c_str());
    return out;
}

// --- Geometry of segments and the update ---------------------------------------------

KN::Curve ROUTE__segment_geometry(tag_t part, tag_t end1, tag_t end2, const TRX::ROUTE_source& follow) {
    const double* p1 = ROUTE__rcp(end1).position;
    const double* p2 = ROUTE__rcp(end2).position;
    if (!follow.tag && !follow.by_name) return KN::make_line(p1, p2);
    tag_t curve = ROUTE__source_tag(part, follow);
    if (!curve) ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "the followed curve is gone");
    KN::Curve c = CURVE_ask_kernel_curve(curve);
    KN::Closest a = KN::closest_point(c, p1);
    KN::Closest b = KN::closest_point(c, p2);
    if (a.distance > ROUTE_length_tolerance || b.distance > ROUTE_length_tolerance)
        ERROR_raise("route", __LINE__, ROUTE_ERR_bad_value, "a control point is not on the curve to follow");
    return KN::trimmed(c, a.parameter, b.parameter);
}

namespace {

bool route_same_point(const double a[3], const double b[3]) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

// Where an associative control point lies now; false when its source is
// gone (it keeps its position).
bool route_rcp_position(const ROUTE_control_point& r, double out[3]) {
    tag_t src = ROUTE__source_tag(r.OwningPart(), r.source);
    if (!src) return false;
    try {
        ROUTE__source_position(r.kind, src, r.parameter, out);
    } catch (const TRX::Error::Exception& e) {
        ERROR_note("route", __LINE__, "control point %u: %s", r.Tag(), e.what());
        return false;
    }
    for (int i = 0; i < 3; ++i)
        if (r.kind == TRX::ROUTE_rcp_offset) out[i] += r.offset[i];
    return true;
}

// One pass over a part's routing objects in creation order; true when it
// moved anything.
bool route_update_pass(tag_t part) {
    bool moved = false;
    const std::vector<tag_t> objects = OM_ask_part_objects_of_classes(
        part, {ROUTE_control_point::ThisClassId(), ROUTE_segment::ThisClassId(), ROUTE_port::ThisClassId()});
    for (tag_t t : objects) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        if (auto* r = OM_cast<ROUTE_control_point>(o)) {
            double p[3];
            if (!r->associative || !route_rcp_position(*r, p) || route_same_point(p, r->position)) continue;
            OM_note_modify(r);
            std::memcpy(r->position, p, sizeof p);
            moved = true;
        } else if (auto* s = OM_cast<ROUTE_segment>(o)) {
            if (!TAG_ask_pointer_of_tag(s->ends[0]) || !TAG_ask_pointer_of_tag(s->ends[1])) continue;
            try {
                KN::Curve c = ROUTE__segment_geometry(part, s->ends[0], s->ends[1], s->follow);
                if (KN::write_curve(c) == KN::write_curve(s->geometry)) continue;
                OM_note_modify(s);
                s->geometry = c;
                moved = true;
            } catch (const TRX::Error::Exception& e) {
                ERROR_note("route", __LINE__, "segment %u kept: %s", t, e.what());
            }
        } else if (auto* port = OM_cast<ROUTE_port>(o)) {
            if (!port->follows || !OM_cast<ROUTE_segment>(TAG_ask_pointer_of_tag(port->derivation.segment))) continue;
            ROUTE_port placed = *port;
            ROUTE__place_port_at_end(placed, ROUTE__segment(port->derivation.segment), port->derivation.end);
            if (route_same_point(placed.position, port->position) && route_same_point(placed.alignment, port->alignment))
                continue;
            OM_note_modify(port);
            std::memcpy(port->position, placed.position, sizeof placed.position);
            std::memcpy(port->alignment, placed.alignment, sizeof placed.alignment);
            moved = true;
        }
    }
    // Bends follow their corners and legs; their segments and ports follow
    // at the next pass.
    return ROUTE__relay_bends(part) || moved;
}

// A source is made before what uses it, so one pass in creation order
// settles a part; a simplification or a detachment can give a segment a
// control point made after it, which a further pass settles.
void route_update_part(tag_t part) {
    for (int pass = 0; pass < 4 && route_update_pass(part); ++pass) {
    }
}

}  // namespace

// The loaded parts that hold routing objects, in load order.
void ROUTE_update_stage() {
    for (tag_t part : PART__loaded_parts_holding({ROUTE_control_point::ThisClassId(), ROUTE_segment::ThisClassId(),
                                                  ROUTE_port::ThisClassId(), TRX::ROUTE_part_anchor::ThisClassId(),
                                                  TRX::ROUTE_stock::ThisClassId()})) {
        route_update_part(part);
        ROUTE__drop_parted_connections(part);
        ROUTE__update_anchors(part);
        ROUTE__update_stock(part);
    }
}

void ROUTE__place_port_at_end(TRX::ROUTE_port& port, const TRX::ROUTE_segment& segment, int end) {
    KN::Range r = KN::ask_range(segment.geometry);
    double d[6];
    KN::evaluate(segment.geometry, end == ROUTE_end_first ? r.start : r.end, 1, d);
    double n = std::sqrt(d[3] * d[3] + d[4] * d[4] + d[5] * d[5]);
    double sign = end == ROUTE_end_first ? -1.0 : 1.0;
    for (int i = 0; i < 3; ++i) {
        port.position[i] = d[i];
        port.alignment[i] = n > 0 ? sign * d[3 + i] / n : 0;
    }
    port.has_alignment = n > 0;
}

// --- Storage ------------------------------------------------------------------------------

namespace {

constexpr int32_t route_store_version = 1;

void route_check_version(PART_STORE::Reader& in) {
    int32_t v = in.GetI32();
    if (v < 1) ERROR_raise("route", __LINE__, 641012, "malformed routing object");
    if (v > route_store_version) throw PART_STORE::Refused{641014};
}

void route_put_point(PART_STORE::Writer& out, const double p[3]) {
    for (int i = 0; i < 3; ++i) out.PutF64(p[i]);
}
void route_get_point(PART_STORE::Reader& in, double p[3]) {
    for (int i = 0; i < 3; ++i) p[i] = in.GetF64();
}

void route_put_source(PART_STORE::Writer& out, const TRX::ROUTE_source& s) {
    out.PutBool(s.by_name);
    if (s.by_name)
        TOPO_put_reference(out, s.name);
    else
        out.PutRef(s.tag);
}
void route_get_source(PART_STORE::Reader& in, TRX::ROUTE_source& s) {
    s.by_name = in.GetBool();
    if (s.by_name)
        s.name = TOPO_get_reference(in);
    else
        s.pid = in.GetRef();
}
void route_resolve_source(TRX::ROUTE_source& s, const PART_STORE::PidMap& pids) {
    if (!s.by_name) s.tag = pids.TagOf(s.pid);
    s.pid = 0;
}

void route_put_position(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    out.PutI32(route_store_version);
    out.PutString(static_cast<const TRX::OM::MethodicObject&>(o).method_class);
    route_put_point(out, static_cast<const TRX::ROUTE_position&>(o).position);
}
void route_get_position(TRX::ROUTE_position& p, PART_STORE::Reader& in) {
    route_check_version(in);
    p.method_class = in.GetString();
    route_get_point(in, p.position);
}

void route_write_rcp(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& r = static_cast<const ROUTE_control_point&>(o);
    route_put_position(o, out);
    out.PutI32(r.kind);
    out.PutBool(r.associative);
    route_put_source(out, r.source);
    out.PutF64(r.parameter);
    route_put_point(out, r.offset);
}
std::unique_ptr<TRX::OM::Object> route_read_rcp(PART_STORE::Reader& in) {
    std::unique_ptr<ROUTE_control_point> r(new ROUTE_control_point);
    route_get_position(*r, in);
    r->kind = in.GetI32();
    if (r->kind < TRX::ROUTE_rcp_absolute || r->kind > TRX::ROUTE_rcp_on_rcp)
        ERROR_raise("route", __LINE__, 641012, "malformed control point");
    r->associative = in.GetBool();
    route_get_source(in, r->source);
    r->parameter = in.GetF64();
    route_get_point(in, r->offset);
    return r;
}
void route_resolve_rcp(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    route_resolve_source(static_cast<ROUTE_control_point&>(o).source, pids);
}

void route_write_port(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& p = static_cast<const ROUTE_port&>(o);
    route_put_position(o, out);
    route_put_point(out, p.alignment);
    route_put_point(out, p.rotation);
    out.PutBool(p.has_alignment);
    out.PutBool(p.has_rotation);
    out.PutF64(p.clock_angle);
    out.PutF64(p.engagement);
    out.PutF64(p.extension);
    out.PutRef(p.derivation.segment);
    out.PutI32(p.derivation.end);
    out.PutBool(p.follows);
    out.PutBool(p.fixture);
}
std::unique_ptr<TRX::OM::Object> route_read_port(PART_STORE::Reader& in) {
    std::unique_ptr<ROUTE_port> p(new ROUTE_port);
    route_get_position(*p, in);
    route_get_point(in, p->alignment);
    route_get_point(in, p->rotation);
    p->has_alignment = in.GetBool();
    p->has_rotation = in.GetBool();
    p->clock_angle = in.GetF64();
    p->engagement = in.GetF64();
    p->extension = in.GetF64();
    p->segment_pid = in.GetRef();
    p->derivation.end = static_cast<short>(in.GetI32());
    p->follows = in.GetBool();
    p->fixture = in.GetBool();
    return p;
}
void route_resolve_port(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& p = static_cast<ROUTE_port&>(o);
    p.derivation.segment = pids.TagOf(p.segment_pid);
    p.segment_pid = 0;
}

void route_write_segment(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& s = static_cast<const ROUTE_segment&>(o);
    out.PutI32(route_store_version);
    out.PutString(s.method_class);
    out.PutRef(s.ends[0]);
    out.PutRef(s.ends[1]);
    route_put_source(out, s.follow);
    out.PutString(KN::write_curve(s.geometry));
}
std::unique_ptr<TRX::OM::Object> route_read_segment(PART_STORE::Reader& in) {
    std::unique_ptr<ROUTE_segment> s(new ROUTE_segment);
    route_check_version(in);
    s->method_class = in.GetString();
    s->end_pids[0] = in.GetRef();
    s->end_pids[1] = in.GetRef();
    route_get_source(in, s->follow);
    s->geometry = KN::read_curve(in.GetString());
    return s;
}
void route_resolve_segment(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& s = static_cast<ROUTE_segment&>(o);
    for (int i = 0; i < 2; ++i) {
        s.ends[i] = pids.TagOf(s.end_pids[i]);
        s.end_pids[i] = 0;
    }
    route_resolve_source(s.follow, pids);
}

KN::Curve route_curve_source(const TRX::OM::Object& o) {
    const auto* s = OM_cast<TRX::WireFrame::Curve>(&o);
    return s ? s->geometry : KN::Curve();
}

const bool route_registered = [] {
    PART_STORE::RegisterClass("ROUTE_control_point", route_write_rcp, route_read_rcp, route_resolve_rcp);
    PART_STORE::RegisterClass("ROUTE_port", route_write_port, route_read_port, route_resolve_port);
    PART_STORE::RegisterClass("ROUTE_segment", route_write_segment, route_read_segment, route_resolve_segment);
    CURVE_register_source(route_curve_source);
    UPDATE_register_stage("routing", UPDATE_stage_routing, ROUTE_update_stage);
    return true;
}();

}  // namespace
