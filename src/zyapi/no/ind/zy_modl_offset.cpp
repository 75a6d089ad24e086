// Offset features (zy_modl_offset.h): the list becomes a face collector of
// rules (the faces of each feature, one rule of the single faces), whose
// body the host's offset service changes.
#include <vector>

#include "host/feat/feat.h"
#include "host/feat/offset.h"
#include "host/part/part.h"
#include "host/rm/rm.h"
#include "host/so/collector.h"
#include "host/topo/topo.h"
#include "zy_frame.h"
#include "zy_modl_edit_mark.h"
#include "zy_modl_list.h"
#include "zy_modl_offset.h"

namespace {

constexpr int kCollectorType = 113;
constexpr int kFeatureType = 205;
constexpr int kFaceType = 70;
constexpr int kFaceSubtype = 2;

// The objects of the list, each a live object of the work part (else
// FEAT_ERR_bad_input), with their types and subtypes.
struct OffsetItem {
    tag_t tag = 0;
    int type = 0, subtype = 0;
};
std::vector<OffsetItem> offset_items(zy_list_p_t list) {
    std::vector<OffsetItem> out;
    for (zy_list_p_t n = list; n && n->item; n = n->next) {
        const TRX::OM::Object* o = TAG_ask_pointer_of_tag(n->item);
        if (!o || o->OwningPart() != CONTEXT_ask_work_part())
            ERROR_raise("zy_modl_offset", __LINE__, FEAT_ERR_bad_input, "object %u is gone or of another part",
                        unsigned(n->item));
        OffsetItem item;
        item.tag = n->item;
        RM_ask_entity_type_and_subtype(n->item, &item.type, &item.subtype);
        out.push_back(item);
    }
    return out;
}

// The offset of the collector's faces: their body (875033 when they give
// none), the feature's tag.
int offset_make(const char* distance, tag_t collector, zy_tag_t* feature) {
    const std::vector<tag_t> faces = SC_ask_faces(collector);
    const tag_t body = faces.empty() ? 0 : TOPO_ask_body_of(faces.front());
    if (!body) return OFFSET_ERR_bad_object;
    FEAT_record* f = nullptr;
    if (const int rc = OFFSET_create_frec(body, TRX::UString::FromUtf8(distance), collector, &f)) return rc;
    *feature = CM_ask_eid_of_object(f);
    return 0;
}

bool offset_face_rules_only(tag_t collector) {
    for (int type : SC_ask_rule_types(collector))
        if (SC_ask_rule_type_class(type) != 1) return false;
    return true;
}

}  // namespace

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_face_offset(char* distance, zy_list_p_t objects, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_face_offset");
    ZY_CHECK_ARG(distance != nullptr, 1);
    ZY_CHECK_ARG(feature != nullptr, 3);
    *feature = NULL_TAG;
    int count = 0;
    ZY_MODL_ask_list_count(objects, &count);
    if (count == 0) return 0;
    ZY_TRY {
        zy::EditMark mark("Create Offset Feature (Zyapi)");
        const std::vector<OffsetItem> items = offset_items(objects);
        tag_t collector = 0, owner = 0;
        std::vector<SC_rule_input> rules;
        SC_rule_input faces;
        faces.type = SC_rule_single_faces;
        int status = 0;
        for (const OffsetItem& item : items) {
            if (item.type == kCollectorType && items.size() == 1 && offset_face_rules_only(item.tag)) {
                collector = item.tag;
            } else if (item.type == kFeatureType) {
                SC_rule_input r;
                r.type = SC_rule_feature_faces;
                r.faces = {item.tag};
                rules.push_back(r);
            } else if (item.type == kFaceType && item.subtype == kFaceSubtype) {
                faces.faces.push_back(item.tag);
            } else {
                status = OFFSET_ERR_bad_object;  // the loop goes on, the first refusal stands
                continue;
            }
            if (!owner) owner = item.tag;
        }
        if (status) return mark.done(status);
        if (!collector) {
            if (!faces.faces.empty()) rules.push_back(faces);
            collector = SC_create_collector(owner, rules);
        }
        return mark.done(offset_make(distance, collector, feature));
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_INIT_CHECK int ZY_MODL_create_feature_offset(char* distance, zy_list_p_t features, zy_tag_t* feature) {
    ZY_TRACE("ZY_MODL_create_feature_offset");
    ZY_CHECK_ARG(distance != nullptr, 1);
    ZY_CHECK_ARG(feature != nullptr, 3);
    *feature = NULL_TAG;
    int count = 0;
    ZY_MODL_ask_list_count(features, &count);
    if (count == 0) return 0;
    ZY_TRY {
        zy::EditMark mark("Create Offset Feature(Zyapi)");
        std::vector<SC_rule_input> rules;
        tag_t last = 0;
        for (const OffsetItem& item : offset_items(features)) {
            if (item.type != kFeatureType)
                ERROR_raise("zy_modl_offset", __LINE__, OFFSET_ERR_bad_object, "object %u is no feature",
                            unsigned(item.tag));
            SC_rule_input r;
            r.type = SC_rule_feature_faces;
            r.faces = {item.tag};
            rules.push_back(r);
            last = item.tag;
        }
        return mark.done(offset_make(distance, SC_create_collector(last, rules), feature));
    }
    ZY_CATCH;
}
