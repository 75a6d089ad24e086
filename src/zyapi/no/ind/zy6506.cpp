// Sheet bodies of the work part sewn into one body.
#include "host/feat/boolean.h"
#include "zw6500.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy6506(const zy_tag_t* bodies, const int* count, const void* reserved, zy_tag_t* result) {
    (void)reserved;
    if (!result) return zw6500::fail(zy::arg_code(4));
    ZY_LEGACY_VOID(zy6506, traced, no_init_test, no_handler, not_retiring) {
        zw6500::keeping_status([&] {
            constexpr int not_sheet = -2;
            zw6500::start(false);
            *result = NULL_TAG;
            if (!count) return zw6500::fail(zy::arg_code(2));
            if (*count < 2) return zw6500::fail(zw6500::kBadCount);
            if (!bodies) return zw6500::fail(zy::arg_code(1));
            static const int tags = KI_list_tags, one = 1;
            int list = 0, code = 0;
            crlist(&tags, &list, &code);
            if (zw6500::failed(code)) return zw6500::fail(code);
            KI_entity_guard keep_list(list);
            for (int i = 1; i <= *count; ++i) {
                const zy_tag_t body = bodies[i - 1];
                if (!zw6500::is_body(body)) return zw6500::fail(not_sheet);
                // An occurrence or a body of another part: nothing done.
                if (!zw6500::in_work_part(body)) return;
                if (!ES_solid_is_a_sheet_body(body)) return zw6500::fail(not_sheet);
                int kernel = 0;
                es7010_no_occ(&body, &kernel);
                pttgli(&list, &i, &one, &kernel, &code);
                if (zw6500::failed(code)) return zw6500::fail(code);
            }
            static const int join_sheets = 3;
            int output = 0, n = 0;
            pxjoin(&join_sheets, &list, &output, &n, &code);
            KI_entity_guard keep_output(output);
            SOLID_set_last_status(code);
            // A failed join leaves the result 0.
            if (code != 0) return;
            int value = 0;
            gtinli(&output, &one, &one, &value, &code);
            if (zw6500::failed(code)) return zw6500::fail(code);
            *result = static_cast<zy_tag_t>(value);
            zy027s();
        });
    } ZY_LEGACY_END;
}
