// The 3D annotation export to VERDEX documents: the five exports dispatch
// to the translator's table, initialising it on each export's first use.
//
// Entry 6 takes (request, view name, report).  The document export passes
// the address of a null pointer as the view name, which reads as "" (every
// model view), and hands the report to its caller; the handler passes its
// second argument as the view name and releases the report.
#include <cstdint>

#include "host/ann3d/ann3d.h"
#include "host/reset.h"
#include "zy_frame.h"
#include "zy_qvverdex_ann3d.h"

namespace {

// One flag per export: the translator's initialisation runs once for each
// export that is used.
enum Ann3dExport { ann3d_doc, ann3d_handler, ann3d_attribute, ann3d_visible, ann3d_visible_name, ann3d_count };
bool ann3d_flags[ann3d_count];

const QVVERDEX_ANN3D_vtbl_s* ann3d_table(Ann3dExport which) {
    if (!ann3d_flags[which]) {
        QVVERDEX_ANN3D_init();
        ann3d_flags[which] = true;
    }
    return QVVERDEX_ANN3D_ask_pvtbl();
}

const HOST_reset_registration ann3d_flags_registration{{"3D annotation export flags", HOST_RESET_interface, nullptr,
                                                        [] {
                                                            for (bool& f : ann3d_flags) f = false;
                                                        }}};

uintptr_t ann3d_arg(const void* p) { return reinterpret_cast<uintptr_t>(p); }

}  // namespace

ZY_API(cp) int ZY_QVVERDEX_ANN3D_resolve_attribute(uintptr_t object, const char* title, int* result) {
    ZY_TRACE("ZY_QVVERDEX_ANN3D_resolve_attribute");
    if (result) *result = 0;
    ZY_CHECK_INIT();
    if (!object || !title) return 0;
    ZY_CHECK_ARG(result != NULL, 3);
    ZY_TRY {
        *result = ann3d_table(ann3d_attribute)->resolve_attribute(object, ann3d_arg(title));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_QVVERDEX_ANN3D_export_doc(const ZY_QVVERDEX_ANN3D_request_t* request, char** report, int* result) {
    ZY_TRACE("ZY_QVVERDEX_ANN3D_export_doc");
    if (result) *result = 0;
    ZY_CHECK_INIT();
    if (!request) return 0;
    ZY_CHECK_ARG(result != NULL, 3);
    ZY_TRY {
        const char* local = nullptr;
        *result = ann3d_table(ann3d_doc)->export_document(ann3d_arg(request), ann3d_arg(&local), ann3d_arg(report));
        return 0;
    }
    ZY_CATCH;
}

ZY_API(cp) int ZY_QVVERDEX_ANN3D_export_handler(const ZY_QVVERDEX_ANN3D_request_t* request, const char* view_name) {
    ZY_TRACE("ZY_QVVERDEX_ANN3D_export_handler");
    char* local = nullptr;
    ZY_CHECK_INIT();
    if (!request) return 0;
    ZY_TRY {
        ann3d_table(ann3d_handler)->export_document(ann3d_arg(request), ann3d_arg(view_name), ann3d_arg(&local));
        // Released whatever the answer: the translator leaves a report
        // only with annotations left out, but nothing it left may leak.
        ZY_free(local);
        return 0;
    }
    ZY_CATCH;
}

namespace {
// The visibility inquiries: the answer's low byte, false after a failure.
template <class Ask>
int ann3d_visibility(uint8_t* visible, Ask ask) {
    ZY_CHECK_INIT();
    ZY_CHECK_ARG(visible != NULL, 3);
    ZY_TRY {
        *visible = ask() ? 1 : 0;
        return 0;
    }
    catch (const std::exception& e) {
        *visible = 0;
        return ZY_SECTION_FAIL(::zy::handle_exception(e, ::zy::source_name(__FILE__), __LINE__, 3));
    }
}
}  // namespace

ZY_API(cp) ZY_NO_WRAPPER int ZY_QVVERDEX_ANN3D_is_body_visible_in_view(uintptr_t body, uintptr_t view, uint8_t* visible) {
    ::zy::TraceScope zy_claim_("ZY_QVVERDEX_ANN3D_is_body_visible_in_view", false);
    return ann3d_visibility(visible,
                            [&] { return ann3d_table(ann3d_visible)->is_body_visible_in_view(body, view); });
}

ZY_API(cp) ZY_NO_WRAPPER int ZY_QVVERDEX_ANN3D_is_body_visible_in_view_of_name(uintptr_t body, const char* view_name,
                                                                             uint8_t* visible) {
    ::zy::TraceScope zy_claim_("ZY_QVVERDEX_ANN3D_is_body_visible_in_view_of_name", false);
    return ann3d_visibility(visible, [&] {
        return ann3d_table(ann3d_visible_name)->is_body_visible_in_view_of_name(body, ann3d_arg(view_name));
    });
}
