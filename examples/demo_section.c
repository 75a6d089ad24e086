/* Section views: the block with its hole in a top view of an A3 sheet, cut
 * along its length through the hole; the line's directions and segments
 * printed, the cut moved beside the hole, printed again; the section view
 * labelled, its label's letter printed, and the label and a note attached
 * to the view moved with it. */
#include <stdio.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_draw.h"
#include "zy_draw_label.h"
#include "zy_drf_aid.h"
#include "zy_draw_sx.h"
#include "zy_drf.h"
#include "zy_modl.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_types.h"

static const char *demo_section_kind(int kind) {
    static const char *names[] = {"?", "arrow", "cut", "bend"};
    return kind >= 1 && kind <= 3 ? names[kind] : names[0];
}

static int demo_section_print(const char *when, zy_tag_t line) {
    double step[3], arrow[3];
    int nv = 0, ns = 0, i;
    zy_tag_t parent = NULL_TAG, *views = NULL, *segments = NULL;
    ZY_DRAW_sxline_status_t status = 0;
    ZY_DRAW_sxline_type_t kind;
    if (demo_check("ZY_DRAW_ask_sxline_type", ZY_DRAW_ask_sxline_type(line, &kind)) != 0 ||
        demo_check("ZY_DRAW_ask_simple_sxline", ZY_DRAW_ask_simple_sxline(line, step, arrow, &parent, &nv, &views, &ns,
                                                                          &segments, &status)) != 0)
        return 1;
    printf("  %s: kind %d, step (%g, %g, %g), arrow (%g, %g, %g), %d view(s), %d segments\n", when, (int)kind, step[0],
           step[1], step[2], arrow[0], arrow[1], arrow[2], nv, ns);
    for (i = 0; i < ns; ++i) {
        ZY_DRAW_sxseg_info_s info;
        zy_tag_t curve = NULL_TAG;
        ZY_DRF_object_s *point = NULL;
        if (demo_check("ZY_DRAW_ask_sxline_sxseg", ZY_DRAW_ask_sxline_sxseg(segments[i], &info, &curve, &point)) != 0)
            break;
        printf("    %-5s at (%g, %g) on the sheet\n", demo_section_kind(info.seg_data[0]), point->drawing_position[0],
               point->drawing_position[1]);
        ZY_free(point);
    }
    ZY_free(views);
    ZY_free(segments);
    return i == ns ? 0 : 1;
}

/* A label for the section view and a note attached to it; both move with
 * the view. */
static int demo_section_label(zy_tag_t section) {
    ZY_DRAW_view_label_parms_t parms;
    zy_tag_t label = NULL_TAG, note = NULL_TAG, *notes = NULL;
    char text[] = "SEE NOTE 3";
    char *lines[1];
    double at[3] = {150, 20, 0}, moved[2] = {170, 60};
    int n = 0;
    bool is_sxview = false;
    lines[0] = text;
    parms.label_type = 1;
    if (demo_check("ZY_DRAW_is_sxview", ZY_DRAW_is_sxview(section, &is_sxview)) != 0 ||
        demo_check("ZY_DRAW_ask_view_label_parms", ZY_DRAW_ask_view_label_parms(NULL_TAG, &parms)) != 0 ||
        demo_check("ZY_DRAW_create_view_label", ZY_DRAW_create_view_label(section, &parms, &label)) != 0 ||
        demo_check("ZY_DRF_create_note", ZY_DRF_create_note(1, lines, at, 0, &note)) != 0 ||
        demo_check("ZY_DRAW_attach_note_to_view", ZY_DRAW_attach_note_to_view(note, section)) != 0 ||
        demo_check("ZY_DRAW_move_view", ZY_DRAW_move_view(section, moved)) != 0 ||
        demo_check("ZY_DRAW_ask_view_notes", ZY_DRAW_ask_view_notes(section, &n, &notes)) != 0)
        return 1;
    printf("  a section view: %s; its label's letter %s (\"%s %s-%s\"), %d note(s) moving with the view\n",
           is_sxview ? "yes" : "no", parms.letter, parms.text_1, parms.letter, parms.letter, n);
    ZY_free(notes);
    return 0;
}

/* The section view's solids: each one's bounding edges, crosshatch and the
 * model solid it cuts. */
static int demo_section_solids(zy_tag_t section, zy_tag_t block) {
    zy_tag_t *solids = NULL, body = NULL_TAG;
    int n = 0, i;
    if (demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(block, &body)) != 0 ||
        demo_check("ZY_DRAW_ask_sxsolids_of_sxview", ZY_DRAW_ask_sxsolids_of_sxview(section, 1, &n, &solids)) != 0)
        return 1;
    printf("  %d section solid(s)\n", n);
    for (i = 0; i < n; ++i) {
        zy_tag_t *edges = NULL, hatch = NULL_TAG, solid = NULL_TAG;
        int ne = 0;
        if (demo_check("ZY_DRAW_ask_sxedges_of_sxsolid", ZY_DRAW_ask_sxedges_of_sxsolid(solids[i], &ne, &edges)) != 0 ||
            demo_check("ZY_DRAW_ask_xhatch_of_sxsolid", ZY_DRAW_ask_xhatch_of_sxsolid(solids[i], &hatch)) != 0 ||
            demo_check("ZY_DRAW_ask_solid_of_section", ZY_DRAW_ask_solid_of_section(solids[i], &solid)) != 0)
            break;
        printf("    %d bounding edge(s), crosshatched: %s, cuts the block: %s\n", ne, hatch != NULL_TAG ? "yes" : "no",
               solid == body ? "yes" : "no");
        ZY_free(edges);
    }
    ZY_free(solids);
    return i == n ? 0 : 1;
}

int demo_section(const char *dir) {
    char len[] = "100";
    char sheet[] = "SHEET1", model_view[] = "TOP";
    char file[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, block = NULL_TAG, hole = NULL_TAG, drawing = NULL_TAG;
    zy_tag_t top_model = NULL_TAG, top = NULL_TAG, section = NULL_TAG;
    ZY_DRAW_view_info_t view_info;
    /* The top view shows the block's middle (50, 25) at (150, 150). */
    double top_at[2] = {150, 150}, section_at[2] = {150, 60};
    double step[3] = {1, 0, 0}, arrow[3] = {0, 1, 0};
    ZY_DRF_object_s cut;
    int status = 1;

    printf("\nsection views:\n");
    snprintf(file, sizeof file, "%s/demo_section.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    ZY_DRAW_initialize_view_info(&view_info);
    ZY_DRF_init_object_structure(&cut);
    cut.assoc_type = ZY_DRF_ASSOC_DRAWING_POSITION;
    cut.drawing_position[0] = 150;
    cut.drawing_position[1] = 150;
    if (demo_holed_block(len, &block, &hole) == 0 && demo_a3_drawing(sheet, &drawing) == 0 &&
        demo_check("ZY_OBJ_cycle_by_name_and_type",
                   ZY_OBJ_cycle_by_name_and_type(part, model_view, 60, false, &top_model)) == 0 &&
        demo_check("ZY_DRAW_import_view", ZY_DRAW_import_view(drawing, top_model, top_at, &view_info, &top)) == 0 &&
        demo_check("ZY_DRAW_create_simple_sxview", ZY_DRAW_create_simple_sxview(drawing, 1.0, step, arrow, top, &cut,
                                                                                section_at, &section)) == 0) {
        /* The section line is the one the new view's segments belong to:
         * cycle the part's section lines (type 202). */
        zy_tag_t line = NULL_TAG, *segments = NULL;
        int ns = 0;
        if (demo_check("ZY_OBJ_cycle_objs_in_part", ZY_OBJ_cycle_objs_in_part(part, 202, &line)) == 0 &&
            demo_section_print("through the hole", line) == 0 &&
            demo_check("ZY_DRAW_ask_simple_sxline", ZY_DRAW_ask_simple_sxline(line, NULL, NULL, NULL, NULL, NULL, &ns,
                                                                              &segments, NULL)) == 0) {
            cut.drawing_position[1] = 165; /* beside the hole, y = 40 */
            if (demo_check("ZY_DRAW_move_sxline_sxseg", ZY_DRAW_move_sxline_sxseg(segments[1], &cut)) == 0 &&
                demo_section_print("cut moved beside the hole", line) == 0 && demo_section_label(section) == 0 &&
                demo_section_solids(section, block) == 0)
                status = 0;
            ZY_free(segments);
        }
    }
    ZY_PART_close_all();
    remove(file);
    return status;
}
