// Face blends: the preset record, the two creations (a feature or the blend
// faces alone; a feature from law objects), the two inquiries and the
// values of the three radius laws.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/face_blend.h"
#include "host/feat/feat.h"
#include "host/feat/srfc.h"
#include "host/law/law.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/so/collector.h"
#include "host/text/ustring.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "host/undo/under_mark.h"
#include "zy_frame.h"
#include "zy_list_internal.h"
#include "zy_modl.h"
#include "zy_modl_face_blend.h"
#include "zy_modl_law_internal.h"

namespace {

constexpr int kFblendRadiusType = 671032;
constexpr int kFblendTrim = 671033;
constexpr int kFblendWall = 671034;
constexpr int kFblendRadius = 671035;
constexpr int kFblendObjects = 671036;
constexpr int kFblendAux = 671037;
constexpr int kFblendTolerance = 670403;
constexpr int kFblendNoLaw = 671128;
constexpr int kFblendNoFeature = 875179;
constexpr int kFblendNotFaceBlend = 875033;
const char* const kFblendSource = "zy_modl_face_blend";
const char* const kFblendPresetRadius = "0.25";

// Host trim codes by trim option.
constexpr int kFblendTrimCodes[8] = {0, 7, 9, 2, 3, 6, 5, 4};
// The host's radius-form flags and method by radius type.
struct FblendRadiusCodes {
    int form1, form2, method;
};
constexpr FblendRadiusCodes kFblendRadiusCodes[9] = {{0, 0, 0}, {0, 0, 2}, {0, 0, 1}, {1, 0, 3}, {1, 0, 4},
                                                     {0, 1, 2}, {0, 3, 2}, {1, 1, 5}, {1, 1, 6}};

[[noreturn]] void fblend_raise(int code, const char* message) { ERROR_raise(kFblendSource, __LINE__, code, "%s", message); }

char* fblend_tolerance_buffer() {
    static char buffer[133];
    return buffer;
}
// The texts the inquiries hand back, kept until the next inquiry.
std::string& fblend_asked_text(int which) {
    static auto* texts = new std::string[2];
    return texts[which];
}

int fblend_type_of(zy_tag_t t) {
    int type = 0, subtype = 0;
    RM_ask_entity_type_and_subtype(t, &type, &subtype);
    return type;
}

// The value of a value or expression text in the work part ("name=formula"
// reads the formula); raises the expression service's code.
double fblend_value(const char* text) {
    std::string s = text ? text : "";
    const size_t eq = s.find('=');
    if (eq != std::string::npos) s = s.substr(eq + 1);
    return EXP::evaluate(CONTEXT_ask_work_part(), s);
}

// A wall's items into the host data: one collector alone (671033 beside
// other items), faces and bodies (671034 for anything else, after the
// remaining items have been looked at; for a face of a collector that is
// no face).
void fblend_wall(const zy_tag_t* items, int count, int w, BLEF_ui_data* d) {
    if (!items || count <= 0) fblend_raise(kFblendWall, "A wall has no faces");
    bool wrong = false;
    for (int i = 0; i < count; ++i) {
        int type = 0, subtype = 0;
        RM_ask_entity_type_and_subtype(items[i], &type, &subtype);
        if (type == SC_collector_type && SC_is_collector(items[i])) {
            if (count != 1) fblend_raise(kFblendTrim, "A face collector must be the wall's only item");
            for (tag_t face : SC_ask_faces(items[i]))
                if (!OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(face))) fblend_raise(kFblendWall, "Not a face");
            d->wall_collectors[w] = items[i];
        } else if (type == 70 && (subtype == 0 || subtype == TOPO_face_subtype)) {
            d->walls[w].push_back(items[i]);
        } else {
            wrong = true;
        }
    }
    if (wrong) fblend_raise(kFblendWall, "A wall item is no face or body");
}

// Objects of a radius type: a face collector only alone.
void fblend_objects(const zy_tag_t* objects, int count, std::vector<tag_t>* out) {
    out->clear();
    for (int i = 0; i < count; ++i) {
        if (fblend_type_of(objects[i]) == SC_collector_type && count != 1)
            fblend_raise(kFblendTrim, "A face collector must be the only object");
        out->push_back(objects[i]);
    }
}

// A law record as host law data.  A value text (kind 0) becomes a constant
// law of it; laws 2 and 3 lose their spine.
void fblend_law(const ZY_MODL_parm* parm, int k, BLEF_ui_data* d) {
    ZY_MODL_parm constant;
    ZY_MODL_law law;
    if (parm->kind == 0) {
        std::memset(&law, 0, sizeof law);
        law.type = 0;
        std::memcpy(law.defined_by.values.start_value, parm->defined_by.value, ZY_MODL_LAW_TEXT_SIZE);
        law.defined_by.values.start_value[ZY_MODL_LAW_TEXT_SIZE - 1] = '\0';
        constant.kind = 2;
        constant.defined_by.law = &law;
        parm = &constant;
    }
    TRX::UString value;
    std::unique_ptr<MODL_law_t_data> data;
    ZY_MODL__convert_law_parm(parm, &value, &data);
    if (!data) fblend_raise(kFblendTrim, "Missing law");
    if (k > 0) data->spine.clear();
    d->laws[k] = *data;
    d->law_given[k] = true;
}

void fblend_limits(const ZY_MODL_face_blend_limits_t* limits, BLEF_ui_data* d) {
    d->limit_given[0] = limits->limit1_given != 0;
    d->limit_given[1] = limits->limit2_given != 0;
    d->limit_given[2] = limits->limit3_given != 0;
    std::memcpy(d->limits[0], limits->limit1, sizeof limits->limit1);
    std::memcpy(d->limits[1], limits->limit2, sizeof limits->limit2);
    std::memcpy(d->limits[2], limits->limit3, sizeof limits->limit3);
}

// Runs `body` under an undo mark without name: rolled back when it fails,
// the mark deleted in every case.
template <class Body>
int fblend_under_mark(Body&& body) {
    return UNDO_run_all_or_nothing(body, 1);
}

// The flags both creations store alike (1, 2 and 4 inverted).
void fblend_flags(const ZY_MODL_face_blend_t& r, BLEF_ui_data* d) {
    d->flags[0] = r.flag1 == 0 ? 1 : 0;
    d->flags[1] = r.flag2 == 0 ? 1 : 0;
    d->flags[2] = r.flag3;
    d->flags[3] = r.flag4 == 0 ? 1 : 0;
}

// The steps of ZY_MODL_create_face_blend; 0 or the code.
int fblend_create(const ZY_MODL_face_blend_t& r, const ZY_MODL_face_blend_limits_t* limits, zy_tag_t* feature,
                  int* num_blend_faces, int* num_faces, zy_tag_t** faces) {
    BLEF_ui_data d;
    fblend_flags(r, &d);
    d.flags[4] = r.flag5;
    d.flags[5] = r.flag6;
    if (!r.wall1_faces || r.num_wall1_faces <= 0 || !r.wall2_faces || r.num_wall2_faces <= 0)
        return kFblendWall;
    if (r.radius_type < 0 || r.radius_type > 8) return kFblendRadiusType;
    if (r.trim_option < 0 || r.trim_option > 7) return kFblendTrim;
    fblend_wall(r.wall1_faces, r.num_wall1_faces, 0, &d);
    fblend_wall(r.wall2_faces, r.num_wall2_faces, 1, &d);
    d.trim_code = kFblendTrimCodes[r.trim_option];
    if (r.aux_object) {
        d.aux_object = r.aux_object;
        d.aux_count = r.aux_count;
    }
    const FblendRadiusCodes codes = kFblendRadiusCodes[r.radius_type];
    d.radius_forms[0] = codes.form1;
    d.radius_forms[1] = codes.form2;
    d.radius_method = codes.method;
    if (r.objects1 && r.num_objects1 > 0) {
        fblend_objects(r.objects1, r.num_objects1, &d.objects1);
        d.objects1_group = (r.radius_type == 3 || r.radius_type == 4) && r.flag4 == 0 ? 1 : 0;
    } else if (r.radius_type == 2 || r.radius_type == 7 || r.radius_type == 8) {
        return kFblendTrim;
    }
    if (r.radius_type == 7 || r.radius_type == 8) {
        if (!r.objects2 || r.num_objects2 <= 0) return kFblendTrim;
        fblend_objects(r.objects2, r.num_objects2, &d.objects2);
    }
    // The tolerance: a value not below 0.
    const char* tolerance = r.tolerance ? r.tolerance : fblend_tolerance_buffer();
    double value = 0;
    try {
        value = fblend_value(tolerance);
    } catch (const TRX::Error::Exception&) {
        return kFblendTolerance;
    }
    if (!std::isfinite(value) || value < 0) return kFblendTolerance;
    d.tolerance = tolerance;
    const ZY_MODL_parm* const* laws = r.laws;
    auto law = [&](int k) -> const ZY_MODL_parm* { return laws ? laws[k] : nullptr; };
    switch (codes.method) {
    case 0: {
        const char* radius = r.radius ? r.radius : kFblendPresetRadius;
        try {
            value = fblend_value(radius);
        } catch (const TRX::Error::Exception&) {
            return kFblendRadius;
        }
        if (!std::isfinite(value) || value <= 0) return kFblendRadius;
        d.radius = radius;
        break;
    }
    case 1: break;
    case 2:
        if (!law(0)) return kFblendRadius;
        fblend_law(law(0), 0, &d);
        break;
    default: {
        const int needed = codes.method == 3 ? 3 : codes.method == 5 ? 1 : 2;
        if (codes.method == 3 && !law(2)) return kFblendTrim;
        for (int k = 0; k < needed; ++k) {
            if (!law(k)) return kFblendTrim;
            fblend_law(law(k), k, &d);
        }
    }
    }
    bool faces_only = false;
    if (limits && d.trim_code != 0 && d.trim_code != 7 && d.trim_code != 9 && d.trim_code != 2) {
        fblend_limits(limits, &d);
        faces_only = d.limit_given[0] || d.limit_given[1] || d.limit_given[2];
    }
    if (!faces_only) return BLEF_create_feature(d, feature);
    tag_t sheet = 0;
    std::vector<tag_t> made;
    if (int rc = BLEF_create_blend(d, &sheet, &made)) return rc;
    // The face array is sized by the sheet's faces; the blend faces fill
    // its first entries, never more than it holds.
    const std::vector<tag_t>& all = TOPO_ask_body(sheet).faces;
    if (num_blend_faces) *num_blend_faces = static_cast<int>(made.size());
    if (faces && num_faces && !all.empty()) {
        std::vector<zy_tag_t> out(all.begin(), all.end());
        for (size_t i = 0; i < made.size() && i < out.size(); ++i) out[i] = made[i];
        *faces = zy::make_tag_array(out);
        *num_faces = static_cast<int>(out.size());
    }
    return 0;
}

// The steps of ZY_MODL_create_blend_faces; 0 or the code.
int fblend_create_faces(const ZY_MODL_face_blend_t& r, const ZY_MODL_face_blend_limits_t* limits, zy_tag_t* feature) {
    BLEF_ui_data d;
    fblend_flags(r, &d);
    d.flags[4] = r.flag5 == 1 ? 1 : 0;
    d.flags[5] = 0;
    if (!r.wall1_faces || r.num_wall1_faces <= 0 || !r.wall2_faces || r.num_wall2_faces <= 0)
        return kFblendWall;
    if (r.radius_type < 0 || r.radius_type > 5) return kFblendTrim;
    if (r.trim_option < 0 || r.trim_option > 7) return kFblendTrim;
    fblend_wall(r.wall1_faces, r.num_wall1_faces, 0, &d);
    fblend_wall(r.wall2_faces, r.num_wall2_faces, 1, &d);
    d.trim_code = kFblendTrimCodes[r.trim_option];
    if (r.aux_count != 0 && !r.aux_object) return kFblendAux;
    d.aux_count = r.aux_count;
    d.aux_object = r.aux_object;
    static const int forms[6][2] = {{0, 0}, {0, 0}, {0, 0}, {1, 0}, {1, 0}, {0, 1}};
    d.radius_forms[0] = forms[r.radius_type][0];
    d.radius_forms[1] = forms[r.radius_type][1];
    if (r.radius_type == 5) return kFblendTrim;
    const char* tolerance = r.tolerance ? r.tolerance : fblend_tolerance_buffer();
    try {
        fblend_value(tolerance);
    } catch (const TRX::Error::Exception&) {
        return kFblendTolerance;
    }
    d.tolerance = tolerance;
    auto law_object = [&](int k) -> const TRX::MODL_law* {
        if (!r.law_objects || !LAW_is_live(r.law_objects[k])) return nullptr;
        return &LAW_checked(r.law_objects[k]);
    };
    if (r.objects1 && r.num_objects1 <= 0 && r.radius_type <= 2) return kFblendObjects;
    switch (r.radius_type) {
    case 0: {
        const char* radius = r.radius ? r.radius : kFblendPresetRadius;
        try {
            fblend_value(radius);
        } catch (const TRX::Error::Exception&) {
            return kFblendRadius;
        }
        d.radius = radius;
        d.radius_method = 0;
        break;
    }
    case 1:
        if (!law_object(0)) return kFblendTrim;
        d.laws[0] = law_object(0)->data;
        d.law_given[0] = true;
        d.radius_method = 2;
        break;
    case 2:
        if (!r.objects1) return kFblendObjects;
        d.radius_method = 1;
        break;
    default: {
        // 3: all three law objects; 4: the first two and not the third.
        const bool third = law_object(2) != nullptr;
        if (!law_object(0) || !law_object(1) || third != (r.radius_type == 3) || r.objects1) return kFblendTrim;
        for (int k = 0; k < (third ? 3 : 2); ++k) {
            d.laws[k] = law_object(k)->data;
            if (k > 0) d.laws[k].spine.clear();
            d.law_given[k] = true;
        }
        d.radius_method = r.radius_type;
    }
    }
    if (r.objects1 && r.num_objects1 > 0 && r.radius_type <= 2) fblend_objects(r.objects1, r.num_objects1, &d.objects1);
    if (limits) fblend_limits(limits, &d);
    return BLEF_create_feature(d, feature);
}

// The feature of the inquiries and the law values.
FEAT_record* fblend_feature(zy_tag_t feature) {
    if (!feature) fblend_raise(kFblendNoFeature, "No feature given");
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!BLEF_is_face_blend(f)) fblend_raise(kFblendNotFaceBlend, "The feature is no face blend");
    return f;
}

zy_tag_t* fblend_array(const std::vector<tag_t>& tags, int* count) {
    *count = static_cast<int>(tags.size());
    return tags.empty() ? nullptr : zy::make_tag_array(std::vector<zy_tag_t>(tags.begin(), tags.end()));
}

// One law of the host data as a new record: a law 2 or 3 that is a
// constant without spine comes back as its value text.
ZY_MODL_parm* fblend_law_record(const BLEF_ui_data& d, int k) {
    auto* parm = static_cast<ZY_MODL_parm*>(SM_alloc(sizeof(ZY_MODL_parm)));
    std::memset(parm, 0, sizeof *parm);
    const MODL_law_t_data& law = d.laws[k];
    try {
        if (k > 0 && law.kind == 1 && law.spine.empty()) {
            parm->kind = 0;
            zy::law_copy_text(zy::law_value_text(law.value_exps.empty() ? 0 : law.value_exps[0],
                                                 law.values.empty() ? 0.0 : law.values[0]),
                              parm->defined_by.value);
        } else if (k > 0 && (law.kind == 4 || law.kind == 6) && law.spine.empty() && d.law_given[0]) {
            MODL_law_t_data lent = law;
            lent.spine = d.laws[0].spine;
            ZY_MODL__convert_law_1(0, &lent, parm);
        } else {
            ZY_MODL__convert_law_1(0, &law, parm);
        }
    } catch (...) {
        SM_free(parm);
        throw;
    }
    return parm;
}

int fblend_ask(zy_tag_t feature, ZY_MODL_face_blend_t* r, ZY_MODL_face_blend_limits_t* limits, bool collector_form) {
    const FEAT_record* f = fblend_feature(feature);
    ZY_CHECK_ARG(r != nullptr, 2);
    BLEF_ui_data d;
    BLEF_load_ui_data_from_parms(*f, &d);
    const int stored = BLEF_stored_trim_code(*f);
    d.trim_code = stored == 1 || stored == 8 || stored == 10 ? stored - 1 : stored;
    int trim_option = -1, radius_type = -1;
    for (int i = 0; i < 8; ++i)
        if (kFblendTrimCodes[i] == d.trim_code) trim_option = i;
    for (int i = 0; i < 9; ++i) {
        const FblendRadiusCodes& c = kFblendRadiusCodes[i];
        if (c.form1 == d.radius_forms[0] && c.form2 == d.radius_forms[1] && c.method == d.radius_method) radius_type = i;
    }
    if (trim_option < 0 || radius_type < 0) return kFblendTrim;
    if ((radius_type == 7 || radius_type == 8) && d.objects2.empty()) return kFblendTrim;
    ZY_MODL_face_blend_t out;
    ZY_MODL_init_face_blend_data(&out);
    ZY_MODL_parm** laws = nullptr;
    try {
        std::vector<tag_t> walls[2];
        for (int w = 0; w < 2; ++w) {
            if (d.wall_collectors[w] && collector_form) {
                walls[w] = {d.wall_collectors[w]};
                continue;
            }
            if (d.wall_collectors[w]) walls[w] = SC_ask_faces(d.wall_collectors[w]);
            walls[w].insert(walls[w].end(), d.walls[w].begin(), d.walls[w].end());
        }
        out.wall1_faces = fblend_array(walls[0], &out.num_wall1_faces);
        out.wall2_faces = fblend_array(walls[1], &out.num_wall2_faces);
        std::vector<tag_t> objects1 = d.objects1;
        if (!collector_form && objects1.size() == 1 && SC_is_collector(objects1[0]))
            objects1 = SC_ask_faces(objects1[0]);
        out.objects1 = fblend_array(objects1, &out.num_objects1);
        out.objects2 = fblend_array(d.objects2, &out.num_objects2);
        laws = static_cast<ZY_MODL_parm**>(SM_alloc(3 * sizeof(ZY_MODL_parm*)));
        for (int k = 0; k < 3; ++k) laws[k] = nullptr;
        for (int k = 0; k < 3; ++k)
            if (d.law_given[k]) laws[k] = fblend_law_record(d, k);
    } catch (...) {
        SM_free(out.wall1_faces);
        SM_free(out.wall2_faces);
        SM_free(out.objects1);
        SM_free(out.objects2);
        if (laws)
            for (int k = 0; k < 3; ++k)
                if (laws[k]) {
                    ZY_MODL__free_law_parm(laws[k]);
                    SM_free(laws[k]);
                }
        SM_free(laws);
        throw;
    }
    out.laws = laws;
    out.flag1 = static_cast<char>(d.flags[0] == 0 ? 1 : 0);
    out.flag2 = static_cast<char>(d.flags[1] == 0 ? 1 : 0);
    out.flag3 = static_cast<char>(d.flags[2]);
    out.flag4 = static_cast<char>(d.flags[3] == 0 ? 1 : 0);
    out.flag5 = static_cast<char>(d.flags[4]);
    out.flag6 = static_cast<char>(d.flags[5]);
    out.aux_object = d.aux_object;
    out.aux_count = d.aux_count;
    out.trim_option = trim_option;
    out.radius_type = radius_type;
    fblend_asked_text(0) = d.tolerance;
    out.tolerance = const_cast<char*>(fblend_asked_text(0).c_str());
    if (d.radius_exp) {
        fblend_asked_text(1) = d.radius;
        out.radius = const_cast<char*>(fblend_asked_text(1).c_str());
    }
    *r = out;
    if (limits) {
        std::memset(limits, 0, sizeof *limits);
        limits->limit1_given = d.limit_given[0];
        limits->limit2_given = d.limit_given[1];
        limits->limit3_given = d.limit_given[2];
        if (d.limit_given[0]) std::memcpy(limits->limit1, d.limits[0], sizeof limits->limit1);
        if (d.limit_given[1]) std::memcpy(limits->limit2, d.limits[1], sizeof limits->limit2);
        if (d.limit_given[2]) std::memcpy(limits->limit3, d.limits[2], sizeof limits->limit3);
    }
    return 0;
}

int fblend_ask_values(zy_tag_t feature, int which, double** values, int* count) {
    const FEAT_record* f = fblend_feature(feature);
    ZY_CHECK_ARG(values != nullptr, 2);
    ZY_CHECK_ARG(count != nullptr, 3);
    std::vector<double> v;
    if (int rc = BLEF_ask_law_values(*f, which, &v)) return rc;
    *values = static_cast<double*>(SM_alloc(v.size() * sizeof(double)));
    std::memcpy(*values, v.data(), v.size() * sizeof(double));
    *count = static_cast<int>(v.size());
    return 0;
}

int fblend_set_values(zy_tag_t feature, int which, const double* values, int count) {
    FEAT_record* f = fblend_feature(feature);
    if (count <= 0 || !values) return kFblendNoLaw;
    return BLEF_set_law_values(f, which, std::vector<double>(values, values + count));
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK void ZY_MODL_init_face_blend_data(ZY_MODL_face_blend_t* data) {
    ZY_TRACE("ZY_MODL_init_face_blend_data");
    if (!data) return;
    std::memset(data, 0, sizeof *data);
    data->flag4 = 1;
    data->flag5 = 1;
    std::snprintf(fblend_tolerance_buffer(), 133, "%.15g", srfc1().distance);
    data->tolerance = fblend_tolerance_buffer();
    data->radius = const_cast<char*>(kFblendPresetRadius);
}

ZY_API(cpe) int ZY_MODL_create_face_blend(ZY_MODL_face_blend_t* data, ZY_MODL_face_blend_limits_t* limits,
                                         zy_tag_t* feature, int* num_blend_faces, int* reserved, int* num_faces,
                                         zy_tag_t** faces) {
    ZY_TRACE("ZY_MODL_create_face_blend");
    if (feature) *feature = NULL_TAG;
    if (num_blend_faces) *num_blend_faces = 0;
    if (reserved) *reserved = 0;
    if (num_faces) *num_faces = 0;
    if (faces) *faces = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 1);
    ZY_CHECK_ARG(feature != nullptr, 3);
    ZY_TRY {
        return fblend_under_mark(
            [&] { return fblend_create(*data, limits, feature, num_blend_faces, num_faces, faces); });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_create_blend_faces(ZY_MODL_face_blend_t* data, ZY_MODL_face_blend_limits_t* limits,
                                          zy_tag_t* feature, int* reserved1, int* reserved2, int* reserved3,
                                          int* reserved4) {
    ZY_TRACE("ZY_MODL_create_blend_faces");
    if (feature) *feature = NULL_TAG;
    for (int* r : {reserved1, reserved2, reserved3, reserved4})
        if (r) *r = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 1);
    ZY_CHECK_ARG(feature != nullptr, 3);
    ZY_TRY {
        return fblend_under_mark([&] { return fblend_create_faces(*data, limits, feature); });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_blend_face_data(zy_tag_t feature, ZY_MODL_face_blend_t* data,
                                           ZY_MODL_face_blend_limits_t* limits) {
    ZY_TRACE("ZY_MODL_ask_blend_face_data");
    ZY_CHECK_INIT();
    ZY_TRY {
        return fblend_ask(feature, data, limits, false);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_blend_face_data1(zy_tag_t feature, ZY_MODL_face_blend_t* data,
                                            ZY_MODL_face_blend_limits_t* limits) {
    ZY_TRACE("ZY_MODL_ask_blend_face_data1");
    ZY_CHECK_INIT();
    ZY_TRY {
        return fblend_ask(feature, data, limits, true);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_face_blend_law_radii(zy_tag_t feature, double** values, int* count) {
    ZY_TRACE("ZY_MODL_ask_face_blend_law_radii");
    if (values) *values = nullptr;
    if (count) *count = 0;
    ZY_CHECK_INIT();
    ZY_TRY {
        return fblend_ask_values(feature, 0, values, count);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_set_face_blend_law_radii(zy_tag_t feature, double* values, int count) {
    ZY_TRACE("ZY_MODL_set_face_blend_law_radii");
    ZY_CHECK_INIT();
    ZY_TRY {
        return fblend_set_values(feature, 0, values, count);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_face_blend_law_range1_radii(zy_tag_t feature, double** values, int* count) {
    ZY_TRACE("ZY_MODL_ask_face_blend_law_range1_radii");
    if (values) *values = nullptr;
    if (count) *count = 0;
    ZY_CHECK_INIT();
    ZY_TRY {
        return fblend_ask_values(feature, 1, values, count);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_set_face_blend_law_range1_radii(zy_tag_t feature, double* values, int count) {
    ZY_TRACE("ZY_MODL_set_face_blend_law_range1_radii");
    ZY_CHECK_INIT();
    ZY_TRY {
        return fblend_set_values(feature, 1, values, count);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_face_blend_law_range2_radii(zy_tag_t feature, double** values, int* count) {
    ZY_TRACE("ZY_MODL_ask_face_blend_law_range2_radii");
    if (values) *values = nullptr;
    if (count) *count = 0;
    ZY_CHECK_INIT();
    ZY_TRY {
        return fblend_ask_values(feature, 2, values, count);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_set_face_blend_law_range2_radii(zy_tag_t feature, double* values, int count) {
    ZY_TRACE("ZY_MODL_set_face_blend_law_range2_radii");
    ZY_CHECK_INIT();
    ZY_TRY {
        return fblend_set_values(feature, 2, values, count);
    }
    ZY_CATCH;
}
