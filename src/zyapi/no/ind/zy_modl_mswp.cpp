// Multi-sweep extrusions: the public record turned into the host's
// multi-sweep data and back.  No trace hooks and no initialisation check;
// host exceptions are caught at the edge and returned as their codes.
#include <cstring>
#include <string>

#include "host/feat/spf3.h"
#include "host/rm/rm.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_level.h"
#include "zy_modl_mswp.h"

namespace {

constexpr int kMswpBadRecord = 875179;
constexpr int kMswpNotExtrude = 1;

bool zy_mswp_text(const char* text, std::string* out) {
    const void* end = std::memchr(text, '\0', ZY_MODL_MSWP_TEXT);
    if (!end) return false;
    *out = text;
    return true;
}

int zy_mswp_in(const ZY_MODL_mswp_extrude_t& r, MSWP_extrude_data* d) {
    if (r.num_sections < 0 || r.num_sections > ZY_MODL_MSWP_MAX_SECTIONS) return kMswpBadRecord;
    int at = 0;
    d->sections.clear();
    for (int i = 0; i < r.num_sections; ++i) {
        const int n = r.section_sizes[i];
        if (n < 0 || n > ZY_MODL_MSWP_MAX_OBJECTS - at) return kMswpBadRecord;
        d->sections.emplace_back(r.objects + at, r.objects + at + n);
        at += n;
    }
    for (int i = 0; i < 3; ++i) d->direction[i] = r.direction[i];
    if (!zy_mswp_text(r.start, &d->start) || !zy_mswp_text(r.end, &d->end) || !zy_mswp_text(r.taper, &d->taper))
        return kMswpBadRecord;
    d->sign = r.sign;
    d->target = r.target;
    return 0;
}

void zy_mswp_copy_text(char* to, const std::string& from) {
    std::memset(to, 0, ZY_MODL_MSWP_TEXT);
    std::strncpy(to, from.c_str(), ZY_MODL_MSWP_TEXT - 1);
}

void zy_mswp_out(const MSWP_extrude_data& d, ZY_MODL_mswp_extrude_t* r) {
    *r = ZY_MODL_mswp_extrude_t();
    int at = 0;
    for (const std::vector<tag_t>& s : d.sections) {
        if (r->num_sections == ZY_MODL_MSWP_MAX_SECTIONS || at + int(s.size()) > ZY_MODL_MSWP_MAX_OBJECTS) break;
        r->section_sizes[r->num_sections++] = int(s.size());
        for (tag_t t : s) r->objects[at++] = t;
    }
    for (int i = 0; i < 3; ++i) r->direction[i] = d.direction[i];
    zy_mswp_copy_text(r->start, d.start);
    zy_mswp_copy_text(r->end, d.end);
    zy_mswp_copy_text(r->taper, d.taper);
    r->sign = d.sign;
    r->target = d.target;
}

FEAT_record* zy_mswp_feature(zy_tag_t feature) {
    FEAT_record* f = RM_is_object(feature) ? CM_ask_object_of_eid(feature) : nullptr;
    return MSWP_is_extrude(f) ? f : nullptr;
}

// The earliest level: a feature of the default data with the record's
// sections and boolean, then edited to the record, under one mark.
int zy_mswp_create_early(const MSWP_extrude_data& d, FEAT_record** f) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, "Create Extrude", &error);
    MSWP_extrude_data defaults;
    MSWP_ext_init_data(&defaults);
    defaults.sections = d.sections;
    defaults.sign = d.sign;
    defaults.target = d.target;
    int rc = MSWP_create_and_update_extrude(defaults, f);
    if (rc == 0) rc = MSWP_edit_extrude_feature(d, *f);
    if (rc) {
        *f = nullptr;
        if (mark) UNDO_QV_undo_to_mark(mark, nullptr);
    }
    if (mark) UNDO_QV_delete_mark(mark, nullptr);
    return rc;
}

}  // namespace

ZY_API(cpe) ZY_NO_FRAME int ZY_MODL_mswp_init_extrude_data(ZY_MODL_mswp_extrude_p_t data) {
    ::zy::TraceScope zy_claim_("ZY_MODL_mswp_init_extrude_data", false);
    ZY_CHECK_ARG(data != nullptr, 1);
    ZY_TRY {
        MSWP_extrude_data d;
        MSWP_ext_init_data(&d);
        zy_mswp_out(d, data);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_FRAME int ZY_MODL_mswp_create_extrude(ZY_MODL_mswp_extrude_p_t data, int* num_features,
                                                      zy_tag_t** features) {
    ZY_CLAIM("ZY_MODL_mswp_create_extrude");
    if (num_features) *num_features = 0;
    if (features) *features = nullptr;
    ZY_CHECK_ARG(data != nullptr, 1);
    ZY_CHECK_ARG(num_features != nullptr, 2);
    ZY_CHECK_ARG(features != nullptr, 3);
    ZY_TRY {
        MSWP_extrude_data d;
        if (const int rc = zy_mswp_in(*data, &d)) return rc;
        FEAT_record* f = nullptr;
        const int rc = zy::level() == zy::Level::Earliest ? zy_mswp_create_early(d, &f)
                                                          : MSWP_create_and_update_extrude(d, &f);
        if (rc) return rc;
        *features = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t)));
        (*features)[0] = CM_ask_eid_of_object(f);
        *num_features = 1;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_FRAME int ZY_MODL_mswp_edit_extrude(zy_tag_t feature, ZY_MODL_mswp_extrude_p_t data) {
    ZY_CLAIM("ZY_MODL_mswp_edit_extrude");
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY {
        FEAT_record* f = zy_mswp_feature(feature);
        if (!f) return kMswpNotExtrude;
        MSWP_extrude_data d;
        if (const int rc = zy_mswp_in(*data, &d)) return rc;
        int error = 0;
        const int mark = UNDO_QV_set_mark(1, "Edit Extrude", &error);
        const int rc = MSWP_edit_extrude_feature(d, f);
        if (rc && mark) UNDO_QV_undo_to_mark(mark, nullptr);
        if (mark) UNDO_QV_delete_mark(mark, nullptr);
        return rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_FRAME int ZY_MODL_mswp_ask_extrude(zy_tag_t feature, ZY_MODL_mswp_extrude_p_t data) {
    ZY_CLAIM("ZY_MODL_mswp_ask_extrude");
    ZY_CHECK_ARG(data != nullptr, 2);
    ZY_TRY {
        MSWP_extrude_data d;
        MSWP_ext_init_data(&d);
        zy_mswp_out(d, data);
        const FEAT_record* f = zy_mswp_feature(feature);
        if (!f) return kMswpNotExtrude;
        MSWP_extrude_get_frec_data(f, &d);
        zy_mswp_out(d, data);
        return 0;
    }
    ZY_CATCH;
}
