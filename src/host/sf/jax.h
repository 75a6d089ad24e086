// The host functions behind the automation interfaces of FEM and simulation
// parts, callable directly (as the previous interface level calls them).
// Each runs the same code as the operation of the same name in "CAE.FemPart",
// "CAE.FemSynchronizeOptions" or "CAE.SimPart" (sf.h).
#pragma once
#include "host/sf/sf.h"

int JAX_FEM_PART_finalize_creation(tag_t fem, tag_t cad, const char* ideal_name, int use_all_bodies, int n_bodies,
                                   const tag_t* bodies, const SFOM_sync_data_s* options, const char* text1,
                                   const char* text2, int n_texts, const char* const* texts);
int JAX_FEM_PART_get_idealized_part(tag_t fem, tag_t* part);
int JAX_FEM_PART_get_master_cad_part(tag_t fem, tag_t* part);
int JAX_FEM_PART_new_fem_synchronize_options(tag_t fem, SFOM_sync_data_s** options);
void JAX_FEM_SYNCRONIZE_OPTIONS_set_all_synchronize_flags(SFOM_sync_data_s* options, bool value);
void JAX_FEM_SYNCRONIZE_OPTIONS_dispose(SFOM_sync_data_s* options);
// Without the automation interface's reserved integer.
int JAX_SIM_PART_finalize_creation(tag_t sim, tag_t fem, int n_texts, const char* const* texts);
int JAX_SIM_PART_get_fem_part(tag_t sim, tag_t* part);

// The records themselves, as registered.
const SF_fem_part_interface_s& SF__fem_part_interface();
const SF_fem_sync_options_interface_s& SF__sync_options_interface();
const SF_sim_part_interface_s& SF__sim_part_interface();
