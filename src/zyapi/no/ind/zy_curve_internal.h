// Helpers the curve files share: the fitting codes' mapping, arrays handed
// to callers, and the run of an edit under its undo mark.
#pragma once
#include <cstddef>
#include <exception>

#include "host/curve/line_arc.h"
#include "host/sm/sm.h"
#include "host/so/so.h"
#include "host/undo/undo.h"
#include "zy_frame.h"

struct ZY_CURVE_line_arc_data_s;
struct ZY_CURVE_line_arc_limit_s;
struct CONIC_array_s;
struct ZY_CURVE_conic_s;
namespace TRX::CURVE {
struct ConicData;
}

// The host's conic data of a conic record of the interface.
TRX::CURVE::ConicData zy__host_conic(const ZY_CURVE_conic_s& record);

// The arc (flag 1) or circle (flag 2) through three points, on the work
// coordinate system's matrix and then given the plane of the points: 0 or
// a code; the host's failure for collinear points is raised.  Called under
// the caller's undo mark.
int zy__arc_thru_3pts(int flag, const double* p1, const double* p2, const double* p3, zy_tag_t* arc);

// The standard form of A x^2 + B xy + C y^2 + D x + E y + F = 0 (the
// coefficients in that order, in a plane's coordinates) through two end
// points: the conic's kind and its 13-value array, centre Z `start_z`.
// 0 (the end points run with the conic's parameter) or 1 (against it);
// -1 for an equation that is no conic (nothing written); -2 when the end
// points do not select one branch and sense (the first candidate written).
int zy__conic_to_standard_form(const double coefficients[6], const double gs[3], const double ge[3], double start_z,
                               int* type, CONIC_array_s* result);

// The defaults of the line and arc record (curve_type -1, constraints
// unset, parameter 0.5, limits by default, associative 1; arc_subtype
// untouched), and its translation into the host's recipe, solved: 0 or the
// first failure's code.  Also used by the finite-element curve creation.
extern "C" void ZY_CURVE__init_associative_data(ZY_CURVE_line_arc_data_s* data);
extern "C" int ZY_CURVE__build_line_arc_recipe(const ZY_CURVE_line_arc_data_s* data, CURVE_ABC_create_data_s* recipe,
                                               SO_update_option_t update_option);

// The joined-curve feature rebuilt with curve-fit values (fit method 3
// only: join method 4), retiring; not exported.  The curve family's edit
// by curve-fit data calls it.
int ZY_CURVE_edit_joined_feature_with_rebuild(zy_tag_t feature, int method, int degree, int segments);

namespace zy {

// The builders the modelling and analysis curve families share: each
// checks its arguments (1105004 to 1105006 by position, a limit by object
// without an object 1105006), fills a line/arc record and hands it to
// `create` (ZY_CURVE_create_line_arc or ZY_SF_CURVE_create_line_arc).
using LineArcCreate = int (*)(const ZY_CURVE_line_arc_data_s* data, zy_tag_t* out);
int line_arc_point_point(zy_tag_t point1, zy_tag_t point2, ZY_CURVE_line_arc_limit_s** limits, zy_tag_t support,
                         unsigned char assoc, zy_tag_t* out, LineArcCreate create);
int line_arc_3point(zy_tag_t point1, zy_tag_t point2, zy_tag_t point3, ZY_CURVE_line_arc_limit_s** limits,
                    zy_tag_t support, unsigned char assoc, zy_tag_t* out, LineArcCreate create);
int line_arc_point_point_radius(zy_tag_t point1, zy_tag_t point2, double radius, ZY_CURVE_line_arc_limit_s** limits,
                                zy_tag_t support, unsigned char assoc, zy_tag_t* out, LineArcCreate create);
int line_arc_center_radius(zy_tag_t center, double radius, zy_tag_t point, ZY_CURVE_line_arc_limit_s** limits,
                           zy_tag_t support, unsigned char assoc, zy_tag_t* out, LineArcCreate create);
int line_arc_point_center(zy_tag_t first, zy_tag_t second, ZY_CURVE_line_arc_limit_s** limits, zy_tag_t support,
                          unsigned char assoc, zy_tag_t* out, LineArcCreate create);

// The host's fitting codes (10053xx) as the modelling codes the curve
// exports return; any other code as it is.
int curve_fit_code(int host_code);

// An array of the host allocator that goes to the caller on release() and
// is freed otherwise.
template <class T>
class HostArray {
public:
    explicit HostArray(size_t n) : p_(static_cast<T*>(SM_alloc((n ? n : 1) * sizeof(T)))) {}
    ~HostArray() { SM_free(p_); }
    HostArray(const HostArray&) = delete;
    HostArray& operator=(const HostArray&) = delete;
    T& operator[](size_t i) { return p_[i]; }
    T* get() { return p_; }
    T* release() {
        T* p = p_;
        p_ = nullptr;
        return p;
    }

private:
    T* p_;
};

// Runs `body` (returning a status) under an undo mark of `visibility` and
// `name`: a non-zero status or a host exception (its code, reported
// against `file`) rolls the model back to the mark; the mark is deleted
// in every case.  A mark that cannot be set gives its error (noted in the
// host log as "Failed to set mark = code %d" when `note_failure`).
template <class F>
int curve_under_mark(int visibility, const char* name, const char* file, F body, bool note_failure = false) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(visibility, name, &error);
    if (error && note_failure) ERROR_note(file, __LINE__, "Failed to set mark = code %d", error);
    if (error) return error;
    int rc = 0;
    try {
        rc = body();
    } catch (const std::exception& e) {
        rc = handle_exception(e, file, __LINE__, 3);
    }
    if (rc) UNDO_QV_undo_to_mark(mark, nullptr);
    UNDO_QV_delete_mark(mark, nullptr);
    return rc;
}

}  // namespace zy
