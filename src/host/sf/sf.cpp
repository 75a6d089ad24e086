// The stand-in finite-element environment.  FEM, idealized and simulation
// parts are ordinary parts with an application-part type; what they stand on
// is kept with them as file names (part_kind.h).
#include "host/sf/sf.h"
#include "host/sf/jax.h"
#include "host/sf/scenario.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "host/caegeom/caegeom.h"
#include "host/error/error.h"
#include "host/feat/feat.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/part/unjournalled.h"
#include "host/reset.h"
#include "host/sm/sm.h"

namespace {
int callbacks_installed = 0;
const HOST_reset_registration sf_registration{
    {"finite-element callbacks", HOST_RESET_service, nullptr, [] { callbacks_installed = 0; }}};

std::string encode_flags(const SFOM_sync_data_s& o) {
    std::string s;
    for (bool f : o.flags) s += f ? '1' : '0';
    return s;
}

int fem_finalize(tag_t fem, tag_t cad, const char* ideal_name, int use_all, int n_bodies, const tag_t* bodies,
                 const SFOM_sync_data_s* options, const char*, const char*, int n_texts, const char* const* texts) {
    HOST__check_fault("JAX_FEM_PART_finalize_creation");
    if (!PART_is_live_part(fem) || PART_is_cae_part(fem)) return SF_ERR_invalid_part;
    if (cad != 0 && (!PART_is_live_part(cad) || !PART_is_design_part(cad)))
        return SF_ERR_invalid_part;
    if (cad == fem) return SF_ERR_invalid_part;
    if (n_bodies < 0 || (n_bodies > 0 && !bodies) || n_texts < 0 || (n_texts > 0 && !texts) || !options)
        return SF_ERR_invalid_input;
    if (use_all != 0 && use_all != 1 && use_all != 2) return SF_ERR_invalid_input;
    for (int i = 0; i < n_bodies; ++i) {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(bodies[i]);
        if (cad == 0 || !o || !TRX::OM::IsSubClass(o->GetClassId(), TRX::SolidBody::ThisClassId()) ||
            o->OwningPart() != cad)
            return SF_ERR_invalid_input;
    }
    for (int i = 0; i < n_texts; ++i)
        if (!texts[i]) return SF_ERR_invalid_input;
    std::string cad_file = cad != 0 ? SF__file_of(cad) : std::string();
    tag_t ideal = 0;
    if (ideal_name) {
        if (cad == 0) return SF_ERR_invalid_input;
        if (int rc = PART__new_part(ideal_name, PART_ask_units(fem), &ideal, false)) return rc;
    }
    try {
        if (ideal) {
            AP_set_type(ideal, AP_TYPE_idealized);
            PART__set_cae_link(ideal, "master", cad_file);
            SF__hold_as_component(ideal, cad);
            PART__set_cae_link(fem, "ideal", SF__file_of(ideal));
        }
        AP_set_type(fem, AP_TYPE_fem);
        PART__set_cae_link(fem, "master", cad_file);
        SF__hold_as_component(fem, cad);
        SF__hold_as_component(fem, ideal);
        PART__set_cae_data(fem, "sync", encode_flags(*options));
        PART__set_cae_data(fem, "use_all_bodies", std::to_string(use_all));
        // The CAE geometry: the bodies given, or every solid of the master.
        std::vector<tag_t> design(bodies, bodies + n_bodies);
        if (design.empty() && cad != 0) design = CAEGEOM_ask_solid_bodies(cad);
        CAEGEOM_make_bodies(fem, "master", design);
    } catch (...) {
        // The idealized part made here is not left behind.
        if (PART_is_live_part(ideal)) base_Part_Close(ideal, 0, 0);
        throw;
    }
    return 0;
}

int fem_get_ideal(tag_t fem, tag_t* part) {
    *part = 0;
    if (!PART_is_fem_part(fem)) return SF_ERR_invalid_part;
    *part = PART__ask_cae_link_part(fem, "ideal");
    return 0;
}

int fem_get_master(tag_t fem, tag_t* part) {
    *part = 0;
    if (!PART_is_fem_part(fem)) return SF_ERR_invalid_part;
    *part = PART__ask_cae_link_part(fem, "master");
    return 0;
}

int fem_new_options(tag_t fem, SFOM_sync_data_s** options) {
    *options = nullptr;
    if (!PART_is_live_part(fem)) return SF_ERR_invalid_part;
    auto* o = static_cast<SFOM_sync_data_s*>(SM_alloc(sizeof(SFOM_sync_data_s)));
    for (bool& f : o->flags) f = false;
    *options = o;
    return 0;
}

void options_set_all(SFOM_sync_data_s* options, bool value) {
    if (options)
        for (bool& f : options->flags) f = value;
}
void options_dispose(SFOM_sync_data_s* options) { SM_free(options); }

int sim_finalize(tag_t sim, tag_t fem, int, int n_texts, const char* const* texts) {
    HOST__check_fault("JAX_SIM_PART_finalize_creation");
    if (!PART_is_live_part(sim) || PART_is_cae_part(sim) || !PART_is_fem_part(fem)) return SF_ERR_invalid_part;
    if (n_texts < 0 || (n_texts > 0 && !texts)) return SF_ERR_invalid_input;
    for (int i = 0; i < n_texts; ++i)
        if (!texts[i]) return SF_ERR_invalid_input;
    AP_set_type(sim, AP_TYPE_simulation);
    PART__set_cae_link(sim, "fem", SF__file_of(fem));
    SF__hold_as_component(sim, fem);
    return 0;
}

int sim_get_fem(tag_t sim, tag_t* part) {
    *part = 0;
    if (!PART_is_simulation_part(sim)) return SF_ERR_invalid_part;
    *part = PART__ask_cae_link_part(sim, "fem");
    return 0;
}

const SF_fem_part_interface_s fem_part_interface{fem_finalize, fem_get_ideal, fem_get_master, fem_new_options};
const SF_fem_sync_options_interface_s sync_options_interface{options_set_all, options_dispose};
const SF_sim_part_interface_s sim_part_interface{sim_finalize, sim_get_fem};

}  // namespace

const SF_fem_part_interface_s& SF__fem_part_interface() { return fem_part_interface; }
const SF_fem_sync_options_interface_s& SF__sync_options_interface() { return sync_options_interface; }
const SF_sim_part_interface_s& SF__sim_part_interface() { return sim_part_interface; }

namespace {
struct SfRegistrar {
    SfRegistrar() {
        JAM_register_unjournalled_interface("CAE.FemPart", &fem_part_interface);
        JAM_register_unjournalled_interface("CAE.FemSynchronizeOptions", &sync_options_interface);
        JAM_register_unjournalled_interface("CAE.SimPart", &sim_part_interface);
    }
} sf_registrar;

}  // namespace

void SFEM_init_app_specific_cbs(bool on) { callbacks_installed += on ? 1 : 0; }

bool SFOM_exist_master() {
    for (int i = 0; i < PART_ask_num_parts(); ++i)
        if (PART_is_fem_part(PART_ask_nth_part(i))) return true;
    return false;
}

SFOM_sync_data_s SF__ask_fem_sync_options(tag_t fem) {
    SFOM_sync_data_s o{};
    std::string s = PART__ask_cae_data(fem, "sync");
    for (size_t i = 0; i < 7 && i < s.size(); ++i) o.flags[i] = s[i] == '1';
    return o;
}

int SF__ask_fem_use_all_bodies(tag_t fem) {
    std::string s = PART__ask_cae_data(fem, "use_all_bodies");
    return s.empty() ? 0 : std::atoi(s.c_str());
}

int SF_TEST_app_callbacks_installed() { return callbacks_installed; }

namespace {
int sf_env_cleanups = 0;
const HOST_reset_registration sf_env_registration{
    {"finite-element environment", HOST_RESET_service, nullptr, [] { sf_env_cleanups = 0; }}};

// The FEM part the part `p` belongs to (itself for a FEM part).
tag_t sf_fem_of(tag_t p) {
    if (PART_is_fem_part(p)) return p;
    if (PART_is_simulation_part(p)) return PART__ask_cae_link_part(p, "fem");
    if (PART_is_idealized_part(p))
        for (int i = 0; i < PART_ask_num_parts(); ++i) {
            tag_t q = PART_ask_nth_part(i);
            if (PART_is_fem_part(q) && PART__ask_cae_link_part(q, "ideal") == p) return q;
        }
    return 0;
}
}  // namespace

void SFOM_set_to_fem() {
    tag_t fem = sf_fem_of(CONTEXT_ask_work_part());
    if (fem != 0 && fem != CONTEXT_ask_work_part()) CONTEXT_set_work_part(fem);
}

void SFOM_set_to_ideal() {
    tag_t work = CONTEXT_ask_work_part();
    tag_t ideal = PART_is_idealized_part(work) ? work : PART__ask_cae_link_part(sf_fem_of(work), "ideal");
    if (ideal != 0 && ideal != work) CONTEXT_set_work_part(ideal);
}

void SFOM_env_cleanup(tag_t work_part) {
    ++sf_env_cleanups;
    if (work_part != CONTEXT_ask_work_part() && PART_is_live_part(work_part)) CONTEXT_set_work_part(work_part);
}

int SF_TEST_env_cleanups() { return sf_env_cleanups; }
