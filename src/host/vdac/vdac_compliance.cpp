// The compliance check of a part (vdac.h): a run of the checker's items
// whose result carries a title, and whose errors decide the answer.
#include <string>

#include "host/part/part.h"
#include "host/vdac/vdac.h"
#include "host/vdac/vdac_internal.h"

int VDAC_ask_compliance(tag_t object, const char* config, const char* result, const char* title) {
    TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    const tag_t part = !o ? 0 : dynamic_cast<TRX::Part*>(o) ? object : o->OwningPart();
    if (!part || !dynamic_cast<TRX::Part*>(TAG_ask_pointer_of_tag(part))) return 641018;
    VDAC::Config cfg;
    if (const int rc = VDAC::read_config(config, &cfg)) return rc;
    const std::string name = result && *result ? result : !cfg.result.empty() ? cfg.result : VDAC::default_result_name(part);
    VDAC::RunResult r;
    if (const int rc = VDAC::run_to_file(part, cfg, name, title ? title : "", &r, nullptr)) return rc;
    for (const VDAC::RunItem& it : r.items)
        if (it.ran && !it.errors.empty()) return VDAC_ERR_not_compliant;
    return 0;
}
