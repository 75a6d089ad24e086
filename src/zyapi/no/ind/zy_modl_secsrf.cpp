// Section surfaces: the record's defaults, its checks in their order, the
// conversion into the host's parameters (laws, strings, faces), creation
// and edit under an undo mark, and the inquiry.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/feat.h"
#include "host/feat/spf1_secsrf.h"
#include "host/feat/srfc.h"
#include "host/kernel/base.h"
#include "host/legacy/solids.h"
#include "host/om/om.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/text/ustring.h"
#include "host/undo/undo.h"
#include "host/topo/topo.h"
#include "zy_frame.h"
#include "zy_modl_law_internal.h"
#include "zy_modl_secsrf.h"

namespace {

constexpr int kSecsrfBadType = 875207;
constexpr int kSecsrfBadForm = 875208;
constexpr int kSecsrfBadRhoLaw = 875209;
constexpr int kSecsrfBadRho = 875210;
constexpr int kSecsrfBadMethod = 875211;
constexpr int kSecsrfBadStartFace = 875212;
constexpr int kSecsrfBadEndFace = 875213;
constexpr int kSecsrfFailed = 875215;
constexpr int kSecsrfBadTolerance = 875216;
constexpr int kSecsrfBadCurve1 = 875217;
constexpr int kSecsrfStringBase = 875222;  // + validation status 1 to 7
constexpr int kSecsrfBadString = 875230;
constexpr int kSecsrfStringFailed = 875231;
constexpr int kSecsrfBadLawType = 875236;
constexpr int kSecsrfBadAngle = 875237;
constexpr int kSecsrfBadSense = 875239;
constexpr int kSecsrfBadRadius = 875191;
constexpr int kSecsrfNotForAsk = 1105004;
constexpr int kSecsrfNotForEdit = 1105005;

enum class SecsrfKind { rho, radius, angle };

bool zy_modl_secsrf_rho_in_range(double v, int form_option) {
    return v >= 0.0001 && v <= (form_option == 1 ? 0.75 : 0.9999);
}

// The check of a value against its kind: 0 or the kind's code.
int zy_modl_secsrf_value_code(SecsrfKind kind, double a, double b, int form_option) {
    switch (kind) {
    case SecsrfKind::rho:
        return zy_modl_secsrf_rho_in_range(a, form_option) && zy_modl_secsrf_rho_in_range(b, form_option) ? 0
                                                                                                          : kSecsrfBadRho;
    case SecsrfKind::radius: return SECSRF_is_valid_radius(a, b) ? 0 : kSecsrfBadRadius;
    case SecsrfKind::angle: return SECSRF_is_valid_angle(a, b) ? 0 : kSecsrfBadAngle;
    }
    return 0;
}

// The check of a general law: a value text evaluated in the work part, or
// the law's first values; a host failure gives its code.
int zy_modl_secsrf_general_code(const ZY_MODL_parm* parm, SecsrfKind kind, int form_option) {
    try {
        TRX::UString text;
        std::unique_ptr<MODL_law_t_data> law;
        ZY_MODL__convert_law_parm(parm, &text, &law);
        if (parm->kind == 0) {
            const double v = EXP::evaluate(CONTEXT_ask_work_part(), EXP::dissect(text.ToUtf8()).formula);
            if (kind == SecsrfKind::radius) return v < 0 || !std::isfinite(v) ? kSecsrfBadRadius : 0;
            return zy_modl_secsrf_value_code(kind, v, v, form_option);
        }
        if (parm->kind != 1 && parm->kind != 2) return kSecsrfBadMethod;
        const std::vector<double>& v = law->values;
        const double a = v.empty() ? 0 : v[0], b = v.size() > 1 ? v[1] : a;
        if (kind == SecsrfKind::rho) {
            if (law->kind == 1) return zy_modl_secsrf_value_code(kind, a, a, form_option);
            if (law->kind == 2 || law->kind == 3) return zy_modl_secsrf_value_code(kind, a, b, form_option);
            return 0;
        }
        if (kind == SecsrfKind::radius) return law->kind <= 3 ? zy_modl_secsrf_value_code(kind, a, b, form_option) : 0;
        return v.empty() ? 0 : zy_modl_secsrf_value_code(kind, a, b, form_option);
    } catch (TRX::Error::Exception& e) {
        e.noteCaught("zy_modl_secsrf", __LINE__, 3);
        return e.askCode();
    }
}

// Steps 5, 9 and 10: the law's type for the type, then its values.
int zy_modl_secsrf_law_code(const ZY_MODL_secsrf_law_t& l, SecsrfKind kind, bool used, int form_option) {
    const int type_code = kind == SecsrfKind::rho ? kSecsrfBadRhoLaw : kSecsrfBadLawType;
    if (!used) return l.law_type == 0 ? 0 : type_code;
    const bool known = kind == SecsrfKind::rho ? l.law_type >= 1 && l.law_type <= 5
                                               : l.law_type == 1 || l.law_type == 2 || l.law_type == 3 || l.law_type == 5;
    if (!known) return type_code;
    switch (l.law_type) {
    case 1:
        if (kind == SecsrfKind::radius) return l.value < 0 || !std::isfinite(l.value) ? kSecsrfBadRadius : 0;
        return zy_modl_secsrf_value_code(kind, l.value, l.value, form_option);
    case 2:
    case 3:
        if (kind == SecsrfKind::rho) {
            if (!zy_modl_secsrf_rho_in_range(l.start_value, form_option)) return kSecsrfBadRho;
            return zy_modl_secsrf_rho_in_range(l.end_value, form_option) ? 0 : kSecsrfBadRho;
        }
        return zy_modl_secsrf_value_code(kind, l.start_value, l.end_value, form_option);
    case 5: return zy_modl_secsrf_general_code(l.general_law, kind, form_option);
    default: return 0;  // rho method 4: no value
    }
}

// A string's check: 0, or its validation status (875231's status -1 for a
// host failure inside).
int zy_modl_secsrf_string_status(const string_list* s, LAW_section* section) {
    section->clear();
    if (!s) return 0;
    try {
        LAW_chain chain;
        return zy::law_section_from_string(s, section, &chain);
    } catch (TRX::Error::Exception& e) {
        e.noteCaught("zy_modl_secsrf", __LINE__, 3);
        return -1;
    }
}

int zy_modl_secsrf_string_code(int status) {
    if (status == 0) return 0;
    if (status == -1) return kSecsrfStringFailed;
    return status >= 1 && status <= 7 ? kSecsrfStringBase + status : kSecsrfBadString;
}

bool zy_modl_secsrf_is_face(zy_tag_t t) { return t && OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(t)); }

// The record's checks in their order; the first failure decides.
int zy_modl_secsrf_validate(const ZY_MODL_secsrf_data_t& d) {
    if (d.type < 1 || d.type > 20 || d.type == 18 || d.type == 19) return kSecsrfBadType;
    if (d.form_option != 0 && d.form_option != 1) return kSecsrfBadForm;
    if (d.sense < -1 || d.sense > 1) return kSecsrfBadSense;
    double to_model = 1, to_kernel = 1;
    zadizu_read_psug(&to_model, &to_kernel);
    if (!(d.tolerance * to_kernel > KN_distance_tolerance) || !std::isfinite(d.tolerance)) return kSecsrfBadTolerance;
    if (int rc = zy_modl_secsrf_law_code(d.rho, SecsrfKind::rho, SECSRF_has_rho(d.type), d.form_option)) return rc;
    const int faces = SECSRF_face_count(d.type);
    if (faces >= 1 && !zy_modl_secsrf_is_face(d.start_face)) return kSecsrfBadStartFace;
    if (faces >= 2 && !zy_modl_secsrf_is_face(d.end_face)) return kSecsrfBadEndFace;
    LAW_section section;
    for (int i = 0; i < SECSRF_curves_count(d.type); ++i)
        if (zy_modl_secsrf_string_status(d.curves[i], &section) != 0) return kSecsrfBadCurve1 + i;
    if (int rc = zy_modl_secsrf_string_code(zy_modl_secsrf_string_status(d.spine, &section))) return rc;
    if (int rc = zy_modl_secsrf_law_code(d.radius, SecsrfKind::radius, SECSRF_has_radius(d.type), d.form_option))
        return rc;
    return zy_modl_secsrf_law_code(d.angle, SecsrfKind::angle, SECSRF_has_angle(d.type), d.form_option);
}

std::string zy_modl_secsrf_format(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", v);
    return text;
}

tag_t zy_modl_secsrf_exp(zy_tag_t t) { return t && EXP::of_tag(t) ? t : 0; }

// A record's law as host law data (constant, linear, cubic or general).
MODL_law_t_data zy_modl_secsrf_law(const ZY_MODL_secsrf_law_t& l) {
    MODL_law_t_data law;
    law.tolerance = srfc1().distance / 10.0;
    law.fit_tolerance = law.tolerance / 100.0;
    if (l.law_type == 1) {
        law.kind = 1;
        law.values = {l.value};
        law.value_exps = {0};
    } else if (l.law_type == 2 || l.law_type == 3) {
        law.kind = l.law_type;
        law.values = {l.start_value, l.end_value};
        law.value_exps = {zy_modl_secsrf_exp(l.start_exp), zy_modl_secsrf_exp(l.end_exp)};
    } else {
        TRX::UString text;
        std::unique_ptr<MODL_law_t_data> data;
        ZY_MODL__convert_law_parm(l.general_law, &text, &data);
        if (data) {
            law = *data;
            law.tolerance = srfc1().distance / 10.0;
        } else {
            law.kind = 1;
            law.values = {EXP::evaluate(CONTEXT_ask_work_part(), EXP::dissect(text.ToUtf8()).formula)};
            law.value_exps = {0};
        }
    }
    return law;
}

// The record as the host's parameters (the record has passed its checks).
SECSRF_parms zy_modl_secsrf_parms(const ZY_MODL_secsrf_data_t& d) {
    SECSRF_parms p;
    p.type = d.type;
    p.form_option = d.form_option;
    p.sense = d.sense;
    p.tolerance_text = zy_modl_secsrf_format(d.tolerance);
    if (SECSRF_has_rho(d.type)) {
        switch (d.rho.law_type) {
        case 1:
            p.rho_method = SECSRF_rho_constant;
            p.rho_text = zy_modl_secsrf_format(d.rho.value);
            break;
        case 4: p.rho_method = SECSRF_rho_default; break;
        default:
            p.rho_method = SECSRF_rho_law;
            p.has_rho_law = true;
            p.rho_law = zy_modl_secsrf_law(d.rho);
        }
    }
    if (SECSRF_has_radius(d.type)) {
        p.has_radius_law = true;
        p.radius_law = zy_modl_secsrf_law(d.radius);
    }
    if (SECSRF_has_angle(d.type)) {
        p.has_angle_law = true;
        p.angle_law = zy_modl_secsrf_law(d.angle);
    }
    const int faces = SECSRF_face_count(d.type);
    p.start_face = faces >= 1 ? d.start_face : 0;
    p.end_face = faces >= 2 ? d.end_face : 0;
    for (int i = 0; i < SECSRF_curves_count(d.type); ++i) {
        p.curve_given[i] = d.curves[i] != nullptr;
        if (d.curves[i]) zy::law_section_from_string(d.curves[i], &p.curves[i], nullptr);
    }
    zy::law_section_from_string(d.spine, &p.spine, nullptr);
    return p;
}

// Sets a mark, runs `step`, and keeps the model only when it returns 0; a
// host exception gives 875215 after the roll-back.
template <class F>
int zy_modl_secsrf_under_mark(F step) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, nullptr, &error);
    if (error) return error;
    int rc = kSecsrfFailed;
    try {
        rc = step();
    } catch (TRX::Error::Exception& e) {
        e.noteCaught("zy_modl_secsrf", __LINE__, 3);
        rc = kSecsrfFailed;
    } catch (...) {
        rc = kSecsrfFailed;
    }
    if (mark) {
        if (rc != 0) UNDO_QV_undo_to_mark(mark, nullptr);
        UNDO_QV_delete_mark(mark, nullptr);
    }
    return rc;
}

void zy_modl_secsrf_init_law(ZY_MODL_secsrf_law_t* l) {
    l->law_type = 0;
    l->value = l->start_value = l->end_value = 0.0;
    l->start_exp = l->end_exp = 0;
}

// A host law back into a record's law (general laws as new records).
void zy_modl_secsrf_law_back(const MODL_law_t_data& law, ZY_MODL_secsrf_law_t* l) {
    std::vector<double> v = law.values;
    for (size_t i = 0; i < v.size() && i < law.value_exps.size(); ++i)
        if (law.value_exps[i] && EXP::of_tag(law.value_exps[i])) v[i] = EXP::ask_value(law.value_exps[i]);
    if (law.kind == 1 && !v.empty()) {
        l->law_type = 1;
        l->value = v[0];
    } else if ((law.kind == 2 || law.kind == 3) && v.size() >= 2) {
        l->law_type = law.kind;
        l->start_value = v[0];
        l->end_value = v[1];
        l->start_exp = law.value_exps.size() > 0 ? zy_modl_secsrf_exp(law.value_exps[0]) : 0;
        l->end_exp = law.value_exps.size() > 1 ? zy_modl_secsrf_exp(law.value_exps[1]) : 0;
    } else {
        l->law_type = 5;
        auto* parm = static_cast<ZY_MODL_parm*>(SM_alloc(sizeof(ZY_MODL_parm)));
        std::memset(parm, 0, sizeof *parm);
        ZY_MODL__convert_law(0, &law, parm);
        l->general_law = parm;
    }
}

string_list* zy_modl_secsrf_string_back(const LAW_section& section) {
    auto* s = static_cast<string_list*>(SM_alloc(sizeof(string_list)));
    ZY_MODL_init_string_list(s);
    zy::law_string_from_section(section, s);
    return s;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MODL_init_section_surface(ZY_MODL_secsrf_data_t* data) {
    ZY_TRACE("ZY_MODL_init_section_surface");
    ZY_CHECK_ARG(data != nullptr, 1);
    data->type = 0;
    data->form_option = -1;
    data->tolerance = srfc1().distance;
    data->start_face = data->end_face = 0;
    for (string_list*& c : data->curves) c = nullptr;
    data->spine = nullptr;
    data->sense = 0;
    zy_modl_secsrf_init_law(&data->rho);
    zy_modl_secsrf_init_law(&data->radius);
    zy_modl_secsrf_init_law(&data->angle);
    return 0;
}

ZY_API(cpe) ZY_NO_HANDLER int ZY_MODL_create_section_surface(ZY_MODL_secsrf_data_t* data, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_section_surface");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 1);
    ZY_CHECK_ARG(feature != nullptr, 2);
    if (int rc = zy_modl_secsrf_validate(*data)) return rc;
    *feature = 0;
    if (data->type == 15 || data->type == 16) data->form_option = 1;
    return zy_modl_secsrf_under_mark([&] {
        FEAT_record* f = nullptr;
        if (int rc = SECSRF_create(zy_modl_secsrf_parms(*data), &f)) return rc;
        *feature = CM_ask_eid_of_object(f);
        return 0;
    });
}

ZY_API(cpe) ZY_NO_HANDLER int ZY_MODL_edit_section_surface(ZY_MODL_secsrf_data_t* data, zy_tag_t feature) {
    ZY_TRACE("ZY_MODL_edit_section_surface");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 1);
    if (!SECSRF_is_a(feature)) return kSecsrfNotForEdit;
    if (int rc = zy_modl_secsrf_validate(*data)) return rc;
    if (data->type == 15 || data->type == 16) data->form_option = 1;
    return zy_modl_secsrf_under_mark([&] {
        SECSRF_edit(feature, zy_modl_secsrf_parms(*data));
        return 0;
    });
}

ZY_API(cpe) int ZY_MODL_ask_section_surface(zy_tag_t feature, ZY_MODL_secsrf_data_t* data) {
    ZY_TRACE("ZY_MODL_ask_section_surface");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY {
        if (!SECSRF_is_a(feature)) return kSecsrfNotForAsk;
        const SECSRF_parms p = SECSRF_ask(feature);
        const double tolerance = SECSRF_ask_size(feature, 0);
        const double rho = SECSRF_ask_size(feature, 1);
        ZY_MODL_init_section_surface(data);
        data->type = p.type;
        data->form_option = p.form_option;
        data->sense = p.sense;
        data->tolerance = tolerance;
        if (p.rho_method == SECSRF_rho_constant) {
            data->rho.law_type = 1;
            data->rho.value = rho;
        } else if (p.rho_method == SECSRF_rho_default) {
            data->rho.law_type = 4;
        } else if (p.rho_method == SECSRF_rho_law && p.has_rho_law) {
            zy_modl_secsrf_law_back(p.rho_law, &data->rho);
        }
        if (p.has_radius_law) zy_modl_secsrf_law_back(p.radius_law, &data->radius);
        if (p.has_angle_law) zy_modl_secsrf_law_back(p.angle_law, &data->angle);
        data->start_face = p.start_face;
        data->end_face = p.end_face;
        for (int i = 0; i < SECSRF_curves_count(p.type); ++i)
            if (p.curve_given[i]) data->curves[i] = zy_modl_secsrf_string_back(p.curves[i]);
        data->spine = zy_modl_secsrf_string_back(p.spine);
        return 0;
    }
    ZY_CATCH;
}
