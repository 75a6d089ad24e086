/* Notes and GD&T symbols: a note of two lines, and a position tolerance
 * frame with its leader on a line; their types printed.  A stroke symbol
 * defined from two lines in a symbol-font file of the demo's folder and
 * placed at a point; the note transferred to a member view of a sheet,
 * which then moves and takes the note with it; the part saved. */
#include <stdio.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_draw.h"
#include "zy_drf_aid.h"
#include "zy_drf_origin.h"
#include "zy_drf_symbol.h"
#include "zy_obj.h"
#include "zy_part.h"
#include "zy_view.h"

/* A symbol "ARROW" of two strokes, placed at a point and read back. */
static int demo_note_symbol(const char *dir) {
    char file[ZY_PART_MAX_NAME + 1], symbol_name[] = "ARROW";
    ZY_CURVE_line_t strokes[2] = {{{0, 0, 0}, {10, 5, 0}}, {{10, 5, 0}, {0, 10, 0}}};
    double anchor[3] = {0, 0, 0}, orientation[3] = {10, 0, 0}, at[3] = {120, 80, 0};
    zy_tag_t lines[2] = {NULL_TAG, NULL_TAG}, point = NULL_TAG, symbol = NULL_TAG;
    ZY_DRF_symbol_create_data_s data;
    ZY_DRF_symbol_data_s placed;
    int i;
    snprintf(file, sizeof file, "%s/demo.sbf", dir);
    for (i = 0; i < 2; ++i)
        if (demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&strokes[i], &lines[i])) != 0) return 1;
    if (demo_check("ZY_DRF_create_sbf_file", ZY_DRF_create_sbf_file(file)) != 0 ||
        demo_check("ZY_DRF_create_symbol_font",
                   ZY_DRF_create_symbol_font(symbol_name, 1.0, anchor, orientation, 2, lines)) != 0 ||
        demo_check("ZY_CURVE_create_point", ZY_CURVE_create_point(at, &point)) != 0 ||
        demo_check("ZY_DRF_init_symbol_create_data", ZY_DRF_init_symbol_create_data(&data)) != 0)
        return 1;
    snprintf(data.symbol_name, sizeof data.symbol_name, "%s", symbol_name);
    data.anchor = point;
    data.angle = 30.0;
    data.size_values[0] = 20.0;
    data.size_values[1] = 20.0;
    if (demo_check("ZY_DRF_place_symbol", ZY_DRF_place_symbol(&data, 0, 0, &symbol)) != 0 ||
        demo_check("ZY_DRF_ask_symbol_data", ZY_DRF_ask_symbol_data(symbol, &placed)) != 0)
        return 1;
    printf("notes: symbol \"%s\" defined from 2 lines and placed at (%g, %g), %g degrees, %g x %g\n", symbol_name,
           placed.anchor_point[0], placed.anchor_point[1], placed.angle, placed.size_values[0],
           placed.size_values[1]);
    return 0;
}

/* The note put on a member view of a sheet; the view moved, the note with it. */
static int demo_note_transfer(zy_tag_t note) {
    char sheet[] = "NOTES";
    double ref[2] = {150, 150}, to[2] = {200, 170}, before[3], after[3];
    zy_tag_t drawing = NULL_TAG, model_top = NULL_TAG, top = NULL_TAG;
    ZY_DRAW_view_info_t info;
    if (demo_a3_drawing(sheet, &drawing) != 0 ||
        demo_check("ZY_VIEW_ask_tag_of_view_name", ZY_VIEW_ask_tag_of_view_name("TOP", &model_top)) != 0)
        return 1;
    ZY_DRAW_initialize_view_info(&info);
    info.view_scale = 1.0;
    if (demo_check("ZY_DRAW_import_view", ZY_DRAW_import_view(drawing, model_top, ref, &info, &top)) != 0 ||
        demo_check("ZY_DRF_transfer_to_drawing", ZY_DRF_transfer_to_drawing(note, top, drawing, 1)) != 0 ||
        demo_check("ZY_DRF_ask_origin", ZY_DRF_ask_origin(note, before)) != 0 ||
        demo_check("ZY_DRAW_move_view", ZY_DRAW_move_view(top, to)) != 0 ||
        demo_check("ZY_DRF_ask_origin", ZY_DRF_ask_origin(note, after)) != 0)
        return 1;
    printf("notes: the note transferred to the top view of %s at (%g, %g); the view moved by (%g, %g), the note "
           "followed to (%g, %g)\n",
           sheet, before[0], before[1], to[0] - ref[0], to[1] - ref[1], after[0], after[1]);
    return 0;
}

int demo_note(const char *dir) {
    char name[ZY_PART_MAX_NAME + 1];
    char first[] = "ALL EDGES BROKEN 0.5", second[] = "UNLESS OTHERWISE STATED";
    char *note_lines[2] = {first, second};
    char frame[1][133] = {"<&70>POSITION<+>0.1<+>A<&90>"};
    double note_origin[3] = {10, 10, 0}, gdt_origin[3] = {60, 40, 0}, on_line[3] = {25, 0, 0};
    ZY_CURVE_line_t coords = {{0, 0, 0}, {50, 0, 0}};
    ZY_DRF_object_s object;
    zy_tag_t part = NULL_TAG, line = NULL_TAG, note = NULL_TAG, gdt = NULL_TAG;
    int type = 0, subtype = 0;
    snprintf(name, sizeof name, "%s/note.prt", dir);
    if (demo_check("ZY_PART_new", ZY_PART_new(name, ZY_PART_METRIC, &part)) != 0) return 1;
    if (demo_check("ZY_CURVE_create_line", ZY_CURVE_create_line(&coords, &line)) != 0) return 1;
    if (demo_check("ZY_DRF_create_note", ZY_DRF_create_note(2, note_lines, note_origin, 0, &note)) != 0) return 1;
    if (demo_check("ZY_OBJ_ask_type_and_subtype", ZY_OBJ_ask_type_and_subtype(note, &type, &subtype)) != 0) return 1;
    printf("\nnotes: a note of 2 lines, type %d subtype %d\n", type, subtype);
    if (demo_check("ZY_DRF_init_object_structure", ZY_DRF_init_object_structure(&object)) != 0) return 1;
    object.object_tag = line;
    if (demo_check("ZY_DRF_create_gdt_symbol",
                   ZY_DRF_create_gdt_symbol(1, frame, gdt_origin, ZY_DRF_GDT_LEADER, ZY_DRF_LEADER_ATTACH_OBJECT,
                                            &object, on_line, 0, &gdt)) != 0)
        return 1;
    if (demo_check("ZY_OBJ_ask_type_and_subtype", ZY_OBJ_ask_type_and_subtype(gdt, &type, &subtype)) != 0) return 1;
    printf("notes: a GD&T symbol \"%s\" with its leader on the line, type %d subtype %d\n", frame[0], type, subtype);
    if (demo_note_symbol(dir) != 0 || demo_note_transfer(note) != 0) return 1;
    return demo_check("ZY_PART_save", ZY_PART_save());
}
