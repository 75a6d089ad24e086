// Bodies of the work part divided by a plane object or a planar face into
// the pieces on the side its normal points to and the pieces on the other.
#include "host/feat/plane_object.h"
#include "host/rm/rm.h"
#include "host/topo/topo.h"
#include "zw6500.h"
#include "zw6523.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy6525(const zy_tag_t* bodies, const int* body_count, const zy_tag_t* cutter, const int* capacity,
                        int* status, int* result_count, zy_tag_t results[], int* first_count) {
    if (!status) return zw6500::fail(zy::arg_code(5));
    ZY_LEGACY_STATUS(zy6525, traced, no_init_test, no_handler, not_retiring, status) {
        if (result_count) *result_count = 0;
        if (const int rc = zw6523::start(bodies, body_count, cutter, capacity, result_count, results, status)) return rc;
        if (!first_count) return zy::arg_code(8);
        static const int one = 1;
        zw6523::InputLists lists;
        int code = lists.make();
        if (code != 0) return code;
        const int body_list = lists.bodies(), tag_list = lists.hosts();
        for (int i = 1; i <= *body_count; ++i) {
            const zy_tag_t body = bodies[i - 1];
            // An occurrence or a body of another part: nothing done.
            if (!zw6500::in_work_part(body)) return 1;
            if (!zw6500::is_body(body)) return zw6500::ERR_not_body;
            if (const int rc = lists.put(i, body)) return rc;
        }
        int surface = 0;
        KI_entity_guard keep_surface;
        if (const int rc = zw6523::cutting_surface(cutter, &surface, &keep_surface)) return rc;
        zw6523::TempMark mark;
        mark.set("Divide Solid");
        int first = 0, n_first = 0, second = 0, n_second = 0;
        pxcuts(&body_list, &tag_list, body_count, &surface, &first, &n_first, &second, &n_second, &code);
        KI_entity_guard keep_first(first), keep_second(second);
        if (zw6500::failed(code)) return zw6500::fail(code), code;
        int filled = 0;
        for (const auto& group : {std::make_pair(first, n_first), std::make_pair(second, n_second)}) {
            for (int j = 1; j <= group.second; ++j) {
                tag_t piece = 0;
                gtinli(&group.first, &j, &one, reinterpret_cast<int*>(&piece), &code);
                if (zw6500::failed(code)) return code;
                if (filled < *capacity) results[filled++] = piece;
            }
        }
        *result_count = n_first + n_second;
        *first_count = n_first;
        mark.keep();
        return 0;
    } ZY_LEGACY_END;
}
