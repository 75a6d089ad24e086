// Scenario parts: create, list, open, update, save, close, clone, rename and
// delete, the update-pending mark and the retired loader entry points.
#include <cstring>

#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/sf/recipe.h"
#include "host/sf/scenario.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_linkage.h"
#include "zy_retiring_internal.h"
#include "zy_sf.h"
#include "zy_sf_internal.h"
#include "zy_sf_parts.h"
#include "zy_sf_scenario_internal.h"

namespace {

constexpr const char* kZySfScenarioSource = "zy_sf_scen";

// Close and save: the root part is a simulation or scenario part and a
// scenario is open.
bool scenario_is_open() {
    tag_t root = CONTEXT_ask_root_part();
    if (root == 0 || !(PART_is_simulation_part(root) || PART_is_scenario_part(root))) return false;
    return KMC_ask_scen_ui() != nullptr;
}

int create_scenario(const char* name, zy_tag_t* scenario, const char* label) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(name != nullptr, 1);
    ZY_CHECK_ARG(scenario != nullptr, 2);
    // A scenario is not made on a scenario: nothing happens.
    if (PART_is_scenario_part(CONTEXT_ask_root_part())) return 0;
    return zy::sf::run_under_mark(label, kZySfScenarioSource, 0, [&](int& status) {
        char* text = nullptr;
        int rc = KMC_file_new_sim_part(CONTEXT_ask_root_part(), name, true, &text);
        SM_free(text);
        // The out tag is written only for a scenario that was made.
        if (rc != 0) {
            status = rc;
            return;
        }
        *scenario = CONTEXT_ask_root_part();
    });
}

}  // namespace

ZY_API(cp) int ZY_SF_create_scenario_kz(const char* scenario_name, zy_tag_t* scenario) {
    ZY_TRACE("ZY_SF_create_scenario_kz");
    return create_scenario(scenario_name, scenario, "Create Simulation (ZYAPI)");
}

ZY_API(cpe) int ZY_SF_create_scenario(const char* scenario_name, zy_tag_t* scenario) {
    ZY_TRACE("ZY_SF_create_scenario");
    zy::note_retiring_call("ZY_SF_create_scenario");
    return create_scenario(scenario_name, scenario,
                           zy::at_level(zy::Level::Earliest) ? "Create Scenario (ZYAPI)" : "Create Simulation (ZYAPI)");
}

ZY_API(cpe) int ZY_SF_locate_scenarios(int* count, char*** names) {
    ZY_TRACE("ZY_SF_locate_scenarios");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(count != nullptr, 1);
    ZY_CHECK_ARG(names != nullptr, 2);
    *count = 0;
    *names = nullptr;
    return zy::sf::run_under_mark("Locate Simulations (ZYAPI)", kZySfScenarioSource, 0,
                                  [&](int&) { KMC_file_locate_scenarios(count, names); });
}

ZY_API(cpe) int ZY_SF_update_scenario(void) {
    ZY_TRACE("ZY_SF_update_scenario");
    ZY_CHECK_INIT();
    return zy::sf::run_under_mark("Update Simulation (ZYAPI)", kZySfScenarioSource, 0,
                                  [&](int& status) { SFEM_update_extern(&status); });
}

ZY_API(cpe) int ZY_SF_open_scenario(const char* scenario_name, zy_tag_t master) {
    ZY_TRACE("ZY_SF_open_scenario");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(scenario_name != nullptr, 1);
    // The reserved name opens nothing (exactly this name: case matters).
    if (std::strcmp(scenario_name, "strength_wizard_file") == 0) return 0;
    return zy::sf::run_under_mark("Open Simulation (ZYAPI)", kZySfScenarioSource, SF_ERR_not_scenario, [&](int& status) {
        zy::sf::HostString leaf(PART_get_stripped_leaf(scenario_name));
        KMC_file_make_work_sim_part(master, leaf.get());
        tag_t work = CONTEXT_ask_work_part();
        if (work == 0 || !(PART_is_scenario_part(work) || PART_is_simulation_part(work)))
            status = SF_ERR_not_scenario;
    });
}

ZY_API(cpe) int ZY_SF_clone_scenario(zy_tag_t part, const char* from_name, const char* to_name) {
    ZY_TRACE("ZY_SF_clone_scenario");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(from_name != nullptr, 2);
    ZY_CHECK_ARG(to_name != nullptr, 3);
    return zy::sf::run_under_mark("Clone Simulation (ZYAPI)", kZySfScenarioSource, 0, [&](int& status) {
        status = SFMOD__copy_scenario_part(part, from_name, to_name);
    });
}

ZY_API(cpe) int ZY_SF_close_scenario(void) {
    ZY_TRACE("ZY_SF_close_scenario");
    ZY_CHECK_INIT();
    if (!scenario_is_open()) return SF_ERR_not_scenario;
    return zy::sf::run_under_mark("Close Simulation (ZYAPI)", kZySfScenarioSource, 0, [&](int&) {
        SFMOD_data_s pair = *KMC_ask_scen_ui()->data;
        KMC_file_unload_scenario(pair.master, pair.scenario);
        KMC_delete_scen_ui();
    });
}

ZY_API(cpe) int ZY_SF_delete_scenario(zy_tag_t part, const char* scenario_name) {
    ZY_TRACE("ZY_SF_delete_scenario");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(scenario_name != nullptr, 2);
    return zy::sf::run_under_mark("Delete Simulation (ZYAPI)", kZySfScenarioSource, 0,
                                  [&](int&) { SFMOD__delete_scenario(part, scenario_name); });
}

ZY_API(cpe) int ZY_SF_rename_scenario(zy_tag_t part, const char* old_name, const char* new_name) {
    ZY_TRACE("ZY_SF_rename_scenario");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(old_name != nullptr, 2);
    ZY_CHECK_ARG(new_name != nullptr, 3);
    return zy::sf::run_under_mark("Rename Simulation (ZYAPI)", kZySfScenarioSource, 0,
                                  [&](int&) { SFMOD__rename_scenario(part, old_name, new_name); });
}

ZY_API(cpe) int ZY_SF_save_scenario(void) {
    ZY_TRACE("ZY_SF_save_scenario");
    ZY_CHECK_INIT();
    if (!scenario_is_open()) return SF_ERR_not_scenario;
    return zy::sf::run_under_mark("Save Simulation (ZYAPI)", kZySfScenarioSource, 0,
                                  [&](int&) { SFMOD__save_scenario(KMC_ask_scen_ui()->data->scenario); });
}

// Decorated at the current level, plain at the earlier ones; no trace hooks.
ZY_API(cpe) ZY_CXX_LINKAGE int ZY_SF_set_update_pending(zy_tag_t mesh) ZY_NO_WRAPPER {
    ZY_CLAIM("ZY_SF_set_update_pending");
    if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED;
    if (mesh == 0) return 0;
    ZY_TRY {
        zy::checked_object_of_tag(mesh, TRX::OM::Object::ThisClassId(), "TRX::OM::Object");
        SFOM_set_update_pending(mesh);
        return 0;
    }
    catch (const std::exception& e) {
        return ZY_SECTION_FAIL(zy::handle_exception(e, kZySfScenarioSource, __LINE__, 3));
    }
}
ZY_PLAIN_ALIAS(int, ZY_SF_set_update_pending, zy_sf_plain_set_update_pending, (zy_tag_t mesh), (mesh))

