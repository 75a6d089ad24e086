// The process-aid manager and the feature-set helpers
// (include/zy_process_aid.h): no trace hooks; each checks its arguments
// and hands the call to the host function of its name.  Output pointers
// the host writes to are checked after the positional checks, with the
// code of their position.
#include <cstring>
#include <string>
#include <vector>

#include "host/sm/sm.h"
#include "host/weld/process_aid.h"
#include "host/weld/weld.h"
#include "zy_assem_internal.h"
#include "zy_core.h"
#include "zy_frame.h"
#include "zy_list_internal.h"
#include "zy_process_aid.h"

namespace {

// The tags of a caller's list, in order (null: none).
std::vector<tag_t> proc_aid_int_tags(zy_list_p_t list) {
    std::vector<tag_t> out;
    for (zy_list_p_t n = list; n; n = n->next)
        if (n->item != NULL_TAG) out.push_back(n->item);
    return out;
}

// A host query that fills a vector, handed to the caller as a new list.
template <class F>
int proc_aid_int_list(zy_list_p_t* list, F&& query) {
    std::vector<tag_t> found;
    if (const int code = query(&found)) return code;
    *list = zy::make_object_list(found);
    return 0;
}

// A host query with a logical answer, handed to the caller as one byte.
template <class F>
int proc_aid_int_flag(uint8_t* out, F&& query) {
    bool answer = false;
    const int code = query(&answer);
    if (code == 0) *out = answer ? 1 : 0;
    return code;
}

}  // namespace

// --- The manager --------------------------------------------------------------------

ZY_API(cpe) ZY_NO_WRAPPER int ZY_PROCESS_AID__mgr_initialise(int types, int weld_types) {
    ::zy::TraceScope zy_claim_("ZY_PROCESS_AID__mgr_initialise", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(types <= ZY_PROCESS_AID_ALL_TYPES, 1);
    ZY_CHECK_ARG(weld_types <= 63, 2);
    ZY_TRY { return PROCESS_AID__mgr_initialise(types, weld_types); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_PROCESS_AID__mgr_delete(void) {
    ::zy::TraceScope zy_claim_("ZY_PROCESS_AID__mgr_delete", false);
    ZY_CHECK_INIT();
    ZY_TRY { return PROCESS_AID__mgr_delete(); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_PROCESS_AID__mgr_add_info(zy_tag_t object, int types, zy_list_p_t datum_objects,
                                                           zy_list_p_t weld_objects) {
    ::zy::TraceScope zy_claim_("ZY_PROCESS_AID__mgr_add_info", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_CHECK_ARG(types <= ZY_PROCESS_AID_ALL_TYPES, 2);
    ZY_CHECK_ARG(datum_objects != nullptr, 3);
    ZY_TRY {
        return PROCESS_AID__mgr_add_info(object, types, proc_aid_int_tags(datum_objects),
                                         proc_aid_int_tags(weld_objects));
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_PROCESS_AID__mgr_ask_datum_weld_objs(int types, int weld_types, uint8_t datums,
                                                                      uint8_t welds, zy_list_p_t* list) {
    ::zy::TraceScope zy_claim_("ZY_PROCESS_AID__mgr_ask_datum_weld_objs", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(types <= ZY_PROCESS_AID_ALL_TYPES, 1);
    ZY_CHECK_ARG(weld_types <= 63, 2);
    ZY_CHECK_ARG(list != nullptr, 5);
    ZY_TRY {
        return proc_aid_int_list(list, [&](std::vector<tag_t>* out) {
            return PROCESS_AID__mgr_ask_datum_weld_objs(types, weld_types, datums != 0, welds != 0, out);
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_PROCESS_AID__mgr_link_point_dir_info(zy_tag_t object, uint8_t deep, zy_list_p_t* list) {
    ::zy::TraceScope zy_claim_("ZY_PROCESS_AID__mgr_link_point_dir_info", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_CHECK_ARG(list != nullptr, 3);
    ZY_TRY {
        return proc_aid_int_list(
            list, [&](std::vector<tag_t>* out) { return PROCESS_AID__mgr_link_point_dir_info(object, deep != 0, out); });
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_PROCESS_AID__mgr_link_relation_info(zy_tag_t object, uint8_t deep, zy_list_p_t* list) {
    ::zy::TraceScope zy_claim_("ZY_PROCESS_AID__mgr_link_relation_info", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_CHECK_ARG(list != nullptr, 3);
    ZY_TRY {
        return proc_aid_int_list(
            list, [&](std::vector<tag_t>* out) { return PROCESS_AID__mgr_link_relation_info(object, deep != 0, out); });
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_PROCESS_AID__mgr_ask_feat_set_from_obj(zy_tag_t object, zy_tag_t* feature_set) {
    ::zy::TraceScope zy_claim_("ZY_PROCESS_AID__mgr_ask_feat_set_from_obj", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_CHECK_ARG(feature_set != nullptr, 2);
    ZY_TRY { return PROCESS_AID__mgr_ask_feat_set_from_obj(object, feature_set); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_PROCESS_AID__mgr_ask_dcs_id(zy_tag_t object, int* id) {
    ::zy::TraceScope zy_claim_("ZY_PROCESS_AID__mgr_ask_dcs_id", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_CHECK_ARG(id != nullptr, 2);
    ZY_TRY { return PROCESS_AID__mgr_ask_dcs_id(object, id); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_PROCESS_AID__mgr_ask_point_dir_info(int id, zy_list_p_t* list) {
    ::zy::TraceScope zy_claim_("ZY_PROCESS_AID__mgr_ask_point_dir_info", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(id >= 101, 1);
    ZY_CHECK_ARG(list != nullptr, 2);
    ZY_TRY {
        return proc_aid_int_list(list, [&](std::vector<tag_t>* out) { return PROCESS_AID__mgr_ask_point_dir_info(id, out); });
    }
    ZY_CATCH;
}

// The host's answer, asked whether or not the interface is initialised.
ZY_API(cpe) ZY_NO_WRAPPER ZY_NO_INIT_CHECK ZY_NO_HANDLER uint8_t ZY_PROCESS_AID__mgr_is_initialised(void) {
    ::zy::TraceScope zy_claim_("ZY_PROCESS_AID__mgr_is_initialised", false);
    return PROCESS_AID__mgr_is_initialised() ? 1 : 0;
}

// --- Types of feature sets -------------------------------------------------------------

ZY_API(cpe) ZY_NO_WRAPPER int ZY_PROCESS_AID__ask_feat_type_num_of_set(zy_tag_t feature_set, int* number,
                                                                      uint8_t* is_weld) {
    ::zy::TraceScope zy_claim_("ZY_PROCESS_AID__ask_feat_type_num_of_set", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature_set != NULL_TAG, 1);
    ZY_CHECK_ARG(number != nullptr, 2);
    ZY_CHECK_ARG(is_weld != nullptr, 3);
    ZY_TRY {
        return proc_aid_int_flag(is_weld, [&](bool* answer) {
            return PROCESS_AID__ask_feat_type_num_of_set(feature_set, number, answer);
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_PROCESS_AID__ask_feat_type_of_set(zy_tag_t feature_set, ZY_PROCESS_AID_types_t* type) {
    ::zy::TraceScope zy_claim_("ZY_PROCESS_AID__ask_feat_type_of_set", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature_set != NULL_TAG, 1);
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_TRY { return PROCESS_AID__ask_feat_type_of_set(feature_set, reinterpret_cast<int*>(type)); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_PROCESS_AID__ask_weld_feat_type_of_set(zy_tag_t feature_set,
                                                                       ZY_PROCESS_AID_WELD_types_t* type) {
    ::zy::TraceScope zy_claim_("ZY_PROCESS_AID__ask_weld_feat_type_of_set", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(feature_set != NULL_TAG, 1);
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_TRY { return PROCESS_AID__ask_weld_feat_type_of_set(feature_set, reinterpret_cast<int*>(type)); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_PROCESS_AID__ask_feat_set_type(const char* name, ZY_PROCESS_AID_types_t* type) {
    ::zy::TraceScope zy_claim_("ZY_PROCESS_AID__ask_feat_set_type", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(name != nullptr, 1);
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_TRY { return PROCESS_AID__ask_feat_set_type(name, reinterpret_cast<int*>(type)); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_PROCESS_AID__ask_weld_feat_set_type(const char* name,
                                                                    ZY_PROCESS_AID_WELD_types_t* type) {
    ::zy::TraceScope zy_claim_("ZY_PROCESS_AID__ask_weld_feat_set_type", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(name != nullptr, 1);
    ZY_CHECK_ARG(type != nullptr, 2);
    ZY_TRY { return PROCESS_AID__ask_weld_feat_set_type(name, reinterpret_cast<int*>(type)); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_PROCESS_AID__ask_feat_set_string(ZY_PROCESS_AID_types_t type, char** name) {
    ::zy::TraceScope zy_claim_("ZY_PROCESS_AID__ask_feat_set_string", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(static_cast<int>(type) <= ZY_PROCESS_AID_ALL_TYPES, 1);
    ZY_CHECK_ARG(name != nullptr, 2);
    ZY_TRY {
        std::string text;
        if (const int code = PROCESS_AID__ask_feat_set_string(static_cast<int>(type), &text)) return code;
        *name = SM_string_copy(text.c_str());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_PROCESS_AID__search_string(char** strings, int count, int* index, char** string) {
    ::zy::TraceScope zy_claim_("ZY_PROCESS_AID__search_string", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(strings != nullptr, 1);
    ZY_CHECK_ARG(count >= 1, 2);
    // The index and the string are read through their pointers: both must
    // be given.
    ZY_CHECK_ARG(index != nullptr, 3);
    ZY_CHECK_ARG(string != nullptr, 4);
    ZY_CHECK_ARG(!(*index > count - 1 && *string == nullptr), 2);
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

ZY_API(cpe) ZY_NO_WRAPPER int ZY_PROCESS_AID__update_relation_info(zy_list_p_t* list,
                                                                  ZY_PROCESS_AID_relation_type_t relation,
                                                                  zy_tag_t* objects, int count) {
    ::zy::TraceScope zy_claim_("ZY_PROCESS_AID__update_relation_info", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(list != nullptr, 1);
    ZY_CHECK_ARG(static_cast<unsigned>(relation) <= 3, 2);
    ZY_CHECK_ARG(objects != nullptr && objects[0] != NULL_TAG, 3);
    ZY_CHECK_ARG(count != 0, 4);
    ZY_TRY {
        std::vector<tag_t> items = proc_aid_int_tags(*list);
        const size_t before = items.size();
        if (const int code = PROCESS_AID__update_relation_info(&items, static_cast<int>(relation), objects, count))
            return code;
        if (!*list) {
            *list = zy::make_object_list(items);
            return 0;
        }
        for (size_t i = before; i < items.size(); ++i)
            if (const int code = ZY_MODL_put_list_item(*list, items[i])) return code;
        return 0;
    }
    ZY_CATCH;
}

// --- Geometry of sets ----------------------------------------------------------------

ZY_API(cpe) ZY_NO_WRAPPER int ZY_PROCESS_AID__ask_dlf_daxis(zy_tag_t object, zy_tag_t* datum_axis) {
    ::zy::TraceScope zy_claim_("ZY_PROCESS_AID__ask_dlf_daxis", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_CHECK_ARG(datum_axis != nullptr, 2);
    ZY_TRY { return PROCESS_AID__ask_dlf_daxis(object, datum_axis); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_PROCESS_AID__ask_selected_geometry(zy_tag_t object, zy_tag_t second,
                                                                   ZY_PROCESS_AID_sel_data_t* data) {
    ::zy::TraceScope zy_claim_("ZY_PROCESS_AID__ask_selected_geometry", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_CHECK_ARG(data != nullptr, 3);
    ZY_TRY {
        PROCESS_AID_geometry_s g;
        if (const int code = PROCESS_AID__ask_selected_geometry(object, second, &g)) return code;
        std::memset(data, 0, sizeof *data);
        const double* v = g.values;
        data->kind = g.kind;
        switch (g.kind) {
            case 1: std::copy(v, v + 3, data->point.point); break;
            case 2:
                std::copy(v, v + 3, data->line.start);
                std::copy(v + 3, v + 6, data->line.end);
                break;
            case 3:
                std::copy(v, v + 3, data->circle.centre);
                std::copy(v + 3, v + 6, data->circle.axis);
                data->circle.radius = v[6];
                break;
            case 4:
                std::copy(v, v + 3, data->plane.point);
                std::copy(v + 3, v + 6, data->plane.normal);
                break;
            case 5:
                std::copy(v, v + 3, data->cylinder.point);
                std::copy(v + 3, v + 6, data->cylinder.axis);
                data->cylinder.radius = v[6];
                break;
            default: break;
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_PROCESS_AID__ask_surfdlf_geom_r_feats(uint8_t geometry, zy_tag_t object, int* count,
                                                                      zy_list_p_t** lists) {
    ::zy::TraceScope zy_claim_("ZY_PROCESS_AID__ask_surfdlf_geom_r_feats", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG, 2);
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_CHECK_ARG(lists != nullptr, 4);
    ZY_TRY {
        std::vector<std::vector<tag_t>> found;
        if (const int code = PROCESS_AID__ask_surfdlf_geom_r_feats(geometry != 0, object, &found)) return code;
        zy_list_p_t* out = nullptr;
        if (!found.empty()) {
            out = static_cast<zy_list_p_t*>(SM_alloc(found.size() * sizeof(zy_list_p_t)));
            for (size_t i = 0; i < found.size(); ++i) out[i] = nullptr;
            try {
                for (size_t i = 0; i < found.size(); ++i) out[i] = zy::make_object_list(found[i]);
            } catch (...) {
                for (size_t i = 0; i < found.size(); ++i) zy::free_object_list(out[i]);
                SM_free(out);
                throw;
            }
        }
        *lists = out;
        *count = static_cast<int>(found.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_PROCESS_AID__create_list_and_put_objs(zy_list_p_t* list, zy_tag_t* objects, int count) {
    ::zy::TraceScope zy_claim_("ZY_PROCESS_AID__create_list_and_put_objs", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(list != nullptr, 1);
    ZY_CHECK_ARG(objects != nullptr, 2);
    ZY_TRY {
        return proc_aid_int_list(
            list, [&](std::vector<tag_t>* out) { return PROCESS_AID__create_list_and_put_objs(objects, count, out); });
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_PROCESS_AID__check_if_jcrv_is_frm_scrv(zy_tag_t curve, zy_tag_t section_curve,
                                                                       uint8_t* result) {
    ::zy::TraceScope zy_claim_("ZY_PROCESS_AID__check_if_jcrv_is_frm_scrv", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(curve != NULL_TAG, 1);
    ZY_CHECK_ARG(section_curve != NULL_TAG, 2);
    ZY_CHECK_ARG(result != nullptr, 3);
    ZY_TRY {
        return proc_aid_int_flag(result, [&](bool* answer) {
            return PROCESS_AID__check_if_jcrv_is_frm_scrv(curve, section_curve, answer);
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_PROCESS_AID__is_solid_body_edge(zy_tag_t edge, uint8_t* result) {
    ::zy::TraceScope zy_claim_("ZY_PROCESS_AID__is_solid_body_edge", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(edge != NULL_TAG, 1);
    ZY_CHECK_ARG(result != nullptr, 2);
    ZY_TRY {
        return proc_aid_int_flag(result, [&](bool* answer) {
            return PROCESS_AID__is_solid_body_edge(edge, answer);
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_PROCESS_AID__ask_parent_datum_info(zy_tag_t object, uint8_t root, zy_tag_t second,
                                                                   zy_tag_t* parent, zy_tag_t* parent_source) {
    ::zy::TraceScope zy_claim_("ZY_PROCESS_AID__ask_parent_datum_info", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_CHECK_ARG(parent != nullptr, 2);
    ZY_CHECK_ARG(parent_source != nullptr, 3);
    ZY_TRY { return PROCESS_AID__ask_parent_datum_info(object, root != 0, second, parent, parent_source); }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_PROCESS_AID__ask_so_parent_face(zy_tag_t object, uint8_t* on_face, zy_tag_t* face) {
    ::zy::TraceScope zy_claim_("ZY_PROCESS_AID__ask_so_parent_face", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(object != NULL_TAG, 1);
    ZY_CHECK_ARG(on_face != nullptr, 2);
    ZY_CHECK_ARG(face != nullptr, 3);
    ZY_TRY {
        return proc_aid_int_flag(on_face, [&](bool* answer) {
            return PROCESS_AID__ask_so_parent_face(object, answer, face);
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_PROCESS_AID__ask_all_parts_in_assem(zy_tag_t** parts, int* count) {
    ::zy::TraceScope zy_claim_("ZY_PROCESS_AID__ask_all_parts_in_assem", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(parts != nullptr, 1);
    ZY_CHECK_ARG(count != nullptr, 2);
    ZY_TRY {
        std::vector<tag_t> found;
        if (const int code = PROCESS_AID__ask_all_parts_in_assem(&found)) return code;
        *parts = zy::make_tag_array(found);
        *count = static_cast<int>(found.size());
        return 0;
    }
    ZY_CATCH;
}

// Returns 0 also when the host reports a failure by its result; the
// outputs are then null and 0.
ZY_API(cpe) ZY_NO_WRAPPER int ZY_PROCESS_AID__ask_attributes(int count, zy_tag_t* objects, char*** names, int* n_names) {
    ::zy::TraceScope zy_claim_("ZY_PROCESS_AID__ask_attributes", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(objects != nullptr, 2);
    ZY_CHECK_ARG(names != nullptr, 3);
    ZY_CHECK_ARG(n_names != nullptr, 4);
    ZY_TRY {
        *names = nullptr;
        *n_names = 0;
        std::vector<std::string> found;
        if (WELD_populate_attr_list(count, objects, &found) != 0) return 0;
        *names = zy::assem::make_string_array(found);
        *n_names = static_cast<int>(found.size());
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_PROCESS_AID__ask_cpt_parent_curve(zy_tag_t object, uint8_t* on_curve, zy_tag_t* curve) {
    ::zy::TraceScope zy_claim_("ZY_PROCESS_AID__ask_cpt_parent_curve", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(on_curve != nullptr, 2);
    ZY_CHECK_ARG(curve != nullptr, 3);
    ZY_TRY {
        return proc_aid_int_flag(on_curve, [&](bool* answer) {
            return PROCESS_AID__ask_cpt_parent_curve(object, answer, curve);
        });
    }
    ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_PROCESS_AID__is_edge_hole_r_slot_edge(zy_tag_t edge, int option, uint8_t* result) {
    ::zy::TraceScope zy_claim_("ZY_PROCESS_AID__is_edge_hole_r_slot_edge", false);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(edge != NULL_TAG, 1);
    ZY_CHECK_ARG(result != nullptr, 3);
    ZY_TRY {
        return proc_aid_int_flag(result, [&](bool* answer) {
            return PROCESS_AID__is_edge_hole_r_slot_edge(edge, option, answer);
        });
    }
    ZY_CATCH;
}

// False when not initialised, for NULL_TAG and on a caught failure.
ZY_API(cpe) ZY_NO_WRAPPER ZY_FIXED_CODE uint8_t ZY_PROCESS_AID__is_feat_mlf_dlf_type(zy_tag_t feature) {
    ::zy::TraceScope zy_claim_("ZY_PROCESS_AID__is_feat_mlf_dlf_type", false);
    if (!ZY_is_initialized() || feature == NULL_TAG) return 0;
    ZY_TRY { return PROCESS_AID__is_feat_mlf_dlf_type(feature) ? 1 : 0; }
    catch (const std::exception& caught) {
        ZY_SECTION_FAIL(zy::handle_exception(caught, zy::source_name(__FILE__), __LINE__, 3));
        return 0;
    }
}
