/* Drafting: assorted-part annotation, composed from raw pieces in the
 * annotation's plane (the work view's orientation; the absolute frame
 * without a work view) instead of from associated geometry.
 *
 * Pieces, each record a count and the caller's arrays:
 *  - arcs: group i of k = arc_sizes[i] arcs takes 2k + 3 doubles of
 *    arc_data: the centre x, y and the radius (above 0), then k pairs of
 *    start and end angles in degrees;
 *  - arrows: arrow i has type arrow_types[i] (1 to 6; any other takes the
 *    work part's dimension arrow type) and three doubles: x, y and its
 *    angle in degrees;
 *  - lines: group i of k = line_sizes[i] segments takes 4k doubles, each
 *    segment x1, y1, x2, y2;
 *  - text: text i has num_lines[i] lines, taken in order from `lines`,
 *    at origins[2i], origins[2i + 1].
 * A group of size 0 or below takes nothing.  Values must be finite
 * (1175001); a text of more than 300 packed words is 1175034.  Records
 * straight from their initialisers make an annotation without pieces.
 *
 * ZY_DRF_create_assortpart_aid makes a drafting aid (type 25, subtype 5),
 * ZY_DRF_create_assortpart_dim a dimension (type 26, subtype 17), in the
 * work part (1105012 without one).  No initialisation check.  A NULL
 * record or output gives its position's code, as a record whose count
 * is above 0 with a NULL array.
 *
 * The numbered routines write pieces into the annotation being built
 * (process-wide): the first piece written while none is begins a drafting
 * aid; zy5565 stores it and gives its tag (NULL_TAG when none was begun).
 * They report nothing. */
#ifndef ZY_DRF_ASSORT_H
#define ZY_DRF_ASSORT_H

#include "zy_drf.h"

ZY_BEGIN_C

typedef struct ZY_DRF_assortpart_arc_s {
    int num_arcs;
    int *arc_sizes;
    double *arc_data;
} ZY_DRF_assortpart_arc_t, ZY_DRF_assortpart_arc_s;

typedef struct ZY_DRF_assortpart_arrow_s {
    int num_arrows;
    int *arrow_types;
    double *arrow_data;
} ZY_DRF_assortpart_arrow_t, ZY_DRF_assortpart_arrow_s;

typedef struct ZY_DRF_assortpart_line_s {
    int num_lines;
    int *line_sizes;
    double *line_data;
} ZY_DRF_assortpart_line_t, ZY_DRF_assortpart_line_s;

typedef struct ZY_DRF_assortpart_text_s {
    int num_texts;
    int *num_lines;
    char **lines;
    double *origins;
} ZY_DRF_assortpart_text_t, ZY_DRF_assortpart_text_s;

int ZY_DRF_create_assortpart_aid(ZY_DRF_assortpart_arc_s *arcs, ZY_DRF_assortpart_arrow_s *arrows,
                                 ZY_DRF_assortpart_line_s *lines, ZY_DRF_assortpart_text_s *text, zy_tag_t *aid);
int ZY_DRF_create_assortpart_dim(ZY_DRF_assortpart_arc_s *arcs, ZY_DRF_assortpart_arrow_s *arrows,
                                 ZY_DRF_assortpart_line_s *lines, ZY_DRF_assortpart_text_s *text,
                                 zy_tag_t *dimension);
/* Adds lines and arcs (types 3 and 5 of the annotation's part) to an
 * assorted-part annotation, each a record of its own: 1175063 for NULL_TAG,
 * 1175091 for another annotation, 1175093 when one of the objects is not
 * such a curve (nothing added). */
int ZY_DRF_add_assortpart_to_ann(zy_tag_t annotation, int num_objects, zy_tag_t *objects);
int ZY_DRF_init_assortpart_arc(ZY_DRF_assortpart_arc_s *arcs);
int ZY_DRF_init_assortpart_arrow(ZY_DRF_assortpart_arrow_s *arrows);
int ZY_DRF_init_assortpart_line(ZY_DRF_assortpart_line_s *lines);
int ZY_DRF_init_assortpart_text(ZY_DRF_assortpart_text_s *text);

/* One line group of at most 100 segments (more are cut to 100; below 1
 * nothing). */
void zy5561(int *num_segments, double line_data[]);
/* One arc group of at most 15 arcs: the three leading values, then the
 * pairs (more are cut to 15; below 1 nothing). */
void zy5562(int *num_arcs, double arc_data[]);
/* One text block of fixed-width lines at origin (x, y), packed into 300
 * words. */
void zq5563(int num_lines, const char lines[][133], double origin[2]);
void zy5564(int *arrow_type, double position[2], double *angle);
/* Stores the annotation being built: its tag, NULL_TAG when none was
 * begun. */
void zy5565(zy_tag_t *annotation);
/* Writes packed text (word 0 the number of words that follow) as one text
 * block at origin (x, y); the first argument is not read. */
void ZY_DRF__zy5563_body(int unused, int *packed_text, double origin[2]);

ZY_END_C

#endif
