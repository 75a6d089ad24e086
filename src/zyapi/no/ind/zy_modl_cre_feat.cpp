// The positioning routine: one routine of the user program, called with
// each new positionable feature before it is finished; chamfers; datum
// axes and planes through a point along a smart direction.
#include <cmath>
#include <cstring>

#include "host/assy/assy.h"
#include "host/error/error.h"
#include "host/feat/datum.h"
#include "host/math/math.h"
#include "host/so/so.h"
#include "host/feat/chamfer.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "host/ldr/ldr.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"
#include "zy_frame.h"
#include "zy_legacy_frame.h"
#include "zy_modl.h"
#include "zy_modl_datum.h"
#include "zy_text_internal.h"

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
