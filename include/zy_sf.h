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
/* The same with the caller's choice of the geometry the FEM part follows. */
int ZY_SF_create_fem_with_geom_opts(const char *fem_part_name, zy_tag_t cad_part, const char *idealized_part_name,
                                    unsigned char use_all_bodies, int num_bodies, const zy_tag_t *bodies,
                                    const char *text1, const char *text2, int num_texts, const char **texts,
                                    ZY_SF_fem_geom_opts_t geom_opts, zy_tag_t *fem_part);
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

ZY_END_C

#ifdef __cplusplus
/* Exported with C++ linkage by the current level (plain C names at the
 * earlier levels): the work-part check, usable before ZY_initialize, and
 * the finite-element module's start-up step. */
int ZY_SF__is_work_part_scenario();
void ZY_SF__init_sfem_module();
#endif

#endif
