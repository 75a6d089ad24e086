// A sheet body of one face of a body, under an undo mark of the interface.
#include "host/update/update.h"
#include "zw6509.h"
#include "zy_legacy_frame.h"

namespace {

constexpr int kZy6509Failed = -1;
constexpr int kZy6509BadIndex = -6;

// The work of the call: the sheet in *sheet, or a status.
void zy6509_make(const zy_tag_t* body, int index, zy_tag_t* sheet) {
    if (!zw6500::is_body(*body)) return zw6500::fail(zw6500::kWrongType);
    static const int integers = KI_list_integers, faces_kind = 5004;
    int list = 0, code = 0;
    crlist(&integers, &list, &code);
    if (code != 0) {
        zw6500::failed(code);
        return zw6500::fail(kZy6509Failed);
    }
    KI_entity_guard keep(list);  // deleted on every way out
    int n = 0, kernel_body = 0, body_type = 0;
    occ_idcoen(body, &faces_kind, &list, &n);
    es7010_occ(body, &kernel_body);
    KI_enbyty(kernel_body, &body_type);
    if (index < 1 || index > n) return zw6500::fail(kZy6509BadIndex);
    tag_t face = 0;
    if (body_type == 5602) {
        // A sheet counts only its faces with a surface.
        for (int k = 1, seen = 0; k <= n && !face; ++k) {
            tag_t f = 0;
            KI_gtinli(list, k, 1, reinterpret_cast<int*>(&f));
            if (PX_face_ask_type(f) >= 1 && ++seen == index) face = f;
        }
        if (!face) return zw6500::fail(kZy6509BadIndex);
    } else {
        static const int one = 1;
        gtinli(&list, &index, &one, reinterpret_cast<int*>(&face), &code);
        if (code != 0) {
            zw6500::failed(code);
            return zw6500::fail(kZy6509Failed);
        }
    }
    static const int zero = 0;
    int kernel_sheet = 0, kernel_face = 0, other = 0;
    if (px_ftn_ask_tags_of_face(&face, &zero, &kernel_sheet, &kernel_face, &other) == 0) {
        int partition = 0;
        UNDO_BK_cre_partition(&partition);
        crshfa(&kernel_face, &kernel_sheet, &code);
        if (code != 0) {
            zw6500::failed(code);
            return zw6500::fail(kZy6509Failed);
        }
    }
    KI_entity_guard held(kernel_sheet);
    strip_qv_body(&kernel_sheet);
    tag_t made = 0;
    es7000(&kernel_sheet, &made);
    held.release();  // es7000 used it up
    int error = made ? 0 : kZy6509Failed;
    if (made) ui_add_cmod_data(made, &error);
    if (error != 0) {
        if (made) UPDATE_log_entity_to_delete(made);
        return zw6500::fail(kZy6509Failed);
    }
    *sheet = made;
    zw6500::show(made);
}

}  // namespace

ZY_API(cpe) void zy6509(const zy_tag_t* body, const int* face_index, const void* reserved, zy_tag_t* sheet) {
    (void)reserved;
    if (!sheet) return zw6500::fail(zy::arg_code(4));
    if (zy::at_level(zy::Level::Earliest)) {
        // No mark and no handler there: a host failure goes to the program.
        ZY_LEGACY_VOID(zy6509, traced, no_init_test, no_handler, not_retiring) {
            zw6500::keeping_status([&] {
                zw6500::start(false);
                *sheet = NULL_TAG;
                if (!body) return zw6500::fail(zy::arg_code(1));
                if (!face_index) return zw6500::fail(zy::arg_code(2));
                zy6509_make(body, *face_index, sheet);
            });
        } ZY_LEGACY_END;
        return;
    }
    ZY_LEGACY_VOID(zy6509, traced, no_init_test, handler, not_retiring) {
        zw6500::start(false);
        *sheet = NULL_TAG;
        if (!body) return zw6500::fail(zy::arg_code(1));
        if (!face_index) return zw6500::fail(zy::arg_code(2));
        zw6509::under_mark(
            "zy6509", "face to sheet", [&] { zy6509_make(body, *face_index, sheet); }, [&] { *sheet = NULL_TAG; });
    } ZY_LEGACY_END;
}
