// A file specification converted by the host's file-specification service.
#include "host/legacy/legacy.h"
#include "zy_legacy_frame.h"
#include "zy_legacy_text.h"

ZY_API(cpe) void zy4569(const char* in_spec, const int* option, char* out_spec, int* status,
                        zy_hidden_len_t in_len, zy_hidden_len_t out_len) {
    ZY_LEGACY_STATUS(zy4569, untraced, no_init_test, no_handler, not_retiring, status) {
        if (!in_spec) return zy::arg_code(1);
        if (!option) return zy::arg_code(2);
        if (!out_spec) return zy::arg_code(3);
        zy::Counted<256> in;
        in.assign_fixed(in_spec, in_len);
        FSPEC in_fspec = zy::to_fspec(in);
        FSPEC out_fspec{};
        int host_status = 0;
        fm1830(&in_fspec, option, &out_fspec, &host_status);
        zy::Counted<256> out;
        if (host_status == 0) zy::from_fspec(out_fspec, &out);
        out.copy_to_fixed(out_spec, out_len);
        return host_status;
    } ZY_LEGACY_END;
}
