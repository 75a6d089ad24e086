// Mesh mating conditions: creation by hand and automatic, the searches,
// the query, deletion, and the edit that subdivides faces for coincident
// meshes and repairs the conditions that named them.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/caegeom/caegeom.h"
#include "host/sf/mesh_mating.h"
#include "host/sm/sm.h"
#include "host/update/update.h"
#include "zy_frame.h"
#include "zy_sf_am.h"
#include "zy_sf_internal.h"

namespace {

// The public types of the automatic creation and the edit (0 and 3) as
// the host's (1 and 4); 0 for any other.
int am_host_type(int type) { return type == 0 ? 1 : type == 3 ? 4 : 0; }

void am_load_poly_module() {
    if (!QVUTILS_PolyModuleLoaded()) QVUTILS_loadPolyModule();
}

// Hands a list of tags to the caller: a host allocation, NULL when empty.
void am_hand_out(const std::vector<tag_t>& tags, int* count, zy_tag_t** array) {
    if (count) *count = static_cast<int>(tags.size());
    if (!array) return;
    *array = nullptr;
    if (tags.empty()) return;
    auto* out = static_cast<zy_tag_t*>(SM_alloc(tags.size() * sizeof(zy_tag_t)));
    std::copy(tags.begin(), tags.end(), out);
    *array = out;
}

// The conditions of an array, each a live condition (the host's codes
// for a deleted tag or another object, 1765043 for NULL_TAG), all checked
// before any is touched.
std::vector<tag_t> am_conditions(int count, const zy_tag_t* conditions) {
    std::vector<tag_t> out;
    for (int i = 0; i < count; ++i) out.push_back(zy::sf::required<TRX::CaeFem::MeshMating>(conditions[i]).Tag());
    return out;
}

}  // namespace

// Puts `new_face` in place of `old_face` in every other condition of the
// FEM part that is not coincident: a condition whose faces are then
// equivalent and whose option is 1 becomes coincident; with
// `check_overlap`, one whose faces do not overlap is left as it was.
void ZY_SF__replace_mating_face(tag_t old_face, tag_t new_face, bool check_overlap) {
    if (old_face == new_face) return;
    for (tag_t t : SFOM_locate_assembly_mesh_list(CONTEXT_ask_work_part())) {
        SF_AM_condition_t c;
        int status = 0;
        SFOM_ask_assembly_mesh(t, &c, &status);
        if (c.mode == 1 || (c.source != old_face && c.target != old_face)) continue;
        if (c.source == old_face) c.source = new_face;
        if (c.target == old_face) c.target = new_face;
        int equivalence = 1;
        const bool coincident =
            SF_AM_ask_face_equivalence2(c.source, c.target, c.tolerance, &equivalence) == 0 && equivalence == 0 &&
            c.option == 1;
        if (coincident) c.mode = 1;
        if (!coincident && check_overlap && !SF_AM_are_faces_overlapping(c.source, c.target, c.tolerance)) continue;
        c.tolerance_2 = 0.0;
        SFOM_edit_assembly_mesh(t, c);
    }
}

ZY_API(cpe) int ZY_SF_create_mesh_mating_condition(zy_tag_t source_region, zy_tag_t target_region, const char* name,
                                                   int mating_mode, int type, double tolerance,
                                                   double /*second_tolerance*/, zy_tag_t* condition) {
    ZY_TRACE("ZY_SF_create_mesh_mating_condition");
    ZY_CHECK_INIT();
    if (condition) *condition = NULL_TAG;
    ZY_TRY {
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        ZY_CHECK_ARG(condition != nullptr, 8);
        zy::sf::FemEnvironment env;
        am_load_poly_module();
        const int rc = SF_AM_manual_process_mmc(1, source_region, target_region, mating_mode, tolerance, name, type,
                                                condition);
        return *condition == NULL_TAG ? SF_ERR_mating_not_made : rc;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_auto_create_mesh_mating_condition(int num_objects, zy_tag_t* objects, double tolerance,
                                                        int mating_mode, int option, int type, int* num_conditions,
                                                        zy_tag_t** conditions) {
    ZY_TRACE("ZY_SF_auto_create_mesh_mating_condition");
    ZY_CHECK_INIT();
    if (num_conditions) *num_conditions = 0;
    if (conditions) *conditions = nullptr;
    const int host_type = am_host_type(type);
    if (host_type == 0) return SF_ERR_mating_type;
    bool made = false;
    ZY_TRY {
        zy::sf::FemEnvironment env;
        am_load_poly_module();
        std::vector<tag_t> out;
        try {
            made = SF_AM_auto_create_mmc(0, tolerance, mating_mode, option, host_type, objects, num_objects,
                                         "AUTO_CREATE", nullptr, &out);
        } catch (const TRX::Error::Exception&) {
            // Whatever the host raised, the answer is that none was made.
            made = false;
        }
        if (!made) return SF_ERR_mating_none_made;
        am_hand_out(out, num_conditions, conditions);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_locate_mesh_mating_condition_list(int* num_conditions, zy_tag_t** conditions) {
    ZY_TRACE("ZY_SF_locate_mesh_mating_condition_list");
    ZY_CHECK_INIT();
    if (num_conditions) *num_conditions = 0;
    if (conditions) *conditions = nullptr;
    ZY_TRY {
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        ZY_CHECK_ARG(num_conditions != nullptr, 1);
        ZY_CHECK_ARG(conditions != nullptr, 2);
        zy::sf::FemEnvironment env;
        am_hand_out(SFOM_locate_assembly_mesh_list(CONTEXT_ask_work_part()), num_conditions, conditions);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_locate_mesh_mating_condition_by_name(const char* name, zy_tag_t* condition) {
    ZY_TRACE("ZY_SF_locate_mesh_mating_condition_by_name");
    ZY_CHECK_INIT();
    if (condition) *condition = NULL_TAG;
    ZY_TRY {
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        ZY_CHECK_ARG(name != nullptr, 1);
        ZY_CHECK_ARG(condition != nullptr, 2);
        zy::sf::FemEnvironment env;
        int status = 0;
        *condition = SFOM_locate_assembly_mesh_by_name(name, &status);
        return *condition == NULL_TAG ? SF_ERR_mating_not_found : status;
    }
    ZY_CATCH;
}

ZY_API(cpe) int ZY_SF_ask_mesh_mating_condition(zy_tag_t condition, zy_tag_t* source_region, zy_tag_t* target_region,
                                                char name[ZY_SF_MESH_MATING_NAME_SIZE], int* mating_mode, int* type,
                                                double* tolerance, double* second_tolerance) {
    ZY_TRACE("ZY_SF_ask_mesh_mating_condition");
    ZY_CHECK_INIT();
    ZY_TRY {
        if (int rc = ZY_SF__is_work_part_scenario()) return rc;
        zy::sf::required<TRX::CaeFem::MeshMating>(condition);
        zy::sf::FemEnvironment env;
        SF_AM_condition_t c;
        int status = SF_ERR_mating_status_unread;
        SFOM_ask_assembly_mesh(condition, &c, &status);
        if (source_region) *source_region = c.source;
        if (target_region) *target_region = c.target;
        if (name) {
            // Names are at most 132 bytes; the copy is bounded all the same.
            const size_t n = std::min(c.name.size(), static_cast<size_t>(ZY_SF_MESH_MATING_NAME_SIZE - 1));
            std::memcpy(name, c.name.data(), n);
            name[n] = '\0';
        }
        if (mating_mode) *mating_mode = c.mode;
        if (type) *type = c.type;
        if (tolerance) *tolerance = c.tolerance;
        if (second_tolerance) *second_tolerance = c.tolerance_2;
        return status;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_INIT_CHECK int ZY_SF_delete_mesh_mating_condition(int num_conditions, zy_tag_t* conditions) {
    ZY_TRACE("ZY_SF_delete_mesh_mating_condition");
    if (num_conditions < 0 || (num_conditions > 0 && !conditions)) return SF_ERR_invalid_input;
    ZY_TRY {
        const std::vector<tag_t> doomed = am_conditions(num_conditions, conditions);
        zy::sf::FemEnvironment env;
        for (tag_t c : doomed) SFOM_delete_assembly_mesh(0, c);
        UPDATE_do_update();
        return 0;
    }
    ZY_CATCH;
}

namespace {

// A condition switched to coincident meshing whose faces were split: it
// gives way to one condition per matching pair (see the edit).
void am_replace_by_pairs(tag_t condition, const SF_AM_condition_t& old, int mode, int host_type,
                         const std::vector<SF_AM_face_pair>& found, const std::vector<SF_AM_face_pair>& splits) {
    std::vector<SF_AM_face_pair> pairs = found;
    SFOM_delete_assembly_mesh(0, condition);
    for (const SF_AM_face_pair& s : splits) {
        ZY_SF__replace_mating_face(old.source, s.source, splits.size() != 1);
        ZY_SF__replace_mating_face(old.target, s.target, splits.size() != 1);
    }
    double working = 0.0;
    const double creation = working * 1.02;
    std::vector<tag_t> sources, targets;
    std::vector<size_t> taken_index;
    for (size_t i = 0; i < pairs.size(); ++i) {
        SF_AM_face_pair& p = pairs[i];
        tag_t s = NULL_TAG, t = NULL_TAG;
        if (SF_AM_match_cylinder_seams(p.source, p.target, working, true, &s, &t) && s && t) p.source = s, p.target = t;
        if (mode == 1 && (p.status == 0 || p.status == 1)) {
            int flag = 0;
            double distance = 0.0;
            SF_AM_insert_vertices(p.source, p.target, working, &flag, &distance);
            if (flag == 1) {
                p.status = 0;
                working = distance * 1.05;
            } else if (SF_AM_check_region_compatibility(p.source, p.target, creation, 1) == 0) {
                p.status = 0;
            }
        }
        if (host_type == 1 && p.status == 0) {
            sources.push_back(p.source);
            targets.push_back(p.target);
            taken_index.push_back(i);
        }
    }
    std::vector<tag_t> created(sources.size(), NULL_TAG);
    if (!sources.empty())
        CAE_create_nm_geom(static_cast<int>(sources.size()), sources.data(), targets.data(), created.data(), creation);
    int option = old.option;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const SF_AM_face_pair& p = pairs[i];
        int pair_mode = p.status == 0 ? 1 : 0;
        const auto it = std::find(taken_index.begin(), taken_index.end(), i);
        if (it != taken_index.end() && created[static_cast<size_t>(it - taken_index.begin())] == NULL_TAG) {
            pair_mode = 0;
            option = 0;
        }
        // The first pair keeps the condition's name; the others take free ones.
        const char* name = i == 0 ? old.name.c_str() : "";
        int status = 0;
        SFOM_create_assembly_mesh(0, p.source, p.target, name, pair_mode, option, host_type, working, creation,
                                  &status);
        if (status == SF_ERR_mating_exists || status == SF_ERR_duplicate_name)
            SFOM_create_assembly_mesh(0, p.source, p.target, name, old.mode, old.option, old.type, old.tolerance,
                                      old.tolerance_2, &status);
    }
}

}  // namespace

ZY_API(cp) ZY_NO_INIT_CHECK int ZY_SF_edit_mesh_mating_condition(int num_conditions, zy_tag_t* conditions,
                                                                 int mating_mode, int type) {
    ZY_TRACE("ZY_SF_edit_mesh_mating_condition");
    const int host_type = am_host_type(type);
    if (host_type == 0) return SF_ERR_mating_type;
    if (num_conditions < 0 || (num_conditions > 0 && !conditions) || (mating_mode != 0 && mating_mode != 1))
        return SF_ERR_invalid_input;
    ZY_TRY {
        am_conditions(num_conditions, conditions);
        zy::sf::FemEnvironment env;
        am_load_poly_module();
        for (int i = 0; i < num_conditions; ++i) {
            SF_AM_condition_t old;
            int status = SF_ERR_mating_status_unread;
            SFOM_ask_assembly_mesh(conditions[i], &old, &status);
            SF_AM_condition_t edited = old;
            edited.mode = mating_mode;
            edited.type = host_type;
            edited.tolerance_2 = 0.0;
            if (mating_mode == old.mode || mating_mode == 0) {
                if (mating_mode == old.mode && host_type == old.type) continue;
                SFOM_edit_assembly_mesh(conditions[i], edited);
                continue;
            }
            // Coincident: the faces split so that their shared area is one
            // face on each side.
            const tag_t source =
                zy::sf::required(ZY_SF__ask_object_of_tag<TRX::CAEGEOM_face>, old.source, "source region").Tag();
            const tag_t target =
                zy::sf::required(ZY_SF__ask_object_of_tag<TRX::CAEGEOM_face>, old.target, "target region").Tag();
            std::vector<SF_AM_face_pair> pairs, splits;
            SF_AM_perform_subdivision(source, target, old.tolerance, true, &pairs, &splits);
            if (pairs.empty()) return SF_ERR_mating_subdivision;
            if (pairs.size() == 1 && splits.empty()) {
                tag_t s = NULL_TAG, t = NULL_TAG;
                if (SF_AM_match_cylinder_seams(source, target, old.tolerance, true, &s, &t) && s && t)
                    edited.source = s, edited.target = t;
                int flag = 0;
                double distance = 0.0;
                SF_AM_insert_vertices(edited.source, edited.target, old.tolerance, &flag, &distance);
                if (flag == 1) edited.tolerance = distance * 1.05;
                edited.tolerance_2 = old.tolerance_2;
                SFOM_edit_assembly_mesh(conditions[i], edited);
                continue;
            }
            am_replace_by_pairs(conditions[i], old, mating_mode, host_type, pairs, splits);
        }
        UPDATE_do_update();
        return 0;
    }
    ZY_CATCH;
}
