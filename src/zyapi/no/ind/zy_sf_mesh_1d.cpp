// 0D, 1D, connection and weld meshes: the element descriptor of the
// current language, the input checks and the host's outcome as codes.
#include <algorithm>
#include <string>
#include <vector>

#include "host/matl/section.h"
#include "host/part/part_kind.h"
#include "host/sf/contact.h"
#include "host/sm/sm.h"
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

ZY_API(cpe) int ZY_SF_create_contact_mesh(zy_tag_t* mesh, ZY_SF_contact_mesh_data_t* data,
                                          const ZY_SF_contact_orientation_t* orientation) {
    ZY_TRACE("ZY_SF_create_contact_mesh");
    ZY_CHECK_INIT();
    ZY_TRY {
        zy::sf::FemEnvironment env;
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        ZY_CHECK_ARG(data != nullptr, 2);
        data->orientation = NULL_TAG;
        if (orientation) {
            int status = 0;
            const tag_t made = SFSEC_create_orientation_vector(0, orientation->reference, orientation->point,
                                                               orientation->vector_1, orientation->vector_2, &status);
            if (status == 1) return SF_ERR_no_csys_info;
            if (status == 2) return SF_ERR_not_solid_face;
            if (status != 0 || made == NULL_TAG) return SF_ERR_orientation_failed;
            data->orientation = made;
        }
        // The descriptor: by name in the current language, else its first
        // gap descriptor.
        const tag_t work = CONTEXT_ask_work_part();
        const tag_t language = SFOM_LANG_ask_current_language(work);
        data->element_descriptor = NULL_TAG;
        if (data->element_type_name && language != NULL_TAG)
            data->element_descriptor = SFOM_LANG_ask_elm_desc(language, data->element_type_name);
        if (data->element_descriptor == NULL_TAG && language != NULL_TAG) {
            const std::vector<std::string> gaps = m1d_descriptors(work, SFOM_ELM_gap);
            if (!gaps.empty()) data->element_descriptor = SFOM_LANG_ask_elm_desc(language, gaps.front());
        }
        const auto* d = OM_cast<TRX::CaeFem::Lang::ElemDesc>(TAG_ask_pointer_of_tag(data->element_descriptor));
        if (!d) return SFLANG_ERR_no_element_type;
        tag_t made = NULL_TAG;
        const int rc = SFCONT_create_mesh(data->source_region, data->target_region, data->gap, d->name,
                                          data->orientation, &made, &data->num_elements);
        if (mesh) *mesh = made;
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_create_surface_contact_mesh(zy_tag_t source_region, zy_tag_t target_region,
                                                  const ZY_SF_surface_contact_property_t* property, zy_tag_t* mesh) {
    ZY_TRACE("ZY_SF_create_surface_contact_mesh");
    ZY_CHECK_INIT();
    if (mesh) *mesh = NULL_TAG;
    ZY_TRY {
        zy::sf::FemEnvironment env;
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        tag_t pair = NULL_TAG;
        const int rc = SF2D_CONT_create_mesh(source_region, target_region, &pair);
        // The property goes on even when no pair was made (it then
        // changes nothing).
        if (property) SF2D_CONT_set_surface_contact_property(pair, {property->friction, property->kind});
        if (mesh) *mesh = pair;
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_auto_create_surface_contact_mesh(double search_distance,
                                                       const ZY_SF_surface_contact_property_t* property,
                                                       int* num_meshes, zy_tag_t** meshes) {
    ZY_TRACE("ZY_SF_auto_create_surface_contact_mesh");
    ZY_CHECK_INIT();
    if (num_meshes) *num_meshes = 0;
    if (meshes) *meshes = nullptr;
    ZY_TRY {
        zy::sf::FemEnvironment env;
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        std::vector<tag_t> pairs;
        const int rc = SF2D_CONT_auto_create_surface_contact_pairs(search_distance, &pairs);
        if (property)
            for (tag_t pair : pairs) SF2D_CONT_set_surface_contact_property(pair, {property->friction, property->kind});
        if (num_meshes) *num_meshes = static_cast<int>(pairs.size());
        if (meshes && !pairs.empty()) {
            auto* out = static_cast<tag_t*>(SM_alloc(pairs.size() * sizeof(tag_t)));
            std::copy(pairs.begin(), pairs.end(), out);
            *meshes = out;
        }
        return rc;
    }
    ZY_CATCH;
}
