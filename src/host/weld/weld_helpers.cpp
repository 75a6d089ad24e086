// The weld layer's helpers (weld_helpers.h).
#include "host/weld/weld_helpers.h"

#include <cstring>

#include "host/error/error.h"
#include "host/exp/exp.h"
#include "host/feat/feat.h"
#include "host/kernel/topology.h"
#include "host/topo/topo.h"
#include "host/vemo/vemo.h"
#include "host/weld/weld_feature.h"

namespace {

const char* const weld_set_names[WELD_set_type_bits] = {
    "SPOT",    "ARC_SPOT", "CLINCH",  "DOLLOP",  "WELDNUT",     "WELDSTUD", "SEAM",
    "BEAD",    "GROOVE",   "EDGE",    "PLUG",    "SLOT",        "STUD",     "TAPE",
    "ADHESIVE", "SEALER",  "HEM",     "MASTIC",  "SURFACE",     "DATUM_POINT", "MEASURE",
    "CUSTOM",  "GROOVE_EDGE", "COMBINED", "FILLET"};

int weld_frozen_of(tag_t weld, WELD_construction how, bool* frozen) {
    *frozen = false;
    if (!TAG_ask_pointer_of_tag(weld)) TRX::OM::ThrowDeletedTagError(weld, "Weld");
    if (!WELD_is_weld(weld)) return WELD_ERR_not_a_weld;
    *frozen = WELD_ask_construction(weld) == how && WELD_is_frozen(weld);
    return 0;
}

int weld_checked(tag_t weld) {
    if (!TAG_ask_pointer_of_tag(weld)) TRX::OM::ThrowDeletedTagError(weld, "Weld");
    return WELD_is_weld(weld) ? 0 : WELD_ERR_not_a_weld;
}

}  // namespace

const char* WELD_set_type_name_of_bit(int bit) {
    return bit >= 0 && bit < WELD_set_type_bits ? weld_set_names[bit] : nullptr;
}

int WELD__read_attribute(tag_t object, const char* title, int* type, TRX::Attr::Attr* value) {
    if (!TAG_ask_pointer_of_tag(object)) TRX::OM::ThrowDeletedTagError(object, "Object");
    TRX::Attr::Desc key;
    key.title = title;
    key.type = TRX::Attr::Any;
    TRX::Attr::Desc desc;
    if (!TRX::Attr::GetUserAttribute(object, key, value, &desc)) return ATTR_ERR_bad_value;
    *type = TRX::Attr::AttrToZyopType(value->type);
    if (value->reference) *type = 7;
    return 0;
}

int WELD__cycle_attributes(tag_t object, std::vector<std::string>* titles, std::vector<int>* types,
                           std::vector<TRX::Attr::Attr>* values) {
    if (!TAG_ask_pointer_of_tag(object)) TRX::OM::ThrowDeletedTagError(object, "Object");
    for (const TRX::Attr::Item& item : TRX::Attr::ListUserAttributes(object, TRX::Attr::Any)) {
        titles->push_back(item.desc.array ? TRX::Attr::EncodeArrayElementTitle(item.desc.title, item.desc.format,
                                                                               item.attr.index)
                                          : item.desc.title);
        types->push_back(item.attr.reference ? 7 : TRX::Attr::AttrToZyopType(item.attr.type));
        values->push_back(item.attr);
    }
    return 0;
}

int WELD__ask_feat_tag_from_fset(tag_t set, const char* name, std::vector<tag_t>* features) {
    features->clear();
    if (const int code = weld_checked(set)) return code;
    if (CM_ask_object_of_eid(set)->AskTypeName() == name) features->push_back(set);
    return 0;
}

int WELD__ask_transformation_matrix(tag_t feature, double matrix[16]) {
    if (!TAG_ask_pointer_of_tag(feature)) TRX::OM::ThrowDeletedTagError(feature, "LinkedFeature");
    const VEMO_link_s* link = VEMO_ask_link(feature);
    if (!link) return VEMO_ERR_not_a_link;
    std::memcpy(matrix, link->matrix, sizeof link->matrix);
    return 0;
}

int WELD__is_non_assoc_frozen_spot(tag_t weld, bool* frozen) { return weld_frozen_of(weld, weld_spot, frozen); }
int WELD__is_non_assoc_frozen_seam(tag_t weld, bool* frozen) { return weld_frozen_of(weld, weld_seam, frozen); }

int WELD__ask_feat_set_type(const char* name, int* type) {
    for (int b = 0; b < WELD_set_type_bits; ++b)
        if (std::strcmp(name, weld_set_names[b]) == 0) {
            *type = 1 << b;
            return 0;
        }
    return WELD_ERR_bad_type;
}

int WELD__ask_feat_set_string(int types, std::string* name) {
    if (types < 1 || types > WELD_all_set_types) return WELD_ERR_bad_type;
    name->clear();
    for (int b = 0; b < WELD_set_type_bits; ++b)
        if (types & (1 << b)) {
            if (!name->empty()) *name += "|";
            *name += weld_set_names[b];
        }
    return 0;
}

int WELD__ask_feat_type_of_set(tag_t weld, int* type) {
    if (const int code = weld_checked(weld)) return code;
    *type = WELD_ask_set_type(weld);
    return 0;
}

int WELD__ask_feat_type_of_set2(tag_t weld, int* feature_type) {
    if (const int code = weld_checked(weld)) return code;
    *feature_type = WELD_ask_feature_type(weld);
    return 0;
}

bool WELD__project_pt_normal_to_face(const double point[3], tag_t face, double foot[3]) {
    TOPO_entity e;
    if (!TAG_ask_pointer_of_tag(face)) TRX::OM::ThrowDeletedTagError(face, "Face");
    if (!TOPO_ask_face(face, &e)) TRX::OM::ThrowBadObjectError(face, "Face");
    const KN::FaceClosest c = KN::face_closest_point(e.topology, e.index, point, false, 1e-9);
    std::memcpy(foot, c.point, 3 * sizeof(double));
    return c.where == 1 || c.where == 3;
}

int WELD__get_exp_name_from_ref_attr(tag_t object, const char* title, char* name, tag_t* exp) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    if (!o) TRX::OM::ThrowDeletedTagError(object, "Object");
    TRX::Attr::Desc key;
    key.title = title;
    key.type = TRX::Attr::String;
    TRX::Attr::Attr a;
    if (!TRX::Attr::GetUserAttribute(object, key, &a) || !a.reference) return ATTR_ERR_bad_value;
    const tag_t found = EXP::find(o->OwningPart(), a.value.text);
    if (!found || a.value.text.size() > EXP_name_max) return EXP_ERR_not_found;
    std::memcpy(name, a.value.text.c_str(), a.value.text.size() + 1);
    *exp = found;
    return 0;
}
