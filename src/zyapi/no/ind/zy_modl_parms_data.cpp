// The data of points features, datums made from a point and a direction,
// sews, hollows, user-defined features and symbolic threads.
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/exp/exp.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/feat/feat_records.h"
#include "host/feat/form.h"
#include "host/feat/iset.h"
#include "host/mach/mach.h"
#include "host/om/om.h"
#include "host/sm/sm.h"
#include "host/udf/udf.h"
#include "zy_frame.h"
#include "zy_modl.h"
#include "zy_modl_feat_internal.h"

namespace {

constexpr const char* kParmsDataFile = "zy_modl_parms";

// The record of a feature of `type`: 875233 for a tag that is no feature,
// 875004 for a feature of another kind or without such data.
int parms_data_record(zy_tag_t tag, const char* type, const FEAT_record** f, const FEAT_record_data** d) {
    if (!zy::is_feature(tag)) return FEAT_ERR_not_a_feature;
    *f = zy_ask_feature_of_eid(tag);
    *d = FEAT_ask_record_data(**f, type);
    return *d ? 0 : ISET_ERR_wrong_kind;
}

// A new array of the live objects of a set (null for none).
zy_tag_t* parms_data_tags(const std::vector<tag_t>& set, int* count) {
    std::vector<tag_t> live;
    for (tag_t t : set)
        if (TAG_ask_pointer_of_tag(t)) live.push_back(t);
    *count = static_cast<int>(live.size());
    if (live.empty()) return nullptr;
    auto* out = static_cast<zy_tag_t*>(SM_alloc(live.size() * sizeof(zy_tag_t)));
    for (size_t i = 0; i < live.size(); ++i) out[i] = live[i];
    return out;
}

// Set `i` of the record (its inputs' objects for a kind this host builds).
std::vector<tag_t> parms_data_set(const FEAT_record& f, const FEAT_record_data& d, size_t i) {
    return FEAT_ask_record_set(f, d, i);
}

// A new string of at most 132 characters of the text.
char* parms_data_bounded(const std::string& text) {
    auto* out = static_cast<char*>(SM_alloc(133));
    std::strncpy(out, text.c_str(), 132);
    out[132] = '\0';
    return out;
}

// True when the expression's formula is one number.
bool parms_data_is_constant(tag_t exp) {
    const std::string formula = EXP::dissect(EXP::ask_assignment(exp)).formula;
    if (formula.empty()) return false;
    char* end = nullptr;
    std::strtod(formula.c_str(), &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    return end && *end == '\0';
}

char* parms_data_assignment(const FEAT_record& f, size_t i) {
    return i < f.sizes.size() ? SM_string_copy(EXP::ask_assignment(f.sizes[i]).c_str()) : nullptr;
}

// The object of a face reference to a face or a datum plane; 0 for any
// other object, which has none.
tag_t parms_data_face_ref(tag_t object) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) return NULL_TAG;
    const bool face = o->EntityType() == FEAT_solid_type && o->EntitySubtype() == 2;
    return face || o->EntityType() == DATUM_plane_type ? FREF_ask_fref_of_face(object) : NULL_TAG;
}

int parms_data_int(const FEAT_record_data& d, size_t i) { return i < d.ints.size() ? d.ints[i] : 0; }
double parms_data_double(const FEAT_record_data& d, size_t i) { return i < d.doubles.size() ? d.doubles[i] : 0; }
std::string parms_data_text(const FEAT_record_data& d, size_t i) { return i < d.texts.size() ? d.texts[i] : ""; }

}  // namespace

ZY_API(cpe) int ZY_MODL_ask_points_parms(zy_tag_t feature, int* count, zy_tag_t** points) {
    ZY_TRACE("ZY_MODL_ask_points_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(points != nullptr, 3);
    *count = 0;
    *points = nullptr;
    ZY_TRY {
        const FEAT_record* f = nullptr;
        const FEAT_record_data* d = nullptr;
        if (const int rc = parms_data_record(feature, "POINTS", &f, &d)) return rc;
        *points = parms_data_tags(parms_data_set(*f, *d, 0), count);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_datum_point_and_direction(zy_tag_t feature, zy_tag_t* point, zy_tag_t* direction) {
    ZY_TRACE("ZY_MODL_ask_datum_point_and_direction");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(point != nullptr, 2);
    ZY_CHECK_ARG(direction != nullptr, 3);
    *point = NULL_TAG;
    *direction = NULL_TAG;
    if (!zy::is_feature(feature)) return FEAT_ERR_not_a_feature;
    ZY_TRY {
        const FEAT_record* f = zy_ask_feature_of_eid(feature);
        // Made through a point along a direction by this host: its two inputs.
        if ((f->type == "DATUM_AXIS_POINT_DIR" || f->type == "DATUM_PLANE_POINT_DIR") && f->inputs.size() == 2) {
            *point = FEAT_object_of_input(f->inputs[0]);
            *direction = FEAT_object_of_input(f->inputs[1]);
            return 0;
        }
        const FEAT_record_data* d = FEAT_ask_record_data(*f, "DATUM_AXIS");
        if (!d) d = FEAT_ask_record_data(*f, "DATUM_PLANE");
        if (!d) return 0;
        const std::vector<tag_t>& objects = parms_data_set(*f, *d, 0);
        const int kind = parms_data_int(*d, 0);
        // Made from a point and a direction; else from exactly two
        // constraints, a point (type 1) and a direction (type 16).
        if ((kind == 1 && objects.size() == 2) ||
            (kind == 2 && objects.size() == 2 && d->ints.size() == 3 && d->ints[1] == 1 && d->ints[2] == 16)) {
            *point = objects[0];
            *direction = objects[1];
        }
        return 0;
    }
    ZY_CATCH;
}

namespace {

// A sew feature (the SEW kind: a target sheet sewn with tool sheets it
// consumes): its target, its tools and the tolerance it sews within (the
// value of its tolerance size, 1e-4 without one).  False for any other
// feature.
bool parms_data_sew_feature(const FEAT_record& f, tag_t* target, std::vector<tag_t>* tools, double* tolerance) {
    if (f.type != FEAT_sew_type || FEAT_ask_record_data(f, "SEW")) return false;
    *target = f.body;
    tools->clear();
    for (const TRX::FeatureInput& in : f.inputs)
        if (in.kind == TRX::feature_input_tool_body) tools->push_back(in.object);
    *tolerance = f.sizes.empty() ? 1e-4 : EXP::ask_value(f.sizes[0]);
    return true;
}

}  // namespace

// The host's sheet-sew inquiry answers here; what it raises is caught and
// given as its code, since no exception may reach a C caller.
ZY_API(cpe) int ZY_MODL_ask_sew_sheet_body(zy_tag_t feature, zy_tag_t* target, int* tool_count, zy_tag_t** tools,
                                           double* tolerance) {
    ZY_TRACE("ZY_MODL_ask_sew_sheet_body");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(target != nullptr, 2);
    ZY_CHECK_ARG(tool_count != nullptr, 3);
    ZY_CHECK_ARG(tools != nullptr, 4);
    ZY_CHECK_ARG(tolerance != nullptr, 5);
    ZY_TRY {
        *target = NULL_TAG;
        *tool_count = 0;
        *tools = nullptr;
        *tolerance = 0;
        std::vector<tag_t> sewn;
        if (zy::is_feature(feature) && parms_data_sew_feature(*zy_ask_feature_of_eid(feature), target, &sewn, tolerance)) {
            *tools = parms_data_tags(sewn, tool_count);
            return 0;
        }
        const FEAT_record* f = nullptr;
        const FEAT_record_data* d = nullptr;
        if (const int rc = parms_data_record(feature, "SEW", &f, &d)) return rc;
        if (parms_data_int(*d, 0) != 0) return ISET_ERR_wrong_kind;
        const std::vector<tag_t>& t = parms_data_set(*f, *d, 0);
        *target = t.empty() ? NULL_TAG : t[0];
        *tools = parms_data_tags(parms_data_set(*f, *d, 1), tool_count);
        *tolerance = parms_data_double(*d, 3);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_sew_solid_body(zy_tag_t feature, int* target_count, zy_tag_t** targets, int* tool_count,
                                           zy_tag_t** tools, double* tolerance) {
    ZY_TRACE("ZY_MODL_ask_sew_solid_body");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(target_count != nullptr, 2);
    ZY_CHECK_ARG(targets != nullptr, 3);
    ZY_CHECK_ARG(tool_count != nullptr, 4);
    ZY_CHECK_ARG(tools != nullptr, 5);
    ZY_CHECK_ARG(tolerance != nullptr, 6);
    ZY_TRY {
        *target_count = *tool_count = 0;
        *targets = *tools = nullptr;
        *tolerance = 0;
        // A sew feature sews sheets: it is no solid sew.
        tag_t target = NULL_TAG;
        std::vector<tag_t> sewn;
        double within = 0;
        if (zy::is_feature(feature) && parms_data_sew_feature(*zy_ask_feature_of_eid(feature), &target, &sewn, &within))
            return ISET_ERR_wrong_kind;
        const FEAT_record* f = nullptr;
        const FEAT_record_data* d = nullptr;
        if (const int rc = parms_data_record(feature, "SEW", &f, &d)) return rc;
        if (parms_data_int(*d, 0) != 1) return ISET_ERR_wrong_kind;
        *tolerance = parms_data_double(*d, 3);
        // The first two face sets, unless the host gives the last two.
        const size_t first = parms_data_set(*f, *d, 2).empty() && parms_data_set(*f, *d, 3).empty() ? 0 : 2;
        *targets = parms_data_tags(parms_data_set(*f, *d, first), target_count);
        *tools = parms_data_tags(parms_data_set(*f, *d, first + 1), tool_count);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_hollow_data(zy_tag_t feature, int* kind, double* thickness, char** thickness_text,
                                        int* count_1, zy_tag_t** faces_1, int* count_2, zy_tag_t** faces_2,
                                        int* count_3, zy_tag_t** faces_3, char*** texts_3) {
    ZY_TRACE("ZY_MODL_ask_hollow_data");
    ZY_CHECK_INIT();
    void* const outs[] = {kind, thickness, thickness_text, count_1, faces_1, count_2, faces_2,
                          count_3, faces_3, texts_3};
    for (int i = 0; i < 10; ++i) ZY_CHECK_ARG(outs[i] != nullptr, i + 2);
    std::string text;
    std::vector<tag_t> sets[3];
    std::vector<std::string> texts;
    int status = 0;
    try {
        const FEAT_record* f = nullptr;
        const FEAT_record_data* d = nullptr;
        status = parms_data_record(feature, "HOLLOW", &f, &d);
        if (status == 0) {
            *kind = parms_data_int(*d, 0);
            for (size_t i = 0; i < 3; ++i) sets[i] = parms_data_set(*f, *d, i);
            if (!d->input_sets.empty() && !f->sizes.empty()) {
                // A hollow this host built: its thickness expressions.
                *thickness = EXP::ask_value(f->sizes[0]);
                text = EXP::dissect(EXP::ask_assignment(f->sizes[0])).formula;
                for (size_t i = 1; i < f->sizes.size(); ++i)
                    texts.push_back(EXP::dissect(EXP::ask_assignment(f->sizes[i])).formula);
            } else {
                *thickness = parms_data_double(*d, 0);
                text = parms_data_text(*d, 0);
                texts.assign(d->texts.size() > 1 ? d->texts.begin() + 1 : d->texts.end(), d->texts.end());
            }
        }
    } catch (const std::exception& e) {
        status = zy::handle_exception(e, kParmsDataFile, __LINE__, 3);
    }
    // Written whatever the status: an empty text and no faces on a failure.
    *thickness_text = SM_string_copy(text.c_str());
    *faces_1 = parms_data_tags(sets[0], count_1);
    *faces_2 = parms_data_tags(sets[1], count_2);
    *faces_3 = parms_data_tags(sets[2], count_3);
    *texts_3 = nullptr;
    if (*count_3 > 0) {
        *texts_3 = static_cast<char**>(SM_alloc(static_cast<size_t>(*count_3) * sizeof(char*)));
        for (int i = 0; i < *count_3; ++i)
            (*texts_3)[i] = SM_string_copy(static_cast<size_t>(i) < texts.size() ? texts[i].c_str() : "");
    }
    return status;
}

ZY_API(cpe) int ZY_MODL_ask_udf_parms(zy_tag_t feature, char** name, char*** prompts, char*** values, int* count) {
    ZY_TRACE("ZY_MODL_ask_udf_parms");
    if (name) *name = nullptr;
    if (prompts) *prompts = nullptr;
    if (values) *values = nullptr;
    if (count) *count = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(name != nullptr, 2);
    ZY_CHECK_ARG(prompts != nullptr, 3);
    ZY_CHECK_ARG(values != nullptr, 4);
    ZY_CHECK_ARG(count != nullptr, 5);
    if (!zy::is_feature(feature)) return FEAT_ERR_not_a_feature;
    ZY_TRY {
        const FEAT_record* f = zy_ask_feature_of_eid(feature);
        // An instance of a deleted set stands for its initial master.
        if (ISET_is_an_instance_frec(*f))
            if (const FEAT_record* set = ui_get_iset_feature(*f); set && ISET_is_iset_deleted(*set))
                if (const FEAT_record* m = ISET_ask_initial_master_of_ins(*f)) f = m;
        const FEAT_record_data* d = FEAT_ask_record_data(*f, "UDF");
        const bool instance = UDFS_is_instance(f);
        if (!d && !instance) return ISET_ERR_wrong_kind;
        const tag_t part = f->OwningPart();
        std::vector<std::string> ps, vs;
        std::string udf_name = d ? parms_data_text(*d, 0) : std::string();
        if (instance) {
            // An inserted user-defined feature: the texts of the offered
            // expressions and the formulas of their copies.
            const UDFS_definition def = UDFS_ask_definition(f->Tag());
            const UDFS_instance ins = UDFS_ask_instance(f->Tag());
            udf_name = def.name;
            for (const auto& pair : ins.exps) {
                std::string text;
                for (const UDFS_exp_t& e : def.exps)
                    if (e.exp == pair.first) text = e.text;
                ps.push_back(text);
                const TRX::EXP_expression* copy = EXP::of_tag(pair.second);
                vs.push_back(copy ? copy->formula : std::string());
            }
        }
        for (size_t i = 1; d && i + 1 < d->texts.size(); i += 2) {
            ps.push_back(d->texts[i]);
            const tag_t exp = EXP::find(part, d->texts[i + 1]);
            if (!exp) {
                // No expression of that name: no value.
                if (MACH__checking_level >= 1) ERROR_assertion_failed(kParmsDataFile, __LINE__, "exp != NULL");
                vs.emplace_back();
                continue;
            }
            const std::string a = EXP::ask_assignment(exp);
            const size_t eq = a.find('=');
            vs.push_back(eq == std::string::npos ? a : a.substr(eq + 1));
        }
        const int n = static_cast<int>(ps.size());
        *name = SM_string_copy(udf_name.c_str());
        *prompts = static_cast<char**>(SM_alloc((ps.size() + 1) * sizeof(char*)));
        *values = static_cast<char**>(SM_alloc((ps.size() + 1) * sizeof(char*)));
        for (int i = 0; i < n; ++i) {
            (*prompts)[i] = ps[i].empty() ? nullptr : SM_string_copy(ps[i].c_str());
            (*values)[i] = vs[i].empty() ? nullptr : SM_string_copy(vs[i].c_str());
        }
        *count = n;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_symb_thread_parms(zy_tag_t feature, ZY_MODL_symb_thread_data_p_t data) {
    ZY_TRACE("ZY_MODL_ask_symb_thread_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY {
        const FEAT_record* f = nullptr;
        const FEAT_record_data* d = nullptr;
        if (const int rc = parms_data_record(feature, "SYMB_THREAD", &f, &d)) return rc;
        const std::vector<tag_t>& faces = parms_data_set(*f, *d, 0);
        const tag_t cyl = faces.size() > 0 ? faces[0] : NULL_TAG, start = faces.size() > 1 ? faces[1] : NULL_TAG;
        data->cyl_face = parms_data_face_ref(cyl);
        // The previous level takes the start object through its face
        // reference as well: only a face is answered there.
        data->start_face = zy::at_level(zy::Level::Previous) ? parms_data_face_ref(start) : start;
        for (int i = 0; i < 3; ++i) data->axis_direction[i] = parms_data_double(*d, i);
        data->value_1 = parms_data_int(*d, 6);
        data->value_2 = parms_data_int(*d, 3);
        data->value_3 = parms_data_int(*d, 5);
        data->value_4 = parms_data_int(*d, 1);
        data->value_5 = parms_data_int(*d, 4);
        if (!f->sizes.empty()) data->expression_1 = parms_data_is_constant(f->sizes[0]) ? SM_string_copy("")
                                                                                           : parms_data_assignment(*f, 0);
        data->text_1 = parms_data_bounded(parms_data_text(*d, 0));
        data->text_2 = parms_data_bounded(parms_data_text(*d, 1));
        data->text_3 = parms_data_bounded(parms_data_text(*d, 2));
        data->expression_4 = parms_data_assignment(*f, 3);
        data->expression_5 = parms_data_assignment(*f, 4);
        data->expression_6 = parms_data_assignment(*f, 5);
        data->expression_2 = parms_data_assignment(*f, 1);
        data->expression_3 = parms_data_assignment(*f, 2);
        return 0;
    }
    ZY_CATCH;
}
