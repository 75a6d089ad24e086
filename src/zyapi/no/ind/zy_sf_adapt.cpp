// Adaptivity set-ups of the work part's simulation (host/sfsol/adapt.h):
// no trace hooks, an initialisation check and no work-part check; a
// set-up tag of another class reaches the host as a null set-up, which it
// refuses.  Also the measured-data import both later levels share.
#include <cstring>
#include <string>

#include "host/part/part.h"
#include "host/sfsol/adapt.h"
#include "host/sfsol/sfsol.h"
#include "zy_frame.h"
#include "zy_sf_adapt.h"
#include "zy_sf_internal.h"

namespace {

using TRX::CaeSim::AdaptivitySetup;

// The set-up a tag names, cast: null for an object of another class.
AdaptivitySetup* adapt_setup_of_tag(tag_t tag) {
    return OM_cast<AdaptivitySetup>(zy::object_of_tag<TRX::OM::Object>(tag));
}

TRX::CaeSim::AdaptMgr* adapt_work_manager() {
    TRX::CaeSim::Simulation* sim = SFOM_locate_simulation(0);
    return sim ? SFOM_ADAPT_manager_of_part(sim->OwningPart(), false) : nullptr;
}

}  // namespace

ZY_API(cp) ZY_NO_WRAPPER int ZY_SF_create_adaptivity_setup(const char* name, zy_tag_t solution, zy_tag_t* setup) {
    ::zy::TraceScope zy_claim_("ZY_SF_create_adaptivity_setup", false);
    if (setup) *setup = NULL_TAG;
    ZY_CHECK_INIT();
    if (!name || solution == NULL_TAG || !setup) return 0;
    ZY_TRY {
        TRX::CaeSim::Solution* sol = ZY_SF__ask_object_of_tag<TRX::CaeSim::Solution>(solution);
        if (const AdaptivitySetup* s = SFOM_ADAPT_create(name, sol, 10.0, 0.0, 3, 1.0)) *setup = s->Tag();
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_SF_edit_adaptivity_setup(zy_tag_t setup, const char* name, double error_target,
                                                        double min_element_size, int max_iterations,
                                                        double size_factor) {
    ::zy::TraceScope zy_claim_("ZY_SF_edit_adaptivity_setup", false);
    ZY_CHECK_INIT();
    if (setup == NULL_TAG || !name) return 0;
    ZY_TRY {
        SFOM_ADAPT_update(adapt_setup_of_tag(setup), name, error_target, min_element_size, max_iterations,
                          size_factor);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_SF_ask_adaptivity_setup(zy_tag_t setup, zy_tag_t* solution,
                                                       char name[ZY_SF_ADAPT_NAME_SIZE], double* error_target,
                                                       double* min_element_size, int* max_iterations,
                                                       double* size_factor) {
    ::zy::TraceScope zy_claim_("ZY_SF_ask_adaptivity_setup", false);
    if (solution) *solution = NULL_TAG;
    if (name) name[0] = '\0';
    if (error_target) *error_target = 0.0;
    if (min_element_size) *min_element_size = 0.0;
    if (max_iterations) *max_iterations = 0;
    if (size_factor) *size_factor = 0.0;
    ZY_CHECK_INIT();
    if (setup == NULL_TAG) return 0;
    ZY_TRY {
        const std::string* host_name = nullptr;
        TRX::CaeSim::Solution* sol = nullptr;
        SFOM_ADAPT_ask_attributes(adapt_setup_of_tag(setup), &host_name, &sol, error_target, min_element_size,
                                  max_iterations, size_factor);
        if (solution && sol) *solution = sol->Tag();
        if (name && host_name) {
            std::strncpy(name, host_name->c_str(), ZY_SF_ADAPT_NAME_SIZE - 1);
            name[ZY_SF_ADAPT_NAME_SIZE - 1] = '\0';
        }
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_SF_delete_adaptivity_setup(zy_tag_t setup) {
    ::zy::TraceScope zy_claim_("ZY_SF_delete_adaptivity_setup", false);
    ZY_CHECK_INIT();
    if (setup == NULL_TAG) return 0;
    ZY_TRY {
        SFOM_ADAPT_delete(adapt_setup_of_tag(setup));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_SF_locate_adaptivity_setup(const char* name, zy_tag_t* setup) {
    ::zy::TraceScope zy_claim_("ZY_SF_locate_adaptivity_setup", false);
    if (setup) *setup = NULL_TAG;
    ZY_CHECK_INIT();
    if (!name || !setup) return 0;
    ZY_TRY {
        if (const TRX::CaeSim::AdaptMgr* m = adapt_work_manager()) *setup = m->locate_adaptivity_setup(name);
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_SF_ask_num_adaptivity_setups(int* count) {
    ::zy::TraceScope zy_claim_("ZY_SF_ask_num_adaptivity_setups", false);
    if (count) *count = 0;
    ZY_CHECK_INIT();
    if (!count) return 0;
    ZY_TRY {
        if (const TRX::CaeSim::AdaptMgr* m = adapt_work_manager()) *count = m->ask_num_adaptivity_setups();
        return 0;
    }
    ZY_CATCH;
}

namespace zy {
namespace sf {
// The measured-data import of both later levels (no trace hooks, no
// initialisation check): the host's code on failure.
int cmm_import(int option, const char* const strings[6]) {
    TraceScope claim("ZY_SF_cmm_import", false);
    ZY_TRY {
        SFOM_import_cmm(option, strings[0], strings[1], strings[2], strings[3], strings[4], strings[5]);
        return 0;
    }
    ZY_CATCH;
}
}  // namespace sf
}  // namespace zy
