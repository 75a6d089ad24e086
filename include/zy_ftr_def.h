/* Feature sets: objects of the work part that recognise machining features
 * of the kinds they were made for ("HOLE", "STEP_HOLE", "BOSS", "POCKET")
 * from body or face tags, saved with the part.
 *
 *   zy_tag_t set, *features;
 *   int n;
 *   ZY_FTR_DEF_init_module();
 *   ZY_FTR_DEF_create_feature_set("holes", "HOLE,STEP_HOLE", owner, &set);
 *   ZY_FTR_DEF_recognize_feature(set, &body, 1, &n, &features);
 *   ...                                       the tags of n machining features
 *   ZY_free(features);
 *   ZY_FTR_DEF_dump(set);                     the set to the listing window
 *   ZY_FTR_DEF_delete_feature_set(set);       the features stay in the part
 *
 * Every function but ZY_FTR_DEF_init_module returns 0 or an error code:
 * 1345000 for a null argument or NULL_TAG (before anything else, nothing
 * printed) and for texts or input the feature-set module refuses; 1105000
 * before ZY_initialize, 641050 without a work part, 1345004 without a
 * manufacturing session, 1345023 without a set-up, 1345070 for an
 * inspection set-up (these print two lines to the host's log); 1345006
 * for a number that names no object; 1345007 for the tag of an object of
 * another class.  Nothing is rolled back on failure (no undo marks are
 * set), but recognition checks all its input before it makes a feature. */
#ifndef ZY_FTR_DEF_H
#define ZY_FTR_DEF_H

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Starts the host's feature-set module, the first time only; returns 0 in
 * every case, also before ZY_initialize. */
extern int ZY_FTR_DEF_init_module(void);

/* A new feature set of the work part named `name`, recognising the kinds
 * listed in `kinds` (comma-separated, case and blanks around a name
 * ignored; at least one), owned by `owner`: any object of the work part,
 * the part included.  Deleting the owner deletes the set.  `*set` is
 * written only on success. */
extern int ZY_FTR_DEF_create_feature_set(const char* name, const char* kinds, zy_tag_t owner, zy_tag_t* set);

/* Recognises the set's kinds on the `number` body or face tags of `input`:
 * a body gives every feature found on it, a face those of its body that
 * use the face.  Each feature becomes a machining feature of the work part
 * and a member of the set; one whose faces a member already has is not
 * made again.  `*count` and `*features` are cleared first (0, NULL); the
 * tags of the new features come in an array the caller frees with
 * ZY_free (NULL when none).  A number below 1 returns 0 at once. */
extern int ZY_FTR_DEF_recognize_feature(zy_tag_t set, const zy_tag_t* input, int number, int* count,
                                        zy_tag_t** features);

/* Lists the set (name, kinds, owner) and its live machining features to
 * the listing window. */
extern int ZY_FTR_DEF_dump(zy_tag_t set);

/* Deletes the set; its machining features stay in the part. */
extern int ZY_FTR_DEF_delete_feature_set(zy_tag_t set);

#ifdef __cplusplus
}
#endif

#endif
