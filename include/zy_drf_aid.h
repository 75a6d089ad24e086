/* Drafting: notes, labels, ID symbols and GD&T symbols, and the numbered
 * routines that make them from fixed-width text lines.
 *
 * Fixed-width lines: line i starts 133 bytes after line i - 1 and holds at
 * most 132 characters and a terminator inside its 133 bytes; a line without
 * one gives 1175033.  Points are three doubles: note and ID-symbol origins
 * in absolute coordinates, label and GD&T origins in the work coordinate
 * system; a leader point of an object seen in a member view is given on
 * the drawing (x, y in part units).
 *
 * A leader attached to an object keeps its object: when the object moves,
 * the leader's end follows it (a curve or edge at the same place along it,
 * a point at its coordinates, an annotation at the same offset).
 *
 * Each function returns 0 with the new object's tag, or a code and
 * NULL_TAG: nothing is created then. */
#ifndef ZY_DRF_AID_H
#define ZY_DRF_AID_H

#include "zy_drf.h"

ZY_BEGIN_C

/* GD&T leader types: 1 no leader, 2 a leader, 3 the leader from a frame
 * corner, 4 an attached leader. */
typedef enum ZY_DRF_gdt_leader_type_e {
    ZY_DRF_GDT_NO_LEADER = 1,
    ZY_DRF_GDT_LEADER = 2,
    ZY_DRF_GDT_FRAME_CORNER_LEADER = 3,
    ZY_DRF_GDT_ATTACHED_LEADER = 4
} ZY_DRF_gdt_leader_type_t;

/* Leader attachment: 1 to the object of the record, 2 to no object (a
 * position), 3 to the object with the attachment analysed. */
typedef enum ZY_DRF_leader_attach_type_e {
    ZY_DRF_LEADER_ATTACH_OBJECT = 1,
    ZY_DRF_LEADER_ATTACH_SCREEN = 2,
    ZY_DRF_LEADER_ATTACH_ASSOC = 3
} ZY_DRF_leader_attach_type_t;

/* One leader of a GD&T symbol. */
typedef struct ZY_DRF_gdt_leader_s {
    zy_tag_t object;      /* the object the leader attaches to; NULL_TAG for none */
    zy_tag_t view;        /* the view of that object; NULL_TAG for none */
    double point[3];      /* the attach point */
    int num_points;       /* intermediate points, 0 to 7 */
    double **points;      /* num_points pointers, each to three doubles */
} ZY_DRF_gdt_leader_t, ZY_DRF_gdt_leader_s;

/* The leaders of a GD&T symbol (the caller's). */
typedef struct ZY_DRF_gdt_leaders_s {
    int leader_type;      /* 1 to 4 */
    int leader_location;  /* 0 or 1 */
    int num_leaders;      /* 0 to 7 */
    ZY_DRF_gdt_leader_s leaders[7];
} ZY_DRF_gdt_leaders_t, ZY_DRF_gdt_leaders_s;

/* A note of `num_lines` C strings at `origin`; `option` is the host's
 * (0 by default).  1175031 for no origin, 1175032 for no lines. */
int ZY_DRF_create_note(int num_lines, char *text[], double origin[3], int option, zy_tag_t *note);

/* A label with one leader: leader_attach_type 2 a leader to no object
 * (`object` may be NULL), any other value a leader to object->object_tag
 * seen in object->object_view_tag (1175002 for a NULL record). */
int ZY_DRF_create_label(int num_lines, char text[][133], double origin[3], int leader_attach_type,
                        ZY_DRF_object_s *object, double leader_point[3], zy_tag_t *label);

/* An ID symbol of the host's type 1 to 11 with an upper and a lower text
 * (NULL: empty); leader_mode 2 gives it a leader, to the record's object
 * for leader_attach_type 1 or to the leader point. */
int ZY_DRF_create_id_symbol(int id_symbol_type, char *upper_text, char *lower_text, double origin[3],
                            int leader_mode, int leader_attach_type, ZY_DRF_object_s *object,
                            double leader_point[3], zy_tag_t *id_symbol);

/* A GD&T symbol: the lines make the frame text ("<&70>" opens a frame,
 * "<+>" separates compartments, "<&90>" closes it; missing codes are
 * added).  Checks in order: leader type 1 to 4 (1175036), attachment type
 * 1 to 3 (1175037), the record (1175002), lines (1175032), origin
 * (1175031); leader type 3 needs a frame corner 1 to 4 (1175038). */
int ZY_DRF_create_gdt_symbol(int num_lines, char text[][133], double origin[3], int leader_type,
                             int leader_attach_type, ZY_DRF_object_s *object, double leader_point[3],
                             int frame_corner, zy_tag_t *gdt_symbol);

/* A GD&T symbol with up to seven leaders.  1175032 for no lines; 1105006,
 * 1105007, 1105013 for a NULL origin, leaders record or output; with
 * leaders: type 1175036, more than 7 1175041, location 1175103, type 3 with
 * more than one leader or intermediate point 1175035; a leader entry with a
 * negative count, more than 7 intermediate points or NULL points 1105007;
 * then the frame corner 1 to 4 (1175038) in every case. */
int ZY_DRF_create_gdt_symbol_with_multiple_leaders(int num_lines, char text[][133], double origin[3],
                                                   ZY_DRF_gdt_leaders_s *leaders, int frame_corner,
                                                   zy_tag_t *gdt_symbol);

/* Numbered routines: the objects of the calls above, from fixed-width
 * lines.  The tag stays NULL_TAG when anything fails. */
void zq5540(int num_lines, char text[][133], double origin[3], zy_tag_t *note);
/* leader_flag 1: a leader to `object`, else to the leader point. */
void zq5541(int num_lines, char text[][133], double origin[3], int leader_flag, zy_tag_t object,
            double leader_point[3], zy_tag_t *label);
/* Type 1 to 11 (else 1175039); leader_flag 2 a leader, attach_flag 1 to
 * `object`.  The status of ZY_DRF_create_id_symbol. */
int zq5542(int id_symbol_type, char *upper_text, char *lower_text, double origin[3], int leader_flag,
           int attach_flag, zy_tag_t object, double leader_point[3], zy_tag_t *id_symbol);
/* Leader and attachment types 1 to 3, frame corner 1 to 4 for leader type
 * 3; at most 300 words of packed text (eight full lines). */
void zq5543(int num_lines, char text[][133], double origin[3], int leader_type, int attach_type, zy_tag_t object,
            double leader_point[3], int frame_corner, zy_tag_t *gdt_symbol);

ZY_END_C

#endif
