// Feature-based machining geometry: its feature name and features, their
// entities and accessibility vectors, criteria and classification.  Every
// export checks its arguments, runs the manufacturing prologue, clears its
// outputs and runs its body in the undo-mark bracket (zy_fbm_bracket.h).
#include <cstring>
#include <string>
#include <vector>

#include "host/cam/cam_session.h"
#include "host/fbm/fbm_geom.h"
#include "host/sm/sm.h"
#include "zy_cam.h"
#include "zy_cam_internal.h"
#include "zy_fbm.h"
#include "zy_fbm_bracket.h"
#include "zy_frame.h"

namespace {

constexpr int kFbmBad = CAM_ERR_bad_argument;

// The tag test alone: 1345006 "Integer %d is not a tag".
void fbm_tag_test(tag_t geometry) {
    if (!ZY_CAM_is_tag_a_tag(geometry))
        ERROR_raise("zy_fbm_geom", __LINE__, CAM_ERR_invalid_tag, "Integer %d is not a tag", geometry);
}
// The full object-class check.
void fbm_full_check(tag_t geometry) { ZY_CAM__ask_object_of_tag(geometry, TRX::FBM_geom::ThisClassId(), "FBM_geom"); }


// Features as handles (the objects of the tags), in an array of the caller.
void fbm_handles(const tag_t* tags, int n, int* count, ZY_FBM_GEOM_feature_p_t** out) {
    if (n <= 0) return;
    auto* arr = static_cast<ZY_FBM_GEOM_feature_p_t*>(SM_alloc_persistent(sizeof(void*) * static_cast<size_t>(n)));
    for (int i = 0; i < n; ++i) arr[i] = TAG_ask_pointer_of_tag(tags[i]);
    *count = n;
    *out = arr;
}

char** fbm_names(const std::vector<std::string>& names) {
    auto* arr = static_cast<char**>(SM_alloc_persistent(sizeof(char*) * names.size()));
    for (size_t i = 0; i < names.size(); ++i) arr[i] = zy::fbm::copy_text(names[i]);
    return arr;
}

// The road of every export: argument check, prologue, outputs cleared,
// then the body in the bracket.
template <class Clear, class Body>
int fbm_road(const char* name, bool args_ok, Clear clear, Body body) {
    if (!args_ok) return kFbmBad;
    if (int code = zy::cam::prologue(name)) return code;
    clear();
    return zy::fbm::bracket(name, __FILE__, body);
}
auto fbm_nothing = [] {};

// --- Criteria ---------------------------------------------------------------------


// The host value kind of a criterion on the first representative feature;
// -1 for none.
int fbm_value_kind(tag_t geometry, const char* name) {
    int n = 0;
    ZY_FBM_GEOM_feature_p_t* reps = nullptr;
    ZY_FBM_GEOM_ask_representative_features(geometry, &n, &reps);
    int kind = -1;
    if (n > 0) {
        const TRX::NCFEAT* f = NCFEAT_ask_live(reps[0]);
        const TRX::Cam::Attribute* a = f ? f->FindAttribute(name) : nullptr;
        if (a) kind = a->kind;
    }
    SM_free(reps);
    return kind;
}

// The value of a criterion on a feature, of one kind.
bool fbm_criterion(const void* feature, const char* name, int kind, TRX::Cam::Value* v) {
    const TRX::NCFEAT* f = NCFEAT_checked(feature);
    const TRX::Cam::Attribute* a = f->FindAttribute(name);
    return a && TRX::Cam::AttributeValue(*a, kind, v);
}

template <class T, class Take>
int fbm_ask_criterion(const char* export_name, tag_t geometry, const void* feature, const char* name, T* value,
                      T zero, int kind, Take take) {
    return fbm_road(export_name, geometry != 0 && feature && name && value, [&] { *value = zero; }, [&] {
        fbm_tag_test(geometry);
        TRX::Cam::Value v;
        if (fbm_criterion(feature, name, kind, &v)) take(v, value);
    });
}

// The set of a classification by number (from 1); null for none.
RING_header_s* fbm_classified_set(void* classification, int n) {
    if (!classification) return nullptr;
    FBM_geom_check_supergroup(classification);
    auto* ring = static_cast<RING_header_s*>(classification);
    if (n < 1 || n > RING_ask_count(ring)) return nullptr;
    RING_member_s* m = RING_ask_first(ring);
    for (int i = 1; m && i < n; ++i) m = RING_ask_next(m);
    return m ? RING_ask_node_subring(m) : nullptr;
}

template <class T, class Take>
int fbm_ask_classified(const char* export_name, tag_t geometry, const char* name, void* classification, int n,
                       T* value, T zero, int kind, Take take) {
    return fbm_road(export_name, geometry != 0 && name && value, [&] { *value = zero; }, [&] {
        fbm_full_check(geometry);
        RING_header_s* set = fbm_classified_set(classification, n);
        if (!set) return;
        if (fbm_value_kind(geometry, name) != kind) return;
        TRX::Cam::Value v;
        if (FBM_geom_ask_attr_value(geometry, set, name, kind, &v)) take(v, value);
    });
}

}  // namespace

// --- The geometry --------------------------------------------------------------------

ZY_API(cp) int ZY_FBM_GEOM_create(const char* type_name, const char* subtype_name, zy_tag_t parent,
                                  zy_tag_t* geometry) {
    ZY_TRACE("ZY_FBM_GEOM_create");
    const bool ok = type_name && *type_name && subtype_name && *subtype_name && geometry;
    return fbm_road("ZY_FBM_GEOM_create", ok, fbm_nothing,
                    [&] { *geometry = ZY_CAM__create_from_template(type_name, subtype_name, parent); });
}

ZY_API(cpe) int ZY_FBM_GEOM_ask_feature_name(zy_tag_t geometry, char** name) {
    ZY_TRACE("ZY_FBM_GEOM_ask_feature_name");
    return fbm_road("ZY_FBM_GEOM_ask_feature_name", geometry != 0 && name, fbm_nothing, [&] {
        fbm_full_check(geometry);
        auto* buffer = static_cast<char*>(SM_alloc_persistent(100));
        std::string n = FBM_geom_ask_feature_name(geometry);
        std::strncpy(buffer, n.c_str(), 99);
        buffer[99] = '\0';
        char* copy = zy::fbm::copy_text(buffer);
        SM_free(buffer);
        *name = copy;
    });
}

ZY_API(cpe) int ZY_FBM_GEOM_set_feature_name(zy_tag_t geometry, const char* name) {
    ZY_TRACE("ZY_FBM_GEOM_set_feature_name");
    return fbm_road("ZY_FBM_GEOM_set_feature_name", geometry != 0 && name, fbm_nothing, [&] {
        fbm_full_check(geometry);
        FBM_geom_set_feature_name(geometry, name);
        FBM_geom_create_nc_features(geometry);
    });
}

ZY_API(cpe) int ZY_FBM_GEOM_ask_list_of_feature_names(zy_tag_t geometry, int* count, char*** names) {
    ZY_TRACE("ZY_FBM_GEOM_ask_list_of_feature_names");
    const char* me = "ZY_FBM_GEOM_ask_list_of_feature_names";
    return fbm_road(
        me, geometry != 0 && count && names,
        [&] {
            *count = 0;
            *names = nullptr;
        },
        [&] {
            fbm_tag_test(geometry);
            struct Pool {
                CMEM_pool_s* pool;
                ~Pool() { CMEM_private_delete_pool(pool, __LINE__, __FILE__); }
            } p{CMEM_private_create_pool(8, "ZY_FBM_GEOM_ask_list_of_feature_names", __LINE__, __FILE__)};
            fbm_full_check(geometry);
            int n = 0;
            char** host = nullptr;
            FBM_geom_get_list_of_nc_feature_names(geometry, p.pool, &n, &host);
            if (n > 0) {
                auto* arr = static_cast<char**>(SM_alloc_persistent(sizeof(char*) * static_cast<size_t>(n)));
                for (int i = 0; i < n; ++i) arr[i] = zy::fbm::copy_text(host[i]);
                *count = n;
                *names = arr;
            }
        });
}

ZY_API(cpe) int ZY_FBM_GEOM_ask_features(zy_tag_t geometry, int* count, ZY_FBM_GEOM_feature_p_t** features) {
    ZY_TRACE("ZY_FBM_GEOM_ask_features");
    return fbm_road(
        "ZY_FBM_GEOM_ask_features", geometry != 0 && count && features,
        [&] {
            *count = 0;
            *features = nullptr;
        },
        [&] {
            fbm_full_check(geometry);
            int n = 0;
            tag_t* tags = nullptr;
            FBM_geom_ask_list_of_nc_features(geometry, &n, &tags);
            struct Free {
                tag_t* t;
                ~Free() { SM_free(t); }
            } f{tags};
            fbm_handles(tags, n, count, features);
        });
}

ZY_API(cpe) int ZY_FBM_GEOM_ask_representative_features(zy_tag_t geometry, int* count,
                                                        ZY_FBM_GEOM_feature_p_t** features) {
    ZY_TRACE("ZY_FBM_GEOM_ask_representative_features");
    return fbm_road(
        "ZY_FBM_GEOM_ask_representative_features", geometry != 0 && count && features,
        [&] {
            *count = 0;
            *features = nullptr;
        },
        [&] {
            fbm_full_check(geometry);
            const int n = FBM_geom_ask_representative_count(geometry);
            if (n <= 0) return;
            auto* tags = static_cast<tag_t*>(SM_alloc_persistent(sizeof(tag_t) * static_cast<size_t>(n)));
            struct Free {
                tag_t* t;
                ~Free() { SM_free(t); }
            } f{tags};
            FBM_geom_ask_representatives(geometry, tags);
            fbm_handles(tags, n, count, features);
        });
}

ZY_API(cpe) int ZY_FBM_GEOM_remove_feature(zy_tag_t geometry, ZY_FBM_GEOM_feature_p_t feature) {
    ZY_TRACE("ZY_FBM_GEOM_remove_feature");
    return fbm_road("ZY_FBM_GEOM_remove_feature", geometry != 0 && feature, fbm_nothing, [&] {
        fbm_full_check(geometry);
        TRX::NCFEAT* f = NCFEAT_checked(feature);
        if (zy::at_level(zy::Level::Current))
            FBM_geom_remove_feature(geometry, f->Tag());
        else
            FBM_geom_remove_nc_feature(geometry, f);
    });
}

ZY_API(cpe) int ZY_FBM_GEOM_ask_feature_entities(zy_tag_t geometry, ZY_FBM_GEOM_feature_p_t feature, int* count,
                                                 zy_tag_t** entities) {
    ZY_TRACE("ZY_FBM_GEOM_ask_feature_entities");
    return fbm_road(
        "ZY_FBM_GEOM_ask_feature_entities", geometry != 0 && feature && count && entities,
        [&] {
            *count = 0;
            *entities = nullptr;
        },
        [&] {
            fbm_full_check(geometry);
            std::vector<tag_t> tags = NCFEAT_ask_entities(*NCFEAT_checked(feature));
            if (tags.empty()) return;
            auto* arr = static_cast<zy_tag_t*>(SM_alloc_persistent(sizeof(zy_tag_t) * tags.size()));
            std::copy(tags.begin(), tags.end(), arr);
            *count = static_cast<int>(tags.size());
            *entities = arr;
        });
}

// --- Accessibility vectors: data kind 3 of the geometry, by feature -----------------------

namespace {
constexpr int kFbmAccessKind = 3;

// The earliest level checks the geometry by the tag test and does nothing.
bool fbm_access_inert() { return zy::at_level(zy::Level::Earliest); }
}  // namespace

ZY_API(cpe) int ZY_FBM_GEOM_ask_accessibility_vectors(zy_tag_t geometry, ZY_FBM_GEOM_feature_p_t feature, int* count,
                                                      int32_t** entries) {
    ZY_TRACE("ZY_FBM_GEOM_ask_accessibility_vectors");
    const bool inert = fbm_access_inert();
    const bool ok = geometry != 0 && (inert || feature) && count && entries;
    return fbm_road(
        "ZY_FBM_GEOM_ask_accessibility_vectors", ok,
        [&] {
            *count = 0;
            *entries = nullptr;
        },
        [&] {
            if (inert) return fbm_tag_test(geometry);
            fbm_full_check(geometry);
            const tag_t f = NCFEAT_checked(feature)->Tag();
            FBM_geom_data* data = FBM_geom_ask_fbm_geom_data(geometry);
            const int n = data->Count(geometry, f, kFbmAccessKind);
            *count = n;
            if (n <= 0) return;
            *entries = static_cast<int32_t*>(SM_alloc_persistent(sizeof(int32_t) * static_cast<size_t>(n)));
            data->Fill(geometry, f, kFbmAccessKind, *entries);
        });
}

ZY_API(cpe) int ZY_FBM_GEOM_set_accessibility_vectors(zy_tag_t geometry, ZY_FBM_GEOM_feature_p_t feature, int count,
                                                      const int32_t* entries) {
    ZY_TRACE("ZY_FBM_GEOM_set_accessibility_vectors");
    const bool inert = fbm_access_inert();
    // Entries are read only when there are some.
    const bool ok = geometry != 0 && (inert || feature) && (inert || count <= 0 || entries);
    return fbm_road("ZY_FBM_GEOM_set_accessibility_vectors", ok, fbm_nothing, [&] {
        if (inert) return fbm_tag_test(geometry);
        fbm_full_check(geometry);
        const tag_t f = NCFEAT_checked(feature)->Tag();
        FBM_geom_ask_fbm_geom_data(geometry)->Set(geometry, f, kFbmAccessKind, entries, count);
    });
}

ZY_API(cpe) int ZY_FBM_GEOM_remove_accessibility_vectors(zy_tag_t geometry, ZY_FBM_GEOM_feature_p_t feature) {
    ZY_TRACE("ZY_FBM_GEOM_remove_accessibility_vectors");
    const bool inert = fbm_access_inert();
    return fbm_road("ZY_FBM_GEOM_remove_accessibility_vectors", geometry != 0 && (inert || feature), fbm_nothing,
                    [&] {
                        if (inert) return fbm_tag_test(geometry);
                        fbm_full_check(geometry);
                        const tag_t f = NCFEAT_checked(feature)->Tag();
                        FBM_geom_ask_fbm_geom_data(geometry)->Remove(geometry, f, kFbmAccessKind);
                    });
}

// --- Criteria ------------------------------------------------------------------------------

ZY_API(cpe) int ZY_FBM_GEOM_ask_available_criteria(zy_tag_t geometry, int* count, char*** names) {
    ZY_TRACE("ZY_FBM_GEOM_ask_available_criteria");
    return fbm_road(
        "ZY_FBM_GEOM_ask_available_criteria", geometry != 0 && count && names,
        [&] {
            *count = 0;
            *names = nullptr;
        },
        [&] {
            fbm_full_check(geometry);
            std::vector<std::string> list;
            for (const TRX::Cam::Attribute& a : FBM_geom_get_list_of_criteria(geometry)) list.push_back(a.name);
            if (list.empty()) return;
            *count = static_cast<int>(list.size());
            *names = fbm_names(list);
        });
}

ZY_API(cpe) int ZY_FBM_GEOM_ask_used_criteria(zy_tag_t geometry, int* count, char*** names) {
    ZY_TRACE("ZY_FBM_GEOM_ask_used_criteria");
    return fbm_road(
        "ZY_FBM_GEOM_ask_used_criteria", geometry != 0 && count && names,
        [&] {
            *count = 0;
            *names = nullptr;
        },
        [&] {
            fbm_full_check(geometry);
            std::vector<std::string> list = FBM_geom_get_classification_criteria(geometry);
            if (list.empty()) return;
            char** arr = fbm_names(list);
            *count = static_cast<int>(list.size());
            *names = arr;
        });
}

ZY_API(cpe) int ZY_FBM_GEOM_ask_type_of_criterion(zy_tag_t geometry, const char* name, ZY_FBM_GEOM_crit_type_t* type) {
    ZY_TRACE("ZY_FBM_GEOM_ask_type_of_criterion");
    return fbm_road("ZY_FBM_GEOM_ask_type_of_criterion", geometry != 0 && name && type,
                    [&] { *type = ZY_FBM_GEOM_CRIT_TYPE_NONE; },
                    [&] {
                        fbm_tag_test(geometry);
                        *type = static_cast<ZY_FBM_GEOM_crit_type_t>(zy::fbm::crit_type_of_kind(fbm_value_kind(geometry, name)));
                    });
}

ZY_API(cpe) int ZY_FBM_GEOM_ask_logical_of_criteria(zy_tag_t geometry, ZY_FBM_GEOM_feature_p_t feature,
                                                    const char* name, bool* value) {
    ZY_TRACE("ZY_FBM_GEOM_ask_logical_of_criteria");
    return fbm_ask_criterion("ZY_FBM_GEOM_ask_logical_of_criteria", geometry, feature, name, value, false,
                             TRX::Cam::value_logical, [](const TRX::Cam::Value& v, bool* out) { *out = v.logical; });
}

ZY_API(cpe) int ZY_FBM_GEOM_ask_integer_of_criteria(zy_tag_t geometry, ZY_FBM_GEOM_feature_p_t feature,
                                                    const char* name, int* value) {
    ZY_TRACE("ZY_FBM_GEOM_ask_integer_of_criteria");
    return fbm_ask_criterion("ZY_FBM_GEOM_ask_integer_of_criteria", geometry, feature, name, value, 0,
                             TRX::Cam::value_integer, [](const TRX::Cam::Value& v, int* out) { *out = v.integer; });
}

ZY_API(cpe) int ZY_FBM_GEOM_ask_double_of_criteria(zy_tag_t geometry, ZY_FBM_GEOM_feature_p_t feature,
                                                   const char* name, double* value) {
    ZY_TRACE("ZY_FBM_GEOM_ask_double_of_criteria");
    return fbm_ask_criterion("ZY_FBM_GEOM_ask_double_of_criteria", geometry, feature, name, value, 0.0,
                             TRX::Cam::value_double, [](const TRX::Cam::Value& v, double* out) { *out = v.real; });
}

ZY_API(cpe) int ZY_FBM_GEOM_ask_string_of_criteria(zy_tag_t geometry, ZY_FBM_GEOM_feature_p_t feature,
                                                   const char* name, char** value) {
    ZY_TRACE("ZY_FBM_GEOM_ask_string_of_criteria");
    return fbm_ask_criterion("ZY_FBM_GEOM_ask_string_of_criteria", geometry, feature, name, value,
                             static_cast<char*>(nullptr), TRX::Cam::value_string,
                             [](const TRX::Cam::Value& v, char** out) { *out = zy::fbm::copy_text(v.text); });
}

ZY_API(cpe) int ZY_FBM_GEOM_classify_by_criteria(zy_tag_t geometry, int count, char** names, int* set_count,
                                                 ZY_FBM_GEOM_classified_crit_t* classification) {
    ZY_TRACE("ZY_FBM_GEOM_classify_by_criteria");
    bool ok = geometry != 0 && set_count && classification && (count <= 0 || names);
    for (int i = 0; ok && i < count; ++i) ok = names[i] != nullptr;
    return fbm_road(
        "ZY_FBM_GEOM_classify_by_criteria", ok,
        [&] {
            *set_count = 0;
            *classification = nullptr;
        },
        [&] {
            fbm_full_check(geometry);
            std::vector<std::string> list;
            for (int i = 0; i < count; ++i) list.push_back(names[i]);
            FBM_geom_set_classification_attributes(geometry, list);
            CMEM_pool_s* pool =
                CMEM_private_create_pool(8, " Pool for allocating the ZY_FBM_GEOM_classified_crit_t", __LINE__, __FILE__);
            RING_header_s* ring = nullptr;
            try {
                ring = FBM_geom_create_a_supergroup(geometry, pool);
                FBM_geom_classify(geometry, ring);
            } catch (...) {
                // The classification is not handed out: its pool goes.
                if (ring)
                    FBM_geom_delete_supergroup(geometry, ring);
                else
                    CMEM_private_delete_pool(pool, __LINE__, __FILE__);
                throw;
            }
            *set_count = RING_ask_count(ring);
            *classification = ring;
            FBM_geom_set_classification_attributes(geometry, {});
        });
}

ZY_API(cpe) int ZY_FBM_GEOM_set_classified_features(zy_tag_t geometry, ZY_FBM_GEOM_classified_crit_t classification,
                                                    int set) {
    ZY_TRACE("ZY_FBM_GEOM_set_classified_features");
    return fbm_road("ZY_FBM_GEOM_set_classified_features", geometry != 0, fbm_nothing, [&] {
        fbm_full_check(geometry);
        RING_header_s* s = fbm_classified_set(classification, set);
        if (!s) return;
        int k = 0;
        char** names = nullptr;
        FBM_geom_ask_attributes(geometry, s, &k, &names);
        std::vector<std::string> list;
        for (int i = 0; i < k; ++i) list.push_back(names[i]);
        for (int i = 0; i < k; ++i) SM_free(names[i]);
        SM_free(names);
        if (k > 0) FBM_geom_set_classification_attributes(geometry, list);
        FBM_geom_set_nc_features_from_group(geometry, s, 0);
    });
}

ZY_API(cpe) int ZY_FBM_GEOM_free_classified_set_list(zy_tag_t geometry, ZY_FBM_GEOM_classified_crit_t classification) {
    ZY_TRACE("ZY_FBM_GEOM_free_classified_set_list");
    return fbm_road("ZY_FBM_GEOM_free_classified_set_list", geometry != 0, fbm_nothing, [&] {
        fbm_full_check(geometry);
        if (!classification) return;
        FBM_geom_delete_supergroup(geometry, static_cast<RING_header_s*>(classification));
    });
}

ZY_API(cpe) int ZY_FBM_GEOM_ask_int_value_of_classified_crit(zy_tag_t geometry, const char* name,
                                                             ZY_FBM_GEOM_classified_crit_t classification, int set,
                                                             int* value) {
    ZY_TRACE("ZY_FBM_GEOM_ask_int_value_of_classified_crit");
    return fbm_ask_classified("ZY_FBM_GEOM_ask_int_value_of_classified_crit", geometry, name, classification, set,
                              value, 0, TRX::Cam::value_integer,
                              [](const TRX::Cam::Value& v, int* out) { *out = v.integer; });
}

ZY_API(cpe) int ZY_FBM_GEOM_ask_double_value_of_classified_crit(zy_tag_t geometry, const char* name,
                                                                ZY_FBM_GEOM_classified_crit_t classification, int set,
                                                                double* value) {
    ZY_TRACE("ZY_FBM_GEOM_ask_double_value_of_classified_crit");
    return fbm_ask_classified("ZY_FBM_GEOM_ask_double_value_of_classified_crit", geometry, name, classification, set,
                              value, 0.0, TRX::Cam::value_double,
                              [](const TRX::Cam::Value& v, double* out) { *out = v.real; });
}

ZY_API(cpe) int ZY_FBM_GEOM_ask_string_value_of_classified_crit(zy_tag_t geometry, const char* name,
                                                                ZY_FBM_GEOM_classified_crit_t classification, int set,
                                                                char** value) {
    ZY_TRACE("ZY_FBM_GEOM_ask_string_value_of_classified_crit");
    return fbm_ask_classified("ZY_FBM_GEOM_ask_string_value_of_classified_crit", geometry, name, classification, set,
                              value, static_cast<char*>(nullptr), TRX::Cam::value_string,
                              [](const TRX::Cam::Value& v, char** out) { *out = zy::fbm::copy_text(v.text); });
}

ZY_API(cpe) int ZY_FBM_GEOM_ask_logical_value_of_classified_crit(zy_tag_t geometry, const char* name,
                                                                 ZY_FBM_GEOM_classified_crit_t classification, int set,
                                                                 bool* value) {
    ZY_TRACE("ZY_FBM_GEOM_ask_logical_value_of_classified_crit");
    return fbm_ask_classified("ZY_FBM_GEOM_ask_logical_value_of_classified_crit", geometry, name, classification, set,
                              value, false, TRX::Cam::value_logical,
                              [](const TRX::Cam::Value& v, bool* out) { *out = v.logical; });
}
