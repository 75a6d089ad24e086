// The 3D annotation export to VERDEX documents: the translator and its
// table of entry points.
//
// A document (`<verdex_ann3d version="1">`, written whole through
// FS_replace_file) holds each model view of a part, the solid bodies visible
// in it and the annotation objects that belong to it: kind, texts, origin,
// and what they refer to (objects by persistent id, faces and edges by
// their lasting references: the body's persistent id and the entity's
// name).  See docs/host/ann3d.md, "3D annotation export".
//
// Tags reach the translator widened to pointer size; it resolves them
// through the tag table and never reads through a value it cannot check.
#pragma once
#include <cstdint>

// The request of an export (the public ZY_QVVERDEX_ANN3D_request_s).
struct QVVERDEX_ANN3D_request_s {
    uint32_t part;
    const char* output_file;
};

// Answers of entry 6 below zero.
constexpr int ANN3D_bad_request = -1;  // no request, no loaded part, no output file
constexpr int ANN3D_no_view = -2;      // no model view of that name in the part
constexpr int ANN3D_not_written = -3;  // the file could not be written (or may not be: a part file, another kind of document)

// Entries counted from 1 in the table's order; the interface uses 6, 8, 9, 10.
struct QVVERDEX_ANN3D_vtbl_s {
    void* entry1;
    void* entry2;
    void* entry3;
    void* entry4;
    void* entry5;
    // (request, view name: "" or null all model views, report: null, or a
    // host allocation listing what was left out, one line each): the number
    // of annotations left out, or a negative answer above.
    int (*export_document)(uintptr_t request, uintptr_t view_name, uintptr_t report);
    void* entry7;
    // (object, attribute title): 1 when the object has a user attribute of
    // that title, else 0.
    int (*resolve_attribute)(uintptr_t object, uintptr_t title);
    // (body, view) and (body, view name): true when the body is a solid body
    // that is not blanked, lies on a visible layer, and the view is a model
    // view of the body's part.
    bool (*is_body_visible_in_view)(uintptr_t body, uintptr_t view);
    bool (*is_body_visible_in_view_of_name)(uintptr_t body, uintptr_t view_name);
};

void QVVERDEX_ANN3D_init();
const QVVERDEX_ANN3D_vtbl_s* QVVERDEX_ANN3D_ask_pvtbl();
