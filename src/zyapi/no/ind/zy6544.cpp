// Which tool bodies interfere with a target: 1 sharing volume, 3 touching,
// 2 apart.  The bodies of the shared volume are deleted again.
#include "zw6500.h"
#include "zy_legacy_frame.h"

namespace {
// The temporary mark of the call: removed on every way out, rolled back
// unless the call succeeded.
class Zy6544Mark {
public:
    Zy6544Mark() { CMERR_set_temp_undo_mark(&mark_, "ZYAPI Solid Interference"); }
    ~Zy6544Mark() {
        if (ok_) CMERR_delete_to_mark(mark_, nullptr);
        else CMERR_undo_and_delete_mark(&mark_, nullptr);
    }
    void succeed() { ok_ = true; }
    Zy6544Mark(const Zy6544Mark&) = delete;
    Zy6544Mark& operator=(const Zy6544Mark&) = delete;

private:
    int mark_ = 0;
    bool ok_ = false;
};
}  // namespace

ZY_API(cpe) void zy6544(const zy_tag_t* target, const zy_tag_t* tools, const int* count, int* status, int results[]) {
    if (!status) return zw6500::fail(zy::arg_code(4));
    ZY_LEGACY_STATUS(zy6544, traced, no_init_test, no_handler, not_retiring, status) {
        KI_entity_guard found(KI_crlist(KI_list_integers));  // the interference bodies to remove
        zw6500::start(false);
        *status = 1;
        if (!count) return zy::arg_code(3);
        if (*count < 1) return zw6500::ERR_count;
        if (!target) return zy::arg_code(1);
        if (!tools) return zy::arg_code(2);
        if (!results) return zy::arg_code(5);
        for (int i = 0; i < *count; ++i) results[i] = 2;
        if (!zw6500::is_body(*target)) return zw6500::ERR_not_body;
        Zy6544Mark mark;
        for (int i = 0; i < *count; ++i) {
            if (!zw6500::is_body(tools[i])) return zw6500::ERR_not_body;
            static const int shared_volume = 2, touching = 1, unused = 0;
            int bodies = 0, n = 0, code = 0;
            pxintf(target, &tools[i], &shared_volume, &unused, &bodies, &unused, &n, &code);
            KI_entity_guard returned(bodies);
            if (zw6500::failed(code)) return zw6500::fail(code), code;
            if (n > 0) {
                results[i] = 1;
                for (int k = 1, all = KI_colist(bodies); k <= all; ++k) {
                    int made = 0;
                    KI_gtinli(bodies, k, 1, &made);
                    KI_ptinli(found.get(), 0, 1, &made);
                }
                continue;
            }
            pxintf(target, &tools[i], &touching, &unused, &bodies, &unused, &n, &code);
            if (zw6500::failed(code)) return zw6500::fail(code), code;
            results[i] = n > 0 ? 3 : 2;
        }
        if (KI_colist(found.get()) > 0) {
            int n = 0, z = 0;
            const int list = found.get();
            pxprc1(&list, &n, pxkill, &z);
        }
        mark.succeed();
        return 0;
    } ZY_LEGACY_END;
}
