/* Durability solutions of the work part's simulation and their load
 * variations.
 *
 * A durability solution judges the strength and fatigue life of the model
 * under loads taken from the results of other solutions.  It is a
 * meta-solution of the simulation, kept in one list with the optimisation
 * set-ups (zy_sf_opt.h), and is made of static events: the first,
 * "StaticEvent1", made with the solution and inactive, reads the result
 * source; each load variation made here gets a static event of its own
 * ("Static Event1", "Static Event2", ... unique within the solution)
 * reading the results of its step's solution.  The settings of a
 * durability solution are those of its first static event.  Durability
 * solutions, events and load variations are stored with the simulation
 * part, saved with it and undone.
 *
 * Every export checks initialisation (1105000), then the work part: 1 when
 * it is no simulation part.  A missing required argument (a NULL name or
 * out-pointer, a NULL_TAG) returns 0 and does nothing.  A tag of a deleted
 * object gives 3525001, one of another class 3525002.  Names are handed
 * back into buffers of ZY_SF_DURSOL_NAME_SIZE bytes: at most 132
 * characters, terminated.
 *
 * Settings (integers of the host's enumerations are kept as given):
 *   stress criterion, stress type, fatigue life criterion: enumerations;
 *   cycles to failure: finite life is 1 while they are at most 1e9, else 0
 *     (infinite life); editing with finite life 0 sets them to 1e20.  They
 *     are handed back truncated, and as 2147483647 beyond a 32-bit
 *     integer;
 *   fatigue safety factor: a finite real (else 1765011, nothing set);
 *   number of occurrences: of the first event.
 * A load variation: its name (its excitation name), a scale (finite, else
 * 1765011), a pattern type (enumeration), the solution step whose results
 * it scales, and the number of occurrences of its event. */
#ifndef ZY_SF_DURSOL_H
#define ZY_SF_DURSOL_H

#include "zy_types.h"

ZY_BEGIN_C

#define ZY_SF_DURSOL_NAME_SIZE 133

/* A durability solution named `name` reading the results of solution
 * `result_source`; a NULL name or out-pointer, or NULL_TAG, returns 0 and
 * makes nothing. */
int ZY_SF_create_dursol_kz(const char *name, zy_tag_t result_source, zy_tag_t *dursol);
/* *dursol NULL_TAG first; NULL_TAG when no durability solution has the name. */
int ZY_SF_locate_named_dursol_kz(const char *name, zy_tag_t *dursol);
int ZY_SF_ask_num_dursols_kz(int *count);
/* The index (from 0) counts durability solutions only; outside the range
 * *dursol is left as it was. */
int ZY_SF_ask_nth_dursol_kz(int index, zy_tag_t *dursol);
/* Each output may be NULL.  Without a static event only the name is
 * handed back. */
int ZY_SF_ask_dursol_kz(zy_tag_t dursol, char name[ZY_SF_DURSOL_NAME_SIZE], zy_tag_t *result_source,
                        int *stress_criterion, int *stress_type, int *finite_life, int *cycles_to_failure,
                        double *safety_factor, int *life_criterion, int *occurrences);
/* Sets what is given (each may be NULL); a finite_life of 0 sets the
 * cycles to failure to 1e20, otherwise given cycles are set.  Everything
 * is checked before anything is set: a safety factor not finite and above
 * 0, cycles to failure not above 0 and negative occurrences give 1765011. */
int ZY_SF_edit_dursol_kz(zy_tag_t dursol, const char *name, const int *stress_criterion, const int *stress_type,
                         const int *finite_life, const int *cycles_to_failure, const double *safety_factor,
                         const int *life_criterion, const int *occurrences);
/* Deletes it with its events and load variations. */
int ZY_SF_delete_dursol_kz(zy_tag_t dursol);
/* A load variation of `step` (a solution step of the simulation) in a new
 * static event of the durability solution.  A scale that is not finite or
 * negative occurrences give 1765011, nothing made. */
int ZY_SF_create_lv_kz(const char *name, double scale, int occurrences, int pattern_type, zy_tag_t step,
                       zy_tag_t dursol, zy_tag_t *lv);
int ZY_SF_ask_lv_kz(zy_tag_t lv, char name[ZY_SF_DURSOL_NAME_SIZE], double *scale, int *occurrences,
                    int *pattern_type, zy_tag_t *step);
/* Sets what is given, in the order pattern type, name, scale, occurrences
 * (checked first, set whole). */
int ZY_SF_edit_lv_kz(zy_tag_t lv, const char *name, const double *scale, const int *occurrences,
                     const int *pattern_type);
/* Deletes a load variation (`dursol` is not read); a tag that is no load
 * variation gives 3525002 and deletes nothing. */
int ZY_SF_delete_lv_kz(zy_tag_t dursol, zy_tag_t lv);
/* The load variations of all its static events. */
int ZY_SF_dursol_ask_load_count_kz(zy_tag_t dursol, int *count);
/* The load variation at `index` of the first static event: an index equal
 * to that event's count, or negative, gives 3525003; a larger one returns
 * 0 and leaves *lv as it was. */
int ZY_SF_dursol_ask_load_kz(zy_tag_t dursol, int index, zy_tag_t *lv);
/* Deletes the load variation; `dursol` must be given (it is not read). */
int ZY_SF_dursol_remove_load_kz(zy_tag_t dursol, zy_tag_t lv);
/* All load variations in event order; *count 0 and *lvs NULL first; the
 * array is the caller's (ZY_free). */
int ZY_SF_dursol_locate_all_members_kz(zy_tag_t dursol, int *count, zy_tag_t **lvs);
/* ZY_SF_dursol_add_load_kz: zy_sf_retired.h (a stub that returns 0 at
 * this level). */

ZY_END_C

#endif
