// The patterns every smart-object export follows, written once.
//
// Creators (one row each):
//
//   ZY_API(cpe) int ZY_SO_create_point_offset(zy_tag_t part, ZY_SO_update_option_t update, zy_tag_t point,
//                                              zy_tag_t offset, zy_tag_t* out) {
//       return ZY_SO_CREATOR("ZY_SO_create_point_offset", part, out,
//                            ({1, part}, {3, point}, {4, offset}, {5, out}),
//                            [&] { return zy_so::spec(update, SO_parms::point_offset, {point, offset}); });
//   }
//
// The checks are the argument positions in the order they are tested, each
// with what must not be NULL_TAG or null; the first that fails gives the
// code of its position (1105004 + position - 1, then 1105013 on).  The
// spec is made only once the checks pass (it may read the arguments), the
// host makes the object from it, and its tag is written to the output
// only then: on every failure the caller's value stays.
//
// Setters and value inquiries: ZY_SO_SETTER / ZY_SO_INQUIRY (1105004 for a
// NULL_TAG object, 1105005 for a null value pointer, then the host call).
#pragma once

#include <initializer_list>
#include <vector>

#include "host/so/so.h"
#include "host/so/xform.h"
#include "zy_frame.h"
#include "zy_so.h"

namespace zy_so {

// One checked argument of a creator: its position and whether it is there.
struct Check {
    int position;
    bool there;
    Check(int p, zy_tag_t tag) : position(p), there(tag != NULL_TAG) {}
    Check(int p, const void* pointer) : position(p), there(pointer != nullptr) {}
    Check(int p, bool ok) : position(p), there(ok) {}
};
// The code of the first failing check; 0 when all pass.
inline int first_failure(std::initializer_list<Check> checks) {
    for (const Check& c : checks)
        if (!c.there) return zy::arg_code(c.position);
    return 0;
}
// Every tag of a fixed-length array there (the array itself included).
inline bool all_there(const zy_tag_t* tags, int n) {
    if (!tags) return false;
    for (int i = 0; i < n; ++i)
        if (tags[i] == NULL_TAG) return false;
    return true;
}

// The spec of a construction from its parents (optional ones may be NULL_TAG).
inline SO_spec spec(int update, int kind, std::vector<tag_t> parents, std::vector<bool> optional = {}) {
    SO_spec s;
    s.update = update;
    s.kind = kind;
    s.parents = std::move(parents);
    s.optional = std::move(optional);
    return s;
}
// The same with a base point and a vector.
inline SO_spec spec3(int update, int kind, const double* point, const double* vector) {
    SO_spec s;
    s.update = update;
    s.kind = kind;
    for (int i = 0; i < 3; ++i) {
        s.origin[i] = point ? point[i] : 0.0;
        s.vector[i] = vector[i];
    }
    return s;
}
// Whether any of the tags is CAE geometry (the CAE creators of the kind).
inline bool any_cae(std::initializer_list<zy_tag_t> tags) {
    for (zy_tag_t t : tags)
        if (SO_is_cae_object(t)) return true;
    return false;
}
// An extract of `source`, placed by the transformation `xform` when it is
// given (an optional second parent; another object: 875033, before the
// source is looked at).
inline SO_spec extract_spec(int update, int kind, zy_tag_t source, zy_tag_t xform) {
    if (xform != NULL_TAG && !XFORM_is_xform(xform))
        ERROR_raise("so", __LINE__, SO_ERR_wrong_class, "object %u is no smart transformation", xform);
    return spec(update, kind, {source, xform}, {false, true});
}

// The creator frame: trace, initialisation check, the checks, then the
// spec made and the object created under the handler.
template <class MakeSpec>
int create(const char* name, const char* file, int line, zy_tag_t part, zy_tag_t* out,
           std::initializer_list<Check> checks, MakeSpec make_spec) {
    ZY_TRACE(name);
    ZY_CHECK_INIT();
    if (int rc = first_failure(checks)) return rc;
    ZY_TRY {
        const SO_spec s = make_spec();
        const tag_t made = SO_create(part, s);
        *out = made;
        return 0;
    }
    catch (const std::exception& e) {
        return zy_section_.fail(::zy::handle_exception(e, file, line, 3));
    }
}

// A setter or inquiry with the object first and a pointer second.
template <class Call>
int with_object(const char* name, const char* file, int line, int level, zy_tag_t so, bool second_there,
                Call call) {
    ZY_TRACE(name);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(so != NULL_TAG, 1);
    ZY_CHECK_ARG(second_there, 2);
    ZY_TRY { return call(); }
    catch (const std::exception& e) {
        return zy_section_.fail(::zy::handle_exception(e, file, line, level));
    }
}

inline void copy3(const double* from, double* to) {
    for (int i = 0; i < 3; ++i) to[i] = from[i];
}

}  // namespace zy_so

#define ZY_SO_CREATOR(name, part, out, checks, ...) \
    ::zy_so::create(name, ::zy::source_name(__FILE__), __LINE__, part, out, {ZY_SO_UNPAREN checks}, __VA_ARGS__)
#define ZY_SO_UNPAREN(...) __VA_ARGS__
#define ZY_SO_WITH_OBJECT(name, so, second_there, call) \
    ::zy_so::with_object(name, ::zy::source_name(__FILE__), __LINE__, 3, so, second_there, call)
