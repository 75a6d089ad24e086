// The boundary service (bound.h): making a boundary checks that its members
// join; its data resolves them again; the part file keeps curves and points
// by reference and edges by name.
#include "host/bound/bound.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/srfc.h"
#include "host/kernel/base.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/sm/sm.h"
#include "host/update/update.h"

namespace {

using Point3 = std::array<double, 3>;

double bound_distance(const Point3& a, const Point3& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// A member as the chain sees it: the two ends of a curve or edge, or one
// point.
struct BoundLink {
    bool point = false;
    Point3 start{}, end{};
};

BoundLink bound_link_of(tag_t object) {
    BoundLink l;
    if (auto* p = OM_cast<TRX::CURVE::Point>(TAG_ask_pointer_of_tag(object))) {
        l.point = true;
        l.start = l.end = {p->xyz[0], p->xyz[1], p->xyz[2]};
        return l;
    }
    const KN::Curve c = CURVE_ask_kernel_curve(object);
    const KN::Range r = KN::ask_range(c);
    double a[3], b[3];
    KN::evaluate(c, r.start, 0, a);
    KN::evaluate(c, r.end, 0, b);
    l.start = {a[0], a[1], a[2]};
    l.end = {b[0], b[1], b[2]};
    return l;
}

// Whether the links join end to end within `tol` (each curve either way
// round; a point where its neighbours join), closing when `closed`.
bool bound_joins(const std::vector<BoundLink>& links, bool closed, double tol) {
    std::vector<size_t> curves;
    for (size_t i = 0; i < links.size(); ++i)
        if (!links[i].point) curves.push_back(i);
    if (curves.empty()) return false;
    // The first curve's way round: the one whose end meets the next curve.
    const BoundLink& first = links[curves[0]];
    bool reversed = false;
    if (curves.size() > 1) {
        const BoundLink& next = links[curves[1]];
        auto meets = [&](const Point3& p) { return bound_distance(p, next.start) <= tol || bound_distance(p, next.end) <= tol; };
        reversed = !meets(first.end) && meets(first.start);
    } else if (closed) {
        return bound_distance(first.start, first.end) <= tol && std::all_of(links.begin(), links.end(), [&](const BoundLink& l) {
                   return !l.point || bound_distance(l.start, first.start) <= tol;
               });
    } else {
        // One curve: the way round its points fit.
        const size_t i = curves[0];
        if (i > 0)
            reversed = bound_distance(links[i - 1].start, first.start) > tol && bound_distance(links[i - 1].start, first.end) <= tol;
        else if (i + 1 < links.size())
            reversed = bound_distance(links[i + 1].start, first.end) > tol && bound_distance(links[i + 1].start, first.start) <= tol;
    }
    const Point3 chain_start = reversed ? first.end : first.start;
    Point3 at = chain_start;
    bool started = false;
    for (const BoundLink& l : links) {
        if (l.point) {
            if (bound_distance(l.start, at) > tol) return false;
            continue;
        }
        if (!started) {
            at = reversed ? l.start : l.end;
            started = true;
            continue;
        }
        if (bound_distance(l.start, at) <= tol)
            at = l.end;
        else if (bound_distance(l.end, at) <= tol)
            at = l.start;
        else
            return false;
    }
    // A point before the first curve was checked against the chain's
    // start, one after the last against its end.
    return !closed || bound_distance(at, chain_start) <= tol;
}

bool bound_member_is(const TRX::BoundaryMember& m, tag_t object, const TOPO_reference* ref) {
    if (m.object) return m.object == object;
    return ref && ref->body_pid == m.edge.body_pid && ref->kind == m.edge.kind && ref->name == m.edge.name;
}

}  // namespace

tag_t BOUND_create_boundary(int type, tag_t view, const ZY_BOUND_tolerance_t& tolerance, int count,
                            const ZY_BOUND_object_t* objects) {
    const tag_t part = CONTEXT_ask_work_part();
    if (!part) ERROR_raise("bound", __LINE__, 630018, "There is no active part");
    std::vector<TRX::BoundaryMember> members(size_t(std::max(count, 0)));
    std::vector<BoundLink> links;
    for (int i = 0; i < count; ++i) {
        const tag_t o = objects[i].object;
        TRX::BoundaryMember& m = members[size_t(i)];
        m.word = objects[i].word;
        TRX::OM::Object* obj = TAG_ask_pointer_of_tag(o);
        if (!obj || obj->OwningPart() != part)
            ERROR_raise("bound", __LINE__, ERROR_bad_argument_code, "member %d is no object of the work part", i);
        if (TOPO_ask_reference(o, &m.edge) && m.edge.kind == KN::entity_edge)
            m.object = 0;
        else if (obj->EntityType() == 70 || !(OM_cast<TRX::CURVE::Point>(obj) || CURVE_has_kernel_curve(o)))
            ERROR_raise("bound", __LINE__, ERROR_bad_argument_code, "member %d is no curve, point or edge", i);
        else
            m.object = o;
        links.push_back(bound_link_of(o));
    }
    const double tol = std::max(tolerance.type == 1 ? tolerance.value_a : srfc1().distance, KN_distance_tolerance);
    if (!bound_joins(links, type == 1, tol))
        ERROR_raise("bound", __LINE__, BOUND_ERR_not_chained, "The boundary's members do not join within its tolerance");
    auto* b = OM_create<TRX::Boundary>(part);
    b->type = type;
    b->view = view;
    b->tolerance = tolerance;
    b->members = std::move(members);
    return b->Tag();
}

std::vector<tag_t> BOUND_ask_boundaries_of(tag_t object) {
    std::vector<tag_t> found;
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) return found;
    TOPO_reference ref;
    const bool named = TOPO_ask_reference(object, &ref) && ref.kind == KN::entity_edge;
    for (tag_t t : OM_ask_part_objects_of_class(o->OwningPart(), TRX::Boundary::ThisClassId())) {
        const auto* b = static_cast<const TRX::Boundary*>(TAG_ask_pointer_of_tag(t));
        for (const TRX::BoundaryMember& m : b->members)
            if (bound_member_is(m, object, named ? &ref : nullptr)) {
                found.push_back(t);
                break;
            }
    }
    return found;
}

void BOUND_ask_boundary_data(tag_t boundary, ZY_BOUND_all_data_t* data) {
    auto* b = OM_cast<TRX::Boundary>(TAG_ask_pointer_of_tag(boundary));
    if (!b) ERROR_raise("bound", __LINE__, ERROR_bad_argument_code, "not a boundary");
    if (b->view && !TAG_ask_pointer_of_tag(b->view))
        ERROR_raise("bound", __LINE__, BOUND_ERR_member_gone, "The boundary's view is gone");
    std::vector<ZY_BOUND_object_t> out;
    for (const TRX::BoundaryMember& m : b->members) {
        tag_t t = m.object;
        if (t && !TAG_ask_pointer_of_tag(t)) t = 0;
        if (!m.object) {
            TOPO_outcome found;
            if (TOPO_resolve_reference(b->OwningPart(), m.edge, &found) == 0 && found.outcome == KN::name_found &&
                !found.tags.empty())
                t = found.tags[0];
        }
        if (!t) ERROR_raise("bound", __LINE__, BOUND_ERR_member_gone, "A member of the boundary is gone");
        out.push_back({t, m.word});
    }
    auto* members = static_cast<ZY_BOUND_object_t*>(SM_alloc(out.size() * sizeof(ZY_BOUND_object_t)));
    std::copy(out.begin(), out.end(), members);
    data->type = b->type;
    data->view = b->view;
    data->tolerance = b->tolerance;
    data->count = int32_t(out.size());
    data->members = members;
}

// --- The part file ------------------------------------------------------------------

namespace {

constexpr int32_t bound_store_version = 1;
constexpr int bound_corrupt = 641012;

void bound_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& b = static_cast<const TRX::Boundary&>(o);
    out.PutI32(bound_store_version);
    out.PutI32(b.type);
    out.PutRef(b.view);
    out.PutI32(b.tolerance.type);
    out.PutF64(b.tolerance.value_a);
    out.PutF64(b.tolerance.value_b);
    out.PutI32(int32_t(b.members.size()));
    for (const TRX::BoundaryMember& m : b.members) {
        out.PutI32(m.word);
        out.PutBool(m.object == 0);
        if (m.object)
            out.PutRef(m.object);
        else
            TOPO_put_reference(out, m.edge);
    }
}

std::unique_ptr<TRX::OM::Object> bound_read(PART_STORE::Reader& in) {
    const int32_t version = in.GetI32();
    if (version > bound_store_version) throw PART_STORE::Refused{bound_corrupt};
    if (version < 1) ERROR_raise("bound", __LINE__, bound_corrupt, "boundary: unknown version");
    std::unique_ptr<TRX::Boundary> b(new TRX::Boundary);
    b->type = in.GetI32();
    b->view_pid = in.GetRef();
    b->tolerance.type = in.GetI32();
    b->tolerance.value_a = in.GetF64();
    b->tolerance.value_b = in.GetF64();
    const int32_t n = in.GetI32();
    if (n < 1 || n > (1 << 24) || (b->type != 0 && b->type != 1))
        ERROR_raise("bound", __LINE__, bound_corrupt, "boundary: bad counts");
    for (int32_t i = 0; i < n; ++i) {
        TRX::BoundaryMember m;
        m.word = in.GetI32();
        if (in.GetBool())
            m.edge = TOPO_get_reference(in);
        else if (!(m.object_pid = in.GetRef()))
            ERROR_raise("bound", __LINE__, bound_corrupt, "boundary: a member without a reference");
        b->members.push_back(std::move(m));
    }
    if (!in.AtEnd()) ERROR_raise("bound", __LINE__, bound_corrupt, "boundary: trailing bytes");
    return b;
}

// A member whose object is not in the file stays unresolved: asking the
// data then reports it gone.
void bound_resolve(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& b = static_cast<TRX::Boundary&>(o);
    b.view = b.view_pid ? pids.TagOf(b.view_pid) : 0;
    if (b.view_pid && !b.view) b.view = ~tag_t(0);
    b.view_pid = 0;
    for (TRX::BoundaryMember& m : b.members) {
        if (m.object_pid) m.object = pids.TagOf(m.object_pid);
        if (m.object_pid && !m.object) m.object = ~tag_t(0);
        m.object_pid = 0;
    }
}

const bool bound_store_registered = [] {
    PART_STORE::RegisterClass("Boundary", bound_write, bound_read, bound_resolve);
    return true;
}();

}  // namespace
