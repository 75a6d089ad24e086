// Trimmed, split and mirrored bodies (zy_modl_body_ops.h): each export
// checks its objects, sets its undo mark and has the host make the
// feature; a host failure comes back as its code after the roll-back.
#include <vector>

#include "host/curve/curve.h"
#include "host/feat/body_ops.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/feat/plane_object.h"
#include "host/kernel/split.h"
#include "host/legacy/solids.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_modl_body_ops.h"
#include "zy_modl_edit_mark.h"

namespace {

constexpr int kBodyType = 70;   // bodies, faces (subtype 2) and edges

// Raises FEAT_ERR_bad_input for a tag of a deleted object or of one
// outside the work part; 0 passes (the caller's own check refuses it).
void body_ops_live(tag_t t) {
    if (!t) return;
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
    if (!o || o->OwningPart() != CONTEXT_ask_work_part())
        ERROR_raise("zy_modl_body_ops", __LINE__, FEAT_ERR_bad_input, "object %u is gone or of another part",
                    unsigned(t));
}

// A datum plane's feature stands for its plane.
tag_t body_ops_plane_of(tag_t t) {
    const FEAT_record* f = t ? CM_ask_object_of_eid(t) : nullptr;
    return f && DATUM_is_frec_a_dplane(*f) ? DATUM_ask_datum_of_frec(*f) : t;
}

// The split's tool as the kernel takes it, and the object it stands for.
KN::SplitTool body_ops_split_tool(tag_t tool, tag_t* cutter) {
    body_ops_live(tool);
    tool = body_ops_plane_of(tool);
    KN::SplitTool t;
    *cutter = tool;
    TOPO_entity face;
    KN::Frame frame;
    if (PLANE_is_plane(tool)) {
        double place[6];
        ES_ask_plane_data(tool, place);
        t.kind = KN::SplitTool::plane;
        for (int i = 0; i < 3; ++i) {
            t.origin[i] = place[i];
            t.normal[i] = place[3 + i];
        }
        *cutter = 0;  // its place now, not the object
    } else if (DATUM_ask_plane_frame(tool, &frame)) {
        t.kind = KN::SplitTool::plane;
        for (int i = 0; i < 3; ++i) {
            t.origin[i] = frame.origin[i];
            t.normal[i] = frame.z[i];
        }
    } else if (TOPO_ask_face(tool, &face)) {
        t.kind = KN::SplitTool::face;
        t.topology = face.topology;
        t.face_index = face.index;
    } else if (tool && OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(tool))) {
        t.kind = KN::SplitTool::body;
        t.tool = FEAT_ask_body_shape(tool);
    } else if (tool && RM_ask_entity_type(tool) == CURVE_line_type) {
        // A line is a tool of the split's kind that cuts no solid.
        ERROR_raise("zy_modl_body_ops", __LINE__, ZY_MODL_ERR_BODY_SPLIT, "a line splits no body");
    } else {
        ERROR_raise("zy_modl_body_ops", __LINE__, ZY_MODL_ERR_BODY_TOOL, "object %u cannot split a body",
                    unsigned(tool));
    }
    return t;
}

// The split itself, inside the frame's handler.
int body_ops_split_bodies(int num_bodies, const zy_tag_t* bodies, zy_tag_t tool, int* num_out,
                          zy_tag_t** bodies_out) {
    ZY_TRY {
        std::vector<tag_t> hosts;
        for (int i = 0; i < num_bodies; ++i) {
            body_ops_live(bodies[i]);
            if (!bodies[i] || RM_ask_entity_type(bodies[i]) != kBodyType ||
                !OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(bodies[i])))
                ERROR_raise("zy_modl_body_ops", __LINE__, ZY_MODL_ERR_BODY_NOT_BODY, "entry %d is no body", i);
            hosts.push_back(bodies[i]);
        }
        tag_t cutter = 0;
        const KN::SplitTool t = body_ops_split_tool(tool, &cutter);
        std::vector<tag_t> pieces;
        try {
            pieces = SOLIDS_split_bodies(hosts, t, cutter);
        } catch (const TRX::Error::Exception&) {
            ERROR_raise("zy_modl_body_ops", __LINE__, ZY_MODL_ERR_BODY_SPLIT, "the bodies cannot be split");
        }
        if (!pieces.empty()) {
            auto* out = static_cast<zy_tag_t*>(SM_alloc(pieces.size() * sizeof(zy_tag_t)));
            for (size_t i = 0; i < pieces.size(); ++i) out[i] = pieces[i];
            *bodies_out = out;
        }
        *num_out = static_cast<int>(pieces.size());
        return 0;
    }
    ZY_CATCH;
}

// The two split exports' one body: a failure goes back to the mark, which
// stays; success deletes it.
int body_ops_split(int num_bodies, zy_tag_t* bodies, zy_tag_t tool, int* num_out, zy_tag_t** bodies_out) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_bodies >= 1 && bodies != nullptr, 1);
    ZY_CHECK_ARG(num_out != nullptr, 4);
    ZY_CHECK_ARG(bodies_out != nullptr, 5);
    *num_out = 0;
    *bodies_out = nullptr;
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, nullptr, &error);
    const int status = body_ops_split_bodies(num_bodies, bodies, tool, num_out, bodies_out);
    if (status != 0) {
        if (*bodies_out) SM_free(*bodies_out);
        *bodies_out = nullptr;
        *num_out = 0;
        if (mark) UNDO_QV_undo_to_mark(mark, nullptr);
    } else if (mark) {
        UNDO_QV_delete_mark(mark, nullptr);
    }
    return status;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_trim_body(zy_tag_t body, zy_tag_t tool, int direction, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_trim_body");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != nullptr, 4);
    *feature = NULL_TAG;
    ZY_TRY {
        zy::EditMark mark(nullptr);
        body_ops_live(body);
        body_ops_live(tool);
        FEAT_record* f = nullptr;
        if (const int rc = BODY_trim(body, body_ops_plane_of(tool), direction, &f)) return mark.done(rc);
        *feature = CM_ask_eid_of_object(f);
        return mark.done(0);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_split_body(int num_bodies, zy_tag_t* bodies, zy_tag_t tool, int* num_out,
                                   zy_tag_t** bodies_out) {
    ZY_TRACE("ZY_MODL_split_body");
    return body_ops_split(num_bodies, bodies, tool, num_out, bodies_out);
}

ZY_API(cp) int ZY_MODL_split_body_retain_tool(int num_bodies, zy_tag_t* bodies, zy_tag_t tool, int* num_out,
                                              zy_tag_t** bodies_out) {
    ZY_TRACE("ZY_MODL_split_body_retain_tool");
    return body_ops_split(num_bodies, bodies, tool, num_out, bodies_out);
}

ZY_API(cpe) int ZY_MODL_create_mirror_body(zy_tag_t body, zy_tag_t plane, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_mirror_body");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != nullptr, 3);
    *feature = NULL_TAG;
    ZY_TRY {
        zy::EditMark mark("Mirror Body (Zyapi)");
        body_ops_live(body);
        body_ops_live(plane);
        FEAT_record* f = nullptr;
        if (const int rc = BODY_mirror(body, body_ops_plane_of(plane), &f)) return mark.done(rc);
        *feature = CM_ask_eid_of_object(f);
        return mark.done(0);
    }
    ZY_CATCH;
}
