// Machining features: creation, recognition, deletion, inquiry, the part's
// lists, the session's selected list and attributes.  Each export is a
// traced wrapper around an implementation whose name the prologue prints
// and the undo mark carries; every one checks its arguments, runs the
// manufacturing prologue, clears its outputs and runs its body in the
// undo-mark bracket (zy_fbm_bracket.h).  A feature handle that is not a
// live feature is refused (1345006) before it is read.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/cam/cam_session.h"
#include "host/cam/ring.h"
#include "host/rtenv/rtenv.h"
#include "host/fbm/fbm_geom.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/update/update.h"
#include "zy_cam.h"
#include "zy_cam_internal.h"
#include "zy_fbm_bracket.h"
#include "zy_frame.h"
#include "zy_mfm.h"

namespace {

constexpr int kMfmBad = CAM_ERR_bad_argument;
auto mfm_nothing = [] {};

template <class Clear, class Body>
int mfm_road(const char* name, const char* label, bool args_ok, Clear clear, Body body) {
    if (!args_ok) return kMfmBad;
    if (int code = zy::cam::prologue(name)) return code;
    clear();
    return zy::fbm::bracket(label, __FILE__, body);
}
template <class Clear, class Body>
int mfm_road(const char* name, bool args_ok, Clear clear, Body body) {
    return mfm_road(name, name, args_ok, clear, body);
}


// Host tags to the caller's handles; the host's array is freed.
void mfm_handles(tag_t* tags, int n, int* count, ZY_FBM_GEOM_feature_p_t** out) {
    *count = n;
    if (n > 0) {
        auto* arr = static_cast<ZY_FBM_GEOM_feature_p_t*>(SM_alloc_persistent(sizeof(void*) * static_cast<size_t>(n)));
        for (int i = 0; i < n; ++i) arr[i] = TAG_ask_pointer_of_tag(tags[i]);
        *out = arr;
    }
    SM_free(tags);
}

void mfm_handles(const std::vector<TRX::NCFEAT*>& list, int* count, ZY_FBM_GEOM_feature_p_t** out) {
    if (list.empty()) return;
    auto* arr = static_cast<ZY_FBM_GEOM_feature_p_t*>(SM_alloc_persistent(sizeof(void*) * list.size()));
    std::copy(list.begin(), list.end(), arr);
    *count = static_cast<int>(list.size());
    *out = arr;
}

bool mfm_texts_ok(char** texts, int n) {
    for (int i = 0; i < n; ++i)
        if (!texts[i]) return false;
    return true;
}

std::string mfm_upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The multi-type creations: the features of each type name in turn,
// gathered in a ring in a private pool that lives for the call.
using MfmMaker = void (*)(const char*, const tag_t*, int, const tag_t*, int, tag_t**, int*);
void mfm_multi_type(const char* pool_name, MfmMaker maker, int n, zy_tag_t* features, int m, char** types,
                    int* count, ZY_FBM_GEOM_feature_p_t** out) {
    struct Pool {
        CMEM_pool_s* pool;
        ~Pool() { CMEM_private_delete_pool(pool, __LINE__, __FILE__); }
    } p{CMEM_private_create_pool(8, pool_name, __LINE__, __FILE__)};
    RING_header_s* list = RING_create_in_pool_private(nullptr, 1, p.pool, __FILE__, __LINE__);
    RING_set_node_main_data_delfunc(list, nullptr);
    if (n >= 1 && m >= 1)
        for (int i = 0; i < m; ++i) {
            tag_t* tags = nullptr;
            int k = 0;
            maker(types[i], features, n, nullptr, 0, &tags, &k);
            for (int j = 0; j < k; ++j) RING_insert_after(list, RING_ask_last(list), TAG_ask_pointer_of_tag(tags[j]));
            if (k > 0) SM_free(tags);
        }
    *count = RING_ask_count(list);
    if (*count > 0) {
        auto* arr = static_cast<ZY_FBM_GEOM_feature_p_t*>(SM_alloc_persistent(sizeof(void*) * static_cast<size_t>(*count)));
        int i = 0;
        for (RING_member_s* r = RING_ask_first(list); r; r = RING_ask_next(r)) arr[i++] = RING_ask_node_data(r);
        *out = arr;
    }
}

using MfmSingle = void (*)(const char*, const tag_t*, int, const tag_t*, int, tag_t**, int*);
int mfm_single(const char* name, MfmSingle maker, int n, zy_tag_t* tags, int* count,
               ZY_FBM_GEOM_feature_p_t** out) {
    return mfm_road(
        name, tags && count && out,
        [&] {
            *count = 0;
            *out = nullptr;
        },
        [&] {
            tag_t* made = nullptr;
            int k = 0;
            maker(nullptr, tags, n, nullptr, 0, &made, &k);
            mfm_handles(made, k, count, out);
        });
}

int mfm_tagged_all(const char* name, void (*maker)(const char*, tag_t**, int*), int* count,
                   ZY_FBM_GEOM_feature_p_t** out) {
    return mfm_road(
        name, count && out,
        [&] {
            *count = 0;
            *out = nullptr;
        },
        [&] {
            tag_t* made = nullptr;
            int k = 0;
            maker(nullptr, &made, &k);
            mfm_handles(made, k, count, out);
        });
}

}  // namespace

// --- Creation, recognition and deletion ---------------------------------------------------

ZY_API(cp) int ZY_MFM_create_machining_feature(const char* type, int count, zy_tag_t* entities,
                                               ZY_FBM_GEOM_feature_p_t* feature) {
    ZY_TRACE("ZY_MFM_create_machining_feature");
    return mfm_road("ZY_MFM_create_machining_feature", type && entities && feature, mfm_nothing, [&] {
        std::vector<tag_t> list;
        for (int i = 0; i < count; ++i) list.push_back(entities[i]);
        *feature = MFM_create_a_machining_feature(type, list);
    });
}

ZY_API(cp) int ZY_MFM_create_machining_features_from_modeling_features(int count, zy_tag_t* features, int type_count,
                                                                       char** types, int* made,
                                                                       ZY_FBM_GEOM_feature_p_t** machining) {
    ZY_TRACE("ZY_MFM_create_machining_features_from_modeling_features");
    const char* me = "ZY_MFM_create_machining_features_from_QV_features";
    return mfm_road(
        me, features && types && made && machining && mfm_texts_ok(types, type_count),
        [&] {
            *made = 0;
            *machining = nullptr;
        },
        [&] {
            mfm_multi_type("Pool for allocating memory in ZY_MFM_create_machining_features_from_QV_features",
                           MFM_create_nc_features_from_qvfs, count, features, type_count, types, made, machining);
        });
}

ZY_API(cp) int ZY_MFM_create_machining_features_from_user_defined_features(int count, zy_tag_t* features,
                                                                           int type_count, char** types, int* made,
                                                                           ZY_FBM_GEOM_feature_p_t** machining) {
    ZY_TRACE("ZY_MFM_create_machining_features_from_user_defined_features");
    const char* me = "ZY_MFM_create_machining_features_from_UDFs";
    return mfm_road(
        me, features && types && made && machining && mfm_texts_ok(types, type_count),
        [&] {
            *made = 0;
            *machining = nullptr;
        },
        [&] {
            mfm_multi_type("Pool for allocating memory in ZY_MFM_create_machining_features_from_UDFs",
                           MFM_create_nc_features_from_udfs, count, features, type_count, types, made, machining);
        });
}

ZY_API(cp) int ZY_MFM_create_machining_features_from_recognized_features(int count, zy_tag_t* features, int* made,
                                                                         ZY_FBM_GEOM_feature_p_t** machining) {
    ZY_TRACE("ZY_MFM_create_machining_features_from_recognized_features");
    return mfm_single("ZY_MFM_create_machining_features_from_recognized_features",
                      MFM_create_nc_features_from_recognized_features, count, features, made, machining);
}

ZY_API(cp) int ZY_MFM_create_machining_features_from_tagged_edges(int count, zy_tag_t* edges, int* made,
                                                                  ZY_FBM_GEOM_feature_p_t** machining) {
    ZY_TRACE("ZY_MFM_create_machining_features_from_tagged_edges");
    return mfm_single("ZY_MFM_create_machining_features_from_tagged_edges", MFM_create_nc_features_from_tagged_edges,
                      count, edges, made, machining);
}

ZY_API(cp) int ZY_MFM_create_machining_features_from_tagged_faces(int count, zy_tag_t* faces, int* made,
                                                                  ZY_FBM_GEOM_feature_p_t** machining) {
    ZY_TRACE("ZY_MFM_create_machining_features_from_tagged_faces");
    return mfm_single("ZY_MFM_create_machining_features_from_tagged_faces", MFM_create_nc_features_from_tagged_faces,
                      count, faces, made, machining);
}

ZY_API(cp) int ZY_MFM_create_machining_features_from_tagged_arcs(int* made, ZY_FBM_GEOM_feature_p_t** machining) {
    ZY_TRACE("ZY_MFM_create_machining_features_from_tagged_arcs");
    return mfm_tagged_all("ZY_MFM_create_machining_features_from_tagged_arcs", MFM_create_nc_features_from_tagged_arcs,
                          made, machining);
}

ZY_API(cp) int ZY_MFM_create_machining_features_from_tagged_points(int* made, ZY_FBM_GEOM_feature_p_t** machining) {
    ZY_TRACE("ZY_MFM_create_machining_features_from_tagged_points");
    return mfm_tagged_all("ZY_MFM_create_machining_features_from_tagged_points",
                          MFM_create_nc_features_from_tagged_points, made, machining);
}

ZY_API(cp) int ZY_MFM_recognize_holes(zy_tag_t* tags, int count, char** names, int name_count,
                                      ZY_MFM_recognize_options_t* options, int* made,
                                      ZY_FBM_GEOM_feature_p_t** machining) {
    ZY_TRACE("ZY_MFM_recognize_holes");
    const bool ok = tags && made && machining && (name_count <= 0 || (names && mfm_texts_ok(names, name_count)));
    return mfm_road("ZY_MFM_ask_recognize_holes", ok, mfm_nothing, [&] {
        std::vector<tag_t> list(tags, tags + std::max(count, 0));
        std::vector<std::string> kinds;
        for (int i = 0; i < name_count; ++i) kinds.push_back(names[i]);
        std::vector<tag_t> found;
        MFM_recognize_holes(list, kinds, options, &found);
        *made = static_cast<int>(found.size());
        if (found.empty()) return;
        auto* arr = static_cast<ZY_FBM_GEOM_feature_p_t*>(SM_alloc_persistent(sizeof(void*) * found.size()));
        for (size_t i = 0; i < found.size(); ++i) arr[i] = TAG_ask_pointer_of_tag(found[i]);
        *machining = arr;
    });
}

ZY_API(cp) int ZY_MFM_ask_candidate_machining_feature_types(int count, zy_tag_t* features, int* type_count,
                                                            char*** types) {
    ZY_TRACE("ZY_MFM_ask_candidate_machining_feature_types");
    return mfm_road(
        "ZY_MFM_ask_candidate_machining_feature_types", features && type_count && types,
        [&] {
            *type_count = 0;
            *types = nullptr;
        },
        [&] {
            if (count <= 0) return;
            char** names1 = nullptr;
            char** names2 = nullptr;
            int k1 = 0, k2 = 0;
            struct Free {
                char*** names;
                int* k;
                ~Free() {
                    if (*k <= 0) return;
                    for (int i = 0; i < *k; ++i) SM_free((*names)[i]);
                    SM_free(*names);
                }
            } f1{&names1, &k1}, f2{&names2, &k2};
            MFM_ask_types_from_qvfs(features, count, nullptr, 0, true, &names1, &k1);
            MFM_ask_types_from_udfs(features, count, nullptr, 0, true, &names2, &k2);
            const int n = k1 + k2;
            if (n <= 0) return;
            auto* arr = static_cast<char**>(SM_alloc_persistent(sizeof(char*) * static_cast<size_t>(n)));
            for (int i = 0; i < k1; ++i) arr[i] = zy::fbm::copy_text(names1[i]);
            for (int i = 0; i < k2; ++i) arr[k1 + i] = zy::fbm::copy_text(names2[i]);
            *type_count = n;
            *types = arr;
        });
}

ZY_API(cp) int ZY_MFM_delete_machining_features(int count, ZY_FBM_GEOM_feature_p_t* features) {
    ZY_TRACE("ZY_MFM_delete_machining_features");
    return mfm_road("ZY_MFM_delete_machining_features", features != nullptr, mfm_nothing, [&] {
        // Every handle is checked before anything is logged.
        std::vector<tag_t> tags;
        for (int i = 0; i < count; ++i) tags.push_back(NCFEAT_checked(features[i])->Tag());
        if (zy::at_level(zy::Level::Current)) {
            for (tag_t t : tags) UPDATE_log_entity_to_delete(t);
        } else {
            // The previous level deletes through the tagging data of the
            // part's units, then updates.
            const int units = PART_ask_units(CONTEXT_ask_work_part());
            const char* dir = ENV_translate_variable(units == 0 ? "VRAX_CAM_TAGGING_METRIC_DIR"
                                                                : "VRAX_CAM_TAGGING_ENGLISH_DIR");
            (void)(std::string(dir ? dir : "") + "tagging.dat");
            for (tag_t t : tags)
                if (TAG_ask_pointer_of_tag(t)) OM_delete_object(t);
        }
        if (count > 0) UPDATE_do_update();
    });
}

// --- Inquiry ----------------------------------------------------------------------------

ZY_API(cp) int ZY_MFM_ask_feature_type(ZY_FBM_GEOM_feature_p_t feature, char** type) {
    ZY_TRACE("ZY_MFM_ask_feature_type");
    return mfm_road("ZY_MFM_ask_feature_type_of_machining_feature", feature && type, mfm_nothing,
                    [&] { *type = zy::fbm::copy_text(NCFEAT_checked(feature)->type_name); });
}

ZY_API(cp) int ZY_MFM_ask_feature_name(ZY_FBM_GEOM_feature_p_t feature, char** name) {
    ZY_TRACE("ZY_MFM_ask_feature_name");
    return mfm_road("ZY_MFM_ask_feature_name", feature && name, mfm_nothing, [&] {
        TRX::NCFEAT* f = NCFEAT_checked(feature);
        char buffer[133];
        std::strncpy(buffer, f->feature_name.c_str(), 132);
        buffer[132] = '\0';
        if (!buffer[0]) {
            std::strncpy(buffer, f->type_name.c_str(), 132);
            buffer[132] = '\0';
        }
        *name = zy::fbm::copy_text(buffer);
    });
}

ZY_API(cp) int ZY_MFM_set_feature_name(ZY_FBM_GEOM_feature_p_t feature, const char* name) {
    ZY_TRACE("ZY_MFM_set_feature_name");
    return mfm_road("ZY_MFM_override_feature_name", feature && name, mfm_nothing, [&] {
        TRX::NCFEAT* f = NCFEAT_checked(feature);
        // A name longer than the host's 132 characters is cut there.
        NCFEAT_set_name(f, std::string(name).substr(0, 132));
    });
}

ZY_API(cp) int ZY_MFM_ask_machined_status(ZY_FBM_GEOM_feature_p_t feature, zy_tag_t operation,
                                          ZY_MFM_machined_status_t* status) {
    ZY_TRACE("ZY_MFM_ask_machined_status");
    return mfm_road("ZY_MFM_ask_status_of_machining_feature", feature && status, mfm_nothing, [&] {
        int s = 0;
        MFM_ask_machined_status(NCFEAT_checked(feature), operation, &s);
        if (s >= -1 && s <= 2) *status = static_cast<ZY_MFM_machined_status_t>(s + 1);
    });
}

ZY_API(cp) int ZY_MFM_ask_source_type(ZY_FBM_GEOM_feature_p_t feature, ZY_MFM_source_type_t* source) {
    ZY_TRACE("ZY_MFM_ask_source_type");
    return mfm_road("ZY_MFM_ask_source_of_machining_feature", feature && source, mfm_nothing, [&] {
        TRX::NCFEAT* f = NCFEAT_checked(feature);
        if (!zy::at_level(zy::Level::Current)) {
            *source = static_cast<ZY_MFM_source_type_t>(MFM_ask_ncfeat_type(f));
            return;
        }
        const TRX::OM::ClassId c = f->GetClassId();
        using TRX::OM::IsSubClass;
        int s = 0;
        if (c == TRX::NCFEAT_user_defined::ThisClassId())
            s = 1;
        else if (IsSubClass(c, TRX::NCFEAT_standard::ThisClassId()))
            s = 2;
        else if (IsSubClass(c, TRX::NCFEAT_arc::ThisClassId()))
            s = 6;
        else if (IsSubClass(c, TRX::NCFEAT_point::ThisClassId()))
            s = 5;
        else if (IsSubClass(c, TRX::NCFEAT_edge::ThisClassId()))
            s = 3;
        else if (IsSubClass(c, TRX::NCFEAT_face::ThisClassId()))
            s = 4;
        else if (IsSubClass(c, TRX::NCFEAT_mfgftr::ThisClassId()))
            s = 7;
        *source = static_cast<ZY_MFM_source_type_t>(s);
    });
}

ZY_API(cp) int ZY_MFM_ask_geometry_groups(ZY_FBM_GEOM_feature_p_t feature, int* count, zy_tag_t** groups) {
    ZY_TRACE("ZY_MFM_ask_geometry_groups");
    return mfm_road(
        "ZY_MFM_ask_geometry_groups_of_machining_feature", feature && count && groups,
        [&] {
            *count = 0;
            *groups = nullptr;
        },
        [&] {
            std::vector<tag_t> live;
            for (tag_t g : NCFEAT_checked(feature)->groups)
                if (TAG_ask_pointer_of_tag(g)) live.push_back(g);
            if (live.empty()) return;
            auto* arr = static_cast<zy_tag_t*>(SM_alloc_persistent(sizeof(zy_tag_t) * live.size()));
            std::copy(live.begin(), live.end(), arr);
            *count = static_cast<int>(live.size());
            *groups = arr;
        });
}

ZY_API(cp) int ZY_MFM_ask_overridden_status(ZY_FBM_GEOM_feature_p_t feature, bool* overridden) {
    ZY_TRACE("ZY_MFM_ask_overridden_status");
    return mfm_road("ZY_MFM_ask_overridden_status_of_machining_feature", feature && overridden, mfm_nothing,
                    [&] { *overridden = !NCFEAT_ask_overridden(*NCFEAT_checked(feature)).empty(); });
}

ZY_API(cp) int ZY_MFM_ask_list_of_faces(ZY_FBM_GEOM_feature_p_t feature, int* count, zy_tag_t** faces) {
    ZY_TRACE("ZY_MFM_ask_list_of_faces");
    return mfm_road("ZY_MFM_ask_list_of_faces", feature && count && faces, mfm_nothing, [&] {
        std::vector<tag_t> list = NCFEAT_ask_faces(*NCFEAT_checked(feature));
        zy_tag_t* arr = nullptr;
        if (!list.empty()) {
            arr = static_cast<zy_tag_t*>(SM_alloc_persistent(sizeof(zy_tag_t) * list.size()));
            std::copy(list.begin(), list.end(), arr);
        }
        *count = static_cast<int>(list.size());
        *faces = arr;
    });
}

namespace {

// The part's machining features in the host's order (objects of type 111,
// subtype 14 that are machining features).
int mfm_features_of_part(zy_tag_t part, int* count, ZY_FBM_GEOM_feature_p_t** features) {
    return mfm_road(
        "ZY_MFM_ask_machining_features", part != 0 && count && features,
        [&] {
            *count = 0;
            *features = nullptr;
        },
        [&] {
            if (!ZY_CAM_is_tag_a_tag(part))
                ERROR_raise("zy_mfm", __LINE__, CAM_ERR_invalid_tag, "Integer %d is not a tag", part);
            const bool current = zy::at_level(zy::Level::Current);
            std::vector<TRX::NCFEAT*> kept;
            for (tag_t t = OM_ask_next_part_object(part, 0); t; t = OM_ask_next_part_object(part, t)) {
                TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
                if (!o || o->EntityType() != NCFEAT_type || o->EntitySubtype() != NCFEAT_subtype) continue;
                TRX::NCFEAT* f = OM_cast<TRX::NCFEAT>(o);
                if (!f || (!current && MFM_ask_ncfeat_type(f) == 0)) continue;
                kept.push_back(f);
            }
            mfm_handles(kept, count, features);
        });
}

std::string mfm_type_key(const std::string& s) { return zy::at_level(zy::Level::Current) ? s : mfm_upper(s); }

}  // namespace

ZY_API(cp) int ZY_MFM_ask_machining_features_of_part(zy_tag_t part, int* count, ZY_FBM_GEOM_feature_p_t** features) {
    ZY_TRACE("ZY_MFM_ask_machining_features_of_part");
    return mfm_features_of_part(part, count, features);
}

ZY_API(cp) int ZY_MFM_ask_machining_feature_types(zy_tag_t part, int* count, char*** types) {
    ZY_TRACE("ZY_MFM_ask_machining_feature_types");
    return mfm_road(
        "ZY_MFM_ask_list_of_machining_feature_types", part != 0 && count && types,
        [&] {
            *count = 0;
            *types = nullptr;
        },
        [&] {
            int n = 0;
            ZY_FBM_GEOM_feature_p_t* list = nullptr;
            if (int status = mfm_features_of_part(part, &n, &list))
                ERROR_raise("zy_mfm", __LINE__, status, "The part's machining features");
            std::vector<std::string> names, keys;
            for (int i = 0; i < n; ++i) {
                TRX::NCFEAT* f = NCFEAT_ask_live(list[i]);
                if (!f) continue;
                std::string key = mfm_type_key(f->type_name);
                if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
                keys.push_back(key);
                names.push_back(f->type_name);
            }
            SM_free(list);
            if (names.empty()) return;
            auto* arr = static_cast<char**>(SM_alloc_persistent(sizeof(char*) * names.size()));
            for (size_t i = 0; i < names.size(); ++i) arr[i] = zy::fbm::copy_text(names[i]);
            *count = static_cast<int>(names.size());
            *types = arr;
        });
}

ZY_API(cp) int ZY_MFM_ask_machining_features_of_type(zy_tag_t part, const char* type, int* count,
                                                     ZY_FBM_GEOM_feature_p_t** features) {
    ZY_TRACE("ZY_MFM_ask_machining_features_of_type");
    return mfm_road(
        "ZY_MFM_ask_machining_features_of_specified_feature_type", part != 0 && type && count && features,
        [&] {
            *count = 0;
            *features = nullptr;
        },
        [&] {
            const std::string target = mfm_upper(type);
            int n = 0;
            ZY_FBM_GEOM_feature_p_t* list = nullptr;
            if (int status = mfm_features_of_part(part, &n, &list))
                ERROR_raise("zy_mfm", __LINE__, status, "The part's machining features");
            std::vector<TRX::NCFEAT*> kept;
            for (int i = 0; i < n; ++i) {
                TRX::NCFEAT* f = NCFEAT_ask_live(list[i]);
                if (f && mfm_type_key(f->type_name) == target) kept.push_back(f);
            }
            SM_free(list);
            mfm_handles(kept, count, features);
        });
}

// --- The selected list ------------------------------------------------------------------

ZY_API(cp) int ZY_MFM_has_selected_fea_list(bool* has) {
    ZY_TRACE("ZY_MFM_has_selected_fea_list");
    return mfm_road("ZY_MFM_has_selected_fea_list", has != nullptr, mfm_nothing,
                    [&] { *has = MFM_has_selected_fea_list(); });
}

ZY_API(cp) int ZY_MFM_clean_selected_fea_list(void) {
    ZY_TRACE("ZY_MFM_clean_selected_fea_list");
    return mfm_road("ZY_MFM_clear_selected_fea_list", true, mfm_nothing, [] { MFM_clean_selected_fea_list(); });
}

ZY_API(cp) int ZY_MFM_set_selected_fea_list(ZY_FBM_GEOM_feature_p_t* features, int count) {
    ZY_TRACE("ZY_MFM_set_selected_fea_list");
    return mfm_road("ZY_MFM_set_selected_fea_list", count <= 0 || features, mfm_nothing, [&] {
        if (count <= 0) return;
        std::vector<tag_t> tags;
        for (int i = 0; i < count; ++i) tags.push_back(NCFEAT_checked(features[i])->Tag());
        MFM_set_selected_fea_list(tags.data(), count);
    });
}

ZY_API(cp) int ZY_MFM_ask_selected_fea_list(ZY_FBM_GEOM_feature_p_t** features, int* count) {
    ZY_TRACE("ZY_MFM_ask_selected_fea_list");
    return mfm_road(
        "ZY_MFM_ask_selected_fea_list", features && count,
        [&] {
            *features = nullptr;
            *count = 0;
        },
        [&] {
            tag_t* tags = nullptr;
            int n = 0;
            MFM_ask_selected_fea_list(&tags, &n);
            mfm_handles(tags, n, count, features);
        });
}

// --- Attributes --------------------------------------------------------------------------

namespace {

const TRX::Cam::Attribute* mfm_attribute(const void* feature, const char* name) {
    return std::as_const(*NCFEAT_checked(feature)).FindAttribute(name);
}

// Own value and value in effect of one kind.
template <class T, class Take>
int mfm_ask_value(const char* label, const void* feature, const char* name, T* own, T* value, int kind, T zero,
                  Take take) {
    return mfm_road(label, feature && name && own && value, mfm_nothing, [&] {
        const TRX::Cam::Attribute* a = mfm_attribute(feature, name);
        if (!a) return;
        T local = zero;
        if (a->kind == kind && a->own.has) take(a->own, &local);
        *own = local;
        *value = local;
        if (a->kind == kind && a->overridable && a->override_value.has) take(a->override_value, value);
    });
}

int mfm_set_override(const char* name, const char* label, const void* feature, const char* attribute, int kind,
                     const TRX::Cam::Value& v) {
    return mfm_road(name, label, feature && attribute, mfm_nothing, [&] {
        TRX::NCFEAT* f = NCFEAT_checked(feature);
        if (TRX::Cam::Attribute* a = f->FindAttribute(attribute)) NCFEAT_set_override(f, a, kind, v);
    });
}

int mfm_set_qv(const char* name, const void* feature, const char* attribute, int kind, const TRX::Cam::Value& v) {
    return mfm_road(name, feature && attribute, mfm_nothing,
                    [&] { NCFEAT_set_attribute(NCFEAT_checked(feature), attribute, 1, kind, v); });
}


}  // namespace

ZY_API(cp) int ZY_MFM_ask_attributes(ZY_FBM_GEOM_feature_p_t feature, int* count, char*** names) {
    ZY_TRACE("ZY_MFM_ask_attributes");
    return mfm_road("ZY_MFM_ask_attributes", feature && count && names, [&] { *count = 0; }, [&] {
        const TRX::NCFEAT* f = NCFEAT_checked(feature);
        const TRX::Cam::AttributeList& list = f->attributes;
        if (list.empty()) return;
        auto* arr = static_cast<char**>(SM_alloc_persistent(sizeof(char*) * list.size()));
        for (size_t i = 0; i < list.size(); ++i) arr[i] = zy::fbm::copy_text(list[i].name);
        *count = static_cast<int>(list.size());
        *names = arr;
    });
}

ZY_API(cp) int ZY_MFM_ask_attribute_type(ZY_FBM_GEOM_feature_p_t feature, const char* name,
                                         ZY_FBM_GEOM_crit_type_t* type) {
    ZY_TRACE("ZY_MFM_ask_attribute_type");
    return mfm_road("ZY_MFM_ask_attribute_type", feature && name && type, [&] { *type = ZY_FBM_GEOM_CRIT_TYPE_NONE; },
                    [&] {
                        if (const TRX::Cam::Attribute* a = mfm_attribute(feature, name))
                            *type = static_cast<ZY_FBM_GEOM_crit_type_t>(zy::fbm::crit_type_of_kind(a->kind));
                    });
}

ZY_API(cp) int ZY_MFM_ask_logical_value_of_attribute(ZY_FBM_GEOM_feature_p_t feature, const char* name, bool* own,
                                                     bool* value) {
    ZY_TRACE("ZY_MFM_ask_logical_value_of_attribute");
    return mfm_ask_value("ZY_MFM_ask_logical_values_of_attribute", feature, name, own, value, TRX::Cam::value_logical,
                         false, [](const TRX::Cam::Value& v, bool* out) { *out = v.logical; });
}

ZY_API(cp) int ZY_MFM_ask_integer_value_of_attribute(ZY_FBM_GEOM_feature_p_t feature, const char* name, int* own,
                                                     int* value) {
    ZY_TRACE("ZY_MFM_ask_integer_value_of_attribute");
    return mfm_ask_value("ZY_MFM_ask_integer_values_of_attribute", feature, name, own, value, TRX::Cam::value_integer,
                         0, [](const TRX::Cam::Value& v, int* out) { *out = v.integer; });
}

ZY_API(cp) int ZY_MFM_ask_double_value_of_attribute(ZY_FBM_GEOM_feature_p_t feature, const char* name, double* own,
                                                    double* value) {
    ZY_TRACE("ZY_MFM_ask_double_value_of_attribute");
    return mfm_ask_value("ZY_MFM_ask_double_values_of_attribute", feature, name, own, value, TRX::Cam::value_double,
                         0.0, [](const TRX::Cam::Value& v, double* out) { *out = v.real; });
}

ZY_API(cp) int ZY_MFM_ask_string_value_of_attribute(ZY_FBM_GEOM_feature_p_t feature, const char* name, char** own,
                                                    char** value) {
    ZY_TRACE("ZY_MFM_ask_string_value_of_attribute");
    return mfm_road("ZY_MFM_ask_string_values_of_attribute", feature && name && own && value, mfm_nothing, [&] {
        const TRX::Cam::Attribute* a = mfm_attribute(feature, name);
        if (!a) return;
        const bool string = a->kind == TRX::Cam::value_string;
        const std::string mine = string && a->own.has ? a->own.text : std::string();
        const bool over = string && a->overridable && a->override_value.has;
        char* o = zy::fbm::copy_text(mine);
        *own = o;
        *value = zy::fbm::copy_text(over ? a->override_value.text : mine);
    });
}

ZY_API(cp) int ZY_MFM_set_logical_value_of_attribute(ZY_FBM_GEOM_feature_p_t feature, const char* name,
                                                     unsigned char value) {
    ZY_TRACE("ZY_MFM_set_logical_value_of_attribute");
    TRX::Cam::Value v;
    v.logical = value == 1;
    return mfm_set_override("ZY_MFM_override_logical_value_of_attribute", "ZY_MFM_overide_logical_value_of_attribute",
                            feature, name, TRX::Cam::value_logical, v);
}

ZY_API(cp) int ZY_MFM_set_integer_value_of_attribute(ZY_FBM_GEOM_feature_p_t feature, const char* name, int value) {
    ZY_TRACE("ZY_MFM_set_integer_value_of_attribute");
    TRX::Cam::Value v;
    v.integer = value;
    return mfm_set_override("ZY_MFM_override_integer_value_of_attribute", "ZY_MFM_overide_integer_value_of_attribute",
                            feature, name, TRX::Cam::value_integer, v);
}

ZY_API(cp) int ZY_MFM_set_double_value_of_attribute(ZY_FBM_GEOM_feature_p_t feature, const char* name, double value) {
    ZY_TRACE("ZY_MFM_set_double_value_of_attribute");
    TRX::Cam::Value v;
    v.real = value;
    return mfm_set_override("ZY_MFM_override_double_value_of_attribute", "ZY_MFM_overide_double_value_of_attribute",
                            feature, name, TRX::Cam::value_double, v);
}

ZY_API(cp) int ZY_MFM_set_string_value_of_attribute(ZY_FBM_GEOM_feature_p_t feature, const char* name,
                                                    const char* value) {
    ZY_TRACE("ZY_MFM_set_string_value_of_attribute");
    if (!value) return kMfmBad;
    TRX::Cam::Value v;
    v.text = value;
    return mfm_set_override("ZY_MFM_override_string_value_of_attribute", "ZY_MFM_overide_string_value_of_attribute",
                            feature, name, TRX::Cam::value_string, v);
}

ZY_API(cp) int ZY_MFM_set_int_qv_attribute(ZY_FBM_GEOM_feature_p_t feature, const char* name, int value) {
    ZY_TRACE("ZY_MFM_set_int_qv_attribute");
    TRX::Cam::Value v;
    v.integer = value;
    return mfm_set_qv("ZY_MFM_set_int_qv_attribute", feature, name, TRX::Cam::value_integer, v);
}

ZY_API(cp) int ZY_MFM_set_double_qv_attribute(ZY_FBM_GEOM_feature_p_t feature, const char* name, double value) {
    ZY_TRACE("ZY_MFM_set_double_qv_attribute");
    TRX::Cam::Value v;
    v.real = value;
    return mfm_set_qv("ZY_MFM_set_double_qv_attribute", feature, name, TRX::Cam::value_double, v);
}

ZY_API(cp) int ZY_MFM_set_string_qv_attribute(ZY_FBM_GEOM_feature_p_t feature, const char* name, const char* value) {
    ZY_TRACE("ZY_MFM_set_string_qv_attribute");
    if (!feature || !name || !value) return kMfmBad;
    TRX::Cam::Value v;
    v.text = value;
    return mfm_set_qv("ZY_MFM_set_string_qv_attribute", feature, name, TRX::Cam::value_string, v);
}
