// Miter and bend corners at control points, the corner preferences and the
// current view's bend tables.
#include "host/route/corner.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/part/part_store.h"
#include "host/route/app_view.h"
#include "host/route/route_internal.h"
#include "host/route/stock.h"
#include "host/sm/sm.h"
#include "host/update/update.h"
#include "host/undo/under_mark.h"
#include "zy_route.h"

using TRX::ROUTE_control_point;
using TRX::ROUTE_segment;
using TRX::Routing::Corner;
using TRX::Routing::OldBendCorner;

namespace {

void corner_check_out(const void* p) {
    if (!p) ERROR_raise("route_corner", __LINE__, ROUTE_ERR_no_object, "no out-pointer given");
}

double corner_dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// The two straight legs that meet at a control point of the work part, and
// the unit vectors from it along them, with their lengths.
struct CornerLegs {
    tag_t segment[2];
    int end[2];  // which end (0, 1) of each leg is the control point
    double along[2][3];
    double length[2];
    double angle;  // between the legs (pi: straight on)
};

CornerLegs corner_legs(tag_t rcp) {
    ROUTE_control_point& r = ROUTE__rcp(rcp);
    if (r.OwningPart() != ROUTE__work_part())
        ERROR_raise("route_corner", __LINE__, ROUTE_ERR_bad_value, "control point %u is not of the work part", rcp);
    if (ROUTE__corner_of(rcp))
        ERROR_raise("route_corner", __LINE__, ROUTE_ERR_bad_value, "control point %u has a corner", rcp);
    int n = 0;
    tag_t* segs = nullptr;
    ES_ROUTE_ask_rcp_segments(rcp, &n, &segs);
    std::vector<tag_t> list(segs, segs + n);
    SM_free(segs);
    if (list.size() != 2)
        ERROR_raise("route_corner", __LINE__, ROUTE_ERR_bad_value, "%d segments meet at control point %u", n, rcp);
    CornerLegs legs{};
    for (int i = 0; i < 2; ++i) {
        ROUTE_segment& s = ROUTE__segment(list[i]);
        if (s.Follows() || s.ends[0] == s.ends[1])
            ERROR_raise("route_corner", __LINE__, ROUTE_ERR_bad_value, "segment %u is no straight leg", list[i]);
        legs.segment[i] = list[i];
        legs.end[i] = s.ends[0] == rcp ? 0 : 1;
        double far[3];
        ES_ROUTE_ask_rcp_position(s.ends[1 - legs.end[i]], far);
        double d = 0;
        for (int k = 0; k < 3; ++k) {
            legs.along[i][k] = far[k] - r.position[k];
            d += legs.along[i][k] * legs.along[i][k];
        }
        legs.length[i] = std::sqrt(d);
        for (double& v : legs.along[i]) v /= legs.length[i];
    }
    legs.angle = std::acos(std::clamp(corner_dot(legs.along[0], legs.along[1]), -1.0, 1.0));
    if (legs.angle > M_PI - ROUTE_angle_tolerance || legs.angle < ROUTE_angle_tolerance)
        ERROR_raise("route_corner", __LINE__, ROUTE_ERR_bad_value, "the legs at control point %u are collinear", rcp);
    return legs;
}

// The outer diameter of the stock on a leg; 1525044 without.
double corner_leg_diameter(tag_t segment) {
    for (tag_t t : ROUTE__stock_of_segment(segment)) {
        const TRX::ROUTE_stock& s = ROUTE__stock(t);
        auto* cs = OM_cast<TRX::ROUTE_cross_section>(TAG_ask_pointer_of_tag(s.cross_section));
        if (cs && cs->outer_diameter > 0) return cs->outer_diameter;
    }
    ERROR_raise("route_corner", __LINE__, ROUTE_ERR_no_stock, "no stock on segment %u", segment);
}

void corner_set_end(tag_t segment, int end, tag_t rcp) {
    ROUTE_segment& s = ROUTE__segment(segment);
    OM_note_modify(&s);
    s.ends[end] = rcp;
    s.geometry = ROUTE__segment_geometry(s.OwningPart(), s.ends[0], s.ends[1], s.follow);
}

// Where a bend of `radius` lies at a corner whose legs run from `corner`
// along the unit vectors `along` for `length`: the tangent points, r
// tan(theta / 2) from the corner on each leg (theta the bend angle), the
// arc's centre on the bisector, and the arc's frame (rows X towards the
// first tangent point, Y, Z the normal; the second tangent point at +theta
// about Z).  1525009 (`code`) for collinear legs or legs not longer than
// the setback.
struct BendLayout {
    double theta;
    double tangent[2][3];
    double centre[3];
    double frame[9];
};

BendLayout bend_layout(const double corner[3], const double along[2][3], const double length[2], double radius,
                       int code) {
    const double angle = std::acos(std::clamp(corner_dot(along[0], along[1]), -1.0, 1.0));
    if (angle > M_PI - ROUTE_angle_tolerance || angle < ROUTE_angle_tolerance)
        ERROR_raise("route_corner", __LINE__, code, "the legs of the corner are collinear");
    BendLayout b{};
    b.theta = M_PI - angle;
    const double setback = radius * std::tan(b.theta / 2);
    for (int i = 0; i < 2; ++i)
        if (setback >= length[i] - ROUTE_length_tolerance)
            ERROR_raise("route_corner", __LINE__, code, "a bend of radius %g needs legs longer than %g", radius,
                        setback);
    double bisector[3], bl = 0;
    for (int k = 0; k < 3; ++k) {
        b.tangent[0][k] = corner[k] + setback * along[0][k];
        b.tangent[1][k] = corner[k] + setback * along[1][k];
        bisector[k] = along[0][k] + along[1][k];
        bl += bisector[k] * bisector[k];
    }
    bl = std::sqrt(bl);
    const double to_centre = std::hypot(radius, setback);
    for (int k = 0; k < 3; ++k) b.centre[k] = corner[k] + to_centre * bisector[k] / bl;
    double* x = b.frame;
    double* y = b.frame + 3;
    double* z = b.frame + 6;
    double u[3], v[3];
    for (int k = 0; k < 3; ++k) {
        u[k] = b.tangent[0][k] - b.centre[k];
        v[k] = b.tangent[1][k] - b.centre[k];
    }
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double lu = std::sqrt(corner_dot(u, u)), ln = std::sqrt(corner_dot(n, n));
    for (int k = 0; k < 3; ++k) {
        x[k] = u[k] / lu;
        z[k] = n[k] / ln;
    }
    y[0] = z[1] * x[2] - z[2] * x[1];
    y[1] = z[2] * x[0] - z[0] * x[2];
    y[2] = z[0] * x[1] - z[1] * x[0];
    return b;
}

// The arc's data (start and end angle, centre in the frame's coordinates,
// radius) of a layout.
void bend_arc_data(const BendLayout& b, double radius, double data[6]) {
    data[0] = 0;
    data[1] = b.theta;
    for (int k = 0; k < 3; ++k) data[2 + k] = corner_dot(b.frame + 3 * k, b.centre);
    data[5] = radius;
}

tag_t corner_bend(tag_t rcp, double radius) {
    if (!(radius > 0) || !std::isfinite(radius))
        ERROR_raise("route_corner", __LINE__, ROUTE_ERR_bad_value, "bend radius is not above 0");
    CornerLegs legs = corner_legs(rcp);
    const ROUTE_control_point& r = ROUTE__rcp(rcp);
    const BendLayout layout = bend_layout(r.position, legs.along, legs.length, radius, ROUTE_ERR_bad_value);
    const auto& tangent = layout.tangent;
    tag_t made = 0;
    UNDO_run_under_invisible_mark([&] {
        // The arc's plane: X towards the first tangent point, the second at
        // +theta about Z.
        const tag_t matrix = ES_create_matrix_in_part(r.OwningPart(), layout.frame, 3);
        double data[6];
        bend_arc_data(layout, radius, data);
        const tag_t arc = ES_create_arc_in_part(r.OwningPart(), data, matrix);
        tag_t t[2] = {0, 0};
        bool assoc = false;
        for (int i = 0; i < 2; ++i) ROUTE_create_rcp_by_abs_pos(tangent[i], &t[i], false, &assoc);
        for (int i = 0; i < 2; ++i) corner_set_end(legs.segment[i], legs.end[i], t[i]);
        tag_t seg = 0;
        ROUTE_create_segment_on_follow(t[0], t[1], arc, false, &seg);
        // The bend joins the stock laid on both legs.
        std::vector<tag_t> first = ROUTE__stock_of_segment(legs.segment[0]);
        for (tag_t st : ROUTE__stock_of_segment(legs.segment[1]))
            if (std::find(first.begin(), first.end(), st) != first.end()) {
                TRX::ROUTE_stock& s = ROUTE__stock(st);
                OM_note_modify(&s);
                s.segments.push_back(seg);
            }
        auto* c = OM_create<OldBendCorner>(r.OwningPart());
        c->method_class = "Routing.BendCorner";
        c->rcp = rcp;
        c->kind = ROUTE_corner_bend;
        c->radius = radius;
        c->arc = arc;
        c->segment = seg;
        c->tangent_rcps[0] = t[0];
        c->tangent_rcps[1] = t[1];
        c->legs[0] = legs.segment[0];
        c->legs[1] = legs.segment[1];
        made = c->Tag();
        ROUTE__update_stock(r.OwningPart());
    });
    return made;
}

Corner& corner_of_tag(tag_t tag) {
    if (!tag) ERROR_raise("route_corner", __LINE__, ROUTE_ERR_null_port, "no corner given");
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) TRX::OM::ThrowDeletedTagError(tag, "class TRX::Routing::Corner");
    auto* c = OM_cast<Corner>(o);
    if (!c) TRX::OM::ThrowBadObjectError(tag, "class TRX::Routing::Corner");
    return *c;
}

}  // namespace

int ROUTE_assign_miter_corner(tag_t rcp, tag_t* corner) {
    corner_check_out(corner);
    const CornerLegs legs = corner_legs(rcp);
    (void)legs;
    tag_t made = 0;
    UNDO_run_under_invisible_mark([&] {
        auto* c = OM_create<Corner>(ROUTE__rcp(rcp).OwningPart());
        c->method_class = "Routing.MiterCorner";
        c->rcp = rcp;
        c->kind = ROUTE_corner_miter;
        made = c->Tag();
    });
    *corner = made;
    return 0;
}

int ROUTE_assign_bend_corner(tag_t rcp, bool by_ratio, double ratio, double radius, tag_t* corner) {
    corner_check_out(corner);
    if (by_ratio) {
        if (!(ratio > 0) || !std::isfinite(ratio))
            ERROR_raise("route_corner", __LINE__, ROUTE_ERR_bad_value, "bend ratio is not above 0");
        radius = ratio * corner_leg_diameter(corner_legs(rcp).segment[0]);
    }
    *corner = corner_bend(rcp, radius);
    return 0;
}

ZY_ROUTE_corner_pref_s* ROUTE_init_corner_prefs() {
    auto* p = static_cast<ZY_ROUTE_corner_pref_s*>(SM_alloc(sizeof(ZY_ROUTE_corner_pref_s)));
    std::memset(p, 0, sizeof *p);
    p->kind = ROUTE_corner_pref_miter;
    p->ratio = 1.0;
    p->radius = 1.0;
    return p;
}

int ROUTE_set_corner_pref_table(ZY_ROUTE_corner_pref_s* prefs, const char* table) {
    if (!prefs) ERROR_raise("route_corner", __LINE__, ROUTE_ERR_no_object, "no corner preferences given");
    if (!table || std::strlen(table) >= sizeof prefs->table)
        ERROR_raise("route_corner", __LINE__, ROUTE_ERR_bad_value, "no bend table name, or one too long");
    std::strcpy(prefs->table, table);
    return 0;
}

int ROUTE_assign_corner(tag_t rcp, const ZY_ROUTE_corner_pref_s* prefs, tag_t* corner) {
    corner_check_out(corner);
    if (!prefs) ERROR_raise("route_corner", __LINE__, ROUTE_ERR_no_object, "no corner preferences given");
    switch (prefs->kind) {
        case ROUTE_corner_pref_miter:
            return ROUTE_assign_miter_corner(rcp, corner);
        case ROUTE_corner_pref_ratio:
            return ROUTE_assign_bend_corner(rcp, true, prefs->ratio, 1.0, corner);
        case ROUTE_corner_pref_radius:
            return ROUTE_assign_bend_corner(rcp, false, 1.0, prefs->radius, corner);
        case ROUTE_corner_pref_table: {
            if (!std::memchr(prefs->table, 0, sizeof prefs->table))
                ERROR_raise("route_corner", __LINE__, ROUTE_ERR_bad_value, "bend table name without terminator");
            const double d = corner_leg_diameter(corner_legs(rcp).segment[0]);
            *corner = corner_bend(rcp, ROUTE__bend_table_radius(prefs->table, d));
            return 0;
        }
        default:
            ERROR_raise("route_corner", __LINE__, ROUTE_ERR_bad_value, "unknown corner kind %d", prefs->kind);
    }
}

int ROUTE_remove_corner(tag_t corner) {
    Corner& c = corner_of_tag(corner);
    UNDO_run_under_invisible_mark([&] {
        if (auto* b = OM_cast<OldBendCorner>(&c)) {
            for (int i = 0; i < 2; ++i) {
                auto* leg = OM_cast<ROUTE_segment>(TAG_ask_pointer_of_tag(b->legs[i]));
                if (!leg || !TAG_ask_pointer_of_tag(b->rcp)) continue;
                for (int e = 0; e < 2; ++e)
                    if (leg->ends[e] == b->tangent_rcps[i]) corner_set_end(b->legs[i], e, b->rcp);
            }
            // The arc's matrix was made for it alone.
            auto* carries = dynamic_cast<TRX::CSYS::CarriesMatrix*>(TAG_ask_pointer_of_tag(b->arc));
            const tag_t matrix = carries ? carries->MatrixTag() : 0;
            for (tag_t t : {b->segment, b->arc, matrix, b->tangent_rcps[0], b->tangent_rcps[1]})
                if (t && TAG_ask_pointer_of_tag(t)) OM_delete_object(t);
            const tag_t part = b->OwningPart();
            OM_delete_object(corner);
            ROUTE__update_stock(part);
        } else {
            OM_delete_object(corner);
        }
    });
    return 0;
}

namespace {

bool corner_near(const double* a, const double* b, int n) {
    for (int i = 0; i < n; ++i)
        if (std::fabs(a[i] - b[i]) > 1e-9 * (1 + std::fabs(a[i]))) return false;
    return true;
}

// Lays one bend again on its legs as they stand: true when anything moved.
bool corner_relay(OldBendCorner& b) {
    auto* corner = OM_cast<ROUTE_control_point>(TAG_ask_pointer_of_tag(b.rcp));
    auto* arc = OM_cast<TRX::CURVE::Arc>(TAG_ask_pointer_of_tag(b.arc));
    if (!corner || !arc) return false;  // a bend taken apart: nothing to lay
    double along[2][3], length[2];
    ROUTE_control_point* tangent[2];
    for (int i = 0; i < 2; ++i) {
        auto* leg = OM_cast<ROUTE_segment>(TAG_ask_pointer_of_tag(b.legs[i]));
        tangent[i] = OM_cast<ROUTE_control_point>(TAG_ask_pointer_of_tag(b.tangent_rcps[i]));
        if (!leg || !tangent[i]) return false;
        const int end = leg->ends[0] == b.tangent_rcps[i] ? 0 : leg->ends[1] == b.tangent_rcps[i] ? 1 : -1;
        auto* far = OM_cast<ROUTE_control_point>(TAG_ask_pointer_of_tag(end < 0 ? 0 : leg->ends[1 - end]));
        if (!far) return false;
        double d = 0;
        for (int k = 0; k < 3; ++k) {
            along[i][k] = far->position[k] - corner->position[k];
            d += along[i][k] * along[i][k];
        }
        length[i] = std::sqrt(d);
        if (!(length[i] > ROUTE_length_tolerance))
            ERROR_raise("route_corner", __LINE__, ROUTE_ERR_bend_unfit, "bend %u: a leg ends at its corner", b.Tag());
        for (double& v : along[i]) v /= length[i];
    }
    BendLayout layout{};
    try {
        layout = bend_layout(corner->position, along, length, b.radius, ROUTE_ERR_bend_unfit);
    } catch (const TRX::Error::Exception& e) {
        ERROR_raise("route_corner", __LINE__, ROUTE_ERR_bend_unfit, "bend %u at control point %u: %s", b.Tag(),
                    b.rcp, e.what());
    }
    double data[6], now[6], frame[9];
    bend_arc_data(layout, b.radius, data);
    ES_ask_data_of_arc(b.arc, now);
    ES_ask_elements_of_matrix(arc->matrix, frame);
    bool moved = false;
    for (int i = 0; i < 2; ++i) {
        if (corner_near(tangent[i]->position, layout.tangent[i], 3)) continue;
        OM_note_modify(tangent[i]);
        std::memcpy(tangent[i]->position, layout.tangent[i], sizeof layout.tangent[i]);
        moved = true;
    }
    if (!corner_near(frame, layout.frame, 9)) {
        // The arc's matrix was made for it alone: the bend's new plane
        // takes its place.
        const tag_t old = arc->matrix;
        const tag_t matrix = ES_create_matrix_in_part(b.OwningPart(), layout.frame, 3);
        OM_note_modify(arc);
        arc->SetMatrixTag(matrix);
        if (old && TAG_ask_pointer_of_tag(old)) OM_delete_object(old);
        moved = true;
    }
    if (moved || !corner_near(now, data, 6)) {
        ARC_set_data(b.arc, data);
        moved = true;
    }
    return moved;
}

}  // namespace

bool ROUTE__relay_bends(tag_t part) {
    bool moved = false;
    for (tag_t t : ROUTE__part_objects_of(part, OldBendCorner::ThisClassId()))
        if (auto* b = OM_cast<OldBendCorner>(TAG_ask_pointer_of_tag(t))) {
            try {
                moved = corner_relay(*b) || moved;
            } catch (const TRX::Error::Exception& e) {
                UPDATE_report_failure(t, e.askCode());
                throw;
            }
        }
    return moved;
}

tag_t ROUTE__corner_of(tag_t object) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) return 0;
    if (OM_cast<Corner>(o)) return object;
    for (tag_t t : ROUTE__part_objects_of(o->OwningPart(), Corner::ThisClassId())) {
        auto* c = static_cast<Corner*>(TAG_ask_pointer_of_tag(t));
        if (c->rcp == object) return t;
        if (auto* b = OM_cast<OldBendCorner>(c))
            if (b->arc == object || b->segment == object || b->tangent_rcps[0] == object ||
                b->tangent_rcps[1] == object)
                return t;
    }
    return 0;
}

bool ROUTE_ask_tag_corner_info(tag_t object, int* type, tag_t local[2], tag_t* other) {
    tag_t t = ROUTE__corner_of(object);
    if (!t) {
        *type = 0;
        *other = 0;
        return false;
    }
    const Corner& c = corner_of_tag(t);
    const auto* b = OM_cast<OldBendCorner>(&c);
    *type = c.kind;
    local[0] = t;
    local[1] = c.rcp;
    *other = object == t || object == c.rcp ? (b ? b->arc : 0) : c.rcp;
    return true;
}

bool ROUTE_ask_object_bend_radius(tag_t object, double* radius) {
    if (auto* b = OM_cast<OldBendCorner>(TAG_ask_pointer_of_tag(ROUTE__corner_of(object)))) {
        *radius = b->radius;
        return true;
    }
    auto* s = OM_cast<ROUTE_segment>(TAG_ask_pointer_of_tag(object));
    if (!s || s->geometry.IsNull() || KN::ask_kind(s->geometry) != KN::curve_circle) return false;
    *radius = KN::ask_conic(s->geometry).r1;
    return true;
}

int ROUTE_ask_loaded_bend_table_names(int* count, char*** names) {
    corner_check_out(count);
    corner_check_out(names);
    *count = 0;
    *names = nullptr;
    const ROUTE_application_view_s* v = ROUTE_ask_current_app_view_record();
    if (!v || v->num_bend_tables <= 0) return ROUTE_ERR_no_bend_tables;
    auto** out = static_cast<char**>(SM_alloc(sizeof(char*) * v->num_bend_tables));
    for (int i = 0; i < v->num_bend_tables; ++i) out[i] = SM_string_copy(v->bend_tables[i].name);
    *count = v->num_bend_tables;
    *names = out;
    return 0;
}

double ROUTE__bend_table_radius(const char* table, double diameter) {
    const ROUTE_application_view_s* v = ROUTE_ask_current_app_view_record();
    if (!v || v->num_bend_tables <= 0)
        ERROR_raise("route_corner", __LINE__, ROUTE_ERR_no_bend_tables, "the current view has no bend tables");
    for (int i = 0; i < v->num_bend_tables; ++i) {
        const ZY_ROUTE_bend_table_t& t = v->bend_tables[i];
        if (std::strcmp(t.name, table) != 0) continue;
        for (int k = 0; k < t.num_entries; ++k)
            if (std::fabs(t.diameters[k] - diameter) <= 1e-6) return t.radii[k];
        ERROR_raise("route_corner", __LINE__, ROUTE_ERR_bad_value, "bend table %s has no row for diameter %g", table,
                    diameter);
    }
    ERROR_raise("route_corner", __LINE__, ROUTE_ERR_bad_value, "no bend table %s in the current view", table);
}

// --- Storage ---------------------------------------------------------------------------------

namespace {
constexpr int32_t corner_store_version = 1;
int corner_read_version(PART_STORE::Reader& in) {
    int32_t v = in.GetI32();
    if (v < 1) ERROR_raise("route_corner", __LINE__, 641012, "malformed corner");
    if (v > corner_store_version) throw PART_STORE::Refused{641014};
    return v;
}
void corner_write(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& c = static_cast<const Corner&>(o);
    out.PutI32(corner_store_version);
    out.PutString(c.method_class);
    out.PutI32(c.kind);
    out.PutRef(c.rcp);
}
std::unique_ptr<TRX::OM::Object> corner_read(PART_STORE::Reader& in) {
    std::unique_ptr<Corner> c(new Corner);
    corner_read_version(in);
    c->method_class = in.GetString();
    c->kind = in.GetI32();
    c->rcp_pid = in.GetRef();
    return c;
}
void corner_resolve(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    auto& c = static_cast<Corner&>(o);
    c.rcp = pids.TagOf(c.rcp_pid);
    c.rcp_pid = 0;
}
void corner_write_bend(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& b = static_cast<const OldBendCorner&>(o);
    corner_write(o, out);
    out.PutF64(b.radius);
    ROUTE__put_tags(out, {b.arc, b.segment, b.tangent_rcps[0], b.tangent_rcps[1], b.legs[0], b.legs[1]});
}
std::unique_ptr<TRX::OM::Object> corner_read_bend(PART_STORE::Reader& in) {
    std::unique_ptr<OldBendCorner> b(new OldBendCorner);
    corner_read_version(in);
    b->method_class = in.GetString();
    b->kind = in.GetI32();
    b->rcp_pid = in.GetRef();
    b->radius = in.GetF64();
    ROUTE__get_pids(in, b->pids);
    if (b->pids.size() != 6) ERROR_raise("route_corner", __LINE__, 641012, "malformed bend corner");
    return b;
}
void corner_resolve_bend(TRX::OM::Object& o, const PART_STORE::PidMap& pids) {
    corner_resolve(o, pids);
    auto& b = static_cast<OldBendCorner&>(o);
    tag_t* slots[6] = {&b.arc, &b.segment, &b.tangent_rcps[0], &b.tangent_rcps[1], &b.legs[0], &b.legs[1]};
    for (int i = 0; i < 6; ++i) *slots[i] = pids.TagOf(b.pids[i]);
    b.pids.clear();
}
const bool corner_store_registered = [] {
    PART_STORE::RegisterClass("Corner", corner_write, corner_read, corner_resolve);
    PART_STORE::RegisterClass("OldBendCorner", corner_write_bend, corner_read_bend, corner_resolve_bend);
    return true;
}();
}  // namespace
