// The host's STL writer: a library of its own (libzystl.so, beside the host
// library), which the interface binds by name at its first writer call
// (LDR_load_image("zystl")) and keeps.  A file is opened (text or binary),
// bodies are put into it, and closing writes it whole through the file
// layer's replace; until then nothing is on disk.  See docs/host/stl.md.
//
// Handles are the writer's own: each call checks the handle it is given
// against the handles open now (a closed or made-up one is never followed)
// and answers HIDL_bad_handle.
#pragma once
#include <cstdint>

// Return codes of the writer.
enum HIDL_return_e {
    HIDL_ok = 0,
    HIDL_internal = 1,
    HIDL_facet_failed = 2,    // a body could not be meshed
    HIDL_wrong_kind = 3,      // a sheet given as a solid, a solid among sheets, or no body
    HIDL_aborted = 4,         // the user asked to abort
    HIDL_bad_handle = 5,
    HIDL_bad_csys = 6,        // the coordinate system is none
};

// State codes of the writer's problem records.
enum HIDL_state_e {
    HIDL_edge_of_three_faces = 102,  // value 1 the edge, value 2 its face count; doubles its ends
    HIDL_open_edge = 103,            // of a body given as a solid: value 1 the edge, value 2 1; its ends
    HIDL_disjoint_sheet = 104,       // value 1 the sheet's place in the list, value 2 its tag; its box
    HIDL_face_not_meshed = 105,      // value 1 the face, value 2 the body's tag; doubles 0
    HIDL_negative_coordinates = 106, // value 1 the vertices with a negative coordinate, value 2 the body's
                                     // tag (0 for sheets); the box of the body's facets
};

// One problem found while putting a body.
struct HIDL_stl_error_s {
    int32_t state;
    int32_t value_1;
    int32_t value_2;
    double values[6];
};

extern "C" {
// `flag` non-zero: facets with a negative coordinate (in the coordinate
// system given) are reported (HIDL_negative_coordinates), for machines that
// build only in the positive octant.  0, or the file layer's code for a
// name that cannot be written (1020004 NULL or empty, 1020038 a part
// file's type).
typedef int (*HIDL_open_text_stl_file_fn)(const char* name, int flag, void** handle);
typedef int (*HIDL_open_binary_stl_file_fn)(const char* name, int flag, const char* header, void** handle);
// The body meshed with a chord tolerance, an angle (degrees) and a largest
// facet side (0: the kernel's own for each), its facets relative to the
// coordinate system (0: absolute).  *errors from the host allocator, the
// caller's (*count records).  Nothing of a body with a problem that stops
// it (the return code says) is written.
typedef int (*HIDL_put_solid_in_stl_file_fn)(void* handle, uint32_t csys, uint32_t body, double chord,
                                              double angle, double largest, int* count, HIDL_stl_error_s** errors);
// Sheets joined within `join` (0: the modelling tolerance) to the first
// (the normal indicator); sheets disjoint from it are reported and left
// out.  *written and *tags: the sheets written (host allocator, the
// caller's).
typedef int (*HIDL_put_sheets_in_stl_file_fn)(void* handle, uint32_t csys, int sheet_count, const uint32_t* sheets,
                                               double chord, double angle, double largest, double join, int* written,
                                               uint32_t** tags, int* count, HIDL_stl_error_s** errors);
// Writes the file and ends the handle: 0, HIDL_bad_handle, or the file
// layer's code (the handle is ended all the same).
typedef int (*HIDL_close_stl_file_fn)(void* handle);
}
