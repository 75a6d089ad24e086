// Simulation parts: creation on a FEM part and the inquiries of a
// simulation part.
#include "host/part/part_kind.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_sf.h"
#include "zy_sf_internal.h"
#include "zy_sf_parts.h"

namespace {
// A FEM part a simulation may stand on: the previous level takes only plain
// FEM parts.  No object, or no part, is none.
bool acceptable_fem(tag_t fem) {
    if (fem == 0) return false;
    if (zy::at_level(zy::Level::Previous)) return AP_is_type(fem, AP_TYPE_fem);
    return AP_is_type(fem, AP_TYPE_fem) || AP_is_type(fem, AP_TYPE_assembly_fem);
}
}  // namespace

ZY_API(cp) int ZY_SF_create_simulation(const char* sim_part_name, zy_tag_t fem_part, int num_texts,
                                       const char** texts, zy_tag_t* sim_part) {
    ZY_TRACE("ZY_SF_create_simulation");
    ZY_CHECK_ARG(sim_part != nullptr, 5);
    *sim_part = 0;
    // The FEM part is checked before the initialisation.
    try {
        if (!acceptable_fem(fem_part)) return SF_ERR_invalid_part;
    } catch (const std::exception&) {
        return SF_ERR_invalid_part;
    }
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(sim_part_name != nullptr && sim_part_name[0] != '\0', 1);
    ZY_CHECK_ARG(num_texts >= 0 && (num_texts == 0 || texts != nullptr), 3);
    ZY_TRY {
        int units = PART_ask_units(fem_part);
        // The simulation's suffix is added whether or not names are managed.
        zy::sf::HostString name = zy::sf::typed_name(sim_part_name, 190, false);
        if (int rc = BASE_new_display_part(name.get(), units, sim_part)) {
            *sim_part = 0;
            return rc;
        }
        if (*sim_part == 0) return 0;
        int rc = zy::sf::sim_part_finalize_creation(*sim_part, fem_part, -1, num_texts, texts);
        if (rc != 0) zy::sf::discard_new_part(sim_part);
        return rc;
    }
    catch (const std::exception& e) {
        zy::sf::discard_new_part(sim_part);
        return zy::handle_exception(e, "zy_sf_simulation", __LINE__, 3);
    }
}

ZY_API(cp) unsigned char ZY_SF_is_simulation(zy_tag_t part) ZY_NO_WRAPPER ZY_NO_HANDLER {
    ZY_CLAIM("ZY_SF_is_simulation");
    if (!ZY_is_initialized()) return 0;
    try {
        return zy::sf::tag_is_part_of_kind(part, PART_is_simulation_part) ? 1 : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

ZY_API(cp) zy_tag_t ZY_SF_simulation_ask_fem(zy_tag_t sim_part) ZY_NO_WRAPPER ZY_NO_HANDLER {
    ZY_CLAIM("ZY_SF_simulation_ask_fem");
    if (!ZY_is_initialized()) return 0;
    try {
        if (!zy::sf::tag_is_part_of_kind(sim_part, PART_is_simulation_part)) return 0;
        tag_t fem = 0;
        zy::sf::sim_part_get_fem_part(sim_part, &fem);
        return fem;
    } catch (const std::exception&) {
        return 0;
    }
}
