// The binder wrap: the public record converted to the host's parameter
// record and back; creation and edit run between an undo mark and an
// allocator mark, and a failure takes the model back to the undo mark.
#include <cstring>
#include <exception>

#include "host/die/bndwrp.h"
#include "host/feat/boolean.h"
#include "host/feat/feat.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "zy_core.h"
#include "zy_die.h"
#include "zy_frame.h"
#include "zy_modl.h"

static_assert(sizeof(string_list) == sizeof(CMP_RT_strings_s), "a string list is the host's");

namespace {

constexpr int kBndwrpSheetRefused = 1105023;

// The public record into the host's: 0 or the code of the first fault.
int bndwrp_convert(const ZY_DIE_binder_wrap_t* data, DIE_BNDWRP_info_s* record) {
    record->header = 1;
    DIE_BNDWRP_free_strings(record);
    record->object_count = 0;
    record->objects = nullptr;
    record->reserved[0] = record->reserved[1] = 0;
    record->sheet = 0;
    record->value_1 = record->value_1_again = data->value_1;
    record->value_2 = data->value_2;
    // The text must end within the host's room.
    const char* text = data->text ? data->text : "";
    if (strnlen(text, DIE_BNDWRP_text_size) >= DIE_BNDWRP_text_size) return ZY_ERR_ARG_1;
    std::memcpy(record->text, text, std::strlen(text) + 1);
    if (data->option != 0 && data->option != 1) return ZY_ERR_ARG_1;
    record->option = data->option;
    switch (data->type) {
        case ZY_DIE_BOUNDARY_OBJECTS: {
            const int n = data->boundary.objects.count;
            if (n < 0 || (n > 0 && !data->boundary.objects.objects)) return ZY_ERR_ARG_1;
            record->object_count = n;
            if (n > 0) {
                record->objects = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * static_cast<size_t>(n)));
                std::memcpy(record->objects, data->boundary.objects.objects, sizeof(tag_t) * static_cast<size_t>(n));
            }
            break;
        }
        case ZY_DIE_BOUNDARY_STRINGS: {
            const double range[2] = {data->value_1, data->value_2};
            CMP_RT_checks_s checks;
            checks.curves = true;  // each object must have a curve
            if (CMP_RT_from_string(reinterpret_cast<const CMP_RT_strings_s*>(&data->boundary.strings), range, &checks,
                                   -1, DIE_BNDWRP_strings(record)) != 0)
                return DIE_ERR_bad_boundary;
            break;
        }
        default:
            // A sheet body is not a boundary the wrap takes.
            record->sheet = data->boundary.sheet;
            (void)ES_solid_is_a_sheet_body(record->sheet);
            return kBndwrpSheetRefused;
    }
    return DIE_BNDWRP_validate_input(record);
}

// The marks of a creation or edit, released on every way out: the host's
// temporary memory freed, the model taken back unless the work succeeded.
struct BndwrpMarks {
    int undo = 0;
    int memory = 0;
    bool done = false;
    DIE_BNDWRP_info_s record;
    BndwrpMarks() {
        int error = 0;
        undo = UNDO_QV_set_mark(1, nullptr, &error);
        memory = SM_set_mark();
    }
    ~BndwrpMarks() {
        DIE_BNDWRP_free_strings(&record);
        SM_free_to_mark(memory);
        try {
            if (undo && !done) UNDO_QV_undo_to_mark(undo, nullptr);
            if (undo) UNDO_QV_delete_mark(undo, nullptr);
        } catch (const std::exception& e) {
            zy::handle_exception(e, "zy_die_bndwrp", __LINE__, 0);
        }
    }
};

bool bndwrp_part_loaded() { return CONTEXT_ask_work_part() != 0; }

FEAT_record* bndwrp_feature(zy_tag_t feature) {
    TRX::OM::Object* object = feature ? TAG_ask_pointer_of_tag(feature) : nullptr;
    return object && DIE_BNDWRP_is_a_bndwrp_frec(object) ? static_cast<FEAT_record*>(object) : nullptr;
}

}  // namespace

ZY_API(cpe) int ZY_DIE_create_binder_wrap(const ZY_DIE_binder_wrap_t* data, zy_tag_t* feature) {
    ZY_TRACE("ZY_DIE_create_binder_wrap");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    if (!bndwrp_part_loaded()) return ZY_ERR_NO_PART;
    ZY_CHECK_ARG(data != NULL, 1);
    ZY_CHECK_ARG(feature != NULL, 2);
    ZY_TRY {
        BndwrpMarks marks;
        int rc = bndwrp_convert(data, &marks.record);
        FEAT_record* made = nullptr;
        if (rc == 0) rc = DIEENG_create_frec(0, &marks.record, 0, &made);
        if (rc == 0 && made) *feature = CM_ask_eid_of_object(made);
        marks.done = rc == 0;
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DIE_edit_binder_wrap(zy_tag_t feature, const ZY_DIE_binder_wrap_t* data) {
    ZY_TRACE("ZY_DIE_edit_binder_wrap");
    ZY_CHECK_INIT();
    if (!bndwrp_part_loaded()) return ZY_ERR_NO_PART;
    ZY_TRY {
        FEAT_record* f = bndwrp_feature(feature);
        if (!f) return ZY_ERR_ARG_1;
        if (!data) return ZY_ERR_ARG_2;
        BndwrpMarks marks;
        int rc = bndwrp_convert(data, &marks.record);
        if (rc == 0) rc = DIEENG_update_frec(f, &marks.record);
        marks.done = rc == 0;
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_DIE_ask_binder_wrap(zy_tag_t feature, ZY_DIE_binder_wrap_t* data) {
    ZY_TRACE("ZY_DIE_ask_binder_wrap");
    ZY_CHECK_INIT();
    if (!bndwrp_part_loaded()) return ZY_ERR_NO_PART;
    ZY_TRY {
        const FEAT_record* f = bndwrp_feature(feature);
        if (!f) return ZY_ERR_ARG_1;
        if (!data) return ZY_ERR_ARG_2;
        const int memory = SM_set_mark();
        DIE_BNDWRP_info_s record;
        record.sheet = 0;
        int rc = 0;
        try {
            rc = DIE_BNDWRP_read_frec(f, false, &record);
        } catch (...) {
            DIE_BNDWRP_free_strings(&record);
            SM_free_to_mark(memory);
            throw;
        }
        if (rc != 0) {
            DIE_BNDWRP_free_strings(&record);
            SM_free_to_mark(memory);
            return rc;
        }
        std::memset(data, 0, sizeof *data);
        data->text = SM_string_copy(record.text);
        data->value_1 = record.value_1;
        data->value_2 = record.value_2;
        data->option = 0;  // the host's option is not read back
        if (record.sheet) {
            data->type = ZY_DIE_BOUNDARY_SHEET;
            data->boundary.sheet = record.sheet;
        } else if (record.object_count != 0) {
            data->type = ZY_DIE_BOUNDARY_OBJECTS;
            data->boundary.objects.count = record.object_count;
            data->boundary.objects.objects = record.objects;
        } else {
            data->type = ZY_DIE_BOUNDARY_STRINGS;
            CMP_RT_to_string(0, record.section, 0, reinterpret_cast<CMP_RT_strings_s*>(&data->boundary.strings));
        }
        DIE_BNDWRP_free_strings(&record);
        // What the read allocated now belongs to the record: the mark goes,
        // the blocks stay.
        SM_drop_mark(memory);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_HANDLER int ZY_DIE_free_binder_wrap(ZY_DIE_binder_wrap_t* data) {
    ZY_TRACE("ZY_DIE_free_binder_wrap");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(data != NULL, 1);
    auto release = [](void* block) {
        if (block && SM_is_host_block(block)) SM_free(block);
    };
    release(data->text);
    data->text = nullptr;
    if (data->type == ZY_DIE_BOUNDARY_OBJECTS) {
        release(data->boundary.objects.objects);
        data->boundary.objects.objects = nullptr;
        data->boundary.objects.count = 0;
    } else if (data->type == ZY_DIE_BOUNDARY_STRINGS) {
        string_list& s = data->boundary.strings;
        release(s.sizes);
        release(s.directions);
        release(s.objects);
        s = string_list{0, nullptr, nullptr, nullptr};
    }
    return 0;
}
