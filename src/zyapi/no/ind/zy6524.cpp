// Bodies sectioned by a plane object or a planar face into curves of the
// work part; an occurrence is sectioned where the assembly places it.
#include <deque>

#include "host/assy/assy.h"
#include "host/feat/plane_object.h"
#include "host/legacy/solids.h"
#include "host/rm/rm.h"
#include "host/topo/topo.h"
#include "zw6500.h"
#include "zw6523.h"
#include "zy_legacy_frame.h"

ZY_API(cpe) void zy6524(const zy_tag_t* bodies, const int* body_count, const zy_tag_t* cutter, const int* capacity,
                        int* status, int* result_count, zy_tag_t results[]) {
    if (!status) return zw6500::fail(zy::arg_code(5));
    ZY_LEGACY_STATUS(zy6524, traced, no_init_test, no_handler, not_retiring, status) {
        if (result_count) *result_count = 0;
        if (const int rc = zw6523::start(bodies, body_count, cutter, capacity, result_count, results, status)) return rc;
        static const int one = 1;
        static const int tags = KI_list_tags, integers = KI_list_integers;
        int code = 0, body_list = 0, tag_list = 0;
        crlist(&tags, &body_list, &code);
        KI_entity_guard keep_bodies(body_list);
        if (zw6500::failed(code)) return code;
        crlist(&integers, &tag_list, &code);
        KI_entity_guard keep_tags(tag_list);
        if (zw6500::failed(code)) return code;
        std::deque<KI_entity_guard> copies;
        for (int i = 1; i <= *body_count; ++i) {
            const zy_tag_t body = bodies[i - 1];
            if (es0001(&body) != zw6500::kBodyType) return zw6500::ERR_not_body;
            int kernel = PX_placed_copy_of_occurrence(body);
            if (kernel) copies.emplace_back(kernel);
            else es7010_occ(&body, &kernel);
            pttgli(&body_list, &i, &one, &kernel, &code);
            if (zw6500::failed(code)) return code;
            ptinli(&tag_list, &i, &one, reinterpret_cast<const int*>(&body), &code);
            if (zw6500::failed(code)) return code;
        }
        int surface = 0;
        KI_entity_guard keep_surface;
        if (const int rc = zw6523::cutting_surface(cutter, &surface, &keep_surface)) return rc;
        int output = 0, n = 0;
        pxsect(&body_list, &tag_list, body_count, &surface, &output, &n, &code);
        KI_entity_guard keep_output(output);
        if (zw6500::failed(code)) return zw6500::fail(code), code;
        for (int j = 1; j <= n; ++j) {
            tag_t curve = 0;
            gtinli(&output, &j, &one, reinterpret_cast<int*>(&curve), &code);
            if (zw6500::failed(code)) return code;
            if (j <= *capacity) {
                results[j - 1] = curve;
                gt600(&curve);
            }
        }
        *result_count = n;
        return n > 0 ? 0 : 1;
    } ZY_LEGACY_END;
}
