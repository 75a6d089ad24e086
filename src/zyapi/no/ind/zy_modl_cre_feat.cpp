// The positioning routine: one routine of the user program, called with
// each new positionable feature before it is finished; chamfers; datum
// axes and planes through a point along a smart direction; hollows,
// symbolic threads, extracted and divided faces, point sets,
// user-defined features from part files and instance sets.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/assy/assy.h"
#include "host/csys/csys.h"
#include "host/error/error.h"
#include "host/feat/chamfer.h"
#include "host/feat/datum.h"
#include "host/feat/e_feat.h"
#include "host/feat/feat.h"
#include "host/feat/face_features.h"
#include "host/feat/form.h"
#include "host/feat/iset.h"
#include "host/feat/symb_thread.h"
#include "host/feat/variable_hollow.h"
#include "host/ldr/ldr.h"
#include "host/math/math.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/so/so.h"
#include "host/topo/topo.h"
#include "host/udf/udf_part.h"
#include "host/undo/undo.h"
#include "host/update/update.h"
#include "zy_core.h"
#include "zy_legacy_view.h"
#include "zy_frame.h"
#include "zy_legacy_frame.h"
#include "zy_modl.h"
#include "zy_modl_datum.h"
#include "zy_modl_edit_mark.h"
#include "zy_modl_face_feat.h"
#include "zy_modl_hollow.h"
#include "zy_modl_place.h"
#include "zy_modl_udf.h"
#include "zy_modl_sweep.h"
#include "zy_text_internal.h"
#include "zy_ui.h"

namespace {
ZY_MODL_rpo_routine_t slot = nullptr;

void zy_modl_cre_feat_left(std::vector<std::string>* out) {
    if (slot) out->push_back("positioning routine registered");
}
const HOST_reset_registration zy_modl_cre_feat_registration{{"positioning routine", HOST_RESET_interface, zy_modl_cre_feat_left, [] { slot = nullptr; }}};
}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_register_rpo_routine(ZY_MODL_rpo_routine_t routine) {
    ZY_TRACE("ZY_MODL_register_rpo_routine");
    slot = routine;
    // The library that registered stays loaded: the routine's, or for a
    // null routine the caller's own.
    ZYEXIT_disallow_unload(routine ? reinterpret_cast<const void*>(routine) : __builtin_return_address(0));
    return 0;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_unregister_rpo_routine(void) {
    ZY_TRACE("ZY_MODL_unregister_rpo_routine");
    slot = nullptr;
    return 0;
}

// The pointer is not checked: a null one is refused with its code rather
// than written through.
ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_ask_rpo_routine(ZY_MODL_rpo_routine_t* routine) {
    ZY_TRACE("ZY_MODL_ask_rpo_routine");
    ZY_CHECK_ARG(routine != nullptr, 1);
    *routine = slot;
    return 0;
}

// Calls the routine with a new feature in the interface's environment; a
// routine that throws counts as one that returned 0.  Exported like the
// other double-underscore helpers that the modules' creators share.
ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_MODL__call_rpo_routine(zy_tag_t feature) {
    ::zy::TraceScope zy_claim_("ZY_MODL__call_rpo_routine", false);
    if (!slot) return 0;
    const int saved = RTENV_set_qvopen_env();
    int result = 0;
    try {
        zy::UserCodeScope user;
        result = slot(feature);
    } catch (const std::exception& e) {
        zy::handle_exception(e, "zy_modl_cre_feat", __LINE__, 3, true);
        ERROR_note("zy_modl_cre_feat", __LINE__, "User induced error caught in RPO callback.\n");
        result = 0;
    }
    RTENV_set_env(saved);
    return result;
}

// --- Chamfers ---------------------------------------------------------------------

namespace {

const char* const kChamferSource = "zy_modl_cre_feat";

// The edges of the list as the builder takes them: a tag that names no
// object any more is skipped after the first position; an object that is
// not an edge of a built body is CHAMFER_ERR_no_edge.
int chamfer_edge_list(zy_list_p_t edges, std::vector<tag_t>* out) {
    bool first = true;
    for (zy_list_p_t node = edges; node; node = node->next, first = false) {
        if (!first && !TAG_ask_pointer_of_tag(node->item)) continue;
        TOPO_entity e;
        if (!TOPO_ask_edge(node->item, &e)) return CHAMFER_ERR_no_edge;
        out->push_back(node->item);
    }
    return 0;
}

// The three expression texts (a null one is empty).
void chamfer_texts(CHAMFER_ui_data* d, const char* e1, const char* e2, const char* e3) {
    ZY_TEXT__to_ustring(d->offset1, e1);
    ZY_TEXT__to_ustring(d->offset2, e2);
    ZY_TEXT__to_ustring(d->angle, e3);
}

// Creation under the mark "Create Chamfer (Zyapi)": 875022 for no edge,
// a failure rolled back to the mark; the mark deleted in every case.
// `convert` says whether the texts are still to be converted here.
int chamfer_create(CHAMFER_ui_data& d, bool convert, const char* e1, const char* e2, const char* e3,
                   zy_list_p_t edges, zy_tag_t* chamfer) {
    *chamfer = NULL_TAG;
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, "Create Chamfer (Zyapi)", &error);
    int status = 0;
    try {
        int count = 0;
        ZY_MODL_ask_list_count(edges, &count);
        if (count == 0) status = CHAMFER_ERR_edges;
        if (!status) status = chamfer_edge_list(edges, &d.edges);
        if (!status && convert) chamfer_texts(&d, e1, e2, e3);
        if (!status) status = CHAMFER_create_feature(d, chamfer);
    } catch (const std::exception& e) {
        status = zy::handle_exception(e, kChamferSource, __LINE__, 3);
    }
    if (status) *chamfer = NULL_TAG;
    if (mark) {
        if (status) UNDO_QV_undo_to_mark(mark, nullptr);
        UNDO_QV_delete_mark(mark, nullptr);
    }
    return status;
}

// The two traced exports convert the texts before the mark is set.
int chamfer_traced(int kind, const char* e1, const char* e2, const char* e3, zy_list_p_t edges, bool flip,
                   zy_tag_t* chamfer) {
    CHAMFER_ui_data d;
    d.kind = kind;
    d.flip = flip;
    d.instances = true;
    try {
        chamfer_texts(&d, e1, e2, e3);
    } catch (const std::exception& e) {
        return zy::handle_exception(e, kChamferSource, __LINE__, 3);
    }
    return chamfer_create(d, false, e1, e2, e3, edges, chamfer);
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_chamfer(int kind, char* expression1, char* expression2,
                                                        char* expression3, zy_list_p_t edges, zy_tag_t* chamfer) {
    ZY_TRACE("ZY_MODL_create_chamfer");
    ZY_CHECK_ARG(chamfer != nullptr, 6);
    return chamfer_traced(kind, expression1, expression2, expression3, edges, false, chamfer);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_cre_chamfer_with_flip_option(int kind, char* expression1, char* expression2,
                                                                      char* expression3, zy_list_p_t edges,
                                                                      zy_logical_t flip, zy_tag_t* chamfer) {
    ZY_TRACE("ZY_MODL_cre_chamfer_with_flip_option");
    ZY_CHECK_ARG(chamfer != nullptr, 7);
    return chamfer_traced(kind, expression1, expression2, expression3, edges, flip != 0, chamfer);
}

// No trace wrapper: the export is its own implementation.
ZY_API(cp) ZY_NO_WRAPPER ZY_NO_INIT_CHECK int ZY_MODL_cre_chamfer_with_instance_and_flip_option(
    int kind, char* expression1, char* expression2, char* expression3, zy_list_p_t edges, zy_logical_t instance,
    zy_logical_t flip, zy_tag_t* chamfer) {
    ZY_CLAIM("ZY_MODL_cre_chamfer_with_instance_and_flip_option");
    if (!chamfer) return zy::arg_code(8);
    CHAMFER_ui_data d;
    d.kind = kind;
    d.flip = flip != 0;
    d.instances = instance != 0;
    return chamfer_create(d, true, expression1, expression2, expression3, edges, chamfer);
}

// --- Datums through a point along a smart direction ---------------------------------

namespace {

constexpr int kDatumOccurrence = 1105025;

// The request of the datum service (CONSTR_MNGMT_data_t): its constants
// are documented with the record.
int point_dirr_datum(bool plane, zy_tag_t point, zy_tag_t direction, zy_tag_t* out) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(point != NULL_TAG, 1);
    ZY_CHECK_ARG(direction != NULL_TAG, 2);
    ZY_CHECK_ARG(out != nullptr, 3);
    ZY_TRY {
        if (OCC_is_occurrence(point) || OCC_is_occurrence(direction)) return kDatumOccurrence;
        CONSTR_MNGMT_data_t data;
        CONSTR_MNGMT_init_data(&data);
        const TRX::OM::Object* p = TAG_ask_pointer_of_tag(point);
        if (p && p->EntityType() == CURVE_point_type && SO_ask_point(point, data.coordinates)) {
            data.point = point;
            data.point_count = 1;
            data.point_type = 1;
        }
        const TRX::OM::Object* d = TAG_ask_pointer_of_tag(direction);
        double origin[3];
        if (d && d->EntityType() == SO_direction_type && SO_ask_direction(direction, origin, data.vector)) {
            data.direction = direction;
            data.direction_type = 16;
            MTX3_s m;
            if (MTX3_init_z(TRX::Math::Vector3{data.vector[0], data.vector[1], data.vector[2]}, &m))
                std::memcpy(data.matrix, m.m, sizeof data.matrix);
        }
        data.lead[0] = data.lead[1] = 2;
        data.options = 2048;
        data.kind = plane ? 22 : 0;
        data.count = plane ? 2 : 1;
        *out = NULL_TAG;
        FEAT_record* record = nullptr;
        int status = 0;
        if (plane)
            DATUM_CONSTR_plane_create_feature(&data, 0, &record, &status);
        else
            DATUM_CONSTR_axis_create_feature(&data, 0, &record, &status);
        if (status == 0 && record) *out = CM_ask_eid_of_object(record);
        return status;
    }
    ZY_CATCH;
}

// The point-and-direction axis feature of a datum axis object, or null.
FEAT_record* point_dirr_axis_frec(zy_tag_t axis) {
    FEAT_record* f = DATUM_ask_frec_of_datum(axis);
    return f && DATUM_is_daxis_axis_frec(*f) ? f : nullptr;
}

bool is_datum_axis_object(zy_tag_t axis) {
    const TRX::OM::Object* o = axis ? TAG_ask_pointer_of_tag(axis) : nullptr;
    return o && o->EntityType() == DATUM_axis_type;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_point_dirr_daxis(zy_tag_t point, zy_tag_t direction, zy_tag_t* datum_axis) {
    ZY_TRACE("ZY_MODL_create_point_dirr_daxis");
    return point_dirr_datum(false, point, direction, datum_axis);
}

ZY_API(cpe) int ZY_MODL_create_point_dirr_dplane(zy_tag_t point, zy_tag_t direction, zy_tag_t* datum_plane) {
    ZY_TRACE("ZY_MODL_create_point_dirr_dplane");
    return point_dirr_datum(true, point, direction, datum_plane);
}

// No trace wrapper: the export is its own implementation.
ZY_API(cpe) ZY_NO_WRAPPER int ZY_MODL_edit_point_dirr_daxis_size(zy_tag_t datum_axis, double size) {
    ZY_CLAIM("ZY_MODL_edit_point_dirr_daxis_size");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!is_datum_axis_object(datum_axis)) return zy::arg_code(1);
        if (!(size >= -1e-10)) return zy::arg_code(2);
        FEAT_record* f = point_dirr_axis_frec(datum_axis);
        if (!f) return zy::arg_code(1);
        DATUM_set_size(f, size);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_daxis_size(zy_tag_t datum_axis, double* size) {
    ZY_TRACE("ZY_MODL_ask_daxis_size");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!is_datum_axis_object(datum_axis)) return zy::arg_code(1);
        if (!size) return zy::arg_code(2);
        const FEAT_record* f = point_dirr_axis_frec(datum_axis);
        if (!f) return zy::arg_code(1);
        *size = DATUM_ask_size(*f);
        return 0;
    }
    ZY_CATCH;
}

// --- Hollow features (include/zy_modl_hollow.h) --------------------------------

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_variable_hollow(double tolerance, char* thickness, int num_remove,
                                                               zy_tag_t* remove_faces, int num_second,
                                                               zy_tag_t* second_faces, int num_own,
                                                               zy_tag_t* own_faces, char** own_thicknesses,
                                                               zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_variable_hollow");
    // Null arrays and records are refused by position before any is read.
    ZY_CHECK_ARG(thickness != nullptr, 2);
    ZY_CHECK_ARG(num_remove >= 0 && (num_remove == 0 || remove_faces != nullptr), 4);
    ZY_CHECK_ARG(num_second >= 0 && (num_second == 0 || second_faces != nullptr), 6);
    ZY_CHECK_ARG(num_own >= 0 && (num_own == 0 || own_faces != nullptr), 8);
    ZY_CHECK_ARG(HOLLOW_texts_given(num_own, own_thicknesses), 9);
    ZY_CHECK_ARG(feature != nullptr, 10);
    *feature = NULL_TAG;
    ZY_TRY {
        const std::vector<tag_t> removed(remove_faces, remove_faces + num_remove);
        const std::vector<tag_t> second(second_faces, second_faces + num_second);
        const std::vector<tag_t> own(own_faces, own_faces + num_own);
        std::vector<TRX::UString> own_texts;
        for (int i = 0; i < num_own; ++i) own_texts.push_back(TRX::UString::FromUtf8(own_thicknesses[i]));
        const TRX::UString text = TRX::UString::FromUtf8(thickness);
        int type = 1;
        tag_t body = NULL_TAG;
        HOLLOW_lists lists;
        if (removed.empty()) {
            type = 3;
            body = BREF_ask_current_target(CM__ask_current_part_ptr());
            if (!body) return HOLLOW_ERR_no_body;
            if (own.empty())
                if (const int rc = HOLLOW_is_valid_thickness(tolerance, text)) return rc;
        } else {
            body = BRN_FACE_ask_body(removed[0]);
            if (!body) return HOLLOW_ERR_no_kernel_face;
            if (!ES_solid_ask_brakken_tag(body)) return HOLLOW_ERR_no_body;
            if (const int rc = HOLLOW_get_list(tolerance, body, removed, {text}, &lists.list[0])) return rc;
            if (!second.empty()) {
                type = 2;
                if (const int rc = HOLLOW_get_list(tolerance, body, second, {text}, &lists.list[1])) return rc;
            }
        }
        if (!own.empty())
            if (const int rc = HOLLOW_get_list(tolerance, body, own, own_texts, &lists.list[2])) return rc;
        zy::EditMark mark("Variable Hollow");
        return mark.done(
            HOLLOW_create_frec(type, tolerance, text, body, lists.list[0], lists.list[1], lists.list[2], feature));
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_create_hollow(char* thickness, zy_list_p_t faces, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_hollow");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(thickness != nullptr, 1);
    ZY_CHECK_ARG(feature != nullptr, 3);
    *feature = NULL_TAG;
    int count = 0;
    ZY_MODL_ask_list_count(faces, &count);
    std::vector<zy_tag_t> array;
    ZY_TRY {
        for (int i = 0; i < count; ++i) {
            zy_tag_t face = NULL_TAG;
            if (const int rc = ZY_MODL_ask_list_item(faces, i, &face)) {
                char message[133] = "";
                ZY_get_fail_message(rc, message);
                zq4403(message);
                return rc;
            }
            // Each a face with a kernel face, its body the current target.
            if (!BRN_FACE_ask_body(face)) return FEAT_ERR_no_object;
            if (i == 0) BREF_set_current_bref_of_face(face);
            array.push_back(face);
        }
    }
    ZY_CATCH;
    double tolerance = 0;
    ZY_MODL_ask_distance_tolerance(&tolerance);
    return ZY_MODL_create_variable_hollow(tolerance, thickness, count, array.empty() ? nullptr : array.data(), 0,
                                          nullptr, 0, nullptr, nullptr, feature);
}

// --- Symbolic threads (include/zy_modl_place.h) --------------------------------

namespace {

constexpr int kThreadNotFace = 671159;   // the cylinder is no face with a kernel face
constexpr int kThreadNoStart = 671160;   // the start is no face, no kernel face, no datum plane

// True when every text of the record is absent or of at most 132
// characters (read only up to the 133rd).
bool thread_texts_fit(const ZY_MODL_symbolic_thread_t& r) {
    for (const char* t : {r.length, r.form, r.method, r.callout, r.major_diameter, r.minor_diameter,
                          r.percent_height, r.pitch, r.angle})
        if (t && strnlen(t, THD_text_limit + 1) > THD_text_limit) return false;
    return true;
}

bool thread_is_face(tag_t t) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
    return o && o->EntityType() == FEAT_solid_type && o->EntitySubtype() == 2;
}

TRX::UString thread_size(const char* t) { return TRX::UString::FromUtf8(t && *t ? t : "0"); }

// The checks of the two faces in order, then the description filled.
int thread_describe(ZY_MODL_symbolic_thread_t* r, THD_description* d) {
    if (!thread_is_face(r->cyl_face)) return kThreadNotFace;
    if (pxpsus(r->cyl_face) != 16) return FORMF_ERR_not_groove_face;
    TOPO_entity cyl;
    if (!TOPO_ask_face(r->cyl_face, &cyl)) return kThreadNotFace;
    if (!FREF_ask_fref_of_face(r->cyl_face)) return FORMF_ERR_no_fref;
    const TRX::OM::Object* start = TAG_ask_pointer_of_tag(r->start_face);
    if (start && start->EntityType() == DATUM_plane_type) {
        DATUM_face_ref ref;
        if (!create_dplane_fref(r->start_face, &ref)) return kThreadNoStart;
        if (!ref.plane) return FORMF_ERR_no_fref;
    } else {
        if (!thread_is_face(r->start_face)) return kThreadNoStart;
        if (pxpsus(r->start_face) != 22) return FORMF_ERR_not_planar;
        TOPO_entity e;
        if (!TOPO_ask_face(r->start_face, &e)) return kThreadNoStart;
        if (!FREF_ask_fref_of_face(r->start_face)) return FORMF_ERR_no_fref;
    }
    BREF_set_current_bref_of_face(r->cyl_face);
    THD_initialize_symb_thd_parameters(d);
    d->cyl_face = r->cyl_face;
    d->start = r->start_face;
    const KN::SurfaceData s = KN::face_surface(cyl.topology, cyl.index);
    // Side 5 for a face whose normal runs against its surface's (a hole).
    d->ints[0] = s.forward ? 6 : 5;
    d->form = r->form ? r->form : "";
    d->method = r->method ? r->method : "";
    d->ints[3] = r->option_2;
    d->ints[4] = r->option_4;
    d->ints[5] = r->full_length;
    d->ints[6] = r->option_1;
    if (r->callout && *r->callout) {
        d->callout = r->callout;
        THD_sizes sizes;
        if (const int rc = THD_get_callout_from_table(d->form, d->callout, &sizes)) return rc;
        d->sizes[1] = TRX::UString::FromUtf8(sizes.pitch.c_str());
        d->sizes[2] = TRX::UString::FromUtf8(sizes.angle.c_str());
        d->sizes[3] = TRX::UString::FromUtf8(sizes.major.c_str());
        d->sizes[4] = TRX::UString::FromUtf8(sizes.minor.c_str());
        d->sizes[5] = TRX::UString::FromUtf8(sizes.percent.c_str());
    } else {
        d->callout = " ";
        d->ints[1] = r->option_3;
        d->sizes[1] = thread_size(r->pitch);
        d->sizes[2] = thread_size(r->angle);
        d->sizes[3] = thread_size(r->major_diameter);
        d->sizes[4] = thread_size(r->minor_diameter);
        d->sizes[5] = thread_size(r->percent_height);
    }
    d->sizes[0] = r->full_length ? TRX::UString::FromUtf8("0") : thread_size(r->length);
    for (int i = 0; i < 3; ++i) d->point[i] = s.point[i];
    // The record's direction made a unit vector in place; against the
    // cylinder's axis, the thread is reversed.
    double len = 0;
    for (double c : r->axis_direction) len += c * c;
    len = std::sqrt(len);
    if (!(len > 1e-10) || !std::isfinite(len)) return KN_ERR_bad_parameter;
    double dot = 0;
    for (int i = 0; i < 3; ++i) {
        r->axis_direction[i] /= len;
        d->direction[i] = r->axis_direction[i];
        dot += d->direction[i] * s.direction[i];
    }
    if (dot < 0) d->ints[2] |= THD_reverse_flag;
    return 0;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_symb_thread(ZY_MODL_symbolic_thread_p_t thread, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_symb_thread");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    // The record and its texts are checked before anything is read from
    // them into the host's fields.
    ZY_CHECK_ARG(thread != nullptr && thread_texts_fit(*thread), 1);
    ZY_CHECK_ARG(feature != nullptr, 2);
    ZY_TRY {
        if (!BREF_ask_current_target(CM__ask_current_part_ptr())) return FORMF_ERR_no_target;
        zy::EditMark mark("Create Symbolic Thread (Zyapi)");
        THD_description d;
        if (const int rc = thread_describe(thread, &d)) return mark.done(rc);
        FEAT_record* record = nullptr;
        int rc = THD_create_symb_thd_frec(d, &record);
        if (rc == -1) rc = 0;
        if (rc == 0) {
            UPDATE_do_update();
            *feature = CM_ask_eid_of_object(record);
        }
        return mark.done(rc);
    }
    ZY_CATCH;
}

// --- Extracted faces, divided faces and point sets (include/zy_modl_face_feat.h)

ZY_API(cpe) int ZY_MODL_extract_face(zy_tag_t face, int mode, zy_tag_t* object) {
    ZY_TRACE("ZY_MODL_extract_face");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(mode >= 0 && mode <= 2, 2);
    ZY_CHECK_ARG(object != nullptr, 3);
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, nullptr, &error);
    ZY_TRY {
        FEAT_record* f = nullptr;
        if (const int rc = MODL_extract_face(face, mode, &f)) ERROR_raise("zy_modl_cre_feat", __LINE__, rc, "the face cannot be extracted");
        *object = f->body;
        if (mark) UNDO_QV_delete_mark(mark, nullptr);
        const int one = 1;
        zy__regen_object(&one, object);
        return 0;
    }
    catch (const std::exception& e) {
        // The creation goes back to the mark, which stays.
        *object = NULL_TAG;
        const int code = ZY_SECTION_FAIL(zy::handle_exception(e, "zy_modl_cre_feat", __LINE__, 3));
        if (mark) UNDO_QV_undo_to_mark(mark, nullptr);
        return code;
    }
}

ZY_API(cpe) int ZY_MODL_create_subdiv_face(zy_tag_t* curves, int num_curves, zy_tag_t face, int, double*,
                                           zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_subdiv_face");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    if (!curves || num_curves < 1) return DIVIDE_ERR_no_curves;
    ZY_CHECK_ARG(feature != nullptr, 6);
    ZY_TRY {
        zy::EditMark mark("Subdivide Face (Zyapi)");
        if (!BRN_FACE_ask_body(face)) return mark.done(FEAT_ERR_no_kernel_body);
        FEAT_record* f = nullptr;
        const int rc = MODL_divide_create_frec(face, std::vector<tag_t>(curves, curves + num_curves), &f);
        if (rc != 0) return mark.done(rc);
        UPDATE_do_update_no_message();
        *feature = CM_ask_eid_of_object(f);
        return mark.done(0);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_create_points_feature(int num_points, zy_tag_t* points, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_points_feature");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_points >= 0, 1);
    ZY_CHECK_ARG(num_points == 0 || points != nullptr, 2);
    ZY_CHECK_ARG(feature != nullptr, 3);
    ZY_TRY {
        zy::EditMark mark("Create Datum_Points");
        FEAT_record* f = nullptr;
        const int rc = POINT_create_edit_feature(num_points, points, 1, &f);
        if (rc == 0) *feature = CM_ask_eid_of_object(f);
        return mark.done(rc);
    }
    ZY_CATCH;
}

// --- User-defined features from part files (include/zy_modl_udf.h) ------------

namespace {


// A planar placement: a point on the plane and its normal (out of the
// face's material, or the datum's normal).
bool udf_plane_of(tag_t object, double point[3], double normal[3]) {
    if (const TRX::OM::Object* o = TAG_ask_pointer_of_tag(object); o && o->EntityType() == DATUM_plane_type) {
        KN::Frame frame;
        if (!DATUM_ask_plane_frame(object, &frame)) return false;
        for (int i = 0; i < 3; ++i) point[i] = frame.origin[i], normal[i] = frame.z[i];
        return true;
    }
    TOPO_entity e;
    if (!TOPO_ask_face(object, &e)) return false;
    const KN::SurfaceData s = KN::face_surface(e.topology, e.index);
    if (s.kind != KN::surface_plane) return false;
    double area = 0;
    KN::face_area_centre(e.topology, e.index, &area, point);
    for (int i = 0; i < 3; ++i) normal[i] = s.forward ? s.direction[i] : -s.direction[i];
    return true;
}

// The motion (4x4 rows) laying the plane (tp, tn) on (sp, sn), facing it:
// the rotation turning tn onto -sn, then the move along sn that brings tp
// into the target plane.
void udf_lay_on(const double tp[3], const double tn[3], const double sp[3], const double sn[3], double m[16]) {
    const double b[3] = {-sn[0], -sn[1], -sn[2]};
    const double v[3] = {tn[1] * b[2] - tn[2] * b[1], tn[2] * b[0] - tn[0] * b[2], tn[0] * b[1] - tn[1] * b[0]};
    const double c = tn[0] * b[0] + tn[1] * b[1] + tn[2] * b[2];
    double r[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    if (c < -1 + 1e-12) {
        // Turned half round about an axis square to tn.
        double a[3] = {0, -tn[2], tn[1]};
        if (std::fabs(tn[0]) < 0.9) a[0] = 0, a[1] = tn[2], a[2] = -tn[1];
        else a[0] = tn[1], a[1] = -tn[0], a[2] = 0;
        const double la = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
        for (double& x : a) x /= la;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) r[3 * i + j] = 2 * a[i] * a[j] - (i == j ? 1 : 0);
    } else {
        const double vx[9] = {0, -v[2], v[1], v[2], 0, -v[0], -v[1], v[0], 0};
        const double k = 1 / (1 + c);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                double vv = 0;
                for (int l = 0; l < 3; ++l) vv += vx[3 * i + l] * vx[3 * l + j];
                r[3 * i + j] += vx[3 * i + j] + k * vv;
            }
    }
    double moved[3];
    for (int i = 0; i < 3; ++i) moved[i] = r[3 * i] * tp[0] + r[3 * i + 1] * tp[1] + r[3 * i + 2] * tp[2];
    const double d = (sp[0] - moved[0]) * sn[0] + (sp[1] - moved[1]) * sn[1] + (sp[2] - moved[2]) * sn[2];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) m[4 * i + j] = r[3 * i + j];
        m[4 * i + 3] = d * sn[i];
    }
    m[12] = m[13] = m[14] = 0;
    m[15] = 1;
}

// A face of `body` for the trim and region lists: 670352, 672230, 672248.
int udf_check_face_of(tag_t face, tag_t body) {
    TOPO_entity e;
    if (!BRN_FACE_ask_body(face) || !TOPO_ask_face(face, &e) || !FREF_ask_fref_of_face(face))
        return UDF_ERR_bad_trim_face;
    if (!e.body) return UDF_ERR_no_top_target;
    return e.body == body ? 0 : UDF_ERR_wrong_body;
}

// The placement checks, in order; the target body found.
int udf_check_placement(const FEAT_record& udf, tag_t target_placement, tag_t tool_placement, tag_t body_arg,
                        tag_t tool, tag_t* target, bool* datum) {
    if (!UDF_is_part_udf(udf)) return UDF_ERR_not_udf;
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(target_placement);
    *datum = o && o->EntityType() == DATUM_plane_type;
    if (*datum) {
        const FEAT_record* df = DATUM_ask_frec_of_datum(target_placement);
        const bool absolute = !df || df->type == "DATUM_PLANE";
        if (absolute) {
            if (!body_arg) return UDF_ERR_absolute_plane;
            if (!ES_solid_ask_brakken_tag(body_arg)) return FEAT_ERR_no_kernel_body;
            *target = body_arg;
        } else {
            *target = DATUM_ask_top_target_of_frec(*df);
        }
    } else {
        if (!BRN_FACE_ask_body(target_placement) || !FREF_ask_fref_of_face(target_placement))
            return UDF_ERR_bad_target;
        *target = BRN_FACE_ask_body(target_placement);
    }
    if (!*target) return UDF_ERR_no_top_target;
    const TRX::OM::Object* t = TAG_ask_pointer_of_tag(*target);
    if (!t || t->OwningPart() != udf.OwningPart() || *target == tool || !ES_solid_ask_brakken_tag(*target))
        return UDF_ERR_wrong_body;
    if (!BRN_FACE_ask_body(tool_placement) || !FREF_ask_fref_of_face(tool_placement)) return UDF_ERR_bad_tool_face;
    if (!tool) return UDF_ERR_no_top_target;
    if (BRN_FACE_ask_body(tool_placement) != tool) return UDF_ERR_wrong_body;
    return 0;
}

// The boolean of both exports.
int udf_boolean(zy_tag_t udf_tag, zy_tag_t target_placement, zy_tag_t tool_placement, int num_trims,
                zy_tag_t* trims, int num_regions, zy_tag_t* regions, bool included, zy_tag_t body_arg,
                bool direction_flag, zy_tag_t* meta) {
    FEAT_record* udf = CM_ask_object_of_eid(udf_tag);
    if (!udf || !UDF_is_part_udf(*udf)) return UDF_ERR_not_udf;
    const tag_t tool = UDF_ask_tool_body(*udf);
    tag_t target = 0;
    bool saved = false, read = false;
    // The flag goes back on every way out.
    struct PutBack {
        bool* saved;
        bool* read;
        ~PutBack() {
            if (*read) save_users_z_dir(1, saved);
        }
    } put_back{&saved, &read};
    if (UDF_ask_placement_word(*udf) != 0) {
        if (!target_placement || !tool_placement) return UDF_ERR_no_placement;
        bool datum = false;
        if (const int rc = udf_check_placement(*udf, target_placement, tool_placement, body_arg, tool, &target, &datum))
            return rc;
        double tp[3], tn[3], sp[3], sn[3];
        if (!udf_plane_of(tool_placement, tp, tn) || !udf_plane_of(target_placement, sp, sn))
            return FORMF_ERR_not_planar;
        save_users_z_dir(2, &saved);
        read = true;
        if (datum && direction_flag != saved) {
            bool flag = direction_flag;
            save_users_z_dir(1, &flag);
        }
        if (num_trims > 0)
            for (int i = 0; i < num_trims; ++i)
                if (const int rc = udf_check_face_of(trims[i], target)) return rc;
        if (num_trims > 0)
            for (int i = 0; i < num_regions; ++i)
                if (const int rc = udf_check_face_of(regions[i], tool)) return rc;
        double m[16];
        udf_lay_on(tp, tn, sp, sn, m);
        UDF_move_copies(*udf, m);
        UPDATE_do_update();
        if (const int rc = ZY_MODL__call_rpo_routine(udf_tag)) return rc;
        if (num_trims > 0) {
            const std::vector<tag_t> trim_faces(trims, trims + num_trims), region(regions, regions + num_regions);
            UDF_set_trim_faces(udf, trim_faces, region, included);
            // The tool cut by them before it is combined; without a region
            // the side holding the tool's placement face stays.
            FEAT_record* cut = nullptr;
            if (const int rc = region.empty() ? UDF_trim_tool(tool, trim_faces, {tool_placement}, true, &cut)
                                              : UDF_trim_tool(tool, trim_faces, region, included, &cut))
                return rc;
        }
    } else {
        // Combined where it stands: the body given, else the part's target.
        target = body_arg ? body_arg : BREF_ask_current_target(udf->OwningPart());
        if (target == tool) {
            target = 0;
            for (FEAT_record* g : FEAT_ask_features(udf->OwningPart()))
                if (g->body != tool && g->sign == 0 && ES_solid_ask_brakken_tag(g->body)) target = g->body;
        }
        if (!target) return UDF_ERR_no_top_target;
    }
    if (!tool) return UDF_ERR_no_top_target;
    FEAT_record* boolean = nullptr;
    if (const int rc = FEAT_create_boolean(1, target, {tool}, &boolean)) return rc;
    *meta = CM_ask_eid_of_object(boolean);
    return 0;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_export_udf(char** names, char** prompts, int count, int method) {
    ZY_TRACE("ZY_MODL_export_udf");
    ZY_CHECK_ARG(count <= 0 || HOLLOW_texts_given(count, names), 1);
    ZY_CHECK_ARG(count <= 0 || HOLLOW_texts_given(count, prompts), 2);
    ZY_TRY {
        UDF_part_definition def;
        const tag_t work = CONTEXT_ask_work_part();
        if (!work) return UDF_ERR_not_udf;
        char* file = PART_ask_filename_of_part(work);
        def.name = file ? file : "";
        SM_free(file);
        if (const size_t slash = def.name.find_last_of('/'); slash != std::string::npos) def.name.erase(0, slash + 1);
        if (const size_t dot = def.name.rfind('.'); dot != std::string::npos) def.name.erase(dot);
        def.method = method;
        def.placement_word = method == 1 ? 0 : 1;
        for (int i = 0; i < count; ++i) {
            def.names.emplace_back(names[i]);
            def.prompts.emplace_back(prompts[i]);
        }
        zy::EditMark mark("Export User Defined Feature (Zyapi)");
        return mark.done(UDF_export_work_part(def));
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_import_udf(char* file, double orientation[9], double point[3], zy_tag_t* udf) {
    ZY_TRACE("ZY_MODL_import_udf");
    if (udf) *udf = NULL_TAG;
    ZY_CHECK_ARG(file != nullptr, 1);
    ZY_CHECK_ARG(orientation != nullptr, 2);
    ZY_CHECK_ARG(point != nullptr, 3);
    ZY_CHECK_ARG(udf != nullptr, 4);
    ZY_TRY {
        FEAT_record* record = nullptr;
        const int rc = UDF_import_part(file, orientation, point, &record);
        if (rc == 0) *udf = CM_ask_eid_of_object(record);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_set_udf_parms(zy_tag_t udf, char** prompts, char** values, int count) {
    ZY_TRACE("ZY_MODL_set_udf_parms");
    ZY_CHECK_ARG(count <= 0 || HOLLOW_texts_given(count, prompts), 2);
    ZY_CHECK_ARG(count <= 0 || HOLLOW_texts_given(count, values), 3);
    ZY_TRY {
        std::vector<std::string> p, v;
        for (int i = 0; i < count; ++i) p.emplace_back(prompts[i]), v.emplace_back(values[i]);
        return UDF_set_parms(CM_ask_object_of_eid(udf), p, v);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_boolean_udf(zy_tag_t udf, zy_tag_t target_placement, zy_tag_t tool_placement,
                                                    double orientation[3], int num_trims, zy_tag_t* trim_faces,
                                                    int num_regions, zy_tag_t* region_faces, uint8_t region_included,
                                                    zy_tag_t* meta) {
    ZY_TRACE("ZY_MODL_boolean_udf");
    // Its own argument positions are checked here; the driver is _1's.
    if (meta) *meta = NULL_TAG;
    ZY_CHECK_ARG(num_trims >= 0 && (num_trims == 0 || trim_faces != nullptr), 6);
    ZY_CHECK_ARG(num_regions >= 0 && (num_regions == 0 || region_faces != nullptr), 8);
    ZY_CHECK_ARG(meta != nullptr, 10);
    return ZY_MODL_boolean_udf_1(udf, target_placement, tool_placement, orientation, num_trims, trim_faces,
                                 num_regions, region_faces, region_included, NULL_TAG, 0, meta);
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_boolean_udf_1(zy_tag_t udf, zy_tag_t target_placement,
                                                      zy_tag_t tool_placement, double orientation[3], int num_trims,
                                                      zy_tag_t* trim_faces, int num_regions, zy_tag_t* region_faces,
                                                      uint8_t region_included, zy_tag_t target_body,
                                                      uint8_t direction_flag, zy_tag_t* meta) {
    ZY_TRACE("ZY_MODL_boolean_udf_1");
    (void)orientation;  // the placement keeps the tool where it stands in the plane
    if (meta) *meta = NULL_TAG;
    ZY_CHECK_ARG(num_trims >= 0 && (num_trims == 0 || trim_faces != nullptr), 6);
    ZY_CHECK_ARG(num_regions >= 0 && (num_regions == 0 || region_faces != nullptr), 8);
    ZY_CHECK_ARG(meta != nullptr, 12);
    ZY_TRY {
        zy::EditMark mark(nullptr, 0);
        return mark.done(udf_boolean(udf, target_placement, tool_placement, num_trims, trim_faces, num_regions,
                                     region_faces, region_included != 0, target_body, direction_flag != 0, meta));
    }
    ZY_CATCH;
}

// --- Instance sets (include/zy_modl.h) -------------------------------------------

namespace {

constexpr int kIsetNoTarget = 672178;   // the work part has no boolean target body
constexpr int kIsetNoObject = 875022;   // a list item names no object

// A list function's failure: its text to the listing window, then the code.
int iset_list_failure(int rc) {
    char message[133] = "";
    ZY_get_fail_message(rc, message);
    zq4403(message);
    return rc;
}

// The feature check of one item: 0, or the code.
int iset_check_feature(tag_t tag, tag_t work) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) return kIsetNoObject;
    FEAT_record* f = CM_ask_object_of_eid(tag);
    if (!f) return ISET_ERR_wrong_kind;
    if (f->OwningPart() != work) return FEAT_ERR_bad_input;
    if (f->suppressed || f->type == "PROJ_DCURVE" || !FMA_can_be_instanced(*f)) return ISET_ERR_wrong_kind;
    return 0;
}

// The datum axis an item stands for (a datum axis, or the axis of a datum
// axis feature), else 0.
tag_t iset_axis_of(tag_t tag) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) return 0;
    if (o->EntityType() == DATUM_axis_type && !CM_ask_object_of_eid(tag)) return tag;
    const FEAT_record* f = CM_ask_object_of_eid(tag);
    if (!f || !DATUM_is_frec_a_datum(f)) return 0;
    const tag_t axis = DATUM_ask_datum_of_frec(*f);
    const TRX::OM::Object* a = TAG_ask_pointer_of_tag(axis);
    return a && a->EntityType() == DATUM_axis_type ? axis : 0;
}

// The features of the list, checked in order; for a circular set a
// trailing datum axis is taken as the axis.  0 or the code.
int iset_gather(zy_list_p_t features, bool circular, std::vector<tag_t>* masters, tag_t* axis) {
    int count = 0;
    if (const int rc = ZY_MODL_ask_list_count(features, &count)) return iset_list_failure(rc);
    const tag_t work = CONTEXT_ask_work_part();
    for (int i = 0; i < count; ++i) {
        zy_tag_t item = NULL_TAG;
        if (const int rc = ZY_MODL_ask_list_item(features, i, &item)) return iset_list_failure(rc);
        if (circular) {
            const tag_t a = iset_axis_of(item);
            if (a && i == count - 1 && count >= 2) {
                *axis = a;
                break;
            }
            if (a || (TAG_ask_pointer_of_tag(item) && !CM_ask_object_of_eid(item))) return ISET_ERR_wrong_kind;
        }
        if (const int rc = iset_check_feature(item, work)) return rc;
        masters->push_back(item);
    }
    if (masters->empty()) return ISET_ERR_wrong_kind;
    if (!BREF_ask_current_target(work)) return kIsetNoTarget;
    return 0;
}

// Runs the builder in the runtime environment it needs (2 for 5) and puts
// the caller's back.
template <class Builder>
int iset_build(Builder builder) {
    const int env = static_cast<int>(RTENV_ask_env());
    struct Restore {
        int env;
        ~Restore() { RTENV_set_env(env); }
    } restore{env};
    if (env == 5) RTENV_set_env(2);
    return builder();
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_linear_iset(int method, char* number_x, char* offset_x,
                                                           char* number_y, char* offset_y, zy_list_p_t features,
                                                           zy_tag_t* instance_set) {
    ZY_TRACE("ZY_MODL_create_linear_iset");
    if (instance_set) *instance_set = NULL_TAG;
    ZY_CHECK_ARG(number_x != nullptr, 2);
    ZY_CHECK_ARG(offset_x != nullptr, 3);
    ZY_CHECK_ARG(number_y != nullptr, 4);
    ZY_CHECK_ARG(offset_y != nullptr, 5);
    ZY_CHECK_ARG(instance_set != nullptr, 7);
    ZY_TRY {
        zy::EditMark mark("Create Linear Instance Set (Zyapi)");
        std::vector<tag_t> masters;
        tag_t axis = 0;
        if (const int rc = iset_gather(features, false, &masters, &axis)) return mark.done(rc);
        // Along the work coordinate system's X and Y.
        double origin[3], rows[9];
        WCS_ask_frame(origin, rows);
        tag_t set = 0;
        const int rc = iset_build([&] {
            return ISET_create_linear_set(masters, rows, rows + 3, {number_x, offset_x, number_y, offset_y},
                                          method, &set);
        });
        if (rc == 0) *instance_set = set;
        return mark.done(rc);
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_circular_iset(int method, double origin[3], double direction[3],
                                                             char* number, char* angle, zy_list_p_t features,
                                                             zy_tag_t* instance_set) {
    ZY_TRACE("ZY_MODL_create_circular_iset");
    if (instance_set) *instance_set = NULL_TAG;
    ZY_CHECK_ARG(origin != nullptr, 2);
    ZY_CHECK_ARG(direction != nullptr, 3);
    ZY_CHECK_ARG(number != nullptr, 4);
    ZY_CHECK_ARG(angle != nullptr, 5);
    ZY_CHECK_ARG(instance_set != nullptr, 7);
    ZY_TRY {
        zy::EditMark mark("Create Circular Instance Set (Zyapi)");
        std::vector<tag_t> masters;
        tag_t axis = 0;
        if (const int rc = iset_gather(features, true, &masters, &axis)) return mark.done(rc);
        // The trailing datum axis where it stands now, else the caller's axis.
        double point[3] = {origin[0], origin[1], origin[2]}, along[3] = {direction[0], direction[1], direction[2]};
        if (axis && !DATUM_ask_axis(axis, point, along)) return mark.done(ISET_ERR_wrong_kind);
        tag_t set = 0;
        const int rc = iset_build(
            [&] { return ISET_create_circular_set(masters, point, along, {number, angle}, method, &set); });
        if (rc == 0) *instance_set = set;
        return mark.done(rc);
    }
    ZY_CATCH;
}
