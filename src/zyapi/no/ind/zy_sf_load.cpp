// Loads and boundary conditions by the old type codes: the previous
// level's translation of the earliest level's integer types onto the
// simulation's descriptors by neutral name (host/sfsol/lbc_types.h), made
// by the host's factory (host/sfsol/lbc.h).  Retiring at this level.
#include <memory>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/om/om.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/sflang/sflang.h"
#include "host/sfsol/lbc.h"
#include "host/sfsol/lbc_types.h"
#include "host/sfsol/sfsol.h"
#include "host/sm/sm.h"
#include "host/so/so.h"
#include "host/undo/undo.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_retiring_internal.h"
#include "zy_sf_internal.h"
#include "zy_sf_retired.h"
#include "zy_sf_solution.h"

void DSS_REGEN_regen_object(tag_t object);

namespace {

using TRX::CaeSim::KzBc;
using TRX::CaeSim::KzConstraint;
using TRX::CaeSim::KzLoad;

constexpr int load_not_made = 1765137;
constexpr int bc_not_made = 1765138;
constexpr int wrong_type = 580014;

// A load (constraint) tag as its class: another class raises 580014
// "tag %u is not of type %s".
template <class T>
T& load_typed(tag_t tag, const char* type_name) {
    if (MACH__checking_level > 0) OM_check_tag_class(tag, TRX::OM::Object::ThisClassId());
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(tag);
    if (!o) TRX::OM::ThrowDeletedTagError(tag, type_name);
    T* t = OM_cast<T>(o);
    if (!t) ERROR_raise("om", 3963, wrong_type, "tag %u is not of type %s", tag, type_name);
    return *t;
}

// The exports both earlier levels share retire at the previous level only.
void load_note_retiring(const char* name) {
    if (!zy::at_level(zy::Level::Earliest)) zy::note_retiring_call(name);
}

// What a creation writes once its object exists.
using load_fill_fn = void (*)(tag_t made, const void* data);

// Creates a load (`load` true) or constraint of a neutral name on the
// target: descriptor, factory, values (`fill`), target, the active step or
// solution when the descriptor is the current language's, update and
// regeneration.  Nothing made: 1765137 (1765138).  A failure after the
// object exists takes it back under the invisible mark set first, and the
// result is the same code (the failure's own code is logged by the
// handler).
int load_create(bool load, const char* neutral, const std::vector<std::string>* keep, load_fill_fn fill,
                const void* data, tag_t target, tag_t* out) {
    const int not_made = load ? load_not_made : bc_not_made;
    int mark = 0;
    ZY_TRY {
        const TRX::CaeSim::Simulation* sim = SFOM_locate_simulation(0);
        if (!sim || !neutral) return not_made;
        const tag_t sim_part = sim->OwningPart();
        bool current = false;
        const tag_t descriptor = SFOM_BC_find_descriptor(sim_part, load, neutral, &current);
        if (!descriptor) return not_made;
        if (MACH__checking_level > 0)
            OM_check_tag_class(descriptor, TRX::CaeFem::Lang::Descriptor::ThisClassId());
        int error = 0;
        mark = UNDO_QV_set_mark(0, nullptr, &error);
        std::unique_ptr<char, void (*)(void*)> name(SFOM_BC_get_new_family_name(nullptr, neutral), SM_free);
        const tag_t made = load ? TRX::CaeSim::KzLoadFactory::object(descriptor, sim_part, name.get(), keep)
                                : TRX::CaeSim::KzConstraintFactory::object(descriptor, sim_part, name.get(), keep);
        if (!made) {
            UNDO_QV_roll_back_and_delete(mark);
            return not_made;
        }
        fill(made, data);
        if (target) SFOM_BC_add_target(made, target);
        zy_tag_t one = made;
        if (current) {
            if (load)
                ZY_SF_add_to_step_kz(1, &one);
            else if (ZY_SF_add_to_solution_kz(1, &one) != 0)
                ZY_SF_add_to_step_kz(1, &one);
        }
        UPDATE_do_update();
        DSS_REGEN_regen_object(made);
        if (mark) UNDO_QV_delete_mark(mark, nullptr);
        *out = made;
        return 0;
    }
    catch (const std::exception& e) {
        ZY_SECTION_FAIL(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
        UNDO_QV_roll_back_and_delete(mark);
        *out = NULL_TAG;
        return not_made;
    }
}

struct load_values_s {
    const std::vector<const char*>* names;
    const double* values;
};
void load_write_values(tag_t made, const void* data) {
    const auto* d = static_cast<const load_values_s*>(data);
    for (size_t i = 0; i < d->names->size(); ++i) SFOM_BC_set_value(made, (*d->names)[i], d->values[i]);
}

struct load_create_s {
    load_values_s values;
    int type;
    tag_t face;
};
void load_write_load(tag_t made, const void* data) {
    const auto* d = static_cast<const load_create_s*>(data);
    load_write_values(made, &d->values);
    if (d->type == 7 && d->face)
        if (const tag_t ga = SFOM_locate_ga(d->face)) SFOM_BC_set_reference(made, "FaceSelection", ga);
}

struct load_bearing_s {
    double total, angle;
    int flag;
    tag_t direction;
};
void load_write_bearing(tag_t made, const void* data) {
    const auto* d = static_cast<const load_bearing_s*>(data);
    SFOM_BC_set_value(made, "TotalForce", d->total);
    SFOM_BC_set_value(made, "regionAngle", d->angle);
    SFOM_BC_set_value(made, "distributionType", d->flag == 0 ? SFLBC_bearing_flag_zero : SFLBC_bearing_flag_other);
    if (SFOM_BC_property(made, "Local Axis")) {
        if (MACH__checking_level > 0) OM_check_tag_class(d->direction, TRX::OM::Object::ThisClassId());
        double origin[3], vector[3];
        if (!TAG_ask_pointer_of_tag(d->direction) || !SO_ask_direction(d->direction, origin, vector))
            ERROR_raise("om", 3963, wrong_type, "tag %u is not of type %s", d->direction, "TRX::DIRR");
        SFOM_BC_set_reference(made, "Local Axis", d->direction);
    }
}

// The kind of the first target set (loads: `load` true).
int load_target_kind(tag_t bc, bool load) {
    const std::vector<tag_t> on = SFOM_BC_ask_geometry(bc);
    if (on.empty()) return load ? 4 : -1;
    const SFLBC_set_class c = SFLBC_target_class(on.front());
    return load ? SFLBC_load_target_kind(c) : SFLBC_bc_target_kind(c);
}

// The values of the names whose property exists, as a host array (null
// when none).
void load_hand_values(tag_t bc, const std::vector<const char*>& names, int* count, double** values) {
    std::vector<double> got;
    for (const char* n : names) {
        double v = 0;
        if (SFOM_BC_ask_value(bc, n, &v)) got.push_back(v);
    }
    *count = static_cast<int>(got.size());
    *values = nullptr;
    if (got.empty()) return;
    *values = static_cast<double*>(SM_alloc(got.size() * sizeof(double)));
    std::copy(got.begin(), got.end(), *values);
}

int load_locate(bool load, tag_t geometry, int type, int* count, tag_t** out) {
    ZY_TRY {
        tag_t* found = nullptr;
        const int n = load ? SFOM_locate_loads_on_geom(geometry, &found) : SFOM_locate_constraints_on_geom(geometry, &found);
        const char* neutral = load ? SFLBC_load_neutral(type, 0) : SFLBC_bc_neutral(type);
        std::vector<tag_t> kept;
        for (int i = 0; i < n && neutral; ++i)
            if (const KzBc* b = OM_cast<KzBc>(TAG_ask_pointer_of_tag(found[i])))
                if (b->neutral == neutral) kept.push_back(found[i]);
        SM_free(found);
        if (!kept.empty()) {
            *out = static_cast<tag_t*>(SM_alloc(kept.size() * sizeof(tag_t)));
            std::copy(kept.begin(), kept.end(), *out);
            *count = static_cast<int>(kept.size());
        }
        return 0;
    }
    ZY_CATCH;
}

// The bearing load's values, checked after the initialisation.
int load_ask_bearing(tag_t load, tag_t* target, tag_t* direction, double* total_force, double* region_angle,
                     int* distribution_flag) {
    ZY_CHECK_ARG(target != nullptr, 2);
    ZY_CHECK_ARG(direction != nullptr, 3);
    ZY_CHECK_ARG(total_force != nullptr, 4);
    ZY_CHECK_ARG(region_angle != nullptr, 5);
    ZY_CHECK_ARG(distribution_flag != nullptr, 6);
    ZY_TRY {
        load_typed<KzLoad>(load, "TRX::CaeSim::KzLoad");
        double v = 0;
        if (SFOM_BC_ask_value(load, "TotalForce", &v)) *total_force = v;
        if (SFOM_BC_ask_value(load, "regionAngle", &v)) *region_angle = v;
        if (SFOM_BC_ask_value(load, "distributionType", &v))
            *distribution_flag = static_cast<int>(v) == SFLBC_bearing_flag_zero ? 0 : 1;
        tag_t axis = 0;
        if (SFOM_BC_ask_reference(load, "Local Axis", &axis)) *direction = axis;
        *target = NULL_TAG;
        const std::vector<tag_t> on = SFOM_BC_ask_geometry(load);
        if (!on.empty()) *target = on.front();
        return 0;
    }
    ZY_CATCH;
}

// A load of an old type code: its neutral name by the type and direction
// kind, its values' names by the coordinate kind; a component force keeps
// the components of its frame only.
int load_make(int type, tag_t target, tag_t face, int coordinate_kind, int direction_kind, const double* values,
              tag_t* load) {
    const char* neutral = SFLBC_load_neutral(type, direction_kind);
    if (!neutral) return load_not_made;
    const SFLBC_values table = SFLBC_load_values(neutral, coordinate_kind);
    std::vector<std::string> frame(table.names.begin(), table.names.end());
    const bool component = std::string(neutral) == "ComponentForce";
    const load_create_s data{{&table.names, values}, type, face};
    return load_create(true, neutral, component ? &frame : nullptr, load_write_load, &data, target, load);
}

int load_make_bc(int type, tag_t target, const double* values, tag_t* bc) {
    const char* neutral = SFLBC_bc_neutral(type);
    if (!neutral) return bc_not_made;
    const SFLBC_values table = SFLBC_bc_values(neutral);
    const load_values_s data{&table.names, values};
    return load_create(false, neutral, nullptr, load_write_values, &data, target, bc);
}

}  // namespace

ZY_API(p) int ZY_SF_create_load_kz(int type, zy_tag_t target, zy_tag_t face, int, int direction_kind,
                                   const double values[3], zy_tag_t* load) {
    ZY_TRACE("ZY_SF_create_load_kz");
    if (load) *load = NULL_TAG;
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_create_load_kz");
    ZY_CHECK_ARG(values != nullptr, 6);
    ZY_CHECK_ARG(load != nullptr, 7);
    // The direction kind is taken as the coordinate kind too.
    return load_make(type, target, face, direction_kind, direction_kind, values, load);
}

ZY_API(e) int ZY_SF_create_load(int type, zy_tag_t target, zy_tag_t face, int, int coordinate_kind,
                                int direction_kind, const double* values, zy_tag_t* load) {
    ZY_TRACE("ZY_SF_create_load");
    if (load) *load = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(values != nullptr, 7);
    ZY_CHECK_ARG(load != nullptr, 8);
    return load_make(type, target, face, coordinate_kind, direction_kind, values, load);
}

ZY_API(p) int ZY_SF_create_bc_kz(int type, zy_tag_t target, int, int, int, const double values[6], zy_tag_t* bc) {
    ZY_TRACE("ZY_SF_create_bc_kz");
    if (bc) *bc = NULL_TAG;
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_create_bc_kz");
    ZY_CHECK_ARG(values != nullptr, 6);
    ZY_CHECK_ARG(bc != nullptr, 7);
    return load_make_bc(type, target, values, bc);
}

ZY_API(e) int ZY_SF_create_bc(int type, zy_tag_t target, int, int, int, int, const double* values, zy_tag_t* bc) {
    ZY_TRACE("ZY_SF_create_bc");
    if (bc) *bc = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(values != nullptr, 7);
    ZY_CHECK_ARG(bc != nullptr, 8);
    return load_make_bc(type, target, values, bc);
}

ZY_API(p) int ZY_SF_create_bearing_load_kz(zy_tag_t target, double total_force, int distribution_flag,
                                           double region_angle, zy_tag_t direction, zy_tag_t* load) {
    ZY_TRACE("ZY_SF_create_bearing_load_kz");
    if (load) *load = NULL_TAG;
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_create_bearing_load_kz");
    ZY_CHECK_ARG(load != nullptr, 6);
    const load_bearing_s data{total_force, region_angle, distribution_flag, direction};
    return load_create(true, SFLBC_bearing, nullptr, load_write_bearing, &data, target, load);
}

ZY_API(e) int ZY_SF_create_bearing_load(zy_tag_t target, int, double total_force, int distribution_flag,
                                        double region_angle, zy_tag_t direction, zy_tag_t* load) {
    ZY_TRACE("ZY_SF_create_bearing_load");
    if (load) *load = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(load != nullptr, 7);
    const load_bearing_s data{total_force, region_angle, distribution_flag, direction};
    return load_create(true, SFLBC_bearing, nullptr, load_write_bearing, &data, target, load);
}

ZY_API(e) int ZY_SF_ask_bearing_load(zy_tag_t load, zy_tag_t* target, zy_tag_t* direction, double* total_force,
                                     double* region_angle, int* distribution_flag, int* reserved) {
    ZY_TRACE("ZY_SF_ask_bearing_load");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(reserved != nullptr, 7);
    *reserved = 0;
    return load_ask_bearing(load, target, direction, total_force, region_angle, distribution_flag);
}

ZY_API(pe) int ZY_SF_ask_load(zy_tag_t load, int* type, int* target_kind, int* coordinate_kind, int* direction_kind,
                             unsigned char* flag, int* value_count, double** values) {
    ZY_TRACE("ZY_SF_ask_load");
    if (value_count) *value_count = 0;
    ZY_CHECK_INIT();
    load_note_retiring("ZY_SF_ask_load");
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_CHECK_ARG(target_kind != nullptr, 3);
    ZY_CHECK_ARG(coordinate_kind != nullptr, 4);
    ZY_CHECK_ARG(direction_kind != nullptr, 5);
    ZY_CHECK_ARG(flag != nullptr, 6);
    ZY_CHECK_ARG(value_count != nullptr, 7);
    ZY_CHECK_ARG(values != nullptr, 8);
    ZY_TRY {
        const KzLoad& l = load_typed<KzLoad>(load, "TRX::CaeSim::KzLoad");
        *values = nullptr;
        *coordinate_kind = 3;
        *flag = SFOM_BC_is_used(load) ? 1 : 0;
        const SFLBC_values table = SFLBC_load_values(l.neutral, 3);
        *type = table.type;
        if (table.type != SFLBC_values::SFLBC_VALUES_no_type) *direction_kind = table.direction;
        *target_kind = load_target_kind(load, true);
        load_hand_values(load, table.names, value_count, values);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(pe) int ZY_SF_ask_bc(zy_tag_t bc, int* type, int* target_kind, int* reserved, unsigned char* flag,
                           int* value_count, double** values) {
    ZY_TRACE("ZY_SF_ask_bc");
    if (value_count) *value_count = 0;
    ZY_CHECK_INIT();
    load_note_retiring("ZY_SF_ask_bc");
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_CHECK_ARG(target_kind != nullptr, 3);
    ZY_CHECK_ARG(reserved != nullptr, 4);
    ZY_CHECK_ARG(flag != nullptr, 5);
    ZY_CHECK_ARG(value_count != nullptr, 6);
    ZY_CHECK_ARG(values != nullptr, 7);
    ZY_TRY {
        const KzConstraint& c = load_typed<KzConstraint>(bc, "TRX::CaeSim::KzConstraint");
        *values = nullptr;
        *reserved = 0;
        *flag = SFOM_BC_is_used(bc) ? 1 : 0;
        const SFLBC_values table = SFLBC_bc_values(c.neutral);
        *type = table.type;
        *target_kind = load_target_kind(bc, false);
        load_hand_values(bc, table.names, value_count, values);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(p) int ZY_SF_ask_bearing_load_kz(zy_tag_t load, zy_tag_t* target, zy_tag_t* direction, double* total_force,
                                        double* region_angle, int* distribution_flag) {
    ZY_TRACE("ZY_SF_ask_bearing_load_kz");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_ask_bearing_load_kz");
    return load_ask_bearing(load, target, direction, total_force, region_angle, distribution_flag);
}

ZY_API(pe) int ZY_SF_edit_load(zy_tag_t load, const double values[3]) {
    ZY_TRACE("ZY_SF_edit_load");
    ZY_CHECK_INIT();
    load_note_retiring("ZY_SF_edit_load");
    ZY_CHECK_ARG(values != nullptr, 2);
    ZY_TRY {
        const KzLoad& l = load_typed<KzLoad>(load, "TRX::CaeSim::KzLoad");
        const SFLBC_values table = SFLBC_load_values(l.neutral, 0);
        const load_values_s data{&table.names, values};
        load_write_values(load, &data);
        UPDATE_do_update();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(pe) int ZY_SF_edit_bc(zy_tag_t bc, const double values[6]) {
    ZY_TRACE("ZY_SF_edit_bc");
    ZY_CHECK_INIT();
    load_note_retiring("ZY_SF_edit_bc");
    ZY_CHECK_ARG(values != nullptr, 2);
    ZY_TRY {
        const KzConstraint& c = load_typed<KzConstraint>(bc, "TRX::CaeSim::KzConstraint");
        const SFLBC_values table = SFLBC_bc_values(c.neutral);
        const load_values_s data{&table.names, values};
        load_write_values(bc, &data);
        UPDATE_do_update();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(pe) int ZY_SF_locate_loads(zy_tag_t geometry, int type, int* count, zy_tag_t** loads) {
    ZY_TRACE("ZY_SF_locate_loads");
    if (count) *count = 0;
    if (loads) *loads = nullptr;
    ZY_CHECK_INIT();
    load_note_retiring("ZY_SF_locate_loads");
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_CHECK_ARG(loads != nullptr, 4);
    return load_locate(true, geometry, type, count, loads);
}

ZY_API(pe) int ZY_SF_locate_bcs(zy_tag_t geometry, int type, int* count, zy_tag_t** bcs) {
    ZY_TRACE("ZY_SF_locate_bcs");
    if (count) *count = 0;
    if (bcs) *bcs = nullptr;
    ZY_CHECK_INIT();
    load_note_retiring("ZY_SF_locate_bcs");
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_CHECK_ARG(bcs != nullptr, 4);
    return load_locate(false, geometry, type, count, bcs);
}

ZY_API(pe) int ZY_SF_locate_load_geom(zy_tag_t load, int* count, zy_tag_t** geometry) {
    ZY_TRACE("ZY_SF_locate_load_geom");
    if (count) *count = 0;
    if (geometry) *geometry = nullptr;
    ZY_CHECK_INIT();
    load_note_retiring("ZY_SF_locate_load_geom");
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(geometry != nullptr, 3);
    ZY_TRY {
        load_typed<KzLoad>(load, "TRX::CaeSim::KzLoad");
        *count = SFOM_locate_kzbc_geom(load, geometry);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(pe) int ZY_SF_locate_bc_geom(zy_tag_t bc, int* count, zy_tag_t** geometry) {
    ZY_TRACE("ZY_SF_locate_bc_geom");
    ZY_CHECK_INIT();
    load_note_retiring("ZY_SF_locate_bc_geom");
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(geometry != nullptr, 3);
    ZY_TRY {
        load_typed<KzConstraint>(bc, "TRX::CaeSim::KzConstraint");
        *count = SFOM_locate_kzbc_geom(bc, geometry);
        return 0;
    }
    ZY_CATCH;
}

// The retiring form of ZY_SF_locate_loads: the array alone.
ZY_API(e) int ZY_SF_locate_load(zy_tag_t geometry, int type, zy_tag_t** loads) {
    ZY_TRACE("ZY_SF_locate_load");
    if (loads) *loads = nullptr;
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_locate_load");
    ZY_CHECK_ARG(loads != nullptr, 3);
    int count = 0;
    return load_locate(true, geometry, type, &count, loads);
}

// The retiring form of ZY_SF_locate_bcs, through that export: unprotected.
ZY_API(e) int ZY_SF_locate_bc(zy_tag_t geometry, int type, zy_tag_t** bcs) ZY_NO_HANDLER {
    ZY_TRACE("ZY_SF_locate_bc");
    ZY_CHECK_INIT();
    zy::note_retiring_call("ZY_SF_locate_bc");
    ZY_CHECK_ARG(bcs != nullptr, 3);
    int count = 0;
    return ZY_SF_locate_bcs(geometry, type, &count, bcs);
}
