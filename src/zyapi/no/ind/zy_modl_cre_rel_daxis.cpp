// Relative and Frenet datum axes, the axis flip and its inquiry; the
// collection of references and the datum tables the relative datums share.
#include <cstring>
#include <string>
#include <vector>

#include "host/assy/assy.h"
#include "host/curve/curve.h"
#include "host/kernel/datum_frames.h"
#include "host/rm/rm.h"
#include "host/so/so.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_modl_datum.h"
#include "zy_modl_datum_internal.h"

namespace zy_datum {

namespace {

// The axis table: row the class of the first reference, column the second.
constexpr int kAxisTable[9][9] = {
    {0, 0, 1, 0, 0, 2, 2, 2, 0}, {0, 3, 0, 0, 0, 0, 0, 0, 5}, {1, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 4, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0, 0, 0, 0},
    {2, 0, 0, 0, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 5, 0, 0, 0, 0, 0, 0, 0},
};
// The plane table, indexed the same way.
constexpr int kPlaneTable[9][9] = {
    {0, 0, 0, 300, 0, 301, 301, 401, 0},    {0, 100, 11, 2, 10, 15, 15, 15, 250},
    {0, 11, 1, 101, 5, 6, 0, 0, 0},         {300, 2, 101, 9, 102, 103, 103, 103, 0},
    {0, 10, 5, 102, 4, 3, 0, 0, 0},         {301, 15, 6, 103, 3, 16, 16, 16, 0},
    {301, 15, 0, 103, 0, 16, 16, 16, 0},    {401, 15, 0, 103, 0, 16, 16, 0, 0},
    {0, 250, 0, 0, 0, 0, 0, 0, 0},
};

int table_value(const int (&table)[9][9], const References& r) {
    if (r.collected < 1) return 0;
    const int a = r.classes[0], b = r.collected > 1 ? r.classes[1] : r.classes[0];
    return a >= 0 && a < 9 && b >= 0 && b < 9 ? table[a][b] : 0;
}

}  // namespace

int axis_table_value(const References& r) { return table_value(kAxisTable, r); }
int plane_table_value(const References& r) { return table_value(kPlaneTable, r); }

int check_datum_feature(zy_tag_t feature, bool axis, FEAT_record** f) {
    *f = nullptr;
    if (es0022(feature) != RM_status_alive) return kNotFeature;
    FEAT_record* r = CM_ask_object_of_eid(feature);
    const TRX::OM::Object* held = r ? TAG_ask_pointer_of_tag(r->body) : nullptr;
    if (!held || held->EntityType() != (axis ? DATUM_axis_type : DATUM_plane_type)) return kNotKind;
    *f = r;
    return 0;
}

int get_datum_reference(zy_tag_t reference, References* r, int clipped_mode, const int* point_flag) {
    if (r->collected >= 3 || !reference || !TAG_ask_pointer_of_tag(reference) || OCC_is_occurrence(reference))
        return 0;
    const int cls = DATUM_reference_class(reference);
    if (cls < 0) return 0;
    const int i = r->collected++;
    r->tags[i] = reference;
    r->classes[i] = cls;
    r->modes[i] = clipped_mode;
    if (*point_flag && cls == KN::datum_ref_point) SO_ask_point(reference, r->points[i]);
    return 0;
}

}  // namespace zy_datum

using namespace zy_datum;

ZY_API(cpe) int ZY_MODL_create_relative_daxis(int count, zy_tag_t references[], int modes[], zy_tag_t* datum_axis) {
    ZY_TRACE("ZY_MODL_create_relative_daxis");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(datum_axis != nullptr, 4);
    *datum_axis = NULL_TAG;
    // The working arrays hold three references: more are refused before any query.
    if (count < 1 || count > 3) return kRefsLost;
    ZY_CHECK_ARG(references != nullptr, 2);
    ZY_CHECK_ARG(modes != nullptr, 3);
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, "ZY_MODL_create_relative_daxis", &error);
    int status = 0;
    ZY_TRY {
        References r;
        int point_flag = 0;  // one flag for the whole call
        for (int i = 0; i < count && status == 0; ++i) {
            if (modes[i] > 0) point_flag = 1;
            status = get_datum_reference(references[i], &r, modes[i] > 2 ? 2 : modes[i], &point_flag);
            if (status == 0 && modes[i] > 2 && i < r.collected) r.types[i] = modes[i];
        }
        if (status == 0 && r.collected != count) status = kRefsLost;
        if (status == 0) {
            tag_t feature = 0, axis = 0;
            status = DATUM_create_relative_datum(false, std::vector<tag_t>(r.tags, r.tags + count),
                                                 std::vector<int>(modes, modes + count), axis_table_value(r), 1, "",
                                                 "", &feature, &axis);
            if (status == 0) *datum_axis = feature;
        }
        if (status != 0) {
            if (mark) UNDO_QV_undo_to_mark(mark, nullptr);
            *datum_axis = NULL_TAG;
        }
    }
    catch (const std::exception& e) {
        status = zy_section_.fail(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
    if (mark) UNDO_QV_delete_to_mark(mark, nullptr);
    return status;
}

ZY_API(cpe) int ZY_MODL_create_frenet_daxis(zy_tag_t curve, zy_tag_t reference, char* parameter, int orientation,
                                            zy_tag_t* datum_axis) {
    ZY_TRACE("ZY_MODL_create_frenet_daxis");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(parameter != nullptr, 3);
    ZY_CHECK_ARG(datum_axis != nullptr, 5);
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, "ZY_MODL_create_frenet_daxis", &error);
    *datum_axis = NULL_TAG;
    int status = 0;
    ZY_TRY {
        const std::string text = parameter;
        tag_t feature = 0, axis = 0;
        if (reference == NULL_TAG) {
            int type = 0, subtype = 0;
            if (RM_is_object(curve)) RM_ask_entity_type_and_subtype(curve, &type, &subtype);
            const bool straight = type == CURVE_line_type || (type == FEAT_solid_type && subtype == TOPO_edge_subtype);
            if (straight && (orientation == 2 || orientation == 3 || orientation == 5 || orientation == 6))
                status = ZY_MODL_ERR_DATUM_ORIENT;
            else
                status = DATUM_create_frenet_axis(curve, NULL_TAG, text, orientation, &feature, &axis);
        } else {
            // The reference by its type: an edge or face with its kernel
            // entity, a datum axis or plane, a line; another object of a
            // body none; anything else refused.
            int type = 0, subtype = 0;
            if (RM_is_object(reference)) RM_ask_entity_type_and_subtype(reference, &type, &subtype);
            tag_t ref = NULL_TAG;
            TOPO_entity e;
            if (type == FEAT_solid_type && subtype == TOPO_edge_subtype) {
                if (!TOPO_ask_edge(reference, &e)) status = ZY_MODL_ERR_DATUM_NO_KERNEL;
                ref = reference;
            } else if (type == FEAT_solid_type && subtype == TOPO_face_subtype) {
                if (!TOPO_ask_face(reference, &e)) status = ZY_MODL_ERR_DATUM_NO_KERNEL;
                ref = reference;
            } else if (type == FEAT_solid_type) {
                ref = NULL_TAG;
            } else if (type == DATUM_axis_type || type == DATUM_plane_type || type == CURVE_line_type) {
                ref = reference;
            } else {
                status = ZY_MODL_ERR_DATUM_KIND;
            }
            // With a reference the orientation is always the reference's (7).
            if (status == 0) status = DATUM_create_frenet_axis(curve, ref, text, 7, &feature, &axis);
        }
        if (status == 0) *datum_axis = feature;
    }
    catch (const std::exception& e) {
        status = zy_section_.fail(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
    if (status != 0) {
        if (mark) UNDO_QV_undo_to_mark(mark, nullptr);
        *datum_axis = NULL_TAG;
    }
    if (mark) UNDO_QV_delete_to_mark(mark, nullptr);
    return status;
}

ZY_API(cpe) int ZY_MODL_reverse_datum_axis(zy_tag_t datum_axis) {
    ZY_TRACE("ZY_MODL_reverse_datum_axis");
    ZY_CHECK_INIT();
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, "ZY_MODL_reverse_datum_axis", &error);
    int status = 0;
    ZY_TRY {
        FEAT_record* f = nullptr;
        status = check_datum_feature(datum_axis, true, &f);
        if (status == 0) {
            // 1 and 2 swap; 0 (never set, as built) becomes 2.
            DATUM_set_state(f, DATUM_reversed_state(DATUM_ask_state(*f)));
            if (DATUM_is_an_absolute_daxis(*f)) DATUM_reverse_absolute_daxis(f);
            UPDATE_log_object_to_update(f);
        }
    }
    catch (const std::exception& e) {
        status = zy_section_.fail(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
        if (mark) UNDO_QV_undo_to_mark(mark, nullptr);
    }
    if (mark) UNDO_QV_delete_to_mark(mark, nullptr);
    return status;
}

// A host exception is caught at the edge (no exception may reach a C
// caller) and returned as its code.
ZY_API(cpe) ZY_NO_HANDLER int ZY_MODL_is_datum_axis_reversed(zy_tag_t datum_axis, bool* reversed) {
    ZY_TRACE("ZY_MODL_is_datum_axis_reversed");
    if (reversed) *reversed = false;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(reversed != nullptr, 2);
    ZY_TRY {
        FEAT_record* f = nullptr;
        if (int rc = check_datum_feature(datum_axis, true, &f)) return rc;
        if (DATUM_ask_state(*f) == 2) *reversed = true;
        return 0;
    }
    ZY_CATCH;
}
