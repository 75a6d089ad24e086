// Sketch vertices (sketch.h): one object per named point of a curve.
#include <cmath>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/curve/bcurve.h"
#include "host/curve/curve.h"
#include "host/feat/datum.h"
#include "host/om/om_gone.h"
#include "host/om/tag_events.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/sketch/sketch.h"

using TRX::SketchVertex;

namespace {

constexpr int32_t kSketchVertexPayloadVersion = 1;
constexpr int kSketchVertexBadIndex = 910036;

// True when the curve closes on itself (no start or end vertex).
bool sketch_vertex_closed(TRX::OM::Object* o, tag_t curve) {
    if (o->EntityType() == CURVE_arc_type) {
        double d[6];
        ES_ask_data_of_arc(curve, d);
        return std::fabs(d[1] - d[0]) >= 2 * M_PI - 1e-9;
    }
    if (o->EntityType() == CURVE_conic_type) {
        TRX::CURVE::ConicData c;
        tag_t m = 0;
        CONIC_ask_data(curve, &c, &m);
        return c.type == CURVE_conic_ellipse && std::fabs(c.end - c.start) >= 2 * M_PI - 1e-9;
    }
    return false;
}

// 0 when the object has the point, else the code.
int sketch_vertex_check(tag_t geometry, int* where, int index) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(geometry);
    if (!o || !geometry) return SKET_ERR_bad_vertex;
    const int type = o->EntityType();
    if (type == CURVE_point_type) {
        *where = 0;  // a point's vertex is the point
        return 0;
    }
    switch (*where) {
    case 1:
    case 2:
        if (type == DATUM_axis_type) return *where == 1 ? 0 : SKET_ERR_bad_vertex;
        if (type != CURVE_line_type && type != CURVE_arc_type && type != CURVE_conic_type && type != CURVE_spline_type)
            return SKET_ERR_bad_vertex;
        return sketch_vertex_closed(o, geometry) ? SKET_ERR_bad_vertex : 0;
    case 3:
        return type == CURVE_arc_type || type == CURVE_conic_type ? 0 : SKET_ERR_bad_vertex;
    case 4:
        if (type != CURVE_spline_type) return SKET_ERR_bad_vertex;
        return index >= 0 && index < es0918np(geometry) ? 0 : kSketchVertexBadIndex;
    case 5:
        return type == CURVE_conic_type ? 0 : SKET_ERR_bad_vertex;
    default:
        return SKET_ERR_bad_vertex;
    }
}

// Version 1: the curve, which point, the index.
void sketch_vertex_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& v = static_cast<const SketchVertex&>(o);
    out.PutI32(kSketchVertexPayloadVersion);
    out.PutRef(v.curve);
    out.PutI32(v.where);
    out.PutI32(v.index);
}
std::unique_ptr<TRX::OM::Object> sketch_vertex_read(PART_STORE::Reader& in) {
    if (in.GetI32() != kSketchVertexPayloadVersion) throw std::runtime_error("sketch vertex of an unknown version");
    std::unique_ptr<SketchVertex> v(new SketchVertex);
    v->curve_pid = in.GetRef();
    v->where = in.GetI32();
    v->index = in.GetI32();
    return v;
}
void sketch_vertex_resolve(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& v = static_cast<SketchVertex&>(o);
    v.curve = pids.TagOf(v.curve_pid);
    v.curve_pid = 0;
}
const bool sketch_vertex_registered = [] {
    PART_STORE::RegisterClass("SketchVertex", sketch_vertex_write, sketch_vertex_read, sketch_vertex_resolve);
    return true;
}();

// The vertices of each part by the point they name, so that asking for one
// does not walk the part: built from the part's vertices on first ask, a
// vertex created since added at the next ask; a vertex deleted, changed or
// given back by undo sends the part back to a build (a part read from a
// file has a new tag, so a new index).  Process state, outside undo.
struct SketchVertexKey {
    tag_t curve;
    int where, index;
    bool operator==(const SketchVertexKey& o) const { return curve == o.curve && where == o.where && index == o.index; }
};
struct SketchVertexKeyHash {
    size_t operator()(const SketchVertexKey& k) const {
        return std::hash<uint64_t>()((uint64_t(k.curve) << 20) ^ (uint64_t(k.where) << 16) ^ uint64_t(k.index));
    }
};
struct SketchVertexIndex {
    std::unordered_map<SketchVertexKey, tag_t, SketchVertexKeyHash> by_point;
    std::unordered_set<tag_t> tags;
    std::vector<tag_t> created;  // since the last ask: filled in by then
    void add(const SketchVertex& v) {
        by_point.emplace(SketchVertexKey{v.curve, v.where, v.index}, v.Tag());
        tags.insert(v.Tag());
    }
};
std::unordered_map<tag_t, SketchVertexIndex>& sketch_vertex_indexes() {
    static auto* m = new std::unordered_map<tag_t, SketchVertexIndex>;
    return *m;
}
// A part's index goes with the part.
const bool sketch_vertex_gone_registered = (OM_register_gone_hook("sketch vertices", [](const tag_t* t, size_t n) {
                                                OM_erase_gone(sketch_vertex_indexes(), t, n);
                                            }),
                                            true);

SketchVertexIndex& sketch_vertex_index(tag_t part) {
    auto& all = sketch_vertex_indexes();
    auto it = all.find(part);
    if (it != all.end()) {
        SketchVertexIndex& ix = it->second;
        for (tag_t t : ix.created)
            if (const auto* v = OM_cast<SketchVertex>(TAG_ask_pointer_of_tag(t))) ix.add(*v);
        ix.created.clear();
        return ix;
    }
    SketchVertexIndex& ix = all[part];
    for (tag_t t : OM_ask_part_objects_of_class(part, SketchVertex::ThisClassId()))
        if (const auto* v = OM_cast<SketchVertex>(TAG_ask_pointer_of_tag(t))) ix.add(*v);
    return ix;
}

void sketch_vertex_observe(TAG_event_t event, tag_t tag, tag_t part) {
    auto& all = sketch_vertex_indexes();
    auto it = all.find(part);
    if (it == all.end()) return;
    const auto* v = OM_cast<SketchVertex>(TAG_ask_pointer_of_tag(tag));
    if (event == TAG_event_created) {
        if (v) it->second.created.push_back(tag);
    } else if (v || it->second.tags.count(tag)) {
        all.erase(it);
    }
}
const bool sketch_vertex_observer_added = [] {
    // A change concerns an index only for a vertex (a deletion names no
    // live object: every one is told).
    TAG__add_observer(sketch_vertex_observe, {TAG_every_event, {SketchVertex::ThisClassId()}});
    return true;
}();

void sketch_vertex_reset() { sketch_vertex_indexes().clear(); }
const HOST_reset_registration sketch_vertex_registration{
    {"sketch vertices", HOST_RESET_service, nullptr, sketch_vertex_reset}};

}  // namespace

int CS2_ask_vertex_by_type(tag_t geometry, int where, int index, tag_t* vertex) {
    *vertex = 0;
    if (const int e = sketch_vertex_check(geometry, &where, index)) return e;
    if (where != 4) index = 0;
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(geometry);
    const SketchVertexIndex& ix = sketch_vertex_index(o->OwningPart());
    const auto found = ix.by_point.find(SketchVertexKey{geometry, where, index});
    if (found != ix.by_point.end()) {
        const auto* v = OM_cast<SketchVertex>(TAG_ask_pointer_of_tag(found->second));
        if (v && v->curve == geometry && v->where == where && v->index == index) {
            *vertex = found->second;
            return 0;
        }
    }
    auto* v = OM_create<SketchVertex>(o->OwningPart());
    v->curve = geometry;
    v->where = where;
    v->index = index;
    *vertex = v->Tag();
    return 0;
}

bool CS2_ask_vertex_info(tag_t vertex, tag_t* curve, int* where, int* index) {
    const auto* v = OM_cast<SketchVertex>(TAG_ask_pointer_of_tag(vertex));
    if (!v || !TAG_ask_pointer_of_tag(v->curve)) return false;
    *curve = v->curve;
    *where = v->where;
    *index = v->index;
    return true;
}

std::vector<tag_t> CS2_ask_assoc_vertex(tag_t curve) {
    std::vector<tag_t> out;
    const int n = SKET_ask_defining_count(curve);
    for (int i = 0; i < n; ++i) {
        tag_t v = 0;
        if (CS2_ask_vertex_by_type(curve, 4, i, &v) == 0) out.push_back(v);
    }
    return out;
}

int SKET_ask_defining_count(tag_t spline) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(spline);
    return o && spline && o->EntityType() == CURVE_spline_type ? es0918np(spline) : 0;
}
