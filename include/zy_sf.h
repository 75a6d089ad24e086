/* Finite-element parts: the CAE part check, FEM parts and simulation parts.
 * Codes of the 1765000 range have texts from ZY_get_fail_message. */
#ifndef ZY_SF_H
#define ZY_SF_H

#include "zy_types.h"
#include "zy_sf_scenario.h"

ZY_BEGIN_C

/* Which kinds of geometry of the master part a FEM part follows: seven
 * one-byte booleans, handed to the host unchanged. */
typedef struct ZY_SF_fem_geom_opts_s {
    unsigned char sync_flags[7];
} ZY_SF_fem_geom_opts_t;

/* 0 when the work part is a CAE part (FEM, simulation, idealized or
 * scenario part), else 1765054.  Returns a status despite its name. */
int ZY_SF_is_scenario_part(void);

/* Makes a FEM part `fem_part_name` of the design part `cad_part` (NULL_TAG:
 * none), with an idealized part `idealized_part_name` (NULL: none).  Without
 * the product-data-management connection each name loses its suffix and
 * gets the FEM part's ("_fem1.prt") or the idealized part's ("_i.prt").
 * `bodies` are solid bodies of the CAD part (NULL when `num_bodies` is 0);
 * `texts` holds `num_texts` strings.  The FEM part follows every kind of
 * geometry of the master.  On failure no new part is left and *fem_part is
 * NULL_TAG.  1765056 for a CAD part that is no design part; 1765011 for
 * bodies of another part or bad counts. */
int ZY_SF_create_fem(const char *fem_part_name, zy_tag_t cad_part, const char *idealized_part_name,
                     unsigned char use_all_bodies, int num_bodies, const zy_tag_t *bodies, const char *text1,
                     const char *text2, int num_texts, const char **texts, zy_tag_t *fem_part);
/* The same with the caller's choice of the geometry the FEM part follows.
 * The previous level's library takes the out tag before the options (its
 * eleventh argument, 1105037 when null): a program built against it defines
 * ZY_SF_PREVIOUS_LEVEL before including this header. */
#ifndef ZY_SF_PREVIOUS_LEVEL
int ZY_SF_create_fem_with_geom_opts(const char *fem_part_name, zy_tag_t cad_part, const char *idealized_part_name,
                                    unsigned char use_all_bodies, int num_bodies, const zy_tag_t *bodies,
                                    const char *text1, const char *text2, int num_texts, const char **texts,
                                    ZY_SF_fem_geom_opts_t geom_opts, zy_tag_t *fem_part);
#else
int ZY_SF_create_fem_with_geom_opts(const char *fem_part_name, zy_tag_t cad_part, const char *idealized_part_name,
                                    unsigned char use_all_bodies, int num_bodies, const zy_tag_t *bodies,
                                    const char *text1, const char *text2, int num_texts, const char **texts,
                                    zy_tag_t *fem_part, ZY_SF_fem_geom_opts_t geom_opts);
#endif
/* Makes a simulation part `sim_part_name` ("_sim1.prt" suffix) of a FEM
 * part.  1765056 for a tag that is no FEM part (even before ZY_initialize). */
int ZY_SF_create_simulation(const char *sim_part_name, zy_tag_t fem_part, int num_texts, const char **texts,
                            zy_tag_t *sim_part);

/* Inquiries: false or NULL_TAG when the interface is not initialised or the
 * tag is no part of the kind. */
unsigned char ZY_SF_is_fem(zy_tag_t part);
unsigned char ZY_SF_is_simulation(zy_tag_t part);
/* The idealized part of a FEM part (*is_idealized set true) or else its
 * master CAD part; `is_idealized` may be NULL. */
zy_tag_t ZY_SF_fem_ask_cad_part(zy_tag_t fem_part, unsigned char *is_idealized);
zy_tag_t ZY_SF_simulation_ask_fem(zy_tag_t sim_part);

/* Scenario parts (previous and earliest levels only).  Marks a part as a
 * scenario part: 0, or 641018 for NULL_TAG. */
int ZY_SF_set_scenario_part(zy_tag_t part);
/* Takes the mark away: 1765056 for NULL_TAG, 1765054 for a part that is no
 * scenario part, 1765064 while the part holds analysis objects. */
int ZY_SF_unset_scenario_part(zy_tag_t part);

/* Optional analysis libraries (the optimiser, the Adams interface, the
 * result visualisation and its mesh toolkit), loaded from the host's library
 * directories.  The previous level: 0 when loaded, 1 when not, the
 * structures application's installation code for the last two when it is
 * not installed (nothing is loaded then).  The current level loads nothing
 * and returns 0. */
int ZY_SF_load_hypopt_lib(void);
int ZY_SF_load_adams_lib(void);
int ZY_SF_load_vdm_lib(void);
int ZY_SF_load_vki_mesh_lib(void);

/* Previous level only: installs the CAE part-session callbacks (the last
 * step of an external program's start-up). */
void ZY_SF__init_zy_ext_sfem_module(void);

ZY_END_C

#ifdef __cplusplus
/* Exported with C++ linkage by the current level (plain C names at the
 * earlier levels): the work-part check, usable before ZY_initialize, and
 * the finite-element module's start-up step. */
int ZY_SF__is_work_part_scenario();
void ZY_SF__init_sfem_module();
#endif

#endif
