// Bridge curve features: the record checked and converted, the feature's
// creation, edit and read-back (zy_curve_feat.h, "Bridge curve features").
#include <cstring>
#include <string>
#include <vector>

#include "host/curve/brdgcrv.h"
#include "host/feat/feat.h"
#include "host/feat/srfc.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/so/section.h"
#include "zy_curve_feat.h"
#include "zy_curve_internal.h"
#include "zy_frame.h"

namespace {

constexpr size_t kBrdgTextBytes = 1024;  // the host's texts, with their terminator

// The single curve of a caller's string list read into `part` of the
// rule set, 0 for none (a null or torn list, several objects, no curve).
tag_t brdg_string_curve(const string_list* l, int part, CMP_RT_s* rules) {
    if (!l || CMP_RT_from_string(reinterpret_cast<const CMP_RT_strings_s*>(l), rules->tolerances, nullptr, part, rules))
        return 0;
    const std::vector<tag_t> objects = CMP_RT_ask_rm_entities(*rules, part);
    return objects.size() == 1 ? BRDGCRV_single_curve(1, objects.data()) : 0;
}

bool brdg_text_fits(const char* s) { return s && std::memchr(s, '\0', kBrdgTextBytes) != nullptr; }

// The caller's record as the host's: 0, or the argument code (`position`)
// for a text that is null or longer than the host's buffer, or the
// method's code.
int brdg_record_of(const ZY_CURVE_bridge_feature_t& in, int position, BRDGCRV_s* r) {
    if (in.method < 0 || in.method > 5) return BRDGCRV_ERR_bad_method;
    if (!brdg_text_fits(in.position_1) || !brdg_text_fits(in.position_2)) return zy::arg_code(position);
    if (in.method != 4 && !brdg_text_fits(in.shape_1)) return zy::arg_code(position);
    if (in.method <= 3 && !brdg_text_fits(in.shape_2)) return zy::arg_code(position);
    r->method = in.method;
    CMP_RT_s rules;
    rules.tolerances[0] = srfc1().distance;
    rules.tolerances[1] = srfc1().angle;
    r->curves[0] = brdg_string_curve(in.curve_1, 0, &rules);
    r->curves[1] = brdg_string_curve(in.curve_2, 1, &rules);
    r->curves[2] = in.method == 4 ? brdg_string_curve(in.curve_3, 2, &rules) : 0;
    r->positions[0] = in.position_1;
    r->positions[1] = in.position_2;
    r->points[0] = in.point_1;
    r->points[1] = in.point_2;
    r->shapes[0] = in.method != 4 ? in.shape_1 : "";
    r->shapes[1] = in.method <= 3 ? in.shape_2 : "";
    r->directions[0] = in.reverse_1 ? 1 : -1;
    r->directions[1] = in.reverse_2 ? 1 : -1;
    r->option = in.method == 3 ? in.option : 0;
    r->distance_tolerance = srfc1().distance;
    r->angle_tolerance = srfc1().angle;
    return 0;
}

char* brdg_copy(const std::string& s) {
    char* out = static_cast<char*>(SM_alloc(s.size() + 1));
    std::memcpy(out, s.c_str(), s.size() + 1);
    return out;
}

// A new string list of one string holding `object`.
string_list* brdg_list_of(tag_t object) {
    auto* l = static_cast<string_list*>(SM_alloc(sizeof(string_list)));
    l->count = 1;
    l->sizes = static_cast<int*>(SM_alloc(sizeof(int)));
    l->directions = static_cast<int*>(SM_alloc(sizeof(int)));
    l->objects = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t)));
    l->sizes[0] = 1;
    l->directions[0] = 1;
    l->objects[0] = object;
    return l;
}

}  // namespace

ZY_API(cpe) int ZY_CURVE_create_bridge_feature(ZY_CURVE_bridge_feature_p_t data, zy_tag_t* feature) {
    ZY_TRACE("ZY_CURVE_create_bridge_feature");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(data != nullptr, 1);
    ZY_CHECK_ARG(feature != nullptr, 2);
    ZY_TRY {
        BRDGCRV_s r;
        if (const int rc = brdg_record_of(*data, 1, &r)) return rc;
        return zy::curve_under_mark(1, nullptr, "zy_curve_brdgcrv_feature", [&] {
            if (const int rc = BRDGCRV_create_frec(&r)) return rc;
            *feature = r.feature;
            return 0;
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_edit_bridge_feature(zy_tag_t feature, ZY_CURVE_bridge_feature_p_t data) {
    ZY_TRACE("ZY_CURVE_edit_bridge_feature");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY {
        BRDGCRV_s r;
        if (!BRDGCRV_is_bridge(feature)) return BRDGCRV_ERR_not_bridge;
        if (const int rc = BRDGCRV_read_parms(feature, &r)) return rc;
        if (const int rc = brdg_record_of(*data, 2, &r)) return rc;
        r.feature = feature;
        return zy::curve_under_mark(1, nullptr, "zy_curve_brdgcrv_feature", [&] { return BRDGCRV_update_frec(r); });
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_ask_bridge_feature(zy_tag_t feature, ZY_CURVE_bridge_feature_p_t data) {
    ZY_TRACE("ZY_CURVE_ask_bridge_feature");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY {
        std::memset(data, 0, sizeof *data);
        BRDGCRV_s r;
        if (!BRDGCRV_is_bridge(feature)) return BRDGCRV_ERR_not_bridge;
        if (const int rc = BRDGCRV_read_parms(feature, &r)) return rc;
        data->method = r.method;
        data->curve_1 = brdg_list_of(r.curves[0]);
        data->curve_2 = brdg_list_of(r.curves[1]);
        data->curve_3 = r.method == 4 ? brdg_list_of(r.curves[2]) : nullptr;
        data->position_1 = brdg_copy(r.positions[0]);
        data->position_2 = brdg_copy(r.positions[1]);
        data->point_1 = r.points[0];
        data->point_2 = r.points[1];
        if (r.method != 4) data->shape_1 = brdg_copy(r.shapes[0]);
        if (r.method <= 3) data->shape_2 = brdg_copy(r.shapes[1]);
        data->reverse_1 = r.directions[0] == 1 ? 1 : 0;
        data->reverse_2 = r.directions[1] == 1 ? 1 : 0;
        data->option = r.method == 3 ? r.option : 0;
        return 0;
    }
    ZY_CATCH;
}
