// 0D, 1D, connection and weld meshes: the element descriptor of the
// current language, the input checks and the host's outcome as codes.
#include <string>
#include <vector>

#include "host/part/part_kind.h"
#include "host/sf/mesh.h"
#include "host/sf/mesh_1d.h"
#include "host/sf/scenario.h"
#include "host/sflang/sflang.h"
#include "zy_frame.h"
#include "zy_sf_internal.h"
#include "zy_sf_mesh_1d.h"

namespace {

// The descriptor names of the current language of the FEM part for a
// neutral type.
std::vector<std::string> m1d_descriptors(tag_t fem, int neutral_type) {
    std::vector<std::string> out;
    for (const SFLANG_elem_desc* d : SFOM_LANG_ask_elm_defns(fem, SFLANG_current_language, neutral_type))
        out.push_back(d->name);
    return out;
}

// The FEM part of a 0D mesh: the part of its first object.
tag_t m1d_fem_of(tag_t object) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    return o ? o->OwningPart() : 0;
}

// The sets of a 1D call.
struct m1d_sets {
    int count[3];
    const tag_t* objects[3];
};

// The common core of the 1D, connection and weld meshes.
int m1d_create(const ZY_SF_1d_mesh_parms_t* parms, const m1d_sets& sets, bool weld, int extra_1, int extra_2,
               tag_t* mesh, int mesh_position) {
    ZY_CHECK_INIT();
    if (mesh) *mesh = NULL_TAG;
    if (int rc = ZY_SF__is_work_part_scenario()) return rc;
    ZY_CHECK_ARG(parms != nullptr, 1);
    ZY_CHECK_ARG(mesh != nullptr, mesh_position);
    for (int k = 0; k < 3; ++k)
        if (sets.count[k] > 0 && !sets.objects[k]) return SF_ERR_invalid_input;
    ZY_TRY {
        // Every way out of the section leaves the environment.
        zy::sf::FemEnvironment env;
        if (SFOM_dimension_of_type(parms->element_type) != 1) return SF_ERR_invalid_input;
        SF1D_input_parms_t record{};
        record.element_type = parms->element_type;
        record.int_parm_1 = parms->density_type;
        record.real_parm_1 = parms->element_size;
        record.int_parm_2 = parms->num_elements;
        record.real_parm_2 = parms->reserved;
        record.fixed_1 = 1;
        const std::vector<std::string> descriptors = m1d_descriptors(CONTEXT_ask_work_part(), parms->element_type);
        if (descriptors.empty()) return SFLANG_ERR_no_element_type;
        using zy::sf::ObjectSet;
        const ObjectSet first{sets.count[0], sets.objects[0]}, second{sets.count[1], sets.objects[1]},
            third{sets.count[2], sets.objects[2]};
        if (int rc = weld ? zy::sf::check_input_parts({second, third, first}) : zy::sf::check_input_parts({first, second}))
            return rc;
        if (weld) {
            record.weld_int = parms->density_type;
            record.weld_real = parms->element_size;
            record.weld_count_1 = sets.count[0], record.weld_objects_1 = sets.objects[0];
            record.weld_count_2 = sets.count[1], record.weld_objects_2 = sets.objects[1];
            record.weld_count_3 = sets.count[2], record.weld_objects_3 = sets.objects[2];
            record.count_1 = sets.count[1], record.objects_1 = sets.objects[1];
            record.count_2 = sets.count[2], record.objects_2 = sets.objects[2];
            record.kind = SF1D_kind_weld;
        } else {
            record.count_1 = sets.count[0], record.objects_1 = sets.objects[0];
            record.count_2 = sets.count[1], record.objects_2 = sets.objects[1];
            record.extra_1 = extra_1, record.extra_2 = extra_2;
            record.kind = SF1D_kind_line;
        }
        int failure = 0;
        const tag_t recipe = SF1D_create_mesh_recipe(record, descriptors.front(), &failure);
        *mesh = recipe;
        if (failure == 1) return SF_ERR_no_geometry;
        if (failure == 2) return SF_ERR_already_meshed;
        if (failure == 0 && recipe != NULL_TAG && SF1D_update_mesh(recipe) != 0) return SF_ERR_update_failure;
        return 0;
    }
    ZY_CATCH;
}

}  // namespace

ZY_API(cpe) int ZY_SF_create_0d_mesh_dist_mass(int num_objects, zy_tag_t* objects, int element_type,
                                               double real_parameter, int int_parameter, double mass,
                                               int distributed_mass, zy_tag_t* mesh) {
    ZY_TRACE("ZY_SF_create_0d_mesh_dist_mass");
    ZY_CHECK_INIT();
    if (int rc = ZY_SF__is_work_part_scenario()) return rc;
    if (mesh) *mesh = NULL_TAG;
    if (num_objects < 1 || !objects) return SF_ERR_invalid_input;
    ZY_CHECK_ARG(mesh != nullptr, 8);
    if (int rc = zy::sf::check_input_parts({{num_objects, objects}})) return rc;
    ZY_TRY {
        const tag_t fem = m1d_fem_of(objects[0]);
        // The previous level takes the first descriptor always.
        const std::vector<std::string> descriptors =
            SFOM_dimension_of_type(element_type) == 0 ? m1d_descriptors(fem, element_type) : std::vector<std::string>();
        const size_t chosen = descriptors.size() > 1 && !zy::at_level(zy::Level::Previous) ? 1 : 0;
        tag_t recipe = NULL_TAG;
        if (!descriptors.empty())
            recipe = SF0D_create_mesh_recipe(fem, std::vector<tag_t>(objects, objects + num_objects),
                                             descriptors[chosen], element_type, real_parameter, int_parameter);
        *mesh = recipe;
        if (recipe != NULL_TAG && distributed_mass != 0) SF0D_update_dist_mass_prop(recipe, distributed_mass);
        SF0D_update_mass_value_prop(recipe, mass);
        return SF0D_update_mesh(recipe);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_create_0d_mesh(int num_objects, zy_tag_t* objects, int element_type, double real_parameter,
                                     int int_parameter, double mass, zy_tag_t* mesh) {
    ZY_TRACE("ZY_SF_create_0d_mesh");
    ZY_CHECK_INIT();
    if (int rc = ZY_SF__is_work_part_scenario()) return rc;
    return ZY_SF_create_0d_mesh_dist_mass(num_objects, objects, element_type, real_parameter, int_parameter, mass, 0,
                                          mesh);
}

ZY_API(cpe) int ZY_SF_create_1d_mesh(ZY_SF_1d_mesh_parms_t* parms, void* /*reserved*/, int num_first, zy_tag_t* first,
                                     int num_second, zy_tag_t* second, zy_tag_t* mesh) {
    ZY_TRACE("ZY_SF_create_1d_mesh");
    return m1d_create(parms, {{num_first, num_second, 0}, {first, second, nullptr}}, false, 0, 0, mesh, 7);
}

ZY_API(cpe) int ZY_SF_create_1d_connection_mesh(ZY_SF_1d_mesh_parms_t* parms, void* /*reserved*/, int num_first,
                                                zy_tag_t* first, int first_extra, int num_second, zy_tag_t* second,
                                                int second_extra, zy_tag_t* mesh) {
    ZY_TRACE("ZY_SF_create_1d_connection_mesh");
    return m1d_create(parms, {{num_first, num_second, 0}, {first, second, nullptr}}, false, first_extra, second_extra,
                      mesh, 9);
}

ZY_API(cpe) int ZY_SF_create_weld_mesh(ZY_SF_1d_mesh_parms_t* parms, void* /*reserved*/, int num_first,
                                       zy_tag_t* first, int num_second, zy_tag_t* second, int num_third,
                                       zy_tag_t* third, zy_tag_t* mesh) {
    ZY_TRACE("ZY_SF_create_weld_mesh");
    return m1d_create(parms, {{num_first, num_second, num_third}, {first, second, third}}, true, 0, 0, mesh, 9);
}
