// Reparameterised sheets: a sheet on a B-spline face's geometry with its
// knots mapped to [0, 1], or the Coons patch of two sets of curves.  The
// new sheet is a stored-shape feature of the work part, made under a
// visible mark that stays after a successful call; a failure rolls back
// to it.
#include <cmath>
#include <vector>

#include "host/curve/curve.h"
#include "host/feat/feat.h"
#include "host/feat/ffedit.h"
#include "host/kernel/refit.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "host/undo/under_mark.h"
#include "zy_frame.h"
#include "zy_modl_refit.h"

namespace {

constexpr int kReparamFirstSet = 875098;
constexpr int kReparamSecondSet = 875104;
constexpr int kReparamBadFace = 875125;
constexpr int kReparamZeroDirection = 875126;
constexpr int kReparamNoFaces = 875154;
constexpr int kReparamNoKernelFace = 875288;
constexpr int kReparamNotPositive = 875036;

// The host's statuses of a failed reparameterisation.
int zy_modl_reparam_map(int status) {
    switch (status) {
        case 1: return 875127;
        case 2: return 875124;
        case 3: return 875047;
        case 4: return 875128;
        default: return status;
    }
}

int zy_modl_reparam_face(tag_t face, int no_entity, TOPO_entity* e) {
    if (!OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(face))) return no_entity;
    if (!TOPO_ask_face(face, e)) return kReparamNoKernelFace;
    return 0;
}

int zy_modl_reparam_checks(int flag, int mode, int n1, const zy_tag_t* c1, int n2, const zy_tag_t* c2,
                           const double* direction, int num_faces, const zy_tag_t* faces, const double* values,
                           std::vector<KN::Curve>* curves, TOPO_entity* face) {
    if (mode == 0) {
        if (n1 < 2 || !c1) return kReparamFirstSet;
        if (n2 < 2 || !c2) return kReparamSecondSet;
        // The outer curves of each set: its first and its last.
        for (const zy_tag_t* set : {c1, c2}) {
            const int n = set == c1 ? n1 : n2;
            for (tag_t t : {set[0], set[n - 1]}) {
                const KN::Curve k = CURVE_ask_kernel_curve(t);
                if (k.IsNull()) return set == c1 ? kReparamFirstSet : kReparamSecondSet;
                curves->push_back(k);
            }
        }
        // Around the loop: first set's first, second set's last, first
        // set's last, second set's first (the chaining orders them).
        std::swap((*curves)[1], (*curves)[3]);
    } else {
        if (!c1) return kReparamBadFace;
        if (const int rc = zy_modl_reparam_face(c1[0], kReparamBadFace, face)) return rc;
        if (pxpsus(c1[0]) != 43) return kReparamBadFace;
    }
    if (flag == 0 && (!direction || !(direction[0] * direction[0] + direction[1] * direction[1] +
                                      direction[2] * direction[2] > 0)))
        return kReparamZeroDirection;
    for (int i = 0; i < 4; ++i)
        if (!values || !(values[i] > 0)) return kReparamNotPositive;
    if (num_faces < 1 || !faces) return kReparamNoFaces;
    for (int i = 0; i < num_faces; ++i) {
        TOPO_entity e;
        if (const int rc = zy_modl_reparam_face(faces[i], kReparamNoFaces, &e)) return rc;
    }
    return 0;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_reparam_sheet(int flag, int mode, int, int num_curves_1,
                                                               zy_tag_t* curves_1, int num_curves_2,
                                                               zy_tag_t* curves_2, double direction[3], int num_faces,
                                                               zy_tag_t* faces, double values[4], zy_tag_t* sheet,
                                                               int* result) {
    ZY_TRACE("ZY_MODL_create_reparam_sheet");
    ZY_CHECK_ARG(sheet != nullptr, 12);
    ZY_CHECK_ARG(result != nullptr, 13);
    *sheet = 0;
    *result = 0;
    int mark = 0;
    ZY_TRY {
        std::vector<KN::Curve> curves;
        TOPO_entity face;
        if (const int rc = zy_modl_reparam_checks(flag, mode, num_curves_1, curves_1, num_curves_2, curves_2, direction,
                                                  num_faces, faces, values, &curves, &face))
            return zy_modl_reparam_map(rc);
        int error = 0;
        mark = UNDO_QV_set_mark(1, nullptr, &error);
        const KN::Result made = mode == 0 ? KN::coons_sheet(curves) : KN::reparameterised_sheet(face.topology, face.index);
        const tag_t part = CM__ask_current_part_ptr();
        *sheet = UNDO_run_under_invisible_mark(
            [&] { return FEAT_create_body_feature(part, BREP_feature_type, FEAT_stored_shape_data(made.body))->body; });
        return 0;
    }
    catch (const std::exception& e) {
        const int code = ZY_SECTION_FAIL(::zy::handle_exception(e, ::zy::source_name(__FILE__), __LINE__, 3));
        if (mark) UNDO_QV_undo_to_mark(mark, nullptr);
        *sheet = 0;
        return zy_modl_reparam_map(code);
    }
}
