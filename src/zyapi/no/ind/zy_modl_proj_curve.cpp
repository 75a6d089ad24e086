// Projected curves given as object lists: the curve module's projection
// feature made from the items of two lists, and the curves of such a
// feature handed out as a list.  Neither export checks the
// initialisation itself (the curve module's export does, for create);
// both catch host exceptions at their edge.
#include <vector>

#include "host/curve/proj.h"
#include "host/om/om.h"
#include "zy_curve_feat.h"
#include "zy_frame.h"
#include "zy_modl_list.h"
#include "zy_modl_proj.h"

namespace {

constexpr int kProjNotAFeature = 875033;

// The items of a list in order; the list function's code on failure.
int zy_modl_proj_items(zy_list_p_t list, std::vector<zy_tag_t>* items) {
    int count = 0;
    if (const int rc = ZY_MODL_ask_list_count(list, &count)) return rc;
    items->resize(size_t(count));
    for (int i = 0; i < count; ++i)
        if (const int rc = ZY_MODL_ask_list_item(list, i, &(*items)[size_t(i)])) return rc;
    return 0;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_proj_curves(zy_list_p_t curves, zy_list_p_t targets, int without_vector,
                                                            double vector[3], zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_proj_curves");
    ZY_TRY {
        std::vector<zy_tag_t> cs, ts;
        if (const int rc = zy_modl_proj_items(curves, &cs)) return rc;
        if (const int rc = zy_modl_proj_items(targets, &ts)) return rc;
        ZY_CURVE_proj_curves_data_t d{};
        d.multiplicity = 1;
        if (without_vector) {
            d.proj_type = 1;
            d.proj_vec[2] = 1;
        } else {
            if (!vector) return ::zy::arg_code(4);
            d.proj_type = 3;
            for (int i = 0; i < 3; ++i) d.proj_vec[i] = vector[i];
        }
        d.xvec[2] = 1;
        return ZY_CURVE_create_proj_curves(static_cast<int>(cs.size()), cs.empty() ? nullptr : cs.data(),
                                           static_cast<int>(ts.size()), ts.empty() ? nullptr : ts.data(), 3, &d,
                                           feature);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_proj_curves(zy_tag_t feature, zy_list_p_t* curves) {
    ZY_TRACE("ZY_MODL_ask_proj_curves");
    ZY_CHECK_ARG(curves != nullptr, 2);
    *curves = nullptr;
    ZY_TRY {
        if (!TAG_ask_pointer_of_tag(feature) || !CPROJ_is_proj_feature(feature)) return kProjNotAFeature;
        std::vector<tag_t> made;
        if (const int rc = CPROJ_ask_curves(feature, &made)) return rc;
        zy_list_p_t list = nullptr;
        if (const int rc = ZY_MODL_create_list(&list)) return rc;
        for (tag_t c : made)
            if (const int rc = ZY_MODL_put_list_item(list, c)) {
                ZY_MODL_delete_list(&list);
                return rc;
            }
        *curves = list;
        return 0;
    }
    ZY_CATCH;
}
