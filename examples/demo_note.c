/* Notes and GD&T symbols: a note of two lines, and a position tolerance
 * frame with its leader on a line; their types printed, the part saved. */
#include <stdio.h>

#include "demo.h"
#include "zy_core.h"
#include "zy_curve.h"
#include "zy_drf_aid.h"
#include "zy_obj.h"
#include "zy_part.h"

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
    return demo_check("ZY_PART_save", ZY_PART_save());
}
