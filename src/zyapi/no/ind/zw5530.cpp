// Legacy dimensions: linear (zq5530, zy5530), perpendicular (zq5531,
// zy5531), angular (zq5532, zy5532), circular (zq5533, zy5533) and
// concentric circles (zq5534, zy5534).  Each pair shares one body; the text
// becomes three packed texts (zy__split_dimension_text for C strings,
// zy0553 for fixed-length text), and the body hands the objects'
// associations, the texts and the origin to the host's dimension factory of
// the kind: the dimension is the same measured, associative annotation as
// the drafting module's, measured again at every update.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/annot/annot_dimension.h"
#include "host/annot/centerline.h"
#include "host/curve/curve.h"
#include "host/display/display.h"
#include "host/drafting/drafting.h"
#include "host/legacy/text_pack.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/text/text.h"
#include "host/update/update.h"
#include "zy_drf_text.h"
#include "zy_legacy_drf.h"
#include "zy_legacy_drf_internal.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_view.h"
#include "zy_level.h"

namespace {

// Host association parameters of an end.
constexpr int kZw5530Start = 0;
constexpr int kZw5530End = 100;

// The three packed texts of one call: a count word and its buffer each.
struct Zw5530Texts {
    int32_t main[zy::ldrf::kMainWords + 1] = {};
    int32_t appended[zy::ldrf::kLineWords + 1] = {};
    int32_t more[zy::ldrf::kLineWords + 1] = {};
};

// The texts of a zq routine; false when they cannot be packed (a line
// without its terminator, or more than the buffers hold).
bool zw5530_texts_c(const char* main_text, int n, char appended[][133], Zw5530Texts* t) {
    return zy__split_dimension_text(main_text, n, appended, t->main, zy::ldrf::kMainWords, t->appended, t->more,
                                    zy::ldrf::kLineWords) == 0;
}

void zw5530_texts_fixed(const char* main_text, const int* n, const char* appended, zy_hidden_len_t main_len,
                        zy_hidden_len_t appended_len, Zw5530Texts* t) {
    zy0553(main_text, n, appended, t->main, t->appended, t->more, main_len, appended_len);
}

// The host factory's texts: the main text (none: the measured value) and
// the appended lines.
struct Zw5530DimData {
    DIM_dim_data_s dim;
    Zw5530DimData() { DIM_init_dim_data(&dim); }
    ~Zw5530DimData() {
        TEXT_free(dim.main_text);
        for (int i = 0; i < dim.num_appended; ++i) TEXT_free(dim.appended[i]);
        SM_free(dim.appended);
    }
    Zw5530DimData(const Zw5530DimData&) = delete;
    Zw5530DimData& operator=(const Zw5530DimData&) = delete;
};

using Zw5530Factory = TRX::ANNOT::Annotation* (*)(const ANN_ASSOC_object_s*, const ANN_ASSOC_object_s*,
                                                   const DIM_dim_data_s&, const ANN_ann_data_s&, int*);

Zw5530Factory zw5530_factory(int subtype) {
    using namespace TRX::Annot;
    switch (subtype) {
        case DIM_subtype_horizontal: return HorizontalDimensionFactory::Legacy;
        case DIM_subtype_vertical: return VerticalDimensionFactory::Legacy;
        case DIM_subtype_parallel: return ParallelDimensionFactory::Legacy;
        case DIM_subtype_cylindrical: return CylinderDimensionFactory::Legacy;
        case DIM_subtype_perpendicular: return PerpendicularDimensionFactory::Legacy;
        case DIM_subtype_arclength: return ArclengthDimensionFactory::Legacy;
        case DIM_subtype_radius: return RadiusDimensionFactory::Legacy;
        case DIM_subtype_diameter: return DiameterDimensionFactory::Legacy;
        case DIM_subtype_hole: return HoleDimensionFactory::Legacy;
        case DIM_subtype_concentric: return ConcentricCircleDimensionFactory::Legacy;
        default: return nullptr;
    }
}

// An arc for the association rule: an arc object, or a solid's edge that
// is circular.
bool zw5530_is_arc(tag_t object, int type) {
    if (type == CURVE_arc_type) return true;
    return type == 70 && k26700(object) == 1;
}

// One object's association of a linear dimension; false when the type is
// out of range or not allowed on the object.
bool zw5530_linear_assoc(tag_t object, int assoc_type, int parm, ANN_ASSOC_object_s* out) {
    int type = 0, subtype = 0;
    RM_ask_entity_type_and_subtype(object, &type, &subtype);
    const bool arc = zw5530_is_arc(object, type);
    switch (assoc_type) {
        case 1: *out = zy::ldrf::association(object, ANN_ASSOC_end_point, parm == 1 ? kZw5530Start : kZw5530End); break;
        case 2:
            if (!arc) return false;
            *out = zy::ldrf::association(object, ANN_ASSOC_arc_centre, 0);
            break;
        case 3:
            if (!arc) return false;
            *out = zy::ldrf::association(object, ANN_ASSOC_arc_point, std::clamp(parm, 0, 100));
            break;
        default: return false;
    }
    // Drafting objects of subtypes 13 to 20 pass their own association.
    if (type == ANN_drafting_type && subtype >= 13 && subtype <= 20) out->type = ANN_ASSOC_passed;
    return true;
}

tag_t zw5530_linear(int kind, tag_t object1, int type1, int parm1, tag_t object2, int type2, int parm2,
                    const Zw5530Texts& t, const double* origin) {
    if (!origin) return NULL_TAG;
    if (!zy::ldrf::on_current_drawing(object1) || !zy::ldrf::on_current_drawing(object2)) return NULL_TAG;
    if (kind < 1 || kind > 4) return NULL_TAG;
    if (!DIM_is_valid_object(object1, 0, ANN_dimension_type, kind, 1) ||
        !DIM_is_valid_object(object2, 0, ANN_dimension_type, kind, 2))
        return NULL_TAG;
    ANN_ASSOC_object_s a1, a2;
    if (!zw5530_linear_assoc(object1, type1, parm1, &a1) || !zw5530_linear_assoc(object2, type2, parm2, &a2))
        return NULL_TAG;
    return zy::ldrf::write_dimension(kind, &a1, &a2, t.main, t.appended, t.more, origin);
}

tag_t zw5531_perpendicular(tag_t object1, tag_t object2, int value1, int value2, const Zw5530Texts& t,
                           const double* origin) {
    if (!origin) return NULL_TAG;
    if (!zy::ldrf::on_current_drawing(object1) || !zy::ldrf::on_current_drawing(object2)) return NULL_TAG;
    if (!DIM_is_valid_object(object1, 0, ANN_dimension_type, DIM_subtype_perpendicular, 1) ||
        !DIM_is_valid_object(object2, 0, ANN_dimension_type, DIM_subtype_perpendicular, 2))
        return NULL_TAG;
    // The host reads the two values as the ends of the two objects.
    const ANN_ASSOC_object_s a1 = zy::ldrf::association(object1, ANN_ASSOC_end_point, value1 == 1 ? kZw5530Start : kZw5530End);
    const ANN_ASSOC_object_s a2 = zy::ldrf::association(object2, ANN_ASSOC_end_point, value2 == 1 ? kZw5530Start : kZw5530End);
    return zy::ldrf::write_dimension(DIM_subtype_perpendicular, &a1, &a2, t.main, t.appended, t.more, origin);
}

tag_t zw5534_concentric(tag_t object1, tag_t object2, const Zw5530Texts& t, const double* origin) {
    if (!origin) return NULL_TAG;
    if (!zy::ldrf::on_current_drawing(object1) || !zy::ldrf::on_current_drawing(object2)) return NULL_TAG;
    // The earliest level's check takes objects of any part.
    const auto valid = zy::at_level(zy::Level::Earliest) ? DIM_is_valid_object : DIM_is_valid_object_for_zyapi;
    if (!valid(object1, 0, ANN_dimension_type, DIM_subtype_concentric, 1) ||
        !valid(object2, 0, ANN_dimension_type, DIM_subtype_concentric, 2))
        return NULL_TAG;
    // The current level readies a record of its own; the earlier levels
    // work on the host's current one.
    ANN_TMP_data own;
    ANN_TMP_data* record = zy::at_level(zy::Level::Current) ? &own : ANN_TMP_ask_current_temp_data();
    ANN_TMP_set_type(record, ANN_dimension_type, DIM_subtype_concentric);
    const ANN_ASSOC_object_s a1 = zy::ldrf::association(object1, ANN_ASSOC_arc_centre, 0);
    const ANN_ASSOC_object_s a2 = zy::ldrf::association(object2, ANN_ASSOC_arc_centre, 0);
    return zy::ldrf::write_dimension(DIM_subtype_concentric, &a1, &a2, t.main, t.appended, t.more, origin);
}

void zw5530_store(zy_tag_t* dimension, tag_t made) {
    if (dimension) *dimension = made;
}

}  // namespace

namespace zy {
namespace ldrf {

ANN_ASSOC_object_s association(tag_t object, int type, int modifier) {
    ANN_ASSOC_object_s a;
    ANN_ASSOC_init_assoc_object(&a);
    a.object = object;
    a.type = type;
    a.modifier = modifier;
    return a;
}

bool on_current_drawing(tag_t object) { return DWG_ask_current_drawing() == NULL_TAG || DWG_is_object_on_drawing(object); }

tag_t write_dimension(int subtype, const ANN_ASSOC_object_s* object1, const ANN_ASSOC_object_s* object2,
                      const int32_t* text1, const int32_t* text2, const int32_t* text3, const double origin[3]) {
    Zw5530DimData data;
    const std::vector<std::string> main = unpack(text1, kMainWords, false);
    if (!main.empty() && !main.front().empty()) data.dim.main_text = TEXT_create_string(main.front().c_str());
    std::vector<std::string> appended = unpack(text2, kLineWords, false);
    for (const std::string& line : unpack(text3, kLineWords, false)) appended.push_back(line);
    if (!appended.empty()) {
        const size_t n = std::min<size_t>(appended.size(), ANN_max_texts - 1);
        data.dim.appended = static_cast<TEXT_s**>(SM_alloc(sizeof(TEXT_s*) * n));
        std::memset(data.dim.appended, 0, sizeof(TEXT_s*) * n);
        for (size_t i = 0; i < n; ++i) {
            data.dim.appended[i] = TEXT_create_string(appended[i].c_str());
            data.dim.num_appended = static_cast<int>(i + 1);
        }
    }
    data.dim.radius_type = ANN_GBL_ask_radius_dim_type();
    ANN_ann_data_s ann;
    ANN_init_ann_data(&ann);
    std::memcpy(ann.origin, origin, sizeof ann.origin);
    tag_t made = NULL_TAG;
    if (subtype == DIM_subtype_angular_minor || subtype == DIM_subtype_angular_major) {
        if (DIM_ANG_create_dimension(subtype == DIM_subtype_angular_minor ? 1 : 2, object1, object2, data.dim, ann,
                                     &made) != 0)
            made = NULL_TAG;
    } else if (Zw5530Factory factory = zw5530_factory(subtype)) {
        int code = 0;
        TRX::ANNOT::Annotation* a = factory(object1, object2, data.dim, ann, &code);
        made = code == 0 && a ? a->Tag() : NULL_TAG;
    }
    if (made == NULL_TAG) return NULL_TAG;
    if (UPDATE_is_entity_logged(made)) UPDATE_do_update();
    const int flag = 1;
    zy__regen_object(&flag, &made);
    return made;
}

}  // namespace ldrf
}  // namespace zy

ZY_API(cpe) void zq5530(int kind, zy_tag_t object1, int assoc_type1, int assoc_parm1, zy_tag_t object2,
                        int assoc_type2, int assoc_parm2, const char* main_text, int num_appended,
                        char appended[][133], double origin[3], zy_tag_t* dimension) {
    ZY_LEGACY_VOID(zq5530, traced, no_init_test, no_handler, not_retiring) {
        zw5530_store(dimension, NULL_TAG);
        Zw5530Texts t;
        if (!dimension || !zw5530_texts_c(main_text, num_appended, appended, &t)) return;
        *dimension = zw5530_linear(kind, object1, assoc_type1, assoc_parm1, object2, assoc_type2, assoc_parm2, t, origin);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zq5531(zy_tag_t object1, zy_tag_t object2, int value1, int value2, const char* main_text,
                        int num_appended, char appended[][133], double origin[3], zy_tag_t* dimension) {
    ZY_LEGACY_VOID(zq5531, traced, no_init_test, no_handler, not_retiring) {
        zw5530_store(dimension, NULL_TAG);
        Zw5530Texts t;
        if (!dimension || !zw5530_texts_c(main_text, num_appended, appended, &t)) return;
        *dimension = zw5531_perpendicular(object1, object2, value1, value2, t, origin);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zq5532(int kind, zy_tag_t object1, int end1, zy_tag_t object2, int end2, const char* main_text,
                        int num_appended, char appended[][133], double origin[3], zy_tag_t* dimension) {
    ZY_LEGACY_VOID(zq5532, traced, no_init_test, no_handler, not_retiring) {
        zw5530_store(dimension, NULL_TAG);
        Zw5530Texts t;
        if (!dimension || !origin || !zw5530_texts_c(main_text, num_appended, appended, &t)) return;
        zy__create_angular_dimension(&kind, &object1, &end1, &object2, &end2, t.main, t.appended, t.more, origin,
                                     dimension);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zq5533(int kind, zy_tag_t object, const char* main_text, int num_appended, char appended[][133],
                        double origin[3], zy_tag_t* dimension) {
    ZY_LEGACY_VOID(zq5533, traced, no_init_test, no_handler, not_retiring) {
        zw5530_store(dimension, NULL_TAG);
        Zw5530Texts t;
        if (!dimension || !origin || !zw5530_texts_c(main_text, num_appended, appended, &t)) return;
        zy__create_circular_dimension(&kind, &object, t.main, t.appended, t.more, origin, dimension);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zq5534(zy_tag_t object1, zy_tag_t object2, const char* main_text, int num_appended,
                        char appended[][133], double origin[3], zy_tag_t* dimension) {
    ZY_LEGACY_VOID(zq5534, traced, no_init_test, no_handler, not_retiring) {
        zw5530_store(dimension, NULL_TAG);
        Zw5530Texts t;
        if (!dimension || !zw5530_texts_c(main_text, num_appended, appended, &t)) return;
        *dimension = zw5534_concentric(object1, object2, t, origin);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5530(const int* kind, const zy_tag_t* object1, const int* assoc_type1, const int* assoc_parm1,
                        const zy_tag_t* object2, const int* assoc_type2, const int* assoc_parm2,
                        const char* main_text, const int* num_appended, const char* appended,
                        const double origin[3], zy_tag_t* dimension, zy_hidden_len_t main_len,
                        zy_hidden_len_t appended_len) {
    ZY_LEGACY_VOID(zy5530, untraced, no_init_test, no_handler, not_retiring) {
        zw5530_store(dimension, NULL_TAG);
        if (!dimension || !kind || !object1 || !assoc_type1 || !assoc_parm1 || !object2 || !assoc_type2 ||
            !assoc_parm2)
            return;
        Zw5530Texts t;
        zw5530_texts_fixed(main_text, num_appended, appended, main_len, appended_len, &t);
        *dimension = zw5530_linear(*kind, *object1, *assoc_type1, *assoc_parm1, *object2, *assoc_type2,
                                   *assoc_parm2, t, origin);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5531(const zy_tag_t* object1, const zy_tag_t* object2, const int* value1, const int* value2,
                        const char* main_text, const int* num_appended, const char* appended,
                        const double origin[3], zy_tag_t* dimension, zy_hidden_len_t main_len,
                        zy_hidden_len_t appended_len) {
    ZY_LEGACY_VOID(zy5531, untraced, no_init_test, no_handler, not_retiring) {
        zw5530_store(dimension, NULL_TAG);
        if (!dimension || !object1 || !object2 || !value1 || !value2) return;
        Zw5530Texts t;
        zw5530_texts_fixed(main_text, num_appended, appended, main_len, appended_len, &t);
        *dimension = zw5531_perpendicular(*object1, *object2, *value1, *value2, t, origin);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5532(const int* kind, const zy_tag_t* object1, const int* end1, const zy_tag_t* object2,
                        const int* end2, const char* main_text, const int* num_appended, const char* appended,
                        const double origin[3], zy_tag_t* dimension, zy_hidden_len_t main_len,
                        zy_hidden_len_t appended_len) {
    ZY_LEGACY_VOID(zy5532, untraced, no_init_test, no_handler, not_retiring) {
        zw5530_store(dimension, NULL_TAG);
        if (!dimension || !kind || !object1 || !end1 || !object2 || !end2 || !origin) return;
        Zw5530Texts t;
        zw5530_texts_fixed(main_text, num_appended, appended, main_len, appended_len, &t);
        zy__create_angular_dimension(kind, object1, end1, object2, end2, t.main, t.appended, t.more, origin,
                                     dimension);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5533(const int* kind, const zy_tag_t* object, const char* main_text, const int* num_appended,
                        const char* appended, const double origin[3], zy_tag_t* dimension,
                        zy_hidden_len_t main_len, zy_hidden_len_t appended_len) {
    ZY_LEGACY_VOID(zy5533, untraced, no_init_test, no_handler, not_retiring) {
        zw5530_store(dimension, NULL_TAG);
        if (!dimension || !kind || !object || !origin) return;
        Zw5530Texts t;
        zw5530_texts_fixed(main_text, num_appended, appended, main_len, appended_len, &t);
        zy__create_circular_dimension(kind, object, t.main, t.appended, t.more, origin, dimension);
    } ZY_LEGACY_END;
}

ZY_API(cpe) void zy5534(const zy_tag_t* object1, const zy_tag_t* object2, const char* main_text,
                        const int* num_appended, const char* appended, const double origin[3],
                        zy_tag_t* dimension, zy_hidden_len_t main_len, zy_hidden_len_t appended_len) {
    ZY_LEGACY_VOID(zy5534, untraced, no_init_test, no_handler, not_retiring) {
        zw5530_store(dimension, NULL_TAG);
        if (!dimension || !object1 || !object2) return;
        Zw5530Texts t;
        zw5530_texts_fixed(main_text, num_appended, appended, main_len, appended_len, &t);
        *dimension = zw5534_concentric(*object1, *object2, t, origin);
    } ZY_LEGACY_END;
}
