/* Plotting: the A3 sheet of the drawing section (a block with a hole in
 * front, top and right views and a 2:1 detail of the hole), with a
 * dimension of the front view's bottom edge, a section view through the
 * hole (the section and the detail labelled), the height toleranced, the
 * angle at the block's corner, a feature control frame on the hole, a datum
 * feature symbol and a balloon, each on its leader, saved as a graphics metafile, converted to PDF and SVG, its
 * pictures listed and the metafile split into one file a sheet. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "demo.h"
#include "zy_cgm.h"
#include "zy_legacy_misc.h"
#include "zy_ui.h"
#include "zy_core.h"
#include "zy_draw.h"
#include "zy_draw_dmv.h"
#include "zy_draw_label.h"
#include "zy_draw_sx.h"
#include "zy_drf.h"
#include "zy_drf_aid.h"
#include "zy_drf_prefs.h"
#include "zy_eval.h"
#include "zy_modl.h"
#include "zy_modl_list.h"
#include "zy_modl_topo.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_plot.h"
#include "zy_types.h"

static long demo_plot_size(const char *file) {
    struct stat st;
    return stat(file, &st) == 0 ? (long)st.st_size : -1;
}

static int demo_plot_same(const double a[3], const double b[3]) {
    return fabs(a[0] - b[0]) < 1e-9 && fabs(a[1] - b[1]) < 1e-9 && fabs(a[2] - b[2]) < 1e-9;
}

/* The straight edge of the body from p to q (either way), or the circle of
 * radius r about p when q is NULL. */
static zy_tag_t demo_plot_edge(zy_tag_t body, const double p[3], const double q[3], double r) {
    zy_list_p_t edges = NULL;
    zy_tag_t found = NULL_TAG;
    int n = 0, i;
    if (ZY_MODL_ask_body_edges(body, &edges) != 0) return NULL_TAG;
    ZY_MODL_ask_list_count(edges, &n);
    for (i = 0; i < n && found == NULL_TAG; ++i) {
        zy_tag_t e = NULL_TAG;
        double a[3], b[3];
        int count = 0;
        if (ZY_MODL_ask_list_item(edges, i, &e) != 0) continue;
        if (q == NULL) {
            ZY_EVAL_p_t ev = NULL;
            ZY_EVAL_arc_data_t arc;
            int type = 0;
            if (ZY_MODL_ask_edge_type(e, &type) != 0 || type != ZY_MODL_CIRCULAR_EDGE || ZY_EVAL_initialize(e, &ev) != 0)
                continue;
            if (ZY_EVAL_ask_arc(ev, &arc) == 0 && demo_plot_same(arc.center, p) && fabs(arc.radius - r) < 1e-9) found = e;
            ZY_EVAL_free(ev);
        } else if (ZY_MODL_ask_edge_verts(e, a, b, &count) == 0 && count == 2 &&
                   ((demo_plot_same(a, p) && demo_plot_same(b, q)) || (demo_plot_same(a, q) && demo_plot_same(b, p)))) {
            found = e;
        }
    }
    ZY_MODL_delete_list(&edges);
    return found;
}

static ZY_DRF_object_s demo_plot_on(zy_tag_t object, zy_tag_t view, int type, int modifier) {
    ZY_DRF_object_s r;
    ZY_DRF_init_object_structure(&r);
    r.object_tag = object;
    r.object_view_tag = view;
    r.assoc_type = type;
    r.assoc_modifier = modifier;
    return r;
}

/* What a drawing says with symbols (FRONT shows model (x, z) at sheet
 * (70 + x, 90 + z), TOP model (x, y) at (70 + x, 175 + y)): the block's
 * height with a bilateral tolerance of the part's dimension settings (+0.1
 * / -0.2, stacked; the settings put back after it: the dimension keeps
 * them), the right angle at its lower right corner, a position tolerance
 * of the hole in a feature control frame on a leader to the hole, the
 * top face as datum A, and balloon 1 on the top edge.  Leader points
 * are given on the drawing. */
static int demo_plot_aids(zy_tag_t body, zy_tag_t front, zy_tag_t top) {
    const double o[3] = {0, 0, 0}, x1[3] = {100, 0, 0}, z0[3] = {0, 0, 20}, x1z[3] = {100, 0, 20};
    const double hole[3] = {50, 25, 20};
    zy_tag_t bottom = demo_plot_edge(body, o, x1, 0), left = demo_plot_edge(body, o, z0, 0);
    zy_tag_t right_end = demo_plot_edge(body, x1, x1z, 0), top_edge = demo_plot_edge(body, z0, x1z, 0);
    zy_tag_t circle = demo_plot_edge(body, hole, NULL, 5), made = NULL_TAG;
    ZY_DRF_dimension_preferences_s prefs, saved;
    ZY_DRF_dim_text_s text;
    ZY_DRF_object_s a, b;
    double height_at[3] = {-30, 0, 10}, angle_at[3] = {112, 0, -10};
    char frame[1][133] = {"<&70>POSITION<+><#D>0.1<#M><+>A<&90>"}, datum[] = "A", item[] = "1";
    double frame_at[3] = {185, 245, 0}, frame_point[3] = {123.54, 203.54, 0};
    double datum_at[3] = {150, 135, 0}, datum_point[3] = {150, 110, 0};
    double balloon_at[3] = {40, 135, 0}, balloon_point[3] = {85, 110, 0};
    int rc;

    if (bottom == NULL_TAG || left == NULL_TAG || right_end == NULL_TAG || top_edge == NULL_TAG || circle == NULL_TAG) {
        printf("  !! the block's edges were not found\n");
        return 1;
    }
    memset(&text, 0, sizeof text);
    if (demo_check("ZY_DRF_ask_dimension_preferences", ZY_DRF_ask_dimension_preferences(&prefs)) != 0) return 1;
    saved = prefs;
    prefs.tolerance_type = 5;
    prefs.values[0] = 0.1;
    prefs.values[1] = -0.2;
    a = demo_plot_on(left, front, ZY_DRF_ASSOC_END_POINT, ZY_DRF_FIRST_END_POINT);
    b = demo_plot_on(left, front, ZY_DRF_ASSOC_END_POINT, ZY_DRF_LAST_END_POINT);
    rc = demo_check("ZY_DRF_set_dimension_preferences", ZY_DRF_set_dimension_preferences(&prefs));
    if (rc == 0) rc = demo_check("ZY_DRF_create_vertical_dim", ZY_DRF_create_vertical_dim(&a, &b, &text, height_at, &made));
    if (demo_check("ZY_DRF_set_dimension_preferences", ZY_DRF_set_dimension_preferences(&saved)) != 0) rc = 1;
    ZY_free(prefs.chamfer_symbol_name);
    if (rc != 0) return 1;
    a = demo_plot_on(bottom, front, ZY_DRF_ASSOC_END_POINT, ZY_DRF_LAST_END_POINT);
    b = demo_plot_on(right_end, front, ZY_DRF_ASSOC_END_POINT, ZY_DRF_FIRST_END_POINT);
    if (demo_check("ZY_DRF_create_angular_dim", ZY_DRF_create_angular_dim(1, &a, &b, &text, angle_at, &made)) != 0)
        return 1;
    a = demo_plot_on(circle, top, ZY_DRF_ASSOC_END_POINT, ZY_DRF_FIRST_END_POINT);
    if (demo_check("ZY_DRF_create_gdt_symbol",
                   ZY_DRF_create_gdt_symbol(1, frame, frame_at, ZY_DRF_GDT_LEADER, ZY_DRF_LEADER_ATTACH_OBJECT, &a,
                                            frame_point, 0, &made)) != 0)
        return 1;
    a = demo_plot_on(top_edge, front, ZY_DRF_ASSOC_END_POINT, ZY_DRF_FIRST_END_POINT);
    if (demo_check("ZY_DRF_create_id_symbol",
                   ZY_DRF_create_id_symbol(9, datum, NULL, datum_at, 2, 1, &a, datum_point, &made)) != 0)
        return 1;
    a = demo_plot_on(top_edge, front, ZY_DRF_ASSOC_END_POINT, ZY_DRF_FIRST_END_POINT);
    if (demo_check("ZY_DRF_create_id_symbol",
                   ZY_DRF_create_id_symbol(1, item, NULL, balloon_at, 2, 1, &a, balloon_point, &made)) != 0)
        return 1;
    printf("  on the sheet: the height +0.1/-0.2, the corner's angle, a position frame on the hole, datum A, balloon 1\n");
    return 0;
}

/* Line widths of the member views: visible edges thick, hidden lines thin
 * (-1 the original, 0 thin, 1 normal, 2 thick), read back as set. */
static int demo_plot_widths(int count, const zy_tag_t *views) {
    ZY_DRAW_view_display_t display;
    int i;
    for (i = 0; i < count; ++i) {
        if (demo_check("ZY_DRAW_ask_view_display", ZY_DRAW_ask_view_display(views[i], &display)) != 0) return 1;
        display.visible_width = 2;
        display.hidden_line_width = 0;
        if (demo_check("ZY_DRAW_set_view_display", ZY_DRAW_set_view_display(views[i], &display)) != 0) return 1;
    }
    if (demo_check("ZY_DRAW_ask_view_display", ZY_DRAW_ask_view_display(views[0], &display)) != 0) return 1;
    printf("  the views' line widths: visible %d (thick), hidden %d (thin)\n", display.visible_width,
           display.hidden_line_width);
    return 0;
}

/* The strokes of an SVG plot of the given width (mm). */
static int demo_plot_strokes(const char *svg, const char *width) {
    char pattern[48], *text;
    const char *at;
    long size = demo_plot_size(svg);
    int n = 0;
    FILE *f = fopen(svg, "rb");
    if (!f || size <= 0) {
        if (f) fclose(f);
        return 0;
    }
    text = (char *)malloc((size_t)size + 1);
    if (text && fread(text, 1, (size_t)size, f) == (size_t)size) {
        text[size] = '\0';
        snprintf(pattern, sizeof pattern, "stroke-width:%s;", width);
        for (at = strstr(text, pattern); at; at = strstr(at + 1, pattern)) ++n;
    }
    free(text);
    fclose(f);
    return n;
}

static int demo_plot_count(zy_tag_t part, int type) {
    zy_tag_t t = NULL_TAG;
    int n = 0;
    while (ZY_OBJ_cycle_objs_in_part(part, type, &t) == 0 && t != NULL_TAG) ++n;
    return n;
}

/* The numbered routines of a legacy program: the listing sent to a file,
 * the sheet written as a metafile at half size (zq6410 under the size
 * rule) and read into a new part (zq6411), its curves counted. */
static int demo_plot_legacy(const char *dir, char *cgm) {
    char listing[ZY_PART_MAX_NAME + 1], part_file[ZY_PART_MAX_NAME + 1], line[256] = "";
    char message[ZY_LEGACY_CGM_MESSAGE_SIZE] = "";
    double half = 0.5;
    zy_tag_t part = NULL_TAG;
    FILE *f;
    int rc;

    snprintf(listing, sizeof listing, "%s/demo_listing.txt", dir);
    snprintf(part_file, sizeof part_file, "%s/demo_plot_read.prt", dir);
    if (demo_check("zq4400", zq4400(4, listing)) != 0 || demo_check("zq4403", zq4403("listed by a legacy program")) != 0 ||
        demo_check("zq4400", zq4400(9, "")) != 0)
        return 1;
    f = fopen(listing, "r");
    if (f) {
        if (!fgets(line, sizeof line, f)) line[0] = '\0';
        fclose(f);
    }
    line[strcspn(line, "\n")] = '\0';
    printf("  zq4400: the listing went to a file: \"%s\"\n", line);
    remove(listing);
    if (demo_check("ZY_STD_set_cgm_size_mode", ZY_STD_set_cgm_size_mode(1, &half)) != 0 ||
        demo_check("zq6410", zq6410("SHEET1", cgm, 1, 0)) != 0 ||
        demo_check("ZY_PART_new", ZY_PART_new(part_file, ZY_PART_METRIC, &part)) != 0)
        return 1;
    rc = zq6411(cgm, message);
    if (demo_check("zq6411", rc) != 0) return 1;
    printf("  zq6410 wrote SHEET1 at half size; zq6411 read it into a new part: %d lines, %d arcs\n",
           demo_plot_count(part, 3), demo_plot_count(part, 5));
    ZY_PART_close(part, 1, 1);
    remove(part_file);
    return 0;
}

/* The label of a section (kind 1) or detail (kind 2) view: its letter and,
 * for the detail, its scale, from the defaults of its kind. */
static int demo_plot_label(zy_tag_t view, int kind) {
    ZY_DRAW_view_label_parms_t parms;
    zy_tag_t label = NULL_TAG;
    memset(&parms, 0, sizeof parms);
    parms.label_type = kind;
    if (demo_check("ZY_DRAW_ask_view_label_parms", ZY_DRAW_ask_view_label_parms(NULL_TAG, &parms)) != 0 ||
        demo_check("ZY_DRAW_create_view_label", ZY_DRAW_create_view_label(view, &parms, &label)) != 0)
        return 1;
    printf("  the %s view labelled %s\n", kind == 1 ? "section" : "detail", parms.letter);
    return 0;
}

int demo_plot(const char *dir) {
    char len[] = "100";
    char sheet[] = "SHEET1", model_view[] = "FRONT";
    char file[ZY_PART_MAX_NAME + 1], cgm[ZY_PART_MAX_NAME + 1], pdf[ZY_PART_MAX_NAME + 1], svg[ZY_PART_MAX_NAME + 1];
    zy_tag_t part = NULL_TAG, block = NULL_TAG, hole = NULL_TAG, body = NULL_TAG, drawing = NULL_TAG;
    zy_tag_t front_model = NULL_TAG, front = NULL_TAG, top = NULL_TAG, right = NULL_TAG, detail = NULL_TAG;
    zy_tag_t section = NULL_TAG, edge = NULL_TAG, dimension = NULL_TAG;
    ZY_DRAW_view_info_t view_info;
    ZY_DRF_object_s first, last, cut;
    ZY_DRF_dim_text_s text;
    double front_at[2] = {120, 100}, top_at[2] = {120, 200}, right_at[2] = {260, 100};
    double c1[2] = {110, 190}, c2[2] = {130, 210}, detail_at[2] = {330, 220}, section_at[2] = {330, 40};
    double step[3] = {1, 0, 0}, arrow[3] = {0, 1, 0}, text_at[3] = {50, 0, -15};
    char **names = NULL;
    int n = 0, i, status = 1;

    printf("\nplots:\n");
    snprintf(file, sizeof file, "%s/demo_plot.prt", dir);
    snprintf(cgm, sizeof cgm, "%s/demo_plot.cgm", dir);
    snprintf(pdf, sizeof pdf, "%s/demo_plot.pdf", dir);
    snprintf(svg, sizeof svg, "%s/demo_plot.svg", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    ZY_DRAW_initialize_view_info(&view_info);
    memset(&text, 0, sizeof text);
    if (demo_holed_block(len, &block, &hole) != 0 ||
        demo_check("ZY_MODL_ask_feat_body", ZY_MODL_ask_feat_body(block, &body)) != 0 ||
        demo_a3_drawing(sheet, &drawing) != 0 ||
        demo_check("ZY_OBJ_cycle_by_name_and_type",
                   ZY_OBJ_cycle_by_name_and_type(part, model_view, 60, false, &front_model)) != 0 ||
        demo_check("ZY_DRAW_import_view", ZY_DRAW_import_view(drawing, front_model, front_at, &view_info, &front)) != 0 ||
        demo_check("ZY_DRAW_add_orthographic_view",
                   ZY_DRAW_add_orthographic_view(drawing, front, ZY_DRAW_PROJECT_ABOVE, top_at, &top)) != 0 ||
        demo_check("ZY_DRAW_add_orthographic_view",
                   ZY_DRAW_add_orthographic_view(drawing, front, ZY_DRAW_PROJECT_RIGHT, right_at, &right)) != 0 ||
        demo_check("ZY_DRAW_add_detail_view", ZY_DRAW_add_detail_view(drawing, top, c1, c2, 2.0, detail_at, &detail)) != 0)
        goto done;
    /* The section through the hole, cut along the length at the top view's middle. */
    ZY_DRF_init_object_structure(&cut);
    cut.assoc_type = ZY_DRF_ASSOC_DRAWING_POSITION;
    cut.drawing_position[0] = top_at[0];
    cut.drawing_position[1] = top_at[1];
    if (demo_check("ZY_DRAW_create_simple_sxview",
                   ZY_DRAW_create_simple_sxview(drawing, 1.0, step, arrow, top, &cut, section_at, &section)) != 0)
        goto done;
    {
        const zy_tag_t views[3] = {front, top, right};
        if (demo_plot_widths(3, views) != 0) goto done;
    }
    if (demo_plot_label(section, 1) != 0 || demo_plot_label(detail, 2) != 0) goto done;
    /* The length of the front view's bottom edge. */
    {
        const double o[3] = {0, 0, 0}, x1[3] = {100, 0, 0};
        edge = demo_plot_edge(body, o, x1, 0);
    }
    first = demo_plot_on(edge, front, ZY_DRF_ASSOC_END_POINT, ZY_DRF_FIRST_END_POINT);
    last = demo_plot_on(edge, front, ZY_DRF_ASSOC_END_POINT, ZY_DRF_LAST_END_POINT);
    if (edge == NULL_TAG ||
        demo_check("ZY_DRF_create_parallel_dim", ZY_DRF_create_parallel_dim(&first, &last, &text, text_at, &dimension)) != 0)
        goto done;
    if (demo_plot_aids(body, front, top) != 0) goto done;

    if (demo_check("ZY_CGM_export_cgm", ZY_CGM_export_cgm(drawing, NULL, cgm)) != 0 ||
        demo_check("ZY_PLOT_convert_file", ZY_PLOT_convert_file(cgm, ZY_PLOT_FORMAT_PDF, pdf)) != 0 ||
        demo_check("ZY_PLOT_convert_file", ZY_PLOT_convert_file(cgm, ZY_PLOT_FORMAT_SVG, svg)) != 0)
        goto done;
    printf("  the sheet as a metafile (%ld bytes), a PDF (%ld bytes) and an SVG (%ld bytes)\n", demo_plot_size(cgm),
           demo_plot_size(pdf), demo_plot_size(svg));
    printf("  its strokes: %d thick (0.5 mm), %d normal (0.25 mm), %d thin (0.13 mm)\n", demo_plot_strokes(svg, "0.5"),
           demo_plot_strokes(svg, "0.25"), demo_plot_strokes(svg, "0.13"));
    /* Every drawing of the part in one metafile, listed and split into one
     * file a sheet in the temporary folder. */
    if (demo_check("ZY_CGM_export_cgm", ZY_CGM_export_cgm(NULL_TAG, NULL, cgm)) != 0 ||
        demo_check("ZY_DRAW_retrieve_drawing_cgm", ZY_DRAW_retrieve_drawing_cgm(cgm, &names, &n)) != 0)
        goto done;
    printf("  %d picture(s) in the metafile:\n", n);
    for (i = 0; i < n; ++i) {
        printf("    %s (%ld bytes)\n", strrchr(names[i], '/') ? strrchr(names[i], '/') + 1 : names[i],
               demo_plot_size(names[i]));
        remove(names[i]);
    }
    /* The sheets' folder is the call's own: gone with its files. */
    if (n > 0 && strrchr(names[0], '/')) {
        *strrchr(names[0], '/') = '\0';
        rmdir(names[0]);
    }
    ZY_free_string_array(n, names);
    n = 0;
    if (demo_plot_legacy(dir, cgm) != 0) goto done;
    status = 0;
done:
    ZY_PART_close_all();
    remove(file);
    return status;
}
