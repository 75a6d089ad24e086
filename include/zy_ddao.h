/* Deviation analysis objects (type 169, subtype 0): an analysed object
 * measured against a list of objects, kept in the part, its result worked
 * out when asked.  Every export returns 1105000 when the interface is not
 * initialised; none has trace hooks.
 *
 * The analysed object and the listed objects are bodies, faces, edges,
 * curves or points of the work part.  Bodies and faces are held by
 * persistent reference (a split face reads as its pieces); a listed object
 * that is gone makes the result unreadable (875396), never a shorter one.
 *
 * ZY_DDAO_parm_t, field by field:
 *   object      the analysed object (0: none; mode 2: see second_objects)
 *   kind        what each listed object is measured by, 0 to 6 (below;
 *               any other value is stored as 0)
 *   objects, num_objects   the listed objects
 *   value       the tolerance (default 0.1; not negative)
 *   option      samples along a curve or edge, and a side of a face's
 *               grid (0: 10; at most 1000)
 *   pair_1      the band of kind 5 (lower, upper; default 0, 0)
 *   pair_2      the colour range of the display (lower, upper)
 *   flag        whether the display labels its needles
 *   style       the display: 0 needles, 1 colour map, 2 both (any other
 *               value is stored as 0)
 *   direction   the direction of kinds 3 and 6 (made a unit vector in
 *               the caller's record on create and edit)
 *   orientation the frame of kind 4, three rows (each made a unit vector)
 *   num_second_objects, second_objects   in mode 2 the first of these is
 *               the analysed object; ask hands out a one-element list
 *               holding it (the caller's, released with ZY_DDAO_free_parms)
 *   mode        2: take the analysed object from the second list
 *
 * The kinds.  Each listed object gives one entry: the object, the kind
 * and values[7], measured from its samples (a point is its own sample; a
 * curve or edge `option` points evenly in its parameter; a face an option
 * x option grid over its parameter box, points outside its trimming left
 * out; a body its faces' samples) to their nearest points on the analysed
 * object.  `within` is 1 when the measure keeps within the tolerance:
 *   0 minimum distance: values d, the point on the analysed object, the
 *     point on the listed one (the least distance between the two wholes)
 *   1 largest deviation: values d, the nearest point, the worst sample
 *   2 mean deviation: values mean, least, largest, standard deviation,
 *     samples, samples beyond the tolerance, 0; within: the share of
 *     samples within the tolerance
 *   3 deviation along the direction: values the signed component of the
 *     largest such deviation (sample to nearest point), the nearest point,
 *     the sample
 *   4 deviation in the orientation's frame: values the largest deviation,
 *     its three components along the orientation's rows, the sample
 *   5 samples in the band pair_1: values inside, below, above, samples,
 *     lower, upper, 0; within: the share inside
 *   6 deviation square to the direction: as 3, the length of the part of
 *     the deviation square to the direction
 *
 * ZY_DDAO_result_t: the analysed object; has_point and point (the worst
 * sample of all entries, kinds 1, 3, 4 and 6; the caller's, released with
 * ZY_DDAO_free_result); value (the tolerance); the entries (the caller's,
 * released with ZY_DDAO_free_result); int_result (entries beyond the
 * tolerance); result_value (the largest first value of the entries);
 * values (the least and the largest first value).  An object with no
 * analysed object or no listed object has no entries: the result keeps
 * its starting values. */
#ifndef ZY_DDAO_H
#define ZY_DDAO_H

#include <stdint.h>

#include "zy_types.h"

ZY_BEGIN_C

typedef struct ZY_DDAO_parm_s {
    zy_tag_t object;
    int kind;
    zy_tag_t *objects;
    int num_objects;
    double value;
    int option;
    double pair_1[2];
    double pair_2[2];
    uint8_t flag;
    int style;
    double direction[3];
    double orientation[3][3];
    double reserved_1[2];
    int num_second_objects;
    zy_tag_t *second_objects;
    uint8_t reserved_2[80];
    int mode;
} ZY_DDAO_parm_t, *ZY_DDAO_parm_p_t;

typedef struct ZY_DDAO_result_entry_s {
    zy_tag_t object;
    int kind;
    double values[7];
    double within;
} ZY_DDAO_result_entry_t;

typedef struct ZY_DDAO_result_s {
    zy_tag_t object;
    uint8_t has_point;
    double *point;
    double value;
    ZY_DDAO_result_entry_t *entries;
    int num_entries;
    int int_result;
    double result_value;
    double values[2];
} ZY_DDAO_result_t, *ZY_DDAO_result_p_t;

/* 875391 for a null record or a record the host refuses (objects that are
 * not bodies, faces, edges, curves or points of the work part, a value
 * that is not finite, a negative tolerance, an option outside 0 to 1000).
 * The out tag is 0 then. */
int ZY_DDAO_create(ZY_DDAO_parm_p_t parms, zy_tag_t *object);
/* 875394 for a tag that is no deviation analysis object; 875392 for a null
 * record or one the host refuses (nothing is changed); 875395 when the new
 * analysed object is refused. */
int ZY_DDAO_edit(ZY_DDAO_parm_p_t parms, zy_tag_t object);
/* Fills the record (its starting values first); the object list and, in
 * mode 2, the second list are the caller's (ZY_DDAO_free_parms).  875393
 * when a listed object is gone or the record is null. */
int ZY_DDAO_ask_parms(zy_tag_t object, ZY_DDAO_parm_p_t parms);
int ZY_DDAO_free_parms(ZY_DDAO_parm_p_t parms);
/* 875396 when a listed or analysed object is gone or the record is null. */
int ZY_DDAO_ask_result(zy_tag_t object, ZY_DDAO_result_p_t result);
int ZY_DDAO_free_result(ZY_DDAO_result_p_t result);

ZY_END_C

#endif
