// Knowledge values: makers from C data, readers of C data, the kind of a
// value, names, and the instances that stand for model objects.  Makers and
// readers of single values write no log lines.
#include <cstring>

#include "host/assy/assy.h"
#include "host/sm/sm.h"
#include "zy_lx_internal.h"

namespace {

using zy::lx::handle;
using zy::lx::kind_of;
using zy::lx::value_of;

// The maker's common road: the out-argument checked and cleared, the value
// made by `make` and handed over.
template <class F>
int make_value(int line, ZY_LX_value_t* value, F&& make) {
    ZY_CHECK_ARG(value != nullptr, 2);
    *value = nullptr;
    return zy::lx::guarded(line, [&]() -> int {
        *value = handle(make());
        return 0;
    });
}

// The reader's common road: a live value of one of the accepted kinds (else
// 1105004, the out-argument untouched), a place for the result (1105005),
// then `read`.
template <class F>
int read_value(int line, ZY_LX_value_t value, const void* out, std::initializer_list<int> kinds, F&& read) {
    Value* v = value_of(value);
    if (!v) return ZY_ERR_ARG_1;
    bool accepted = false;
    for (int k : kinds) accepted = accepted || kind_of(v) == k;
    if (!accepted) return ZY_ERR_ARG_1;
    ZY_CHECK_ARG(out != nullptr, 2);
    return zy::lx::guarded(line, [&]() -> int {
        read(v);
        return 0;
    });
}

}  // namespace

// --- Makers ------------------------------------------------------------------------

ZY_API(cpe) int ZY_LX_make_boolean(bool flag, ZY_LX_value_t* value) {
    ZY_LX_FRAME("ZY_LX_make_boolean");
    // Any non-zero byte is true, whatever the caller's compiler put there.
    unsigned char byte = 0;
    std::memcpy(&byte, &flag, 1);
    int i = byte != 0 ? 1 : 0;
    return make_value(__LINE__, value, [&] { return KBL_value_make(KBL_KIND_boolean, &i); });
}

ZY_API(cpe) int ZY_LX_make_integer(int number, ZY_LX_value_t* value) {
    ZY_LX_FRAME("ZY_LX_make_integer");
    return make_value(__LINE__, value, [&] { return KBL_value_make(KBL_KIND_integer, &number); });
}

ZY_API(cpe) int ZY_LX_make_number(double number, ZY_LX_value_t* value) {
    ZY_LX_FRAME("ZY_LX_make_number");
    return make_value(__LINE__, value, [&] { return KBL_value_make(KBL_KIND_number, &number); });
}

ZY_API(cpe) int ZY_LX_make_name(ZY_LX_name_t name, ZY_LX_value_t* value) {
    ZY_LX_FRAME("ZY_LX_make_name");
    DFK_token_t token = static_cast<DFK_token_t>(name);
    return make_value(__LINE__, value, [&] { return KBL_value_make(KBL_KIND_name, &token); });
}

ZY_API(cpe) int ZY_LX_make_string(const char* string, ZY_LX_value_t* value) {
    ZY_LX_FRAME("ZY_LX_make_string");
    ZY_CHECK_ARG(string != nullptr, 1);
    return make_value(__LINE__, value, [&] { return KBL_value_make(KBL_KIND_string, &string); });
}

ZY_API(cpe) int ZY_LX_make_point(const double point[3], ZY_LX_value_t* value) {
    ZY_LX_FRAME("ZY_LX_make_point");
    ZY_CHECK_ARG(point != nullptr, 1);
    return make_value(__LINE__, value, [&] { return KBL_value_make(KBL_KIND_point, &point); });
}

ZY_API(cpe) int ZY_LX_make_vector(const double vector[3], ZY_LX_value_t* value) {
    ZY_LX_FRAME("ZY_LX_make_vector");
    ZY_CHECK_ARG(vector != nullptr, 1);
    return make_value(__LINE__, value, [&] { return KBL_value_make(KBL_KIND_vector, &vector); });
}

ZY_API(cpe) int ZY_LX_make_instance(ZY_LX_instance_t instance, ZY_LX_value_t* value) {
    ZY_LX_FRAME("ZY_LX_make_instance");
    TRX::IM::Instance* inst = zy::lx::instance_of(instance);
    ZY_CHECK_ARG(inst != nullptr, 1);
    return make_value(__LINE__, value, [&] { return KBL_value_make(KBL_KIND_instance, &inst); });
}

ZY_API(cpe) int ZY_LX_make_list(ZY_LX_list_t list, ZY_LX_value_t* value) {
    ZY_LX_FRAME("ZY_LX_make_list");
    x_DList* l = zy::lx::lx_list_of(list);
    ZY_CHECK_ARG(list == nullptr || l != nullptr, 1);
    return make_value(__LINE__, value, [&] { return KBL_value_make(KBL_KIND_list, &l); });
}

ZY_API(cpe) int ZY_LX_make_user(uint32_t word, ZY_LX_value_t* value) {
    ZY_LX_FRAME("ZY_LX_make_user");
    return make_value(__LINE__, value, [&] { return KBL_value_make(KBL_KIND_user, &word); });
}

ZY_API(cpe) int ZY_LX_make_error(int code, ZY_LX_value_t* value) {
    ZY_LX_FRAME("ZY_LX_make_error");
    return make_value(__LINE__, value, [&] {
        auto* record = static_cast<Value*>(SM_alloc(sizeof(Value)));
        std::memset(record, 0, sizeof(Value));
        try {
            KBL_make_error(code, nullptr, nullptr, record);
        } catch (...) {
            SM_free(record);
            throw;
        }
        return KBL_value_adopt_record(record);
    });
}

// A frame of the work part.
ZY_API(cpe) int ZY_LX_make_frame(const double matrix[16], ZY_LX_value_t* value) {
    ZY_LX_FRAME("ZY_LX_make_frame");
    ZY_CHECK_ARG(matrix != nullptr, 1);
    return make_value(__LINE__, value, [&] {
        zy::lx::work_part();
        return KBL_make_frame_value(matrix);
    });
}

// The instance of a model object, or of the entity an assembly occurrence
// stands for.
ZY_API(cpe) int ZY_LX_make_tag(zy_tag_t object, ZY_LX_value_t* value) {
    ZY_LX_FRAME("ZY_LX_make_tag");
    ZY_CHECK_ARG(value != nullptr, 2);
    *value = nullptr;
    return ZY_LX_GUARDED({
        TRX::OM::Object* o = KLINK_ask_object_to_adopt(object, nullptr, 0);
        if (!o) {
            if (!OCC_is_entity_occurrence(object)) return ZY_ERR_ARG_1;
            o = TAG_ask_pointer_of_tag(object);
            if (!o) return ZY_ERR_ARG_1;
        }
        Value* v = KBL_object_value(o);
        if (!v) return ZY_ERR_ARG_1;
        *value = handle(v);
        return 0;
    });
}

// --- Readers -----------------------------------------------------------------------

ZY_API(cpe) int ZY_LX_ask_boolean(ZY_LX_value_t value, bool* flag) {
    ZY_LX_FRAME("ZY_LX_ask_boolean");
    return read_value(__LINE__, value, flag, {KBL_KIND_boolean}, [&](Value* v) { *flag = v->u.boolean != 0; });
}

ZY_API(cpe) int ZY_LX_ask_integer(ZY_LX_value_t value, int* number) {
    ZY_LX_FRAME("ZY_LX_ask_integer");
    return read_value(__LINE__, value, number, {KBL_KIND_integer, KBL_KIND_number}, [&](Value* v) {
        // A number is truncated toward zero; one beyond the integers is
        // clamped, never undefined.
        if (kind_of(v) == KBL_KIND_integer) {
            *number = v->u.integer;
        } else {
            double d = v->u.number;
            if (d != d)
                *number = 0;
            else if (d >= 2147483647.0)
                *number = 2147483647;
            else if (d <= -2147483648.0)
                *number = -2147483647 - 1;
            else
                *number = static_cast<int>(d);
        }
    });
}

ZY_API(cpe) int ZY_LX_ask_number(ZY_LX_value_t value, double* number) {
    ZY_LX_FRAME("ZY_LX_ask_number");
    return read_value(__LINE__, value, number, {KBL_KIND_integer, KBL_KIND_number}, [&](Value* v) {
        *number = kind_of(v) == KBL_KIND_number ? v->u.number : static_cast<double>(v->u.integer);
    });
}

ZY_API(cpe) int ZY_LX_ask_name(ZY_LX_value_t value, ZY_LX_name_t* name) {
    ZY_LX_FRAME("ZY_LX_ask_name");
    return read_value(__LINE__, value, name, {KBL_KIND_name},
                      [&](Value* v) { *name = static_cast<ZY_LX_name_t>(v->u.name); });
}

// The value's own string: no copy.
ZY_API(cpe) int ZY_LX_ask_string(ZY_LX_value_t value, char** string) {
    ZY_LX_FRAME("ZY_LX_ask_string");
    return read_value(__LINE__, value, string, {KBL_KIND_string}, [&](Value* v) { *string = v->u.string; });
}

ZY_API(cpe) int ZY_LX_ask_point(ZY_LX_value_t value, double point[3]) {
    ZY_LX_FRAME("ZY_LX_ask_point");
    return read_value(__LINE__, value, point, {KBL_KIND_point},
                      [&](Value* v) { std::memcpy(point, v->u.xyz, 3 * sizeof(double)); });
}

ZY_API(cpe) int ZY_LX_ask_vector(ZY_LX_value_t value, double vector[3]) {
    ZY_LX_FRAME("ZY_LX_ask_vector");
    return read_value(__LINE__, value, vector, {KBL_KIND_vector},
                      [&](Value* v) { std::memcpy(vector, v->u.xyz, 3 * sizeof(double)); });
}

ZY_API(cpe) int ZY_LX_ask_instance(ZY_LX_value_t value, ZY_LX_instance_t* instance) {
    ZY_LX_FRAME("ZY_LX_ask_instance");
    return read_value(__LINE__, value, instance, {KBL_KIND_instance},
                      [&](Value* v) { *instance = handle(v->u.instance); });
}

// A copy of the value's list, the caller's.
ZY_API(cpe) int ZY_LX_ask_list(ZY_LX_value_t value, ZY_LX_list_t* list) {
    ZY_LX_FRAME("ZY_LX_ask_list");
    return read_value(__LINE__, value, list, {KBL_KIND_list}, [&](Value* v) {
        Value copy;
        std::memset(&copy, 0, sizeof copy);
        dfk_valcpy(&copy, v);
        *list = handle(copy.u.list);
    });
}

ZY_API(cpe) int ZY_LX_ask_user(ZY_LX_value_t value, uint32_t* word) {
    ZY_LX_FRAME("ZY_LX_ask_user");
    return read_value(__LINE__, value, word, {KBL_KIND_user}, [&](Value* v) { *word = v->u.user; });
}

ZY_API(cpe) int ZY_LX_ask_error(ZY_LX_value_t value, int* code) {
    ZY_LX_FRAME("ZY_LX_ask_error");
    return read_value(__LINE__, value, code, {KBL_KIND_error},
                      [&](Value* v) { *code = v->u.error ? v->u.error->code : 0; });
}

// The frame's matrix, in the work part.
ZY_API(cpe) int ZY_LX_ask_frame(ZY_LX_value_t value, double matrix[16]) {
    ZY_LX_FRAME("ZY_LX_ask_frame");
    return read_value(__LINE__, value, matrix, {KBL_KIND_frame}, [&](Value* v) {
        zy::lx::work_part();
        KBL_ask_frame_matrix(v, matrix);
    });
}

ZY_API(cpe) int ZY_LX_ask_tag(ZY_LX_value_t value, zy_tag_t* object) {
    ZY_LX_FRAME("ZY_LX_ask_tag");
    if (object) *object = NULL_TAG;
    Value* v = value_of(value);
    if (!v || kind_of(v) != KBL_KIND_tag || !v->u.instance) return ZY_ERR_ARG_1;
    ZY_CHECK_ARG(object != nullptr, 2);
    return ZY_LX_GUARDED({
        *object = zy::lx::tag_of(KLINK_ask_external_qv_object(v->u.instance));
        return 0;
    });
}

// --- Kinds, names, model objects -------------------------------------------------------

ZY_API(cpe) int ZY_LX_ask_type(ZY_LX_value_t value, ZY_LX_type_t* type) {
    ZY_LX_FRAME("ZY_LX_ask_type");
    Value* v = value_of(value);
    ZY_CHECK_ARG(v != nullptr, 1);
    ZY_CHECK_ARG(type != nullptr, 2);
    unsigned kind = static_cast<unsigned>(kind_of(v));
    *type = static_cast<ZY_LX_type_t>(kind <= 17u ? kind : static_cast<unsigned>(ZY_LX_TYPE_ERROR));
    return 0;
}

ZY_API(cpe) int ZY_LX_ask_name_of_string(const char* string, ZY_LX_name_t* name) {
    ZY_LX_FRAME("ZY_LX_ask_name_of_string");
    ZY_CHECK_ARG(name != nullptr, 2);
    *name = 0;
    ZY_CHECK_ARG(string != nullptr, 1);
    return ZY_LX_GUARDED({
        *name = static_cast<ZY_LX_name_t>(DFK_ask_token(string));
        return 0;
    });
}

ZY_API(cpe) int ZY_LX_ask_string_of_name(ZY_LX_name_t name, char** string) {
    ZY_LX_FRAME("ZY_LX_ask_string_of_name");
    ZY_CHECK_ARG(string != nullptr, 2);
    *string = nullptr;
    ZY_CHECK_ARG(name != 0, 1);
    return ZY_LX_GUARDED({
        const char* s = DFK_ask_string(static_cast<DFK_token_t>(name));
        if (!s) zy::lx::raise_code(__LINE__, KBL_ERR_name_no_string);
        *string = SM_string_copy(s);
        return 0;
    });
}

ZY_API(cpe) int ZY_LX_ask_qv_object(ZY_LX_instance_t instance, zy_tag_t* object) {
    ZY_LX_FRAME("ZY_LX_ask_qv_object");
    ZY_CHECK_ARG(object != nullptr, 2);
    *object = NULL_TAG;
    TRX::IM::Instance* inst = zy::lx::instance_of(instance);
    ZY_CHECK_ARG(inst != nullptr, 1);
    return ZY_LX_GUARDED({
        *object = zy::lx::tag_of(KLINK_ask_external_qv_object(inst));
        return 0;
    });
}

ZY_API(cpe) int ZY_LX_ask_melder_object(zy_tag_t object, ZY_LX_instance_t* instance) {
    ZY_LX_FRAME("ZY_LX_ask_melder_object");
    ZY_CHECK_ARG(instance != nullptr, 2);
    *instance = nullptr;
    return ZY_LX_GUARDED({
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
        *instance = o ? handle(KLINK_ask_object_instance(o)) : nullptr;
        return 0;
    });
}
