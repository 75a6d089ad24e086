// Direct face operations: resize face, replace face and offset region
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
#include <cstring>
#include <string>

#include "host/feat/dfo.h"
#include "host/feat/feat.h"
#include "host/ki/ki.h"
#include "host/legacy/solids.h"
#include "host/sm/sm.h"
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
        auto* out = static_cast<ZY_MODL_dfo_region_s*>(SM_alloc(sizeof(ZY_MODL_dfo_region_s)));
        out->num_seed_faces = d.region.num_seed_faces;
        out->num_second_faces = d.region.num_second_faces;
        out->num_third_faces = d.region.num_third_faces;
        out->seed_faces = dfo_hand_over(&d.region.seed_faces, out->num_seed_faces);
        out->second_faces = dfo_hand_over(&d.region.second_faces, out->num_second_faces);
        out->third_faces = dfo_hand_over(&d.region.third_faces, out->num_third_faces);
        *offset = dfo_text_block(d.offset);
        *region = out;
        return 0;
    }
    ZY_CATCH;
}
