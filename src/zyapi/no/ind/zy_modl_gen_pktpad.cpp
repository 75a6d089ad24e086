// Conversion of directions and laws between the public records and the
// host's data (see zy_modl_law_internal.h).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/plane_object.h"
#include "host/feat/feat.h"
#include "host/feat/form.h"
#include "host/feat/pktpad.h"
#include "host/feat/srfc.h"
#include "host/kernel/topology.h"
#include "host/law/law.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/so/collector.h"
#include "host/text/ustring.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_list_internal.h"
#include "zy_modl_law_internal.h"

namespace {

const char* const kPktpadSource = "zy_modl_gen_pktpad";

[[noreturn]] void pktpad_raise(int code, const char* message) {
    ERROR_raise(kPktpadSource, __LINE__, code, "%s", message);
}

// The planar normal of curves (the vector's type 4).
void pktpad_planar_normal(int count, const zy_tag_t* curves, double out[3]) {
    if (count < 1 || !curves) pktpad_raise(ZY_LAW_ERR_not_planar, "Curves input to ZY_MODL_vector are not planar");
    std::vector<KN::Curve> kernel;
    for (int i = 0; i < count; ++i) {
        if (!CURVE_has_kernel_curve(curves[i]))
            pktpad_raise(ZY_LAW_ERR_not_planar, "Curves input to ZY_MODL_vector are not planar");
        kernel.push_back(CURVE_ask_kernel_curve(curves[i]));
    }
    if (LAW_curve_shape(kernel, srfc1().distance, out) != 2)
        pktpad_raise(ZY_LAW_ERR_not_planar, "Curves input to ZY_MODL_vector are not planar");
}

// The face normal near a point (the vector's type 2).
void pktpad_face_normal(zy_tag_t face, const double point[3], double out[3]) {
    if (!OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(face)))
        pktpad_raise(ZY_LAW_ERR_entity, "Invalid entity type for face in ZY_MODL_vector");
    TOPO_entity e;
    if (!TOPO_ask_face(face, &e) || e.topology.IsNull() || e.index < 0) pktpad_raise(ZY_LAW_ERR_no_kernel, "");
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(point[k]))
            pktpad_raise(ZY_LAW_ERR_no_distance, "Could not find minimum distance to face in ZY_MODL_vector");
    KN::FaceClosest c;
    try {
        c = KN::face_closest_point(e.topology, e.index, point, false, srfc1().distance * 1e-3);
    } catch (const TRX::Error::Exception&) {
        pktpad_raise(ZY_LAW_ERR_no_distance, "Could not find minimum distance to face in ZY_MODL_vector");
    }
    for (int k = 0; k < 3; ++k) out[k] = c.normal[k];
}

// The law parameter's host kind for a law type, with a spine or not.
int pktpad_host_kind(int type, bool spine) {
    switch (type) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    case 3: return spine ? 4 : 0;
    case 4: return spine ? 6 : 0;
    case 5: return 5;
    case 6: return 7;
    default: return 0;
    }
}

void pktpad_convert_law(const ZY_MODL_law& law, const LAW_chain* spine, MODL_law_t_data* data) {
    const int kind = pktpad_host_kind(law.type, spine != nullptr);
    if (kind == 0) pktpad_raise(ZY_LAW_ERR_law, "Invalid method type in ZY_MODL_law");
    data->kind = kind;
    switch (kind) {
    case 1:
    case 2:
    case 3: {
        const zy::LawValue a = zy::law_value_of_text(law.defined_by.values.start_value);
        zy::LawValue b = a;
        b.exp = 0;
        if (kind != 1) b = zy::law_value_of_text(law.defined_by.values.end_value);
        data->parameters = {0.0, 1.0};
        data->values = {a.value, b.value};
        data->value_exps = {a.exp, b.exp};
        break;
    }
    case 4:
    case 6:
        zy::law_spine_points(*spine, law.defined_by.at_points.num_points, law.defined_by.at_points.points, data);
        break;
    case 5: {
        data->parameters = {0.0, 1.0};
        data->values = {0.0, 0.0};
        data->value_exps = {0, 0};
        data->equation[0] = zy::law_value_of_text(law.defined_by.values.start_value).exp;
        data->equation[1] = zy::law_value_of_text(law.defined_by.values.end_value).exp;
        break;
    }
    case 7: {
        const auto& c = law.defined_by.law_curve;
        if (zy::law_section_from_string(&c.law_curve, &data->law_curve, nullptr) != 0)
            pktpad_raise(ZY_LAW_ERR_law, "Bad law curve in ZY_MODL_law");
        if (c.base_direction) {
            if (c.base_sense != 1 && c.base_sense != -1) pktpad_raise(ZY_LAW_ERR_law, "Bad base direction in ZY_MODL_law");
            double d[3];
            if (!LAW_direction_of_object(c.base_direction, d))
                pktpad_raise(ZY_LAW_ERR_law, "Bad base direction in ZY_MODL_law");
            data->base_direction = c.base_direction;
            data->base_sense = c.base_sense;
        }
        data->parameters = {0.0, 1.0};
        data->values = {0.0, 0.0};
        data->value_exps = {0, 0};
        break;
    }
    }
}

void pktpad_free_law_arrays(ZY_MODL_law* law) {
    if (law->type == 3 || law->type == 4) {
        SM_free(law->defined_by.at_points.points);
        law->defined_by.at_points.points = nullptr;
        law->defined_by.at_points.num_points = 0;
    } else if (law->type == 6) {
        ZY_MODL_free_string_list(&law->defined_by.law_curve.law_curve);
    }
}

void pktpad_fill_law(const MODL_law_t_data& data, bool spine, ZY_MODL_law* law) {
    auto text = [&](size_t i) {
        return zy::law_value_text(i < data.value_exps.size() ? data.value_exps[i] : 0,
                                  i < data.values.size() ? data.values[i] : 0.0);
    };
    switch (data.kind) {
    case 1:
    case 2:
    case 3:
        law->type = data.kind - 1;
        zy::law_copy_text(text(0), law->defined_by.values.start_value);
        zy::law_copy_text(data.kind == 1 ? std::string() : text(1), law->defined_by.values.end_value);
        return;
    case 5:
        law->type = 5;
        zy::law_copy_text(zy::law_value_text(data.equation[0], 0.0), law->defined_by.values.start_value);
        zy::law_copy_text(zy::law_value_text(data.equation[1], 0.0), law->defined_by.values.end_value);
        return;
    case 7:
        law->type = 6;
        ZY_MODL_init_string_list(&law->defined_by.law_curve.law_curve);
        zy::law_string_from_section(data.law_curve, &law->defined_by.law_curve.law_curve);
        law->defined_by.law_curve.base_direction = data.base_direction;
        law->defined_by.law_curve.base_sense = data.base_direction ? (data.base_sense == 1 ? 1 : -1) : 0;
        return;
    case 4:
    case 6:
        if (spine) {
            law->type = data.kind == 4 ? 3 : 4;
            const size_t n = data.values.size();
            law->defined_by.at_points.num_points = 0;
            law->defined_by.at_points.points = nullptr;
            if (n == 0) return;
            auto* points = static_cast<ZY_MODL_law_point*>(SM_alloc(sizeof(ZY_MODL_law_point) * n));
            for (size_t i = 0; i < n; ++i) {
                for (int k = 0; k < 3; ++k)
                    points[i].point[k] = 3 * i + k < data.points.size() ? data.points[3 * i + size_t(k)] : 0.0;
                zy::law_copy_text(text(i), points[i].value);
            }
            law->defined_by.at_points.points = points;
            law->defined_by.at_points.num_points = static_cast<int>(n);
            return;
        }
        break;
    default:
        break;
    }
    ERROR_internal(kPktpadSource, __LINE__, "Unexpected law type");
}

void pktpad_convert_back(tag_t constant, const MODL_law_t_data* data, ZY_MODL_parm* parm) {
    std::memset(parm, 0, sizeof *parm);
    if (!data) {
        parm->kind = 0;
        double value = 0.0;
        if (constant) value = EXP::ask_value(constant);
        zy::law_copy_text(zy::law_value_text(constant, value), parm->defined_by.value);
        return;
    }
    const bool spine = !data->spine.empty();
    if (spine) {
        auto* s = static_cast<ZY_MODL_spine_law*>(SM_alloc(sizeof(ZY_MODL_spine_law)));
        std::memset(s, 0, sizeof *s);
        try {
            zy::law_string_from_section(data->spine, &s->spine);
            pktpad_fill_law(*data, true, &s->law);
        } catch (...) {
            ZY_MODL_free_string_list(&s->spine);
            SM_free(s);
            throw;
        }
        parm->kind = 1;
        parm->defined_by.spine_law = s;
        return;
    }
    auto* l = static_cast<ZY_MODL_law*>(SM_alloc(sizeof(ZY_MODL_law)));
    std::memset(l, 0, sizeof *l);
    try {
        pktpad_fill_law(*data, false, l);
    } catch (...) {
        SM_free(l);
        throw;
    }
    parm->kind = 2;
    parm->defined_by.law = l;
}

}  // namespace

// ---- Directions --------------------------------------------------------------

ZY_API(cpe) ZY_NO_FRAME void ZY_MODL__convert_vector(const ZY_MODL_vector* vector, double direction[3]) {
    ZY_CLAIM("ZY_MODL__convert_vector");
    if (!vector || !direction) pktpad_raise(ZY_LAW_ERR_vector_type, "Invalid vector type in ZY_MODL_vector");
    double d[3] = {0, 0, 0};
    const auto& by = vector->defined_by;
    switch (vector->type) {
    case 0:
        for (int k = 0; k < 3; ++k) d[k] = by.components[k];
        break;
    case 1: {
        const int type = RM_ask_entity_type(by.object);
        double point[3];
        KN::Frame frame;
        if (type == DATUM_plane_type && DATUM_ask_plane_frame(by.object, &frame)) {
            for (int k = 0; k < 3; ++k) d[k] = frame.z[k];
        } else if (type == PLANE_object_type && PLANE_is_plane(by.object)) {
            double data[6];
            ES_ask_plane_data(by.object, data);
            for (int k = 0; k < 3; ++k) d[k] = data[3 + k];
        } else if (type == DATUM_axis_type && DATUM_ask_axis(by.object, point, d)) {
        } else {
            pktpad_raise(ZY_LAW_ERR_entity, "Invalid entity type for axis in ZY_MODL_vector");
        }
        break;
    }
    case 2:
        pktpad_face_normal(by.face_normal.face, by.face_normal.point, d);
        break;
    case 3:
        for (int k = 0; k < 3; ++k) d[k] = by.two_points.end[k] - by.two_points.start[k];
        break;
    case 4:
        pktpad_planar_normal(by.planar_curves.num_curves, by.planar_curves.curves, d);
        break;
    default:
        pktpad_raise(ZY_LAW_ERR_vector_type, "Invalid vector type in ZY_MODL_vector");
    }
    // Made unit where it has a length (the host's unitize leaves a zero
    // vector as it is).
    const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (std::isfinite(len) && len > 1e-10)
        for (double& x : d) x /= len;
    const double sign = vector->reverse ? -1.0 : 1.0;
    for (int k = 0; k < 3; ++k) direction[k] = sign * d[k];
}

ZY_API(cpe) ZY_NO_FRAME void ZY_MODL__init_vector(const double components[3], ZY_MODL_vector* vector) {
    ZY_CLAIM("ZY_MODL__init_vector");
    std::memset(vector, 0, sizeof *vector);
    vector->reverse = 0;
    vector->type = 0;
    for (int k = 0; k < 3; ++k) vector->defined_by.components[k] = components[k];
}

// ---- Laws ---------------------------------------------------------------------

ZY_API(cpe) ZY_NO_FRAME void ZY_MODL__convert_law_parm(const ZY_MODL_parm* parm, TRX::UString* value,
                                                      std::unique_ptr<MODL_law_t_data>* law) {
    ZY_CLAIM("ZY_MODL__convert_law_parm");
    if (law) law->reset();
    if (value) *value = TRX::UString();
    if (!parm) pktpad_raise(ZY_LAW_ERR_parm_kind, "Invalid method type in ZY_MODL_parm");
    if (parm->kind == 0) {
        char text[ZY_MODL_LAW_TEXT_SIZE];
        std::memcpy(text, parm->defined_by.value, sizeof text);
        text[sizeof text - 1] = '\0';
        if (value) *value = TRX::UString::FromUtf8(text);
        return;
    }
    if (parm->kind != 1 && parm->kind != 2) pktpad_raise(ZY_LAW_ERR_parm_kind, "Invalid method type in ZY_MODL_parm");
    if (parm->kind == 1 ? !parm->defined_by.spine_law : !parm->defined_by.law)
        pktpad_raise(ZY_LAW_ERR_law, "Law not defined in ZY_MODL_parm");
    if (!law) ERROR_internal(kPktpadSource, __LINE__, "Law output expected but set to NULL");
    auto data = std::make_unique<MODL_law_t_data>();
    data->tolerance = srfc1().distance;
    data->fit_tolerance = data->tolerance / 100.0;
    if (parm->kind == 1) {
        const ZY_MODL_spine_law& s = *parm->defined_by.spine_law;
        LAW_chain chain;
        if (zy::law_section_from_string(&s.spine, &data->spine, &chain) != 0)
            pktpad_raise(ZY_LAW_ERR_law, "Bad spine in ZY_MODL_parm");
        pktpad_convert_law(s.law, &chain, data.get());
    } else {
        pktpad_convert_law(*parm->defined_by.law, nullptr, data.get());
    }
    *law = std::move(data);
}

ZY_API(cpe) ZY_NO_FRAME void ZY_MODL__convert_law(tag_t constant, const MODL_law_t_data* law, ZY_MODL_parm* parm) {
    ZY_CLAIM("ZY_MODL__convert_law");
    pktpad_convert_back(constant, law, parm);
}

ZY_API(cpe) ZY_NO_FRAME void ZY_MODL__convert_law_1(tag_t constant, const MODL_law_t_data* law, ZY_MODL_parm* parm) {
    ZY_CLAIM("ZY_MODL__convert_law_1");
    pktpad_convert_back(constant, law, parm);
}

// Releases the law record of an inquiry's value and everything within it;
// the record's pointer is cleared, so a second call does nothing.
ZY_API(cpe) ZY_NO_FRAME void ZY_MODL__free_law_parm(ZY_MODL_parm* parm) {
    ::zy::TraceScope zy_claim_("ZY_MODL__free_law_parm", false);
    if (!parm) return;
    if (parm->kind == 1 && SM_is_host_block(parm->defined_by.spine_law)) {
        ZY_MODL_spine_law* s = parm->defined_by.spine_law;
        ZY_MODL_free_string_list(&s->spine);
        pktpad_free_law_arrays(&s->law);
        SM_free(s);
        parm->defined_by.spine_law = nullptr;
    } else if (parm->kind == 2 && SM_is_host_block(parm->defined_by.law)) {
        pktpad_free_law_arrays(parm->defined_by.law);
        SM_free(parm->defined_by.law);
        parm->defined_by.law = nullptr;
    }
}

// ---- Value texts, sections and points -------------------------------------------

bool zy::law_is_number_text(const char* text) {
    for (const char* p = text; p && *p; ++p)
        if (!(std::isdigit(static_cast<unsigned char>(*p)) || *p == '+' || *p == '-' || *p == ' ' || *p == '.'))
            return false;
    return true;
}

zy::LawValue zy::law_value_of_text(const char* field) {
    char text[ZY_MODL_LAW_TEXT_SIZE] = {0};
    if (field) {
        std::memcpy(text, field, sizeof text - 1);
        text[sizeof text - 1] = '\0';
    }
    LawValue out;
    if (law_is_number_text(text)) {
        out.value = std::atof(text);
        return out;
    }
    const tag_t part = CONTEXT_ask_work_part();
    const EXP::Assignment a = EXP::dissect(text);
    tag_t exp = 0;
    if (!a.name.empty()) {
        exp = EXP::find(part, a.name);
        // A failed edit is raised, not passed over.
        if (exp && !a.formula.empty()) EXP::edit(exp, a.formula);
    } else {
        exp = EXP::find(part, a.formula);
    }
    if (!exp) {
        // A new name makes that named expression; a bare formula a system one.
        try {
            exp = EXP::create(part, text);
        } catch (const TRX::Error::Exception& e) {
            ERROR_raise(kPktpadSource, __LINE__, e.askCode(), "Expression error");
        }
    }
    out.exp = exp;
    out.value = EXP::ask_value(exp);
    return out;
}

std::string zy::law_value_text(tag_t exp, double value) {
    if (exp && EXP::of_tag(exp)) return EXP::ask_assignment(exp);
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

void zy::law_copy_text(const std::string& text, char field[ZY_MODL_LAW_TEXT_SIZE]) {
    const size_t n = std::min(text.size(), size_t(ZY_MODL_LAW_TEXT_SIZE - 1));
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

int zy::law_section_from_string(const string_list* strings, LAW_section* section, LAW_chain* chain) {
    section->clear();
    if (!strings || strings->count < 0) return 5;
    if (strings->count > 0 && (!strings->sizes || !strings->objects)) return 5;
    size_t k = 0;
    for (int i = 0; i < strings->count; ++i) {
        if (strings->sizes[i] < 1) return 4;
        std::vector<tag_t> string;
        for (int j = 0; j < strings->sizes[i]; ++j) string.push_back(strings->objects[k++]);
        section->push_back(std::move(string));
    }
    int status = 0;
    std::vector<LAW_chain> chains = LAW_chain_section(*section, &status);
    if (status != 0) return status;
    if (chain) {
        if (chains.size() != 1) return 2;
        *chain = std::move(chains[0]);
    }
    return 0;
}

void zy::law_string_from_section(const LAW_section& section, string_list* strings) {
    make_string_list(section, std::vector<int>(section.size(), 1), strings);
}

void zy::law_sort_points(MODL_law_t_data* law) {
    std::vector<double>& p = law->parameters;
    for (size_t i = 0; i < p.size(); ++i)
        for (size_t j = i + 1; j < p.size(); ++j)
            if (p[j] < p[i]) {
                std::swap(p[i], p[j]);
                std::swap(law->values[i], law->values[j]);
                if (j < law->value_exps.size()) std::swap(law->value_exps[i], law->value_exps[j]);
                if (j < law->transitions.size()) std::swap(law->transitions[i], law->transitions[j]);
                if (3 * j + 2 < law->points.size())
                    for (size_t k = 0; k < 3; ++k) std::swap(law->points[3 * i + k], law->points[3 * j + k]);
            }
}

void zy::law_spine_points(const LAW_chain& spine, int num_points, const ZY_MODL_law_point* points,
                          MODL_law_t_data* law) {
    if (num_points < 1 || !points) pktpad_raise(ZY_LAW_ERR_law, "Bad law points in ZY_MODL_law");
    const double t0 = 0.0, t1 = 1.0, snap = 0.005;
    const bool closed = LAW_chain_closed(spine);
    bool snapped = false;
    for (int i = 0; i < num_points; ++i) {
        double on[3], distance = 0;
        double t = LAW_section_parameter(spine, points[i].point, on, &distance);
        if (t < t0 || std::fabs(t0 - t) < snap) {
            t = closed && snapped ? t1 : t0;
            snapped = true;
            LAW_chain_point(spine, t, on, nullptr);
        }
        if (t1 < t || std::fabs(t1 - t) < snap) {
            t = closed && !snapped ? t0 : t1;
            snapped = true;
            LAW_chain_point(spine, t, on, nullptr);
        }
        const LawValue v = law_value_of_text(points[i].value);
        law->parameters.push_back(t);
        law->points.insert(law->points.end(), on, on + 3);
        law->values.push_back(v.value);
        law->value_exps.push_back(v.exp);
    }
    law_sort_points(law);
}

// ---- General pockets and pads -----------------------------------------------------

namespace {

constexpr int kPktpadBadSetType = 875241;
constexpr int kPktpadNoCurves = 875242;
constexpr int kPktpadBadFlag = 875243;
constexpr int kPktpadBadLawMode = 875244;
constexpr int kPktpadNoFloor = 875245;
constexpr int kPktpadBadFloorDirection = 875246;
constexpr int kPktpadBadDirection = 875193;
constexpr int kPktpadPlaneAndFaces = 671131;
constexpr int kPktpadTwoPlanes = 671132;
constexpr int kPktpadNoFeature = 875008;
constexpr int kPktpadOtherFeature = 875004;
constexpr int kPktpadPlaneType = 46;

bool pktpad_two(int type) { return type == 1 || type == 3 || type == 5; }

// Face-set type codes: the public 0 to 4 are the host's 0, 1, 3, 4, 2.
int pktpad_host_type(int type) {
    static const int codes[5] = {0, 1, 3, 4, 2};
    if (type < 0 || type > 4) pktpad_raise(kPktpadBadSetType, "Invalid face set type");
    return codes[type];
}
int pktpad_public_type(int code) {
    static const int types[5] = {0, 1, 4, 2, 3};
    return code >= 0 && code <= 4 ? types[code] : 0;
}

bool pktpad_is_collector(int count, const zy_tag_t* tags) {
    return count == 1 && tags && RM_ask_entity_type(tags[0]) == SC_collector_type && SC_is_collector(tags[0]);
}

void pktpad_convert_outline(const ZY_MODL_pktpad_profile_s* o, int flag, PKTPAD_outline* out) {
    if (flag != 0 && flag != 1) pktpad_raise(kPktpadBadFlag, "Invalid outline flag");
    if (!o || o->num_curves < 1 || !o->curves) pktpad_raise(kPktpadNoCurves, "Outline without curves");
    out->flag = flag;
    if (pktpad_is_collector(o->num_curves, o->curves)) {
        out->collector = o->curves[0];
        out->curves = SC_ask_curves(o->curves[0]);
    } else {
        out->curves.assign(o->curves, o->curves + o->num_curves);
    }
    if (o->has_direction != 0 && o->has_direction != 1) pktpad_raise(kPktpadBadDirection, "Invalid outline direction flag");
    out->has_direction = o->has_direction == 1;
    if (out->has_direction) ZY_MODL__convert_vector(o->direction, out->direction);
}

// Faces of a set: the members of one collector, or the faces given (each
// with a kernel body), with a collector made of them.
void pktpad_convert_faces(int count, const zy_tag_t* tags, std::vector<tag_t>* faces, tag_t* collector) {
    if (pktpad_is_collector(count, tags)) {
        *collector = tags[0];
        *faces = SC_ask_faces(tags[0]);
        return;
    }
    std::vector<tag_t> given;
    for (int i = 0; i < count; ++i) {
        if (!OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(tags[i])) || !FREF_ask_fref_of_face(tags[i]))
            pktpad_raise(ZY_LAW_ERR_no_kernel, "Face without kernel body");
        given.push_back(tags[i]);
    }
    *collector = SC_collector_from_faces(given);
    *faces = given;
}

bool pktpad_same_set(const ZY_MODL_pktpad_faces_s* a, const ZY_MODL_pktpad_faces_s* b) {
    if (a == b) return true;
    if (a->num_faces != b->num_faces || a->num_faces < 0) return false;
    if (a->num_faces > 0 && (!a->faces || !b->faces)) return false;
    for (int i = 0; i < b->num_faces; ++i)
        if (std::find(a->faces, a->faces + a->num_faces, b->faces[i]) == a->faces + a->num_faces) return false;
    return true;
}

void pktpad_law_of(const ZY_MODL_parm* parm, PKTPAD_law* out) {
    TRX::UString text;
    std::unique_ptr<MODL_law_t_data> law;
    ZY_MODL__convert_law_parm(parm, &text, &law);
    out->is_law = law != nullptr;
    out->text = law ? std::string() : text.ToUtf8();
    if (law) out->law = *law;
}

// The records to the builder's data; the first failure raises its code.
void pktpad_convert(int kind, const ZY_MODL_pktpad_faces_s* first, const ZY_MODL_pktpad_floor_s* floor,
                    const ZY_MODL_pktpad_outline_s* outline, const ZY_MODL_parm* law1, const ZY_MODL_parm* law2,
                    PKTPAD_parms* p) {
    *p = PKTPAD_parms();
    p->kind = kind;
    p->tolerance = srfc1().distance;
    const int type = outline->type;
    if (type < 0 || type > 5) pktpad_raise(kPktpadNoCurves, "Invalid outline type");
    p->form_flag = type != 4 && type != 5;
    const bool two = pktpad_two(type);
    const auto& one = outline->defined_by.one;
    const auto& pair = outline->defined_by.two;
    if (two) {
        pktpad_convert_outline(pair.outline1, pair.flag1, &p->outlines[0]);
        p->has_outline[0] = true;
        pktpad_convert_outline(pair.outline2, pair.flag2, &p->outlines[1]);
        p->has_outline[1] = true;
    } else if (one.which == 0) {
        pktpad_convert_outline(one.outline, one.flag, &p->outlines[0]);
        p->has_outline[0] = true;
    } else if (one.which == 1 || one.which == 2) {
        pktpad_convert_outline(one.outline, one.flag, &p->outlines[1]);
        p->has_outline[1] = true;
    }
    // First set.
    if (first->num_faces > 0) {
        if (!first->faces) pktpad_raise(ZY_LAW_ERR_no_kernel, "Face without kernel body");
        pktpad_convert_faces(first->num_faces, first->faces, &p->faces1, &p->collector1);
        p->type1 = pktpad_host_type(first->type);
    }
    // Second set, unless it is the first.
    const ZY_MODL_pktpad_faces_s* second = floor->faces;
    if (second && !pktpad_same_set(first, second)) {
        if (second->num_faces < 0 || (second->num_faces > 0 && !second->faces))
            pktpad_raise(kPktpadNoFloor, "Floor without faces or plane");
        int planes = 0, faces = 0;
        tag_t plane = 0;
        for (int i = 0; i < second->num_faces; ++i) {
            const int t = RM_ask_entity_type(second->faces[i]);
            if (t == DATUM_plane_type || t == kPktpadPlaneType) {
                ++planes;
                plane = second->faces[i];
                p->plane_kind = t == DATUM_plane_type ? 1 : 2;
            } else {
                ++faces;
            }
        }
        if (planes && faces) pktpad_raise(kPktpadPlaneAndFaces, "Plane and faces together");
        if (planes > 1) pktpad_raise(kPktpadTwoPlanes, "More than one plane");
        if (faces) pktpad_convert_faces(second->num_faces, second->faces, &p->faces2, &p->collector2);
        if (planes) p->plane = plane;
        if (p->faces2.empty() && !p->plane) pktpad_raise(kPktpadNoFloor, "Floor without faces or plane");
        p->type2 = pktpad_host_type(second->type);
        p->has_second = true;
    }
    char value[ZY_MODL_LAW_TEXT_SIZE];
    std::memcpy(value, floor->value, sizeof value);
    value[sizeof value - 1] = '\0';
    p->value = value;
    // The side law.
    if (!two) {
        if (one.law_mode < 0 || one.law_mode > 3) pktpad_raise(kPktpadBadLawMode, "Invalid law mode");
        if (one.law_mode == 0 || one.law_mode == 1) {
            pktpad_law_of(one.laws, &p->side);
            p->law_kind = p->side.is_law ? 1 : 0;
        } else {
            p->law_kind = 2;
            const PKTPAD_outline& o = p->has_outline[0] ? p->outlines[0] : p->outlines[1];
            const size_t n = o.curves.size();
            if (!one.laws) pktpad_raise(kPktpadBadLawMode, "Invalid law mode");
            for (size_t i = 0; i < n; ++i) {
                if (one.laws[i].kind != 1) pktpad_raise(kPktpadBadLawMode, "Invalid law mode");
                PKTPAD_law l;
                pktpad_law_of(&one.laws[i], &l);
                p->curve_laws.push_back(l.law);
            }
        }
        p->has_law_direction = one.law_mode == 1 || one.law_mode == 3;
        if (p->has_law_direction) ZY_MODL__convert_vector(one.law_direction, p->law_direction);
    }
    if (floor->has_direction != 0 && floor->has_direction != 1)
        pktpad_raise(kPktpadBadFloorDirection, "Invalid floor direction flag");
    p->has_floor_direction = floor->has_direction == 1;
    if (p->has_floor_direction) ZY_MODL__convert_vector(floor->direction, p->floor_direction);
    pktpad_law_of(law1, &p->law1);
    pktpad_law_of(law2, &p->law2);
    // The extra value: a text only.
    const ZY_MODL_parm* extra = two ? (type != 1 ? pair.extra : nullptr) : (type == 2 || type == 4 ? one.extra : nullptr);
    if (extra) {
        if (extra->kind != 0) pktpad_raise(ZY_LAW_ERR_parm_kind, "Invalid method type in ZY_MODL_parm");
        PKTPAD_law l;
        pktpad_law_of(extra, &l);
        p->has_extra = true;
        p->extra = l.text;
    }
}

int pktpad_check_feature(tag_t feature, int kind) {
    if (!CM_ask_object_of_eid(feature)) return kPktpadNoFeature;
    return PKTPAD_kind_of(feature) == kind ? 0 : kPktpadOtherFeature;
}

int pktpad_create(int kind, ZY_MODL_pktpad_faces_s* faces, ZY_MODL_pktpad_floor_s* floor,
                  ZY_MODL_pktpad_outline_s* outline, ZY_MODL_parm* law1, ZY_MODL_parm* law2, zy_tag_t* feature) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, nullptr, &error);
    try {
        PKTPAD_parms p;
        pktpad_convert(kind, faces, floor, outline, law1, law2, &p);
        FEAT_record* record = nullptr;
        const int rc = PKTPAD_create(p, &record);
        if (rc != 0 || !record) {
            UNDO_QV_roll_back_and_delete(mark);
            return rc != 0 ? rc : kPktpadNoFeature;
        }
        if (mark) UNDO_QV_delete_mark(mark, nullptr);
        *feature = record->Tag();
        return 0;
    } catch (...) {
        UNDO_QV_roll_back_and_delete(mark);
        throw;
    }
}

int pktpad_edit(int kind, tag_t feature, ZY_MODL_pktpad_faces_s* faces, ZY_MODL_pktpad_floor_s* floor,
                ZY_MODL_pktpad_outline_s* outline, ZY_MODL_parm* law1, ZY_MODL_parm* law2) {
    if (int rc = pktpad_check_feature(feature, kind)) return rc;
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, nullptr, &error);
    try {
        PKTPAD_parms p;
        pktpad_convert(kind, faces, floor, outline, law1, law2, &p);
        PKTPAD_edit(feature, p);
    } catch (...) {
        UNDO_QV_roll_back_and_delete(mark);
        throw;
    }
    if (mark) UNDO_QV_delete_mark(mark, nullptr);
    return 0;
}

zy_tag_t* pktpad_tags(const std::vector<tag_t>& tags) {
    if (tags.empty()) return nullptr;
    auto* out = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t) * tags.size()));
    for (size_t i = 0; i < tags.size(); ++i) out[i] = tags[i];
    return out;
}

ZY_MODL_vector* pktpad_new_vector(const double d[3]) {
    auto* v = static_cast<ZY_MODL_vector*>(SM_alloc(sizeof(ZY_MODL_vector)));
    ZY_MODL__init_vector(d, v);
    return v;
}

ZY_MODL_pktpad_profile_s* pktpad_new_profile(const PKTPAD_outline& o, bool collector) {
    auto* r = static_cast<ZY_MODL_pktpad_profile_s*>(SM_alloc(sizeof(ZY_MODL_pktpad_profile_s)));
    std::memset(r, 0, sizeof *r);
    if (collector && o.collector) {
        r->curves = pktpad_tags({o.collector});
        r->num_curves = 1;
    } else {
        r->curves = pktpad_tags(o.curves);
        r->num_curves = static_cast<int>(o.curves.size());
    }
    r->has_direction = o.has_direction ? 1 : 0;
    if (o.has_direction) r->direction = pktpad_new_vector(o.direction);
    return r;
}

void pktpad_fill_parm(const PKTPAD_law& l, ZY_MODL_parm* parm) {
    if (l.is_law) {
        ZY_MODL__convert_law(0, &l.law, parm);
        return;
    }
    std::memset(parm, 0, sizeof *parm);
    zy::law_copy_text(l.text, parm->defined_by.value);
}

ZY_MODL_parm* pktpad_new_parms(size_t n) {
    auto* out = static_cast<ZY_MODL_parm*>(SM_alloc(sizeof(ZY_MODL_parm) * std::max<size_t>(n, 1)));
    std::memset(out, 0, sizeof(ZY_MODL_parm) * std::max<size_t>(n, 1));
    return out;
}

void pktpad_free_vector(ZY_MODL_vector** v) {
    if (SM_is_host_block(*v)) SM_free(*v);
    *v = nullptr;
}

void pktpad_free_profile(ZY_MODL_pktpad_profile_s** o) {
    if (!*o || !SM_is_host_block(*o)) return;
    if (SM_is_host_block((*o)->curves)) SM_free((*o)->curves);
    if ((*o)->has_direction == 1) pktpad_free_vector(&(*o)->direction);
    SM_free(*o);
    *o = nullptr;
}

void pktpad_free_parms(ZY_MODL_parm** parms, size_t n) {
    if (!*parms || !SM_is_host_block(*parms)) return;
    for (size_t i = 0; i < n; ++i) ZY_MODL__free_law_parm(&(*parms)[i]);
    SM_free(*parms);
    *parms = nullptr;
}

int pktpad_ask(int kind, tag_t feature, bool collectors, ZY_MODL_pktpad_faces_s* first, ZY_MODL_pktpad_floor_s* floor,
               ZY_MODL_pktpad_outline_s* outline, ZY_MODL_parm* law1, ZY_MODL_parm* law2) {
    if (int rc = pktpad_check_feature(feature, kind)) return rc;
    const PKTPAD_parms p = PKTPAD_ask(feature);
    std::memset(first, 0, sizeof *first);
    std::memset(floor, 0, sizeof *floor);
    std::memset(outline, 0, sizeof *outline);
    std::memset(law1, 0, sizeof *law1);
    std::memset(law2, 0, sizeof *law2);
    // Filled into the records as they are made, so that a failure part way
    // leaves what the free releases.
    const bool c1 = collectors && p.collector1;
    first->faces = pktpad_tags(c1 ? std::vector<tag_t>{p.collector1} : p.faces1);
    first->num_faces = c1 ? 1 : static_cast<int>(p.faces1.size());
    first->type = pktpad_public_type(p.type1);
    if (!p.has_second) {
        floor->faces = first;
    } else {
        auto* s = static_cast<ZY_MODL_pktpad_faces_s*>(SM_alloc(sizeof(ZY_MODL_pktpad_faces_s)));
        std::memset(s, 0, sizeof *s);
        floor->faces = s;
        std::vector<tag_t> tags = p.plane ? std::vector<tag_t>{p.plane}
                                          : collectors && p.collector2 ? std::vector<tag_t>{p.collector2} : p.faces2;
        s->faces = pktpad_tags(tags);
        s->num_faces = static_cast<int>(tags.size());
        s->type = pktpad_public_type(p.type2);
    }
    zy::law_copy_text(p.value, floor->value);
    floor->has_direction = p.has_floor_direction ? 1 : 0;
    if (p.has_floor_direction) floor->direction = pktpad_new_vector(p.floor_direction);
    const bool two = p.has_outline[0] && p.has_outline[1];
    const int base = !p.form_flag ? 4 : p.has_extra ? 2 : 0;
    ZY_MODL_parm* extra = nullptr;
    if (p.has_extra || !p.form_flag) {
        extra = pktpad_new_parms(1);
        zy::law_copy_text(p.extra, extra->defined_by.value);
    }
    if (two) {
        outline->type = base + 1;
        auto& t = outline->defined_by.two;
        t.extra = extra;
        t.outline1 = pktpad_new_profile(p.outlines[0], collectors);
        t.flag1 = p.outlines[0].flag;
        t.outline2 = pktpad_new_profile(p.outlines[1], collectors);
        t.flag2 = p.outlines[1].flag;
    } else {
        outline->type = base;
        auto& o = outline->defined_by.one;
        o.extra = extra;
        const int k = p.has_outline[0] ? 0 : 1;
        o.which = k == 0 ? 0 : kind;
        o.outline = pktpad_new_profile(p.outlines[k], collectors);
        o.flag = p.outlines[k].flag;
        if (p.law_kind == 2) {
            o.law_mode = p.has_law_direction ? 3 : 2;
            o.laws = pktpad_new_parms(p.curve_laws.size());
            for (size_t i = 0; i < p.curve_laws.size(); ++i) {
                PKTPAD_law l;
                l.is_law = true;
                l.law = p.curve_laws[i];
                pktpad_fill_parm(l, &o.laws[i]);
            }
        } else {
            o.law_mode = p.has_law_direction ? 1 : 0;
            o.laws = pktpad_new_parms(1);
            pktpad_fill_parm(p.side, o.laws);
        }
        if (p.has_law_direction) o.law_direction = pktpad_new_vector(p.law_direction);
    }
    pktpad_fill_parm(p.law1, law1);
    pktpad_fill_parm(p.law2, law2);
    return 0;
}

int pktpad_ask_framed(int kind, tag_t feature, bool collectors, ZY_MODL_pktpad_faces_s* first,
                      ZY_MODL_pktpad_floor_s* floor, ZY_MODL_pktpad_outline_s* outline, ZY_MODL_parm* law1,
                      ZY_MODL_parm* law2) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, nullptr, &error);
    try {
        const int rc = pktpad_ask(kind, feature, collectors, first, floor, outline, law1, law2);
        if (rc != 0) UNDO_QV_roll_back_and_delete(mark);
        else if (mark) UNDO_QV_delete_mark(mark, nullptr);
        return rc;
    } catch (...) {
        UNDO_QV_roll_back_and_delete(mark);
        throw;
    }
}

void pktpad_free(ZY_MODL_pktpad_faces_s* first, ZY_MODL_pktpad_floor_s* floor, ZY_MODL_pktpad_outline_s* outline,
                 ZY_MODL_parm* law1, ZY_MODL_parm* law2) {
    if (floor) {
        ZY_MODL_pktpad_faces_s* s = floor->faces;
        if (s && s != first && SM_is_host_block(s)) {
            if (SM_is_host_block(s->faces)) SM_free(s->faces);
            SM_free(s);
        }
        floor->faces = nullptr;
        if (floor->has_direction == 1) pktpad_free_vector(&floor->direction);
    }
    if (first) {
        if (SM_is_host_block(first->faces)) SM_free(first->faces);
        first->faces = nullptr;
        first->num_faces = 0;
    }
    if (outline) {
        if (pktpad_two(outline->type)) {
            auto& t = outline->defined_by.two;
            pktpad_free_parms(&t.extra, 1);
            pktpad_free_profile(&t.outline1);
            pktpad_free_profile(&t.outline2);
        } else if (outline->type >= 0 && outline->type <= 5) {
            auto& o = outline->defined_by.one;
            pktpad_free_parms(&o.extra, 1);
            const size_t n = o.law_mode == 2 || o.law_mode == 3 ? size_t(o.outline ? o.outline->num_curves : 0) : 1;
            // Per-curve laws: as many as the outline's curves, or its
            // collector's members.
            size_t laws = n;
            if ((o.law_mode == 2 || o.law_mode == 3) && o.outline && pktpad_is_collector(o.outline->num_curves, o.outline->curves))
                laws = SC_ask_curves(o.outline->curves[0]).size();
            pktpad_free_profile(&o.outline);
            pktpad_free_parms(&o.laws, laws);
            if (o.law_mode == 1 || o.law_mode == 3) pktpad_free_vector(&o.law_direction);
        }
    }
    ZY_MODL__free_law_parm(law1);
    ZY_MODL__free_law_parm(law2);
}

// One code for both kinds: the undo service's.
int pktpad_release(ZY_MODL_pktpad_faces_s* first, ZY_MODL_pktpad_floor_s* floor, ZY_MODL_pktpad_outline_s* outline,
                   ZY_MODL_parm* law1, ZY_MODL_parm* law2) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, nullptr, &error);
    pktpad_free(first, floor, outline, law1, law2);
    return mark ? UNDO_QV_delete_mark(mark, nullptr) : error;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_general_pocket(ZY_MODL_pktpad_faces_t* faces, ZY_MODL_pktpad_floor_t* floor, ZY_MODL_pktpad_outline_t* outline, ZY_MODL_parm* law1, ZY_MODL_parm* law2, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_general_pocket");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(faces != nullptr, 1);
    ZY_CHECK_ARG(floor != nullptr, 2);
    ZY_CHECK_ARG(outline != nullptr, 3);
    ZY_CHECK_ARG(law1 != nullptr, 4);
    ZY_CHECK_ARG(law2 != nullptr, 5);
    ZY_CHECK_ARG(feature != nullptr, 6);
    *feature = NULL_TAG;
    ZY_TRY { return pktpad_create(PKTPAD_pocket, faces, floor, outline, law1, law2, feature); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_create_general_pad(ZY_MODL_pktpad_faces_t* faces, ZY_MODL_pktpad_floor_t* floor, ZY_MODL_pktpad_outline_t* outline, ZY_MODL_parm* law1, ZY_MODL_parm* law2, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_general_pad");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(faces != nullptr, 1);
    ZY_CHECK_ARG(floor != nullptr, 2);
    ZY_CHECK_ARG(outline != nullptr, 3);
    ZY_CHECK_ARG(law1 != nullptr, 4);
    ZY_CHECK_ARG(law2 != nullptr, 5);
    ZY_CHECK_ARG(feature != nullptr, 6);
    *feature = NULL_TAG;
    ZY_TRY { return pktpad_create(PKTPAD_pad, faces, floor, outline, law1, law2, feature); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_general_pocket(zy_tag_t feature, ZY_MODL_pktpad_faces_t* faces, ZY_MODL_pktpad_floor_t* floor, ZY_MODL_pktpad_outline_t* outline, ZY_MODL_parm* law1, ZY_MODL_parm* law2) {
    ZY_TRACE("ZY_MODL_edit_general_pocket");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(faces != nullptr, 2);
    ZY_CHECK_ARG(floor != nullptr, 3);
    ZY_CHECK_ARG(outline != nullptr, 4);
    ZY_CHECK_ARG(law1 != nullptr, 5);
    ZY_CHECK_ARG(law2 != nullptr, 6);
    ZY_TRY { return pktpad_edit(PKTPAD_pocket, feature, faces, floor, outline, law1, law2); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_general_pad(zy_tag_t feature, ZY_MODL_pktpad_faces_t* faces, ZY_MODL_pktpad_floor_t* floor, ZY_MODL_pktpad_outline_t* outline, ZY_MODL_parm* law1, ZY_MODL_parm* law2) {
    ZY_TRACE("ZY_MODL_edit_general_pad");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(faces != nullptr, 2);
    ZY_CHECK_ARG(floor != nullptr, 3);
    ZY_CHECK_ARG(outline != nullptr, 4);
    ZY_CHECK_ARG(law1 != nullptr, 5);
    ZY_CHECK_ARG(law2 != nullptr, 6);
    ZY_TRY { return pktpad_edit(PKTPAD_pad, feature, faces, floor, outline, law1, law2); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_general_pocket(zy_tag_t feature, ZY_MODL_pktpad_faces_t* faces, ZY_MODL_pktpad_floor_t* floor, ZY_MODL_pktpad_outline_t* outline, ZY_MODL_parm* law1, ZY_MODL_parm* law2) {
    ZY_TRACE("ZY_MODL_ask_general_pocket");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(faces != nullptr, 2);
    ZY_CHECK_ARG(floor != nullptr, 3);
    ZY_CHECK_ARG(outline != nullptr, 4);
    ZY_CHECK_ARG(law1 != nullptr, 5);
    ZY_CHECK_ARG(law2 != nullptr, 6);
    ZY_TRY { return pktpad_ask_framed(PKTPAD_pocket, feature, false, faces, floor, outline, law1, law2); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_general_pocket1(zy_tag_t feature, ZY_MODL_pktpad_faces_t* faces, ZY_MODL_pktpad_floor_t* floor, ZY_MODL_pktpad_outline_t* outline, ZY_MODL_parm* law1, ZY_MODL_parm* law2) {
    ZY_TRACE("ZY_MODL_ask_general_pocket1");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(faces != nullptr, 2);
    ZY_CHECK_ARG(floor != nullptr, 3);
    ZY_CHECK_ARG(outline != nullptr, 4);
    ZY_CHECK_ARG(law1 != nullptr, 5);
    ZY_CHECK_ARG(law2 != nullptr, 6);
    ZY_TRY { return pktpad_ask_framed(PKTPAD_pocket, feature, true, faces, floor, outline, law1, law2); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_general_pad(zy_tag_t feature, ZY_MODL_pktpad_faces_t* faces, ZY_MODL_pktpad_floor_t* floor, ZY_MODL_pktpad_outline_t* outline, ZY_MODL_parm* law1, ZY_MODL_parm* law2) {
    ZY_TRACE("ZY_MODL_ask_general_pad");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(faces != nullptr, 2);
    ZY_CHECK_ARG(floor != nullptr, 3);
    ZY_CHECK_ARG(outline != nullptr, 4);
    ZY_CHECK_ARG(law1 != nullptr, 5);
    ZY_CHECK_ARG(law2 != nullptr, 6);
    ZY_TRY { return pktpad_ask_framed(PKTPAD_pad, feature, false, faces, floor, outline, law1, law2); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_general_pad1(zy_tag_t feature, ZY_MODL_pktpad_faces_t* faces, ZY_MODL_pktpad_floor_t* floor, ZY_MODL_pktpad_outline_t* outline, ZY_MODL_parm* law1, ZY_MODL_parm* law2) {
    ZY_TRACE("ZY_MODL_ask_general_pad1");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(faces != nullptr, 2);
    ZY_CHECK_ARG(floor != nullptr, 3);
    ZY_CHECK_ARG(outline != nullptr, 4);
    ZY_CHECK_ARG(law1 != nullptr, 5);
    ZY_CHECK_ARG(law2 != nullptr, 6);
    ZY_TRY { return pktpad_ask_framed(PKTPAD_pad, feature, true, faces, floor, outline, law1, law2); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_free_general_pocket(ZY_MODL_pktpad_faces_t* faces, ZY_MODL_pktpad_floor_t* floor, ZY_MODL_pktpad_outline_t* outline, ZY_MODL_parm* law1, ZY_MODL_parm* law2) {
    ZY_TRACE("ZY_MODL_free_general_pocket");
    ZY_CHECK_INIT();
    ZY_TRY { return pktpad_release(faces, floor, outline, law1, law2); }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_free_general_pad(ZY_MODL_pktpad_faces_t* faces, ZY_MODL_pktpad_floor_t* floor, ZY_MODL_pktpad_outline_t* outline, ZY_MODL_parm* law1, ZY_MODL_parm* law2) {
    ZY_TRACE("ZY_MODL_free_general_pad");
    ZY_CHECK_INIT();
    ZY_TRY { return pktpad_release(faces, floor, outline, law1, law2); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_FRAME zy_tag_t ZY_MODL__curve_collector_from_tags(int count, const zy_tag_t* curves) {
    ZY_CLAIM("ZY_MODL__curve_collector_from_tags");
    try {
        if (count < 1 || !curves) return NULL_TAG;
        return static_cast<zy_tag_t>(SC_collector_from_curves(std::vector<tag_t>(curves, curves + count)));
    } catch (...) {
        return NULL_TAG;
    }
}
