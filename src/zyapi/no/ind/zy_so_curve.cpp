// Smart curves: an extracted copy of a curve or edge.
#include "host/feat/srfc.h"
#include "host/sm/sm.h"
#include "zy_so_internal.h"

// The two integers are kept with the copy; the distance tolerance current
// at the call is kept too (a source no longer than it is refused).
ZY_API(cpe) int ZY_SO_create_curve_extract(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t curve, int first,
                                           int second, zy_tag_t xform, zy_tag_t* out) {
    ZY_CLAIM("ZY_SO_create_curve_extract");
    return ZY_SO_CREATOR("ZY_SO_create_curve_extract", part, out, ({1, part}, {3, curve}, {7, out}), [&] {
        SO_spec s = zy_so::extract_spec(update, TRX::SO_parms::curve_extract, curve, xform);
        s.option = first;
        s.flag = second;
        s.value = srfc1().distance;
        return s;
    });
}

namespace {
// The part a creator without an object in part makes its curve in: the
// first point's (1105006 / 1105005 raised as the host's bad-parent code
// when it names no object).
tag_t so_part_of_point(zy_tag_t point) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(point);
    if (!o) ERROR_raise("so", __LINE__, SO_ERR_bad_parent, "the first point %u names no object", point);
    return o->OwningPart() ? o->OwningPart() : point;
}
}  // namespace

ZY_API(cpe) int ZY_SO_create_bcurve_thru_points(ZY_SO_update_option_t update, int count, zy_tag_t* points,
                                                double* parameters, int degree, int closed, zy_tag_t start_slope,
                                                zy_tag_t end_slope, int kept1, int kept2, zy_tag_t* bcurve) {
    ZY_TRACE("ZY_SO_create_bcurve_thru_points");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(points != nullptr, 3);
    ZY_CHECK_ARG(bcurve != nullptr, 11);
    ZY_TRY {
        if (count < 2 || degree < 1 || degree > 24)
            ERROR_raise("so", __LINE__, KN_ERR_bad_parameter, "count %d or degree %d out of range", count, degree);
        SO_spec s;
        s.update = update;
        s.kind = TRX::SO_parms::bcurve_thru_points;
        s.parents.assign(points, points + count);
        s.parents.push_back(start_slope);
        s.parents.push_back(end_slope);
        s.optional.assign(s.parents.size(), false);
        s.optional[static_cast<size_t>(count)] = s.optional[static_cast<size_t>(count) + 1] = true;
        s.ints = {count, degree, closed ? 1 : 0, kept1, kept2};
        if (parameters) s.numbers.assign(parameters, parameters + count + (closed ? 1 : 0));
        *bcurve = SO_create(so_part_of_point(points[0]), s);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SO_create_spline(ZY_SO_update_option_t update, ZY_SO_spline_p_t spline, zy_tag_t* out) {
    ZY_TRACE("ZY_SO_create_spline");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(spline != nullptr && (spline->mode == 0 || spline->mode == 1) && spline->degree >= 1 &&
                     spline->degree <= 24 && (spline->closed == 0 || spline->closed == 1) &&
                     spline->num_points >= 2 && spline->point_kinds && spline->points,
                 2);
    ZY_CHECK_ARG(out != nullptr, 3);
    ZY_TRY {
        const int n = spline->num_points;
        SO_spec s;
        s.update = update;
        s.kind = TRX::SO_parms::spline_general;
        s.parents.assign(spline->points, spline->points + n);
        // The condition lists, each in point order: a point whose kind calls
        // for a list takes its entry of the matching per-point array.
        const zy_tag_t* lists[3] = {spline->first_kind_tags, spline->second_kind_tags, spline->third_kind_tags};
        for (int l = 0; l < 3; ++l)
            for (int i = 0; i < n; ++i) {
                const int k = spline->point_kinds[i];
                const bool wanted = l == 0 ? k >= 1 : l == 1 ? (k == 2 || k == 4) : k >= 3;
                if (!wanted) continue;
                if (!lists[l])
                    ERROR_raise("so", __LINE__, SO_ERR_bad_parent, "point %d's kind %d needs condition list %d", i, k,
                                l + 1);
                s.parents.push_back(lists[l][i]);
            }
        s.ints.assign(spline->point_kinds, spline->point_kinds + n);
        s.ints.insert(s.ints.end(), {spline->mode, spline->degree, spline->closed, spline->options[0],
                                     spline->options[1]});
        if (spline->parameters) s.numbers.assign(spline->parameters, spline->parameters + n + spline->closed);
        *out = SO_create(so_part_of_point(spline->points[0]), s);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SO_ask_spline(zy_tag_t spline, ZY_SO_spline_p_t data) {
    ZY_TRACE("ZY_SO_ask_spline");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(spline != NULL_TAG, 1);
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY {
        const auto* s = OM_cast<TRX::BCURVE_general_parms>(TAG_ask_pointer_of_tag(spline));
        if (!s) ERROR_raise("so", __LINE__, SO_ERR_wrong_class, "object %u is no smart spline", spline);
        const int n = static_cast<int>(s->ints.size()) - 5;
        if (n < 2) ERROR_raise("so", __LINE__, SO_ERR_wrong_class, "smart spline %u has no settings", spline);
        const int* kinds = s->ints.data();
        const auto tags = [&](size_t count) {
            return static_cast<zy_tag_t*>(SM_alloc(count * sizeof(zy_tag_t)));
        };
        // Everything is allocated before anything is written: no half record.
        const int closed = kinds[n + 2];
        const size_t m = static_cast<size_t>(n) + (closed ? 1 : 0);
        int* out_kinds = static_cast<int*>(SM_alloc(static_cast<size_t>(n) * sizeof(int)));
        zy_tag_t* out_points = tags(static_cast<size_t>(n));
        zy_tag_t* lists[3] = {tags(static_cast<size_t>(n)), tags(static_cast<size_t>(n)), tags(static_cast<size_t>(n))};
        double* params = nullptr;
        if (s->numbers.size() == m) {
            params = static_cast<double*>(SM_alloc(m * sizeof(double)));
            for (size_t i = 0; i < m; ++i) params[i] = s->numbers[i];
        }
        size_t at[3] = {static_cast<size_t>(n), 0, 0};
        size_t counts[2] = {0, 0};
        for (int i = 0; i < n; ++i) {
            counts[0] += kinds[i] >= 1;
            counts[1] += kinds[i] == 2 || kinds[i] == 4;
        }
        at[1] = at[0] + counts[0];
        at[2] = at[1] + counts[1];
        for (int i = 0; i < n; ++i) {
            const int k = kinds[i];
            out_kinds[i] = k;
            out_points[i] = SO_ask_parent_tag(*s, i);
            lists[0][i] = k >= 1 ? SO_ask_parent_tag(*s, static_cast<int>(at[0]++)) : NULL_TAG;
            lists[1][i] = (k == 2 || k == 4) ? SO_ask_parent_tag(*s, static_cast<int>(at[1]++)) : NULL_TAG;
            lists[2][i] = k >= 3 ? SO_ask_parent_tag(*s, static_cast<int>(at[2]++)) : NULL_TAG;
        }
        data->mode = kinds[n];
        data->degree = kinds[n + 1];
        data->closed = closed;
        data->num_points = n;
        data->point_kinds = out_kinds;
        data->points = out_points;
        data->parameters = params;
        data->first_kind_tags = lists[0];
        data->second_kind_tags = lists[1];
        data->third_kind_tags = lists[2];
        data->options[0] = kinds[n + 3];
        data->options[1] = kinds[n + 4];
        return 0;
    }
    ZY_CATCH;
}
