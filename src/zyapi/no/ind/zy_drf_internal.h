// The drafting module's raising services: what the exported ZY_DRF__
// helpers do, for the library's own callers (annotation and drawing
// exports), which catch in their own frame.  Each raises the host's
// failure with a drafting code.
#pragma once
#include <cstring>
#include <string>

#include "host/annot/annot.h"
#include "host/sm/sm.h"
#include "host/undo/undo.h"
#include "zy_drf.h"
#include "zy_frame.h"

namespace zy {
namespace drf {

// `n` zeroed records from the host's allocator (persistent or ordinary);
// NULL for none.
template <class T>
T* alloc_zeroed(size_t n, bool persistent = true) {
    if (n == 0) return nullptr;
    void* p = persistent ? SM_alloc_persistent(n * sizeof(T)) : SM_alloc(n * sizeof(T));
    std::memset(p, 0, n * sizeof(T));
    return static_cast<T*>(p);
}

constexpr int kErrBadParameter = 1175001;
constexpr int kErrObjectNotArcOrType = 1175011;  // + 1 first object, + 2 second object
constexpr int kErrModifier = 1175014;            // + 1 first object, + 2 second object
constexpr int kErrView = 1175017;
constexpr int kErrNullTag = 1175063;
constexpr int kErrNotGdt = 1175070;
constexpr int kHatchNotFound = 1175056;
constexpr int kHatchClose = 1175057;
constexpr int kErrUndo = 1175060;

// Runs `body` under a visible undo mark (`name`, or unnamed for null): a
// host failure is reported against `source` and its code becomes the
// result, `on_fail` runs and the part goes back to the mark (1175060 when
// that fails); the mark is deleted on every path, a failing deletion
// giving the result.  A mark that cannot be set gives its code.
template <class Body, class OnFail>
int under_mark(const char* name, const char* source, Body body, OnFail on_fail) {
    int error = 0;
    const int mark = UNDO_QV_set_mark(1, name, &error);
    if (error != 0) return error;
    int code = 0;
    try {
        body();
    } catch (const std::exception& e) {
        code = handle_exception(e, source, __LINE__, 3);
        on_fail();
        if (UNDO_QV_undo_to_mark(mark, nullptr) != 0) code = kErrUndo;
    }
    if (int del = UNDO_QV_delete_mark(mark, nullptr)) code = del;
    return code;
}

// A caller's string as the host's UTF-8, cut to `max` bytes at a whole
// character (NULL: empty).  Raises the conversion's code.
std::string text_in(const char* s, int max);

ANN_ASSOC_object_s* cast_to_ann_object(const ZY_DRF_object_s& object);
void create_drf_init(int type, int subtype, double matrix[9]);
tag_t create_drf_point(const ZY_DRF_object_s& object);
bool is_valid_arc(tag_t object, int entity_type);
void check_assoc_type(int which_object, tag_t object, int assoc_type, int* entity_type, int* entity_subtype);
void check_assoc_modifier(int which_object, int object_kind, int assoc_type, int assoc_modifier, int* host_modifier);
void validate_object_view_id(tag_t drawing, tag_t* view);
void ask_position_on_object(tag_t object, tag_t view, int entity_type, int object_kind, int assoc_type,
                            int host_modifier, double position[3]);
void ask_position_on_line(tag_t line, tag_t view, int end, const double matrix[9], double position[3]);

}  // namespace drf
}  // namespace zy
