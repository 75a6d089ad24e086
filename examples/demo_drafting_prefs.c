/* Drafting settings at work: the part's dimension text made larger and its
 * places three, a parallel dimension made with them (its text box and
 * text blocks and arrows printed), then its own reference display (the text in
 * parentheses), and a note that shows its text through a reference; the
 * part's font table listed after a system font is added, with that font's
 * styles. */
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_drf.h"
#include "zy_drf_aid.h"
#include "zy_drf_data.h"
#include "zy_drf_info.h"
#include "zy_drf_prefs.h"
#include "zy_part.h"
#include "zy_qvfont.h"

static int demo_prefs_text_box(zy_tag_t dimension, const char *what) {
    double corner[3], height = 0, length = 0;
    if (demo_check("ZY_DRF_ask_annotation_text_box",
                   ZY_DRF_ask_annotation_text_box(dimension, corner, &height, &length)) != 0)
        return 1;
    printf("  %s: text box %.3f high, %.3f long\n", what, height, length);
    return 0;
}

static int demo_prefs_text_blocks(zy_tag_t dimension) {
    ZY_DRF_dim_info_s *info = NULL;
    double origin[3];
    int subtype = 0, i, j;
    if (demo_check("ZY_DRF_ask_dim_info", ZY_DRF_ask_dim_info(dimension, &subtype, origin, &info)) != 0) return 1;
    for (i = 0; i < info->num_text; ++i) {
        const ZY_DRF_text_info_s *b = &info->text_info[i];
        printf("  text block %d: type %d, characters %.2f high, %d line(s):", i + 1, b->text_type,
               b->block_values_1[0], b->num_lines);
        for (j = 0; j < b->num_lines; ++j) printf(" \"%s\"", b->lines[j].string);
        printf("\n");
    }
    printf("  %d dimension lines, %d arrows\n", info->num_dim_lines, info->num_arrows);
    return demo_check("ZY_DRF_free_dimension", ZY_DRF_free_dimension(&info));
}

/* A note that shows the dimension's text through a reference to it. */
static int demo_prefs_note_reference(zy_tag_t dimension) {
    char line[64];
    char *lines[1];
    double at[3] = {0, -20, 0};
    zy_tag_t note = NULL_TAG;
    int num = 0;
    ZY_DRF_text_info_s *info = NULL;
    snprintf(line, sizeof line, "LENGTH <@%u>", (unsigned)dimension);
    lines[0] = line;
    if (demo_check("ZY_DRF_create_note", ZY_DRF_create_note(1, lines, at, 0, &note)) != 0 ||
        demo_check("ZY_DRF_ask_draft_aid_text_info", ZY_DRF_ask_draft_aid_text_info(note, &num, &info)) != 0)
        return 1;
    if (num > 0 && info[0].num_lines > 0) printf("  note \"LENGTH <@dimension's tag>\" reads \"%s\"\n", info[0].lines[0].string);
    return demo_check("ZY_DRF_free_text", ZY_DRF_free_text(num, &info));
}

static int demo_prefs_fonts(zy_tag_t part) {
    zy_tag_t table = ZY_QVFONT__ask_table_of_part(part);
    int font = 0, count = 0, i, n = 0;
    char **styles = NULL;
    if (demo_check("ZY_QVFONT_add_standard_font", ZY_QVFONT_add_standard_font(table, &font, "DejaVu Sans")) != 0 ||
        demo_check("ZY_QVFONT_ask_number_of_fonts", ZY_QVFONT_ask_number_of_fonts(table, &count)) != 0)
        return 1;
    printf("  font table: %d fonts\n", count);
    for (i = 1; i <= count; ++i) {
        char *name = NULL;
        int type = -1;
        if (demo_check("ZY_QVFONT_ask_font_name", ZY_QVFONT_ask_font_name(table, i, &name)) != 0) return 1;
        ZY_QVFONT_ask_font_type(table, i, &type);
        printf("    %d: %s (%s)\n", i, name, type == 0 ? "stroke font" : "system font");
        ZY_free(name);
    }
    if (demo_check("ZY_QVFONT_ask_font_styles", ZY_QVFONT_ask_font_styles(table, font, &n, &styles)) != 0) return 1;
    printf("  styles of font %d:", font);
    for (i = 0; i < n; ++i) {
        printf(" %s%s", styles[i], i + 1 < n ? "," : "");
        ZY_free(styles[i]);
    }
    printf("\n");
    ZY_free(styles);
    return 0;
}

int demo_drafting_prefs(const char *dir) {
    ZY_CURVE_line_t line = {{0, 0, 0}, {30, 40, 0}};
    ZY_DRF_lettering_preferences_s lettering;
    ZY_DRF_dimension_preferences_s dimension;
    ZY_DRF_dim_text_s text;
    ZY_DRF_object_s first, last;
    ZY_DRF_arrow_info_s *arrows = NULL;
    char file[ZY_PART_MAX_NAME + 1];
    double at[3] = {10, 60, 0};
    int status = 1, i;
    zy_tag_t part = NULL_TAG, ln = NULL_TAG, dim = NULL_TAG;

    printf("\ndrafting settings:\n");
    snprintf(file, sizeof file, "%s/demo_drafting_prefs.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(file, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_DRF_ask_lettering_preferences", ZY_DRF_ask_lettering_preferences(&lettering)) != 0 ||
        demo_check("ZY_DRF_ask_dimension_preferences", ZY_DRF_ask_dimension_preferences(&dimension)) != 0)
        goto done;
    printf("  dimension text size %.2f, %d places\n", lettering.dimension_text.size, dimension.decimal_places[0]);
    lettering.dimension_text.size = 5.0;
    dimension.decimal_places[0] = 3;
    if (demo_check("ZY_DRF_set_lettering_preferences", ZY_DRF_set_lettering_preferences(&lettering)) != 0 ||
        demo_check("ZY_DRF_set_dimension_preferences", ZY_DRF_set_dimension_preferences(&dimension)) != 0)
        goto done;
    ZY_free(dimension.chamfer_symbol_name);
    dimension.chamfer_symbol_name = NULL;
    printf("  set: dimension text size 5.00, 3 places\n");
    lettering.dimension_text.size = 0.0;
    printf("  a size of 0 is refused: %d\n", ZY_DRF_set_lettering_preferences(&lettering));

    if (demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&line, &ln)) != 0) goto done;
    memset(&text, 0, sizeof text);
    ZY_DRF_init_object_structure(&first);
    ZY_DRF_init_object_structure(&last);
    first.object_tag = last.object_tag = ln;
    last.assoc_modifier = ZY_DRF_LAST_END_POINT;
    if (demo_check("ZY_DRF_create_parallel_dim", ZY_DRF_create_parallel_dim(&first, &last, &text, at, &dim)) != 0 ||
        demo_prefs_text_box(dim, "parallel dimension \"50.000\"") != 0 || demo_prefs_text_blocks(dim) != 0)
        goto done;
    if (demo_check("ZY_DRF__ask_arrow_info", ZY_DRF__ask_arrow_info(dim, 2, &arrows)) != 0) goto done;
    for (i = 0; i < 2; ++i)
        printf("  arrow %d: type %d at (%.2f, %.2f), angle %.1f, length %.2f\n", arrows[i].sequence,
               arrows[i].arrow_type, arrows[i].origin[0], arrows[i].origin[1], arrows[i].angle, arrows[i].length);
    ZY_free(arrows);
    if (demo_check("ZY_DRF_set_dim_reference_type", ZY_DRF_set_dim_reference_type(dim, 1)) != 0 ||
        demo_prefs_text_box(dim, "its own reference display \"(50.000)\"") != 0)
        goto done;
    if (demo_prefs_note_reference(dim) != 0 || demo_prefs_fonts(part) != 0) goto done;
    status = 0;
done:
    ZY_PART_close_all();
    remove(file);
    return status;
}
