/* Die engineering: clash status and interference of two solid bodies,
 * the faces by which they touch (and the colours and attributes copied
 * across them), boxes aligned to a frame, the reference face of a part,
 * and the comparison of instance names with wildcard patterns.
 *
 * These functions open the interface themselves (ZY_initialize; 1105000
 * when it cannot be opened) and close it before they return.  A bad
 * argument gives -1; a failure of the host gives its code after the model
 * is taken back to where the call started. */
#ifndef ZY_EW_H
#define ZY_EW_H

#include <stdbool.h>

#include "zy_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The box of `count` bodies in the frame of `reference` (a coordinate
 * system or a matrix): corner[3] its lowest corner in absolute
 * coordinates, axes[3][3] the frame's axes, lengths[3] its sides along
 * them.  `exact`: the tightest box (else the kernel's quick box). */
int ZY_EW_diedes_utils_ask_bounding_box_aligned(int count, zy_tag_t* objects, zy_tag_t reference, bool exact,
                                                double* corner, double (*axes)[3], double* lengths);
/* Copies the 7th to 9th doubles of `source` into position. */
int ZY_EW_get_cursor_position_value(const double* source, double position[3]);
/* Clash status of a and b: 0 apart, 2 touching within the tolerance, 8
 * sharing volume; list_1 the interference solids made (layer 250) for 8,
 * list_2 the faces of b that touch a for 2 (ZY_free both). */
int ZY_EW_interfere_solid_analysis(zy_tag_t a, zy_tag_t b, double tolerance, int* count_1, zy_tag_t** list_1,
                                   int* count_2, zy_tag_t** list_2, int* status);
/* The same for a known status `mode`; the double is not read. */
int ZY_EW_interfere_solid_analysis1(zy_tag_t a, zy_tag_t b, int mode, double unused, int* count_1, zy_tag_t** list_1,
                                    int* count_2, zy_tag_t** list_2, int* status);
/* The clash status and the objects in clash (ZY_free). */
int ZY_EW_clash_status(zy_tag_t a, zy_tag_t b, double tolerance, bool option, int* count, zy_tag_t** list,
                       int* status);
/* Touching face pairs of a and b (ZY_free both arrays); with `copy`, each
 * face of b takes the colour and the user attributes of its face of a
 * (the colours used listed, ZY_free); with `highlight`, the faces are
 * highlighted. */
int ZY_EW_match_two_objects(zy_tag_t a, zy_tag_t b, bool copy, bool highlight, int* colour_count, int** colours,
                            int* pair_count, zy_tag_t** faces_a, zy_tag_t** faces_b);
/* The reference face of a part's body: the nearest planar face facing the
 * same way as the face through which the part stands out (a face with an
 * inner loop whose nearest face behind it faces it); its direction.  -1
 * and *face 0 when the body has none (a plain block). */
int ZY_EW_identify_refer_face(zy_tag_t body, zy_tag_t* face, double direction[3]);
/* *no_match 0 when `name` fits `pattern`, 1 when not: '*' any run of
 * characters, '?' one character, '@' makes the next character stand for
 * itself; without regard to case. */
int ZY_EW_check_file_name(const char* name, const char* pattern, int* no_match);

/* The touch-area report (values documented in docs/host/die.md, "Die
 * engineering"): the pairs measured, their areas (released by the reader
 * with ZY_free), 25 values. */
typedef struct ZY_EW_report_result_s {
    int pairs;
    double *areas;
    double values[25];
} ZY_EW_report_result_t;

/* The result of one pair of objects. */
typedef struct ZY_EW_project_area_info_s {
    int clash_class;        /* 0 no clash, 1 touching (status 2), 2 sharing volume (status 8) */
    int clash_count;        /* objects in clash, for class 2 */
    void *clash_objects;    /* not set; released by ZY_EW_free_project_area_infor */
    int pair_count;         /* touching face pairs */
    void *pairs;            /* not set; released likewise */
    int colour_count;       /* distinct colours copied */
    void *colours;          /* not set; released likewise */
    zy_tag_t refer_face;    /* the reference face of the second object */
    double values[21];      /* from the touch-area report; 0.0 without one */
    char *name_1;           /* released likewise */
    char *name_2;
} ZY_EW_project_area_info_t;

/* The touch-area report of a workpiece and a tool, measured on faceted
 * models: the workpiece's model is made by the first call and kept for
 * every later one until ZY_EW_reset_workpiece_status; the tool's is made
 * and deleted each time.  The given face pairs are measured (none: every
 * touching pair). */
int ZY_EW_report_region_data_from_topology(zy_tag_t workpiece, zy_tag_t tool, int pair_count, zy_tag_t *faces_1,
                                           zy_tag_t *faces_2, double value_1, double value_2, int option,
                                           ZY_EW_report_result_t *report);
/* Clash, touching faces and (with `project`, for touching objects) the
 * reference face and the touch-area report of a and b, in one record. */
int ZY_EW_ask_intervene_and_project_infor(zy_tag_t a, zy_tag_t b, bool match, bool clash, bool project,
                                          double tolerance, double value_1, double value_2, int option,
                                          ZY_EW_project_area_info_t *info);
/* Releases the record's pointers (not the record). */
int ZY_EW_free_project_area_infor(ZY_EW_project_area_info_t *info);
/* Forgets the kept workpiece model (deleting it) and updates the model. */
void ZY_EW_reset_workpiece_status(void);

/* The child components of a part occurrence (ZY_free the array); -1 for a
 * tag that is no occurrence. */
int ZY_EW_cycle_child_occ(zy_tag_t occurrence, zy_tag_t **children, int *count);
/* The whole-assembly check of the work part: tool components are the
 * root's children whose instance names fit "*_e*" and not "*eds*"; each is
 * checked against its siblings whose names fit "*eds*" (of another part),
 * body occurrence by body occurrence, as ZY_EW_ask_intervene_and_project_infor
 * with touching faces matched, tolerance 0.01 and the values 0.01 and 1.0.
 * One record per pair checked without failure, name_1 the tool's instance
 * name, name_2 the work component's.  The caller releases each record's
 * pointers with ZY_EW_free_project_area_infor and the array with ZY_free.
 * Without a displayed part: -1 and the warning "Interfere Check: No active
 * part." in the host log.  The status area shows "Check Finished." at the
 * end.  The result is that of the last body collection or check (0 when
 * none was made). */
int ZY_EW_solid_interfere_check(bool clash, bool project, int option, int *count,
                                ZY_EW_project_area_info_t **results);

#ifdef __cplusplus
}
#endif

#endif
