// Sewing (zy_modl_sew.h): the targets and tools are checked in order, the
// host's sew feature takes the target sheet and the tool sheets.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "host/feat/feat.h"
#include "host/feat/feat_internal.h"
#include "host/feat/srfc.h"
#include "host/part/part.h"
#include "host/topo/topo.h"
#include "zy_frame.h"
#include "zy_modl_edit_mark.h"
#include "zy_modl_list.h"
#include "zy_modl_sew.h"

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

// The bodies that sew features of the work part already take as tools.
std::set<tag_t> sew_tool_list() {
    std::set<tag_t> out;
    for (const FEAT_record* f : FEAT_ask_features(CONTEXT_ask_work_part()))
        if (f->type == FEAT_sew_type)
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
