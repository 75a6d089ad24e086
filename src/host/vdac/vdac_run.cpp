// The checker's run: the items, the configuration, the checker directories
// and the result file it writes.
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <map>
#include <sstream>

#include <pugixml.hpp>

#include "host/curve/curve.h"
#include "host/disp/disp.h"
#include "host/error/error.h"
#include "host/fs/replace_file.h"
#include "host/group/group.h"
#include "host/kernel/curves.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/rm/rm.h"
#include "host/rtenv/rtenv.h"
#include "host/sm/sm.h"
#include "host/testing.h"
#include "host/vdac/vdac_internal.h"

namespace VDAC {

const ItemDef kItems[] = {
    {0, 1, "G01", "Objects with duplicate names", 1, false},
    {0, 2, "G02", "Empty groups", 1, false},
    {1, 1, "C01", "Small curves", 2, true},
    {2, 1, "B01", "Invalid bodies", 2, true},
    {2, 2, "B02", "Small edges", 1, true},
    {2, 3, "B03", "Interfering bodies", 2, true},
    {3, 1, "D01", "Blanked objects", 1, false},
    {3, 2, "D02", "Objects on invisible layers", 1, false},
    {4, 1, "P01", "Part without a description", 1, false},
};
const size_t kItemCount = sizeof kItems / sizeof kItems[0];

const ItemDef* find_item(const std::string& key) {
    for (const ItemDef& d : kItems)
        if (key == d.key) return &d;
    return nullptr;
}

// --- Checker directories ---------------------------------------------------------

namespace {
std::string real(const std::string& path) {
    char buf[PATH_MAX];
    return ::realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}
bool vdac_run_inside(const std::string& path, const std::string& dir) {
    return !dir.empty() && path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 &&
           (dir.back() == '/' || path[dir.size()] == '/');
}
bool has_dotdot(const std::string& name) {
    size_t from = 0;
    while (from <= name.size()) {
        size_t slash = name.find('/', from);
        if (slash == std::string::npos) slash = name.size();
        if (name.compare(from, slash - from, "..") == 0 && slash - from == 2) return true;
        from = slash + 1;
    }
    return false;
}
// The file `given` names when it lies inside `dir` once links are followed
// (to write: the file a link names, also when it does not exist yet).
std::string checked(const std::string& given, const std::string& dir, bool for_writing) {
    std::string root = real(dir);
    if (root.empty()) return "";
    std::string candidate = for_writing ? PART_STORE::SaveTarget(given) : given;
    if (candidate.empty()) return "";
    struct stat st {};
    if (!for_writing || ::stat(candidate.c_str(), &st) == 0) {
        std::string r = real(candidate);
        if (r.empty() || ::stat(r.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
        return vdac_run_inside(r, root) ? r : "";
    }
    size_t slash = candidate.rfind('/');
    std::string folder = real(candidate.substr(0, slash));
    std::string base = candidate.substr(slash + 1);
    if (folder.empty() || base.empty() || (folder != root && !vdac_run_inside(folder, root))) return "";
    return folder + "/" + base;
}
}  // namespace

}  // namespace VDAC

std::vector<std::string> VDAC_checker_directories() { return ENV_absolute_folders("ZYHOST_CHECKER_DIRS"); }

std::string VDAC_resolve_file(const char* name, bool for_writing) {
    if (!name || !*name || std::strlen(name) >= PATH_MAX) return "";
    std::string n = name;
    if (n.back() == '/' || VDAC::has_dotdot(n)) return "";
    for (char c : n)
        if (static_cast<unsigned char>(c) < 0x20) return "";
    for (const std::string& dir : VDAC_checker_directories()) {
        std::string candidate = n[0] == '/' ? n : dir + "/" + n;
        std::string found = VDAC::checked(candidate, dir, for_writing);
        if (!found.empty()) return found;
    }
    return "";
}

namespace VDAC {

// --- Configuration -------------------------------------------------------------------

int read_config(const char* name, Config* out) {
    *out = Config{};
    if (!name) return 0;
    std::string file = VDAC_resolve_file(name, false);
    if (file.empty()) return VDAC_ERR_outside_dirs;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || st.st_size > kMaxConfigBytes) return VDAC_ERR_bad_config;
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str())) return VDAC_ERR_bad_config;
    pugi::xml_node root = doc.child("zy_check_config");
    if (!root || root.next_sibling()) return VDAC_ERR_bad_config;
    for (pugi::xml_node n : root.children()) {
        if (std::strcmp(n.name(), "item") == 0) {
            const ItemDef* d = find_item(n.attribute("key").as_string());
            if (!d) return VDAC_ERR_bad_config;
            if (n.attribute("enabled")) out->disabled[d - kItems] = !n.attribute("enabled").as_bool();
            for (pugi::xml_node p : n.children()) {
                std::string pname = p.attribute("name").as_string();
                if (std::strcmp(p.name(), "param") != 0 || !p.attribute("value")) return VDAC_ERR_bad_config;
                char* end = nullptr;
                const char* text = p.attribute("value").value();
                double v = std::strtod(text, &end);
                if (end == text || *end || !(v > 0) || v > 1e6) return VDAC_ERR_bad_config;
                if (pname == "min_length" && std::strcmp(d->key, "C01") == 0)
                    out->min_length = v;
                else if (pname == "min_edge" && std::strcmp(d->key, "B02") == 0)
                    out->min_edge = v;
                else
                    return VDAC_ERR_bad_config;
            }
        } else if (std::strcmp(n.name(), "result") == 0) {
            out->result = n.attribute("file").as_string();
            if (out->result.empty() || out->result.size() >= PATH_MAX) return VDAC_ERR_bad_config;
        } else {
            return VDAC_ERR_bad_config;
        }
    }
    return 0;
}

std::string default_result_name(tag_t part) {
    std::string file = PART__part_of_tag(part)->file_name;
    size_t slash = file.rfind('/');
    std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
    size_t dot = base.rfind('.');
    if (dot != std::string::npos && dot > 0) base.resize(dot);
    if (base.empty()) base = "part";
    return base + ".check.xml";
}

// --- The items ---------------------------------------------------------------------

namespace {
const VDAC_body_checks_s* body_checks = nullptr;

// The objects a run looks at: typed objects of the part, not the part
// itself and not its furniture.
std::vector<tag_t> checked_objects(tag_t part) {
    std::vector<tag_t> out;
    for (tag_t t : OM_ask_part_objects(part))
        if (t != part && RM_is_object(t) && !PART_is_furniture(t)) out.push_back(t);
    return out;
}

struct Run {
    tag_t part;
    const Config& config;
    std::vector<tag_t> objects;
    std::map<const ItemDef*, RunItem> items;
    std::vector<std::string> log;

    void add(const char* key, tag_t a, tag_t b = 0, double value = 0, bool has_value = false) {
        RunItem& it = items[find_item(key)];
        it.errors.push_back(RunError{a, b, value, has_value});
    }

    void duplicate_names() {
        std::map<std::string, tag_t> first;
        for (tag_t t : objects) {
            const std::string& name = TAG_ask_pointer_of_tag(t)->Name();
            if (name.empty() || name == " ") continue;
            auto it = first.emplace(name, t);
            if (!it.second) add("G01", it.first->second, t);
        }
    }
    void empty_groups() {
        for (tag_t t : objects)
            if (GROUP_of_tag(t) && GROUP_ask_members(t).empty()) add("G02", t);
    }
    void small_curves() {
        for (tag_t t : objects) {
            if (!CURVE_has_kernel_curve(t)) continue;
            try {
                KN::Curve c = CURVE_ask_kernel_curve(t);
                KN::Range r = KN::ask_range(c);
                double length = std::fabs(KN::length(c, r.start, r.end));
                if (length < config.min_length) add("C01", t, 0, length, true);
            } catch (const std::exception& e) {
                log.push_back(std::string("C01: curve ") + std::to_string(t) + " not measured: " + e.what());
            }
        }
    }
    void bodies() {
        if (!body_checks) {
            for (const char* key : {"B01", "B02", "B03"}) items[find_item(key)].ran = false;
            log.push_back("B01, B02, B03: not run (no body checks in this system)");
            return;
        }
        auto put = [&](const char* key, const std::vector<VDAC_body_error_s>& errors) {
            for (const VDAC_body_error_s& e : errors) add(key, e.object, e.other, e.value, e.value != 0);
        };
        if (!config.disabled[index("B01")] && body_checks->invalid_bodies) put("B01", body_checks->invalid_bodies(part));
        if (!config.disabled[index("B02")] && body_checks->small_edges)
            put("B02", body_checks->small_edges(part, config.min_edge));
        if (!config.disabled[index("B03")] && body_checks->interfering_bodies)
            put("B03", body_checks->interfering_bodies(part));
    }
    void display() {
        LAYER_mask_s visible{}, selectable{};
        LAYER_ask_global_masks(&visible, &selectable);
        LAYER_set_t shown = LAYER_set_of(visible);
        for (tag_t t : objects) {
            if (!RM_is_entity_displayable(t)) continue;
            if (!config.disabled[index("D01")] && ES_is_blanked(t)) add("D01", t);
            int layer = ES_ask_entity_layer(t);
            if (!config.disabled[index("D02")] && layer >= 1 && layer <= DISP_max_layer && !shown[layer]) add("D02", t);
        }
    }
    void part_items() {
        if (PART__part_of_tag(part)->description.empty()) add("P01", part);
    }
    static size_t index(const char* key) { return static_cast<size_t>(find_item(key) - kItems); }
};
}  // namespace

void set_body_checks(const VDAC_body_checks_s* checks) { body_checks = checks; }

void run_items(tag_t part, const Config& config, RunResult* out) {
    Run run{part, config, checked_objects(part), {}, {}};
    for (const ItemDef& d : kItems) run.items[&d].ran = !config.disabled[&d - kItems];
    if (!config.disabled[Run::index("G01")]) run.duplicate_names();
    if (!config.disabled[Run::index("G02")]) run.empty_groups();
    if (!config.disabled[Run::index("C01")]) run.small_curves();
    run.bodies();
    run.display();
    if (!config.disabled[Run::index("P01")]) run.part_items();
    out->objects = run.objects;
    for (const ItemDef& d : kItems) {
        RunItem& it = run.items[&d];
        it.def = &d;
        out->items.push_back(it);
        out->log.push_back(std::string(d.key) + " " + d.text + ": " +
                           (it.ran ? std::to_string(it.errors.size()) + " found" : std::string("not run")));
    }
    out->log.insert(out->log.end(), run.log.begin(), run.log.end());
}

// --- The result file -------------------------------------------------------------------

std::string result_xml(tag_t part, const RunResult& r, const char* title) {
    auto pid = [](tag_t t) -> unsigned long long {
        TRX::OM::Object* o = TAG_ask_pointer_of_tag(t);
        return o ? o->PersistentId() : 0;
    };
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("zy_check");
    root.append_attribute("version") = 1;
    root.append_attribute("part") = PART__part_of_tag(part)->file_name.c_str();
    if (title) root.append_attribute("title") = std::string(title).substr(0, VDAC_max_text).c_str();
    for (int cls = 0; cls < VDAC_class_count; ++cls) {
        pugi::xml_node c = root.append_child("class");
        c.append_attribute("number") = cls;
        bool any = false;
        for (const RunItem& it : r.items) any |= it.def->cls == cls && it.ran;
        c.append_attribute("value") = any ? 1 : 0;
        for (const RunItem& it : r.items) {
            if (it.def->cls != cls) continue;
            pugi::xml_node i = c.append_child("item");
            i.append_attribute("key") = it.def->key;
            i.append_attribute("text") = it.def->text;
            i.append_attribute("ran") = it.ran ? 1 : 0;
            for (const RunError& e : it.errors) {
                pugi::xml_node x = i.append_child("error");
                x.append_attribute("object1") = pid(e.a);
                if (e.b) x.append_attribute("object2") = pid(e.b);
                if (e.has_value) x.append_attribute("value") = e.value;
            }
        }
    }
    pugi::xml_node objects = root.append_child("checked");
    for (tag_t t : r.objects) objects.append_child("object").append_attribute("id") = pid(t);
    pugi::xml_node log = root.append_child("log");
    for (const std::string& line : r.log) log.append_child("line").text() = line.substr(0, VDAC_max_text).c_str();
    std::ostringstream text;
    text.imbue(std::locale::classic());
    doc.save(text, "  ");
    return text.str();
}

}  // namespace VDAC

void VDAC_register_body_checks(const VDAC_body_checks_s* checks) { VDAC::set_body_checks(checks); }

namespace VDAC {

int run_to_file(tag_t part, const Config& cfg, const std::string& name, const char* title, RunResult* r,
                std::string* written) {
    const std::string file = VDAC_resolve_file(name.c_str(), true);
    if (file.empty()) return VDAC_ERR_outside_dirs;
    // A result replaces only an earlier result, never a part or another file.
    if (!FS_may_replace_xml(file, "zy_check")) return VDAC_ERR_write;
    run_items(part, cfg, r);
    if (FS_replace_file(file, result_xml(part, *r, title)) != 0) return VDAC_ERR_write;
    if (written) *written = file;
    return 0;
}

}  // namespace VDAC

int VDAC_run_check(tag_t part, const char* config, const char* result, std::string* written) {
    HOST__check_fault("VDAC_run_check");
    if (!PART__part_of_tag(part)) return 641018;
    VDAC::Config cfg;
    if (int rc = VDAC::read_config(config, &cfg)) return rc;
    std::string name = result ? result : !cfg.result.empty() ? cfg.result : VDAC::default_result_name(part);
    VDAC::RunResult r;
    return VDAC::run_to_file(part, cfg, name, nullptr, &r, written);
}

int HOST_TEST_run_checker(unsigned part, const char* config, const char* result, std::string* written) {
    return VDAC_run_check(part, config, result, written);
}
