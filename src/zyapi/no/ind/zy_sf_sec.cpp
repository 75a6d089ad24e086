// Beam sections, beam end masses and beam orientation.
#include "host/exp/exp.h"
#include "host/matl/section.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/sf/cae_props.h"
#include "host/sf/mesh.h"
#include "zy_frame.h"
#include "zy_sf.h"
#include "zy_sf_internal.h"
#include "zy_text_internal.h"

namespace {

constexpr int kSecNoSection = 1765044;

// False when the work part is neither a FEM nor a simulation part: the
// exports then do nothing and return 0.
bool sf_sec_cae_work_part() {
    const tag_t work = CONTEXT_ask_work_part();
    return PART_is_fem_part(work) || PART_is_simulation_part(work);
}

// The object's "section" value when it is a section value.
bool sf_sec_section_value(tag_t object, SF_prop_entry* entry) {
    return SF_PROPS_find(object, "section", entry) && entry->value.kind == SF_PROP_section;
}

// Sets the section of the object's "section" value; false when the object
// has no such value, or the value cannot hold that section (another part's).
bool sf_sec_set_value_section(tag_t object, tag_t section) {
    SF_prop_entry e;
    if (!sf_sec_section_value(object, &e)) return false;
    e.value.section = section;
    SF_PROPS_set_value(object, "section", e.value);
    return sf_sec_section_value(object, &e) && e.value.section == section;
}

// Whether the orientation goes onto the object: a mesh only when it is a
// beam mesh (its recipe of dimension 1), any other object always.
bool sf_sec_takes_orientation(tag_t object) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    const bool carries_recipe = OM_cast<TRX::CaeFem::ElemCollector>(o) || OM_cast<TRX::CaeMesh::Recipe>(o);
    if (!carries_recipe) return true;
    auto* recipe = OM_cast<TRX::CaeMesh::Recipe>(TAG_ask_pointer_of_tag(SFOM_recipe_of(object)));
    return recipe && recipe->kind == 1;
}

}  // namespace

#define SF_SEC_ENTER(name)                    \
    ZY_TRACE(name);                           \
    ZY_CHECK_INIT()

ZY_API(cpe) int ZY_SF_locate_named_section(char* name, zy_tag_t* section) {
    SF_SEC_ENTER("ZY_SF_locate_named_section");
    ZY_TRY {
        if (!sf_sec_cae_work_part()) return 0;
        if (!section) return zy::arg_code(2);
        TRX::UString wide;
        *section = SFOM_locate_named_section(ZY_TEXT__to_ustring(wide, name));
        return *section ? 0 : kSecNoSection;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_locate_section(zy_tag_t object, zy_tag_t* section) {
    SF_SEC_ENTER("ZY_SF_locate_section");
    ZY_TRY {
        if (!sf_sec_cae_work_part()) return 0;
        if (!section) return zy::arg_code(2);
        *section = NULL_TAG;
        SF_prop_entry e;
        if (sf_sec_section_value(object, &e)) *section = e.value.section;
        if (*section == NULL_TAG) *section = SFSEC_locate_section(object);
        return *section ? 0 : kSecNoSection;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_link_section(zy_tag_t section, zy_tag_t object) {
    SF_SEC_ENTER("ZY_SF_link_section");
    ZY_TRY {
        if (!sf_sec_cae_work_part()) return 0;
        if (section == NULL_TAG || object == NULL_TAG) return SF_ERR_null_tag;
        SFOM_link_section(section, object);
        const int result = SFSEC_locate_section(object) ? 0 : 1765045;
        SF_prop_entry e;
        if (!sf_sec_section_value(object, &e)) return result;
        // The value decides, when it holds the section.
        return sf_sec_set_value_section(object, section) ? 0 : result;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_unlink_section(zy_tag_t section, zy_tag_t object) {
    SF_SEC_ENTER("ZY_SF_unlink_section");
    ZY_TRY {
        if (!sf_sec_cae_work_part()) return 0;
        if (section == NULL_TAG || object == NULL_TAG) return SF_ERR_null_tag;
        const tag_t recipe = SFOM_locate_mesh_recipe(object, 4);
        SFOM_unlink_section(section, recipe ? recipe : object);
        const int result = SFSEC_locate_section(object) ? 1765066 : 0;
        SF_prop_entry e;
        if (!sf_sec_section_value(object, &e)) return result;
        sf_sec_set_value_section(object, NULL_TAG);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_apply_beam_end_mass(const char* mass_a, const char* mass_b, int num_objects,
                                          zy_tag_t* objects) {
    SF_SEC_ENTER("ZY_SF_apply_beam_end_mass");
    ZY_TRY {
        if (!sf_sec_cae_work_part()) return 0;
        if (num_objects < 0) return zy::arg_code(3);
        if (num_objects > 0 && !objects) return zy::arg_code(4);
        TRX::UString text_a, text_b;
        ZY_TEXT__to_ustring(text_a, mass_a);
        ZY_TEXT__to_ustring(text_b, mass_b);
        const char* const names[2] = {"Nonstructural Mass, End A", "Nonstructural Mass, End B"};
        const TRX::UString* const texts[2] = {&text_a, &text_b};
        int result = 0;
        for (int i = 0; i < num_objects; ++i)
            for (int end = 0; end < 2; ++end) {
                SF_prop_entry e;
                if (!SF_PROPS_find(objects[i], names[end], &e)) {
                    if (result == 0) result = SF_ERR_invalid_input;
                    continue;
                }
                if (e.value.kind != SF_PROP_scalar_exp) continue;
                const int status = EXP_edit_exp(CONTEXT_ask_work_part(), e.value.expression, *texts[end]);
                if (status != 0 && result == 0) result = status;
            }
        return result;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_ask_beam_end_mass(zy_tag_t object, double* mass_a, double* mass_b) {
    ZY_TRACE("ZY_SF_ask_beam_end_mass");
    if (mass_a) *mass_a = 0.0;
    if (mass_b) *mass_b = 0.0;
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!sf_sec_cae_work_part()) return 0;
        if (object == NULL_TAG) return SF_ERR_null_tag;
        if (!mass_a) return zy::arg_code(2);
        if (!mass_b) return zy::arg_code(3);
        double v = 0;
        if (SF_PROPS_ask_scalar(object, "bar nonstructural mass", &v)) *mass_a = *mass_b = v;
        if (SF_PROPS_ask_scalar(object, "beam nonstructural mass, end a", &v)) *mass_a = v;
        if (SF_PROPS_ask_scalar(object, "beam nonstructural mass, end b", &v)) *mass_b = v;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_edit_beam_orientation(zy_tag_t object, ZY_SF_beam_orientation_t* orientation) {
    SF_SEC_ENTER("ZY_SF_edit_beam_orientation");
    ZY_TRY {
        if (!sf_sec_cae_work_part()) return 0;
        if (object == NULL_TAG) return SF_ERR_null_tag;
        if (!orientation) return zy::arg_code(2);
        int status = 0;
        const tag_t vector = SFSEC_create_orientation_vector(0, orientation->reference, orientation->point,
                                                             orientation->vector_1, orientation->vector_2, &status);
        const int result = status == 0 ? 0 : status == 1 ? 1765055 : status == 2 ? 1765021 : 1765020;
        if (vector == NULL_TAG) return result;
        if (sf_sec_takes_orientation(object)) SFOM_replace_vector(object, vector);
        SF_prop_entry e;
        if (sf_sec_section_value(object, &e)) {
            e.value.orientation = zy::object_of_tag<TRX::CaeFem::AbsVector>(vector)->Tag();
            SF_PROPS_set_value(object, "section", e.value);
        }
        return result;
    }
    ZY_CATCH;
}

#undef SF_SEC_ENTER
