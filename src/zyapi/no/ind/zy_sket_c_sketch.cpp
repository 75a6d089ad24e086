// Sketches: the session, creation, update, terminate, attach, and the
// life-cycle inquiries.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "host/csys/csys.h"
#include "host/curve/curve.h"
#include "host/display/settings.h"
#include "host/feat/datum.h"
#include "host/kernel/curves.h"
#include "host/kernel/topology.h"
#include "host/feat/feat.h"
#include "host/part/part.h"
#include "host/reset.h"
#include "host/sketch/sketch.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_legacy_view.h"
#include "zy_mtx.h"
#include "zy_obj_names.h"
#include "zy_sket.h"
#include "zy_sket_internal.h"

namespace {

constexpr int kSketCreateNameMax = 30;
constexpr int kSketTerminateFailed = 875051;

zy_sket::Session sket_c_session_state;

void sket_c_left(std::vector<std::string>* out) {
    if (sket_c_session_state.open) out->push_back("the sketch session is open");
}
void sket_c_reset() { sket_c_session_state = zy_sket::Session(); }
const HOST_reset_registration sket_c_registration{{"zy_sket", HOST_RESET_interface, sket_c_left, sket_c_reset}};

// The sketch of the work part with this name, or 0.
// The part's sketch of a name, looked up as the part's object names are:
// without regard to case.
tag_t sket_c_find(tag_t part, const std::string& name) {
    for (tag_t t : OM_ask_part_objects(part)) {
        const SKET_sketch* s = SKET_ask_sketch(t);
        if (s && zy::same_name(s->Name(), name)) return t;
    }
    return 0;
}

void sket_c_name_out(const std::string& name, char out[31]) {
    std::strncpy(out, name.c_str(), kSketCreateNameMax);
    out[kSketCreateNameMax] = '\0';
}

// A name of at most 30 characters.
bool sket_c_name_ok(const char* name) { return name && std::strlen(name) <= static_cast<size_t>(kSketCreateNameMax); }

// The work view and its name (empty for none).
std::string sket_c_work_view() {
    zy_counted_name_t name;
    std::memset(&name, 0, sizeof name);
    const int mode = ZY_LEGACY_VIEW_MODEL;
    zy_tag_t view = NULL_TAG;
    int sequence = 0, work = 0, status = 0;
    zy0640(&name, &mode, &view, &sequence, &work, &status);
    if (status != 0 || view == NULL_TAG) return std::string();
    zy0642(&view, &name);
    return std::string(name.text, static_cast<size_t>(std::max(0, std::min<int32_t>(name.length, 31))));
}

// Prepares the legacy session: keeps the work coordinate system, the grid's
// snap (on while the grid is shown) and the work view.
void sket_c_prepare_legacy() {
    zy_sket::LegacySaved& l = sket_c_session_state.legacy;
    if (l.saved) return;
    WCS_ask_frame(l.wcs_origin, l.wcs_rows);
    l.grid_context = SKELETON_GRID_ask_grid_current_product_context();
    SKEL_grid_s grid;
    SKELETON_GRID_ask_grid_parameters(l.grid_context, &grid);
    l.snap = grid.snap_to_grid;
    if (grid.show_grid && !grid.snap_to_grid) {
        grid.snap_to_grid = true;
        SKELETON_GRID_set_grid_parameters(l.grid_context, &grid);
        l.snap_changed = true;
    }
    l.view = sket_c_work_view();
    l.saved = true;
}

// The work coordinate system onto a frame (origin, rows X, Y, Z).
void sket_c_put_wcs(const double origin[3], const double rows[9]) {
    if (!WCS_ask_tag()) return;
    const tag_t matrix = ES_create_matrix_in_part(CONTEXT_ask_work_part(), rows, 3);
    int status = 0;
    const tag_t csys = ES_create_csys_in_wkpt(matrix, &status, origin, true);
    WCS_set(csys);
    if (TAG_ask_pointer_of_tag(csys)) OM_delete_object(csys);
    if (TAG_ask_pointer_of_tag(matrix)) OM_delete_object(matrix);
}

// Activates a sketch; a legacy one gets the legacy session and the work
// coordinate system on its frame.
void sket_c_activate(tag_t sketch) {
    if (SKET_ask_sketch_type(sketch) == SKET_legacy_subtype) {
        sket_c_prepare_legacy();
        const KN::Frame f = SKET_ask_frame(sketch);
        double rows[9];
        std::memcpy(rows, f.x, sizeof f.x);
        std::memcpy(rows + 3, f.y, sizeof f.y);
        std::memcpy(rows + 6, f.z, sizeof f.z);
        sket_c_put_wcs(f.origin, rows);
    }
    SKET_set_active_sketch(sketch);
}

// Closing: a legacy sketch's session puts back the work coordinate system,
// the snap, the work view and the work plane's emphasis, and updates; any
// other puts back the snap it set.
void sket_c_restore(bool legacy) {
    zy_sket::LegacySaved& l = sket_c_session_state.legacy;
    if (!l.saved) return;
    if (legacy) sket_c_put_wcs(l.wcs_origin, l.wcs_rows);
    if (legacy || l.snap_changed) {
        SKEL_grid_s grid;
        SKELETON_GRID_ask_grid_parameters(l.grid_context, &grid);
        grid.snap_to_grid = l.snap;
        SKELETON_GRID_set_grid_parameters(l.grid_context, &grid);
    }
    if (!legacy) return;
    DSS_update_work_plane_emphasis(0);
    const std::string now = sket_c_work_view();
    if (!l.view.empty() && !now.empty() && now != l.view) zq6464("", now.c_str(), l.view.c_str());
    UPDATE_do_update();
}

}  // namespace

namespace zy_sket {

Session& session() { return sket_c_session_state; }

int check_session() {
    if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED;
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    return 0;
}

int check_sketch(tag_t sketch, int mask) {
    if (const int e = check_session()) return e;
    if (sketch == NULL_TAG || !SKET_is_valid_sketch(sketch)) return kErrBadKind;
    const int subtype = SKET_ask_sketch_type(sketch);
    if (subtype == SKET_legacy_subtype && !(mask & kMaskLegacy)) return kErrBadKind;
    if (subtype == SKET_new_subtype && !(mask & kMaskNew)) return kErrBadKind;
    if (subtype == 2 && !(mask & kMaskThird)) return kErrThirdKind;
    return 0;
}

int check_active_sketch(tag_t sketch, int mask) {
    if (const int e = check_sketch(sketch, mask)) return e;
    if (!session().open || SKET_ask_active_sketch() != sketch) return kErrNotActive;
    return 0;
}

void put_wcs(const double origin[3], const double rows[9]) { sket_c_put_wcs(origin, rows); }

}  // namespace zy_sket

ZY_API(cpe) int ZY_SKET_initialize_sketch(char name[31], zy_tag_t* sketch) {
    ZY_TRACE("ZY_SKET_initialize_sketch");
    if (sketch) *sketch = NULL_TAG;
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(name != nullptr && std::memchr(name, '\0', kSketCreateNameMax + 1) != nullptr, 1);
    ZY_CHECK_ARG(sketch != nullptr, 2);
    ZY_TRY {
        int error = 0;
        UNDO_QV_set_mark(1, "Initialize sketch", &error);
        const tag_t part = CONTEXT_ask_work_part();
        const tag_t found = sket_c_find(part, name);
        *sketch = found;
        if (found) {
            if (zy_sket::session().open && SKET_ask_active_sketch() != found) return zy_sket::kErrOtherActive;
            sket_c_activate(found);
            sket_c_name_out(TAG_ask_pointer_of_tag(found)->Name(), name);
        } else {
            sket_c_prepare_legacy();
        }
        zy_sket::session().open = true;
        zy_sket::session().sketch = SKET_ask_active_sketch();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SKET_create_sketch(const char* name, int option, const double frame[9], const zy_tag_t objects[2],
                                      const int reference[2], int plane_direction, zy_tag_t* sketch) {
    ZY_TRACE("ZY_SKET_create_sketch");
    if (sketch) *sketch = NULL_TAG;
    ZY_CHECK_INIT();
    if (!CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    if (!zy_sket::session().open) return zy_sket::kErrNotActive;
    ZY_CHECK_ARG(sket_c_name_ok(name), 1);
    ZY_CHECK_ARG(option != 2 || frame != nullptr, 3);
    ZY_CHECK_ARG(option == 2 || objects != nullptr, 4);
    ZY_CHECK_ARG(option == 2 || reference != nullptr, 5);
    ZY_CHECK_ARG(sketch != nullptr, 7);
    ZY_TRY {
        const tag_t part = CONTEXT_ask_work_part();
        int error = 0;
        const int mark = UNDO_QV_set_mark(0, nullptr, &error);
        try {
            tag_t placement = 0, axis = 0;
            bool reverse = false, reverse_axis = false;
            if (option == 2) {
                double rows[9];
                if (ZY_MTX3_initialize(frame, frame + 3, rows) != 0)
                    ERROR_raise("zy_sket_c_sketch", __LINE__, 875136, "Error creating absolute datum plane");
                tag_t f = 0;
                if (ABS_DPLANE_create_frec(frame + 6, rows, &f, &placement) != 0)
                    ERROR_raise("zy_sket_c_sketch", __LINE__, 875136, "Error creating absolute datum plane");
                const double end[3] = {frame[6] + rows[0], frame[7] + rows[1], frame[8] + rows[2]};
                if (ABS_DAXIS_create_frec(frame + 6, end, &f, &axis) != 0)
                    ERROR_raise("zy_sket_c_sketch", __LINE__, 875136, "Error creating absolute datum axis");
            } else {
                placement = objects[0];
                axis = objects[1];
                reverse = plane_direction == -1;
                reverse_axis = reference[1] == -1;
            }
            *sketch = SKET_create_sketch(part, placement, axis, reverse, reverse_axis);
        } catch (...) {
            UNDO_QV_roll_back_and_delete(mark);
            *sketch = NULL_TAG;
            throw;
        }
        if (mark) UNDO_QV_delete_mark(mark, nullptr);
        if (name[0] != '\0') {
            TRX::OM::Object* o = TAG_ask_pointer_of_tag(*sketch);
            OM_note_modify(o);
            o->SetName(name);
            SKET_set_active_sketch(*sketch);
        }
        zy_sket::session().sketch = SKET_ask_active_sketch();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SKET_terminate_sketch(void) {
    ZY_TRACE("ZY_SKET_terminate_sketch");
    ZY_CHECK_INIT();
    const tag_t active = SKET_ask_active_sketch();
    if (active && !CONTEXT_ask_active_part_exists()) return ZY_ERR_NO_PART;
    if (!zy_sket::session().open) return zy_sket::kErrNotActive;
    int rc = 0;
    ZY_TRY {
        try {
            // Leaving a sketch brings it up to date.
            if (active && SKET_is_out_of_date(active)) SKET_solve(active);
            sket_c_restore(active && SKET_ask_sketch_type(active) == SKET_legacy_subtype);
        } catch (const TRX::Error::Exception& e) {
            rc = e.askCode() == 670024 ? 0 : kSketTerminateFailed;
        }
        SKET_set_active_sketch(NULL_TAG);
        zy_sket::session() = zy_sket::Session();
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SKET_update_sketch(zy_tag_t sketch) {
    ZY_TRACE("ZY_SKET_update_sketch");
    if (const int e = zy_sket::check_active_sketch(sketch, zy_sket::kMaskNew)) return e;
    ZY_TRY {
        // A sketch with no solution (the constraints conflict, or hold only
        // with a member of no length or size): 910026, the curves kept as
        // they were, status 3.
        SKET_solve(sketch);
        int status = 0, count = 0;
        SKET_ask_status(sketch, &status, &count);
        return status == SKS::status_failed ? SKET_ERR_conflict : 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SKET_attach_to_face(zy_tag_t sketch, zy_tag_t face, zy_tag_t edge, const int reference[2],
                                       int plane_direction, zy_tag_t* feature) {
    ZY_TRACE("ZY_SKET_attach_to_face");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(reference != nullptr, 4);
    ZY_CHECK_ARG(feature != nullptr, 6);
    ZY_TRY {
        TRX::OM::Object* so = TAG_ask_pointer_of_tag(sketch);
        if (!so) return 875027;
        if (so->EntityType() != SKET_sketch_type) return 875226;
        if (SKET_ask_sketch_type(sketch) != SKET_legacy_subtype) return 875290;
        if (SKET_ask_feature(sketch)) return 875293;
        TRX::OM::Object* fo = TAG_ask_pointer_of_tag(face);
        if (!fo) return 875027;
        if (OM_cast<TRX::SolidFace>(fo)) {
            TOPO_entity e;
            if (!TOPO_ask_face(face, &e) || KN::face_surface(e.topology, e.index).kind != KN::surface_plane) return 875006;
        } else if (fo->EntityType() != DATUM_plane_type && fo->EntityType() != FEAT_solid_type) {
            return 875226;
        }
        TRX::OM::Object* eo = TAG_ask_pointer_of_tag(edge);
        if (!eo) return 875027;
        if (OM_cast<TRX::SolidEdge>(eo)) {
            const KN::Curve c = CURVE_ask_kernel_curve(edge);
            if (KN::ask_conic(c).kind != KN::curve_line) return 875170;
        } else if (eo->EntityType() != DATUM_axis_type && eo->EntityType() != DATUM_plane_type) {
            return 875226;
        }
        if (plane_direction < 1 || plane_direction > 2) return 875050;
        const bool bad_first = reference[0] < 1 || reference[0] > 2;
        if (reference[1] != 1 && reference[1] != -1) return 875239;
        if (bad_first) return 875055;
        *feature = SKET_attach_legacy_sketch(sketch, face, edge, plane_direction == 2);
        return 0;
    }
    ZY_CATCH;
}

// Catches at its edge (no exception may cross the C boundary); no
// initialisation check.
ZY_API(cp) int ZY_SKET_ask_active_sketch(zy_tag_t* sketch) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SKET_ask_active_sketch");
    ZY_CHECK_ARG(sketch != nullptr, 1);
    ZY_TRY {
        *sketch = SKET_ask_active_sketch();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SKET_ask_sketch_status(zy_tag_t sketch, int* status, int* count) {
    ZY_TRACE("ZY_SKET_ask_sketch_status");
    const int c = zy_sket::check_active_sketch(sketch, zy_sket::kMaskNew);
    if (c == 0 && status == nullptr) return ::zy::arg_code(2);
    if (count == nullptr) return ::zy::arg_code(3);
    if (c) return c;
    ZY_TRY {
        SKET_ask_status(sketch, status, count);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_SKET_is_out_of_date(zy_tag_t sketch, unsigned char* out_of_date) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SKET_is_out_of_date");
    ZY_CHECK_ARG(out_of_date != nullptr, 2);
    *out_of_date = 0;
    ZY_TRY {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(sketch);
        if (!o) return 875027;
        if (o->EntityType() != SKET_sketch_type || o->EntitySubtype() != SKET_new_subtype) return 875033;
        if (!SKET_ask_feature(sketch)) return 875033;
        *out_of_date = SKET_is_out_of_date(sketch) ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

// Catches at its edge (no exception may cross the C boundary); no
// initialisation check.
ZY_API(cp) int ZY_SKET_ask_sket_frec_eid(zy_tag_t sketch, zy_tag_t* feature) ZY_NO_INIT_CHECK {
    ZY_TRACE("ZY_SKET_ask_sket_frec_eid");
    ZY_CHECK_ARG(feature != nullptr, 2);
    *feature = NULL_TAG;
    ZY_TRY {
        *feature = SKET_ask_feature(sketch);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SKET_ask_sketch_info(zy_tag_t sketch, ZY_SKET_info_t* info) {
    ZY_TRACE("ZY_SKET_ask_sketch_info");
    if (const int e = zy_sket::check_sketch(sketch, zy_sket::kMaskLegacy | zy_sket::kMaskNew | zy_sket::kMaskThird)) return e;
    ZY_CHECK_ARG(info != nullptr, 2);
    ZY_TRY {
        const SKET_sketch* s = SKET_ask_sketch(sketch);
        info->subtype = s->subtype;
        sket_c_name_out(s->Name(), info->name);
        info->csys_tag = SKET_ask_csys(sketch);
        const KN::Frame f = s->frame;
        std::memcpy(info->csys, f.origin, sizeof f.origin);
        std::memcpy(info->csys + 3, f.x, sizeof f.x);
        std::memcpy(info->csys + 6, f.y, sizeof f.y);
        std::memcpy(info->csys + 9, f.z, sizeof f.z);
        if (s->subtype == SKET_legacy_subtype) {
            std::strcpy(info->view_name, "");
            info->datum_tag = NULL_TAG;
            std::memcpy(info->datum, f.origin, sizeof f.origin);
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) void ZY_SKET__print_sketch_info(const ZY_SKET_info_t* info) ZY_NO_FRAME {
    ZY_CLAIM("ZY_SKET__print_sketch_info");
    if (!info) return;
    ERROR_lprintf("***** Sketch Info ********\n");
    ERROR_lprintf("subtype = %d ( 0 = old sketch, 1= new sketch )\n", info->subtype);
    ERROR_lprintf("name= %.30s \n", info->name);
    for (int i = 0; i < 4; ++i)
        ERROR_lprintf("csys[%d-%d] = %f  %f  %f\n", 3 * i, 3 * i + 2, info->csys[3 * i], info->csys[3 * i + 1],
                      info->csys[3 * i + 2]);
    if (info->subtype == 0) {
        ERROR_lprintf("view_name= %.15s \n", info->view_name);
        ERROR_lprintf("datum= %f %f %f\n", info->datum[0], info->datum[1], info->datum[2]);
    }
}
