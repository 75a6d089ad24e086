// Post definitions: creating a post object from a definition, its handler
// and its user-defined events, the queries over it, and deleting it.
//
// ZY_NO_WRAPPER: these exports have no trace hooks.  Each one checks that
// the interface is initialised (1105000), creation and deletion that there
// is a work part (641050, asked with zq5000), then that no text or
// out-pointer argument is null (1345000), and calls the host.  The host
// refuses an address that is not a live post object (1345005) before it
// reads anything, and a failure leaves the out-parameters as they were:
// results are written only after the host has answered.
#include <cstring>

#include "host/mom/mom_post.h"
#include "zy_frame.h"
#include "zy_mom.h"
#include "zy_part.h"
#include "zy_part_fam.h"

namespace {

constexpr int kMomPostBadArgument = 1345000;
constexpr int kMomPostNoWorkPart = 641050;

TRX::MOM_POST* mom_post_of(void* post) { return static_cast<TRX::MOM_POST*>(post); }

bool mom_post_has_work_part() {
    char name[ZY_PART_MAX_NAME + 1] = "";
    return zq5000(name) == 1;
}

}  // namespace

// Every export's steps after its own checks: the host's answer, then the
// writes; a host failure is the result.
#define ZY_MOM_POST_INIT()                                         \
    do {                                                           \
        if (!ZY_is_initialized()) return ZY_ERR_NOT_INITIALIZED;  \
    } while (0)
#define ZY_MOM_POST_ARGS(ok)                       \
    do {                                           \
        if (!(ok)) return kMomPostBadArgument;     \
    } while (0)

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_create(const char* definition, const char* handler, const char* events,
                                                 void** post) {
    ZY_CLAIM("ZY_MOM_POST_create");
    ZY_MOM_POST_INIT();
    if (!mom_post_has_work_part()) return kMomPostNoWorkPart;
    ZY_MOM_POST_ARGS(definition && post);
    ZY_TRY {
        *post = MOM_POST_create(definition, handler, events);
        return 0;
    } ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_delete(void* post) {
    ZY_CLAIM("ZY_MOM_POST_delete");
    ZY_MOM_POST_INIT();
    if (!mom_post_has_work_part()) return kMomPostNoWorkPart;
    ZY_TRY {
        TRX::MOM_POST* p = MOM_POST_ask_live(post);
        if (!p) ERROR_raise("zy_mom_post", __LINE__, 1345005, "Desired class MOM_POST");
        p->Delete();
        return 0;
    } ZY_CATCH;
}

// A query whose host answer is one value stored in `*out`.
#define ZY_MOM_POST_QUERY(out, call)      \
    ZY_TRY {                              \
        auto zy_answer_ = call;           \
        *(out) = zy_answer_;              \
        return 0;                         \
    } ZY_CATCH
// A query whose host answer is a boolean, written as one byte.
#define ZY_MOM_POST_BOOL(out, call)                      \
    ZY_TRY {                                             \
        unsigned char zy_answer_ = (call) ? 1 : 0;       \
        *(out) = zy_answer_;                             \
        return 0;                                        \
    } ZY_CATCH
// A query whose host answer is an array with its count.
#define ZY_MOM_POST_ARRAY(count, array, call)  \
    ZY_TRY {                                    \
        int zy_count_ = 0;                      \
        auto zy_array_ = call;                  \
        *(count) = zy_count_;                   \
        *(array) = zy_array_;                   \
        return 0;                               \
    } ZY_CATCH

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_ask_turret_ids(void* post, int* count, const char* const** ids) {
    ZY_CLAIM("ZY_MOM_POST_ask_turret_ids");
    ZY_MOM_POST_INIT();
    ZY_MOM_POST_ARGS(count && ids);
    ZY_MOM_POST_ARRAY(count, ids, MOM_POST_ask_turret_ids(mom_post_of(post), &zy_count_));
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_is_turret_id_valid(void* post, const char* turret, unsigned char* valid) {
    ZY_CLAIM("ZY_MOM_POST_is_turret_id_valid");
    ZY_MOM_POST_INIT();
    ZY_MOM_POST_ARGS(turret && valid);
    ZY_MOM_POST_BOOL(valid, MOM_POST_is_turret_id_valid(mom_post_of(post), turret));
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_is_pocket_id_valid(void* post, const char* turret, const char* pocket,
                                                             unsigned char* valid) {
    ZY_CLAIM("ZY_MOM_POST_is_pocket_id_valid");
    ZY_MOM_POST_INIT();
    ZY_MOM_POST_ARGS(turret && pocket && valid);
    ZY_MOM_POST_BOOL(valid, MOM_POST_is_pocket_id_valid(mom_post_of(post), turret, pocket));
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_ask_turret_hold_sys(void* post, const char* turret,
                                                              const MOM_POST_hold_sys_t** hold_sys) {
    ZY_CLAIM("ZY_MOM_POST_ask_turret_hold_sys");
    ZY_MOM_POST_INIT();
    ZY_MOM_POST_ARGS(turret && hold_sys);
    ZY_MOM_POST_QUERY(hold_sys, MOM_POST_ask_turret_hold_sys(mom_post_of(post), turret));
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_ask_turret_pkt_ids(void* post, const char* turret, int* count,
                                                             const char* const** ids) {
    ZY_CLAIM("ZY_MOM_POST_ask_turret_pkt_ids");
    ZY_MOM_POST_INIT();
    ZY_MOM_POST_ARGS(turret && count && ids);
    ZY_MOM_POST_ARRAY(count, ids, MOM_POST_ask_turret_pocket_ids(mom_post_of(post), turret, &zy_count_));
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_ask_pocket_hold_sys(void* post, const char* turret, const char* pocket,
                                                              const MOM_POST_hold_sys_t** hold_sys) {
    ZY_CLAIM("ZY_MOM_POST_ask_pocket_hold_sys");
    ZY_MOM_POST_INIT();
    ZY_MOM_POST_ARGS(turret && pocket && hold_sys);
    ZY_MOM_POST_QUERY(hold_sys, MOM_POST_ask_pocket_hold_sys(mom_post_of(post), turret, pocket));
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_ask_pocket_preload(void* post, const char* turret, const char* pocket,
                                                             MOM_POST_pocket_preload_t* preload) {
    ZY_CLAIM("ZY_MOM_POST_ask_pocket_preload");
    ZY_MOM_POST_INIT();
    ZY_MOM_POST_ARGS(turret && pocket && preload);
    ZY_TRY {
        MOM_POST_pocket_preload_t answer{};
        MOM_POST_ask_pocket_preload(mom_post_of(post), turret, pocket, &answer);
        *preload = answer;
        return 0;
    } ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_ask_pkt_tool_angles(void* post, const char* turret, const char* pocket,
                                                              const MOM_POST_tool_angle_t** angles) {
    ZY_CLAIM("ZY_MOM_POST_ask_pkt_tool_angles");
    ZY_MOM_POST_INIT();
    ZY_MOM_POST_ARGS(turret && pocket && angles);
    ZY_MOM_POST_QUERY(angles, MOM_POST_ask_pocket_tool_angles(mom_post_of(post), turret, pocket));
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_ask_pkt_tool_xforms(void* post, const char* turret, const char* pocket,
                                                              const MOM_POST_tool_xform_t** xforms) {
    ZY_CLAIM("ZY_MOM_POST_ask_pkt_tool_xforms");
    ZY_MOM_POST_INIT();
    ZY_MOM_POST_ARGS(turret && pocket && xforms);
    ZY_MOM_POST_QUERY(xforms, MOM_POST_ask_pocket_tool_xforms(mom_post_of(post), turret, pocket));
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_ask_pkt_tool_query(void* post, const char* turret, const char* pocket,
                                                             const char** query) {
    ZY_CLAIM("ZY_MOM_POST_ask_pkt_tool_query");
    ZY_MOM_POST_INIT();
    ZY_MOM_POST_ARGS(turret && pocket && query);
    ZY_MOM_POST_QUERY(query, MOM_POST_ask_pocket_tool_query(mom_post_of(post), turret, pocket));
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_is_pocket_driven(void* post, const char* turret, const char* pocket,
                                                           unsigned char* driven) {
    ZY_CLAIM("ZY_MOM_POST_is_pocket_driven");
    ZY_MOM_POST_INIT();
    ZY_MOM_POST_ARGS(turret && pocket && driven);
    ZY_MOM_POST_BOOL(driven, MOM_POST_is_pocket_driven(mom_post_of(post), turret, pocket));
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_is_pocket_rotatable(void* post, const char* turret, const char* pocket,
                                                              unsigned char* rotatable) {
    ZY_CLAIM("ZY_MOM_POST_is_pocket_rotatable");
    ZY_MOM_POST_INIT();
    ZY_MOM_POST_ARGS(turret && pocket && rotatable);
    ZY_MOM_POST_BOOL(rotatable, MOM_POST_is_pocket_rotatable(mom_post_of(post), turret, pocket));
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_is_hold_sys_generic(void* post, const char* turret, const char* pocket,
                                                              unsigned char* generic) {
    ZY_CLAIM("ZY_MOM_POST_is_hold_sys_generic");
    ZY_MOM_POST_INIT();
    ZY_MOM_POST_ARGS(turret && pocket && generic);
    ZY_MOM_POST_BOOL(generic, MOM_POST_is_holding_sys_generic(mom_post_of(post), turret, pocket));
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_ask_end_of_line(void* post, const char** text) {
    ZY_CLAIM("ZY_MOM_POST_ask_end_of_line");
    ZY_MOM_POST_INIT();
    ZY_MOM_POST_ARGS(text);
    ZY_MOM_POST_QUERY(text, MOM_POST__ask_end_of_line(mom_post_of(post)));
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_ask_word_separator(void* post, const char** text) {
    ZY_CLAIM("ZY_MOM_POST_ask_word_separator");
    ZY_MOM_POST_INIT();
    ZY_MOM_POST_ARGS(text);
    ZY_MOM_POST_QUERY(text, MOM_POST__ask_word_separator(mom_post_of(post)));
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_ask_format_symbol(void* post, const char* name,
                                                            const mom_post__format_t** symbol) {
    ZY_CLAIM("ZY_MOM_POST_ask_format_symbol");
    ZY_MOM_POST_INIT();
    ZY_MOM_POST_ARGS(name && symbol);
    ZY_MOM_POST_QUERY(symbol, MOM_POST__ask_format_symbol(mom_post_of(post), name));
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_ask_address_symbol(void* post, const char* name,
                                                             const mom_post__address_t** symbol) {
    ZY_CLAIM("ZY_MOM_POST_ask_address_symbol");
    ZY_MOM_POST_INIT();
    ZY_MOM_POST_ARGS(name && symbol);
    ZY_MOM_POST_QUERY(symbol, MOM_POST__ask_address_symbol(mom_post_of(post), name));
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_ask_block_symbol(void* post, const char* name,
                                                           const mom_post__block_t** symbol) {
    ZY_CLAIM("ZY_MOM_POST_ask_block_symbol");
    ZY_MOM_POST_INIT();
    ZY_MOM_POST_ARGS(name && symbol);
    ZY_MOM_POST_QUERY(symbol, MOM_POST__ask_block_symbol(mom_post_of(post), name));
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_print_symbol_table(void* post, MOM_POST_print_fn_t print) {
    ZY_CLAIM("ZY_MOM_POST_print_symbol_table");
    ZY_MOM_POST_INIT();
    ZY_MOM_POST_ARGS(print);
    ZY_TRY {
        MOM_POST__print_symbol_table(mom_post_of(post), print);
        return 0;
    } ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_ask_parents(void* post, const mom_post_labels_t** labels) {
    ZY_CLAIM("ZY_MOM_POST_ask_parents");
    ZY_MOM_POST_INIT();
    ZY_MOM_POST_ARGS(labels);
    ZY_MOM_POST_QUERY(labels, MOM_POST__ask_parents(mom_post_of(post)));
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_ask_out_file_dir(void* post, const char** dir) {
    ZY_CLAIM("ZY_MOM_POST_ask_out_file_dir");
    ZY_MOM_POST_INIT();
    ZY_MOM_POST_ARGS(dir);
    ZY_MOM_POST_QUERY(dir, MOM_POST__ask_out_file_dir(mom_post_of(post)));
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_ask_all_ude_names(void* post, int* count, const char* const** names) {
    ZY_CLAIM("ZY_MOM_POST_ask_all_ude_names");
    ZY_MOM_POST_INIT();
    ZY_MOM_POST_ARGS(count && names);
    ZY_MOM_POST_ARRAY(count, names, MOM_POST__ask_all_ude_names(mom_post_of(post), &zy_count_));
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_ask_postevent_name(void* post, const char* event, const char** post_event) {
    ZY_CLAIM("ZY_MOM_POST_ask_postevent_name");
    ZY_MOM_POST_INIT();
    ZY_MOM_POST_ARGS(event && post_event);
    ZY_MOM_POST_QUERY(post_event, MOM_POST__ask_post_event_name(mom_post_of(post), event));
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_ask_if_ude_exists(void* post, const char* event, unsigned char* exists) {
    ZY_CLAIM("ZY_MOM_POST_ask_if_ude_exists");
    ZY_MOM_POST_INIT();
    ZY_MOM_POST_ARGS(event && exists);
    ZY_MOM_POST_BOOL(exists, MOM_POST__ask_if_ude_exists(mom_post_of(post), event));
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_ask_udes_by_ty_sty(void* post, int type, int subtype, int* count,
                                                             const char* const** names) {
    ZY_CLAIM("ZY_MOM_POST_ask_udes_by_ty_sty");
    ZY_MOM_POST_INIT();
    ZY_MOM_POST_ARGS(count && names);
    ZY_MOM_POST_ARRAY(count, names, MOM_POST__ask_udes_by_ty_n_sty(mom_post_of(post), type, subtype, &zy_count_));
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_ask_nxt_ude_cls_elm(void* post, const char* class_name, int* cursor,
                                                              int* count, const int** values, unsigned char* found) {
    ZY_CLAIM("ZY_MOM_POST_ask_nxt_ude_cls_elm");
    ZY_MOM_POST_INIT();
    ZY_MOM_POST_ARGS(class_name && cursor && count && values && found);
    ZY_TRY {
        int next = *cursor, n = 0;
        const int* v = nullptr;
        bool got = MOM_POST__ask_nxt_ude_class_elm(mom_post_of(post), class_name, &next, &n, &v);
        if (got) {
            *cursor = next;
            *count = n;
            *values = v;
        }
        *found = got ? 1 : 0;
        return 0;
    } ZY_CATCH;
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_ask_ude_parm_names(void* post, const char* event, int* count,
                                                             const char* const** names) {
    ZY_CLAIM("ZY_MOM_POST_ask_ude_parm_names");
    ZY_MOM_POST_INIT();
    ZY_MOM_POST_ARGS(event && count && names);
    ZY_MOM_POST_ARRAY(count, names, MOM_POST__ask_ude_parm_names(mom_post_of(post), event, &zy_count_));
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_ask_ude_parm_data(void* post, const char* event, const char* parameter,
                                                            const MOM_POST_ude_parm_t** data) {
    ZY_CLAIM("ZY_MOM_POST_ask_ude_parm_data");
    ZY_MOM_POST_INIT();
    ZY_MOM_POST_ARGS(event && parameter && data);
    ZY_MOM_POST_QUERY(data, MOM_POST__ask_ude_parm_data(mom_post_of(post), event, parameter));
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_is_valid_ctgy(void* post, const char* category, unsigned char* valid) {
    ZY_CLAIM("ZY_MOM_POST_is_valid_ctgy");
    ZY_MOM_POST_INIT();
    ZY_MOM_POST_ARGS(category && valid);
    ZY_MOM_POST_BOOL(valid, MOM_POST__is_valid_ctgy(mom_post_of(post), category));
}

ZY_API(cpe) ZY_NO_WRAPPER int ZY_MOM_POST_ask_ude_ctgys(void* post, const char* event, int* count,
                                                        const CAM_machining_mode_t** categories) {
    ZY_CLAIM("ZY_MOM_POST_ask_ude_ctgys");
    ZY_MOM_POST_INIT();
    ZY_MOM_POST_ARGS(event && count && categories);
    ZY_TRY {
        const CAM_machining_mode_t* array = nullptr;
        int n = MOM_POST__ask_ude_ctgys(mom_post_of(post), event, &array);
        *count = n;
        *categories = array;
        return 0;
    } ZY_CATCH;
}
