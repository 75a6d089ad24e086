// Tolerance features: their parameters, faces, type and description, the
// features of a face, features of size and retained ones, the update of
// features, legacy upgrade, the feature of any tolerancing object and its
// knowledge class name, and spline and gear features made from product
// attributes.  Every implementation has one shape: initialisation check,
// the tolerancing layer made ready for the part, the object tested (1830002
// not a tolerance feature), the host called, what is handed out converted
// into records the caller owns.
#include <cstring>
#include <string>
#include <vector>

#include "host/assy/assy.h"
#include "host/mach/mach.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/kbl/kbl.h"
#include "host/tol/tol.h"
#include "host/topo/topo.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_gdt.h"
#include "zy_gdt_internal.h"
#include "zy_pd_internal.h"
#include "zy_util.h"

using TRX::TOL_FEAT_feature;

namespace zy {
namespace gdt {

TransientMark::TransientMark() : mark_(SM_set_mark()) {}
TransientMark::~TransientMark() { SM_free_to_mark(mark_); }

tag_t ready_work_part() {
    tag_t part = CONTEXT_ask_work_part();
    TOL_FEAT_ensure_initialized(part);
    return part;
}

void ready_part_of(tag_t object) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    TOL_FEAT_ensure_initialized(o ? o->OwningPart() : CONTEXT_ask_work_part());
}

TOL_FEAT_feature* feature_of(tag_t tag) {
    if (MACH__checking_level >= 1) OM_check_tag_class(tag, TOL_FEAT_feature::ThisClassId());
    return TOL_FEAT_of_tag(tag);
}


}  // namespace gdt
}  // namespace zy

namespace {

using namespace zy::gdt;

// The faces of a caller's array: 1830064 for none; a stepped feature's must
// be coaxial (1830064).
int gdt_check_faces(tag_t feature, int num_faces, const zy_tag_t* faces) {
    ZY_TRACE("ZY_GDT__check_faces");
    if (num_faces <= 0) return 1830064;
    const TOL_FEAT_feature* f = TOL_FEAT_of_tag(feature);
    if (f->feature_type != TOL_FEAT_stepped_shaft && f->feature_type != TOL_FEAT_stepped_hole) return 0;
    std::vector<tag_t> list(faces, faces + num_faces);
    return TOL_FEAT_stepped_shaft_hole_check_faces_for_edit(feature, list) ? 0 : 1830064;
}

bool gdt_is_datum_of_kind(tag_t tag, std::initializer_list<int> kinds) {
    const auto* d = tag ? OM_cast<TRX::TOL_FEAT_datum>(TAG_ask_pointer_of_tag(tag)) : nullptr;
    if (!d) return false;
    for (int k : kinds)
        if (d->kind == k) return true;
    return false;
}

}  // namespace

ZY_INTERNAL int ZY_GDT__check_faces(zy_tag_t feature, int num_faces, const zy_tag_t* faces) {
    return gdt_check_faces(feature, num_faces, faces);
}

ZY_INTERNAL int ZY_GDT__check_for_v18_qrm_part(zy_tag_t part) {
    ZY_TRACE("ZY_GDT__check_for_v18_qrm_part");
    return TOL_FEAT_has_v18_qrm_proj_release(part ? part : CONTEXT_ask_work_part()) ? 641003 : 0;
}

ZY_API(cp) int ZY_GDT_create_feature_with_product_att(ZY_GDT_feature_parms_s* parms,
                                                      ZY_GDT_product_att_data_s* attributes, int* num_features,
                                                      zy_tag_t** features) {
    ZY_TRACE("ZY_GDT_create_feature_with_product_att");
    if (num_features) *num_features = 0;
    if (features) *features = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(parms != nullptr, 1);
    ZY_CHECK_ARG(attributes != nullptr, 2);
    ZY_CHECK_ARG(num_features != nullptr, 3);
    ZY_CHECK_ARG(features != nullptr, 4);
    TransientMark memory;
    ZY_UNDO_mark_t mark = 0;
    ZY_TRY {
        ready_work_part();
        if (attributes->num_attributes <= 0 || !attributes->attributes ||
            (parms->feature_type != TOL_FEAT_gear && parms->feature_type != TOL_FEAT_spline))
            return 0;
        if (parms->num_faces < 0 || (parms->num_faces > 0 && !parms->faces)) return ZY_ERR_ARG_1;
        // The attributes are made under the creation's mark too, so that a
        // feature that is not made takes its attributes with it.
        ZY_UTIL__set_undo_mark("Tolerance Feature Creation", &mark);
        int count = 0;
        zy_tag_t* objects = nullptr;
        int rc = ZY_PD__map_zy_product_att_to_smsp(attributes->num_attributes, attributes->attributes,
                                                   parms->feature_type == TOL_FEAT_gear ? 9 : 10, &count, &objects);
        if (rc != 0)
            ERROR_raise("zy_gdt_feature", __LINE__, rc, "Error creating product attribute objects from user data");
        std::vector<tag_t> made_attributes(objects, objects + count);
        SM_free(objects);
        // The attributes take the values of their records.
        for (int i = 0; i < count; ++i)
            if (int vrc = ZY_PD_modify_product_attribute(made_attributes[i], &attributes->attributes[i]))
                ERROR_raise("zy_gdt_feature", __LINE__, vrc, "Error creating product attribute objects from user data");
        int made_count = 0;
        zy_tag_t* made = nullptr;
        ZY_GDT__create_spline_gear_internal(parms, count, made_attributes.data(), &made_count, &made);
        int error = 0;
        ZY_UTIL__delete_undo_mark(&mark, &error);
        if (error != 0) {
            SM_free(made);
            return error;
        }
        *num_features = made_count;
        *features = made;
        return 0;
    }
    catch (const std::exception& e) {
        int error = zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
        ZY_UTIL__undo_to_mark(&mark, &error);
        return zy_section_.fail(error);
    }
}

ZY_API(cpe) int ZY_GDT_ask_feature_parms(zy_tag_t feature, ZY_GDT_feature_parms_s** parms) {
    ZY_TRACE("ZY_GDT_ask_feature_parms");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(parms != nullptr, 2);
    TransientMark memory;
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        feature_of(feature);
        const TOL_FEAT_spec_s spec = TOL_FEAT_ask_spec(feature);
        ZY_GDT_feature_parms_s* p = ZY_GDT__map_feature_spec_to_zy(&spec);
        p->pattern_type = ZY_GDT__obsolete_patterns(p->pattern_type);
        *parms = p;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_faces(zy_tag_t feature, int* num_faces, zy_tag_t** faces) {
    ZY_TRACE("ZY_GDT_ask_faces");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_faces != nullptr, 2);
    ZY_CHECK_ARG(faces != nullptr, 3);
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        feature_of(feature);
        std::vector<tag_t> list = TOL_FEAT_ask_faces(feature);
        *num_faces = static_cast<int>(list.size());
        *faces = tag_array(list);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_set_faces(zy_tag_t feature, int num_faces, zy_tag_t* faces) {
    ZY_TRACE("ZY_GDT_set_faces");
    ZY_CHECK_INIT();
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        feature_of(feature);
        if (num_faces > 0 && !faces) return ZY_ERR_ARG_3;
        if (int rc = gdt_check_faces(feature, num_faces, faces)) return rc;
        TOL_FEAT_set_faces(feature, std::vector<tag_t>(faces, faces + num_faces));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_feature_type(zy_tag_t feature, int* feature_type) {
    ZY_TRACE("ZY_GDT_ask_feature_type");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature_type != nullptr, 2);
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        *feature_type = ZY_GDT__gdt_to_zy(ZY_GDT__TO_ZY_FEATURE_TYPE, feature_of(feature)->feature_type);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_description(zy_tag_t feature, ZY_GDT_description_s** description) {
    ZY_TRACE("ZY_GDT_ask_description");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(description != nullptr, 2);
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        const TOL_FEAT_feature* f = feature_of(feature);
        *description = nullptr;
        auto* d = static_cast<ZY_GDT_description_s*>(ZY_GDT__alloc(0, 1, sizeof(ZY_GDT_description_s)));
        d->first_text = ZY_GDT__string_copy(0, f->first_text.c_str());
        d->second_text = ZY_GDT__string_copy(0, f->second_text.c_str());
        *description = d;
        return 0;
    }
    ZY_CATCH;
}

// The caller's strings are copied: they stay the caller's.
ZY_API(cpe) int ZY_GDT_set_description(zy_tag_t feature, ZY_GDT_description_s* description) {
    ZY_TRACE("ZY_GDT_set_description");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(description != nullptr, 2);
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        feature_of(feature);
        TOL_FEAT_set_description(feature, description->first_text ? description->first_text : "",
                                 description->second_text ? description->second_text : "");
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_features_of_face(zy_tag_t face, zy_tag_t** features, int* num_features) {
    ZY_TRACE("ZY_GDT_ask_features_of_face");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(features != nullptr, 2);
    ZY_CHECK_ARG(num_features != nullptr, 3);
    ZY_TRY {
        ready_part_of(face);
        if (!face || !OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(face))) return ZY_ERR_ARG_1;
        std::vector<tag_t> list = TOL_FEAT_ask_features_of_faces({face});
        *num_features = static_cast<int>(list.size());
        *features = tag_array(list);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_is_feature_of_size(zy_tag_t feature, bool* is_feature_of_size) {
    ZY_TRACE("ZY_GDT_is_feature_of_size");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_feature_of_size != nullptr, 2);
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        feature_of(feature);
        *is_feature_of_size = TOL_FEAT_is_feature_of_size(feature);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_update_features(int num_features, zy_tag_t* features) {
    ZY_TRACE("ZY_GDT_update_features");
    ZY_CHECK_INIT();
    if (UPDATE_is_in_update()) return TOL_ERR_in_update;
    ZY_CHECK_ARG(num_features >= 0, 1);
    ZY_CHECK_ARG(num_features == 0 || features != nullptr, 2);
    ZY_UNDO_mark_t mark = 0;
    ZY_TRY {
        ZY_UTIL__set_undo_mark("update tolerance features", &mark);
        bool refused = false;
        for (int i = 0; i < num_features && !refused; ++i) {
            if (features[i] == NULL_TAG) continue;
            if (!ZY_GDT_is_tolerance_feature(features[i])) {
                refused = true;
                break;
            }
            if (!UPDATE_is_entity_logged(features[i])) UPDATE_log_entity_to_update(features[i]);
        }
        int error = 0;
        if (refused) {
            error = TOL_ERR_not_feature;
            ZY_UTIL__undo_to_mark(&mark, &error);
            return error;
        }
        UPDATE_do_update();
        ZY_UTIL__delete_undo_mark(&mark, &error);
        return error;
    }
    catch (const std::exception& e) {
        int error = zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3);
        ZY_UTIL__undo_to_mark(&mark, &error);
        return zy_section_.fail(error);
    }
}

// Legacy GD&T symbols (type 25, subtype 4) and dimensions (type 26) become
// one tolerance feature, made for the first object and extended by the
// others.  The fifth argument is not read.
ZY_API(cpe) int ZY_GDT_upgrade_legacy_feature(int num_objects, zy_tag_t* objects, int upgrade_value_2,
                                              int upgrade_value_1, int /*reserved*/, double* /*upgrade_values*/,
                                              int* /*upgrade_pair*/, zy_tag_t* feature) {
    ZY_TRACE("ZY_GDT_upgrade_legacy_feature");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_objects >= 0, 1);
    ZY_CHECK_ARG(num_objects == 0 || objects != nullptr, 2);
    ZY_CHECK_ARG(feature != nullptr, 8);
    ZY_TRY {
        ready_work_part();
        tag_t made = NULL_TAG;
        int status = 0;
        for (int i = 0; i < num_objects; ++i) {
            int type = 0, subtype = 0;
            RM_ask_entity_type_and_subtype(objects[i], &type, &subtype);
            if ((type == 25 && subtype != 4) || (type != 25 && type != 26)) {
                *feature = NULL_TAG;
                return 1830020;
            }
            // Each object extends the feature the first one made; the last
            // status decides.
            status = TOL_FEAT_upgrade_create(objects[i], upgrade_value_1, &made);
        }
        (void)upgrade_value_2;
        if (status != 0) {
            *feature = NULL_TAG;
            return status;
        }
        *feature = made;
        return 0;
    }
    ZY_CATCH;
}

// No initialisation check.
ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_GDT_is_retained(zy_tag_t object, bool* is_retained) {
    ZY_TRACE("ZY_GDT_is_retained");
    if (is_retained) *is_retained = false;
    ZY_CHECK_ARG(is_retained != nullptr, 2);
    ZY_TRY {
        if (MACH__checking_level >= 1 && object) OM_check_tag_class(object, TRX::TOL_FEAT_base::ThisClassId());
        if (!ZY_GDT_is_tolerance_feature(object) && !gdt_is_datum_of_kind(object, {3, 4}) &&
            !gdt_is_datum_of_kind(object, {0, 1, 5, 6, 7, 8}) && !ZY_GDT_is_datum_reference_frame(object))
            return TOL_ERR_not_feature;
        ready_part_of(object);
        *is_retained = TOL_FEAT_ask_retained(object);
        return 0;
    }
    ZY_CATCH;
}

// The class name is a copy, the caller's (ZY_free).
ZY_API(cpe) int ZY_GDT_ask_gdt_object_dfa_file(zy_tag_t object, char** class_name) {
    ZY_TRACE("ZY_GDT_ask_gdt_object_dfa_file");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(class_name != nullptr, 2);
    ZY_TRY {
        *class_name = nullptr;
        ready_work_part();
        const TRX::OM::Object* o = object ? TAG_ask_pointer_of_tag(object) : nullptr;
        if (!o) return ZY_ERR_ARG_1;
        using namespace TRX;
        const int cls = o->GetClassId();
        if (!OM::IsSubClass(cls, TOL_FEAT_feature::ThisClassId()) &&
            !OM::IsSubClass(cls, TOL_FEAT_drf_single::ThisClassId()) &&
            !OM::IsSubClass(cls, TOL_FEAT_datum::ThisClassId()) &&
            !OM::IsSubClass(cls, TOL_FEAT_tolerance::ThisClassId()))
            return ZY_ERR_ARG_2;
        const char* name = KLINK_ask_kbe_class_name_of_qv_object(o);
        if (!name) return ZY_ERR_ARG_2;
        *class_name = ZY_GDT__string_copy(0, name);
        return 0;
    }
    ZY_CATCH;
}

extern "C" int ZY_GDT_ask_tol_feat_of_instance(zy_tag_t instance, zy_tag_t* feature);

ZY_API(cpe) int ZY_GDT_ask_tol_feat_tag(zy_tag_t object, zy_tag_t* feature) {
    ZY_TRACE("ZY_GDT_ask_tol_feat_tag");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != nullptr, 2);
    ZY_TRY {
        ready_work_part();
        int type = 0, subtype = 0;
        RM_ask_entity_type_and_subtype(object, &type, &subtype);
        if (type == TOL_instance_type) return ZY_GDT_ask_tol_feat_of_instance(object, feature);
        if (type == TOL_feature_type) {
            *feature = object;
            return 0;
        }
        *feature = TOL_FEAT_ask_feature_of_object(object);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_GDT_ask_product_attributes(zy_tag_t feature, int* num_attributes, zy_tag_t** attributes) {
    ZY_TRACE("ZY_GDT_ask_product_attributes");
    if (num_attributes) *num_attributes = 0;
    if (attributes) *attributes = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_attributes != nullptr, 2);
    ZY_CHECK_ARG(attributes != nullptr, 3);
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        std::vector<tag_t> list;
        for (tag_t a : feature_of(feature)->product_attributes)
            if (TAG_ask_pointer_of_tag(a)) list.push_back(a);
        if (!list.empty()) {
            *num_attributes = static_cast<int>(list.size());
            *attributes = tag_array(list);
        }
        return 0;
    }
    ZY_CATCH;
}
