// Inside the interface: what the drawing exports share (zy_draw*.cpp): the
// conversions of the drawing record to the host's values, the checks of
// drawing and member-view arguments, name resolution and the making
// current of a drawing.  Checks raise host errors of the drawing range;
// the calling export's handler returns their codes.
#pragma once
#include <vector>

#include "host/drafting/section.h"
#include "host/om/om.h"
#include "zy_draw.h"
#include "zy_drf.h"

namespace zy {
namespace draw {

// Entity types the checks compare.
constexpr int kDrawingType = 62;
constexpr int kViewType = 60;
constexpr int kPointType = 2;

// Public units and projection angles to the host's (1 and 2 swap); 0 for a
// value that is neither.
int host_units(int units);
int host_projection(int projection);
// And back: 0 for anything else.
int public_units(int host);
int public_projection(int host);

// The legacy name resolver on a C string (at most 30 characters): its
// status, the object it found into `found`.
int resolve(const char* name, int mode, tag_t* found);

// ZY_DRAW__check_drawing_arg and ZY_DRAW__check_member_view_arg.
void check_drawing_arg(const char* file, tag_t drawing, bool allow_other, bool allow_current);
void check_member_view_arg(const char* file, tag_t view);

// A list handed to the caller, from the host's allocator (ZY_free).
zy_tag_t* tag_array(const std::vector<tag_t>& tags);
// Raises the code of a boundary's validity (1 to 5: 1405051 to 1405055,
// any other 1405056 with `undetermined`), naming the offending curve.
[[noreturn]] void raise_boundary_validity(const char* file, int line, int validity, tag_t bad,
                                          const char* undetermined);

}  // namespace draw
}  // namespace zy

// Makes `drawing` the current, displayed drawing (`current`: the drawing
// current now, or NULL_TAG); raises as the host does.
void ZY_DRAW__retrieve_drawing(tag_t drawing, tag_t current, bool flag);
// Deletes a view of the drawing kinds: 0, 1405062 for a sheet's own view,
// or the host's code.  Used by the display's view deletion.
int ZY_DRAW__delete_view(tag_t view);
// Brings a break region (or a member view's boundary and place) and every
// region that follows it up to date.
void ZY_DRAW__update_break_region(tag_t view);

// --- Drafting associations of section lines and views -------------------------
// Checks and conversions of the annotation module's point and line
// records.  They raise the drawing range's codes (and the annotation
// range's for types it refuses); the calling export's handler returns them.
void ZY_DRAW__check_point_assoc(const ZY_DRF_object_s* point);
void ZY_DRAW__check_line_assoc(const ZY_DRF_line_object_s* line);
// Positions are mapped from the drawing into the view.
void ZY_DRAW__point_assoc_to_host(tag_t drawing, tag_t view, const ZY_DRF_object_s* point, ANN_ASSOC_object_s* host);
void ZY_DRAW__line_assoc_to_host(tag_t drawing, tag_t view, const ZY_DRF_line_object_s* line,
                                 ANN_ASSOC_line_object_s* host);
// A host point of a section line back into a record, the position mapped
// from the line's parent view onto its drawing.
void ZY_DRAW__point_assoc_from_host(tag_t line, const ANN_ASSOC_object_s* host, ZY_DRF_object_s* point);

#include <exception>

#include "host/undo/undo.h"
#include "zy_frame.h"

namespace zy {
namespace draw {
// The road of a section-line or section-view change: a visible mark
// (`label`, or none), the body, the mark deleted.  A failure rolls back to
// the mark and gives its code, or 1405000 when the roll-back fails; a
// non-zero error of the mark's deletion replaces the result unless
// `ignore_delete` (the display edit).  `on_failure` runs before the
// roll-back.
template <class F, class G>
int under_qv_mark(const char* file, const char* label, bool ignore_delete, F body, G on_failure) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, label, &error);
    int rc = 0;
    ZY_TRY {
        body();
    } catch (const std::exception& e) {
        rc = ZY_SECTION_FAIL(::zy::handle_exception(e, file, __LINE__, 3));
    }
    if (rc != 0) {
        on_failure();
        if (mark && UNDO_QV_undo_to_mark(mark, nullptr) != 0) rc = 1405000;
    }
    if (mark) {
        const int e = UNDO_QV_delete_mark(mark, nullptr);
        if (e != 0 && !ignore_delete) rc = e;
    }
    return rc;
}
template <class F>
int under_qv_mark(const char* file, const char* label, F body) {
    return under_qv_mark(file, label, false, body, [] {});
}
}  // namespace draw
}  // namespace zy
