// Redefinition of the faces and references a feature is built on: link
// faces, through faces, trimming and replaced faces, the computed
// reference direction.  Three undo patterns: inquiries and re-attachments
// (A: 875030 for a mark that cannot be set or a caught failure), the
// through-face and replace-face changes (B: the failure's own code), the
// trimming faces (C: checked and changed first, then updated under a mark).
#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <vector>

#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/feat/feat.h"
#include "host/feat/fset.h"
#include "host/feat/position.h"
#include "host/kernel/curves.h"
#include "host/kernel/topology.h"
#include "host/rm/rm.h"
#include "host/feat/redef.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_modl_feat_internal.h"
#include "zy_modl.h"
#include "zy_modl_redef.h"

using TRX::FeatureInput;

namespace zy {

// Pattern A: the work under a visible mark, which is deleted; 875030 when
// the mark cannot be set or a failure is caught (the model rolled back).
int redef_inquiry(const char* label, const std::function<int()>& work) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, label, &error);
    int status = 0;
    bool caught = false;
    try {
        status = work();
    } catch (const std::exception& e) {
        handle_exception(e, "zy_modl_redef", __LINE__, 3);
        if (mark) UNDO_QV_undo_to_mark(mark, nullptr);
        caught = true;
    }
    if (mark) UNDO_QV_delete_mark(mark, nullptr);
    return error || caught ? ZY_MODL_ERR_REDEF_FAILED : status;
}

// Pattern B: the status starts as the mark's error; a caught failure's
// code becomes it and the model is rolled back.
int redef_change(const char* label, const std::function<int()>& work) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, label, &error);
    int status = error;
    try {
        if (status == 0) status = work();
    } catch (const std::exception& e) {
        status = handle_exception(e, "zy_modl_redef", __LINE__, 3);
        if (mark) UNDO_QV_undo_to_mark(mark, nullptr);
    }
    if (mark) UNDO_QV_delete_mark(mark, nullptr);
    return status;
}

bool redef_is_face(tag_t t) { return OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(t)) != nullptr; }
bool redef_is_edge(tag_t t) { return OM_cast<TRX::SolidEdge>(TAG_ask_pointer_of_tag(t)) != nullptr; }
bool redef_is_plane(tag_t t) { return OM_cast<TRX::DatumPlane>(TAG_ask_pointer_of_tag(t)) != nullptr; }
bool redef_is_axis(tag_t t) { return OM_cast<TRX::DatumAxis>(TAG_ask_pointer_of_tag(t)) != nullptr; }

// A face (whatever its surface) or datum plane as a reference.
bool redef_face_ref(tag_t t, FeatureInput* ref) {
    if (!redef_is_face(t) && !redef_is_plane(t)) return false;
    *ref = FEAT_input_of_object(t);
    return ref->kind == TRX::feature_input_face || ref->kind == TRX::feature_input_datum;
}

// An edge or datum axis as an edge reference, a face or datum plane as a
// face reference.
bool redef_any_ref(tag_t t, FeatureInput* ref) {
    if (redef_is_edge(t) || redef_is_axis(t)) return MOD_UI_ask_eref_of_disp_entity(t, ref);
    return redef_face_ref(t, ref);
}

// True when the face's name is found in its body now.
bool redef_has_kernel_face(tag_t face) {
    if (redef_is_plane(face)) return true;
    TOPO_entity e;
    return TOPO_ask_face(face, &e);
}

}  // namespace zy

namespace {

using zy::redef_change;
using zy::redef_inquiry;

// The through faces as ZY_MODL_ask_thru_faces gives them.
void zy_modl_redef_thru(const FEAT_record& f, zy_tag_t* first, zy_tag_t* second) {
    *first = *second = NULL_TAG;
    std::vector<FeatureInput> refs;
    if (f.AskTypeName().find("HOLE") != std::string::npos || f.AskTypeName().find("SLOT") != std::string::npos) {
        refs = FEAT_ask_thru_refs(f);
    } else if (SWEEP_is_a_sweep_frec(f)) {
        refs = SWEEP_ask_trimmed_frefs(f);
        if (refs.size() > 2) refs.clear();
    }
    if (!refs.empty()) *first = ASSO_ask_qv_eid_of_ref(refs[0]);
    if (refs.size() > 1 && *first) *second = ASSO_ask_qv_eid_of_ref(refs[1]);
}

tag_t zy_modl_redef_target(const FEAT_record& f) {
    RPO_link_face_parms l;
    return RPO_ask_frec_link_face_parms(f, &l) && l.has_target ? ASSO_ask_qv_eid_of_ref(l.target) : NULL_TAG;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_ask_sketch_of_sweep(zy_tag_t feature, zy_tag_t* sketch) {
    ZY_TRACE("ZY_MODL_ask_sketch_of_sweep");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(sketch != nullptr, 2);
    *sketch = NULL_TAG;
    return redef_inquiry("ZY MODL ask sketch of sweep", [&] {
        const FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!f || !SWEEP_is_a_sweep_frec(*f)) return FEAT_ERR_no_object;
        *sketch = SKET_ask_asso_sket_frec(*f);
        return 0;
    });
}

ZY_API(cpe) int ZY_MODL_ask_thru_faces(zy_tag_t feature, zy_tag_t* first, zy_tag_t* second) {
    ZY_TRACE("ZY_MODL_ask_thru_faces");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(first != nullptr, 2);
    ZY_CHECK_ARG(second != nullptr, 3);
    *first = *second = NULL_TAG;
    return redef_inquiry("ZY MODL ask thru faces", [&] {
        const FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!f) return FEAT_ERR_no_object;
        zy_modl_redef_thru(*f, first, second);
        return 0;
    });
}

ZY_API(cpe) int ZY_MODL_remove_thru_faces(zy_tag_t feature) {
    ZY_TRACE("ZY_MODL_remove_thru_faces");
    ZY_CHECK_INIT();
    return redef_change("ZY MODL remove thru faces", [&] {
        FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!f) return FEAT_ERR_no_object;
        const int subtype = FEAT_ask_form_subtype(*f);
        if (FEAT_is_hole(*f)) return subtype == 2 ? HOLE_remove_thru_face(f) : 0;
        if (FEAT_is_slot(*f)) return subtype == 3 ? SLOT_remove_thru_faces(f) : 0;
        return ZY_ERR_ARG_1;
    });
}

ZY_API(cpe) int ZY_MODL_add_thru_faces(zy_tag_t feature, int count, zy_tag_t* faces) {
    ZY_TRACE("ZY_MODL_add_thru_faces");
    ZY_CHECK_INIT();
    // The references of a call are two at most.
    ZY_CHECK_ARG(count >= 1 && count <= 2, 2);
    ZY_CHECK_ARG(faces != nullptr, 3);
    return redef_change("ZY MODL add thru faces", [&] {
        FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!f) return FEAT_ERR_no_object;
        const tag_t target = zy_modl_redef_target(*f);
        FeatureInput refs[2];
        for (int i = 0; i < count; ++i) {
            const tag_t t = faces[i];
            if (t == NULL_TAG) return ZY_ERR_ARG_3;
            if (!TAG_ask_pointer_of_tag(t)) return FEAT_ERR_no_body_reference;
            if (!zy::redef_is_face(t) && !zy::redef_is_plane(t)) return ZY_MODL_ERR_REF_WRONG_KIND;
            if (t == target) return ZY_MODL_ERR_THRU_IS_TARGET;
            if (!zy::redef_has_kernel_face(t)) return ZY_MODL_ERR_NO_KERNEL_FACE;
            if (!zy::redef_face_ref(t, &refs[i])) return FEAT_ERR_no_object;
            if (!SWEEP_is_a_sweep_frec(*f) && !MODL_is_the_same_body(*f, refs[i])) return ZY_MODL_ERR_REF_OTHER_BODY;
            if (MODL_check_ref_time_stamp(*f, refs[i], 1) == 0) return ZY_MODL_ERR_REF_TIME_STAMP;
        }
        const int subtype = FEAT_ask_form_subtype(*f);
        if (FEAT_is_hole(*f)) return subtype == 1 ? HOLE_add_thru_face(f, refs[0]) : ZY_MODL_ERR_NO_THRU_SUBTYPE;
        if (FEAT_is_slot(*f)) {
            if (subtype != 1) return ZY_MODL_ERR_NO_THRU_SUBTYPE;
            return count == 2 ? SLOT_add_thru_faces(f, refs) : ZY_ERR_ARG_2;
        }
        return FEAT_ERR_no_object;
    });
}

ZY_API(cpe) int ZY_MODL_reattach_thru_faces(zy_tag_t feature, int count, zy_tag_t* faces, int flag) {
    ZY_TRACE("ZY_MODL_reattach_thru_faces");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count >= 1 && count <= 2, 2);
    ZY_CHECK_ARG(faces != nullptr, 3);
    return redef_inquiry("ZY MODL reattach thru faces", [&] {
        int status = 0;
        FEAT_record* f = CM_ask_object_of_eid(feature);
        zy_tag_t current[2] = {NULL_TAG, NULL_TAG};
        if (!f)
            status = FEAT_ERR_no_object;
        else
            zy_modl_redef_thru(*f, &current[0], &current[1]);
        FeatureInput refs[2];
        for (int i = 0; i < count; ++i) {
            const tag_t t = faces[i];
            if (!current[i]) status = FEAT_ERR_no_object;
            if (!zy::redef_has_kernel_face(t)) {
                status = ZY_MODL_ERR_NO_KERNEL_FACE;
                continue;
            }
            if (status != 0 || !f) continue;
            if (!zy::redef_face_ref(t, &refs[i]))
                status = FEAT_ERR_no_object;
            else if (!SWEEP_is_a_sweep_frec(*f) && !MODL_is_the_same_body(*f, refs[i]))
                status = ZY_MODL_ERR_REF_OTHER_BODY;
            else if (MODL_check_ref_time_stamp(*f, refs[i], 1) == 0)
                status = ZY_MODL_ERR_REF_TIME_STAMP;
            else if (!zy::redef_is_face(t) && !zy::redef_is_plane(t))
                status = ZY_MODL_ERR_REF_WRONG_KIND;
        }
        if (status == 0) status = MODL__reattach_thru_faces(f, count, refs, flag != 0);
        return status;
    });
}

// Checks and the change run before any mark; the host's failures there are
// caught at the export and returned as their codes.
ZY_API(cpe) ZY_NO_HANDLER int ZY_MODL_redefine_trim_faces(zy_tag_t feature, int count, zy_tag_t* faces, bool flag) {
    ZY_TRACE("ZY_MODL_redefine_trim_faces");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count >= 0, 2);
    ZY_CHECK_ARG(count == 0 || faces != nullptr, 3);
    ZY_TRY {
        FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!f || !UDF_is_a_trim_udf_meta(*f)) return ZY_MODL_ERR_REF_WRONG_KIND;
        std::vector<FeatureInput> refs(count);
        for (int i = 0; i < count; ++i) {
            if (!zy::redef_has_kernel_face(faces[i])) return ZY_MODL_ERR_NO_KERNEL_FACE;
            if (!zy::redef_face_ref(faces[i], &refs[i])) return FEAT_ERR_no_object;
            if (UDF_is_fref_from_udf(*f, refs[i])) return 672248;
            if (MODL_check_ref_time_stamp(*f, refs[i], 1) == 0) return ZY_MODL_ERR_REF_TIME_STAMP;
            if (!MODL_is_the_same_body(*f, refs[i])) return ZY_MODL_ERR_REF_OTHER_BODY;
        }
        // The host's array of the references, released after the call.
        auto* array = static_cast<FeatureInput*>(SM_alloc(sizeof(FeatureInput) * (count > 0 ? count : 1)));
        for (int i = 0; i < count; ++i) new (&array[i]) FeatureInput(refs[i]);
        try {
            MODL__reattach_trim_faces(f, count, array, flag);
        } catch (...) {
            for (int i = 0; i < count; ++i) array[i].~FeatureInput();
            SM_free(array);
            throw;
        }
        for (int i = 0; i < count; ++i) array[i].~FeatureInput();
        SM_free(array);
    }
    ZY_CATCH;
    ZY_TRY {
        int error = 0;
        const int mark = UNDO_QV_set_mark(1, "ZY MODL redefine trim faces", &error);
        int status = error;
        try {
            if (status == 0) {
                UPDATE_log_object_to_update(CM_ask_object_of_eid(feature));
                status = zy::update_model();
            }
        } catch (const std::exception& e) {
            status = zy::handle_exception(e, "zy_modl_redef", __LINE__, 3);
        }
        if (status != 0 && mark) UNDO_QV_undo_to_mark(mark, nullptr);
        if (mark) UNDO_QV_delete_mark(mark, nullptr);
        return status;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_redefine_replace_faces(zy_tag_t feature, int count, zy_tag_t* faces) {
    ZY_TRACE("ZY_MODL_redefine_replace_faces");
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    FEAT_record* f = CM_ask_object_of_eid(feature);
    ZY_CHECK_ARG(f != nullptr && FEAT_is_offset_or_hollow(*f), 1);
    ZY_CHECK_ARG(count >= 0, 2);
    ZY_CHECK_ARG(count == 0 || faces != nullptr, 3);
    return redef_change("ZY MODL redefine replace faces", [&] {
        for (int i = 0; i < count; ++i) {
            const tag_t t = faces[i];
            FeatureInput ref;
            if (t == NULL_TAG) return ZY_ERR_ARG_3;
            if (!TAG_ask_pointer_of_tag(t)) return FEAT_ERR_no_body_reference;
            if (!zy::redef_is_face(t)) return ZY_MODL_ERR_REF_WRONG_KIND;
            if (!zy::redef_has_kernel_face(t)) return ZY_MODL_ERR_NO_KERNEL_FACE;
            if (!zy::redef_face_ref(t, &ref)) return FEAT_ERR_no_object;
            if (!MODL_is_the_same_body(*f, ref)) return ZY_MODL_ERR_REF_OTHER_BODY;
            if (MODL_check_ref_time_stamp(*f, ref, 1) == 0) return ZY_MODL_ERR_REF_TIME_STAMP;
        }
        MODL__redef_replace_faces(f, count, faces, false);
        return 0;
    });
}

ZY_API(cpe) int ZY_MODL_ask_link_faces(zy_tag_t feature, zy_tag_t* target, zy_tag_t* tool, zy_tag_t* direction,
                                       unsigned char* flag) {
    ZY_TRACE("ZY_MODL_ask_link_faces");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(target != nullptr, 2);
    ZY_CHECK_ARG(tool != nullptr, 3);
    ZY_CHECK_ARG(direction != nullptr, 4);
    ZY_CHECK_ARG(flag != nullptr, 5);
    *target = *tool = *direction = NULL_TAG;
    return redef_inquiry("ZY MODL ask link faces", [&] {
        const FEAT_record* f = CM_ask_object_of_eid(feature);
        RPO_link_face_parms l;
        if (!f || !RPO_ask_frec_link_face_parms(*f, &l)) return FEAT_ERR_no_object;
        if (l.has_target) *target = ASSO_ask_qv_eid_of_ref(l.target);
        if (l.has_tool) *tool = ASSO_ask_qv_eid_of_ref(l.tool);
        for (int slot = 0; slot < 2; ++slot)
            if (l.has_dir[slot]) {
                *direction = ASSO_ask_qv_eid_of_ref(l.dir[slot]);
                *flag = slot == 0 ? 1 : 0;
                break;
            }
        return 0;
    });
}

ZY_API(cpe) int ZY_MODL_reattach_target_face(zy_tag_t feature, zy_tag_t face, double* values, int mode, int flag) {
    ZY_TRACE("ZY_MODL_reattach_target_face");
    ZY_CHECK_INIT();
    return redef_inquiry("ZY MODL reattach target face", [&] {
        int status = 0;
        FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!f || !zy_modl_redef_target(*f)) status = FEAT_ERR_no_object;
        FeatureInput ref;
        const bool resolved = zy::redef_face_ref(face, &ref);
        if (!resolved) status = FEAT_ERR_no_object;
        if (f && resolved && !MODL_is_the_same_body(*f, ref)) status = ZY_MODL_ERR_REF_OTHER_BODY;
        if (f && resolved && MODL_check_ref_time_stamp(*f, ref, 1) == 0) return ZY_MODL_ERR_REF_TIME_STAMP;
        if (status != 0) return status;
        if (!zy::redef_is_face(face) && !zy::redef_is_plane(face)) return ZY_MODL_ERR_REF_WRONG_KIND;
        if (f->type.find("GROOVE") != std::string::npos) {
            if (MODL__is_ref_good_for_att(ref)) return 875168;  // a groove sits on a turned face
        } else if (!MODL__is_ref_good_for_att(ref)) {
            return 875006;
        }
        MODL__reattach_target_face(f, ref, values, mode, flag != 0);
        return 0;
    });
}

ZY_API(cpe) int ZY_MODL_reattach_tool_face(zy_tag_t feature, zy_tag_t face, int flag) {
    ZY_TRACE("ZY_MODL_reattach_tool_face");
    ZY_CHECK_INIT();
    return redef_inquiry("ZY MODL reattach tool face", [&] {
        FEAT_record* f = CM_ask_object_of_eid(feature);
        RPO_link_face_parms l;
        if (!f || !RPO_ask_frec_link_face_parms(*f, &l) || !l.has_tool) return FEAT_ERR_no_object;
        if (!zy::redef_has_kernel_face(face)) return ZY_MODL_ERR_NO_KERNEL_FACE;
        FeatureInput ref;
        if (!zy::redef_face_ref(face, &ref)) return FEAT_ERR_no_object;
        if (!MODL_is_the_same_body(*f, ref)) return ZY_MODL_ERR_REF_OTHER_BODY;
        if (MODL_check_ref_time_stamp(*f, ref, 1) == 0) return ZY_MODL_ERR_REF_TIME_STAMP;
        if (!zy::redef_is_face(face) && !zy::redef_is_plane(face)) return ZY_MODL_ERR_REF_WRONG_KIND;
        if (!MODL__is_ref_good_for_att(ref)) return 875006;
        MODL__reattach_tool_face(f, ref, flag != 0);
        return 0;
    });
}

namespace {
int zy_modl_redef_dir_ref(zy_tag_t feature, zy_tag_t reference, int horizontal, int flag, const int* flip) {
    return redef_inquiry("reattach dir ref", [&] {
        FEAT_record* f = CM_ask_object_of_eid(feature);
        RPO_link_face_parms l;
        if (!f || !RPO_ask_frec_link_face_parms(*f, &l) || (!l.has_dir[0] && !l.has_dir[1])) return FEAT_ERR_no_object;
        FeatureInput ref;
        if (!zy::redef_any_ref(reference, &ref)) return FEAT_ERR_no_object;
        int status = MODL_is_the_same_body(*f, ref) ? 0 : ZY_MODL_ERR_REF_OTHER_BODY;
        if (MODL_check_ref_time_stamp(*f, ref, 1) == 0) return ZY_MODL_ERR_REF_TIME_STAMP;
        if (status == 0 && ref.kind == TRX::feature_input_edge && !MODL__is_linear_edge(ref))
            status = ZY_MODL_ERR_EDGE_NOT_LINEAR;
        if (status != 0) return status;
        if (flip) RPO_set_flip_x_dir_of_face(f, *flip != 0);
        MODL__reattach_dir_ref(f, ref, horizontal, flag != 0);
        return 0;
    });
}
}  // namespace

ZY_API(cpe) int ZY_MODL_reattach_dir_ref(zy_tag_t feature, zy_tag_t reference, int horizontal, int flag) {
    ZY_TRACE("ZY_MODL_reattach_dir_ref");
    ZY_CHECK_INIT();
    return zy_modl_redef_dir_ref(feature, reference, horizontal, flag, nullptr);
}

ZY_API(cpe) int ZY_MODL_reverse_dir_ref(zy_tag_t feature, zy_tag_t reference, int horizontal, int flag, int flip) {
    ZY_TRACE("ZY_MODL_reverse_dir_ref");
    ZY_CHECK_INIT();
    return zy_modl_redef_dir_ref(feature, reference, horizontal, flag, &flip);
}

ZY_API(cpe) int ZY_MODL_calculate_ref_dir(zy_tag_t feature, zy_tag_t face, int flag, zy_tag_t reference,
                                          double direction[3]) {
    ZY_TRACE("ZY_MODL_calculate_ref_dir");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(direction != nullptr, 5);
    try {
        const FEAT_record* f = CM_ask_object_of_eid(feature);
        FeatureInput ref, plane;
        if (!f || !zy::redef_any_ref(reference, &ref) || !zy::redef_face_ref(face, &plane)) return FEAT_ERR_no_object;
        return RPO_calculate_ref_dir(*f, plane, flag != 0, ref, direction);
    } catch (const std::exception& e) {
        zy::handle_exception(e, "zy_modl_redef", __LINE__, 3);
        return ZY_MODL_ERR_REDEF_FAILED;
    }
}

// --- Positioning dimensions ---------------------------------------------------------

namespace {

// The host's pair of a public qualifier.
void zy_modl_redef_qualifier(int q, int out[2]) {
    switch (q) {
    case 0: out[0] = 2, out[1] = 0; break;
    case 1: out[0] = 3, out[1] = 0; break;
    case 3: out[0] = 1, out[1] = 100; break;
    default: out[0] = 1, out[1] = 1; break;
    }
}

// An object as the dimension takes it: a body face or datum plane, a body
// edge or datum axis by reference, anything else by its tag.
POS_association zy_modl_redef_association(tag_t object) {
    POS_association a;
    if (zy::redef_is_face(object) || zy::redef_is_edge(object)) {
        a.body = TOPO_ask_body_of(object);
        a.kind = zy::redef_is_face(object) ? KN::entity_face : KN::entity_edge;
        a.name = TOPO_ask_name(object);
    } else {
        a.body = object;
        a.kind = 0;
    }
    return a;
}

// True when a face or edge of the feature's body was made by the feature.
bool zy_modl_redef_owned(const FEAT_record& f, tag_t object) {
    if (zy::redef_is_face(object)) return TOPO_ask_face_feature(object) == f.Tag();
    if (!zy::redef_is_edge(object)) return RPO_CL_is_cl_of_feat(f, object);
    TOPO_entity e;
    if (!TOPO_ask_edge(object, &e)) return false;
    const std::vector<int> faces = KN::edge_faces(e.topology, e.index);
    if (faces.size() != 2) return false;
    const TOPO_body& b = TOPO_ask_body(e.body);
    for (int i : faces)
        if (i < 0 || static_cast<size_t>(i) >= b.faces.size() || TOPO_ask_face_feature(b.faces[i]) != f.Tag())
            return false;
    return true;
}

// A straight body edge, line or datum axis (0), or the code of why not.
int zy_modl_redef_straight(tag_t object) {
    if (zy::redef_is_axis(object) || RM_ask_entity_type(object) == 3) return 0;
    if (!zy::redef_is_edge(object)) return ZY_MODL_ERR_REF_WRONG_KIND;
    TOPO_entity e;
    if (!TOPO_ask_edge(object, &e)) return 875179;
    return KN::ask_kind(KN::edge_curve(e.topology, e.index)) == KN::curve_line ? 0 : ZY_MODL_ERR_EDGE_NOT_LINEAR;
}

int zy_modl_redef_rpo(zy_tag_t constraint, zy_tag_t target, int target_qualifier, zy_tag_t tool, int tool_qualifier) {
    TRX::OM::Object* parms = nullptr;
    if (constraint == NULL_TAG || POS_ask_parms(constraint, &parms) != 0 ||
        !OM_cast<TRX::DIM_CONSTRAINT_PARMS>(parms))
        return POS_ERR_no_parms;
    const auto* dim = OM_cast<TRX::DIM_CONSTRAINT_PARMS>(parms);
    FEAT_record* f = RPO_ask_frec_of_rpo_dim(parms->Tag());
    if (!f) return POS_ERR_no_parms;
    if (tool == NULL_TAG) {
        const std::vector<tag_t> cl = RPO_CL_get_centerlines(*f);
        if (!cl.empty()) {
            const bool second = (tool_qualifier == 6 || tool_qualifier == 7) && cl.size() >= 2;
            tool = cl[second ? 1 : 0];
            tool_qualifier = tool_qualifier == 2 || tool_qualifier == 4 || tool_qualifier == 6 ? 2 : 3;
            if (RM_ask_entity_type(tool) == 5) tool_qualifier = 0;
        }
    }
    // The target.
    const int tt = RM_ask_entity_type(target);
    if (tt != 197 && tt != 196 && tt != 2 && tt != 3 && tt != 5 && tt != 6 && tt != 9 && tt != 70)
        return ZY_MODL_ERR_REF_WRONG_KIND;
    FeatureInput target_ref;
    const bool has_ref = zy::redef_any_ref(target, &target_ref);
    if (has_ref && MODL_check_ref_time_stamp(*f, target_ref, 0) == 0) return ZY_MODL_ERR_REF_TIME_STAMP;
    if (has_ref && !MODL_is_the_same_body(*f, target_ref)) return ZY_MODL_ERR_REF_OTHER_BODY;
    // The tool.
    const int ut = RM_ask_entity_type(tool);
    if (ut != 3 && ut != 5 && ut != 70) return ZY_MODL_ERR_REF_WRONG_KIND;
    if (!zy_modl_redef_owned(*f, tool)) return ZY_MODL_ERR_TOOL_NOT_OWN;
    // Kinds.
    const bool edge_kind = OM_cast<TRX::PARA_EDGE_PARMS>(parms) || OM_cast<TRX::ANGLE_EDGE_PARMS>(parms);
    if (edge_kind || OM_cast<TRX::PERP_DIST_PARMS>(parms)) {
        if (!zy::redef_is_plane(target))
            if (int rc = zy_modl_redef_straight(target)) return rc;
        if (edge_kind)
            if (int rc = zy_modl_redef_straight(tool)) return rc;
    }
    int tq[2], uq[2];
    zy_modl_redef_qualifier(target_qualifier, tq);
    zy_modl_redef_qualifier(tool_qualifier, uq);
    const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    RPO_set_dim_references(dim->Tag(), zy_modl_redef_association(tool), uq, zy_modl_redef_association(target), tq,
                           identity);
    UPDATE_log_object_to_update(f);
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_redefine_rpo_constraint(zy_tag_t constraint, zy_tag_t target, int target_qualifier,
                                                zy_tag_t tool, int tool_qualifier) {
    ZY_TRACE("ZY_MODL_redefine_rpo_constraint");
    ZY_CHECK_INIT();
    int error = 0;
    int mark = 0;
    ZY_TRY {
        mark = UNDO_QV_set_mark(1, "ZY MODL redefine rpo constraint", &error);
        if (error) return error;
        int status = zy_modl_redef_rpo(constraint, target, target_qualifier, tool, tool_qualifier);
        if (status != 0 && mark) UNDO_QV_undo_to_mark(mark, nullptr);
        if (mark) UNDO_QV_delete_mark(mark, nullptr);
        return status;
    } catch (const std::exception& e) {
        const int code = ZY_SECTION_FAIL(zy::handle_exception(e, "zy_modl_redef", __LINE__, 3));
        if (mark) {
            UNDO_QV_undo_to_mark(mark, nullptr);
            UNDO_QV_delete_mark(mark, nullptr);
        }
        return code;
    }
}

// --- Replacement --------------------------------------------------------------------

namespace {

// Kinds of object that may stand in a pair (host entity types).
bool zy_modl_redef_mappable(tag_t t) {
    const int type = RM_ask_entity_type(t);
    for (int k : {70, 197, 196, 113, 205, 134, 3, 5, 6, 9, 45})
        if (type == k) return true;
    return false;
}

// Checks the old features (the first failing one decides; within one
// feature the last failing test) and gathers them with their co-dependents
// in history order.
int zy_modl_redef_old(const zy_tag_t* tags, int n, std::vector<FEAT_record*>* out, int* datum_kind) {
    tag_t body = 0;
    bool first = true;
    for (int i = 0; i < n; ++i) {
        int status = 0;
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(tags[i]);
        FEAT_record* f = OM_cast<FEAT_record>(o);
        if (!o) return FEAT_ERR_no_object;
        if (!f) return ZY_MODL_ERR_REF_WRONG_KIND;
        if (n == 1) *datum_kind = DATUM_is_frec_a_dplane(*f) ? 1 : DATUM_is_frec_a_daxis(*f) ? 2 : 0;
        if (!FREC_is_replaceable(*f)) status = ZY_MODL_ERR_NOT_REPLACEABLE;
        if (f->body) {
            if (!first && BREF_ask_top_bref_of_frec(*f) != body) status = ZY_MODL_ERR_NOT_REPLACEABLE;
            if (first) body = BREF_ask_top_bref_of_frec(*f);
            first = false;
        }
        if (status) return status;
        for (FEAT_record* g : MODL_REDEF_add_codep_frecs(f))
            if (std::find(out->begin(), out->end(), g) == out->end()) out->push_back(g);
    }
    std::sort(out->begin(), out->end(),
              [](const FEAT_record* a, const FEAT_record* b) { return FREC_sort_frecs(&a, &b) < 0; });
    return 0;
}

int zy_modl_redef_new(const zy_tag_t* tags, int n, const FEAT_record& first_old, int datum_kind,
                      std::vector<FEAT_record*>* out) {
    for (int i = 0; i < n; ++i) {
        int status = 0;
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(tags[i]);
        FEAT_record* f = OM_cast<FEAT_record>(o);
        if (!o) return FEAT_ERR_no_object;
        if (!f) return ZY_MODL_ERR_REF_WRONG_KIND;
        if (datum_kind != 0 && (n > 1 || (datum_kind == 1 ? !DATUM_is_frec_a_dplane(*f) : !DATUM_is_frec_a_daxis(*f))))
            status = ZY_MODL_ERR_BAD_REPLACEMENT;
        if (!FREC_is_valid_replacement(*f, first_old)) status = ZY_MODL_ERR_BAD_REPLACEMENT;
        if (status) return status;
        for (FEAT_record* g : MODL_REDEF_add_codep_frecs(f))
            if (std::find(out->begin(), out->end(), g) == out->end()) out->push_back(g);
    }
    std::sort(out->begin(), out->end(),
              [](const FEAT_record* a, const FEAT_record* b) { return FREC_sort_frecs(&a, &b) < 0; });
    return 0;
}

int zy_modl_redef_replace(const zy_tag_t* old_tags, int old_count, const zy_tag_t* new_tags, int new_count,
                          bool listing, bool replace, zy_tag_t** pairs, int* pair_count) {
    std::vector<FEAT_record*> old, replacements;
    int datum_kind = 0;
    if (int rc = zy_modl_redef_old(old_tags, old_count, &old, &datum_kind)) return rc;
    if (int rc = zy_modl_redef_new(new_tags, new_count, *old.front(), datum_kind, &replacements)) return rc;
    const std::vector<FEAT_record*> children = MODL_REDEF_ask_children_to_reparent(old, replacements);
    std::vector<tag_t> parents = MODL_REDEF_ask_ext_parents_of_frec(old, children);
    for (tag_t t : FEATURE_MAPPING_get_labeling_mapping_entities(children, old)) parents.push_back(t);
    if (listing) {
        *pair_count = static_cast<int>(parents.size());
        *pairs = nullptr;
        if (parents.empty()) return 0;
        *pairs = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t) * 2 * parents.size()));
        for (size_t i = 0; i < parents.size(); ++i) {
            (*pairs)[2 * i] = parents[i];
            (*pairs)[2 * i + 1] = NULL_TAG;
        }
        return 0;
    }
    std::vector<std::pair<tag_t, tag_t>> map;
    auto put = [&](tag_t key, tag_t value) {
        for (auto& p : map)
            if (p.first == key) {
                p.second = value;
                return;
            }
        map.emplace_back(key, value);
    };
    const zy_tag_t* given = *pairs;
    for (int i = 0; i < *pair_count; ++i) {
        const tag_t key = given[2 * i], value = given[2 * i + 1];
        if (!TAG_ask_pointer_of_tag(key) || !TAG_ask_pointer_of_tag(value)) return FEAT_ERR_no_object;
        if (!zy_modl_redef_mappable(key) || !zy_modl_redef_mappable(value) ||
            std::find(parents.begin(), parents.end(), key) == parents.end())
            return ZY_MODL_ERR_REF_WRONG_KIND;
        put(key, value);
    }
    if (datum_kind != 0)
        put(DATUM_ask_datum_of_frec(*old.front()), DATUM_ask_datum_of_frec(*replacements.front()));
    std::vector<FEAT_record*> failed;
    int status = MODL_REDEF_replace_frecs(old, replacements, children, map, replace ? 1 : 2, &failed);
    if (status == 0 && !failed.empty()) status = ZY_MODL_ERR_REPLACE_FAILED;
    return status;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_replace_features(zy_tag_t* old_features, int old_count, zy_tag_t* new_features, int new_count,
                                         bool listing, bool replace, zy_tag_t** pairs, int* pair_count) {
    ZY_TRACE("ZY_MODL_replace_features");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(old_features != nullptr, 1);
    ZY_CHECK_ARG(old_count >= 1, 2);
    ZY_CHECK_ARG(new_features != nullptr, 3);
    ZY_CHECK_ARG(new_count >= 1, 4);
    ZY_CHECK_ARG(pairs != nullptr, 7);
    ZY_CHECK_ARG(pair_count != nullptr, 8);
    ZY_CHECK_ARG(listing || *pair_count >= 0, 8);
    ZY_CHECK_ARG(listing || *pair_count == 0 || *pairs != nullptr, 7);
    int error = 0;
    int mark = 0;
    ZY_TRY {
        mark = UNDO_QV_set_mark(1, "ZY MODL replace features", &error);
        if (error) return error;
        const int status =
            zy_modl_redef_replace(old_features, old_count, new_features, new_count, listing, replace, pairs, pair_count);
        if (status != 0 && mark) UNDO_QV_undo_to_mark(mark, nullptr);
        if (mark) UNDO_QV_delete_mark(mark, nullptr);
        return status;
    } catch (const std::exception& e) {
        const int code = ZY_SECTION_FAIL(zy::handle_exception(e, "zy_modl_redef", __LINE__, 3));
        if (mark) {
            UNDO_QV_undo_to_mark(mark, nullptr);
            UNDO_QV_delete_mark(mark, nullptr);
        }
        return code;
    }
}
