// Clone log files and selective-export files: versioned XML (pugixml).
//
// A log file records an operation: its settings (element `operation`, with
// the name rule, the default validation and non-master entries) and one
// `part` element per part with the part's own settings.  Reading a log
// checks the whole file first, names included, and changes the operation
// only when all of it is sound; then it loads the parts.  Writing goes to a
// temporary file renamed over the target.
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "host/clone/clone_internal.h"
#include "host/error/error.h"
#include "host/fs/path_text.h"
#include "host/fs/replace_file.h"
#include "host/part/part.h"

using TRX::ASSY_clone;
using TRX::ASSY_clone_comp_disp;

namespace {

constexpr const char* kLogFormat = "zyhost clone log";
constexpr const char* kExportFormat = "zyhost clone selective export";
constexpr int kLogVersion = 1;
constexpr int kExportVersion = 1;

void put_validation(pugi::xml_node parent, const TRX::ASSY_clone_validation_data& v) {
    pugi::xml_node n = parent.append_child("validation");
    n.append_attribute("int_option") = v.GetIntOption();
    n.append_attribute("text_option") = v.GetTextOption();
    n.append_attribute("first_flag") = v.GetFirstFlag();
    n.append_attribute("second_flag") = v.GetSecondFlag();
    n.append_attribute("abort") = v.GetAbortOption();
}
void get_validation(pugi::xml_node n, TRX::ASSY_clone_validation_data* v) {
    v->SetIntOption(n.attribute("int_option").as_int());
    v->SetTextOption(n.attribute("text_option").as_string());
    v->SetFirstFlag(n.attribute("first_flag").as_bool());
    v->SetSecondFlag(n.attribute("second_flag").as_bool());
    v->SetAbortOption(n.attribute("abort").as_bool());
}

void put_pdm(pugi::xml_node n, const TRX::ASSY_clone_pdm_data& d) {
    n.append_attribute("item_name") = d.item_name.c_str();
    n.append_attribute("item_desc") = d.item_desc.c_str();
    n.append_attribute("item_type") = d.item_type.c_str();
    n.append_attribute("user") = d.user.c_str();
    n.append_attribute("group") = d.group.c_str();
    n.append_attribute("assoc_copy") = d.assoc_copy;
    n.append_attribute("assoc_dir") = d.assoc_dir.c_str();
    n.append_attribute("comment_checking") = d.comment_checking;
    n.append_attribute("comment") = d.comment.c_str();
    if (d.has_ci) {
        pugi::xml_node c = n.append_child("checkin");
        c.append_attribute("check_in") = d.ci.check_in;
        c.append_attribute("comment") = d.ci.comment;
    }
    if (d.has_co) {
        pugi::xml_node c = n.append_child("checkout");
        c.append_attribute("check_out") = d.co.check_out;
        c.append_attribute("comment") = d.co.comment;
    }
    for (const auto& e : d.rel_copy) {
        pugi::xml_node c = n.append_child("nm_copy");
        c.append_attribute("name") = e.first.c_str();
        c.append_attribute("copy") = e.second;
    }
}

template <size_t N>
void copy_text(char (&to)[N], const char* from) {
    std::snprintf(to, N, "%s", from);
}

void get_pdm(pugi::xml_node n, TRX::ASSY_clone_pdm_data* d) {
    d->item_name = n.attribute("item_name").as_string();
    d->item_desc = n.attribute("item_desc").as_string();
    d->item_type = n.attribute("item_type").as_string();
    d->user = n.attribute("user").as_string();
    d->group = n.attribute("group").as_string();
    d->assoc_copy = n.attribute("assoc_copy").as_bool();
    d->assoc_dir = n.attribute("assoc_dir").as_string();
    d->comment_checking = n.attribute("comment_checking").as_bool();
    d->comment = n.attribute("comment").as_string();
    if (pugi::xml_node c = n.child("checkin")) {
        d->has_ci = true;
        d->ci.check_in = c.attribute("check_in").as_bool();
        copy_text(d->ci.comment, c.attribute("comment").as_string());
    }
    if (pugi::xml_node c = n.child("checkout")) {
        d->has_co = true;
        d->co.check_out = c.attribute("check_out").as_bool();
        copy_text(d->co.comment, c.attribute("comment").as_string());
    }
    for (pugi::xml_node c : n.children("nm_copy"))
        d->rel_copy.emplace_back(c.attribute("name").as_string(), c.attribute("copy").as_bool());
}

// Reads a whole file: 0, or the file layer's code.
int read_file(const char* path, std::string* text) {
    if (!path || !*path) return 1020004;
    struct stat st;
    if (::stat(path, &st) != 0) return errno == ENOENT ? 1020001 : errno == ENOTDIR ? 1020010 : 1020002;
    if (!S_ISREG(st.st_mode)) return 1020004;
    std::ifstream in(path, std::ios::binary);
    in.imbue(std::locale::classic());
    if (!in) return 1020002;
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s << in.rdbuf();
    if (in.bad()) return 1020006;
    *text = s.str();
    return 0;
}

int line_of(const std::string& text, ptrdiff_t offset) {
    if (offset < 0) return 0;
    int line = 1;
    for (ptrdiff_t i = 0; i < offset && i < static_cast<ptrdiff_t>(text.size()); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

// The document's root, checked to be of its format and a version this build
// reads; else a code and the failure's place.
int open_document(const std::string& text, pugi::xml_document* doc, const char* root, const char* format,
                  int version, int bad_code, ZY_CLONE_log_file_failure_t* failure) {
    pugi::xml_parse_result parsed = doc->load_buffer(text.data(), text.size());
    int code = 0;
    ptrdiff_t at = 0;
    pugi::xml_node r = doc->child(root);
    if (!parsed) {
        code = bad_code;
        at = parsed.offset;
    } else if (!r || std::string(r.attribute("format").as_string()) != format) {
        code = bad_code;
    } else if (r.attribute("version").as_int(0) < 1) {
        code = bad_code;
        at = r.offset_debug();
    } else if (r.attribute("version").as_int() > version) {
        code = ZY_CLONE_NEWER_FILE;
        at = r.offset_debug();
    }
    if (code && failure) *failure = ZY_CLONE_log_file_failure_t{code, line_of(text, at), 0};
    return code;
}

// A part name of a file: absolute (relative ones against `base_dir`; none
// when it is empty), a part file's name.
int part_name_of(const char* name, const std::string& base_dir, std::string* out) {
    if (!name || !*name) return ZY_CLONE_NAME_INVALID;
    if (base_dir.empty() && name[0] != '/') return ZY_CLONE_NAME_INVALID;  // a log names parts absolutely
    std::string n = name;
    if (n[0] != '/' && !base_dir.empty()) n = base_dir + "/" + n;
    if (CLONE::absolute_part_file(n.c_str(), out) != 0 || CFI_get_file_type(out->c_str()) != 2)
        return ZY_CLONE_NAME_INVALID;
    return 0;
}

// One part entry read from a file, checked.
struct Entry {
    std::string name;
    int action = -1;
    std::string action_text;
    int naming = -1;
    std::string new_name;
    ASSY_clone_comp_disp settings;  // pdm data and validation
};

}  // namespace

namespace CLONE {

int write_log(const ASSY_clone& op, const std::string& path) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("clone_log");
    root.append_attribute("format") = kLogFormat;
    root.append_attribute("version") = kLogVersion;
    pugi::xml_node o = root.append_child("operation");
    o.append_attribute("class") = op.oclass;
    o.append_attribute("dryrun") = op.dryrun;
    o.append_attribute("attach_log") = op.attach_log;
    o.append_attribute("default_action") = op.def_action;
    o.append_attribute("default_naming") = op.def_naming;
    o.append_attribute("rev_up") = op.rev_up;
    o.append_attribute("propagate") = op.propagate;
    o.append_attribute("family_treatment") = ASSY_clone_ask_family_treatment();
    o.append_attribute("directory") = op.dflt_dir.c_str();
    o.append_attribute("folder") = op.folder.c_str();
    o.append_attribute("assoc_root") = op.assoc_root.c_str();
    put_pdm(o, op.pdm);
    if (op.rule) {
        pugi::xml_node r = o.append_child("name_rule");
        r.append_attribute("type") = op.rule->type;
        r.append_attribute("base") = op.rule->base.c_str();
        r.append_attribute("text") = op.rule->text.c_str();
    }
    put_validation(o, op.validation);
    for (const auto& p : op.parts) {
        pugi::xml_node n = root.append_child("part");
        n.append_attribute("name") = p->name.c_str();
        n.append_attribute("action") = action_word(effective_action(op, *p));
        if (!p->action_text.empty()) n.append_attribute("replacement") = p->action_text.c_str();
        n.append_attribute("naming") = effective_naming(op, *p);
        std::string new_name = effective_action(op, *p) == ZY_CLONE_clone ? effective_new_name(op, *p) : "";
        n.append_attribute("new_name") = new_name.c_str();
        put_pdm(n, p->pdm);
        if (p->validation) put_validation(n, *p->validation);
    }
    std::ostringstream text;
    text.imbue(std::locale::classic());
    doc.save(text, "  ");
    int rc = FS_replace_file(path, text.str());
    return rc == 0 ? 0 : ZY_CLONE_LOG_NOT_OPENED;
}

int read_log(ASSY_clone& op, const char* path, ZY_CLONE_naming_failures_t* failures,
             ZY_CLONE_log_file_failure_t* log_failure, ZY_PART_load_status_s* status) {
    std::string text;
    if (int rc = read_file(path, &text)) {
        if (log_failure) *log_failure = ZY_CLONE_log_file_failure_t{rc, 0, 0};
        return rc;
    }
    pugi::xml_document doc;
    if (int rc = open_document(text, &doc, "clone_log", kLogFormat, kLogVersion, ZY_CLONE_BAD_LOG_FILE,
                               log_failure))
        return rc;
    pugi::xml_node root = doc.child("clone_log");
    pugi::xml_node o = root.child("operation");
    auto refuse = [&](int code, pugi::xml_node at, int entry) {
        if (log_failure) *log_failure = ZY_CLONE_log_file_failure_t{code, line_of(text, at.offset_debug()), entry};
        return code;
    };
    if (!o) return refuse(ZY_CLONE_BAD_LOG_FILE, root, 0);

    // The operation's settings, into a copy first.
    ASSY_clone staged;
    staged.def_action = o.attribute("default_action").as_int(-1);
    staged.def_naming = o.attribute("default_naming").as_int(-1);
    if (staged.def_action < 0 || staged.def_action > ZY_CLONE_exclude || staged.def_action == ZY_CLONE_replace ||
        !valid_naming(staged.def_naming))
        return refuse(ZY_CLONE_BAD_LOG_FILE, o, 0);
    staged.attach_log = o.attribute("attach_log").as_bool();
    staged.rev_up = o.attribute("rev_up").as_bool();
    staged.propagate = o.attribute("propagate").as_bool();
    staged.folder = o.attribute("folder").as_string();
    get_pdm(o, &staged.pdm);
    for (const char* key : {"directory", "assoc_root"}) {
        std::string absolute;
        if (int rc = folder_setting(o.attribute(key).as_string(), false, &absolute)) return refuse(rc, o, 0);
        (std::string(key) == "directory" ? staged.dflt_dir : staged.assoc_root) = absolute;
    }
    if (pugi::xml_node r = o.child("name_rule")) {
        std::string base = r.attribute("base").as_string(), t = r.attribute("text").as_string();
        ZY_CLONE_name_rule_def_t d{r.attribute("type").as_int(-1), base.c_str(), t.c_str()};
        TRX::ASSY_clone_name_rule* rule = nullptr;
        if (ASSY_create_clone_name_rule(&staged, d, &rule) != 0) return refuse(ZY_CLONE_BAD_NAME_RULE, r, 0);
    }
    if (pugi::xml_node v = o.child("validation")) get_validation(v, &staged.validation);

    // The parts, every name checked as a caller's would be.
    std::vector<Entry> entries;
    int index = 0;
    for (pugi::xml_node n : root.children("part")) {
        ++index;
        Entry e;
        if (part_name_of(n.attribute("name").as_string(), std::string(), &e.name) != 0)
            return refuse(ZY_CLONE_NAME_INVALID, n, index);
        e.action = action_of_word(n.attribute("action").as_string());
        e.naming = n.attribute("naming").as_int(-1);
        if (e.action < 0 || !valid_naming(e.naming)) return refuse(ZY_CLONE_BAD_LOG_FILE, n, index);
        if (e.action == ZY_CLONE_replace &&
            part_name_of(n.attribute("replacement").as_string(), std::string(), &e.action_text) != 0)
            return refuse(ZY_CLONE_BAD_ACTION, n, index);
        const char* new_name = n.attribute("new_name").as_string();
        if (*new_name && normalise_new_name(staged, e.name, new_name, &e.new_name) != 0)
            return refuse(ZY_CLONE_NAME_INVALID, n, index);
        get_pdm(n, &e.settings.pdm);
        if (pugi::xml_node v = n.child("validation")) {
            e.settings.validation = std::make_unique<TRX::ASSY_clone_validation_data>();
            get_validation(v, e.settings.validation.get());
        }
        entries.push_back(std::move(e));
    }

    // Sound: the operation takes the settings (not its class nor its dry-run
    // flag, which are the reader's) and the parts.
    op.def_action = staged.def_action;
    op.def_naming = staged.def_naming;
    op.attach_log = staged.attach_log;
    op.rev_up = staged.rev_up;
    op.propagate = staged.propagate;
    op.folder = staged.folder;
    op.dflt_dir = staged.dflt_dir;
    op.assoc_root = staged.assoc_root;
    op.pdm = staged.pdm;
    op.rule = std::move(staged.rule);
    op.validation = staged.validation;
    int result = 0;
    for (Entry& e : entries) {
        tag_t part = 0;
        int rc = load_part(e.name, status, &part);
        if (rc != 0) {
            if (result == 0) result = rc;
            continue;
        }
        ASSY_clone_comp_disp* p = add(op, e.name, part);
        p->action = e.action;
        p->action_text = e.action_text;
        p->naming = e.naming;
        p->new_name = e.new_name;
        p->applied = false;
        p->pdm = e.settings.pdm;
        p->validation = std::move(e.settings.validation);
    }
    std::vector<Failure> f = collect_failures(op);
    fill_failures(f, failures);
    if (result == 0 && !f.empty()) result = ZY_CLONE_NAMING_FAILURES;
    return result;
}

int apply_selective_export(ASSY_clone& op, const char* path, ZY_PART_load_status_s* status) {
    std::string text;
    if (int rc = read_file(path, &text)) return rc;
    pugi::xml_document doc;
    if (int rc = open_document(text, &doc, "selective_export", kExportFormat, kExportVersion, ZY_CLONE_BAD_XML_FILE,
                               nullptr))
        return rc;
    std::string base_dir = FS_dir_of(path, "");
    std::vector<Entry> entries;
    for (pugi::xml_node n : doc.child("selective_export").children("part")) {
        Entry e;
        if (part_name_of(n.attribute("name").as_string(), base_dir, &e.name) != 0) return ZY_CLONE_NAME_INVALID;
        const char* action = n.attribute("action").as_string("default");
        e.action = action_of_word(action);
        if (e.action < -1) return ZY_CLONE_BAD_XML_FILE;
        if (e.action == ZY_CLONE_replace &&
            part_name_of(n.attribute("replacement").as_string(), base_dir, &e.action_text) != 0)
            return ZY_CLONE_BAD_ACTION;
        const char* new_name = n.attribute("new_name").as_string();
        if (*new_name && normalise_new_name(op, e.name, new_name, &e.new_name) != 0) return ZY_CLONE_NAME_INVALID;
        entries.push_back(std::move(e));
    }
    for (Entry& e : entries) {
        tag_t part = 0;
        if (load_part(e.name, status, &part) != 0) continue;
        ASSY_clone_comp_disp* p = add(op, e.name, part);
        if (e.action >= 0) {
            p->action = e.action;
            p->action_text = e.action_text;
            p->applied = false;
        }
        if (!e.new_name.empty()) {
            p->naming = ZY_CLONE_user_name;
            p->new_name = e.new_name;
            p->applied = false;
        }
    }
    return 0;
}

}  // namespace CLONE

int ASSY_clone_apply_selective_export_xml(ASSY_clone* operation, const char* file_name,
                                          ZY_PART_load_status_s* status) {
    HOST__check_fault("ASSY_clone_apply_selective_export_xml");
    return CLONE::apply_selective_export(*operation, file_name, status);
}
