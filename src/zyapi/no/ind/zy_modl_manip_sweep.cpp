// Sweep edits: the section and guide strings of extrusions, revolutions
// and tubes asked, edited and replaced, their axis asked and turned, their
// tolerances set, and the sweep of a user-defined feature.  None tests the
// initialisation.  Every export catches host exceptions at its edge and
// returns their code (those with a mark roll back to it first).
#include <algorithm>
#include <cmath>
#include <vector>

#include "host/feat/feat.h"
#include "host/feat/sweep_edit.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_modl_edit_mark.h"
#include "zy_list_internal.h"
#include "zy_modl.h"
#include "zy_util.h"

namespace {

FEAT_record* manip_sweep_record(zy_tag_t feature) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!SWEEP_is_a_sweep_frec(f))
        ERROR_raise("zy_modl_manip_sweep", __LINE__, SWEEP_ERR_not_a_sweep, "the feature is not a sweep");
    return f;
}

// A group's count and array: a negative count, or a count without its
// array, is the position code of the count.
struct ManipSweepGroup {
    int count;
    const zy_tag_t* objects;
};
int manip_sweep_check_groups(const ManipSweepGroup (&g)[4]) {
    for (int i = 0; i < 4; ++i)
        if (g[i].count < 0 || (g[i].count > 0 && !g[i].objects)) return zy::arg_code(2 + 2 * i);
    return 0;
}

bool manip_sweep_axis_group(int kind) {
    return (kind >= 100 && kind <= 109 && kind != 104) || (kind >= 200 && kind <= 205);
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_sweep_curves(zy_tag_t feature, int* section_count, zy_tag_t** sections,
                                                          int* guide_count, zy_tag_t** guides) {
    ZY_TRACE("ZY_MODL_ask_sweep_curves");
    ZY_CHECK_ARG(section_count != nullptr, 2);
    ZY_CHECK_ARG(sections != nullptr, 3);
    ZY_CHECK_ARG(guide_count != nullptr, 4);
    ZY_CHECK_ARG(guides != nullptr, 5);
    *section_count = *guide_count = 0;
    *sections = *guides = nullptr;
    ZY_TRY {
        zy::EditMark mark("QV Open Ask Sweep Curves");
        const SWEEP_strings s = SWEEP_ask_strings(*manip_sweep_record(feature));
        zy_tag_t* a = zy::make_tag_array(std::vector<zy_tag_t>(s.sections.begin(), s.sections.end()));
        zy_tag_t* b = zy::make_tag_array(std::vector<zy_tag_t>(s.guides.begin(), s.guides.end()));
        *sections = a;
        *section_count = static_cast<int>(s.sections.size());
        *guides = b;
        *guide_count = static_cast<int>(s.guides.size());
        return mark.done(0);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_edit_sweep_curves(zy_tag_t feature, int add_section_count,
                                                           zy_tag_t* add_sections, int add_guide_count,
                                                           zy_tag_t* add_guides, int remove_section_count,
                                                           zy_tag_t* remove_sections, int remove_guide_count,
                                                           zy_tag_t* remove_guides) {
    ZY_TRACE("ZY_MODL_edit_sweep_curves");
    const ManipSweepGroup groups[4] = {{add_section_count, add_sections},
                                       {add_guide_count, add_guides},
                                       {remove_section_count, remove_sections},
                                       {remove_guide_count, remove_guides}};
    if (int rc = manip_sweep_check_groups(groups)) return rc;
    ZY_TRY {
        zy::EditMark mark("QV Open Edit Sweep Curves");
        // Every object of every group, group after group, before anything.
        for (const ManipSweepGroup& g : groups)
            for (int i = 0; i < g.count; ++i)
                if (!SWEEP_is_string_object(g.objects[i])) return mark.done(SWEEP_ERR_not_a_string);
        FEAT_record* f = manip_sweep_record(feature);
        const int kind = SWEEP_ask_kind(*f);
        SWEEP_strings s = SWEEP_ask_strings(*f);
        for (int k = 0; k < 4; ++k) {
            std::vector<tag_t>& string = k % 2 == 0 ? s.sections : s.guides;
            for (int i = 0; i < groups[k].count; ++i) {
                const tag_t t = groups[k].objects[i];
                auto it = std::find(string.begin(), string.end(), t);
                if (k < 2 && it == string.end()) string.push_back(t);
                if (k >= 2 && it != string.end()) string.erase(it);
            }
        }
        if (s.sections.empty() && (kind == 300 || (kind >= 100 && kind <= 109 && kind != 104) ||
                                   (kind >= 200 && kind <= 205)))
            return mark.done(SWEEP_ERR_no_section);
        if (s.guides.empty() && (kind == 300 || kind == 400)) return mark.done(SWEEP_ERR_no_guide);
        SWEEP_set_strings(f, s);
        return mark.done(0);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MODL_replace_sweep_strings(zy_tag_t feature, int count1,
                                                                             zy_tag_t* objects1, int count2,
                                                                             zy_tag_t* objects2, int count3,
                                                                             zy_tag_t* objects3, int count4,
                                                                             zy_tag_t* objects4) {
    ZY_TRACE("ZY_MODL_replace_sweep_strings");
    // No handler of its own: the host's exceptions are still caught here.
    ZY_TRY {
        return SWEEP_replace_sweep_strings(CM_ask_object_of_eid(feature), count1, objects1, count2, objects2, count3,
                                           objects3, count4, objects4);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MODL_ask_sweep_direction(zy_tag_t feature, double point[3],
                                                                           double direction[3]) {
    ZY_TRACE("ZY_MODL_ask_sweep_direction");
    ZY_CHECK_ARG(point != nullptr, 2);
    ZY_CHECK_ARG(direction != nullptr, 3);
    ZY_TRY {
        FEAT_record* f = manip_sweep_record(feature);
        if (!manip_sweep_axis_group(SWEEP_ask_kind(*f))) return SWEEP_ERR_not_a_sweep;
        tag_t axis = 0;
        int error = 0;
        const int found = SWEEP_ask_axis(*f, &axis, point, direction, &error);
        return found == 0 || error != 0 ? SWEEP_ERR_no_axis : 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MODL_set_sweep_axis(zy_tag_t feature, double direction[3]) {
    ZY_TRACE("ZY_MODL_set_sweep_axis");
    ZY_CHECK_ARG(direction != nullptr, 2);
    double point[3], old[3];
    if (int rc = ZY_MODL_ask_sweep_direction(feature, point, old)) return rc;
    ZY_TRY {
        SWEEP_set_axis(manip_sweep_record(feature), point, direction);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MODL_set_sweep_tolerances(zy_tag_t feature, double tolerances[2]) {
    ZY_TRACE("ZY_MODL_set_sweep_tolerances");
    ZY_CHECK_ARG(tolerances != nullptr, 2);
    for (int i = 0; i < 2; ++i)
        // Not finite: refused as well (an infinite tolerance would reach the
        // kernel's box tests).
        if (tolerances[i] < 0 || !(std::fabs(tolerances[i]) > 1e-10) || !std::isfinite(tolerances[i]))
            return SWEEP_ERR_bad_tolerance;
    ZY_TRY {
        FEAT_record* f = manip_sweep_record(feature);
        if (SWEEP_set_tolerance(f, tolerances)) UPDATE_log_object_to_update(f);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_sweep_of_udf(zy_tag_t udf, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_ask_sweep_of_udf");
    if (udf == NULL_TAG) return zy::arg_code(1);
    if (!feature) return zy::arg_code(2);
    *feature = NULL_TAG;
    ZY_UNDO_mark_t mark = 0;
    int status = 0;
    ZY_TRY {
        ZY_UTIL__set_undo_mark("QV Open Ask Sweep of UDF", &mark);
        // No feature of this system is a user-defined feature or its meta
        // feature: none has guide curves.
        status = SWEEP_ERR_not_a_sweep;
        ZY_UTIL__delete_undo_mark(&mark, &status);
        return status;
    }
    catch (const std::exception& e) {
        status = ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
        ZY_UTIL__undo_to_mark(&mark, &status);
        return status;
    }
}
