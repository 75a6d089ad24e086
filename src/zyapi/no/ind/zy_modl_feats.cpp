// Feature inquiry: type and names, body and objects, relatives, the
// features of a body, order and time stamps, the current feature and the
// feature tolerance, the faces and edges a feature made.
#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/feat/feat.h"
#include "host/feat/feat_kinds.h"
#include "host/feat/iset.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"
#include "host/undo/undo.h"
#include "host/rm/rm.h"
#include "zy_frame.h"
#include "zy_list_internal.h"
#include "zy_modl_feat_internal.h"
#include "zy_modl_topo_internal.h"
#include "zy_modl.h"
#include "zy_obj.h"

bool zy::is_feature(zy_tag_t tag) {
    int type = 0, subtype = 0;
    ZY_OBJ_ask_type_and_subtype(tag, &type, &subtype);  // its status is not looked at
    return type == FEAT_feature_type;
}

namespace {

// The feature record of a tag that passed the type check.
FEAT_record& record_of(zy_tag_t tag) {
    FEAT_record* f = zy_ask_feature_of_eid(tag);
    if (!f) ERROR_raise("zy_modl_feats", __LINE__, FEAT_ERR_not_a_feature, "tag %u is not a feature", tag);
    return *f;
}

// A copy for the caller from the host's persistent storage.
char* persistent_copy(const std::string& s) {
    char* out = static_cast<char*>(SM_alloc_persistent(s.size() + 1));
    std::memcpy(out, s.c_str(), s.size() + 1);
    return out;
}


// The name exports: the type check, then the host's name.
template <class Name>
int zy_modl_feats_ask_name(zy_tag_t feature, char** name, Name host_name) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(name != nullptr, 2);
    ZY_TRY {
        if (!zy::is_feature(feature)) return FEAT_ERR_not_a_feature;
        *name = persistent_copy(host_name(record_of(feature)));
        return 0;
    }
    ZY_CATCH;
}

// The host's record routine of the user-defined-feature name: nothing to
// record for features that belong to no user-defined feature.
void rm221(const zy_tag_t* feature, int record_type) {
    (void)feature;
    (void)record_type;
}

}  // namespace

ZY_API(cpe) int ZY_MODL_ask_feat_type(zy_tag_t feature, char** type) {
    ZY_TRACE("ZY_MODL_ask_feat_type");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_TRY {
        FEAT_record* f = zy_ask_feature_of_eid(feature);
        if (!f) return FEAT_ERR_not_a_feature;  // the host's own answer
        *type = SM_string_copy(f->AskTypeName().c_str());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_feat_name(zy_tag_t feature, char** name) {
    ZY_TRACE("ZY_MODL_ask_feat_name");
    return zy_modl_feats_ask_name(feature, name, [](const FEAT_record& f) {
        return zy::at_level(zy::Level::Earliest) ? FREC_ask_displayed_name(f) : FREC_ask_displayed_legacy_name(f);
    });
}

ZY_API(cp) int ZY_MODL_ask_proper_legacy_feat_name(zy_tag_t feature, char** name) {
    ZY_TRACE("ZY_MODL_ask_proper_legacy_feat_name");
    return zy_modl_feats_ask_name(feature, name, FREC_ask_proper_legacy_name);
}

ZY_API(cpe) int ZY_MODL_ask_feat_sysname(zy_tag_t feature, char** name) {
    ZY_TRACE("ZY_MODL_ask_feat_sysname");
    return zy_modl_feats_ask_name(feature, name, FREC_ask_proper_name);
}

ZY_API(c) int ZY_MODL_ask_feat_or_udf_sysname(zy_tag_t feature, char** name) {
    ZY_TRACE("ZY_MODL_ask_feat_or_udf_sysname");
    return zy_modl_feats_ask_name(feature, name, [&](const FEAT_record& f) {
        int error = 0;
        const int mark = UNDO_QV_set_mark(1, "ZY MODL ask udf sysname", &error);
        rm221(&feature, RM__record_type_codes[11]);
        std::string text = FREC_ask_proper_name(f);
        if (mark) UNDO_QV_undo_to_mark(mark, nullptr);
        if (mark) UNDO_QV_delete_mark(mark, nullptr);
        return text;
    });
}

ZY_API(cpe) int ZY_MODL_ask_feat_body(zy_tag_t feature, zy_tag_t* body) {
    ZY_TRACE("ZY_MODL_ask_feat_body");
    if (body) *body = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(body != nullptr, 2);
    ZY_TRY {
        if (!zy::is_feature(feature)) return FEAT_ERR_not_a_feature;
        FEAT_record& f = record_of(feature);
        // The body it lives on: its own, or the one it was combined with.
        if (uint64_t k = ES_solid_ask_brakken_tag(f.body)) *body = zirira(k);
        if (*body == NULL_TAG && OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(f.body))) *body = f.body;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_object_feat(zy_tag_t object, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_ask_object_feat");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_CHECK_ARG(feature != nullptr, 2);
    ZY_TRY {
        // A body's child feature is the feature that made it.
        if (FEAT_record* f = FEAT_ask_creator(object)) *feature = CM_ask_eid_of_object(f);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_feat_object(zy_tag_t feature, int* count, zy_tag_t** objects) {
    ZY_TRACE("ZY_MODL_ask_feat_object");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(objects != nullptr, 3);
    ZY_TRY {
        *count = 0;
        *objects = nullptr;
        FEAT_record* f = zy_ask_feature_of_eid(feature);
        if (!f) return FEAT_ERR_not_a_feature;
        // A feature is displayed by the body it makes.
        std::vector<tag_t> shown;
        if (f->sign == 0 && TAG_ask_pointer_of_tag(f->body)) shown.push_back(f->body);
        *objects = zy::make_tag_array(shown);
        *count = static_cast<int>(shown.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_feat_relatives(zy_tag_t feature, int* parent_count, zy_tag_t** parents,
                                           int* child_count, zy_tag_t** children) {
    ZY_TRACE("ZY_MODL_ask_feat_relatives");
    if (parent_count) *parent_count = 0;
    if (parents) *parents = nullptr;
    if (child_count) *child_count = 0;
    if (children) *children = nullptr;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(parent_count != nullptr, 2);
    ZY_CHECK_ARG(parents != nullptr, 3);
    ZY_CHECK_ARG(child_count != nullptr, 4);
    ZY_CHECK_ARG(children != nullptr, 5);
    ZY_TRY {
        if (!zy::is_feature(feature)) return FEAT_ERR_not_a_feature;
        FEAT_record& f = record_of(feature);
        // No transform instance sets exist, so the first list keeps every
        // entry.  The children are what a delete of the feature takes with
        // it, in the delete's order.
        std::vector<tag_t> p = FEAT_ask_parents(f), c = FEAT_ask_dependents({feature});
        c.erase(std::remove(c.begin(), c.end(), feature), c.end());
        *parents = zy::make_tag_array(p);
        *parent_count = static_cast<int>(p.size());
        *children = zy::make_tag_array(c);
        *child_count = static_cast<int>(c.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_body_features(zy_tag_t body, int* count, ZY_MODL_body_feature_node_t*** nodes) {
    ZY_TRACE("ZY_MODL_ask_body_features");
    if (count) *count = 0;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_CHECK_ARG(nodes != nullptr, 3);
    ZY_TRY {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(body);
        if (!o || !OM_cast<TRX::SolidBody>(o)) return FEAT_ERR_no_body_reference;
        // One node per feature on the body, in history order: its name and
        // the feature.
        std::vector<FEAT_record*> on;
        for (FEAT_record* f : FEAT_ask_features(o->OwningPart()))
            if (f->body == body) on.push_back(f);
        auto** array = static_cast<ZY_MODL_body_feature_node_t**>(
            SM_alloc(sizeof(ZY_MODL_body_feature_node_t*) * std::max<size_t>(on.size(), 1)));
        size_t made = 0;
        try {
            for (; made < on.size(); ++made) {
                auto* n = static_cast<ZY_MODL_body_feature_node_t*>(SM_alloc(sizeof(ZY_MODL_body_feature_node_t)));
                std::memset(n, 0, sizeof *n);
                array[made] = n;
                std::string name = FREC_ask_displayed_legacy_name(*on[made]);
                std::strncpy(n->name, name.c_str(), sizeof n->name - 1);
                n->tags = static_cast<zy_tag_t*>(SM_alloc(sizeof(zy_tag_t)));
                n->tags[0] = CM_ask_eid_of_object(on[made]);
                n->num_tags = 1;
            }
        } catch (...) {
            for (size_t i = 0; i < made; ++i) {
                SM_free(array[i]->tags);
                SM_free(array[i]);
            }
            SM_free(array);
            throw;
        }
        *nodes = array;
        *count = static_cast<int>(on.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_is_body_feature(zy_tag_t feature, bool* is_body_feature) {
    ZY_TRACE("ZY_MODL_is_body_feature");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(is_body_feature != nullptr, 2);
    ZY_TRY {
        FEAT_record* f = zy_ask_feature_of_eid(feature);
        if (!f) return FEAT_ERR_not_a_feature;
        *is_body_feature = OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(f->body)) != nullptr;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_current_feature(zy_tag_t part, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_ask_current_feature");
    if (feature) *feature = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature != nullptr, 2);
    ZY_TRY {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(part);
        if (!o || o->OwningPart() != part) return zy::arg_code(1);
        *feature = CM_ask_eid_of_object(CM_part_get_current_feature(part));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_set_current_feature(zy_tag_t feature) {
    ZY_TRACE("ZY_MODL_set_current_feature");
    ZY_CHECK_INIT();
    ZY_TRY { return FREC_make_current_feature(zy_ask_feature_of_eid(feature)); }
    ZY_CATCH;
}

namespace {
// The neighbour of a feature in history order (`step` -1 or +1), or 0.
int neighbour(zy_tag_t feature, zy_tag_t* out, int step) {
    if (out) *out = NULL_TAG;
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(out != nullptr, 2);
    ZY_TRY {
        FEAT_record* f = zy_ask_feature_of_eid(feature);
        if (!f) return FEAT_ERR_not_a_feature;
        std::vector<FEAT_record*> all = FEAT_ask_features(f->OwningPart());
        auto it = std::find(all.begin(), all.end(), f);
        long i = (it - all.begin()) + step;
        if (i >= 0 && i < static_cast<long>(all.size())) *out = all[static_cast<size_t>(i)]->Tag();
        return 0;
    }
    ZY_CATCH;
}
}  // namespace

ZY_API(cpe) int ZY_MODL_ask_next_feature(zy_tag_t feature, zy_tag_t* next) {
    ZY_TRACE("ZY_MODL_ask_next_feature");
    return neighbour(feature, next, +1);
}

ZY_API(cpe) int ZY_MODL_ask_previous_feature(zy_tag_t feature, zy_tag_t* previous) {
    ZY_TRACE("ZY_MODL_ask_previous_feature");
    return neighbour(feature, previous, -1);
}

ZY_API(cpe) int ZY_MODL_ask_time_stamp_of_feature(zy_tag_t feature, int* time_stamp) {
    ZY_TRACE("ZY_MODL_ask_time_stamp_of_feature");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(time_stamp != nullptr, 2);
    ZY_TRY {
        FEAT_record* f = zy_ask_feature_of_eid(feature);
        if (!f) return FEAT_ERR_not_a_feature;
        *time_stamp = f->time_stamp;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_sort_features(zy_tag_t feature1, zy_tag_t feature2, int* order) {
    ZY_TRACE("ZY_MODL_sort_features");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature1 != NULL_TAG, 1);
    ZY_CHECK_ARG(feature2 != NULL_TAG, 2);
    ZY_CHECK_ARG(order != nullptr, 3);
    ZY_TRY {
        const FEAT_record* a = CM_ask_object_of_eid(feature1);
        const FEAT_record* b = CM_ask_object_of_eid(feature2);
        if (!a || !b) return FEAT_ERR_not_a_feature;
        *order = FREC_sort_frecs(&a, &b);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MODL_ask_feat_tolerance(zy_tag_t feature, bool* has_tolerance, double* tolerance) {
    ZY_TRACE("ZY_MODL_ask_feat_tolerance");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(has_tolerance != nullptr, 2);
    ZY_CHECK_ARG(tolerance != nullptr, 3);
    ZY_TRY {
        if (!zy::is_feature(feature)) return FEAT_ERR_not_a_feature;
        MODL_ask_feat_tolerance(feature, has_tolerance, tolerance);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_MODL_set_feat_tolerance(zy_tag_t feature, double tolerance, bool update) {
    ZY_TRACE("ZY_MODL_set_feat_tolerance");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (!zy::is_feature(feature)) return FEAT_ERR_not_a_feature;
        MODL_set_feat_tolerance(feature, tolerance);
        if (update) return zy::update_model();
        return 0;
    }
    ZY_CATCH;
}

namespace {

// The faces one feature made on its body: in tag order at the current
// level, in the kernel's order at the earlier ones.
void get_faces_of_nested_feature(const FEAT_record& f, std::vector<zy_tag_t>* faces) {
    faces->clear();
    // A feature not yet added has only the faces of its tool body, which
    // lies in no body object: none of them has a tag.
    if (FREC_is_not_added_yet(f)) return;
    *faces = TOPO_ask_feature_faces(f.Tag());
    if (zy::at_level(zy::Level::Current)) std::sort(faces->begin(), faces->end());
}

}  // namespace

ZY_API(cpe) int ZY_MODL_ask_feat_faces(zy_tag_t feature, zy_list_p_t* faces) {
    ZY_TRACE("ZY_MODL_ask_feat_faces");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(faces != nullptr, 2);
    ZY_TRY {
        if (!zy::is_feature(feature)) return FEAT_ERR_not_a_feature;
        // An idle leading member's faces are its master's.
        FEAT_record& f = *ISET_builder_in_place_of(&record_of(feature));
        std::vector<zy_tag_t> found;
        if (zy::at_level(zy::Level::Current) && CF_is_a_control_frec(f)) {
            // The faces of every controlled feature on a body, ascending, each once.
            std::set<zy_tag_t> all;
            for (FEAT_record* c : CF_ask_controlled_frecs(f)) {
                c = ISET_builder_in_place_of(c);  // an idle leading member's faces are its master's
                if (!OM_cast<TRX::SolidBody>(TAG_ask_pointer_of_tag(c->body))) continue;
                std::vector<zy_tag_t> some;
                get_faces_of_nested_feature(*c, &some);
                all.insert(some.begin(), some.end());
            }
            found.assign(all.begin(), all.end());
        } else if (const FeatureKind* kind = FEAT_find_kind(f.type); kind && kind->faces) {
            // A feature that marks faces without making them (a surface region).
            found = kind->faces(f);
            if (zy::at_level(zy::Level::Current)) std::sort(found.begin(), found.end());
        } else {
            bool on_body = false;
            if (int rc = ZY_MODL_is_body_feature(feature, &on_body)) return rc;
            if (on_body) get_faces_of_nested_feature(f, &found);
        }
        *faces = zy::make_object_list(found);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_MODL_ask_feat_edges(zy_tag_t feature, zy_list_p_t* edges) {
    ZY_TRACE("ZY_MODL_ask_feat_edges");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(edges != nullptr, 2);
    zy_list_p_t faces = nullptr;
    if (int rc = ZY_MODL_ask_feat_faces(feature, &faces)) return rc;
    std::unique_ptr<zy_list_t, void (*)(zy_list_p_t)> held(faces, [](zy_list_p_t l) { zy::free_object_list(l); });
    ZY_TRY {
        std::vector<zy_tag_t> found;
        int status = 0;
        for (zy_list_p_t node = faces; node && node->item != NULL_TAG; node = node->next) {
            TOPO_entity face;
            if (!TOPO_ask_face(node->item, &face)) {
                status = zy::topo::ERR_no_kernel;
                break;
            }
            std::vector<zy_tag_t> some = zy::topo::edge_tags(face, KN::face_edges(face.topology, face.index));
            found.insert(found.end(), some.begin(), some.end());
        }
        // The edges met before a failure stay in the caller's list.
        *edges = zy::make_object_list(found);
        return status;
    }
    ZY_CATCH;
}
