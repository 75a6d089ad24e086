// Wraps of bodies and of assemblies: creation, edit and inquiry.  Every
// failure of a host step is raised with the step's message and caught at
// the export (reported at level 3); the model goes back to the export's
// mark, which is deleted on every way out (a failure included).
#include <cstring>
#include <string>
#include <vector>

#include "host/error/error.h"
#include "host/feat/spf2.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_modl_edit_mark.h"
#include "zy_modl_wrap.h"

namespace {

constexpr int kWrapBadArgument = 1105004;
constexpr int kWrapNullPointer = 1105005;

const char* const kWrapSource = "zy_modl_wrap_geom";

// A list of the record, or false for a negative count or a missing array.
bool zy_modl_wrap_list(int count, const zy_tag_t* tags, const zy_tag_t* aux, std::vector<tag_t>* out,
                       std::vector<tag_t>* out_aux) {
    if (count < 0 || (count > 0 && !tags)) return false;
    out->assign(tags, tags + count);
    out_aux->assign(static_cast<size_t>(count), 0);
    if (aux) out_aux->assign(aux, aux + count);
    return true;
}

// A failed host step: raised with its message, for the export's handler.
void zy_modl_wrap_raise(int code, const std::string& message) {
    if (code) ERROR_raise(kWrapSource, __LINE__, code, "%s", message.c_str());
}

template <class Record>
int zy_modl_wrap_fill(const Record& r, const zy_tag_t* aux_1, const zy_tag_t* aux_2, bool drop_second,
                      GWRAP_data_s* d) {
    d->option = r.option;
    d->value = r.value;
    d->additional_offset = r.additional_offset ? r.additional_offset : "";
    d->split_offset = r.split_offset ? r.split_offset : "";
    if (!zy_modl_wrap_list(r.num_objects_1, r.objects_1, aux_1, &d->objects_1, &d->aux_1)) return kWrapBadArgument;
    if (drop_second) {
        d->objects_2.clear();
        d->aux_2.clear();
    } else if (!zy_modl_wrap_list(r.num_objects_2, r.objects_2, aux_2, &d->objects_2, &d->aux_2)) {
        return kWrapBadArgument;
    }
    return 0;
}

// Create: the checks, the mark, the host steps.
int zy_modl_wrap_create(GWRAP_data_s& d, const char* label, zy_tag_t* feature) {
    zy::EditMark mark(label);
    *feature = 0;
    std::string message;
    zy_modl_wrap_raise(GWRAP__check_data(d, &message), message);
    zy_modl_wrap_raise(GWRAP_create_frec(&d, &message), message);
    if (d.frec) *feature = CM_ask_eid_of_object(d.frec);
    return mark.done(0);
}

int zy_modl_wrap_edit(GWRAP_data_s& d, const char* label) {
    zy::EditMark mark(label);
    std::string message;
    zy_modl_wrap_raise(GWRAP__check_data(d, &message), message);
    zy_modl_wrap_raise(GWRAP_edit_frec(d, &message), message);
    return mark.done(0);
}

// The feature's host data (a failure for a tag that is no wrap).
GWRAP_data_s zy_modl_wrap_read(zy_tag_t feature) {
    GWRAP_data_s d;
    FEAT_record* f = CM_ask_object_of_eid(feature);
    zy_modl_wrap_raise(GWRAP_read_frec(f, &d), "Unable to read frec");
    return d;
}

zy_tag_t* zy_modl_wrap_copy(const std::vector<tag_t>& v) {
    if (v.empty()) return nullptr;
    auto* out = static_cast<zy_tag_t*>(SM_alloc(v.size() * sizeof(zy_tag_t)));
    for (size_t i = 0; i < v.size(); ++i) out[i] = v[i];
    return out;
}

template <class Record>
void zy_modl_wrap_hand_over(const GWRAP_data_s& d, Record* r) {
    r->option = d.option;
    r->value = d.value;
    r->additional_offset = SM_string_copy(d.additional_offset.c_str());
    r->split_offset = SM_string_copy(d.split_offset.c_str());
    r->num_objects_1 = static_cast<int>(d.objects_1.size());
    r->objects_1 = zy_modl_wrap_copy(d.objects_1);
    r->num_objects_2 = static_cast<int>(d.objects_2.size());
    r->objects_2 = zy_modl_wrap_copy(d.objects_2);
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_wrap_geometry(ZY_MODL_wrap_geom_data_p_t data, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_wrap_geometry");
    ZY_CHECK_INIT();
    if (!data || data->num_objects_1 < 1) return kWrapBadArgument;
    if (!feature) return kWrapNullPointer;
    ZY_TRY {
        GWRAP_data_s d;
        if (const int rc = zy_modl_wrap_fill(*data, nullptr, nullptr, false, &d)) return rc;
        return zy_modl_wrap_create(d, "ZY_MODL_create_wrap_geom", feature);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_create_wrap_assembly(ZY_MODL_wrap_assem_data_p_t data, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_wrap_assembly");
    ZY_CHECK_INIT();
    if (!data || data->num_objects_1 < 1) return kWrapBadArgument;
    if (!feature) return kWrapNullPointer;
    ZY_TRY {
        GWRAP_data_s d;
        d.assembly = true;
        if (const int rc = zy_modl_wrap_fill(*data, data->aux_1, data->aux_2, false, &d)) return rc;
        return zy_modl_wrap_create(d, "ZY_MODL_create_wrap_assem", feature);
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_wrap_geometry(zy_tag_t feature, ZY_MODL_wrap_geom_data_p_t data) {
    ZY_TRACE("ZY_MODL_edit_wrap_geometry");
    ZY_CHECK_INIT();
    if (!feature || !data || data->num_objects_1 < 1) return kWrapBadArgument;
    ZY_TRY {
        GWRAP_data_s d = zy_modl_wrap_read(feature);
        if (const int rc = zy_modl_wrap_fill(*data, nullptr, nullptr, false, &d)) return rc;
        return zy_modl_wrap_edit(d, "ZY_MODL_edit_wrap_geom");
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_edit_wrap_assembly(zy_tag_t feature, ZY_MODL_wrap_assem_data_p_t data) {
    ZY_TRACE("ZY_MODL_edit_wrap_assembly");
    ZY_CHECK_INIT();
    if (!feature) return kWrapBadArgument;
    if (!data) return kWrapNullPointer;
    ZY_TRY {
        GWRAP_data_s d = zy_modl_wrap_read(feature);
        if (const int rc = zy_modl_wrap_fill(*data, data->aux_1, data->aux_2, data->num_objects_1 == 0, &d)) return rc;
        return zy_modl_wrap_edit(d, "ZY_MODL_edit_wrap_assem");
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_wrap_geometry(zy_tag_t feature, ZY_MODL_wrap_geom_data_p_t data) {
    ZY_TRACE("ZY_MODL_ask_wrap_geometry");
    ZY_CHECK_INIT();
    if (!feature) return kWrapBadArgument;
    if (!data) return kWrapNullPointer;
    ZY_TRY {
        const GWRAP_data_s d = zy_modl_wrap_read(feature);
        zy_modl_wrap_hand_over(d, data);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_wrap_assembly(zy_tag_t feature, ZY_MODL_wrap_assem_data_p_t data) {
    ZY_TRACE("ZY_MODL_ask_wrap_assembly");
    ZY_CHECK_INIT();
    if (!feature) return kWrapBadArgument;
    if (!data) return kWrapNullPointer;
    ZY_TRY {
        const GWRAP_data_s d = zy_modl_wrap_read(feature);
        zy_modl_wrap_hand_over(d, data);
        data->aux_1 = zy_modl_wrap_copy(d.aux_1);
        data->aux_2 = zy_modl_wrap_copy(d.aux_2);
        return 0;
    }
    ZY_CATCH;
}
