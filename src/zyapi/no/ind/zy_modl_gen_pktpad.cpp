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
#include "host/feat/srfc.h"
#include "host/kernel/topology.h"
#include "host/law/law.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/text/ustring.h"
#include "host/topo/topo.h"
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
    std::memset(vector, 0, sizeof *vector);
    vector->reverse = 0;
    vector->type = 0;
    for (int k = 0; k < 3; ++k) vector->defined_by.components[k] = components[k];
}

// ---- Laws ---------------------------------------------------------------------

ZY_API(cpe) ZY_NO_FRAME void ZY_MODL__convert_law_parm(const ZY_MODL_parm* parm, TRX::UString* value,
                                                      std::unique_ptr<MODL_law_t_data>* law) {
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
    pktpad_convert_back(constant, law, parm);
}

ZY_API(cpe) ZY_NO_FRAME void ZY_MODL__convert_law_1(tag_t constant, const MODL_law_t_data* law, ZY_MODL_parm* parm) {
    pktpad_convert_back(constant, law, parm);
}

// Releases the law record of an inquiry's value and everything within it;
// the record's pointer is cleared, so a second call does nothing.
ZY_API(cpe) ZY_NO_FRAME void ZY_MODL__free_law_parm(ZY_MODL_parm* parm) {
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
