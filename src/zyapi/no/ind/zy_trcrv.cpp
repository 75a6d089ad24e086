// Trim curve features: the record converted into the host's trim data and
// back, the feature's creation (with the candidates of a bound that meets
// the curve more than once), inquiry, edit and the record's release
// (zy_curve_feat.h, "Trim curve features").
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <vector>

#include "host/curve/trcrv.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/so/section.h"
#include "host/topo/topo.h"
#include "zy_curve_feat.h"
#include "zy_curve_internal.h"
#include "zy_frame.h"
#include "zy_modl_list.h"

namespace {

constexpr int kTrimSeveral = 1480017;  // a bound meets the curve more than once: choose among the points

// The objects of a section read into `part` of the section data, in
// string order; false for a torn list or one of too many objects.
bool trcrv_objects(const string_list& l, int part, CMP_RT_s* rules, std::vector<tag_t>* out) {
    out->clear();
    if (CMP_RT_from_string(reinterpret_cast<const CMP_RT_strings_s*>(&l), rules->tolerances, nullptr, part, rules))
        return false;
    *out = CMP_RT_ask_rm_entities(*rules, part);
    return true;
}

// The single object of a bound's section, 0 for none; false for a torn
// list or several objects.
bool trcrv_single(const string_list& l, int part, CMP_RT_s* rules, tag_t* out) {
    *out = 0;
    std::vector<tag_t> objects;
    if (!trcrv_objects(l, part, rules, &objects) || objects.size() > 1) return false;
    if (!objects.empty()) *out = objects[0];
    return true;
}

// The record as the host's data: 0, or the conversion's failure (1 the
// spline extension, 2 the trim type, 3 an option; a bound or curve the
// record cannot give is 3 too).  `mults`: help points for the options
// that take them.
int trcrv_convert(const ZY_CURVE_trim_t& in, const ZY_CURVE_trim_mults_t* mults, TRCRV_feature_data_s* d) {
    d->tolerances[0] = in.tolerances[0];
    d->tolerances[1] = in.tolerances[1];
    CMP_RT_s rules;
    rules.tolerances[0] = in.tolerances[0];
    rules.tolerances[1] = in.tolerances[1];
    const bool curve_ok = trcrv_objects(in.curve_to_trim, 0, &rules, &d->curves);
    if (in.spline_extend_opt < 0 || in.spline_extend_opt > 3) return 1;
    d->spline_extend = in.spline_extend_opt;
    if (in.trim_type < 4 || in.trim_type > 7) return 2;
    d->kind = in.trim_type <= 5 ? TRCRV_kind_bounds : in.trim_type == 6 ? TRCRV_kind_by_length : TRCRV_kind_to_length;
    bool option_ok = true, help_1 = false;
    switch (in.trim_type) {
        case 4:
            option_ok = in.option >= 8 && in.option <= 11;
            d->selector_b = in.option == 9 || in.option == 11;
            help_1 = in.option == 8 || in.option == 9;
            d->n_bounds = 1;
            break;
        case 5: {
            const int option_2 = in.data.two_bounds.option_2;
            option_ok = (in.option == 10 || in.option == 11) && option_2 >= 8 && option_2 <= 11;
            d->selector_a = in.option == 11;
            d->selector_b = option_2 == 9 || option_2 == 11;
            help_1 = option_2 == 10 || option_2 == 11;
            d->n_bounds = 2;
            break;
        }
        default:
            option_ok = in.option == 10 || in.option == 11;
            d->selector_b = in.option == 11;
            d->expression.assign(in.data.expression, strnlen(in.data.expression, sizeof in.data.expression - 1));
    }
    if (d->kind == TRCRV_kind_bounds) {
        const bool two = in.trim_type == 5;
        const ZY_CURVE_trim_bound_t* b[2] = {two ? &in.data.two_bounds.bound_1 : &in.data.one_bound.bound_1,
                                             &in.data.two_bounds.bound_2};
        for (int i = 0; i < d->n_bounds; ++i) {
            tag_t t = 0;
            if (!trcrv_single(b[i]->objects, 1 + i, &rules, &t)) return 3;
            d->bounds[i].object = t ? t : b[i]->object;
            d->bounds[i].use_help_point = b[i]->use_help_point != 0;
            std::memcpy(d->bounds[i].help_point, b[i]->help_point, sizeof d->bounds[i].help_point);
        }
        // The candidates handed back choose: bound 1's first, bound 2's first.
        if (help_1 && mults) {
            const double* pts[2] = {mults->bound_1_points, mults->bound_2_points};
            const int counts[2] = {mults->num_bound_1, mults->num_bound_2};
            for (int i = 0; i < d->n_bounds; ++i)
                if (counts[i] > 0 && pts[i]) {
                    d->bounds[i].use_help_point = true;
                    std::memcpy(d->bounds[i].help_point, pts[i], sizeof d->bounds[i].help_point);
                }
        }
        d->flag = (two ? in.data.two_bounds.flag : in.data.one_bound.flag) != 0;
        if (const ZY_MODL_vector* direction = two ? in.data.two_bounds.direction : in.data.one_bound.direction) {
            const int kind = direction->type;
            d->direction_mode = kind == 1 ? 2 : kind == 4 ? 0 : 1;
            if (kind == 1) d->direction_object = direction->defined_by.object;
            if (kind == 0) std::memcpy(d->direction, direction->defined_by.components, sizeof d->direction);
        }
    }
    if (!option_ok || !curve_ok) return 3;
    return 0;
}

double* trcrv_points(const std::vector<double>& p) {
    if (p.empty()) return nullptr;
    auto* out = static_cast<double*>(SM_alloc_persistent(p.size() * sizeof(double)));
    std::memcpy(out, p.data(), p.size() * sizeof(double));
    return out;
}

// A section of one string holding the objects (empty for none).
void trcrv_fill_list(const std::vector<tag_t>& objects, string_list* l) {
    if (objects.empty()) {
        ZY_MODL_init_string_list(l);
        return;
    }
    ZY_MODL_create_string_list(1, static_cast<int>(objects.size()), l);
    l->sizes[0] = static_cast<int>(objects.size());
    l->directions[0] = 1;
    std::copy(objects.begin(), objects.end(), l->objects);
}

}  // namespace

ZY_API(cpe) int ZY_CURVE_create_trim(ZY_CURVE_trim_p_t trim, ZY_CURVE_trim_mults_p_t mults, zy_tag_t* feature) {
    ZY_TRACE("ZY_CURVE_create_trim");
    if (feature) *feature = NULL_TAG;
    // The candidates handed back are read, then the record is cleared.
    ZY_CURVE_trim_mults_t given{};
    if (mults) {
        given = *mults;
        *mults = ZY_CURVE_trim_mults_t{};
    }
    struct Release {
        ZY_CURVE_trim_mults_t* m;
        ~Release() {
            SM_free(m->bound_1_points);
            SM_free(m->bound_2_points);
        }
    } release{&given};
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(trim != nullptr, 1);
    ZY_CHECK_ARG(feature != nullptr, 3);
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_TRY {
        TRCRV_feature_data_s d;
        if (trcrv_convert(*trim, mults ? &given : nullptr, &d)) return ZY_ERR_ARG_1;
        return zy::curve_under_mark(1, "ZY_CURVE_create_trim", "zy_trcrv", [&] {
            int rc = 0;
            try {
                rc = TRCRV_create_frec(&d);
            } catch (const std::exception& e) {
                rc = zy::handle_exception(e, "zy_trcrv", __LINE__, 3);
            }
            if (rc == TRCRV_ERR_several) {
                if (mults) {
                    const std::vector<double>& a = TRCRV_get_mult_int(0);
                    const std::vector<double>& b = TRCRV_get_mult_int(1);
                    mults->num_bound_1 = static_cast<int>(a.size() / 3);
                    mults->bound_1_points = trcrv_points(a);
                    mults->num_bound_2 = static_cast<int>(b.size() / 3);
                    mults->bound_2_points = trcrv_points(b);
                }
                return kTrimSeveral;
            }
            if (rc == 0) *feature = d.feature;
            return rc;
        }, true);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_ask_trim(zy_tag_t feature, ZY_CURVE_trim_p_t trim) {
    ZY_TRACE("ZY_CURVE_ask_trim");
    if (trim) {
        ZY_MODL_init_string_list(&trim->curve_to_trim);
        trim->trim_type = 6;
    }
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(trim != nullptr, 2);
    ZY_TRY {
        if (!feature || !CM_ask_object_of_eid(feature)) return 875008;
        if (!TRCRV_is_trim(feature)) return 875004;
        TRCRV_feature_data_s d;
        if (const int rc = TRCRV_read_parms(feature, &d)) return rc;
        ZY_CURVE_trim_t r;
        std::memset(&r, 0, sizeof r);
        trcrv_fill_list(d.curves, &r.curve_to_trim);
        r.spline_extend_opt = d.spline_extend;
        r.tolerances[0] = d.tolerances[0];
        r.tolerances[1] = d.tolerances[1];
        if (d.kind != TRCRV_kind_bounds) {
            r.trim_type = d.kind == TRCRV_kind_by_length ? 6 : 7;
            r.option = 10 + d.selector_b;
            std::snprintf(r.data.expression, sizeof r.data.expression, "%s", d.expression.c_str());
        } else {
            // A face or a datum plane comes back as its object, a curve or
            // an edge as a section of itself.
            const bool two = d.n_bounds == 2;
            ZY_CURVE_trim_bound_t* b[2] = {two ? &r.data.two_bounds.bound_1 : &r.data.one_bound.bound_1,
                                           &r.data.two_bounds.bound_2};
            for (int i = 0; i < d.n_bounds; ++i) {
                const tag_t t = d.bounds[i].object;
                TOPO_entity face;
                const bool as_object = !t || TOPO_ask_face(t, &face) || !CURVE_has_kernel_curve(t);
                trcrv_fill_list(as_object ? std::vector<tag_t>{} : std::vector<tag_t>{t}, &b[i]->objects);
                b[i]->object = as_object ? t : NULL_TAG;
            }
            (two ? r.data.two_bounds.flag : r.data.one_bound.flag) = d.flag ? 1 : 0;
            if (two) {
                r.trim_type = 5;
                r.option = 10 + d.selector_a;
                r.data.two_bounds.option_2 = 8 + d.selector_b;
            } else {
                r.trim_type = 4;
                r.option = 10 + d.selector_b;
            }
            if (d.direction_mode != 0) {
                auto* direction = static_cast<ZY_MODL_vector*>(SM_alloc(sizeof(ZY_MODL_vector)));
                std::memset(direction, 0, sizeof(ZY_MODL_vector));
                direction->type = d.direction_mode == 2 ? 1 : 0;
                if (d.direction_mode == 2) direction->defined_by.object = d.direction_object;
                else std::memcpy(direction->defined_by.components, d.direction, sizeof d.direction);
                (two ? r.data.two_bounds.direction : r.data.one_bound.direction) = direction;
            }
        }
        *trim = r;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_edit_trim(zy_tag_t feature, ZY_CURVE_trim_p_t trim) {
    ZY_TRACE("ZY_CURVE_edit_trim");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(trim != nullptr, 2);
    ZY_TRY {
        if (!feature || !CM_ask_object_of_eid(feature)) return 875008;
        if (!TRCRV_is_trim(feature)) return 875004;
        TRCRV_feature_data_s d;
        if (const int rc = trcrv_convert(*trim, nullptr, &d)) return rc;
        d.feature = feature;
        return zy::curve_under_mark(1, "ZY_CURVE_create_trim", "zy_trcrv", [&] { return TRCRV_update_frec(d); }, true);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_CURVE_free_trim(ZY_CURVE_trim_p_t trim) {
    ZY_TRACE("ZY_CURVE_free_trim");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(trim != nullptr, 1);
    ZY_TRY {
        ZY_MODL_free_string_list(&trim->curve_to_trim);
        if (trim->trim_type == 4) {
            ZY_MODL_free_string_list(&trim->data.one_bound.bound_1.objects);
            SM_free(trim->data.one_bound.direction);
            trim->data.one_bound.direction = nullptr;
        } else if (trim->trim_type == 5) {
            ZY_MODL_free_string_list(&trim->data.two_bounds.bound_1.objects);
            ZY_MODL_free_string_list(&trim->data.two_bounds.bound_2.objects);
            SM_free(trim->data.two_bounds.direction);
            trim->data.two_bounds.direction = nullptr;
        }
        return 0;
    }
    ZY_CATCH;
}
