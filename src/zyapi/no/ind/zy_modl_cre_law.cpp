// Law objects: a law made from a law record, a law of transitions through
// points on a spine, and the release of a law.  The three have none of the
// frame's trace hooks, initialisation check or handler of the usual kind,
// and small statuses of their own; host failures are still caught at the
// edge and returned as their code.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/srfc.h"
#include "host/law/law.h"
#include "host/part/part.h"
#include "zy_frame.h"
#include "zy_modl_law.h"
#include "zy_modl_law_internal.h"

namespace {

constexpr int kCreLawBadKind = 1;
constexpr int kCreLawBadSpine = 2;
constexpr int kCreLawBadCurve = 3;

std::string cre_law_text(const char* text) { return text ? std::string(text) : std::string(); }

// The value of an expression text in the work part (the formula of an
// assignment).
double cre_law_value(const char* text) {
    return EXP::evaluate(CONTEXT_ask_work_part(), EXP::dissect(cre_law_text(text)).formula);
}

// The expression a text names in the work part, or 0.
tag_t cre_law_named(const char* text) {
    const std::string name = EXP::dissect(cre_law_text(text)).formula;
    return name.empty() ? 0 : EXP::find(CONTEXT_ask_work_part(), name);
}

// Parameters of points on the spine, with their points.
void cre_law_on_spine(const LAW_chain& spine, int n, const double* points, MODL_law_t_data* law) {
    for (int i = 0; i < n; ++i) {
        double on[3], distance = 0;
        law->parameters.push_back(LAW_section_parameter(spine, points + 3 * i, on, &distance));
        law->points.insert(law->points.end(), points + 3 * i, points + 3 * i + 3);
    }
}

int cre_law_build(const ZY_MODL_law_record_t& r, ZY_MODL_law_object_p_t* out) {
    if (r.law_kind < 1 || r.law_kind > 7) return kCreLawBadKind;
    MODL_law_t_data law;
    law.kind = r.law_kind;
    law.tolerance = srfc1().distance;
    law.fit_tolerance = law.tolerance / 100.0;
    LAW_chain spine;
    const bool has_spine = r.spine.count > 0 && zy::law_section_from_string(&r.spine, &law.spine, &spine) == 0;
    if (!has_spine) law.spine.clear();
    switch (r.law_kind) {
    case 1:
    case 2:
    case 3: {
        const double start = cre_law_value(r.start_expression);
        const double end = r.law_kind == 1 ? start : cre_law_value(r.end_expression);
        law.parameters = {0.0, 1.0};
        law.values = {start, end};
        law.value_exps = {cre_law_named(r.start_expression), cre_law_named(r.end_expression)};
        break;
    }
    case 5:
        law.parameters = {0.0, 1.0};
        law.values = {1.0, 1.0};
        law.value_exps = {0, 0};
        law.equation[0] = cre_law_named(r.start_expression);
        law.equation[1] = cre_law_named(r.end_expression);
        if (!law.equation[0] || !law.equation[1]) return EXP_ERR_not_found;
        break;
    case 7:
        if (r.reference_object) {
            double d[3];
            if (!LAW_direction_of_object(r.reference_object, d)) return kCreLawBadCurve;
            law.base_direction = r.reference_object;
            law.base_sense = r.reference_option < 0 ? -1 : 1;
        }
        if (zy::law_section_from_string(&r.law_curve, &law.law_curve, nullptr) != 0 || law.law_curve.empty())
            return kCreLawBadCurve;
        law.parameters = {0.0, 1.0};
        law.values = {0.0, 0.0};
        law.value_exps = {0, 0};
        break;
    case 4:
    case 6:
        if (!has_spine) return kCreLawBadSpine;
        if (r.point_count < 1 || !r.points || !r.values) return ZY_LAW_ERR_law;
        cre_law_on_spine(spine, r.point_count, r.points, &law);
        law.values.assign(r.values, r.values + r.point_count);
        law.value_exps.assign(size_t(r.point_count), 0);
        zy::law_sort_points(&law);
        break;
    }
    *out = reinterpret_cast<ZY_MODL_law_object_p_t>(LAW_create(law));
    return 0;
}

}  // namespace

ZY_API(cpe) ZY_NO_FRAME int ZY_MODL_create_law(ZY_MODL_law_record_t record, ZY_MODL_law_object_p_t* law) {
    ZY_CLAIM("ZY_MODL_create_law");
    if (!law) return ZY_LAW_ERR_law;
    *law = nullptr;
    try {
        return cre_law_build(record, law);
    } catch (const std::exception& e) {
        return zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
    }
}

ZY_API(cpe) ZY_NO_FRAME int ZY_MODL_create_multi_transition_law(string_list spine, int num_points, double* points,
                                                               char** values, int* transition_kinds,
                                                               ZY_MODL_law_object_p_t* law) {
    ZY_CLAIM("ZY_MODL_create_multi_transition_law");
    if (!law) return kCreLawBadSpine;
    *law = nullptr;
    try {
        MODL_law_t_data data;
        data.kind = 4;
        data.tolerance = srfc1().distance;
        data.fit_tolerance = data.tolerance / 100.0;
        LAW_chain chain;
        if (spine.count < 1 || zy::law_section_from_string(&spine, &data.spine, &chain) != 0) return kCreLawBadSpine;
        if (num_points < 1 || !points || !values || !transition_kinds) return kCreLawBadSpine;
        cre_law_on_spine(chain, num_points, points, &data);
        for (int i = 0; i < num_points; ++i) {
            data.transitions.push_back(transition_kinds[i]);
            try {
                data.values.push_back(cre_law_value(values[i]));
            } catch (const TRX::Error::Exception&) {
                return kCreLawBadSpine;
            }
            data.value_exps.push_back(0);
        }
        zy::law_sort_points(&data);
        *law = reinterpret_cast<ZY_MODL_law_object_p_t>(LAW_create(data));
        return 0;
    } catch (const std::exception& e) {
        zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
        return kCreLawBadSpine;
    }
}

ZY_API(cpe) ZY_NO_FRAME void ZY_MODL_free_law(ZY_MODL_law_object_p_t law) {
    ::zy::TraceScope zy_claim_("ZY_MODL_free_law", false);
    LAW_free(reinterpret_cast<TRX::MODL_law*>(law));
}
