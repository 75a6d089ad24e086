// Direct face operations: resize face, replace face, offset region, face
// patterns, move region, local scale, face constraint and reblend
// (zy_modl_dfo.h).
//
// Creates and edits share one frame: a temporary undo mark set after the
// argument checks, the host record initialised (create: empty; edit: the
// feature's data), filled from the arguments (every face array copied
// into a block of the host's), the region processed, the host's create or
// edit, the copies freed on every way out; a failure (a host exception
// included) rolls back to the mark and removes it, success removes it;
// the status then goes through ZY_MODL__map_dfo_error.  An edit or inquiry
// of a feature of another operation returns 875004 before any mark.
// Inquiries have the usual handler: a host exception gives its code.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/feat/dfo.h"
#include "host/feat/feat.h"
#include "host/ki/ki.h"
#include "host/legacy/solids.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "zy_frame.h"
#include "zy_modl_dfo.h"

// The host's codes of the direct face operations as the interface returns
// them: its region failures as one code, its constraint failures as
// another, two further groups apart; codes outside its range unchanged.
int ZY_MODL__map_dfo_error(int status) {
    switch (status) {
        case 0: return 0;
        case 3190024: return 875367;
        case 3190010:
        case 3190016: return 875368;
        case 3190003:
        case 3190007:
        case 3190014:
        case 3190015:
        case 3190018:
        case 3190022: return 875366;
        default: break;
    }
    if (status >= DFO_ERR_first && status <= 3190023) return 875365;
    return status;
}

namespace {

constexpr int kDfoWrongKind = 875004;
constexpr size_t kDfoTextMax = 255;

// A text of at most 255 characters (its terminator within 256).
bool dfo_text_ok(const char* t) { return t && strnlen(t, kDfoTextMax + 1) <= kDfoTextMax; }
bool dfo_list_ok(const zy_tag_t* faces, int n) { return n >= 0 && (n == 0 || faces); }
bool dfo_region_ok(const ZY_MODL_dfo_region_s* r) {
    return r && dfo_list_ok(r->seed_faces, r->num_seed_faces) && dfo_list_ok(r->second_faces, r->num_second_faces) &&
           dfo_list_ok(r->third_faces, r->num_third_faces);
}

// The temporary mark of a create or edit: rolled back and removed unless
// the call succeeded, removed then.
class DfoTempMark {
public:
    DfoTempMark() { CMERR_set_temp_undo_mark(&mark_, nullptr); }
    ~DfoTempMark() {
        if (!mark_) return;
        if (ok_)
            CMERR_delete_to_mark(mark_, nullptr);
        else
            CMERR_undo_and_delete_mark(&mark_, nullptr);
    }
    DfoTempMark(const DfoTempMark&) = delete;
    DfoTempMark& operator=(const DfoTempMark&) = delete;
    int done(int status) {
        ok_ = status == 0;
        return status;
    }

private:
    int mark_ = 0;
    bool ok_ = false;
};

// The region's arrays freed and its extraction cleared on every way out.
class DfoRegionGuard {
public:
    explicit DfoRegionGuard(DFO_region_s& r) : r_(r) {}
    ~DfoRegionGuard() {
        DFO_region_free(&r_);
        DFO_region_extraction_clear(&r_);
    }
    DfoRegionGuard(const DfoRegionGuard&) = delete;
    DfoRegionGuard& operator=(const DfoRegionGuard&) = delete;

private:
    DFO_region_s& r_;
};

// The body of a create or edit under the temporary mark; the mapped status.
template <class F>
int dfo_guarded(F body) {
    ZY_TRY {
        DfoTempMark mark;
        return mark.done(body());
    }
    ZY_CATCH;
}
template <class F>
int dfo_modify(F body) {
    return ZY_MODL__map_dfo_error(dfo_guarded(body));
}

void dfo_replace(tag_t** list, int* count, const zy_tag_t* faces, int n) {
    if (*list) SM_free(*list);
    *list = DFO_copy_faces(faces, n);
    *count = n;
}
void dfo_region_from_user(DFO_region_s* r, const ZY_MODL_dfo_region_s& u) {
    dfo_replace(&r->seed_faces, &r->num_seed_faces, u.seed_faces, u.num_seed_faces);
    dfo_replace(&r->second_faces, &r->num_second_faces, u.second_faces, u.num_second_faces);
    dfo_replace(&r->third_faces, &r->num_third_faces, u.third_faces, u.num_third_faces);
}

// A list handed to the caller: the region's own block when it has one (the
// region lets it go), else a new block (an empty list gets one too).
zy_tag_t* dfo_hand_over(tag_t** list, int count) {
    tag_t* out = *list;
    *list = nullptr;
    if (!out) out = static_cast<tag_t*>(SM_alloc(sizeof(tag_t) * size_t(count > 0 ? count : 1)));
    return out;
}
// The region handed to the caller: a new record with its three lists
// (`third` false: an empty third list, as the patterns give it).
ZY_MODL_dfo_region_s* dfo_region_to_user(DFO_region_s& r, bool third = true) {
    auto* out = static_cast<ZY_MODL_dfo_region_s*>(SM_alloc(sizeof(ZY_MODL_dfo_region_s)));
    out->num_seed_faces = r.num_seed_faces;
    out->num_second_faces = r.num_second_faces;
    out->num_third_faces = third ? r.num_third_faces : 0;
    out->seed_faces = dfo_hand_over(&r.seed_faces, out->num_seed_faces);
    out->second_faces = dfo_hand_over(&r.second_faces, out->num_second_faces);
    out->third_faces = dfo_hand_over(&r.third_faces, out->num_third_faces);
    return out;
}
// A 256-character field that holds its terminator.
bool dfo_field_ok(const char* field) { return field && std::memchr(field, 0, kDfoTextMax + 1) != nullptr; }
// A pattern's region: the seeds and the second list; the third list empty.
void dfo_pattern_region_from_user(DFO_region_s* r, const ZY_MODL_dfo_region_s& u) {
    dfo_replace(&r->seed_faces, &r->num_seed_faces, u.seed_faces, u.num_seed_faces);
    dfo_replace(&r->second_faces, &r->num_second_faces, u.second_faces, u.num_second_faces);
    dfo_replace(&r->third_faces, &r->num_third_faces, nullptr, 0);
}

// A text in a new block of at least 256 characters.
char* dfo_text_block(const std::string& text) {
    const size_t n = std::max<size_t>(256, text.size() + 1);
    char* out = static_cast<char*>(SM_alloc(n));
    std::memset(out, 0, n);
    std::memcpy(out, text.data(), text.size());
    return out;
}

}  // namespace

// --- Resize face ------------------------------------------------------------------

ZY_API(cpe) int ZY_MODL_create_resize_face(zy_tag_t* faces, int num_faces, zy_tag_t* additional_faces,
                                            int num_additional_faces, char* size, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_resize_face");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(faces != nullptr || num_faces == 0, 1);
    ZY_CHECK_ARG(num_faces > 0, 2);
    ZY_CHECK_ARG(additional_faces != nullptr || num_additional_faces <= 0, 3);
    ZY_CHECK_ARG(num_additional_faces >= 0, 4);
    ZY_CHECK_ARG(dfo_text_ok(size), 5);
    ZY_CHECK_ARG(feature != nullptr, 6);
    *feature = NULL_TAG;
    const int rc = dfo_modify([&] {
        RESIZEF_data_t d;
        RESIZEF_data_init_data(&d, nullptr, 0);
        DfoRegionGuard guard(d.region);
        const int type = PX_face_ask_type(faces[0]);
        for (int i = 0; i < num_faces; ++i)
            if (PX_face_ask_type(faces[i]) != type)
                ERROR_raise("zy_modl_dfo", __LINE__, DFO_ERR_face_types, "%s", DFO_error_get_msg(DFO_ERR_face_types));
        d.region.seed_faces = DFO_copy_faces(faces, num_faces);
        d.region.num_seed_faces = num_faces;
        if (type == 4003) d.option = 0;
        d.region.third_faces = DFO_copy_faces(additional_faces, num_additional_faces);
        d.region.num_third_faces = num_additional_faces;
        d.size = size;
        RESIZEF_create(&d);
        *feature = CM_ask_eid_of_object(d.feature);
        return 0;
    });
    if (rc) *feature = NULL_TAG;
    return rc;
}

ZY_API(cpe) int ZY_MODL_edit_resize_face(zy_tag_t feature, zy_tag_t* faces, int num_faces, zy_tag_t* additional_faces,
                                          int num_additional_faces, char* size) {
    ZY_TRACE("ZY_MODL_edit_resize_face");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(faces != nullptr || num_faces <= 0, 2);
    ZY_CHECK_ARG(num_faces >= 0, 3);
    ZY_CHECK_ARG(additional_faces != nullptr || num_additional_faces <= 0, 4);
    ZY_CHECK_ARG(num_additional_faces >= 0, 5);
    ZY_CHECK_ARG(!size || dfo_text_ok(size), 6);
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!RESIZEF_is_resizef_feature(f) || RESIZEF_is_new_resizef_feature(f)) return kDfoWrongKind;
    return dfo_modify([&] {
        RESIZEF_data_t d;
        DfoRegionGuard guard(d.region);
        RESIZEF_data_init_data(&d, f, 1);
        if (num_faces != 0) dfo_replace(&d.region.seed_faces, &d.region.num_seed_faces, faces, num_faces);
        if (num_additional_faces != 0)
            dfo_replace(&d.region.third_faces, &d.region.num_third_faces, additional_faces, num_additional_faces);
        if (size) d.size = size;
        RESIZEF_edit(&d);
        return 0;
    });
}

ZY_API(cpe) int ZY_MODL_ask_resize_face(zy_tag_t feature, zy_tag_t** faces, int* num_faces, zy_tag_t** additional_faces,
                                         int* num_additional_faces, char** size) {
    ZY_TRACE("ZY_MODL_ask_resize_face");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(faces != nullptr, 2);
    ZY_CHECK_ARG(num_faces != nullptr, 3);
    ZY_CHECK_ARG(additional_faces != nullptr, 4);
    ZY_CHECK_ARG(num_additional_faces != nullptr, 5);
    ZY_CHECK_ARG(size != nullptr, 6);
    *faces = *additional_faces = nullptr;
    *num_faces = *num_additional_faces = 0;
    *size = nullptr;
    ZY_TRY {
        FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!RESIZEF_is_resizef_feature(f) || RESIZEF_is_new_resizef_feature(f)) return kDfoWrongKind;
        RESIZEF_data_t d;
        DfoRegionGuard guard(d.region);
        RESIZEF_data_init_data(&d, f, 1);
        char* text = dfo_text_block(d.size);
        *num_faces = d.region.num_seed_faces;
        *faces = dfo_hand_over(&d.region.seed_faces, *num_faces);
        *num_additional_faces = d.region.num_third_faces;
        *additional_faces = dfo_hand_over(&d.region.third_faces, *num_additional_faces);
        *size = text;
        return 0;
    }
    ZY_CATCH;
}

// --- Replace face -----------------------------------------------------------------

ZY_API(cpe) int ZY_MODL_create_replace_face(zy_tag_t* faces, int num_faces, zy_tag_t* additional_faces,
                                             int num_additional_faces, zy_tag_t replacement_face, char replace_flag,
                                             zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_replace_face");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(faces != nullptr || num_faces <= 0, 1);
    ZY_CHECK_ARG(num_faces > 0, 2);
    ZY_CHECK_ARG(additional_faces != nullptr || num_additional_faces <= 0, 3);
    ZY_CHECK_ARG(num_additional_faces >= 0, 4);
    ZY_CHECK_ARG(feature != nullptr, 7);
    *feature = NULL_TAG;
    const int rc = dfo_modify([&] {
        REPF_data_t d;
        REPF_data_init_data(&d, nullptr, 0);
        DfoRegionGuard guard(d.region);
        d.region.seed_faces = DFO_copy_faces(faces, num_faces);
        d.region.num_seed_faces = num_faces;
        d.region.third_faces = DFO_copy_faces(additional_faces, num_additional_faces);
        d.region.num_third_faces = num_additional_faces;
        d.replacement = replacement_face;
        d.replace_flag = static_cast<unsigned char>(replace_flag);
        d.no_replacement = replacement_face == NULL_TAG ? 1 : 0;
        REPF_create(&d);
        *feature = CM_ask_eid_of_object(d.feature);
        return 0;
    });
    if (rc) *feature = NULL_TAG;
    return rc;
}

ZY_API(cpe) int ZY_MODL_edit_replace_face(zy_tag_t feature, zy_tag_t* faces, int num_faces, zy_tag_t* additional_faces,
                                           int num_additional_faces, zy_tag_t replacement_face, char replace_flag) {
    ZY_TRACE("ZY_MODL_edit_replace_face");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(faces != nullptr || num_faces <= 0, 2);
    ZY_CHECK_ARG(num_faces >= 0, 3);
    ZY_CHECK_ARG(additional_faces != nullptr || num_additional_faces <= 0, 4);
    ZY_CHECK_ARG(num_additional_faces >= 0, 5);
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!REPF_is_repf_feature(f) || REPF_is_new_repf_feature(f)) return kDfoWrongKind;
    return dfo_modify([&] {
        REPF_data_t d;
        DfoRegionGuard guard(d.region);
        REPF_data_init_data(&d, f, 1);
        if (num_faces != 0) dfo_replace(&d.region.seed_faces, &d.region.num_seed_faces, faces, num_faces);
        if (num_additional_faces != 0)
            dfo_replace(&d.region.third_faces, &d.region.num_third_faces, additional_faces, num_additional_faces);
        if (replacement_face != NULL_TAG) d.replacement = replacement_face;
        d.replace_flag = static_cast<unsigned char>(replace_flag);
        d.no_replacement = replacement_face == NULL_TAG ? 1 : 0;
        REPF_edit(&d);
        return 0;
    });
}

ZY_API(cpe) int ZY_MODL_ask_replace_face(zy_tag_t feature, zy_tag_t** faces, int* num_faces,
                                          zy_tag_t** additional_faces, int* num_additional_faces,
                                          zy_tag_t* replacement_face, char* replace_flag) {
    ZY_TRACE("ZY_MODL_ask_replace_face");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(faces != nullptr, 2);
    ZY_CHECK_ARG(num_faces != nullptr, 3);
    ZY_CHECK_ARG(additional_faces != nullptr, 4);
    ZY_CHECK_ARG(num_additional_faces != nullptr, 5);
    ZY_CHECK_ARG(replacement_face != nullptr, 6);
    ZY_CHECK_ARG(replace_flag != nullptr, 7);
    *faces = *additional_faces = nullptr;
    *num_faces = *num_additional_faces = 0;
    *replacement_face = NULL_TAG;
    ZY_TRY {
        FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!REPF_is_repf_feature(f) || REPF_is_new_repf_feature(f)) return kDfoWrongKind;
        REPF_data_t d;
        DfoRegionGuard guard(d.region);
        REPF_data_init_data(&d, f, 1);
        *num_faces = d.region.num_seed_faces;
        *faces = dfo_hand_over(&d.region.seed_faces, *num_faces);
        *num_additional_faces = d.region.num_third_faces;
        *additional_faces = dfo_hand_over(&d.region.third_faces, *num_additional_faces);
        *replacement_face = d.replacement;
        *replace_flag = static_cast<char>(d.replace_flag);
        return 0;
    }
    ZY_CATCH;
}

// --- Offset region ----------------------------------------------------------------

ZY_API(cpe) int ZY_MODL_create_offset_region(ZY_MODL_dfo_region_s* region, char* offset, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_offset_region");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(dfo_region_ok(region), 1);
    ZY_CHECK_ARG(dfo_text_ok(offset), 2);
    ZY_CHECK_ARG(feature != nullptr, 3);
    *feature = NULL_TAG;
    const int rc = dfo_modify([&] {
        OFST_data_t d;
        OFST_data_init_data(&d, nullptr, 0);
        DfoRegionGuard guard(d.region);
        dfo_region_from_user(&d.region, *region);
        d.offset = offset;
        OFST_create(&d);
        *feature = CM_ask_eid_of_object(d.feature);
        return 0;
    });
    if (rc) *feature = NULL_TAG;
    return rc;
}

ZY_API(cpe) int ZY_MODL_edit_offset_region(zy_tag_t feature, ZY_MODL_dfo_region_s* region, char* offset) {
    ZY_TRACE("ZY_MODL_edit_offset_region");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(!region || dfo_region_ok(region), 2);
    ZY_CHECK_ARG(!offset || dfo_text_ok(offset), 3);
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!OFST_is_ofst_feature(f) || OFST_is_new_ofst_feature(f)) return kDfoWrongKind;
    return dfo_modify([&] {
        OFST_data_t d;
        DfoRegionGuard guard(d.region);
        OFST_data_init_data(&d, f, 1);
        if (region) dfo_region_from_user(&d.region, *region);
        if (offset) d.offset = offset;
        OFST_edit(&d);
        return 0;
    });
}

ZY_API(cpe) int ZY_MODL_ask_offset_region(zy_tag_t feature, ZY_MODL_dfo_region_s** region, char** offset) {
    ZY_TRACE("ZY_MODL_ask_offset_region");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(region != nullptr, 2);
    ZY_CHECK_ARG(offset != nullptr, 3);
    *region = nullptr;
    *offset = nullptr;
    ZY_TRY {
        FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!OFST_is_ofst_feature(f) || OFST_is_new_ofst_feature(f)) return kDfoWrongKind;
        OFST_data_t d;
        DfoRegionGuard guard(d.region);
        OFST_data_init_data(&d, f, 1);
        char* text = dfo_text_block(d.offset);
        *region = dfo_region_to_user(d.region);
        *offset = text;
        return 0;
    }
    ZY_CATCH;
}

// --- Face patterns ----------------------------------------------------------------

namespace {

bool dfo_is_pattern(FEAT_record* f, int kind) {
    return PTRN_is_ptrn_feature(f) && !PTRN_is_new_ptrn_feature(f) && [&] {
        PTRN_data_t d;
        DfoRegionGuard guard(d.region);
        PTRN_data_init_data(&d, f, 1);
        return d.kind == kind;
    }();
}

// A pattern create: the record filled by `fill`, the region extracted.
template <class F>
int dfo_pattern_create(ZY_MODL_dfo_region_s* region, int kind, zy_tag_t* feature, F fill) {
    *feature = NULL_TAG;
    const int rc = dfo_modify([&] {
        PTRN_data_t d;
        PTRN_data_init_data(&d, nullptr, 0);
        DfoRegionGuard guard(d.region);
        d.kind = kind;
        fill(d);
        dfo_pattern_region_from_user(&d.region, *region);
        DFO_region_extract_faces(&d.region);
        PTRN_create(&d);
        *feature = CM_ask_eid_of_object(d.feature);
        return 0;
    });
    if (rc) *feature = NULL_TAG;
    return rc;
}
// A pattern edit: what is given overlaid on the feature's record.
template <class F>
int dfo_pattern_edit(zy_tag_t feature, ZY_MODL_dfo_region_s* region, int kind, F overlay) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!PTRN_is_ptrn_feature(f) || PTRN_is_new_ptrn_feature(f)) return kDfoWrongKind;
    if (!dfo_is_pattern(f, kind)) return kDfoWrongKind;
    return dfo_modify([&] {
        PTRN_data_t d;
        DfoRegionGuard guard(d.region);
        PTRN_data_init_data(&d, f, 1);
        if (d.kind != kind) ERROR_raise("zy_modl_dfo", __LINE__, kDfoWrongKind, "a face pattern of another kind");
        overlay(d);
        if (region) dfo_pattern_region_from_user(&d.region, *region);
        DFO_region_process(&d.region);
        PTRN_edit(&d);
        return 0;
    });
}
// A pattern inquiry: the region and what `out` reads of the record.
template <class F>
int dfo_pattern_ask(zy_tag_t feature, ZY_MODL_dfo_region_s** region, int kind, F out) {
    ZY_TRY {
        FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!PTRN_is_ptrn_feature(f) || PTRN_is_new_ptrn_feature(f)) return kDfoWrongKind;
        PTRN_data_t d;
        DfoRegionGuard guard(d.region);
        PTRN_data_init_data(&d, f, 1);
        if (d.kind != kind) return kDfoWrongKind;
        out(d);
        *region = dfo_region_to_user(d.region, false);
        return 0;
    }
    ZY_CATCH;
}
void dfo_count(int count, int* to, char text[256]) {
    *to = count;
    std::snprintf(text, 256, "%d", count);
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_rectangular_pattern_face(ZY_MODL_dfo_region_s* region, zy_tag_t direction1,
                                                         zy_tag_t direction2, int count1, int count2, char* distance1,
                                                         char* distance2, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_rectangular_pattern_face");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(dfo_region_ok(region), 1);
    ZY_CHECK_ARG(dfo_text_ok(distance1), 6);
    ZY_CHECK_ARG(dfo_text_ok(distance2), 7);
    ZY_CHECK_ARG(feature != nullptr, 8);
    return dfo_pattern_create(region, 0, feature, [&](PTRN_data_t& d) {
        dfo_count(count1, &d.count1, d.count1_text);
        dfo_count(count2, &d.count2, d.count2_text);
        d.direction1 = direction1;
        d.direction2 = direction2;
        d.distance1 = distance1;
        d.distance2 = distance2;
    });
}

ZY_API(cpe) int ZY_MODL_edit_rectangular_pattern_face(zy_tag_t feature, ZY_MODL_dfo_region_s* region,
                                                       zy_tag_t direction1, zy_tag_t direction2, int count1,
                                                       int count2, char* distance1, char* distance2) {
    ZY_TRACE("ZY_MODL_edit_rectangular_pattern_face");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(!region || dfo_region_ok(region), 2);
    ZY_CHECK_ARG(!distance1 || dfo_text_ok(distance1), 7);
    ZY_CHECK_ARG(!distance2 || dfo_text_ok(distance2), 8);
    return dfo_pattern_edit(feature, region, 0, [&](PTRN_data_t& d) {
        if (count1 != 0) dfo_count(count1, &d.count1, d.count1_text);
        if (count2 != 0) dfo_count(count2, &d.count2, d.count2_text);
        if (direction1 != NULL_TAG) d.direction1 = direction1;
        if (direction2 != NULL_TAG) d.direction2 = direction2;
        if (distance1) d.distance1 = distance1;
        if (distance2) d.distance2 = distance2;
    });
}

ZY_API(cpe) int ZY_MODL_ask_rectangular_pattern_face(zy_tag_t feature, ZY_MODL_dfo_region_s** region,
                                                      zy_tag_t* direction1, zy_tag_t* direction2, int* count1,
                                                      int* count2, char** distance1, char** distance2) {
    ZY_TRACE("ZY_MODL_ask_rectangular_pattern_face");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(region != nullptr, 2);
    ZY_CHECK_ARG(direction1 != nullptr, 3);
    ZY_CHECK_ARG(direction2 != nullptr, 4);
    ZY_CHECK_ARG(count1 != nullptr, 5);
    ZY_CHECK_ARG(count2 != nullptr, 6);
    ZY_CHECK_ARG(distance1 != nullptr, 7);
    ZY_CHECK_ARG(distance2 != nullptr, 8);
    *region = nullptr;
    *distance1 = *distance2 = nullptr;
    return dfo_pattern_ask(feature, region, 0, [&](const PTRN_data_t& d) {
        *direction1 = d.direction1;
        *direction2 = d.direction2;
        *count1 = d.count1;
        *count2 = d.count2;
        *distance1 = dfo_text_block(d.distance1);
        *distance2 = dfo_text_block(d.distance2);
    });
}

ZY_API(cpe) int ZY_MODL_create_circular_pattern_face(ZY_MODL_dfo_region_s* region, zy_tag_t axis, int count,
                                                      char* angle, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_circular_pattern_face");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(dfo_region_ok(region), 1);
    ZY_CHECK_ARG(dfo_text_ok(angle), 4);
    ZY_CHECK_ARG(feature != nullptr, 5);
    return dfo_pattern_create(region, 1, feature, [&](PTRN_data_t& d) {
        dfo_count(count, &d.count, d.count_text);
        d.axis = axis;
        d.angle = angle;
    });
}

ZY_API(cpe) int ZY_MODL_edit_circular_pattern_face(zy_tag_t feature, ZY_MODL_dfo_region_s* region, zy_tag_t axis,
                                                    int count, char* angle) {
    ZY_TRACE("ZY_MODL_edit_circular_pattern_face");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(!region || dfo_region_ok(region), 2);
    ZY_CHECK_ARG(!angle || dfo_text_ok(angle), 5);
    return dfo_pattern_edit(feature, region, 1, [&](PTRN_data_t& d) {
        if (count != 0) dfo_count(count, &d.count, d.count_text);
        if (axis != NULL_TAG) d.axis = axis;
        if (angle) d.angle = angle;
    });
}

ZY_API(cpe) int ZY_MODL_ask_circular_pattern_face(zy_tag_t feature, ZY_MODL_dfo_region_s** region, zy_tag_t* axis,
                                                   int* count, char** angle) {
    ZY_TRACE("ZY_MODL_ask_circular_pattern_face");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(region != nullptr, 2);
    ZY_CHECK_ARG(axis != nullptr, 3);
    ZY_CHECK_ARG(count != nullptr, 4);
    ZY_CHECK_ARG(angle != nullptr, 5);
    *region = nullptr;
    *angle = nullptr;
    return dfo_pattern_ask(feature, region, 1, [&](const PTRN_data_t& d) {
        *axis = d.axis;
        *count = d.count;
        *angle = dfo_text_block(d.angle);
    });
}

ZY_API(cpe) int ZY_MODL_create_mirror_pattern_face(ZY_MODL_dfo_region_s* region, zy_tag_t plane, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_mirror_pattern_face");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(dfo_region_ok(region), 1);
    ZY_CHECK_ARG(feature != nullptr, 3);
    return dfo_pattern_create(region, 2, feature, [&](PTRN_data_t& d) { d.plane = plane; });
}

ZY_API(cpe) int ZY_MODL_edit_mirror_pattern_face(zy_tag_t feature, ZY_MODL_dfo_region_s* region, zy_tag_t plane) {
    ZY_TRACE("ZY_MODL_edit_mirror_pattern_face");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(!region || dfo_region_ok(region), 2);
    return dfo_pattern_edit(feature, region, 2, [&](PTRN_data_t& d) {
        if (plane != NULL_TAG) d.plane = plane;
    });
}

ZY_API(cpe) int ZY_MODL_ask_mirror_pattern_face(zy_tag_t feature, ZY_MODL_dfo_region_s** region, zy_tag_t* plane) {
    ZY_TRACE("ZY_MODL_ask_mirror_pattern_face");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(region != nullptr, 2);
    ZY_CHECK_ARG(plane != nullptr, 3);
    *region = nullptr;
    return dfo_pattern_ask(feature, region, 2, [&](const PTRN_data_t& d) { *plane = d.plane; });
}

// --- Move region ------------------------------------------------------------------

namespace {

// The motion record of `type` into the host record (false for a field of
// 256 characters without its terminator); a type outside 0 to 3 raises
// 3190043 when `raise`.
bool dfo_motion_ok(int type, const void* motion) {
    if (type == 1) return dfo_field_ok(static_cast<const ZY_MODL_move_distance_s*>(motion)->distance);
    if (type == 2) return dfo_field_ok(static_cast<const ZY_MODL_move_angle_s*>(motion)->angle);
    return true;
}
void dfo_motion_from_user(MOVEF_data_t* d, int type, const void* motion) {
    d->motion_type = type;
    d->objects[0] = d->objects[1] = d->objects[2] = NULL_TAG;
    d->text.clear();
    switch (type) {
        case 0: {
            const auto* m = static_cast<const ZY_MODL_move_point_to_point_s*>(motion);
            d->objects[0] = m->from_point;
            d->objects[1] = m->to_point;
            return;
        }
        case 1: {
            const auto* m = static_cast<const ZY_MODL_move_distance_s*>(motion);
            d->objects[0] = m->direction;
            d->text = m->distance;
            return;
        }
        case 2: {
            const auto* m = static_cast<const ZY_MODL_move_angle_s*>(motion);
            d->objects[0] = m->axis;
            d->objects[1] = m->point;
            d->text = m->angle;
            return;
        }
        case 3: {
            const auto* m = static_cast<const ZY_MODL_move_axis_to_axis_s*>(motion);
            d->objects[0] = m->from_axis;
            d->objects[1] = m->to_axis;
            d->objects[2] = m->pivot_point;
            return;
        }
        default:
            ERROR_raise("zy_modl_dfo", __LINE__, DFO_ERR_motion_type, "%s", DFO_error_get_msg(DFO_ERR_motion_type));
    }
}
// A new motion record of the host record's type.
void* dfo_motion_to_user(const MOVEF_data_t& d) {
    auto fill = [](char field[256], const std::string& text) {
        std::memset(field, 0, 256);
        std::memcpy(field, text.data(), std::min<size_t>(text.size(), kDfoTextMax));
    };
    switch (d.motion_type) {
        case 0: {
            auto* m = static_cast<ZY_MODL_move_point_to_point_s*>(SM_alloc(sizeof(ZY_MODL_move_point_to_point_s)));
            m->from_point = d.objects[0];
            m->to_point = d.objects[1];
            return m;
        }
        case 1: {
            auto* m = static_cast<ZY_MODL_move_distance_s*>(SM_alloc(sizeof(ZY_MODL_move_distance_s)));
            m->direction = d.objects[0];
            fill(m->distance, d.text);
            return m;
        }
        case 2: {
            auto* m = static_cast<ZY_MODL_move_angle_s*>(SM_alloc(sizeof(ZY_MODL_move_angle_s)));
            m->axis = d.objects[0];
            m->point = d.objects[1];
            fill(m->angle, d.text);
            return m;
        }
        case 3: {
            auto* m = static_cast<ZY_MODL_move_axis_to_axis_s*>(SM_alloc(sizeof(ZY_MODL_move_axis_to_axis_s)));
            m->from_axis = d.objects[0];
            m->to_axis = d.objects[1];
            m->pivot_point = d.objects[2];
            return m;
        }
        default:
            ERROR_raise("zy_modl_dfo", __LINE__, DFO_ERR_motion_type, "%s", DFO_error_get_msg(DFO_ERR_motion_type));
    }
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_move_region(int motion_type, ZY_MODL_dfo_region_s* region, void* motion,
                                            zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_move_region");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(dfo_region_ok(region), 2);
    ZY_CHECK_ARG(motion != nullptr && dfo_motion_ok(motion_type, motion), 3);
    ZY_CHECK_ARG(feature != nullptr, 4);
    *feature = NULL_TAG;
    const int rc = dfo_modify([&] {
        MOVEF_data_t d;
        MOVEF_data_init_data(&d, nullptr, 0);
        DfoRegionGuard guard(d.region);
        dfo_region_from_user(&d.region, *region);
        if (DFO_region_process(&d.region))
            ERROR_raise("zy_modl_dfo", __LINE__, DFO_ERR_region, "%s", DFO_error_get_msg(DFO_ERR_region));
        dfo_motion_from_user(&d, motion_type, motion);
        MOVEF_create(&d);
        *feature = CM_ask_eid_of_object(d.feature);
        return 0;
    });
    if (rc) *feature = NULL_TAG;
    return rc;
}

ZY_API(cpe) int ZY_MODL_edit_move_region(zy_tag_t feature, int motion_type, ZY_MODL_dfo_region_s* region,
                                          void* motion) {
    ZY_TRACE("ZY_MODL_edit_move_region");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(!region || dfo_region_ok(region), 3);
    ZY_CHECK_ARG(!motion || dfo_motion_ok(motion_type, motion), 4);
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!MOVEF_is_movef_feature(f) || MOVEF_is_new_movef_feature(f)) return kDfoWrongKind;
    return dfo_modify([&] {
        MOVEF_data_t d;
        DfoRegionGuard guard(d.region);
        MOVEF_data_init_data(&d, f, 1);
        if (region) dfo_region_from_user(&d.region, *region);
        if (DFO_region_process(&d.region))
            ERROR_raise("zy_modl_dfo", __LINE__, DFO_ERR_region, "%s", DFO_error_get_msg(DFO_ERR_region));
        if (motion) dfo_motion_from_user(&d, motion_type, motion);
        MOVEF_edit(&d);
        return 0;
    });
}

ZY_API(cpe) int ZY_MODL_ask_move_region(zy_tag_t feature, ZY_MODL_dfo_region_s** region, int* motion_type,
                                         void** motion) {
    ZY_TRACE("ZY_MODL_ask_move_region");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(region != nullptr, 2);
    ZY_CHECK_ARG(motion_type != nullptr, 3);
    ZY_CHECK_ARG(motion != nullptr, 4);
    *region = nullptr;
    *motion = nullptr;
    ZY_TRY {
        FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!MOVEF_is_movef_feature(f) || MOVEF_is_new_movef_feature(f)) return kDfoWrongKind;
        MOVEF_data_t d;
        DfoRegionGuard guard(d.region);
        MOVEF_data_init_data(&d, f, 1);
        void* m = dfo_motion_to_user(d);
        *motion_type = d.motion_type;
        *region = dfo_region_to_user(d.region);
        *motion = m;
        return 0;
    }
    ZY_CATCH;
}

// --- Local scale ------------------------------------------------------------------

namespace {

// How many factor texts a scale type reads (0 for a type outside 0 to 2).
int dfo_scale_texts(int type) { return type >= 0 && type <= 2 ? type + 1 : 0; }
bool dfo_factors_ok(int type, char factors[3][256]) {
    if (!factors) return false;
    for (int i = 0; i < dfo_scale_texts(type); ++i)
        if (!dfo_field_ok(factors[i])) return false;
    return true;
}
// The factor slots of a type in the host record (uniform 0, axisymmetric
// 1 and 2, general 3 to 5).
int dfo_scale_slot(int type) { return type == 0 ? 0 : type == 1 ? 1 : 3; }
void dfo_scale_from_user(LSCALE_data_t* d, int type, zy_tag_t point, zy_tag_t axis, zy_tag_t csys,
                         char factors[3][256]) {
    if (type < 0 || type > 2)
        ERROR_raise("zy_modl_dfo", __LINE__, DFO_ERR_scale_type, "%s", DFO_error_get_msg(DFO_ERR_scale_type));
    d->type = d->type_copy = type;
    for (int i = 0; i < dfo_scale_texts(type); ++i) d->factors[dfo_scale_slot(type) + i] = factors[i];
    d->point = point;
    d->axis = axis;
    d->csys = csys;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_create_local_scale(int scale_type, ZY_MODL_dfo_region_s* region, zy_tag_t scale_point,
                                            zy_tag_t scale_axis, zy_tag_t scale_csys, char factors[3][256],
                                            zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_local_scale");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(dfo_region_ok(region), 2);
    ZY_CHECK_ARG(dfo_factors_ok(scale_type, factors), 6);
    ZY_CHECK_ARG(feature != nullptr, 7);
    *feature = NULL_TAG;
    const int rc = dfo_modify([&] {
        LSCALE_data_t d;
        LSCALE_load_data(&d, nullptr, 0);
        DfoRegionGuard guard(d.region);
        dfo_scale_from_user(&d, scale_type, scale_point, scale_axis, scale_csys, factors);
        DFO_region_init(&d.region);
        dfo_region_from_user(&d.region, *region);
        if (DFO_region_process(&d.region))
            ERROR_raise("zy_modl_dfo", __LINE__, DFO_ERR_region, "%s", DFO_error_get_msg(DFO_ERR_region));
        LSCALE_create(&d);
        *feature = CM_ask_eid_of_object(d.feature);
        return 0;
    });
    if (rc) *feature = NULL_TAG;
    return rc;
}

ZY_API(cpe) int ZY_MODL_edit_local_scale(zy_tag_t feature, int scale_type, ZY_MODL_dfo_region_s* region,
                                          zy_tag_t scale_point, zy_tag_t scale_axis, zy_tag_t scale_csys,
                                          char factors[3][256]) {
    ZY_TRACE("ZY_MODL_edit_local_scale");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(!region || dfo_region_ok(region), 3);
    ZY_CHECK_ARG(dfo_factors_ok(scale_type, factors), 7);
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!LSCALE_is_lscale_feature(f)) return kDfoWrongKind;
    return dfo_modify([&] {
        LSCALE_data_t d;
        DfoRegionGuard guard(d.region);
        LSCALE_load_data(&d, f, 1);
        if (region) dfo_region_from_user(&d.region, *region);
        dfo_scale_from_user(&d, scale_type, scale_point, scale_axis, scale_csys, factors);
        DFO_region_process(&d.region);
        LSCALE_edit(&d);
        return 0;
    });
}

ZY_API(cpe) int ZY_MODL_ask_local_scale(zy_tag_t feature, int* scale_type, ZY_MODL_dfo_region_s** region,
                                         zy_tag_t* scale_point, zy_tag_t* scale_axis, zy_tag_t* scale_csys,
                                         char factors[3][256]) {
    ZY_TRACE("ZY_MODL_ask_local_scale");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(scale_type != nullptr, 2);
    ZY_CHECK_ARG(region != nullptr, 3);
    ZY_CHECK_ARG(scale_point != nullptr, 4);
    ZY_CHECK_ARG(scale_axis != nullptr, 5);
    ZY_CHECK_ARG(scale_csys != nullptr, 6);
    ZY_CHECK_ARG(factors != nullptr, 7);
    *region = nullptr;
    ZY_TRY {
        FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!LSCALE_is_lscale_feature(f)) return kDfoWrongKind;
        LSCALE_data_t d;
        DfoRegionGuard guard(d.region);
        LSCALE_load_data(&d, f, 1);
        if (d.type < 0 || d.type > 2)
            ERROR_raise("zy_modl_dfo", __LINE__, DFO_ERR_scale_type, "%s", DFO_error_get_msg(DFO_ERR_scale_type));
        for (int i = 0; i < 3; ++i) {
            std::memset(factors[i], 0, 256);
            if (i < dfo_scale_texts(d.type)) {
                const std::string& t = d.factors[dfo_scale_slot(d.type) + i];
                std::memcpy(factors[i], t.data(), std::min<size_t>(t.size(), kDfoTextMax));
            }
        }
        *scale_type = d.type;
        *scale_point = d.type == 2 ? NULL_TAG : d.point;
        *scale_axis = d.type == 1 ? d.axis : NULL_TAG;
        *scale_csys = d.type == 2 ? d.csys : NULL_TAG;
        *region = dfo_region_to_user(d.region);
        return 0;
    }
    ZY_CATCH;
}

// --- Face constraint --------------------------------------------------------------

namespace {

// The record's region and constraint rebuilt from the caller's records:
// the seeds checked, the three lists copied, the constraint's objects
// checked, the host constraint made and validated (3190003 when the host
// rejects it).
void dfo_constraint_from_user(DFO_data_t* d, const ZY_MODL_dfo_region_s& region,
                              const ZY_MODL_dfo_constraint_s& c) {
    DFO_data_check_seed(region.seed_faces, region.num_seed_faces);
    dfo_region_from_user(&d->region, region);
    DFO_data_check_from_face(c.from_face);
    DFO_data_check_to_object(c.to_object);
    if (c.point != NULL_TAG) DFO_data_check_point(c.point);
    auto* hc = static_cast<DFO_constraint_s*>(SM_alloc(sizeof(DFO_constraint_s)));
    std::memset(hc, 0, sizeof *hc);
    hc->type = c.constraint_type;
    hc->from_face = c.from_face;
    hc->to_object = c.to_object;
    hc->to_parent = DFO_util_dirr_get_parent(c.to_object);
    hc->point = c.point;
    std::memcpy(hc->value, c.value, strnlen(c.value, kDfoTextMax));
    if (d->constraints) SM_free(d->constraints);
    d->constraints = hc;
    d->num_constraints = 1;
    if (DFO_constraint_validate(d))
        ERROR_raise("zy_modl_dfo", __LINE__, DFO_ERR_constraint, "%s", DFO_error_get_msg(DFO_ERR_constraint));
}

// The record's arrays and constraint freed and its extraction cleared on
// every way out.
class DfoDataGuard {
public:
    explicit DfoDataGuard(DFO_data_t& d) : d_(d) {}
    ~DfoDataGuard() {
        DFO_data_free(&d_);
        DFO_region_extraction_clear(&d_.region);
    }
    DfoDataGuard(const DfoDataGuard&) = delete;
    DfoDataGuard& operator=(const DfoDataGuard&) = delete;

private:
    DFO_data_t& d_;
};

}  // namespace

ZY_API(cpe) int ZY_MODL_create_face_constraint(ZY_MODL_dfo_region_s* region, ZY_MODL_dfo_constraint_s* constraint,
                                                zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_face_constraint");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(dfo_region_ok(region), 1);
    ZY_CHECK_ARG(constraint != nullptr && dfo_field_ok(constraint->value), 2);
    ZY_CHECK_ARG(feature != nullptr, 3);
    *feature = NULL_TAG;
    const int rc = dfo_modify([&] {
        DFO_data_t d;
        DFO_data_init_data(&d, nullptr, 0);
        DfoDataGuard guard(d);
        dfo_constraint_from_user(&d, *region, *constraint);
        if (DFO_region_process(&d.region))
            ERROR_raise("zy_modl_dfo", __LINE__, DFO_ERR_region, "%s", DFO_error_get_msg(DFO_ERR_region));
        DFO_create(&d);
        *feature = CM_ask_eid_of_object(d.feature);
        return 0;
    });
    if (rc) *feature = NULL_TAG;
    return rc;
}

ZY_API(cpe) int ZY_MODL_edit_face_constraint(zy_tag_t feature, ZY_MODL_dfo_region_s* region,
                                              ZY_MODL_dfo_constraint_s* constraint) {
    ZY_TRACE("ZY_MODL_edit_face_constraint");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(dfo_region_ok(region), 2);
    ZY_CHECK_ARG(constraint != nullptr && dfo_field_ok(constraint->value), 3);
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!DFO_is_dfo_feature(f) || DFO_is_new_dfo_feature(f)) return kDfoWrongKind;
    return dfo_modify([&] {
        DFO_data_t d;
        DFO_data_init_data(&d, nullptr, 0);
        DfoDataGuard guard(d);
        d.feature = f;
        dfo_constraint_from_user(&d, *region, *constraint);
        DFO_region_process(&d.region);
        DFO_edit(&d);
        return 0;
    });
}

ZY_API(cpe) int ZY_MODL_ask_face_constraint(zy_tag_t feature, ZY_MODL_dfo_region_s** region,
                                             ZY_MODL_dfo_constraint_s** constraint) {
    ZY_TRACE("ZY_MODL_ask_face_constraint");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(region != nullptr, 2);
    ZY_CHECK_ARG(constraint != nullptr, 3);
    *region = nullptr;
    *constraint = nullptr;
    ZY_TRY {
        FEAT_record* f = CM_ask_object_of_eid(feature);
        if (!DFO_is_dfo_feature(f) || DFO_is_new_dfo_feature(f)) return kDfoWrongKind;
        DFO_data_t d;
        DfoDataGuard guard(d);
        DFO_data_init_data(&d, nullptr, 0);
        DFO_data_feature_data_read(&d, f);
        auto* c = static_cast<ZY_MODL_dfo_constraint_s*>(SM_alloc(sizeof(ZY_MODL_dfo_constraint_s)));
        std::memset(c, 0, sizeof *c);
        const DFO_constraint_s& first = d.constraints[0];
        c->constraint_type = first.type;
        c->from_face = first.from_face;
        c->to_object = first.to_object;
        c->point = first.point;
        std::memcpy(c->value, first.value, strnlen(first.value, kDfoTextMax));
        *region = dfo_region_to_user(d.region);
        *constraint = c;
        return 0;
    }
    ZY_CATCH;
}

// --- Reblend ----------------------------------------------------------------------
//
// Its own frame: a visible mark without a label, its own codes, no map.

namespace {

constexpr int kDfoNoRecord = 875360;
constexpr int kDfoNotFeature = 875027;
constexpr int kDfoNotReblend = 875033;

bool dfo_reblend_record_ok(const ZY_MODL_reblend_face_s* r) {
    if (r->num_sets < 0 || (r->num_sets > 0 && !r->sets) || !dfo_field_ok(r->radius)) return false;
    for (int s = 0; s < r->num_sets; ++s)
        if (!dfo_list_ok(r->sets[s].faces, r->sets[s].num_faces)) return false;
    return true;
}

// A create or edit under a visible mark: rolled back on any failure (a
// host exception or the host's error flag), deleted on every way out.
template <class F>
int dfo_reblend_modify(F body) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, nullptr, &error);
    int status = 0;
    REBLEND_ui_data_s d;
    ZY_TRY { status = body(d); }
    catch (const std::exception& e) {
        status = zy_section_.fail(zy::handle_exception(e, zy::source_name(__FILE__), __LINE__, 3));
    }
    if (mark) {
        if (status != 0) UNDO_QV_undo_to_mark(mark, nullptr);
        UNDO_QV_delete_mark(mark, nullptr);
    }
    REBLEND_clean_ui_data(&d);
    return status;
}

}  // namespace

void ZY_MODL__init_reblend_host_data(REBLEND_ui_data_s* d) {
    REBLEND_clean_ui_data(d);
    std::snprintf(d->radius, sizeof d->radius, "0.25");
}

void ZY_MODL__reblend_data_from_user(const ZY_MODL_reblend_face_s* r, REBLEND_ui_data_s* d) {
    REBLEND_clean_ui_data(d);
    d->num_sets = r->num_sets;
    d->total_faces = 0;
    std::snprintf(d->radius, sizeof d->radius, "%s", r->radius);
    d->sets = static_cast<REBLEND_set_s*>(SM_alloc(sizeof(REBLEND_set_s) * size_t(r->num_sets > 0 ? r->num_sets : 1)));
    for (int s = 0; s < r->num_sets; ++s) {
        d->sets[s] = REBLEND_set_s();
        d->sets[s].flag = static_cast<unsigned char>(r->sets[s].flag);
        d->sets[s].num_faces = r->sets[s].num_faces;
        d->sets[s].faces = DFO_copy_faces(r->sets[s].faces, r->sets[s].num_faces);
        d->total_faces += r->sets[s].num_faces;
    }
}

int ZY_MODL__check_reblend_feature(zy_tag_t feature, const ZY_MODL_reblend_face_s* r) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f) return kDfoNotFeature;
    if (!REBLEND_is_reblend_feature(f)) return kDfoNotReblend;
    if (!r) return kDfoNoRecord;
    return 0;
}

void ZY_MODL__init_reblend_face_record(ZY_MODL_reblend_face_s* r) {
    std::memset(r, 0, sizeof *r);
    std::snprintf(r->radius, sizeof r->radius, "0.25");
}

int ZY_MODL__read_reblend_feature(zy_tag_t feature, REBLEND_ui_data_s* d) {
    FEAT_record* f = CM_ask_object_of_eid(feature);
    if (!f) return kDfoNotFeature;
    if (!REBLEND_is_reblend_feature(f)) return kDfoNotReblend;
    return REBLEND_ask_blend_face_data(f, d) == 0 ? 0 : kDfoNotReblend;
}

ZY_API(cpe) int ZY_MODL_create_reblend_face(ZY_MODL_reblend_face_s* record, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_reblend_face");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != nullptr, 2);
    *feature = NULL_TAG;
    if (!record) return kDfoNoRecord;
    ZY_CHECK_ARG(dfo_reblend_record_ok(record), 1);
    return dfo_reblend_modify([&](REBLEND_ui_data_s& d) {
        ZY_MODL__init_reblend_host_data(&d);
        ZY_MODL__reblend_data_from_user(record, &d);
        int error = 0;
        tag_t made = 0;
        REBLEND_create(&d, &made, &error);
        if (error) return REBLEND_ERR_failed;
        *feature = made;
        return 0;
    });
}

ZY_API(cpe) int ZY_MODL_edit_reblend_face(zy_tag_t feature, ZY_MODL_reblend_face_s* record) {
    ZY_TRACE("ZY_MODL_edit_reblend_face");
    ZY_CHECK_INIT();
    if (const int rc = ZY_MODL__check_reblend_feature(feature, record)) return rc;
    ZY_CHECK_ARG(dfo_reblend_record_ok(record), 2);
    return dfo_reblend_modify([&](REBLEND_ui_data_s& d) {
        ZY_MODL__reblend_data_from_user(record, &d);
        int error = 0;
        REBLEND_edit(&d, CM_ask_object_of_eid(feature), &error);
        return error ? REBLEND_ERR_failed : 0;
    });
}

ZY_API(cpe) int ZY_MODL_ask_reblend_face(zy_tag_t feature, ZY_MODL_reblend_face_s* record) {
    ZY_TRACE("ZY_MODL_ask_reblend_face");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(record != nullptr, 2);
    ZY_MODL__init_reblend_face_record(record);
    ZY_TRY {
        REBLEND_ui_data_s d;
        if (const int rc = ZY_MODL__read_reblend_feature(feature, &d)) return rc;
        if (std::strlen(d.radius) >= sizeof record->radius) {  // edited since to a longer formula
            REBLEND_clean_ui_data(&d);
            return REBLEND_ERR_failed;
        }
        auto* sets = static_cast<ZY_MODL_reblend_face_set_s*>(
            SM_alloc(sizeof(ZY_MODL_reblend_face_set_s) * size_t(d.num_sets > 0 ? d.num_sets : 1)));
        for (int s = 0; s < d.num_sets; ++s) {
            sets[s].num_faces = d.sets[s].num_faces;
            sets[s].flag = static_cast<char>(d.sets[s].flag);
            sets[s].faces = dfo_hand_over(&d.sets[s].faces, d.sets[s].num_faces);
        }
        record->num_sets = d.num_sets;
        std::memcpy(record->radius, d.radius, std::strlen(d.radius) + 1);
        record->sets = sets;
        REBLEND_clean_ui_data(&d);
        return 0;
    }
    ZY_CATCH;
}
