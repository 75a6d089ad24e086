// The host's FEM-part and simulation-part operations as the interface
// reaches them: through the automation interfaces by name at the current
// level, by the host functions of the same operations at the previous one.
#include "host/sf/jax.h"
#include "host/part/part.h"
#include "zy_level.h"
#include "zy_sf_parts.h"

namespace {
bool direct() { return zy::at_level(zy::Level::Previous); }

const SF_fem_part_interface_s* fem_part_interface() {
    return static_cast<const SF_fem_part_interface_s*>(
        TRX::JAM::ClassInitializer::GetUnjournalledInterface("CAE.FemPart"));
}
const SF_fem_sync_options_interface_s* sync_options_interface() {
    return static_cast<const SF_fem_sync_options_interface_s*>(
        TRX::JAM::ClassInitializer::GetUnjournalledInterface("CAE.FemSynchronizeOptions"));
}
const SF_sim_part_interface_s* sim_part_interface() {
    return static_cast<const SF_sim_part_interface_s*>(
        TRX::JAM::ClassInitializer::GetUnjournalledInterface("CAE.SimPart"));
}
}  // namespace

namespace zy {
namespace sf {

int fem_part_finalize_creation(tag_t fem, tag_t cad, const char* ideal_name, int use_all, int n_bodies,
                               const tag_t* bodies, const SFOM_sync_data_s* options, const char* text1,
                               const char* text2, int n_texts, const char* const* texts) {
    if (direct())
        return JAX_FEM_PART_finalize_creation(fem, cad, ideal_name, use_all, n_bodies, bodies, options, text1, text2,
                                              n_texts, texts);
    return fem_part_interface()->finalize_creation(fem, cad, ideal_name, use_all, n_bodies, bodies, options, text1,
                                                   text2, n_texts, texts);
}

int fem_part_get_idealized_part(tag_t fem, tag_t* part) {
    if (direct()) return JAX_FEM_PART_get_idealized_part(fem, part);
    return fem_part_interface()->get_idealized_part(fem, part);
}

int fem_part_get_master_cad_part(tag_t fem, tag_t* part) {
    if (direct()) return JAX_FEM_PART_get_master_cad_part(fem, part);
    return fem_part_interface()->get_master_cad_part(fem, part);
}

int fem_part_new_synchronize_options(tag_t fem, SFOM_sync_data_s** options) {
    if (direct()) return JAX_FEM_PART_new_fem_synchronize_options(fem, options);
    return fem_part_interface()->new_fem_synchronize_options(fem, options);
}

void sync_options_set_all(SFOM_sync_data_s* options, bool value) {
    if (direct()) return JAX_FEM_SYNCRONIZE_OPTIONS_set_all_synchronize_flags(options, value);
    sync_options_interface()->set_all_synchronize_flags(options, value);
}

void sync_options_dispose(SFOM_sync_data_s* options) {
    if (direct()) return JAX_FEM_SYNCRONIZE_OPTIONS_dispose(options);
    sync_options_interface()->dispose(options);
}

int sim_part_finalize_creation(tag_t sim, tag_t fem, int reserved, int n_texts, const char* const* texts) {
    // The previous level's host function has no reserved integer.
    if (direct()) return JAX_SIM_PART_finalize_creation(sim, fem, n_texts, texts);
    return sim_part_interface()->finalize_creation(sim, fem, reserved, n_texts, texts);
}

int sim_part_get_fem_part(tag_t sim, tag_t* part) {
    if (direct()) return JAX_SIM_PART_get_fem_part(sim, part);
    return sim_part_interface()->get_fem_part(sim, part);
}

}  // namespace sf
}  // namespace zy
