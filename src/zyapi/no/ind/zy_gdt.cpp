// Tolerancing exports that belong to no one kind of object: the class tests
// of tolerance features and datum reference frames, the emptying and
// release of the public records by kind (ZY_GDT_record_type_t), and the
// tolerance-analysis export (an XML document of the features the objects
// name, to the file the data record names; docs/host/tol.md gives the
// schema), which the earliest level reaches under the host's older name.
#include <cstdint>
#include <cstring>

#include "host/tol/tol.h"
#include "zy_frame.h"
#include "zy_gdt.h"
#include "zy_gdt_internal.h"

namespace {

constexpr int kLastRecordKind = 28;

// The size of the record of each kind (0: none).
constexpr size_t kRecordSize[kLastRecordKind + 1] = {
    sizeof(ZY_GDT_fcf_frame_s),              // 0
    sizeof(ZY_GDT_datum_ident_parms_s),      // 1
    sizeof(ZY_GDT_datum_ref_s),              // 2
    sizeof(ZY_GDT_description_s),            // 3
    sizeof(ZY_GDT_directed_dimension_s),     // 4
    sizeof(ZY_GDT_fcf_parms_s),              // 5
    sizeof(ZY_GDT_modifier_data_s),          // 6
    sizeof(ZY_GDT_datum_multiple_parms_s),   // 7
    sizeof(ZY_GDT_size_tolerance_parms_s),   // 8
    sizeof(int32_t),                         // 9
    sizeof(ZY_GDT_surface_parms_s),          // 10
    sizeof(ZY_GDT_target_point_parms_s),     // 11
    sizeof(ZY_GDT_target_line_parms_s),      // 12
    0,                                       // 13
    sizeof(ZY_GDT_tolerance_value_s),        // 14
    sizeof(ZY_GDT_tolerance_zone_s),         // 15
    sizeof(ZY_GDT_feature_parms_s),          // 16
    sizeof(ZY_GDT_target_rect_parms_s),      // 17
    sizeof(ZY_GDT_target_dia_parms_s),       // 18
    sizeof(ZY_GDT_target_cyl_parms_s),       // 19
    sizeof(ZY_GDT_target_udef_parms_s),      // 20
    sizeof(ZY_GDT_annotation_tags_s),        // 21
    sizeof(ZY_GDT_callout_string_s),         // 22
    sizeof(ZY_GDT_depth_tolerance_parms_s),  // 23
    sizeof(ZY_GDT_limits_and_fits_data_s),   // 24
    sizeof(ZY_GDT_datum_ref_frame_s),        // 25
    sizeof(ZY_GDT_thread_tolerance_parms_s), // 26
    sizeof(ZY_GDT_modl_data_s),              // 27
    sizeof(ZY_GDT_product_att_data_s),       // 28
};

bool gdt_record_kind(int record_type) { return static_cast<unsigned>(record_type) <= kLastRecordKind; }

}  // namespace

// Catches at its edge (a host failure answers false).
ZY_API(cpe) ZY_NO_FRAME bool ZY_GDT_is_tolerance_feature(zy_tag_t tag) {
    try {
        return TOL_FEAT_is_tolerance_feature(tag);
    } catch (...) {
        return false;
    }
}

ZY_API(cpe) ZY_NO_FRAME bool ZY_GDT_is_datum_reference_frame(zy_tag_t tag) {
    try {
        return TOL_FEAT_is_datum_reference_frame(tag);
    } catch (...) {
        return false;
    }
}

ZY_API(cpe) ZY_NO_HANDLER int ZY_GDT_init(int record_type, void* record) {
    ZY_TRACE("ZY_GDT_init");
    ZY_CHECK_INIT();
    if (!gdt_record_kind(record_type)) return ZY_GDT__ERR_enumeration;
    if (record_type == ZY_GDT_NO_RECORD) return 0;
    ZY_CHECK_ARG(record != nullptr, 2);
    std::memset(record, 0, kRecordSize[record_type]);
    return 0;
}

ZY_API(cpe) int ZY_GDT_free(int record_type, void* record) {
    ZY_TRACE("ZY_GDT_free");
    ZY_CHECK_INIT();
    if (!gdt_record_kind(record_type) || record_type == ZY_GDT_NO_RECORD) return ZY_GDT__ERR_enumeration;
    ZY_CHECK_ARG(record != nullptr, 2);
    ZY_TRY {
        switch (record_type) {
        case 0: ZY_GDT__free_data_frame(static_cast<ZY_GDT_fcf_frame_s*>(record)); break;
        case 1: ZY_GDT__free_datum_ident(static_cast<ZY_GDT_datum_ident_parms_s*>(record)); break;
        case 2: ZY_GDT__free_datum_ref(static_cast<ZY_GDT_datum_ref_s*>(record)); break;
        case 3: ZY_GDT__free_descript(static_cast<ZY_GDT_description_s*>(record)); break;
        case 4: ZY_GDT__free_directed_dim(static_cast<ZY_GDT_directed_dimension_s*>(record)); break;
        case 5: ZY_GDT__free_fcf(static_cast<ZY_GDT_fcf_parms_s*>(record)); break;
        case 6: ZY_GDT__free_mod_data(static_cast<ZY_GDT_modifier_data_s*>(record)); break;
        case 7: ZY_GDT__free_multi_datum(static_cast<ZY_GDT_datum_multiple_parms_s*>(record)); break;
        // A size record handed out holds its keyword data.
        case 8: ZY_GDT__free_size_keywords(static_cast<ZY_GDT_size_tolerance_parms_s*>(record)); break;
        case 10: ZY_GDT__free_surface_parms(static_cast<ZY_GDT_surface_parms_s*>(record)); break;
        case 16: ZY_GDT__free_feat_parms(static_cast<ZY_GDT_feature_parms_s*>(record)); break;
        case 20: ZY_GDT__free_udef_area_data(static_cast<ZY_GDT_target_udef_parms_s*>(record)); break;
        case 21: ZY_GDT__free_annotation_tags(static_cast<ZY_GDT_annotation_tags_s*>(record)); break;
        case 22: ZY_GDT__free_callout_string(static_cast<ZY_GDT_callout_string_s*>(record)); break;
        case 24: ZY_GDT__free_limits_and_fits_data(static_cast<ZY_GDT_limits_and_fits_data_s*>(record)); break;
        case 25: ZY_GDT__free_datum_ref_frame(static_cast<ZY_GDT_datum_ref_frame_s*>(record)); break;
        case 26: ZY_GDT__free_thread_data(static_cast<ZY_GDT_thread_tolerance_parms_s*>(record)); break;
        case 27: ZY_GDT__free_modl_data(static_cast<ZY_GDT_modl_data_s*>(record)); break;
        case 28: ZY_GDT__free_product_att(static_cast<ZY_GDT_product_att_data_s*>(record)); break;
        default: break;  // flat records: nothing to release
        }
        return 0;
    } ZY_CATCH;
}

ZY_API(cpe) int ZY_GDT_export(int count, zy_tag_t* objects, void* data, int* result) {
    ZY_TRACE("ZY_GDT_export");
    ZY_CHECK_INIT();
    if (result) *result = 0;
    ZY_CHECK_ARG(count >= 0, 1);
    ZY_CHECK_ARG(count == 0 || objects != nullptr, 2);
    const auto* record = static_cast<const ZY_GDT_export_data_s*>(data);
    ZY_CHECK_ARG(record && record->file_name && record->file_name[0] &&
                     strnlen(record->file_name, ZY_MAX_FSPEC_SIZE + 1) <= ZY_MAX_FSPEC_SIZE,
                 3);
    ZY_CHECK_ARG(result != nullptr, 4);
    ZY_TRY {
        KHOST_export_data_s host{record->file_name};
        *result = zy::at_level(zy::Level::Earliest) ? TOL_FEAT_export_to_kqm(count, objects, host)
                                                    : KHOST_export_to_kqm(count, objects, host);
        return 0;
    }
    ZY_CATCH;
}
