// A copy of a body of the work part, under an undo mark of the interface.
#include "zw6509.h"
#include "zy_legacy_frame.h"

namespace {

void zy6511_copy(const zy_tag_t* body, zy_tag_t* copy) {
    int partition = 0, kernel_body = 0, new_kernel_body = 0;
    UNDO_BK_cre_partition(&partition);
    if (PX_ask_tag_of_body(*body, &kernel_body) != 0) new_kernel_body = kernel_body;
    else KI_copyen(kernel_body, &new_kernel_body);
    KI_entity_guard held(new_kernel_body);
    strip_qv_body(&new_kernel_body);
    tag_t made = 0;
    es7000(&new_kernel_body, &made);
    held.release();  // es7000 used it up
    int error = 0;
    ui_add_cmod_data(made, &error);
    if (error != 0) ERROR_raise("zy6511", __LINE__, error, "the copy of body %u has no root", *body);
    *copy = made;
    zw6500::show(made);
}

}  // namespace

ZY_API(cpe) void zy6511(const zy_tag_t* body, zy_tag_t* copy) {
    ZY_CLAIM("zy6511");  // before the status word is written
    if (!copy) return zw6500::fail(zy::arg_code(2));
    const bool earliest = zy::at_level(zy::Level::Earliest);
    // The start and the refusals: true when the copy is to be made.
    auto admitted = [&] {
        zw6500::start(true);
        *copy = NULL_TAG;
        if (!body) return zw6500::fail(zy::arg_code(1)), false;
        if (!zw6500::is_body(*body)) return zw6500::fail(zw6500::kWrongType), false;
        if (zw6500::in_work_part(*body)) return true;
        if (!earliest) ERROR_lprintf("Solid must be in work part\n");
        return false;
    };
    if (earliest) {
        // No mark and no handler there: a host failure goes to the program.
        ZY_LEGACY_VOID(zy6511, traced, no_init_test, no_handler, not_retiring) {
            zw6500::keeping_status([&] {
                if (admitted()) zy6511_copy(body, copy);
            });
        } ZY_LEGACY_END;
        return;
    }
    ZY_LEGACY_VOID(zy6511, traced, no_init_test, handler, not_retiring) {
        if (!admitted()) return;
        zw6509::under_mark(
            "zy6511", "copy solid", [&] { zy6511_copy(body, copy); }, [&] { *copy = NULL_TAG; });
    } ZY_LEGACY_END;
}
