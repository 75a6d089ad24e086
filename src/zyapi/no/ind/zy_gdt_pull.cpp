// Pulled tolerances: a component's tolerance feature pulled into the work
// part through an occurrence of the component, the child's link to its
// source asked and broken, the flag that lets updates load components, and
// the check every tolerance-index inquiry runs first.
#include <vector>

#include "host/assy/assy.h"
#include "host/display/display.h"
#include "host/display/view_ops.h"
#include "host/drafting/drafting.h"
#include "host/sm/sm.h"
#include "host/tol/tol.h"
#include "host/tol/tol_pull.h"
#include "zy_frame.h"
#include "zy_gdt.h"
#include "zy_gdt_internal.h"
#include "zy_pd_internal.h"
#include "zy_util.h"

using namespace zy::gdt;

extern "C" int ZY_GDT__check_for_v18_qrm_part(zy_tag_t part);

namespace {

// The view types a pull with the view check refuses (drafting views).
bool gdt_pull_refused_view(int type) {
    for (int t : {0, 1, 2, 3, 4, 5, 6, 10, 12, 14, 15, 18})
        if (type == t) return true;
    return false;
}

// The release check of the part an object belongs to (the work part for a
// tag that names nothing).
int gdt_pull_release_check(zy_tag_t object) {
    const TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
    return ZY_GDT__check_for_v18_qrm_part(o ? o->OwningPart() : NULL_TAG);
}

// Whether a feature carries a tolerance that has an index: a size, limits
// and fits, thread, depth, directed-dimension or wall-thickness tolerance.
bool gdt_pull_indexed_feature(zy_tag_t feature) {
    if (TOL_FEAT_has_size_tolerance(feature) || TOL_FEAT_ask_depth_spec(feature).has_tolerance) return true;
    if (feature_of(feature)->has_directed) return true;
    const std::optional<TOL_FEAT_dimension_spec_s> spec = TOL_FEAT_ask_dimension_spec(feature);
    return spec && spec->kind == TOL_dim_kind_wall;
}

}  // namespace

// 0 when an index may be asked of the object: a tolerance feature with a
// tolerance that has one (1830034 otherwise), a feature control frame or
// product attribute (1830035 for anything else); with `require_pulled`
// the object's feature must be a pulled child (1830051), a feature too.
ZY_INTERNAL int ZY_GDT__validate_for_tol_index_query(bool require_pulled, zy_tag_t object) {
    ZY_TRACE("ZY_GDT__validate_for_tol_index_query");
    if (ZY_GDT_is_tolerance_feature(object)) {
        if (!gdt_pull_indexed_feature(object)) return TOL_ERR_no_dimension;
        return require_pulled && !TOL_FEAT_is_pulled(object) ? TOL_ERR_not_pulled : 0;
    }
    if (!FCF_is_fcf(object) && !ZY_PD__is_product_attribute(object)) return TOL_ERR_index_object;
    if (!require_pulled) return 0;
    zy_tag_t feature = NULL_TAG;
    if (int rc = ZY_GDT_ask_tol_feat_tag(object, &feature)) return rc;
    return TOL_FEAT_is_pulled(feature) ? 0 : TOL_ERR_not_pulled;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_GDT_is_pulled_tolerance(zy_tag_t tolerance, bool* is_pulled) {
    ZY_TRACE("ZY_GDT_is_pulled_tolerance");
    ZY_CHECK_ARG(is_pulled != nullptr, 2);
    *is_pulled = false;
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(tolerance)) return TOL_ERR_not_feature;
        *is_pulled = TOL_FEAT_is_pulled(tolerance);
        return 0;
    }
    ZY_CATCH;
}

// *pulled: the child in the work part, NULL_TAG on every failure.  With
// `check_view` the work view must be a modelling view (1830032 before the
// tolerance is looked at).  A failure leaves nothing made.
ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_GDT_pull_tolerance(zy_tag_t tolerance, zy_tag_t instance, zy_tag_t* pulled,
                                                       bool check_view) {
    ZY_TRACE("ZY_GDT_pull_tolerance");
    ZY_CHECK_ARG(pulled != nullptr, 3);
    *pulled = NULL_TAG;
    ZY_TRY {
        if (int rc = gdt_pull_release_check(tolerance)) return rc;
        const tag_t work = ready_work_part();
        const tag_t view = DSS_VIEW_ask_work_view();
        if (check_view && gdt_pull_refused_view(VIEW_ask_type(view))) return TOL_ERR_bad_view;
        if (!ZY_GDT_is_tolerance_feature(tolerance)) return TOL_ERR_not_feature;
        // The work part's own tree is built first, so that its occurrences
        // are among those of the instance.
        ASSY_ask_root_occurrence(work);
        int count = 0;
        tag_t* occs = TAG_ask_pointer_of_tag(instance) && ASSY_is_a(instance, ASSY_class::instance)
                          ? OCC_ask_part_occs_of_instance(instance, &count)
                          : nullptr;
        tag_t occurrence = NULL_TAG;
        for (int i = 0; i < count && !occurrence; ++i)
            if (TAG_ask_pointer_of_tag(occs[i])->OwningPart() == work) occurrence = occs[i];
        SM_free(occs);
        if (!occurrence) return TOL_ERR_no_occurrence;
        const tag_t host_view = view && VIEW_is_modeling_type(view) ? view : NULL_TAG;
        return under_mark("Pull Tolerance", [&] {
            TOL_FEAT_error_data_s errors;
            TOL_FEAT_init_error_data(&errors);
            TOL_FEAT_pull_tolerances({occurrence}, {tolerance}, host_view, &errors);
            const int rc = errors.codes.empty() ? 0 : errors.codes.front();
            TOL_FEAT_free_error_data(&errors);
            if (rc == 0) *pulled = TOL_FEAT_ask_child_in_part(tolerance, occurrence);
            return rc;
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_GDT_break_relationship(zy_tag_t tolerance, int reserved) {
    ZY_TRACE("ZY_GDT_break_relationship");
    ZY_TRY {
        if (int rc = gdt_pull_release_check(tolerance)) return rc;
        if (reserved != 0) return ZY_ERR_ARG_2;
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(tolerance)) return TOL_ERR_not_feature;
        SMRT_MODEL_break_links(1, &tolerance);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_GDT_set_load_component_flag(bool load) {
    ZY_TRACE("ZY_GDT_set_load_component_flag");
    ZY_TRY {
        if (int rc = ZY_GDT__check_for_v18_qrm_part(NULL_TAG)) return rc;
        ready_work_part();
        TOL_FEAT_set_load_for_update(load);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_GDT_ask_load_component_flag(bool* load) {
    ZY_TRACE("ZY_GDT_ask_load_component_flag");
    ZY_CHECK_ARG(load != nullptr, 1);
    ZY_TRY {
        ready_work_part();
        *load = TOL_FEAT_ask_load_for_update();
        return 0;
    }
    ZY_CATCH;
}

// The index of the child's source in its component.
ZY_API(cpe) int ZY_GDT_ask_component_tolerance_index(zy_tag_t object, int* index) {
    ZY_TRACE("ZY_GDT_ask_component_tolerance_index");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(index != nullptr, 2);
    ZY_TRY {
        ready_part_of(object);
        if (int rc = ZY_GDT__validate_for_tol_index_query(true, object)) return rc;
        zy_tag_t feature = NULL_TAG;
        if (int rc = ZY_GDT_ask_tol_feat_tag(object, &feature)) return rc;
        *index = TOL_FEAT_ask_component_tol_index(feature);
        return 0;
    }
    ZY_CATCH;
}

// *component: the part occurrence the child was pulled through.
ZY_API(cpe) int ZY_GDT_ask_pulled_tolerance_component(zy_tag_t object, zy_tag_t* component) {
    ZY_TRACE("ZY_GDT_ask_pulled_tolerance_component");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(component != nullptr, 2);
    *component = NULL_TAG;
    ZY_TRY {
        ready_part_of(object);
        if (!FCF_is_fcf(object) && !ZY_GDT_is_tolerance_feature(object)) return TOL_ERR_index_object;
        zy_tag_t feature = NULL_TAG;
        if (int rc = ZY_GDT_ask_tol_feat_tag(object, &feature)) return rc;
        if (!TOL_FEAT_is_pulled(feature)) return TOL_ERR_not_pulled;
        *component = TOL_FEAT_ask_pulled_component(feature);
        return 0;
    }
    ZY_CATCH;
}
