// What the mechanism exports share: the implicit opening of the module, the
// codes of bad arguments by level, values with unit kinds, names, lists and
// the objects behind tags.
#pragma once
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/disp/disp.h"
#include "host/motion/motion.h"
#include "host/om/om.h"
#include "host/sm/sm.h"
#include "zy_frame.h"
#include "zy_motion.h"

namespace zy_motion {

constexpr int ERR_null_tag = 3530002;
constexpr int ERR_null_pointer = 3530003;
constexpr int ERR_filename = 3530007;
constexpr int ERR_invalid = 3530009;
constexpr int ERR_in_link = 3530012;
constexpr int ERR_one_driver = 3530013;
constexpr int ERR_circular = 3530014;

inline bool earliest() { return zy::at_level(zy::Level::Earliest); }
inline bool current() { return zy::at_level(zy::Level::Current); }

// The implicit opening every export starts with (none at the earliest
// level): ZY_MOTION_initialize's status.
int open();
// A bad-argument code: its own, or 1 at the earliest level.
inline int code(int c) { return earliest() ? 1 : c; }

// Whether a number a setter stores can stand: finite and below 1e100 (the
// solver works in other units: 1e308 would be infinite there), and not
// negative where it is a stiffness or a damping (unit kinds 11, 41, 72, 74).
inline bool value_ok(double v, int kind = -1) {
    const bool never_negative = kind == 11 || kind == 41 || kind == 72 || kind == 74;
    return std::fabs(v) < 1e100 && !(never_negative && v < 0);
}
// Raises 3530009 (1 at the earliest level) unless value_ok.
inline void check_value(double v, int kind = -1) {
    if (!value_ok(v, kind))
        ERROR_raise("zy_motion", __LINE__, code(ERR_invalid), "the value %g cannot be stored", v);
}

// Numbers pass as values with a unit kind, in the mechanism's default units
// (the host asks back the number given, as the earlier levels' plain
// doubles do), so a mechanism means the same at every level.  Every setter
// stores through here:
// a value that cannot stand is refused (check_value), before the setter
// changes anything (setters fill a copy of the object, then store it).
inline void put(double v, int kind, KMC_value_with_exp_s* out) {
    check_value(v, kind);
    KMC_set_value_with_exp_from_double(v, kind, out);
}
inline double get(const KMC_value_with_exp_s& v) { return KMC_get_number_value_with_default_unit(&v); }

// A record's name: true when it ends within its 32 bytes.
inline bool name_ok(const char* name) { return std::memchr(name, 0, ZY_MOTION_NAME_SIZE) != nullptr; }
// Writes a default name of `kind` into an empty name.
inline void default_name(int kind, char* name) {
    if (name[0] == 0) KMC_create_name(kind, name);
}
inline void copy_name(const std::string& from, char* to) {
    std::strncpy(to, from.c_str(), ZY_MOTION_NAME_SIZE - 1);
    to[ZY_MOTION_NAME_SIZE - 1] = 0;
}
// A list's count and array: 0 when usable, else its code (a negative count
// 3530009, a positive count without an array 3530003).
inline int list_ok(int count, const zy_tag_t* array) {
    if (count < 0) return code(ERR_invalid);
    if (count > 0 && !array) return code(ERR_null_pointer);
    return 0;
}
// Every tag of a list names a live object (a deleted tag raises).
inline std::vector<tag_t> live_list(int count, const zy_tag_t* array) {
    std::vector<tag_t> out(array, array + count);
    for (tag_t t : out) zy::object_of_tag<TRX::OM::Object>(t);
    return out;
}
// A tag, when given, names a live object.
inline void live(tag_t t) {
    if (t) zy::object_of_tag<TRX::OM::Object>(t);
}
// A new array of the host allocator holding the list (NULL for none).
inline zy_tag_t* copy_list(const std::vector<tag_t>& list) {
    if (list.empty()) return nullptr;
    auto* out = static_cast<zy_tag_t*>(SM_alloc(list.size() * sizeof(zy_tag_t)));
    std::memcpy(out, list.data(), list.size() * sizeof(zy_tag_t));
    return out;
}
// The current mechanism (raises when the work part has none).
tag_t mech();
inline void regen(tag_t t) {
    if (t) DSS_REGEN_regen_object(t);
}
template <class T>
T* object(tag_t t) {
    return zy::object_of_tag<T>(t);
}
// An object of T that `ok` accepts (one class serves several kinds); any
// other raises the wrong-class error.
template <class T, class P>
T* object_as(tag_t t, P ok) {
    T* o = zy::object_of_tag<T>(t);
    if (!ok(*o)) TRX::OM::ThrowBadObjectError(t, "mechanism object of another kind");
    return o;
}
// The object to change, noted for undo first.
template <class T>
T* edit(tag_t t) {
    T* o = zy::object_of_tag<T>(t);
    OM_note_modify(o);
    return o;
}

// A new object of the mechanism holding what `proto` holds (made whole
// before it enters the store, so a refused create makes nothing).
template <class T>
T* create_from(tag_t mech, T proto) {
    T* made = KMC_new<T>(mech);
    static_cast<TRX::OM::Object&>(proto) = static_cast<const TRX::OM::Object&>(*made);
    proto.mech = mech;
    *made = proto;
    return made;
}

}  // namespace zy_motion

#define MOTION_OPEN()                                  \
    do {                                               \
        if (int zy_motion_rc_ = ::zy_motion::open()) return zy_motion_rc_; \
    } while (0)
