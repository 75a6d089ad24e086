/* Modelling: the update of every feature of the work part, what the update
 * does with a feature that fails, and the report of the last update: the
 * features that failed and why, the features left out of date, the feature
 * at which an update was undone, and a trial update that leaves the model
 * as it was. */
#ifndef ZY_MODL_UPDATE_H
#define ZY_MODL_UPDATE_H

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

#define ZY_MODL_ERR_UPDATE_PENDING 875295 /* entities wait in the update log */

/* Fail options: what an update does with a feature that fails.  The host
 * decides what each means (see the project's architecture notes); the
 * trial update reads the undo feature under 1 and the out-of-date features
 * under 4.  The earlier interface levels offer 0 to 5. */
enum ZY_MODL_update_fail_option_e {
    ZY_MODL_UPDATE_FAIL_RAISE = 0,
    ZY_MODL_UPDATE_FAIL_UNDO = 1,
    ZY_MODL_UPDATE_FAIL_SUPPRESS = 2,
    ZY_MODL_UPDATE_FAIL_KEEP = 3,
    ZY_MODL_UPDATE_FAIL_STOP = 4,
    ZY_MODL_UPDATE_FAIL_CONTINUE = 5,
    ZY_MODL_UPDATE_FAIL_CONTINUE_MARK = 6
};

/* Updates every feature of the work part under an invisible mark, which it
 * deletes (the update stays, also when a feature failed).  875295 when
 * the update log is not empty; the update's code when it fails; otherwise
 * the host's status of the update (nonzero when a feature failed under an
 * option that goes on). */
int ZY_MODL_update_all_features(void);
/* 1105004 for an option outside 0 to 6 (0 to 5 at the earlier levels);
 * the option is then unchanged. */
int ZY_MODL_set_update_fail_option(int option);
/* Reads the option back; a host value outside the table reads 0. */
int ZY_MODL_ask_update_fail_option(int *option);
/* *message: the feature's last update failure (the caller's, ZY_free), or
 * NULL when it has none.  An object the last update kept but could not
 * bring up to date as asked (a dimension whose text cannot stand as its
 * settings ask; ZY_MODL_update then returns its code) gives its code's
 * text. */
int ZY_MODL_ask_update_error_message(zy_tag_t feature, char **message);
/* The out-of-date features of the work part: *features the caller's
 * (ZY_free), NULL when *count is 0. */
int ZY_MODL_ask_out_of_date_features(int *count, zy_tag_t **features);
/* The feature at which the last update was undone, and its code. */
int ZY_MODL_ask_update_undo_feat(zy_tag_t *feature, int *error);
/* Trial update of every feature: mode 1 reports the undo feature, any
 * other mode the out-of-date features, each with one message; the model
 * is rolled back afterwards and the fail option is 0.  *features and
 * *messages (each string, then both arrays) are the caller's (ZY_free),
 * NULL when *count is 0. */
int ZY_MODL__uaf_test(int mode, int *count, zy_tag_t **features, char ***messages);

#ifdef __cplusplus
}
#endif

#endif /* ZY_MODL_UPDATE_H */
