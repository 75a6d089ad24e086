// Direct calls of the FEM-part and simulation-part operations.
#include "host/sf/jax.h"

int JAX_FEM_PART_finalize_creation(tag_t fem, tag_t cad, const char* ideal_name, int use_all_bodies, int n_bodies,
                                   const tag_t* bodies, const SFOM_sync_data_s* options, const char* text1,
                                   const char* text2, int n_texts, const char* const* texts) {
    return SF__fem_part_interface().finalize_creation(fem, cad, ideal_name, use_all_bodies, n_bodies, bodies, options,
                                                      text1, text2, n_texts, texts);
}
int JAX_FEM_PART_get_idealized_part(tag_t fem, tag_t* part) {
    return SF__fem_part_interface().get_idealized_part(fem, part);
}
int JAX_FEM_PART_get_master_cad_part(tag_t fem, tag_t* part) {
    return SF__fem_part_interface().get_master_cad_part(fem, part);
}
int JAX_FEM_PART_new_fem_synchronize_options(tag_t fem, SFOM_sync_data_s** options) {
    return SF__fem_part_interface().new_fem_synchronize_options(fem, options);
}
void JAX_FEM_SYNCRONIZE_OPTIONS_set_all_synchronize_flags(SFOM_sync_data_s* options, bool value) {
    SF__sync_options_interface().set_all_synchronize_flags(options, value);
}
void JAX_FEM_SYNCRONIZE_OPTIONS_dispose(SFOM_sync_data_s* options) { SF__sync_options_interface().dispose(options); }
int JAX_SIM_PART_finalize_creation(tag_t sim, tag_t fem, int n_texts, const char* const* texts) {
    return SF__sim_part_interface().finalize_creation(sim, fem, -1, n_texts, texts);
}
int JAX_SIM_PART_get_fem_part(tag_t sim, tag_t* part) { return SF__sim_part_interface().get_fem_part(sim, part); }
