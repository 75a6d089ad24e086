// The host's finite-element environment: the application's callbacks and
// the automation interfaces of FEM and simulation parts ("CAE.FemPart",
// "CAE.FemSynchronizeOptions", "CAE.SimPart", handed out by
// TRX::JAM::ClassInitializer::GetUnjournalledInterface).  Kinds of part and their links are the part
// layer's (host/part/part_kind.h).
#pragma once
#include "host/om/om.h"

// Installs (true) or removes the finite-element application's callbacks.
void SFEM_init_app_specific_cbs(bool on);

// True while a FEM part is loaded (the master finite-element model).
bool SFOM_exist_master();

// The synchronise options of a FEM part: seven flags, each choosing a kind
// of geometry of the master part that the FEM follows.
struct SFOM_sync_data_s {
    bool flags[7];
};

// Codes of the finite-element services (the interface's 1765000 range).
constexpr int SF_ERR_invalid_input = 1765011;
constexpr int SF_ERR_invalid_part = 1765056;

// "CAE.FemPart".
struct SF_fem_part_interface_s {
    // Makes `fem` a FEM part of `cad` (0: none); with an idealized part
    // name, makes that part too.  Checks everything before it changes
    // anything: 0 or a code.
    int (*finalize_creation)(tag_t fem, tag_t cad, const char* ideal_name, int use_all_bodies, int n_bodies,
                             const tag_t* bodies, const SFOM_sync_data_s* options, const char* text1,
                             const char* text2, int n_texts, const char* const* texts);
    int (*get_idealized_part)(tag_t fem, tag_t* part);
    int (*get_master_cad_part)(tag_t fem, tag_t* part);
    // New options with every flag clear; released with the options interface.
    int (*new_fem_synchronize_options)(tag_t fem, SFOM_sync_data_s** options);
};
// "CAE.FemSynchronizeOptions".
struct SF_fem_sync_options_interface_s {
    void (*set_all_synchronize_flags)(SFOM_sync_data_s* options, bool value);
    void (*dispose)(SFOM_sync_data_s* options);
};
// "CAE.SimPart".
struct SF_sim_part_interface_s {
    int (*finalize_creation)(tag_t sim, tag_t fem, int reserved, int n_texts, const char* const* texts);
    int (*get_fem_part)(tag_t sim, tag_t* part);
};

// The options a FEM part keeps (all clear for a part that has none).
SFOM_sync_data_s SF__ask_fem_sync_options(tag_t fem);
// Its use-all-bodies value (0 for a part that has none).
int SF__ask_fem_use_all_bodies(tag_t fem);

// Makes `child` a component of the CAE part `part` (sf_components.cpp), so
// that opening `part` loads it; raises when the assembly service refuses.
void SF__hold_as_component(tag_t part, tag_t child);

// For tests: how often the application's callbacks were installed since load
// (or the last reset).
int SF_TEST_app_callbacks_installed();

// The finite-element environment of one call.  SFOM_set_to_fem makes the
// FEM part of the current simulation the work part (a simulation part's
// FEM part; a FEM part stays; an idealized part gives the FEM part loaded
// that names it); SFOM_set_to_ideal the idealized part of the current FEM
// part.  Both leave the work part as it is when there is no such part.
// SFOM_env_cleanup makes `work_part` the work part again (when it is
// still loaded).
void SFOM_set_to_fem();
void SFOM_set_to_ideal();
void SFOM_env_cleanup(tag_t work_part);
// For tests: how many times the environment was cleaned up since load (or
// the last reset).
int SF_TEST_env_cleanups();
