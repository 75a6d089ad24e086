// Tolerance-feature instances (a feature's tolerances, datum label or
// table shown in a view), the display switches of instances and indexes,
// face indexes; the datums associated with an instance and how a datum
// identifier instance is associated; and the creation of a datum reference
// frame (zy_gdt_create.cpp has its creator).
#include <cstring>
#include <string>
#include <vector>

#include "host/annot/annot.h"
#include "host/display/display.h"
#include "host/mach/mach.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/tol/tol.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_gdt.h"
#include "zy_gdt_internal.h"
#include "zy_gdt_leader.h"

using namespace zy::gdt;
using TRX::TOL_FEAT_instance;

namespace {

TOL_FEAT_instance* gdt_instance(tag_t tag) {
    return tag ? OM_cast<TOL_FEAT_instance>(TAG_ask_pointer_of_tag(tag)) : nullptr;
}

bool gdt_is_face(tag_t tag) { return tag && OM_cast<TRX::SolidFace>(TAG_ask_pointer_of_tag(tag)) != nullptr; }

// Tolerance types shown as a dimension-like instance.
bool gdt_dimension_like(int tolerance_type) {
    switch (tolerance_type) {
    case 5: case 6: case 9: case 11: case 12: return true;
    default: return false;
    }
}

// Whether an annotation is an associative dimension (one that follows what
// it measures).
bool gdt_is_assoc_dim(tag_t annotation) {
    const auto* a = annotation ? OM_cast<TRX::ANNOT::Annotation>(TAG_ask_pointer_of_tag(annotation)) : nullptr;
    return a && a->type == ANN_dimension_type && !a->dependencies.empty();
}

}  // namespace

std::vector<tag_t> zy::gdt::associated_datum_instances(tag_t object) {
    const TOL_FEAT_instance* i = gdt_instance(object);
    std::vector<tag_t> found;
    if (i && i->feature)
        for (tag_t t : TOL_FEAT_ask_instances(i->feature))
            if (t != object && ZY_GDT__is_ident_instance(t)) found.push_back(t);
    return found;
}

ZY_INTERNAL bool ZY_GDT__is_instance(zy_tag_t tag) { return gdt_instance(tag) != nullptr; }
ZY_INTERNAL bool ZY_GDT__is_ident_instance(zy_tag_t tag) {
    return tag && OM_cast<TRX::TOL_FEAT_ident_instance>(TAG_ask_pointer_of_tag(tag)) != nullptr;
}
ZY_INTERNAL bool ZY_GDT__is_tolerancing_type(zy_tag_t tag, int subtype) {
    if (!tag || !TAG_ask_pointer_of_tag(tag)) return false;
    int type = 0, sub = 0;
    RM_ask_entity_type_and_subtype(tag, &type, &sub);
    return type == TOL_instance_type && sub == subtype;
}

// The transient mark is taken before the initialisation check and given back
// on every way out; NULL origin, label point and output are refused by
// their positions.
ZY_API(cpe) int ZY_GDT_create_instance(int tolerance_type, zy_tag_t feature, zy_tag_t view, zy_tag_t object,
                                       double origin[3], double label_point[3], zy_tag_t* instance) {
    ZY_TRACE("ZY_GDT_create_instance");
    TransientMark memory;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(origin != nullptr, 5);
    ZY_CHECK_ARG(label_point != nullptr, 6);
    ZY_CHECK_ARG(instance != nullptr, 7);
    ZY_TRY {
        if (!feature || !TAG_ask_pointer_of_tag(feature)) return 0;
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        feature_of(feature);
        if (TOL_FEAT_SPLINE_GEAR_is_complex_feature(feature) || TOL_FEAT_SPLINE_GEAR_is_complex_sub_feature(feature))
            return 0;
        ready_work_part();
        tag_t made = gdt_dimension_like(tolerance_type)
                         ? TOL_FEAT_create_size_instance(feature, view, object, origin)
                         : TOL_FEAT_create_datum_label_instance(feature, view, object, origin);
        DSS_REGEN_regen_object(made);
        *instance = made;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_GDT_create_table_instance(zy_tag_t feature, zy_tag_t view, double origin[3], zy_tag_t* instance) {
    ZY_TRACE("ZY_GDT_create_table_instance");
    TransientMark memory;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(origin != nullptr, 3);
    ZY_CHECK_ARG(instance != nullptr, 4);
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        tag_t made = TOL_FEAT_create_table_instance(feature, view, origin);
        DSS_REGEN_regen_object(made);
        *instance = made;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_tol_feat_instance(zy_tag_t feature, int* num_instances, zy_tag_t** instances) {
    ZY_TRACE("ZY_GDT_ask_tol_feat_instance");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(num_instances != nullptr, 2);
    ZY_CHECK_ARG(instances != nullptr, 3);
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT_is_tolerance_feature(feature)) return TOL_ERR_not_feature;
        feature_of(feature);
        std::vector<tag_t> list = TOL_FEAT_ask_instances(feature);
        *num_instances = static_cast<int>(list.size());
        *instances = tag_array(list);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_tol_feat_of_instance(zy_tag_t instance, zy_tag_t* feature) {
    ZY_TRACE("ZY_GDT_ask_tol_feat_of_instance");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != nullptr, 2);
    ZY_TRY {
        ready_work_part();
        const TOL_FEAT_instance* i = gdt_instance(instance);
        if (!i) return TOL_ERR_not_instance;
        *feature = TAG_ask_pointer_of_tag(i->feature) ? i->feature : NULL_TAG;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_GDT_ask_table_of_instance(zy_tag_t instance, zy_tag_t* table) {
    ZY_TRACE("ZY_GDT_ask_table_of_instance");
    if (table) *table = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(table != nullptr, 2);
    ZY_TRY {
        ready_work_part();
        if (!ZY_GDT__is_tolerancing_type(instance, TOL_subtype_table_instance)) return 0;
        const TOL_FEAT_instance* i = gdt_instance(instance);
        *table = i && TAG_ask_pointer_of_tag(i->annotation) ? i->annotation : NULL_TAG;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_set_instance_display_information(bool show) {
    ZY_TRACE("ZY_GDT_set_instance_display_information");
    ZY_CHECK_INIT();
    ZY_TRY {
        ready_work_part();
        TOL_FEAT_set_show_feat_info(show);
        TOL_FEAT_update_instances();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_instance_display_information(bool* show) {
    ZY_TRACE("ZY_GDT_ask_instance_display_information");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(show != nullptr, 1);
    ZY_TRY {
        ready_work_part();
        *show = TOL_FEAT_ask_show_feat_info(NULL_TAG);
        return 0;
    }
    ZY_CATCH;
}

// No initialisation check.
ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_GDT_set_index_display(int index_display) {
    ZY_TRACE("ZY_GDT_set_index_display");
    ZY_TRY {
        ready_work_part();
        TOL_FEAT_set_index_display(index_display);
        return 0;
    }
    ZY_CATCH;
}

// No initialisation check.
ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_GDT_ask_index_display(int* index_display) {
    ZY_TRACE("ZY_GDT_ask_index_display");
    ZY_CHECK_ARG(index_display != nullptr, 1);
    ZY_TRY {
        *index_display = TOL_FEAT_ask_index_display();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_face_index(zy_tag_t face, int* index) {
    ZY_TRACE("ZY_GDT_ask_face_index");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(index != nullptr, 2);
    ZY_TRY {
        ready_part_of(face);
        *index = TOL_FEAT_ask_face_index(face);
        return *index == -1 ? ZY_ERR_ARG_1 : 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_ask_face_from_index(int index, zy_tag_t* face) {
    ZY_TRACE("ZY_GDT_ask_face_from_index");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(face != nullptr, 2);
    ZY_TRY {
        tag_t part = ready_work_part();
        *face = TOL_FEAT_ask_face_from_index(part, index);
        return 0;
    }
    ZY_CATCH;
}

// No initialisation check.  The text is the caller's (ZY_free).
ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_GDT_ask_face_index_string(zy_tag_t face, char** index_string) {
    ZY_TRACE("ZY_GDT_ask_face_index_string");
    ZY_CHECK_ARG(index_string != nullptr, 2);
    *index_string = nullptr;
    ZY_TRY {
        ready_part_of(face);
        if (!gdt_is_face(face)) return ZY_ERR_ARG_1;
        int i = TOL_FEAT_ask_face_index(face);
        std::string text = i < 0 ? std::string() : std::to_string(i);
        *index_string = ZY_GDT__string_copy(0, text.c_str());
        return 0;
    }
    ZY_CATCH;
}

// --- Datums of instances ------------------------------------------------------------

// No initialisation check, the layer is not made ready.
ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_GDT_ask_associated_datums(zy_tag_t object, zy_tag_t** datums, int* num_datums) {
    ZY_TRACE("ZY_GDT_ask_associated_datums");
    ZY_CHECK_ARG(datums != nullptr, 2);
    ZY_CHECK_ARG(num_datums != nullptr, 3);
    ZY_TRY {
        if (!ZY_GDT__is_tolerancing_type(object, 0)) return 1830046;
        std::vector<tag_t> found = associated_datum_instances(object);
        *num_datums = static_cast<int>(found.size());
        *datums = static_cast<zy_tag_t*>(ZY_GDT__copy_array(0, *num_datums, found.data(), sizeof(zy_tag_t)));
        return 0;
    }
    ZY_CATCH;
}

// No initialisation check, the layer is not made ready.
ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_GDT_ask_association_type(zy_tag_t instance, int* type) {
    ZY_TRACE("ZY_GDT_ask_association_type");
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_TRY {
        if (!ZY_GDT__is_ident_instance(instance)) return 1830048;
        const TOL_FEAT_instance* i = gdt_instance(instance);
        if (i->association < 0 || i->association > 4)
            ERROR_raise("zy_gdt_instance", __LINE__, 1830049, "Invalid associativity %d encountered!", i->association);
        *type = i->association == 0 && gdt_is_assoc_dim(i->annotation) ? 5 : i->association;
        return 0;
    }
    ZY_CATCH;
}

// --- Datum reference frames ------------------------------------------------------------

// Made by the creator under its mark "Datum Reference Frame Creation".
ZY_API(cpe) int ZY_GDT_create_drf(ZY_GDT_datum_ref_frame_s* frame_data, zy_tag_t* drf) {
    ZY_TRACE("ZY_GDT_create_drf");
    TransientMark memory;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(frame_data != nullptr, 1);
    ZY_CHECK_ARG(drf != nullptr, 2);
    ZY_TRY {
        ready_work_part();
        return ZY_GDT__create_drf_internal(frame_data, drf);
    }
    ZY_CATCH;
}
