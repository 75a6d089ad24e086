// Any smart object: kind tests, parents and children, states, and the
// construction's record.
#include <cstring>

#include "host/sm/sm.h"
#include "host/update/update.h"
#include "zy_so_internal.h"

namespace {
constexpr int kSoNotSmart = 1105043;

// Hands a list of tags to the caller (host allocation; NULL when empty).
void so_hand_out(const std::vector<tag_t>& tags, int* count, zy_tag_t** array) {
    zy_tag_t* out = nullptr;
    if (!tags.empty()) {
        out = static_cast<zy_tag_t*>(SM_alloc(tags.size() * sizeof(zy_tag_t)));
        std::memcpy(out, tags.data(), tags.size() * sizeof(zy_tag_t));
    }
    *count = static_cast<int>(tags.size());
    *array = out;
}

// Writes one byte of a boolean.
void so_put_byte(bool* out, bool value) { *reinterpret_cast<unsigned char*>(out) = value ? 1 : 0; }
}  // namespace

ZY_API(cpe) int ZY_SO_is_so(zy_tag_t object, bool* answer) {
    ZY_CLAIM("ZY_SO_is_so");
    return ZY_SO_WITH_OBJECT("ZY_SO_is_so", object, answer != nullptr, [&] {
        so_put_byte(answer, SO_is_so(object));
        return 0;
    });
}

ZY_API(cpe) int ZY_SO_is_subclass(zy_tag_t object, bool* answer) {
    ZY_CLAIM("ZY_SO_is_subclass");
    return ZY_SO_WITH_OBJECT("ZY_SO_is_subclass", object, answer != nullptr, [&] {
        so_put_byte(answer, SO_is_subclass(object));
        return 0;
    });
}

ZY_API(cpe) int ZY_SO_ask_visibility_option(zy_tag_t so, ZY_SO_visibility_option_t* option) {
    ZY_CLAIM("ZY_SO_ask_visibility_option");
    return ZY_SO_WITH_OBJECT("ZY_SO_ask_visibility_option", so, option != nullptr, [&] {
        *option = static_cast<ZY_SO_visibility_option_t>(SO_ask_visibility_option(so));
        return 0;
    });
}

ZY_API(cpe) int ZY_SO_ask_parent_status(zy_tag_t so, int* status) {
    ZY_CLAIM("ZY_SO_ask_parent_status");
    return ZY_SO_WITH_OBJECT("ZY_SO_ask_parent_status", so, status != nullptr, [&] {
        *status = SO_ask_parent_status(so);
        return 0;
    });
}

ZY_API(cpe) int ZY_SO_ask_update_error_code(zy_tag_t so, int* code) {
    ZY_CLAIM("ZY_SO_ask_update_error_code");
    return ZY_SO_WITH_OBJECT("ZY_SO_ask_update_error_code", so, code != nullptr, [&] {
        *code = SO_ask_update_error_code(so);
        return 0;
    });
}

ZY_API(cpe) int ZY_SO_replace_parms(zy_tag_t so, zy_tag_t other) {
    ZY_CLAIM("ZY_SO_replace_parms");
    return ZY_SO_WITH_OBJECT("ZY_SO_replace_parms", so, other != NULL_TAG, [&] {
        SO_replace_parms(so, other);
        return 0;
    });
}

ZY_API(cpe) int ZY_SO_delete_parms(zy_tag_t so) {
    ZY_CLAIM("ZY_SO_delete_parms");
    return ZY_SO_WITH_OBJECT("ZY_SO_delete_parms", so, true, [&] {
        SO_delete_parms(so);
        return 0;
    });
}

ZY_API(cpe) int ZY_SO_delete_non_deletables(zy_tag_t so) {
    ZY_CLAIM("ZY_SO_delete_non_deletables");
    return ZY_SO_WITH_OBJECT("ZY_SO_delete_non_deletables", so, true, [&] {
        SO_delete_non_deletables(so);
        return 0;
    });
}

ZY_API(cpe) int ZY_SO_ask_children(zy_tag_t so, int selector, int* count, zy_tag_t** children) {
    ZY_TRACE("ZY_SO_ask_children");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(so != NULL_TAG, 1);
    ZY_CHECK_ARG(count != nullptr, 3);
    ZY_CHECK_ARG(children != nullptr, 4);
    ZY_TRY {
        so_hand_out(SO_ask_children(so, selector != 0), count, children);
        return 0;
    }
    ZY_CATCH;
}

// Face and edge parents are held by name: they are answered as the face's
// or edge's object now.
ZY_API(cpe) int ZY_SO_ask_parents(zy_tag_t so, int selector, int* count, zy_tag_t** parents) {
    ZY_TRACE("ZY_SO_ask_parents");
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(so != NULL_TAG, 1);
    ZY_TRY {
        if (!SO_is_so(so)) return kSoNotSmart;
        ZY_CHECK_ARG(count != nullptr, 3);
        ZY_CHECK_ARG(parents != nullptr, 4);
        so_hand_out(SO_ask_parents(so, selector != 0), count, parents);
        return 0;
    }
    ZY_CATCH;
}

namespace {
// The states: the kind test first (nested, traced), then one byte.
template <class Ask>
int so_ask_state(const char* name, zy_tag_t so, bool* answer, Ask ask) {
    ZY_TRACE(name);
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(so != NULL_TAG, 1);
    ZY_CHECK_ARG(answer != nullptr, 2);
    bool smart = false;
    ZY_SO_is_subclass(so, &smart);
    if (!smart) return SO_ERR_wrong_class;
    ZY_TRY {
        so_put_byte(answer, ask(so));
        return 0;
    }
    catch (const std::exception& e) {
        return zy_section_.fail(::zy::handle_exception(e, ::zy::source_name(__FILE__), __LINE__, 3));
    }
}
}  // namespace

ZY_API(cpe) int ZY_SO_is_out_of_date(zy_tag_t so, bool* answer) {
    ZY_CLAIM("ZY_SO_is_out_of_date");
    return so_ask_state("ZY_SO_is_out_of_date", so, answer, SO_ask_out_of_date);
}

ZY_API(cpe) int ZY_SO_has_become_dumb(zy_tag_t so, bool* answer) {
    ZY_CLAIM("ZY_SO_has_become_dumb");
    return so_ask_state("ZY_SO_has_become_dumb", so, answer, SO_ask_dumb);
}
