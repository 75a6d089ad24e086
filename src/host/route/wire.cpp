// Electrical routing: wires, harnesses and routes, and the inquiries that
// move between them, segments and stock.
#include <algorithm>

#include "host/error/error.h"
#include "host/part/part.h"
#include "host/route/route_internal.h"
#include "host/route/stock.h"
#include "host/testing.h"

using TRX::ROUTE_harness;
using TRX::ROUTE_route;
using TRX::ROUTE_wire;

namespace {

template <class T>
T& wire_checked(tag_t tag, const char* name) {
    if (!tag) ERROR_raise("route_wire", __LINE__, ROUTE_ERR_null_port, "no %s given", name);
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) TRX::OM::ThrowDeletedTagError(tag, name);
    T* t = OM_cast<T>(o);
    if (!t) TRX::OM::ThrowBadObjectError(tag, name);
    return *t;
}

std::vector<tag_t> wire_live(const std::vector<tag_t>& tags) {
    std::vector<tag_t> out;
    for (tag_t t : tags)
        if (TAG_ask_pointer_of_tag(t)) out.push_back(t);
    return out;
}

int wire_list(const std::vector<tag_t>& tags, int* count, tag_t** out) {
    if (!count || !out) ERROR_raise("route_wire", __LINE__, ROUTE_ERR_no_object, "no out-pointer given");
    *out = ROUTE__copy_out(wire_live(tags), count);
    return 0;
}

void wire_fill(const std::vector<tag_t>& tags, std::vector<TRX::Routing::IObject<TRX::OM::Object>>& out) {
    for (tag_t t : wire_live(tags)) out.emplace_back(t);
}

}  // namespace

int ES_ROUTE_ask_harness_comps(tag_t harness, int* count, tag_t** components) {
    return wire_list(wire_checked<ROUTE_harness>(harness, "TRX::ROUTE_harness").components, count, components);
}

int ES_ROUTE_ask_harness_wires(tag_t harness, int* count, tag_t** wires) {
    return wire_list(wire_checked<ROUTE_harness>(harness, "TRX::ROUTE_harness").wires, count, wires);
}

int ES_ROUTE_ask_stock_wires(tag_t stock, int* count, tag_t** wires) {
    auto& s = ROUTE__stock(stock);
    std::vector<tag_t> out;
    for (tag_t t : ROUTE__part_objects_of(s.OwningPart(), ROUTE_wire::ThisClassId())) {
        const auto& w = *static_cast<ROUTE_wire*>(TAG_ask_pointer_of_tag(t));
        if (std::find(w.stocks.begin(), w.stocks.end(), stock) != w.stocks.end()) out.push_back(t);
    }
    return wire_list(out, count, wires);
}

int ROUTE_ask_stock_harness(tag_t stock, int* count, tag_t** harnesses) {
    int n = 0;
    tag_t* wires = nullptr;
    ES_ROUTE_ask_stock_wires(stock, &n, &wires);
    std::vector<tag_t> out;
    for (int i = 0; i < n; ++i)
        for (tag_t h : wire_live(static_cast<ROUTE_wire*>(TAG_ask_pointer_of_tag(wires[i]))->harnesses))
            if (std::find(out.begin(), out.end(), h) == out.end()) out.push_back(h);
    if (wires) SM_free(wires);
    return wire_list(out, count, harnesses);
}

void ROUTE_wire_ask_harnesses(const ROUTE_wire& wire, std::vector<TRX::Routing::IObject<TRX::OM::Object>>& out) {
    wire_fill(wire.harnesses, out);
}
void ROUTE_wire_ask_stock(const ROUTE_wire& wire, std::vector<TRX::Routing::IObject<TRX::OM::Object>>& out) {
    wire_fill(wire.stocks, out);
}
void ROUTE_wire_ask_segments(const ROUTE_wire& wire, std::vector<TRX::Routing::IObject<TRX::OM::Object>>& out) {
    wire_fill(wire.segments, out);
}

namespace TRX {
namespace Routing {

namespace Electrical {
bool IsWireOnSegment(const IObject<ROUTE_wire>& wire, const IObject<WireFrame::Curve>& segment) {
    const ROUTE_wire* w = wire.Object();
    if (!w) ERROR_raise("route_wire", __LINE__, ROUTE_ERR_null_port, "no wire given");
    if (!segment.Object()) IObject_raise_no_object();
    return std::find(w->segments.begin(), w->segments.end(), segment.Tag()) != w->segments.end();
}
}  // namespace Electrical

namespace {
bool wire_route_end(const IObject<ROUTE_route>& route, IObject<ROUTE_control_point>& point, bool source) {
    const ROUTE_route* r = route.Object();
    if (!r) IObject_raise_no_object();
    tag_t t = source ? r->source : r->target;
    point.SetTag(OM_cast<ROUTE_control_point>(TAG_ask_pointer_of_tag(t)) ? t : 0);
    return point.Tag() != 0;
}
}  // namespace

bool GetSourceControlPoint(const IObject<ROUTE_route>& route, IObject<ROUTE_control_point>& point) {
    return wire_route_end(route, point, true);
}
bool GetTargetControlPoint(const IObject<ROUTE_route>& route, IObject<ROUTE_control_point>& point) {
    return wire_route_end(route, point, false);
}
int GetSegmentVector(const IObject<ROUTE_route>& route, std::vector<IObject<WireFrame::Curve>>& segments) {
    const ROUTE_route* r = route.Object();
    if (!r) IObject_raise_no_object();
    for (tag_t t : wire_live(r->segments)) segments.emplace_back(t);
    return static_cast<int>(segments.size());
}

}  // namespace Routing
}  // namespace TRX

// --- The tests' controls -----------------------------------------------------------------

namespace {
bool wire_all_of_part(uint32_t part, const std::vector<uint32_t>& tags) {
    return std::all_of(tags.begin(), tags.end(), [&](uint32_t t) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        return o && o->OwningPart() == part;
    });
}
bool wire_part_ok(uint32_t part) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(part);
    return o && o->OwningPart() == part;
}
}  // namespace

uint32_t HOST_TEST_create_route_harness(uint32_t part, const std::vector<uint32_t>& components) {
    if (!wire_part_ok(part) || !wire_all_of_part(part, components)) return 0;
    auto* h = OM_create<ROUTE_harness>(part);
    h->method_class = "Routing.Electrical.Harness";
    h->components = components;
    return h->Tag();
}

uint32_t HOST_TEST_create_route_wire(uint32_t part, const std::vector<uint32_t>& harnesses,
                                     const std::vector<uint32_t>& segments, const std::vector<uint32_t>& stocks) {
    if (!wire_part_ok(part) || !wire_all_of_part(part, harnesses) || !wire_all_of_part(part, segments) ||
        !wire_all_of_part(part, stocks))
        return 0;
    for (uint32_t h : harnesses)
        if (!OM_cast<ROUTE_harness>(TAG_ask_pointer_of_tag(h))) return 0;
    auto* w = OM_create<ROUTE_wire>(part);
    w->method_class = "Routing.Electrical.Wire";
    w->harnesses = harnesses;
    w->segments = segments;
    w->stocks = stocks;
    for (uint32_t h : harnesses) {
        auto* harness = OM_cast<ROUTE_harness>(TAG_ask_pointer_of_tag(h));
        OM_note_modify(harness);
        harness->wires.push_back(w->Tag());
    }
    return w->Tag();
}

uint32_t HOST_TEST_create_route_route(uint32_t part, uint32_t source, uint32_t target,
                                      const std::vector<uint32_t>& segments) {
    std::vector<uint32_t> ends;
    if (source) ends.push_back(source);
    if (target) ends.push_back(target);
    if (!wire_part_ok(part) || !wire_all_of_part(part, ends) || !wire_all_of_part(part, segments)) return 0;
    auto* r = OM_create<ROUTE_route>(part);
    r->method_class = "Routing.Route";
    r->source = source;
    r->target = target;
    r->segments = segments;
    return r->Tag();
}
