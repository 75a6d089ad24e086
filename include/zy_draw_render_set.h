/* Render sets and silhouettes.
 *
 * A render set is a named object of the work part that gives chosen solids
 * (or the components of component sets) hidden-line settings of their own
 * in the member views that use it.  A silhouette is the outline of a
 * curved face as a member view draws it.
 *
 * Failures carry the codes of the drawing range (1405000 up); a null
 * pointer argument gives the code of its position (1105004 for the first).
 * Arrays handed out come from the host's allocator and belong to the
 * caller (ZY_free). */
#ifndef ZY_DRAW_RENDER_SET_H
#define ZY_DRAW_RENDER_SET_H

#include <stdbool.h>

#include "zy_types.h"

ZY_BEGIN_C

/* The settings of a render set.
 *   hidden_line            1 hidden lines drawn, 0 not
 *   hidden_line_color      0 (the view's) to the colour count
 *   hidden_line_font       0 (the view's) to 7
 *   hidden_line_width      -1 (the view's), 0 thin, 1 normal, 2 thick
 *   edge_hiding_edge       1 edges hide edges, 0 not
 *   visible_line_*         as the hidden ones, for visible lines
 *   ref_hidden_lines_only, edge_hidden_by_self: kept with the set */
typedef struct ZY_DRAW_render_set_parms_s {
    int hidden_line;
    int hidden_line_color;
    int hidden_line_font;
    int hidden_line_width;
    int edge_hiding_edge;
    int visible_line_color;
    int visible_line_font;
    int visible_line_width;
    bool ref_hidden_lines_only;
    bool edge_hidden_by_self;
} ZY_DRAW_render_set_parms_t, *ZY_DRAW_render_set_parms_p_t;

/* A name of 1 to 30 letters, digits, "_", "-" and "." that no other render
 * set of the part has. */
int ZY_DRAW_create_render_set(char *name, ZY_DRAW_render_set_parms_t *parms, zy_tag_t *render_set);
int ZY_DRAW_set_render_set_parms(zy_tag_t render_set, ZY_DRAW_render_set_parms_t *parms);
/* A render set of 0 gives the settings new views take. */
int ZY_DRAW_ask_render_set_parms(zy_tag_t render_set, ZY_DRAW_render_set_parms_t *parms);
/* Solids (bodies) and component sets. */
int ZY_DRAW_set_render_set_objects(zy_tag_t render_set, int count, zy_tag_t *objects);
int ZY_DRAW_ask_render_set_objects(zy_tag_t render_set, int *count, zy_tag_t **objects);
int ZY_DRAW_ask_render_sets(int *count, zy_tag_t **render_sets);
int ZY_DRAW_set_render_sets_for_view(zy_tag_t view, int count, zy_tag_t *render_sets);
int ZY_DRAW_ask_render_sets_of_view(zy_tag_t view, int *count, zy_tag_t **render_sets);

/* The face a silhouette outlines. */
int ZY_DRAW_ask_face_of_sil(zy_tag_t silhouette, zy_tag_t *face);
int ZY_DRAW_ask_body_sils_in_view(zy_tag_t body, zy_tag_t view, int *count, zy_tag_t **silhouettes);
int ZY_DRAW_ask_face_sils_in_view(zy_tag_t face, zy_tag_t view, int *count, zy_tag_t **silhouettes);

ZY_END_C

#endif
