// The tolerancing standard (process-wide; the update after a change lays
// every table instance's callouts anew), the unit basis of a feature
// control frame (a tolerance per unit length or per unit area), the
// tolerancing view inquiries and the copy of model tolerancing into a
// member view of a drawing.
#include <cstdio>
#include <cstring>

#include "host/display/view_camera.h"
#include "host/tol/tol.h"
#include "host/tol/tol_callout.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_gdt.h"
#include "zy_gdt_internal.h"
#include "zy_modl_exp.h"
#include "zy_util.h"

using namespace zy::gdt;

namespace {

constexpr int kGdtStandardNoUnitBasis = 1830027;
constexpr int kGdtStandardBadUnitBasis = 1830025;
constexpr int kGdtStandardPerLength = 2;  // host characteristics of the two unit bases
constexpr int kGdtStandardPerArea = 3;

// The expression of a value block in the part's unit system; a block
// without one gets a new expression of its value printed with "%f" (at
// most 8 characters).  0, or the code of the expression's creation.
int gdt_standard_expression(const TOL_FEAT_value_s& value, zy_tag_t* expression, int* decimal_places) {
    double number = 0;
    ZY_GDT__map_tol_value_to_zy(value, expression, &number, decimal_places);
    if (*expression != NULL_TAG) return 0;
    char text[9];
    std::snprintf(text, sizeof text, "%f", number);
    return ZY_MODL_create_exp_tag(text, expression);
}

// Whether the modifier data list a modifier of the kind.
bool gdt_standard_lists(const ZY_GDT_modifier_data_s* data, int kind) {
    for (int i = 0; data && data->modifiers && i < data->num_modifiers; ++i)
        if (data->modifiers[i] == kind) return true;
    return false;
}

}  // namespace

ZY_API(cpe) int ZY_GDT_ask_tolerancing_standard(int* standard) {
    ZY_TRACE("ZY_GDT_ask_tolerancing_standard");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(standard != nullptr, 1);
    ZY_TRY {
        ready_work_part();
        *standard = ZY_GDT__gdt_to_zy(ZY_GDT__TO_ZY_STANDARD, TOL_FEAT_ask_gdt_standard());
        return 0;
    }
    ZY_CATCH;
}

// Runs the model update, which lays the table instances' callouts anew.
ZY_API(cpe) int ZY_GDT_set_tolerancing_standard(int standard) {
    ZY_TRACE("ZY_GDT_set_tolerancing_standard");
    ZY_CHECK_INIT();
    ZY_TRY {
        ready_work_part();
        TOL_FEAT_set_gdt_standard(ZY_GDT__zy_to_gdt(ZY_GDT__STANDARD, standard));
        UPDATE_do_update();
        return 0;
    }
    ZY_CATCH;
}

// *unit_basis_data: a new block (ZY_GDT_unit_length_data_s for 1,
// ZY_GDT_unit_area_data_s for 2; ZY_free).  Value blocks without an
// expression get one in the work part.  1830027 without unit-basis values.
ZY_API(cpe) int ZY_GDT_ask_unit_basis(zy_tag_t fcf, int* unit_basis, void** unit_basis_data) {
    ZY_TRACE("ZY_GDT_ask_unit_basis");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(unit_basis != nullptr, 2);
    ZY_CHECK_ARG(unit_basis_data != nullptr, 3);
    *unit_basis_data = nullptr;
    ZY_TRY {
        ready_work_part();
        if (!FCF_is_fcf(fcf)) return TOL_ERR_not_fcf;
        const TOL_FEAT_fcf_data_s data = FCF_ask_data(fcf);
        const TOL_FEAT_zone_s& zone = data.frame.zone;
        const bool per_length = data.characteristic == kGdtStandardPerLength;
        if (!zone.has_entry || (!per_length && data.characteristic != kGdtStandardPerArea))
            return kGdtStandardNoUnitBasis;
        const TOL_FEAT_expr_entry_s& entry = zone.entry;
        zy_tag_t first = NULL_TAG, second = NULL_TAG, third = NULL_TAG;
        int first_places = 0, second_places = 0, third_places = 0;
        if (int rc = gdt_standard_expression(entry.first, &first, &first_places)) return rc;
        if (!per_length)
            if (int rc = gdt_standard_expression(entry.second, &second, &second_places)) return rc;
        if (entry.has_extra)
            if (int rc = gdt_standard_expression(entry.extra, &third, &third_places)) return rc;
        if (per_length) {
            auto* block = static_cast<ZY_GDT_unit_length_data_s*>(ZY_GDT__alloc(0, 1, sizeof(ZY_GDT_unit_length_data_s)));
            *block = {third, first, 0, first_places, third_places};
            *unit_basis_data = block;
        } else {
            auto* block = static_cast<ZY_GDT_unit_area_data_s*>(ZY_GDT__alloc(0, 1, sizeof(ZY_GDT_unit_area_data_s)));
            *block = {third, first, second, first_places, third_places};
            *unit_basis_data = block;
        }
        *unit_basis = per_length ? 1 : 2;
        return 0;
    }
    ZY_CATCH;
}

// The block replaces that of the first frame's modifier of the kind (1 per
// unit length, 2 per unit area): a first frame without such a modifier
// gives 1830027 and changes nothing.  The caller keeps its block.
ZY_API(cpe) int ZY_GDT_set_unit_basis(zy_tag_t fcf, int unit_basis, void* unit_basis_data) {
    ZY_TRACE("ZY_GDT_set_unit_basis");
    ZY_CHECK_INIT();
    ZY_TRY {
        ready_work_part();
        if (!FCF_is_fcf(fcf)) return TOL_ERR_not_fcf;
        if (unit_basis != 1 && unit_basis != 2) return kGdtStandardBadUnitBasis;
        if (!unit_basis_data) return ZY_ERR_ARG_3;
        ZY_GDT_tolerance_zone_s* zone = nullptr;
        ZY_GDT_modifier_data_s* modifiers = nullptr;
        if (int rc = ZY_GDT_ask_tolerance_zone(fcf, 1, &zone, &modifiers)) return rc;
        int rc = kGdtStandardNoUnitBasis;
        if (gdt_standard_lists(modifiers, unit_basis)) {
            if (unit_basis == 1) {
                ZY_free(modifiers->kind1_data);
                modifiers->kind1_data = static_cast<ZY_GDT_unit_length_data_s*>(
                    ZY_GDT__copy_array(0, 1, unit_basis_data, sizeof(ZY_GDT_unit_length_data_s)));
            } else {
                ZY_free(modifiers->kind2_data);
                modifiers->kind2_data = static_cast<ZY_GDT_unit_area_data_s*>(
                    ZY_GDT__copy_array(0, 1, unit_basis_data, sizeof(ZY_GDT_unit_area_data_s)));
            }
            rc = ZY_GDT_set_tolerance_zones(fcf, 1, zone, modifiers);
        }
        if (modifiers) ZY_GDT_free(ZY_GDT_MODIFIER_DATA_RECORD, modifiers);
        ZY_free(modifiers);
        ZY_free(zone);
        return rc;
    }
    ZY_CATCH;
}

// Every view is a tolerancing view; the view is not read.
ZY_API(cpe) int ZY_GDT_is_gdt_view(zy_tag_t /*view*/, bool* is_gdt_view) {
    ZY_TRACE("ZY_GDT_is_gdt_view");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_gdt_view != nullptr, 2);
    ZY_TRY {
        ready_work_part();
        *is_gdt_view = true;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_gdt_view_matrix(zy_tag_t view, double matrix[9]) {
    ZY_TRACE("ZY_GDT_ask_gdt_view_matrix");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(matrix != nullptr, 2);
    ZY_TRY {
        ready_work_part();
        double rows[9];
        VIEW_ask_matrix(view, rows);
        std::memcpy(matrix, rows, sizeof rows);
        return 0;
    }
    ZY_CATCH;
}

// The target is a member view (1405057 otherwise); the model instances of
// its part whose view looks the way it looks are copied into it, placed
// where it shows their origins.  A failure part-way leaves nothing.
ZY_API(cpe) int ZY_GDT_inherit_model_gdt_to_drawing(zy_tag_t target) {
    ZY_TRACE("ZY_GDT_inherit_model_gdt_to_drawing");
    ZY_CHECK_INIT();
    ZY_TRY {
        ready_work_part();
        return under_mark("Inherit GD&T", [&] {
            TOL_FEAT_inherit_gdt_in_orientation(target);
            return 0;
        });
    }
    ZY_CATCH;
}
