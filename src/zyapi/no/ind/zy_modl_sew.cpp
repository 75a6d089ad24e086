// Sewing (zy_modl_sew.h): the targets and tools are checked in order, the
// host's sew feature takes the target sheet and the tool sheets.  The
// edits of sheet and solid sews (zy_modl_edit.h) check what they add as
// the creation checks it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "host/exp/exp.h"
#include "host/feat/feat.h"
#include "host/feat/feat_records.h"
#include "host/feat/feat_internal.h"
#include "host/feat/srfc.h"
#include "host/part/part.h"
#include "host/topo/topo.h"
#include "zy_frame.h"
#include "zy_modl_edit_mark.h"
#include "zy_modl_list.h"
#include "zy_modl_sew.h"
#include "zy_modl_edit.h"
#include "zy_core.h"
#include "zy_modl_feat_internal.h"

namespace {

// A built body of the work part.
bool sew_is_body(tag_t t) {
    const auto* b = t ? OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(t)) : nullptr;
    return b && !b->shape.IsNull() && b->OwningPart() == CONTEXT_ask_work_part();
}
// A face of a built body of the work part: its body, else 0.
tag_t sew_face_body(tag_t t) {
    TOPO_entity e;
    return t && TOPO_ask_face(t, &e) && sew_is_body(e.body) ? e.body : 0;
}

// The bodies that sew features of the work part (but `except`) already
// take as tools.
std::set<tag_t> sew_tool_list(const FEAT_record* except = nullptr) {
    std::set<tag_t> out;
    for (const FEAT_record* f : FEAT_ask_features(CONTEXT_ask_work_part()))
        if (f->type == FEAT_sew_type && f != except)
            for (const TRX::FeatureInput& in : f->inputs)
                if (FEAT__is_boolean_tool(in)) out.insert(in.object);
    return out;
}

// The target body and tool bodies the targets and tools give, or the code
// of the first that the sew cannot take.
int sew_check(int num_targets, const zy_tag_t* targets, int num_tools, const zy_tag_t* tools, tag_t* target,
              std::vector<tag_t>* tool_bodies) {
    if (num_targets <= 0) return ZY_MODL_ERR_SEW_TARGET;
    if (num_tools <= 0) return ZY_MODL_ERR_SEW_TOOL;
    const std::set<tag_t> used = sew_tool_list();
    enum { none, faces, bodies } mode = none;
    for (int i = 0; i < num_targets && mode != bodies; ++i) {
        const tag_t t = targets[i];
        if (const tag_t body = sew_face_body(t)) {
            if (mode == none) *target = body;
            if (body != *target || (mode != none && mode != faces)) return ZY_MODL_ERR_SEW_TARGET;
            if (used.count(body)) return ZY_MODL_ERR_SEW_TARGET;
            mode = faces;
        } else if (t && used.count(t)) {
            return ZY_MODL_ERR_SEW_TOOL;  // a body a sew already takes
        } else if (sew_is_body(t)) {
            if (mode == none) {
                *target = t;
                mode = bodies;
            }
        } else {
            return ZY_MODL_ERR_SEW_TARGET;
        }
    }
    tag_t tool_body = 0;
    for (int i = 0; i < num_tools; ++i) {
        const tag_t t = tools[i];
        if (const tag_t body = sew_face_body(t)) {
            if (!tool_body) {
                if (body == *target) return ZY_MODL_ERR_SEW_TOOL;
                tool_body = body;
                tool_bodies->push_back(body);
            }
            if (mode != faces || body != tool_body) return ZY_MODL_ERR_SEW_TOOL;
            if (used.count(body)) return ZY_MODL_ERR_SEW_TARGET;
        } else if (sew_is_body(t)) {
            if (mode != bodies || used.count(t) || t == *target) return ZY_MODL_ERR_SEW_TOOL;
            if (std::find(tool_bodies->begin(), tool_bodies->end(), t) == tool_bodies->end()) tool_bodies->push_back(t);
        } else {
            return ZY_MODL_ERR_SEW_TOOL;
        }
    }
    return 0;
}

TRX::UString sew_tolerance_text(double tolerance) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", tolerance);
    return TRX::UString::FromUtf8(text);
}

// A new object list of the tags (ZY_MODL_delete_list).
zy_list_p_t sew_list(const std::vector<tag_t>& tags) {
    zy_list_p_t l = nullptr;
    ZY_MODL_create_list(&l);
    for (tag_t t : tags) ZY_MODL_put_list_item(l, t);
    return l;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_sew(int option, int num_targets, zy_tag_t* targets, int num_tools,
                                                    zy_tag_t* tools, double tolerance, int body_type,
                                                    zy_list_p_t* result_objects, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_sew");
    (void)option;
    (void)body_type;
    ZY_CHECK_ARG(targets != nullptr || num_targets <= 0, 3);
    ZY_CHECK_ARG(tools != nullptr || num_tools <= 0, 5);
    ZY_CHECK_ARG(result_objects != nullptr, 8);
    ZY_CHECK_ARG(feature != nullptr, 9);
    *result_objects = nullptr;
    *feature = NULL_TAG;
    ZY_TRY {
        tag_t target = 0;
        std::vector<tag_t> tool_bodies;
        if (const int rc = sew_check(num_targets, targets, num_tools, tools, &target, &tool_bodies)) return rc;
        if (!(tolerance > 0) || !std::isfinite(tolerance)) return zy::arg_code(6);
        int status = 0;
        {
            zy::EditMark mark("Sew Bodies (Zyapi)");
            const TRX::UString text = sew_tolerance_text(tolerance);
            FEAT_record* f = nullptr;
            status = mark.done(FEAT_create_sew(target, tool_bodies, &f, &text));
            if (status == 0) *feature = CM_ask_eid_of_object(f);
        }
        *result_objects = sew_list(status == 0 ? std::vector<tag_t>{target} : std::vector<tag_t>{});
        return status;
    }
    ZY_CATCH;
}

// The host's multiple sew lets no exception out here: what it raises is
// caught at this edge and given as its code, with nothing left allocated.
ZY_API(cpe) ZY_NO_INIT_CHECK ZY_NO_HANDLER int ZY_MODL_create_multiple_sews(zy_tag_t target, int num_tools, zy_tag_t* tools,
                                                                           double tolerance, zy_list_p_t* first,
                                                                           zy_list_p_t* second) {
    ZY_TRACE("ZY_MODL_create_multiple_sews");
    ZY_CHECK_ARG(tools != nullptr || num_tools <= 0, 3);
    ZY_CHECK_ARG(first != nullptr, 5);
    ZY_CHECK_ARG(second != nullptr, 6);
    *first = nullptr;
    *second = nullptr;
    ZY_TRY {
        if (!sew_is_body(target)) return ZY_MODL_ERR_SEW_TARGET;
        // The result kind the host's preference asks for; this host's sew
        // makes a solid whenever the sheets close.
        (void)MODL_ask_preferences(CONTEXT_ask_work_part());
        std::vector<tag_t> bodies;
        for (int i = 0; i < num_tools; ++i)
            if (std::find(bodies.begin(), bodies.end(), tools[i]) == bodies.end()) bodies.push_back(tools[i]);
        const TRX::UString text = sew_tolerance_text(tolerance);
        FEAT_record* f = nullptr;
        const int status = (tolerance > 0 && std::isfinite(tolerance)) ? FEAT_create_sew(target, bodies, &f, &text)
                                                                        : zy::arg_code(4);
        *first = sew_list(status == 0 ? std::vector<tag_t>{target} : std::vector<tag_t>{});
        if (status == 0) *second = sew_list(bodies);
        return status;
    }
    catch (const std::exception& e) {
        ZY_MODL_delete_list(first);
        ZY_MODL_delete_list(second);
        return ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
}

// --- Edits of sews (include/zy_modl_edit.h) -------------------------------------------

namespace {

constexpr double kSewSame = 1e-10;  // tolerances closer than this are the same

// The tools a sheet sew takes after an edit: those it had that are given,
// in their order, then those given that it had not, in the given order.
std::vector<tag_t> sew_next_tools(const std::vector<tag_t>& present, const std::vector<tag_t>& given) {
    std::vector<tag_t> out;
    for (tag_t t : present)
        if (std::find(given.begin(), given.end(), t) != given.end()) out.push_back(t);
    for (tag_t t : given)
        if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    return out;
}

// A sew feature given a new target, tools and tolerance, checked as the
// creation checks them: 0, or the code with the model to be rolled back.
int sew_edit_feature(FEAT_record* f, tag_t target, const std::vector<tag_t>& tools, bool new_tolerance,
                     double tolerance) {
    if (tools.empty()) return ZY_MODL_ERR_SEW_TOOL;
    const std::set<tag_t> used = sew_tool_list(f);
    // A tool the sew takes now is built at its place, though hidden after it.
    auto had = [&](tag_t t) {
        return std::any_of(f->inputs.begin(), f->inputs.end(),
                           [&](const TRX::FeatureInput& in) { return FEAT__is_boolean_tool(in) && in.object == t; });
    };
    if (target != f->body) {
        if (used.count(target) || std::find(tools.begin(), tools.end(), target) != tools.end())
            return ZY_MODL_ERR_SEW_TOOL;
        if (!had(target) && !sew_is_body(target)) return ZY_MODL_ERR_SEW_TARGET;
    }
    std::vector<TRX::FeatureInput> inputs;
    for (const TRX::FeatureInput& in : f->inputs)
        if (!FEAT__is_boolean_tool(in)) inputs.push_back(in);
    for (tag_t t : tools) {
        if (t == target || used.count(t) || (!had(t) && t != f->body && !sew_is_body(t))) return ZY_MODL_ERR_SEW_TOOL;
        inputs.push_back({TRX::feature_input_tool_body, t, std::string(), 0});
    }
    if (target != f->body) {
        OM_note_modify(f);
        f->body = target;
        f->cache = TRX::FeatureCache();
    }
    // Checks the order of the bodies (the target's too) against the sew's place.
    FEAT_set_inputs(f, inputs);
    if (new_tolerance) {
        if (f->sizes.empty()) {
            const tag_t e = EXP::create_system(f->OwningPart(), percent_g(tolerance).ToUtf8(), std::string(), f->Tag());
            EXP::add_feature(e, f->Tag());
            OM_note_modify(f);
            f->sizes.push_back(e);
        } else {
            FEAT_edit_sizes(f, {percent_g(tolerance)});
        }
    }
    UPDATE_log_object_to_update(f);
    return 0;
}

// The record of a sew of the older kind given its new data.
void sew_edit_record(FEAT_record* f, const FEAT_record_data& d, std::vector<std::vector<tag_t>> sets,
                     double tolerance) {
    auto copy = std::make_shared<FEAT_record_data>(d);
    if (copy->tags.size() < sets.size()) copy->tags.resize(sets.size());
    for (size_t i = 0; i < sets.size(); ++i) copy->tags[i] = std::move(sets[i]);
    if (copy->doubles.size() < 4) copy->doubles.resize(4, 0.0);
    copy->doubles[3] = tolerance;
    FEAT_set_feature_data(f, copy);
}

// Takes an array the inquiry handed out.
std::vector<tag_t> sew_take(zy_tag_t* array, int count) {
    std::vector<tag_t> out(array, array + (array ? count : 0));
    ZY_free(array);
    return out;
}

// The faces of a solid sew's set: each a face of a built body of the work
// part, else `code`.
int sew_check_faces(const std::vector<tag_t>& faces, int code) {
    for (tag_t t : faces)
        if (!sew_face_body(t)) return code;
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_edit_sew_sheet_body(zy_tag_t feature, zy_tag_t target, int num_tools, zy_tag_t* tools,
                                            double tolerance) {
    ZY_TRACE("ZY_MODL_edit_sew_sheet_body");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(tools != nullptr || num_tools <= 0, 4);
    ZY_TRY {
        zy::EditMark mark("ZYAPI Edit Sew Sheet Body", 0);
        zy_tag_t now_target = NULL_TAG, *now_tools = nullptr;
        int count = 0;
        double now_tolerance = 0;
        if (const int rc = ZY_MODL_ask_sew_sheet_body(feature, &now_target, &count, &now_tools, &now_tolerance))
            return mark.done(rc);
        const std::vector<tag_t> present = sew_take(now_tools, count);
        const std::vector<tag_t> next =
            sew_next_tools(present, std::vector<tag_t>(tools, tools + std::max(num_tools, 0)));
        const tag_t new_target = target ? target : now_target;
        const bool new_tolerance = !(std::fabs(tolerance - now_tolerance) <= kSewSame);
        if (next == present && new_target == now_target && !new_tolerance) return mark.done(0);
        if (new_tolerance && !(tolerance > 0 && std::isfinite(tolerance))) return mark.done(zy::arg_code(5));
        FEAT_record* f = CM_ask_object_of_eid(feature);
        if (const FEAT_record_data* d = FEAT_ask_record_data(*f, "SEW")) {
            sew_edit_record(f, *d, {{new_target}, next}, new_tolerance ? tolerance : now_tolerance);
            return mark.done(0);
        }
        return mark.done(sew_edit_feature(f, new_target, next, new_tolerance, tolerance));
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_sew_solid_body(zy_tag_t feature, int num_targets, zy_tag_t* targets, int num_tools,
                                            zy_tag_t* tools, double tolerance) {
    ZY_TRACE("ZY_MODL_edit_sew_solid_body");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(targets != nullptr || num_targets <= 0, 3);
    ZY_CHECK_ARG(tools != nullptr || num_tools <= 0, 5);
    ZY_TRY {
        zy::EditMark mark("ZYAPI Edit Sew Solid Body", 0);
        int n1 = 0, n2 = 0;
        zy_tag_t *a1 = nullptr, *a2 = nullptr;
        double now_tolerance = 0;
        if (const int rc = ZY_MODL_ask_sew_solid_body(feature, &n1, &a1, &n2, &a2, &now_tolerance))
            return mark.done(rc);
        std::vector<tag_t> target_faces = sew_take(a1, n1), tool_faces = sew_take(a2, n2);
        bool changed = false;
        if (std::fabs(tolerance) > kSewSame) {
            if (!(tolerance > 0) || !std::isfinite(tolerance)) return mark.done(zy::arg_code(6));
            changed = std::fabs(tolerance - now_tolerance) > kSewSame;
            now_tolerance = tolerance;
        }
        if (num_targets > 0) {
            std::vector<tag_t> given(targets, targets + num_targets);
            if (const int rc = sew_check_faces(given, ZY_MODL_ERR_SEW_TARGET)) return mark.done(rc);
            changed = changed || given != target_faces;
            target_faces = std::move(given);
        }
        if (num_tools > 0) {
            std::vector<tag_t> given(tools, tools + num_tools);
            if (const int rc = sew_check_faces(given, ZY_MODL_ERR_SEW_TOOL)) return mark.done(rc);
            changed = changed || given != tool_faces;
            tool_faces = std::move(given);
        }
        if (!changed) return mark.done(0);
        FEAT_record* f = CM_ask_object_of_eid(feature);
        const FEAT_record_data* d = FEAT_ask_record_data(*f, "SEW");
        // The pair of face sets the inquiry reads: the first two, unless
        // the last two hold faces.
        const bool last = FEAT_ask_record_set(*f, *d, 2).size() + FEAT_ask_record_set(*f, *d, 3).size() > 0;
        std::vector<std::vector<tag_t>> sets(4);
        for (size_t i = 0; i < 4; ++i) sets[i] = FEAT_ask_record_set(*f, *d, i);
        sets[last ? 2 : 0] = target_faces;
        sets[last ? 3 : 1] = tool_faces;
        sew_edit_record(f, *d, sets, now_tolerance);
        return mark.done(0);
    }
    ZY_CATCH;
}
