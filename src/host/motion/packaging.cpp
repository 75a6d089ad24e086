// Packaging of a mechanism (see packaging.h).
#include "host/motion/packaging.h"

#include <algorithm>
#include <cmath>

#include "host/attr/attr.h"
#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/kernel/bodies.h"
#include "host/kernel/curves.h"
#include "host/kernel/topology.h"
#include "host/ki/ki.h"
#include "host/masspr/masspr.h"
#include "host/math/math.h"
#include "host/motion/motion.h"
#include "host/motion/solver.h"
#include "host/part/part.h"
#include "host/topo/topo.h"

using namespace TRX::KMC;

tag_t KMP_first_object(const std::vector<tag_t>& first) { return first.empty() ? NULL_TAG : first.front(); }

tag_t KMP_second_object(const std::vector<tag_t>& first, const std::vector<tag_t>& second) {
    if (!second.empty()) return second.front();
    return first.size() > 1 ? first[1] : NULL_TAG;
}

namespace {

template <class T, class P>
tag_t packaging_find(tag_t mech, int type, P equal) {
    for (tag_t t : KMC_mech_get_objects_of_type(mech, type))
        if (equal(*static_cast<const T*>(TAG_ask_pointer_of_tag(t)))) return t;
    return 0;
}

void packaging_identity(double m[12]) {
    static const double id[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    std::copy(id, id + 12, m);
}

void packaging_inverse(const double m[12], double out[12]) {
    double r[12];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[4 * i + j] = m[4 * j + i];
    for (int i = 0; i < 3; ++i) r[4 * i + 3] = -(r[4 * i] * m[3] + r[4 * i + 1] * m[7] + r[4 * i + 2] * m[11]);
    std::copy(r, r + 12, out);
}

void packaging_apply(const double m[12], const double p[3], double out[3]) {
    double r[3];
    for (int i = 0; i < 3; ++i) r[i] = m[4 * i] * p[0] + m[4 * i + 1] * p[1] + m[4 * i + 2] * p[2] + m[4 * i + 3];
    std::copy(r, r + 3, out);
}

// The solid bodies an object stands for: itself, or a link's.
std::vector<tag_t> packaging_solids(tag_t object) {
    if (const Link* l = OM_cast<Link>(TAG_ask_pointer_of_tag(object))) {
        std::vector<tag_t> out;
        for (tag_t g : l->geometry)
            if (MASSPR_is_valid_solid(g)) out.push_back(g);
        return out;
    }
    if (MASSPR_is_valid_solid(object)) return {object};
    tag_t body = TOPO_ask_body_of(object);
    if (body && MASSPR_is_valid_solid(body)) return {body};
    ERROR_raise(__FILE__, __LINE__, KMC_ERR_invalid_geometry, "Invalid geometry.");
}

// The common solids of the placed objects' bodies.
std::vector<KN::Body> packaging_common(tag_t first, const double p1[12], tag_t second, const double p2[12]) {
    std::vector<KN::Body> out;
    for (tag_t a : packaging_solids(first)) {
        for (tag_t b : packaging_solids(second)) {
            KN::Body common = KMP_common_solid(FEAT_ask_body_shape(a), p1, FEAT_ask_body_shape(b), p2);
            if (!common.IsNull()) out.push_back(common);
        }
    }
    return out;
}

// The kernel entity of an object placed by m.
KN::Entity packaging_entity(tag_t object, const double m[12]) {
    KN::Entity e;
    TOPO_entity te;
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (const Link* l = OM_cast<Link>(o)) {
        for (tag_t g : l->geometry)
            if (MASSPR_is_valid_solid(g)) return KN::body_entity(FEAT_ask_body_shape(g), m);
        ERROR_raise(__FILE__, __LINE__, KMC_ERR_invalid_geometry, "Invalid geometry.");
    }
    if (const Marker* mk = OM_cast<Marker>(o)) object = mk->origin;
    double xyz[3];
    if (OM_cast<TRX::CURVE::Point>(TAG_ask_pointer_of_tag(object)) && KMC_point_coords(object, xyz)) {
        e.kind = KN::entity_point;
        packaging_apply(m, xyz, e.point);
        return e;
    }
    if (TOPO_ask_face(object, &te) || TOPO_ask_edge(object, &te)) {
        e.topology = te.topology;
        e.kind = TOPO_ask_face(object, &te) ? KN::entity_face : KN::entity_edge;
        e.index = te.index;
        e.placed = true;
        std::copy(m, m + 12, e.placement);
        return e;
    }
    if (MASSPR_is_valid_solid(object)) return KN::body_entity(FEAT_ask_body_shape(object), m);
    if (CURVE_has_kernel_curve(object)) {
        e.kind = KN::entity_curve;
        e.curve = KN::transformed(CURVE_ask_kernel_curve(object), m);
        return e;
    }
    ERROR_raise(__FILE__, __LINE__, KMC_ERR_invalid_geometry, "Invalid geometry.");
}

}  // namespace

KN::Body KMP_common_solid(const KN::Body& a, const double* pa, const KN::Body& b, const double* pb) {
    try {
        return KN::common(KN::body_entity(a, pa), KN::body_entity(b, pb));
    } catch (const std::exception&) {
        return KN::Body();  // no common solid the kernel can make: apart
    }
}

tag_t KMP_find_trace_tag(tag_t mech, int type, tag_t object, tag_t reference, int option) {
    return packaging_find<Trace>(mech, KMC_trace_type, [&](const Trace& t) {
        return t.type == type && KMP_first_object(t.objects) == object && KMP_first_object(t.references) == reference &&
               t.option == option;
    });
}

tag_t KMP_find_interference_tag(tag_t mech, tag_t first, tag_t second) {
    return packaging_find<Interference>(mech, KMC_interference_type, [&](const Interference& i) {
        return KMP_first_object(i.first) == first && KMP_second_object(i.first, i.second) == second;
    });
}

tag_t KMP_find_measure_tag(tag_t mech, int type, tag_t first, tag_t second) {
    return packaging_find<Measure>(mech, KMC_measure_type, [&](const Measure& m) {
        return m.type == type && KMP_first_object(m.first) == first && KMP_second_object(m.first, m.second) == second;
    });
}

bool KMP_MEASURE_is_valid_angle_obj(tag_t object) {
    TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    if (!o) return false;
    if (OM_cast<Marker>(o)) return true;
    try {
        double p[3], v[3];
        DIRR_ask_direction(object, p, v);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void KMP_MTI_calculate_point_and_vector(tag_t object, double point[3], double vector[3]) {
    if (const Marker* mk = OM_cast<Marker>(TAG_ask_pointer_of_tag(object))) {
        double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        if (mk->orientation && TAG_ask_pointer_of_tag(mk->orientation)) ES_ask_elements_of_matrix(mk->orientation, m);
        KMC_point_coords(mk->origin, point);
        vector[0] = m[6], vector[1] = m[7], vector[2] = m[8];
        return;
    }
    DIRR_ask_direction(object, point, vector);
}

void KMP_object_placement(tag_t mech, tag_t object, int frame, double m[12]) {
    tag_t link = object ? KMC__get_link_from_geom(object) : 0;
    if (!link) {
        if (const Marker* mk = OM_cast<Marker>(object ? TAG_ask_pointer_of_tag(object) : nullptr)) link = mk->link;
    }
    if (!link) return packaging_identity(m);
    KMC_link_transform(mech, link, frame, m);
}

namespace {

// An integer attribute of a traced copy.
void packaging_record(tag_t copy, const char* title, int value) {
    TRX::Attr::Desc desc;
    desc.title = title;
    desc.type = TRX::Attr::Integer;
    TRX::Attr::Attr a;
    a.type = TRX::Attr::Integer;
    a.value.integer = value;
    TRX::Attr::SetUserAttribute(copy, desc, a);
}

tag_t packaging_trace(tag_t object, const double placement[12], tag_t reference, const double reference_placement[12],
                      int option, const int* step) {
    double m[12];
    packaging_identity(m);
    if (reference) packaging_inverse(reference_placement, m);
    MTX34_multiply(placement, m, m);
    tag_t work = CONTEXT_ask_work_part();
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (const Marker* mk = OM_cast<Marker>(o)) object = mk->origin, o = TAG_ask_pointer_of_tag(object);
    tag_t copy = NULL_TAG;
    double xyz[3];
    if (OM_cast<TRX::CURVE::Point>(o) && KMC_point_coords(object, xyz)) {
        packaging_apply(m, xyz, xyz);
        copy = ES_create_point(xyz);
    } else if (MASSPR_is_valid_solid(object)) {
        copy = ES_create_solid_body(work, KN::transformed(FEAT_ask_body_shape(object), m).body);
    } else if (CURVE_has_kernel_curve(object)) {
        TRX::CURVE::Spline* s = OM_create<TRX::CURVE::Spline>(work);
        s->geometry = KN::transformed(CURVE_ask_kernel_curve(object), m);
        copy = s->Tag();
    } else {
        ERROR_raise(__FILE__, __LINE__, KMC_ERR_invalid_geometry, "Invalid geometry.");
    }
    packaging_record(copy, KMP_trace_option_title, option);
    if (step) packaging_record(copy, KMP_trace_step_title, *step);
    return copy;
}

}  // namespace

tag_t KMP_trace_object(tag_t object, const double placement[12], tag_t reference,
                       const double reference_placement[12], int option, int step) {
    return packaging_trace(object, placement, reference, reference_placement, option, &step);
}

tag_t KMP_trace_object(tag_t object, const double placement[12], tag_t reference,
                       const double reference_placement[12], int option) {
    return packaging_trace(object, placement, reference, reference_placement, option, nullptr);
}

bool KMP_interference(tag_t first, const double p1[12], tag_t second, const double p2[12]) {
    return !packaging_common(first, p1, second, p2).empty();
}

std::vector<tag_t> KMP_create_intrf_solids(tag_t first, const double p1[12], tag_t second, const double p2[12],
                                           int frame) {
    if (frame < 0 || frame > 2) ERROR_raise(__FILE__, __LINE__, KMP_ERR_frame_type, "Invalid reference frame type");
    double back[12];
    packaging_identity(back);
    if (frame == 1) packaging_inverse(p1, back);
    if (frame == 2) packaging_inverse(p2, back);
    std::vector<tag_t> out;
    tag_t work = CONTEXT_ask_work_part();
    for (const KN::Body& b : packaging_common(first, p1, second, p2))
        out.push_back(ES_create_solid_body(work, frame == 0 ? b : KN::transformed(b, back).body));
    return out;
}

double KMP_measure_min_distance(tag_t first, const double p1[12], tag_t second, const double p2[12]) {
    double a[3], b[3];
    return KN::min_distance(packaging_entity(first, p1), packaging_entity(second, p2), a, b);
}

double KMP_measure_angle(const double v1[3], const double p1[12], const double v2[3], const double p2[12]) {
    double a[3], b[3];
    for (int i = 0; i < 3; ++i) {
        a[i] = p1[4 * i] * v1[0] + p1[4 * i + 1] * v1[1] + p1[4 * i + 2] * v1[2];
        b[i] = p2[4 * i] * v2[0] + p2[4 * i + 1] * v2[1] + p2[4 * i + 2] * v2[2];
    }
    double na = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]), nb = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
    if (na == 0 || nb == 0) ERROR_raise(__FILE__, __LINE__, KMC_ERR_invalid_geometry, "Invalid geometry.");
    double cross[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    double s = std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]);
    return std::atan2(s, a[0] * b[0] + a[1] * b[1] + a[2] * b[2]);
}
