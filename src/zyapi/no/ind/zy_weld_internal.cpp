// The weld layer's helpers (include/zy_weld.h): each checks initialisation
// and its arguments, calls one function of the weld layer
// (host/weld/weld_helpers.h) and returns its status.  No trace hooks.
// "Last wins" groups make every check of the group and return the code of
// the last that failed.
#include <cstring>
#include <string>
#include <vector>

#include "host/exp/exp.h"
#include "host/part/part.h"
#include "host/sm/sm.h"
#include "host/topo/topo.h"
#include "host/weld/process_aid.h"
#include "host/weld/weld_feature.h"
#include "host/weld/weld_helpers.h"
#include "zy_core.h"
#include "zy_frame.h"
#include "zy_list_internal.h"
#include "zy_process_aid.h"
#include "zy_weld.h"
#include "zy_weld_record.h"

namespace {

// The code of the last failing check of a group, 0 when none failed.
int weld_last_wins(std::initializer_list<std::pair<bool, int>> checks) {
    int code = 0;
    for (const auto& c : checks)
        if (!c.first) code = zy::arg_code(c.second);
    return code;
}

// The string copied into interface memory for the host, released after
// `call`; the allocation's code when it cannot be made.
template <typename F>
int weld_with_copy(const char* text, F call) {
    int status = 0;
    const size_t n = std::strlen(text) + 1;
    char* copy = static_cast<char*>(ZY_allocate_memory(static_cast<unsigned>(n), &status));
    if (!copy) return status != 0 ? status : zy::arg_code(2);
    std::memcpy(copy, text, n);
    struct Free {
        char* p;
        ~Free() { ZY_free(p); }
    } release{copy};
    return call(copy);
}

// A host attribute value as the public union (strings allocated).
ZY_ATTR_value_u_t weld_public_value(const TRX::Attr::Attr& a) {
    ZY_ATTR_value_u_t v;
    std::memset(&v, 0, sizeof v);
    switch (a.type) {
        case TRX::Attr::Integer: v.integer = a.value.integer; break;
        case TRX::Attr::Real: v.real = a.value.real; break;
        case TRX::Attr::IntPair:
            v.int_pair[0] = a.value.pair[0];
            v.int_pair[1] = a.value.pair[1];
            break;
        case TRX::Attr::String: v.string = SM_string_copy(a.value.text.c_str()); break;
        default: break;
    }
    return v;
}

int weld_connected_parts(zy_tag_t weld, ZY_WELD_conn_parts_info_t* info) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(info != nullptr, 2);
    ZY_CHECK_ARG(weld != NULL_TAG, 1);
    ZY_TRY { return zy::weld_connected_parts_record(weld, info); }
    ZY_CATCH;
}

int weld_frozen(zy_tag_t weld, uint8_t* frozen, int (*test)(tag_t, bool*)) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(weld != NULL_TAG, 1);
    ZY_CHECK_ARG(frozen != nullptr, 2);
    ZY_TRY {
        bool is = false;
        const int code = test(weld, &is);
        *frozen = is ? 1 : 0;
        return code;
    }
    ZY_CATCH;
}

int weld_in_part(zy_tag_t part, int type, zy_list_p_t* welds, bool by_feature_type) {
    ZY_CHECK_INIT();
    if (by_feature_type)
        ZY_CHECK_ARG(type >= 0 && type < WELD_feature_type_count, 2);
    else
        ZY_CHECK_ARG(type >= 1 && type <= WELD_all_set_types, 2);
    ZY_CHECK_ARG(part != NULL_TAG, 1);
    ZY_CHECK_ARG(welds != nullptr, 3);
    ZY_TRY {
        std::vector<tag_t> found;
        const int code = by_feature_type ? WELD_locate_welds2(part, type, &found) : WELD_locate_welds(part, type, &found);
        if (code) return code;
        *welds = zy::make_object_list(found);
        return 0;
    }
    ZY_CATCH;
}

}  // namespace

ZY_API(cpe) ZY_NO_WRAPPER int ZY_WELD__read_attribute(zy_tag_t object, const char* title, int* type,
                                                      ZY_ATTR_value_u_t* value) {
    ZY_CLAIM("ZY_WELD__read_attribute");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(value != nullptr, 4);
    if (const int code = weld_last_wins({{object != NULL_TAG, 1}, {title != nullptr, 2}, {type != nullptr, 3}}))
        return code;
    ZY_TRY {
        return weld_with_copy(title, [&](const char* copy) {
            TRX::Attr::Attr a;
            int t = 0;
            if (const int code = WELD__read_attribute(object, copy, &t, &a)) return code;
            *type = t;
            *value = weld_public_value(a);
            return 0;
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_WELD__cycle_attributes(zy_tag_t object, int* count, int** types, char*** titles,
                                                        ZY_ATTR_value_u_t** values) {
    ::zy::TraceScope zy_claim_("ZY_WELD__cycle_attributes", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(values != nullptr, 5);
    if (const int code = weld_last_wins(
            {{object != NULL_TAG, 1}, {count != nullptr, 2}, {types != nullptr, 3}, {titles != nullptr, 4}}))
        return code;
    ZY_TRY {
        std::vector<std::string> t;
        std::vector<int> ty;
        std::vector<TRX::Attr::Attr> v;
        if (const int code = WELD__cycle_attributes(object, &t, &ty, &v)) return code;
        *count = static_cast<int>(t.size());
        *types = nullptr;
        *titles = nullptr;
        *values = nullptr;
        if (t.empty()) return 0;
        *types = static_cast<int*>(SM_alloc(ty.size() * sizeof(int)));
        *titles = static_cast<char**>(SM_alloc(t.size() * sizeof(char*)));
        *values = static_cast<ZY_ATTR_value_u_t*>(SM_alloc(v.size() * sizeof(ZY_ATTR_value_u_t)));
        for (size_t i = 0; i < t.size(); ++i) {
            (*types)[i] = ty[i];
            (*titles)[i] = SM_string_copy(t[i].c_str());
            (*values)[i] = weld_public_value(v[i]);
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_WELD__ask_weld_faces(zy_tag_t weld, zy_tag_t* body, int* n_sides, int** n_faces,
                                                      zy_tag_t*** faces) {
    ::zy::TraceScope zy_claim_("ZY_WELD__ask_weld_faces", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(faces != nullptr, 5);
    if (const int code = weld_last_wins(
            {{weld != NULL_TAG, 1}, {body != nullptr, 2}, {n_sides != nullptr, 3}, {n_faces != nullptr, 4}}))
        return code;
    ZY_TRY {
        if (!TAG_ask_pointer_of_tag(weld)) TRX::OM::ThrowDeletedTagError(weld, "Weld");
        if (!WELD_is_weld(weld)) return WELD_ERR_not_a_weld;
        const std::vector<tag_t> sides[2] = {WELD_ask_faces(weld, 0), WELD_ask_faces(weld, 1)};
        const std::vector<tag_t> bodies = WELD_ask_bodies(weld);
        *body = bodies.empty() ? NULL_TAG : bodies.front();
        *n_sides = 2;
        *n_faces = static_cast<int*>(SM_alloc(2 * sizeof(int)));
        *faces = static_cast<zy_tag_t**>(SM_alloc(2 * sizeof(zy_tag_t*)));
        for (int s = 0; s < 2; ++s) {
            (*n_faces)[s] = static_cast<int>(sides[s].size());
            (*faces)[s] = zy::make_tag_array(sides[s]);
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_WELD__ask_transformation_matrix(zy_tag_t feature, double matrix[ZY_WELD_MATRIX_SIZE]) {
    ::zy::TraceScope zy_claim_("ZY_WELD__ask_transformation_matrix", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(matrix != nullptr, 2);
    ZY_CHECK_ARG(feature != NULL_TAG, 1);
    ZY_TRY {
        double m[ZY_WELD_MATRIX_SIZE];
        if (const int code = WELD__ask_transformation_matrix(feature, m)) return code;
        std::memcpy(matrix, m, sizeof m);
        return 0;
    }
    ZY_CATCH;
}

// The earliest level's helper: the object is checked before anything else
// (1105004, the host not called), then the outputs.
ZY_API(e) ZY_NO_WRAPPER int ZY_WELD__get_exp_name_from_ref_attr(zy_tag_t object, const char* title,
                                                                char exp_name[ZY_WELD_EXP_NAME_SIZE],
                                                                zy_tag_t* exp) {
    ::zy::TraceScope zy_claim_("ZY_WELD__get_exp_name_from_ref_attr", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_CHECK_ARG(title != nullptr, 2);
    ZY_CHECK_ARG(exp_name != nullptr, 3);
    ZY_CHECK_ARG(exp != nullptr, 4);
    ZY_TRY {
        char name[ZY_WELD_EXP_NAME_SIZE];
        tag_t t = NULL_TAG;
        if (const int code = WELD__get_exp_name_from_ref_attr(object, title, name, &t)) return code;
        std::memcpy(exp_name, name, std::strlen(name) + 1);
        *exp = t;
        return 0;
    }
    ZY_CATCH;
}

static_assert(ZY_WELD_EXP_NAME_SIZE == EXP_name_max + 1, "room for the longest expression name");

ZY_API(cpe) ZY_NO_WRAPPER int ZY_WELD__search_string(char** strings, int count, int* index, char** string) {
    ::zy::TraceScope zy_claim_("ZY_WELD__search_string", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count >= 1, 2);
    ZY_CHECK_ARG(strings != nullptr, 1);
    // The index and the string are read through their pointers.
    ZY_CHECK_ARG(index != nullptr, 3);
    ZY_CHECK_ARG(string != nullptr, 4);
    ZY_TRY {
        std::vector<std::string> texts;
        for (int i = 0; i < count; ++i) texts.emplace_back(strings[i] ? strings[i] : "");
        std::string found;
        if (const int code = PROCESS_AID__search_string(texts, index, *string, &found)) return code;
        if (!*string) *string = SM_string_copy(found.c_str());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_WELD__ask_feat_tag_from_fset(zy_tag_t set, const char* name, int* count,
                                                              zy_tag_t** features) {
    ZY_CLAIM("ZY_WELD__ask_feat_tag_from_fset");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(features != nullptr, 4);
    if (const int code = weld_last_wins({{set != NULL_TAG, 1}, {name != nullptr, 2}, {count != nullptr, 3}}))
        return code;
    ZY_TRY {
        return weld_with_copy(name, [&](const char* copy) {
            std::vector<tag_t> found;
            if (const int code = WELD__ask_feat_tag_from_fset(set, copy, &found)) return code;
            *features = zy::make_tag_array(found);
            *count = static_cast<int>(found.size());
            return 0;
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_WELD__ask_groove_edge_connected_parts(zy_tag_t weld, ZY_WELD_conn_parts_info_t* info) {
    ::zy::TraceScope zy_claim_("ZY_WELD__ask_groove_edge_connected_parts", false);
    return weld_connected_parts(weld, info);
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_WELD__tape_get_connected_parts(zy_tag_t weld, ZY_WELD_conn_parts_info_t* info) {
    ::zy::TraceScope zy_claim_("ZY_WELD__tape_get_connected_parts", false);
    return weld_connected_parts(weld, info);
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_WELD__ask_spot_seam_connected_parts(zy_tag_t weld, ZY_WELD_conn_parts_info_t* info) {
    ::zy::TraceScope zy_claim_("ZY_WELD__ask_spot_seam_connected_parts", false);
    return weld_connected_parts(weld, info);
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_WELD__get_tape_faces(zy_tag_t weld, zy_list_p_t* first, zy_list_p_t* second) {
    ::zy::TraceScope zy_claim_("ZY_WELD__get_tape_faces", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(second != nullptr, 3);
    if (const int code = weld_last_wins({{weld != NULL_TAG, 1}, {first != nullptr, 2}})) return code;
    ZY_TRY {
        if (!TAG_ask_pointer_of_tag(weld)) TRX::OM::ThrowDeletedTagError(weld, "Weld");
        if (!WELD_is_weld(weld)) return WELD_ERR_not_a_weld;
        const std::vector<tag_t> a = WELD_ask_faces(weld, 0), b = WELD_ask_faces(weld, 1);
        *first = zy::make_object_list(a);
        *second = zy::make_object_list(b);
        return 0;
    }
    ZY_CATCH;
}

// The result is 0 whatever the host did with a part it could not show.
ZY_API(cpe) ZY_NO_WRAPPER ZY_FIXED_CODE int ZY_WELD__set_displayed_part_quiet(zy_tag_t part) {
    ::zy::TraceScope zy_claim_("ZY_WELD__set_displayed_part_quiet", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(part != NULL_TAG, 1);
    ZY_TRY {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(part);
        if (!o) TRX::OM::ThrowDeletedTagError(part, "Part");
        if (!OM_cast<TRX::Part>(o)) TRX::OM::ThrowBadObjectError(part, "Part");
        PART_set_displayed_part(part);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_WELD__is_non_assoc_frozen_spot(zy_tag_t weld, uint8_t* frozen) {
    ::zy::TraceScope zy_claim_("ZY_WELD__is_non_assoc_frozen_spot", false);
    return weld_frozen(weld, frozen, WELD__is_non_assoc_frozen_spot);
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_WELD__is_non_assoc_frozen_seam(zy_tag_t weld, uint8_t* frozen) {
    ::zy::TraceScope zy_claim_("ZY_WELD__is_non_assoc_frozen_seam", false);
    return weld_frozen(weld, frozen, WELD__is_non_assoc_frozen_seam);
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_WELD__ask_feat_set_type(const char* name, ZY_WELD_types_t* type) {
    ::zy::TraceScope zy_claim_("ZY_WELD__ask_feat_set_type", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(name != nullptr, 1);
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_TRY {
        int t = 0;
        if (const int code = WELD__ask_feat_set_type(name, &t)) return code;
        *type = static_cast<ZY_WELD_types_t>(t);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_WELD__ask_feat_set_string(ZY_WELD_types_t types, char** name) {
    ::zy::TraceScope zy_claim_("ZY_WELD__ask_feat_set_string", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(static_cast<int>(types) >= 1, 1);
    ZY_CHECK_ARG(name != nullptr, 2);
    ZY_TRY {
        std::string text;
        if (const int code = WELD__ask_feat_set_string(static_cast<int>(types), &text)) return code;
        *name = SM_string_copy(text.c_str());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_WELD__ask_feat_type_of_set(zy_tag_t weld, ZY_WELD_types_t* type) {
    ::zy::TraceScope zy_claim_("ZY_WELD__ask_feat_type_of_set", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(weld != NULL_TAG, 1);
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_TRY {
        int t = 0;
        if (const int code = WELD__ask_feat_type_of_set(weld, &t)) return code;
        *type = static_cast<ZY_WELD_types_t>(t);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_WELD__ask_feat_type_of_set2(zy_tag_t weld, ZY_WELD_feature_types_t* type) {
    ::zy::TraceScope zy_claim_("ZY_WELD__ask_feat_type_of_set2", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(weld != NULL_TAG, 1);
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_TRY {
        int t = 0;
        if (const int code = WELD__ask_feat_type_of_set2(weld, &t)) return code;
        *type = t;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_WELD__ask_welds_in_part(zy_tag_t part, ZY_WELD_types_t types, zy_list_p_t* welds) {
    ZY_CLAIM("ZY_WELD__ask_welds_in_part");
    return weld_in_part(part, static_cast<int>(types), welds, false);
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_WELD__ask_welds_in_part2(zy_tag_t part, ZY_WELD_feature_types_t type,
                                                         zy_list_p_t* welds) {
    ZY_CLAIM("ZY_WELD__ask_welds_in_part2");
    return weld_in_part(part, type, welds, true);
}

// The process aids' helper of the same name answers.
ZY_API(cpe) ZY_NO_WRAPPER int ZY_WELD__ask_all_parts_in_assem(zy_tag_t** parts, int* count) {
    ::zy::TraceScope zy_claim_("ZY_WELD__ask_all_parts_in_assem", false);
    return ZY_PROCESS_AID__ask_all_parts_in_assem(parts, count);
}

// A host exception is caught here too and its code returned.
ZY_API(cpe) ZY_NO_WRAPPER int ZY_WELD__project_pt_normal_to_face(const double point[3], zy_tag_t face, double foot[3],
                                                                 uint8_t* on_face) {
    ::zy::TraceScope zy_claim_("ZY_WELD__project_pt_normal_to_face", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(point != nullptr, 1);
    ZY_CHECK_ARG(face != NULL_TAG, 2);
    ZY_CHECK_ARG(foot != nullptr, 3);
    ZY_CHECK_ARG(on_face != nullptr, 4);
    ZY_TRY {
        double at[3];
        const bool on = WELD__project_pt_normal_to_face(point, face, at);
        std::memcpy(foot, at, sizeof at);
        *on_face = on ? 1 : 0;
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_WELD__get_sewn_sheets(zy_tag_t weld, zy_tag_t sheets[ZY_WELD_SEWN_SHEETS]) {
    ::zy::TraceScope zy_claim_("ZY_WELD__get_sewn_sheets", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(weld != NULL_TAG, 1);
    ZY_CHECK_ARG(sheets != nullptr, 2);
    ZY_TRY {
        if (!TAG_ask_pointer_of_tag(weld)) TRX::OM::ThrowDeletedTagError(weld, "Weld");
        if (!WELD_is_weld(weld)) return WELD_ERR_not_a_weld;
        zy_tag_t out[ZY_WELD_SEWN_SHEETS] = {NULL_TAG, NULL_TAG};
        for (int s = 0; s < ZY_WELD_SEWN_SHEETS; ++s) {
            const std::vector<tag_t> faces = WELD_ask_faces(weld, s);
            if (!faces.empty()) out[s] = TOPO_ask_body_of(faces.front());
        }
        std::memcpy(sheets, out, sizeof out);
        return 0;
    }
    ZY_CATCH;
}

// A tag that names no expression is refused with its code; otherwise 0.
ZY_API(cpe) ZY_NO_WRAPPER int ZY_WELD__set_exp_visibility(zy_tag_t exp, uint8_t visible) {
    ::zy::TraceScope zy_claim_("ZY_WELD__set_exp_visibility", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(exp != NULL_TAG, 1);
    ZY_TRY {
        EXP::set_visibility(exp, visible != 0);
        return 0;
    }
    ZY_CATCH;
}

// A tag that names no expression is refused with its code; otherwise 0.
ZY_API(cpe) ZY_NO_WRAPPER int ZY_WELD__set_persistent_lock_for_exp(zy_tag_t exp, uint8_t locked) {
    ::zy::TraceScope zy_claim_("ZY_WELD__set_persistent_lock_for_exp", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(exp != NULL_TAG, 1);
    ZY_TRY {
        EXP::set_locked_persistent(exp, locked != 0);
        return 0;
    }
    ZY_CATCH;
}

namespace {

std::vector<zy_tag_t> weld_internal_items(zy_list_p_t list) {
    std::vector<zy_tag_t> out;
    int n = 0;
    if (!list || ZY_MODL_ask_list_count(list, &n) != 0) return out;
    for (int i = 0; i < n; ++i) {
        zy_tag_t t = NULL_TAG;
        if (ZY_MODL_ask_list_item(list, i, &t) == 0) out.push_back(t);
    }
    return out;
}

}  // namespace

ZY_API(cpe) ZY_NO_WRAPPER int ZY_WELD__ask_parent_point(zy_tag_t object, zy_tag_t* point) {
    ::zy::TraceScope zy_claim_("ZY_WELD__ask_parent_point", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(point != nullptr, 2);
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_TRY {
        tag_t p = NULL_TAG;
        if (const int code = WELD__ask_parent_point(object, &p)) return code;
        *point = p;
        return 0;
    }
    ZY_CATCH;
}

// The host is asked whatever the arguments; the result says whether it
// found an occurrence.  The out pointer is checked (1105006).
ZY_API(cpe) ZY_NO_WRAPPER int ZY_WELD__ask_occ_tag_frm_lnk_feat(zy_tag_t feature, zy_tag_t part_occ, zy_tag_t* occ) {
    ::zy::TraceScope zy_claim_("ZY_WELD__ask_occ_tag_frm_lnk_feat", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(occ != nullptr, 3);
    *occ = NULL_TAG;
    ZY_TRY {
        *occ = WELD__ask_occ_tag_frm_lnk_feat(feature, part_occ);
        return *occ != NULL_TAG && feature != NULL_TAG ? 0 : zy::arg_code(1);
    }
    ZY_CATCH;
}

// Every pointer is checked by its position (the host writes through them).
ZY_API(cpe) ZY_NO_WRAPPER int ZY_WELD__grv_edg_edit_get_data(ZY_WELD_grv_edg_edit_t* record, WELD_sweep_t* sweep,
                                                             zy_list_p_t* guides, zy_list_p_t* faces1,
                                                             zy_list_p_t* faces2, zy_list_p_t* bodies,
                                                             zy_tag_t* body) {
    ::zy::TraceScope zy_claim_("ZY_WELD__grv_edg_edit_get_data", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(record != nullptr, 1);
    ZY_CHECK_ARG(sweep != nullptr, 2);
    ZY_CHECK_ARG(guides != nullptr, 3);
    ZY_CHECK_ARG(faces1 != nullptr, 4);
    ZY_CHECK_ARG(faces2 != nullptr, 5);
    ZY_CHECK_ARG(bodies != nullptr, 6);
    ZY_CHECK_ARG(body != nullptr, 7);
    ZY_TRY {
        WELD_sweep_data_s s{};
        std::vector<tag_t> g, f1, f2, b;
        tag_t first = NULL_TAG;
        if (const int code = WELD__grv_edg_edit_get_data(record->weld, &s, &g, &f1, &f2, &b, &first)) return code;
        sweep->construction = s.construction;
        sweep->count = s.count;
        sweep->spacing = s.spacing;
        sweep->length = s.length;
        record->count = static_cast<int>(g.size());
        record->guides = zy::make_tag_array(g);
        *guides = zy::make_object_list(g);
        *faces1 = zy::make_object_list(f1);
        *faces2 = zy::make_object_list(f2);
        *bodies = zy::make_object_list(b);
        *body = first;
        return 0;
    }
    ZY_CATCH;
}

// The arrays are checked when they are read, the record always (1105006,
// 1105007, 1105013); the counts are the host's to refuse.
ZY_API(cpe) ZY_NO_WRAPPER int ZY_WELD__assign_sweep_string(int count, int direction, const int* sizes,
                                                           const zy_tag_t* objects, string_list* strings) {
    ZY_CLAIM("ZY_WELD__assign_sweep_string");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count <= 0 || sizes != nullptr, 3);
    ZY_CHECK_ARG(count <= 0 || objects != nullptr, 4);
    ZY_CHECK_ARG(strings != nullptr, 5);
    ZY_TRY {
        std::vector<int> n, dirs;
        std::vector<tag_t> objs;
        if (const int code = WELD__assign_sweep_string(count, direction, sizes, objects, &n, &dirs, &objs))
            return code;
        std::vector<std::vector<zy_tag_t>> groups;
        size_t at = 0;
        for (int k : n) {
            groups.emplace_back(objs.begin() + static_cast<long>(at), objs.begin() + static_cast<long>(at + k));
            at += static_cast<size_t>(k);
        }
        zy::make_string_list(groups, dirs, strings);
        return 0;
    }
    ZY_CATCH;
}

// The out list is checked (1105006).
ZY_API(cpe) ZY_NO_WRAPPER int ZY_WELD__ask_corr_edge(zy_list_p_t objects, zy_tag_t edge, zy_list_p_t* edges) {
    ::zy::TraceScope zy_claim_("ZY_WELD__ask_corr_edge", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(edges != nullptr, 3);
    ZY_TRY {
        std::vector<tag_t> found;
        if (const int code = WELD__ask_corr_edge(weld_internal_items(objects), edge, &found)) return code;
        *edges = zy::make_object_list(found);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_WELD__ask_extrusion_along_guide(zy_tag_t weld, string_list* guides,
                                                                 string_list* sections) {
    ZY_CLAIM("ZY_WELD__ask_extrusion_along_guide");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(sections != nullptr, 3);
    if (const int code = weld_last_wins({{weld != NULL_TAG, 1}, {guides != nullptr, 2}})) return code;
    ZY_TRY {
        std::vector<std::vector<tag_t>> g, s;
        if (const int code = WELD__ask_extrusion_along_guide(weld, &g, &s)) return code;
        zy::make_string_list(g, std::vector<int>(g.size(), 1), guides);
        zy::make_string_list(s, std::vector<int>(s.size(), 1), sections);
        return 0;
    }
    ZY_CATCH;
}

// The outputs are checked after the tags (1105006, 1105007, 1105013).
ZY_API(cpe) ZY_NO_WRAPPER int ZY_WELD__ask_sel_faces_from_feature(zy_tag_t weld, zy_tag_t body, int* sides, int* count,
                                                                  zy_tag_t** faces) {
    ::zy::TraceScope zy_claim_("ZY_WELD__ask_sel_faces_from_feature", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(body != NULL_TAG, 2);
    ZY_CHECK_ARG(weld != NULL_TAG, 1);
    ZY_CHECK_ARG(sides != nullptr, 3);
    ZY_CHECK_ARG(count != nullptr, 4);
    ZY_CHECK_ARG(faces != nullptr, 5);
    ZY_TRY {
        int which = 0;
        std::vector<tag_t> found;
        if (const int code = WELD__ask_sel_faces_from_feature(weld, body, &which, &found)) return code;
        *sides = which;
        *count = static_cast<int>(found.size());
        *faces = zy::make_tag_array(found);
        return 0;
    }
    ZY_CATCH;
}

// The point and the outputs are checked after the curve.
ZY_API(cpe) ZY_NO_WRAPPER int ZY_WELD__cre_sm_dir_tangent_to_crv(zy_tag_t curve, const double point[3], uint8_t reverse,
                                                                 zy_tag_t* direction,
                                                                 double vector[ZY_WELD_TANGENT_SIZE]) {
    ::zy::TraceScope zy_claim_("ZY_WELD__cre_sm_dir_tangent_to_crv", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(curve != NULL_TAG, 1);
    ZY_CHECK_ARG(point != nullptr, 2);
    ZY_CHECK_ARG(direction != nullptr, 4);
    ZY_CHECK_ARG(vector != nullptr, 5);
    ZY_TRY {
        tag_t made = NULL_TAG;
        double v[ZY_WELD_TANGENT_SIZE];
        if (const int code = WELD__cre_sm_dir_tangent_to_crv(curve, point, reverse != 0, &made, v)) return code;
        *direction = made;
        std::memcpy(vector, v, sizeof v);
        return 0;
    }
    ZY_CATCH;
}

// The outputs are checked (1105007, 1105013, 1105014).
ZY_API(cpe) ZY_NO_WRAPPER int ZY_WELD__get_curve_related_to_face(zy_tag_t weld, zy_tag_t face, int index,
                                                                 zy_tag_t* curve, int* side, zy_tag_t* body) {
    ::zy::TraceScope zy_claim_("ZY_WELD__get_curve_related_to_face", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(curve != nullptr, 4);
    ZY_CHECK_ARG(side != nullptr, 5);
    ZY_CHECK_ARG(body != nullptr, 6);
    ZY_TRY {
        tag_t c = NULL_TAG, b = NULL_TAG;
        int s = 0;
        const int code = WELD__get_curve_related_to_face(weld, face, index, &c, &s, &b);
        if (code) return code;
        *curve = c;
        *side = s;
        *body = b;
        return 0;
    }
    ZY_CATCH;
}
