// The compliance check of a part (vdac.h): a run of the checker's items
// whose result carries a title, and whose errors decide the answer.
#include <pugixml.hpp>

#include <sstream>
#include <string>

#include "host/fs/replace_file.h"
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
    const std::string file = VDAC_resolve_file(name.c_str(), true);
    if (file.empty()) return VDAC_ERR_outside_dirs;
    if (!FS_may_replace_xml(file, "zy_check")) return VDAC_ERR_write;
    VDAC::RunResult r;
    VDAC::run_items(part, cfg, &r);
    pugi::xml_document doc;
    const std::string xml = VDAC::result_xml(part, r);
    if (!doc.load_string(xml.c_str())) return VDAC_ERR_write;
    doc.child("zy_check").append_attribute("title") = std::string(title ? title : "").substr(0, VDAC_max_text).c_str();
    std::ostringstream text;
    doc.save(text, "  ");
    if (FS_replace_file(file, text.str()) != 0) return VDAC_ERR_write;
    for (const VDAC::RunItem& it : r.items)
        if (it.ran && !it.errors.empty()) return VDAC_ERR_not_compliant;
    return 0;
}
