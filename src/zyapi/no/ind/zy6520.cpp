// A target body combined with tool bodies: unite, subtract, join sheets or
// intersect (the host's join operations).  A tool of another part is copied
// into the work part for a subtraction; for any other operation it ends the
// call with status 0 and nothing done.
#include <vector>

#include "host/feat/boolean.h"
#include "zw6500.h"
#include "zy_legacy_frame.h"

namespace {

// Copies of tools made for the call, deleted again unless the combination
// took them.
class Zy6520Copies {
public:
    ~Zy6520Copies() {
        if (kept_) return;
        for (tag_t t : copies_) pxkill(&t);
    }
    void add(tag_t copy) { copies_.push_back(copy); }
    void keep() { kept_ = true; }

private:
    std::vector<tag_t> copies_;
    bool kept_ = false;
};

}  // namespace

ZY_API(cpe) void zy6520(const int* operation, const zy_tag_t* target, const zy_tag_t* tools, const int* tool_count,
                        const int* capacity, int* status, int* result_count, zy_tag_t results[]) {
    if (!status) return zw6500::fail(zy::arg_code(6));
    ZY_LEGACY_STATUS(zy6520, traced, no_init_test, no_handler, not_retiring, status) {
        zw6500::start(false);
        *status = 0;
        if (!result_count) return zy::arg_code(7);
        *result_count = 0;
        if (!capacity) return zy::arg_code(5);
        if (!results) return zy::arg_code(8);
        for (int j = 0; j < *capacity; ++j) results[j] = NULL_TAG;
        if (!operation) return zy::arg_code(1);
        if (!target) return zy::arg_code(2);
        if (!zw6500::is_body(*target)) return zw6500::ERR_not_body;
        if (!tool_count) return zy::arg_code(4);
        if (*tool_count < 1 || *capacity < 1) return zw6500::ERR_count;
        if (!tools) return zy::arg_code(3);
        if (!zw6500::in_work_part(*target)) return zw6500::ERR_not_body;
        static const int tags = KI_list_tags, one = 1;
        int list = 0, code = 0;
        crlist(&tags, &list, &code);
        if (zw6500::failed(code)) return code;
        KI_entity_guard keep_list(list);
        int kernel = 0;
        es7010_no_occ(target, &kernel);
        pttgli(&list, &one, &one, &kernel, &code);
        if (zw6500::failed(code)) return code;
        Zy6520Copies copies;
        for (int i = 0; i < *tool_count; ++i) {
            tag_t tool = tools[i];
            if (!zw6500::is_body(tool)) return zw6500::ERR_not_body;
            if (!zw6500::in_work_part(tool)) {
                if (*operation != 2) return 0;  // nothing done
                tag_t copy = 0;
                XFER_copy_proto_to_work_part(tool, false, &copy);
                copies.add(copy);
                tool = copy;
            }
            const int position = i + 2;
            es7010_no_occ(&tool, &kernel);
            pttgli(&list, &position, &one, &kernel, &code);
            if (zw6500::failed(code)) return code;
        }
        int output = 0, n = 0;
        pxjoin(operation, &list, &output, &n, &code);
        KI_entity_guard keep_output(output);
        if (code > 0) return code;
        copies.keep();
        *result_count = n;
        for (int j = 1; j <= *capacity && j <= n; ++j) {
            gtinli(&output, &j, &one, reinterpret_cast<int*>(&results[j - 1]), &code);
            if (zw6500::failed(code)) return code;
        }
        zy027s();
        return 0;
    } ZY_LEGACY_END;
}
