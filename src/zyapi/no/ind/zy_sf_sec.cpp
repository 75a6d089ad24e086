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
#include "zy_sf_retired.h"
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
        try {
            if (sf_sec_takes_orientation(object)) SFOM_replace_vector(object, vector);
            SF_prop_entry e;
            if (sf_sec_section_value(object, &e)) {
                e.value.orientation = zy::object_of_tag<TRX::CaeFem::AbsVector>(vector)->Tag();
                SF_PROPS_set_value(object, "section", e.value);
            }
        } catch (...) {
            OM_delete_object(vector);  // no vector left behind that nothing uses
            throw;
        }
        return result;
    }
    ZY_CATCH;
}

// --- Sections by type code (the previous level) ---------------------------------

namespace {

constexpr int kSecBadName = 1765022;  // "Invalid section name"

// How many dimensions a type copies (0: none), and where they go.  A
// general section (type 7) takes eleven, six at the earliest level.
int sf_sec_copy(int type, const double* d, SFSEC_record_s* r) {
    static const int kTo[7][6] = {{0, 1, 2}, {5, 2}, {0, 1, 2}, {0, 1, 2, 3}, {0, 1, 2, 4}, {0, 1, 2, 3, 4, 5}, {0, 1}};
    static const int kCount[7] = {3, 2, 3, 4, 4, 6, 2};
    if (type == 7) {
        const int n = zy::at_level(zy::Level::Earliest) ? 6 : 11;
        if (d)
            for (int i = 0; i < n; ++i) r->reals[6 + i] = d[i];
        return n;
    }
    if (type < 0 || type > 6) return 0;
    if (d)
        for (int i = 0; i < kCount[type]; ++i) r->reals[kTo[type][i]] = d[i];
    return kCount[type];
}

int sf_sec_apply(const char* y, const char* z, int count, const zy_tag_t* meshes) {
    return SFSEC_apply_offsets(y, z, count, meshes);
}

// Whether a section export goes on.  The previous level does nothing
// (0) outside a FEM or simulation work part; the earliest level answers
// its work-part check (1765054 without a FEM part).
bool sf_sec_go(int* result) {
    if (zy::at_level(zy::Level::Earliest)) return (*result = ZY_SF__is_work_part_scenario()) == 0;
    *result = 0;
    return sf_sec_cae_work_part();
}

// The earliest level's section records: 12 reals and 15 integers, the
// first 12 integers the host's, 12 to 14 its 17 to 19 (the analysed faces).
constexpr int kEarlyReals = 12, kEarlyInts = 15;
int sf_sec_early_int(int i) { return i < 12 ? i : i + 5; }
struct sf_sec_early_list {
    struct {
        int type;
        double reals[kEarlyReals];
        int integers[kEarlyInts];
    } properties;
    ZY_SF_section_src_properties_s source;
    double results[7];
    int analysed;
};

// The analysis of the exports below: finds or makes the named section and
// writes the outputs (the caller has checked every pointer).
int sf_sec_analyse(const char* name, SFSEC_record_s& r, zy_tag_t* section, double* out1, double** out2,
                   double** out3, double* out4, double** out5, double** out6, double* out7, double* out8) {
    TRX::UString wide;
    tag_t tag = SFOM_locate_named_section(ZY_TEXT__to_ustring(wide, name));
    int type = r.type;
    const int made = tag ? SFSEC_update_section(tag, &type, name, &r) : SFSEC_create_section(type, name, r, &tag);
    if (made != 0) return made;
    const SFSEC_record_s got = SFSEC_ask_record(zy::object_of_tag<TRX::CaeFem::BeamSection>(tag)->Tag());
    *section = tag;
    if (!got.analysed) return 1;
    const double* p = got.reals;
    const double* x = got.results;
    *out1 = p[6];
    (*out2)[0] = x[3], (*out2)[1] = x[4], (*out2)[2] = 0;
    (*out3)[0] = x[5], (*out3)[1] = x[6], (*out3)[2] = 0;
    *out4 = x[0];
    (*out5)[0] = p[7], (*out5)[1] = p[8], (*out5)[2] = p[9];
    (*out6)[0] = x[1], (*out6)[1] = x[2], (*out6)[2] = 0;
    *out7 = p[10];
    *out8 = p[11];
    return 0;
}

}  // namespace

// Each double** output needs its own array as well; `first` is the
// position of out1.
#define SF_SEC_CHECK_OUTS(first)                                                         \
    do {                                                                                 \
        void* const outs_[8] = {out1, out2, out3, out4, out5, out6, out7, out8};         \
        for (int k_ = 0; k_ < 8; ++k_)                                                   \
            if (!outs_[k_]) return zy::arg_code((first) + k_);                           \
        double** const arrays_[4] = {out2, out3, out5, out6};                            \
        const int at_[4] = {1, 2, 4, 5};                                                 \
        for (int k_ = 0; k_ < 4; ++k_)                                                   \
            if (!*arrays_[k_]) return zy::arg_code((first) + at_[k_]);                   \
    } while (0)

ZY_API(pe) int ZY_SF_create_section(int type, const char* name, const double* dimensions,
                                   const ZY_SF_section_offsets_s* offsets, const ZY_SF_section_src_properties_s* source,
                                   int count, zy_tag_t* meshes, zy_tag_t* section) {
    SF_SEC_ENTER("ZY_SF_create_section");
    ZY_TRY {
        int gate = 0;
        if (!sf_sec_go(&gate)) return gate;
        const bool early = zy::at_level(zy::Level::Earliest);
        if (type < 0 || type > 9) return early ? 1765004 : zy::arg_code(1);
        if (!name) return kSecBadName;
        if (!dimensions && sf_sec_copy(type, nullptr, nullptr) > 0) return zy::arg_code(3);
        if (count < 0) return zy::arg_code(6);
        if (count > 0 && !offsets) return zy::arg_code(4);
        if (count > 0 && !meshes) return zy::arg_code(7);
        if (!section) return zy::arg_code(8);
        SFSEC_record_s r;
        r.type = type;
        sf_sec_copy(type, dimensions, &r);
        // The earliest level's general section has six dimensions.
        if (early && type == 7)
            for (int k = kEarlyReals; k < SFSEC_real_count; ++k) r.reals[k] = SFSEC_unset;
        if (source)
            for (int i = 0; i < 8; ++i) r.src[i] = source->reals[i];
        int result = 0;
        if (*section == NULL_TAG) {
            tag_t made = NULL_TAG;
            result = SFSEC_create_section(type, name, r, &made);
            if (result == 0) *section = made;
        } else {
            int t = type;
            result = SFSEC_update_section(*section, &t, name, &r);
        }
        // The offsets, whatever the creation gave (their result not used).
        if (count > 0) sf_sec_apply(offsets->y, offsets->z, count, meshes);
        return result;
    }
    ZY_CATCH;
}

ZY_API(pe) int ZY_SF_edit_section(zy_tag_t section, int* type, const char* name) {
    SF_SEC_ENTER("ZY_SF_edit_section");
    ZY_TRY {
        int gate = 0;
        if (!sf_sec_go(&gate)) return gate;
        if (section == NULL_TAG) return SF_ERR_null_tag;
        if (!type) return zy::arg_code(2);
        if (!name) return zy::arg_code(3);
        if (*type < 0 || *type > 9) return zy::arg_code(2);
        return SFSEC_update_section(section, type, name, nullptr);
    }
    ZY_CATCH;
}

ZY_API(pe) int ZY_SF_analyse_solid_section(const char* name, int face, int reserved, zy_tag_t* section, double* out1,
                                          double** out2, double** out3, double* out4, double** out5, double** out6,
                                          double* out7, double* out8) {
    SF_SEC_ENTER("ZY_SF_analyse_solid_section");
    ZY_TRY {
        int gate = 0;
        if (!sf_sec_go(&gate)) return gate;
        if (!name) return kSecBadName;
        if (!section) return zy::arg_code(4);
        SF_SEC_CHECK_OUTS(5);
        SFSEC_record_s r;
        r.type = 9;
        r.ints[18] = face;
        r.ints[19] = reserved;
        return sf_sec_analyse(name, r, section, out1, out2, out3, out4, out5, out6, out7, out8);
    }
    ZY_CATCH;
}

ZY_API(pe) int ZY_SF_analyse_thin_section(const char* name, int face, zy_tag_t* section, double* out1, double** out2,
                                         double** out3, double* out4, double** out5, double** out6, double* out7,
                                         double* out8) {
    SF_SEC_ENTER("ZY_SF_analyse_thin_section");
    ZY_TRY {
        int gate = 0;
        if (!sf_sec_go(&gate)) return gate;
        if (!name) return kSecBadName;
        if (!section) return zy::arg_code(3);
        SF_SEC_CHECK_OUTS(4);
        SFSEC_record_s r;
        r.type = 8;
        r.ints[17] = face;
        return sf_sec_analyse(name, r, section, out1, out2, out3, out4, out5, out6, out7, out8);
    }
    ZY_CATCH;
}

#undef SF_SEC_CHECK_OUTS

ZY_API(pe) int ZY_SF_ask_section_prop(zy_tag_t section, ZY_SF_section_prop_list_s* list) {
    SF_SEC_ENTER("ZY_SF_ask_section_prop");
    ZY_TRY {
        int gate = 0;
        if (!sf_sec_go(&gate)) return gate;
        if (section == NULL_TAG) return SF_ERR_null_tag;
        if (!list) return zy::arg_code(2);
        if (!OM_cast<TRX::CaeFem::BeamSection>(TAG_ask_pointer_of_tag(section))) return 1765011;
        const SFSEC_record_s r = SFSEC_ask_record(section);
        if (zy::at_level(zy::Level::Earliest)) {
            auto* e = reinterpret_cast<sf_sec_early_list*>(list);
            *e = sf_sec_early_list{};
            e->properties.type = r.type;
            for (int i = 0; i < kEarlyReals; ++i) e->properties.reals[i] = r.reals[i];
            for (int i = 0; i < kEarlyInts; ++i) e->properties.integers[i] = r.ints[sf_sec_early_int(i)];
            for (int i = 0; i < SFSEC_src_count; ++i) e->source.reals[i] = r.src[i];
            for (int i = 0; i < SFSEC_result_count; ++i) e->results[i] = r.results[i];
            e->analysed = r.analysed ? 1 : 0;
            return 0;
        }
        *list = ZY_SF_section_prop_list_s{};
        list->properties.type = r.type;
        for (int i = 0; i < SFSEC_real_count; ++i) list->properties.reals[i] = r.reals[i];
        for (int i = 0; i < SFSEC_int_count; ++i) list->properties.integers[i] = r.ints[i];
        for (int i = 0; i < SFSEC_src_count; ++i) list->source.reals[i] = r.src[i];
        for (int i = 0; i < SFSEC_result_count; ++i) list->results[i] = r.results[i];
        list->analysed = r.analysed ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(pe) int ZY_SF_apply_offsets(const char* y, const char* z, int count, zy_tag_t* meshes) {
    SF_SEC_ENTER("ZY_SF_apply_offsets");
    ZY_TRY {
        int gate = 0;
        if (!sf_sec_go(&gate)) return gate;
        if (!y) return zy::arg_code(1);
        if (!z) return zy::arg_code(2);
        if (count < 0) return zy::arg_code(3);
        if (count > 0 && !meshes) return zy::arg_code(4);
        return sf_sec_apply(y, z, count, meshes);
    }
    ZY_CATCH;
}

ZY_API(pe) int ZY_SF_ask_section_offsets(zy_tag_t mesh, double* y, double* z) {
    SF_SEC_ENTER("ZY_SF_ask_section_offsets");
    ZY_TRY {
        int gate = 0;
        if (!sf_sec_go(&gate)) return gate;
        if (mesh == NULL_TAG) return SF_ERR_null_tag;
        if (!y) return zy::arg_code(2);
        if (!z) return zy::arg_code(3);
        // A mesh answers by its recipe.
        const tag_t recipe = SFOM_locate_mesh_recipe(mesh, 4);
        SFSEC_get_yz_offsets(recipe ? recipe : mesh, y, z);
        return 0;
    }
    ZY_CATCH;
}

#undef SF_SEC_ENTER
