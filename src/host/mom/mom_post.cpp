// Post definitions (mom_post.h): loading the definition and event files
// with pugixml, and the queries over what was loaded.
#include "host/mom/mom_post.h"

#include <pugixml.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <unordered_set>

#include "host/cam/cam_session.h"
#include "host/error/error.h"
#include "host/mom/mom.h"
#include "host/reset.h"
#include "host/text/text.h"

namespace TRX {

// One holding system, format, address, block, pocket, turret, event or
// parameter: its texts and the public record that points into them.  Items
// are made once and never changed, so the record's pointers stay valid.
struct MOM_POST_hold_sys_item {
    std::string id, type;
    MOM_POST_hold_sys_t rec{};
};
struct MOM_POST_pocket_item {
    std::string id, hold_sys, tool, query;
    bool driven = false, rotatable = false;
    MOM_POST_pocket_preload_t preload{};
    MOM_POST_tool_angle_t angles{};
    MOM_POST_tool_xform_t xform{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
};
struct MOM_POST_turret_item {
    std::string id, hold_sys;
    std::vector<std::shared_ptr<MOM_POST_pocket_item>> pockets;
    std::vector<const char*> pocket_ids;
};
struct MOM_POST_format_item {
    std::string name;
    mom_post__format_t rec{};
};
struct MOM_POST_address_item {
    std::string name, format, leader, trailer;
    mom_post__address_t rec{};
};
struct MOM_POST_block_item {
    std::string name;
    std::vector<std::string> words;
    std::vector<const char*> word_ptrs;
    mom_post__block_t rec{};
};
struct MOM_POST_parm_item {
    std::string name, label, default_value;
    std::vector<std::string> options;
    std::vector<const char*> option_ptrs;
    MOM_POST_ude_parm_t rec{};
};
struct MOM_POST_event_item {
    std::string name, post_event;
    int type = 0, subtype = 0;
    std::vector<CAM_machining_mode_t> categories;
    std::vector<std::shared_ptr<MOM_POST_parm_item>> parms;
    std::vector<const char*> parm_names;
};

// Items in definition order, found by identifier.
template <class T>
struct MOM_POST_table {
    std::vector<std::shared_ptr<T>> items;
    std::map<std::string, size_t> index;
    T* find(const char* id) const {
        auto it = index.find(id);
        return it == index.end() ? nullptr : items[it->second].get();
    }
};

struct MOM_POST_data {
    std::string name;                       // the definition's name
    std::string handler;                    // full path of the handler, or ""
    std::string end_of_line = "\n", word_separator = " ", output_folder;
    bool end_of_line_given = false, word_separator_given = false, output_folder_given = false;
    std::vector<std::string> parents;       // nearest first, then theirs
    std::vector<const char*> parent_ptrs;
    mom_post_labels_t labels{};
    MOM_POST_table<MOM_POST_hold_sys_item> hold_sys;
    std::set<std::string> generic;
    MOM_POST_table<MOM_POST_turret_item> turrets;
    std::vector<const char*> turret_ids;
    MOM_POST_table<MOM_POST_format_item> formats;
    MOM_POST_table<MOM_POST_address_item> addresses;
    MOM_POST_table<MOM_POST_block_item> blocks;
    // User-defined events.
    MOM_POST_table<MOM_POST_event_item> events;
    std::vector<const char*> event_names;
    std::map<std::string, std::vector<std::vector<int>>> classes;
    // Answers by type and subtype, kept so that the arrays handed out live
    // as long as the post object.
    std::map<std::pair<int, int>, std::vector<const char*>> by_type;
};

}  // namespace TRX

namespace {

using TRX::MOM_POST_data;

std::unordered_set<const void*>& mom_post_live() {
    static auto* s = new std::unordered_set<const void*>;
    return *s;
}

void mom_post_end_all() {
    for (const void* a : std::vector<const void*>(mom_post_live().begin(), mom_post_live().end()))
        delete static_cast<TRX::MOM_POST*>(const_cast<void*>(a));
}

const HOST_reset_registration mom_post_registration{{"post definitions", HOST_RESET_service, nullptr, mom_post_end_all}};

[[noreturn]] void bad(const std::string& file, const char* format, const std::string& what) {
    ERROR_raise("mom_post", __LINE__, CAM_ERR_post_bad_definition, format, file.c_str(), what.c_str());
}

// The file a text names: an explicit path, or a plain name in the post
// directories; raises CAM_ERR_post_not_found.
std::string mom_post_file(const char* name, bool explicit_allowed) {
    std::string path;
    if (name && std::strchr(name, '/'))
        path = explicit_allowed && MOM_is_regular_file(name) ? name : "";
    else
        path = MOM_find_in_dirs("ZYHOST_POST_DIRS", name);
    if (path.empty())
        ERROR_raise("mom_post", __LINE__, CAM_ERR_post_not_found, "No post file %s in the post directories",
                    name ? name : "(null)");
    char* real = ::realpath(path.c_str(), nullptr);
    std::string full = real ? real : path;
    std::free(real);
    return full;
}

pugi::xml_node load(pugi::xml_document& doc, const std::string& path, const char* root) {
    pugi::xml_parse_result r = doc.load_file(path.c_str(), pugi::parse_default | pugi::parse_doctype);
    if (!r) bad(path, "%s is not XML: %s", r.description());
    for (pugi::xml_node n : doc.children())
        if (n.type() == pugi::node_doctype) bad(path, "%s has a document type declaration%s", "");
    pugi::xml_node top = doc.document_element();
    if (std::strcmp(top.name(), root) != 0) bad(path, "%s is not a %s file", root);
    return top;
}

// The attributes an element may have; any other is refused.
void allow(const std::string& file, pugi::xml_node n, std::initializer_list<const char*> names) {
    for (pugi::xml_attribute a : n.attributes()) {
        bool ok = false;
        for (const char* name : names) ok = ok || std::strcmp(a.name(), name) == 0;
        if (!ok) bad(file, "%s: unknown attribute %s", std::string(n.name()) + "/" + a.name());
    }
}

std::string required(const std::string& file, pugi::xml_node n, const char* name) {
    pugi::xml_attribute a = n.attribute(name);
    if (!a || !*a.value()) bad(file, "%s: missing attribute %s", std::string(n.name()) + "/" + name);
    return a.value();
}

double number(const std::string& file, pugi::xml_node n, const char* name, double fallback) {
    pugi::xml_attribute a = n.attribute(name);
    if (!a) return fallback;
    double v = 0;
    if (!TEXT::decimal_word(a.value(), &v)) bad(file, "%s: not a number: %s", std::string(name) + "=" + a.value());
    return v;
}

int integer(const std::string& file, pugi::xml_node n, const char* name, int fallback) {
    double v = number(file, n, name, fallback);
    // Range and wholeness first: converting a number outside int's range
    // is undefined, whatever is checked after it.
    if (!(v >= INT_MIN && v <= INT_MAX) || v != std::floor(v)) bad(file, "%s: not an integer: %s", name);
    return static_cast<int>(v);
}

bool flag(const std::string& file, pugi::xml_node n, const char* name) {
    pugi::xml_attribute a = n.attribute(name);
    if (!a) return false;
    if (!std::strcmp(a.value(), "1") || !std::strcmp(a.value(), "true")) return true;
    if (!std::strcmp(a.value(), "0") || !std::strcmp(a.value(), "false")) return false;
    bad(file, "%s: not a flag: %s", std::string(name) + "=" + a.value());
}

void triple(const std::string& file, pugi::xml_node n, const char* name, double* out) {
    pugi::xml_attribute a = n.attribute(name);
    if (!a) return;
    const char* p = a.value();
    for (int k = 0; k < 3; ++k) {
        while (*p == ' ') ++p;
        const char* end = nullptr;
        if (!TEXT::decimal(p, &end, &out[k]))
            bad(file, "%s: three numbers expected: %s", std::string(name) + "=" + a.value());
        p = end;
    }
    while (*p == ' ') ++p;
    if (*p) bad(file, "%s: three numbers expected: %s", std::string(name) + "=" + a.value());
}

// Only element children (comments pass); text directly in an element that
// holds elements is refused.
void elements_only(const std::string& file, pugi::xml_node n) {
    for (pugi::xml_node c : n.children())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
            bad(file, "%s: text in element %s", n.name());
}

// The texts of an element's children, all of them `child` elements without
// attributes, with pointers to them.
void child_texts(const std::string& f, pugi::xml_node n, const char* child, std::vector<std::string>& texts,
                 std::vector<const char*>& pointers) {
    for (pugi::xml_node w : n.children()) {
        if (w.type() != pugi::node_element) continue;
        if (std::strcmp(w.name(), child)) bad(f, "%s: unknown element %s", std::string(n.name()) + "/" + w.name());
        allow(f, w, {});
        texts.push_back(w.child_value());
    }
    for (const std::string& t : texts) pointers.push_back(t.c_str());
}

template <class T>
void add(const std::string& file, TRX::MOM_POST_table<T>& table, const std::string& id, std::shared_ptr<T> item,
         const char* what) {
    if (table.index.count(id)) bad(file, "%s: duplicate identifier %s", std::string(what) + " " + id);
    table.index[id] = table.items.size();
    table.items.push_back(std::move(item));
}

// The parent's items that the child does not redefine, after the child's.
template <class T>
void inherit(TRX::MOM_POST_table<T>& child, const TRX::MOM_POST_table<T>& parent) {
    std::vector<std::pair<size_t, std::string>> order;
    for (const auto& [id, at] : parent.index) order.emplace_back(at, id);
    std::sort(order.begin(), order.end());
    for (const auto& [at, id] : order) {
        if (child.index.count(id)) continue;
        child.index[id] = child.items.size();
        child.items.push_back(parent.items[at]);
    }
}

std::string mode_name(CAM_machining_mode_t m) {
    switch (m) {
        case CAM_MACHINING_MODE_mill: return "MILL";
        case CAM_MACHINING_MODE_drill: return "DRILL";
        case CAM_MACHINING_MODE_lathe: return "LATHE";
        case CAM_MACHINING_MODE_wedm: return "WEDM";
    }
    return "";
}
bool mode_of(const char* text, CAM_machining_mode_t* mode) {
    for (CAM_machining_mode_t m : {CAM_MACHINING_MODE_mill, CAM_MACHINING_MODE_drill, CAM_MACHINING_MODE_lathe,
                                   CAM_MACHINING_MODE_wedm})
        if (text && mode_name(m) == text) {
            *mode = m;
            return true;
        }
    return false;
}


void read_pocket(const std::string& f, pugi::xml_node p, TRX::MOM_POST_turret_item& turret) {
    allow(f, p, {"id", "hold_sys", "driven", "rotatable"});
    elements_only(f, p);
    auto item = std::make_shared<TRX::MOM_POST_pocket_item>();
    item->id = required(f, p, "id");
    item->hold_sys = p.attribute("hold_sys").value();
    item->driven = flag(f, p, "driven");
    item->rotatable = flag(f, p, "rotatable");
    for (pugi::xml_node c : p.children()) {
        if (c.type() != pugi::node_element) continue;
        std::string kind = c.name();
        if (kind == "preload") {
            allow(f, c, {"tool", "number", "adjust", "cutcom"});
            item->tool = c.attribute("tool").value();
            item->preload.tool_number = integer(f, c, "number", 0);
            item->preload.adjust_register = integer(f, c, "adjust", 0);
            item->preload.cutcom_register = integer(f, c, "cutcom", 0);
        } else if (kind == "tool_angles") {
            allow(f, c, {"x", "y", "z"});
            item->angles.angle[0] = number(f, c, "x", 0);
            item->angles.angle[1] = number(f, c, "y", 0);
            item->angles.angle[2] = number(f, c, "z", 0);
        } else if (kind == "tool_xform") {
            allow(f, c, {"origin", "x_axis", "y_axis"});
            triple(f, c, "origin", item->xform.origin);
            triple(f, c, "x_axis", item->xform.x_axis);
            triple(f, c, "y_axis", item->xform.y_axis);
        } else if (kind == "query") {
            allow(f, c, {});
            item->query = c.child_value();
        } else {
            bad(f, "%s: unknown element %s", "pocket/" + kind);
        }
    }
    item->preload.tool_name = item->tool.c_str();
    for (const auto& other : turret.pockets)
        if (other->id == item->id) bad(f, "%s: duplicate identifier %s", "pocket " + item->id);
    turret.pockets.push_back(item);
}

// Reads one definition file's own items into `d` and the names of its
// parents, in order, into `parents` (a parent named twice is refused).
void read_own_definition(const std::string& f, MOM_POST_data& d, std::vector<std::string>& parents) {
    pugi::xml_document doc;
    pugi::xml_node top = load(doc, f, "post_definition");
    allow(f, top, {"name"});
    elements_only(f, top);
    d.name = top.attribute("name").value();
    for (pugi::xml_node c : top.children()) {
        if (c.type() != pugi::node_element) continue;
        std::string kind = c.name();
        if (kind == "parent") {
            allow(f, c, {});
            if (std::find(parents.begin(), parents.end(), c.child_value()) != parents.end())
                bad(f, "%s: parent named twice: %s", c.child_value());
            parents.push_back(c.child_value());
        } else if (kind == "syntax") {
            allow(f, c, {"end_of_line", "word_separator", "output_folder"});
            if (pugi::xml_attribute a = c.attribute("end_of_line")) {
                std::string v = a.value();
                d.end_of_line = v == "LF" ? "\n" : v == "CRLF" ? "\r\n" : v == "CR" ? "\r" : v;
                d.end_of_line_given = true;
            }
            if (pugi::xml_attribute a = c.attribute("word_separator")) {
                d.word_separator = a.value();
                d.word_separator_given = true;
            }
            if (pugi::xml_attribute a = c.attribute("output_folder")) {
                d.output_folder = a.value();
                d.output_folder_given = true;
            }
        } else if (kind == "format") {
            allow(f, c, {"name", "type", "integer_digits", "decimal_digits", "plus_sign", "leading_zeros",
                         "trailing_zeros"});
            auto item = std::make_shared<TRX::MOM_POST_format_item>();
            item->name = required(f, c, "name");
            std::string type = c.attribute("type").value();
            item->rec.type = type == "integer" ? MOM_POST_format_integer
                             : type == "decimal" ? MOM_POST_format_decimal
                             : type == "text"    ? MOM_POST_format_text
                                                 : -1;
            if (item->rec.type < 0) bad(f, "%s: unknown format type %s", type);
            item->rec.integer_digits = integer(f, c, "integer_digits", 0);
            item->rec.decimal_digits = integer(f, c, "decimal_digits", 0);
            item->rec.plus_sign = flag(f, c, "plus_sign");
            item->rec.leading_zeros = flag(f, c, "leading_zeros");
            item->rec.trailing_zeros = flag(f, c, "trailing_zeros");
            item->rec.name = item->name.c_str();
            add(f, d.formats, item->name, item, "format");
        } else if (kind == "address") {
            allow(f, c, {"name", "format", "leader", "trailer", "minimum", "maximum", "modal"});
            auto item = std::make_shared<TRX::MOM_POST_address_item>();
            item->name = required(f, c, "name");
            item->format = required(f, c, "format");
            item->leader = c.attribute("leader").value();
            item->trailer = c.attribute("trailer").value();
            item->rec.minimum = number(f, c, "minimum", -1e9);
            item->rec.maximum = number(f, c, "maximum", 1e9);
            item->rec.modal = flag(f, c, "modal");
            item->rec.name = item->name.c_str();
            item->rec.format = item->format.c_str();
            item->rec.leader = item->leader.c_str();
            item->rec.trailer = item->trailer.c_str();
            add(f, d.addresses, item->name, item, "address");
        } else if (kind == "block") {
            allow(f, c, {"name"});
            elements_only(f, c);
            auto item = std::make_shared<TRX::MOM_POST_block_item>();
            item->name = required(f, c, "name");
            child_texts(f, c, "word", item->words, item->word_ptrs);
            item->rec = {item->name.c_str(), static_cast<int>(item->words.size()), item->word_ptrs.data()};
            add(f, d.blocks, item->name, item, "block");
        } else if (kind == "hold_sys") {
            allow(f, c, {"id", "type", "gauge_length", "diameter"});
            auto item = std::make_shared<TRX::MOM_POST_hold_sys_item>();
            item->id = required(f, c, "id");
            item->type = c.attribute("type").value();
            item->rec.gauge_length = number(f, c, "gauge_length", 0);
            item->rec.diameter = number(f, c, "diameter", 0);
            item->rec.id = item->id.c_str();
            item->rec.type = item->type.c_str();
            add(f, d.hold_sys, item->id, item, "hold_sys");
        } else if (kind == "generic_hold_sys") {
            allow(f, c, {"ref"});
            d.generic.insert(required(f, c, "ref"));
        } else if (kind == "turret") {
            allow(f, c, {"id", "hold_sys"});
            elements_only(f, c);
            auto item = std::make_shared<TRX::MOM_POST_turret_item>();
            item->id = required(f, c, "id");
            item->hold_sys = c.attribute("hold_sys").value();
            for (pugi::xml_node p : c.children()) {
                if (p.type() != pugi::node_element) continue;
                if (std::strcmp(p.name(), "pocket")) bad(f, "%s: unknown element %s", std::string("turret/") + p.name());
                read_pocket(f, p, *item);
            }
            for (const auto& p : item->pockets) item->pocket_ids.push_back(p->id.c_str());
            add(f, d.turrets, item->id, item, "turret");
        } else {
            bad(f, "%s: unknown element %s", "post_definition/" + kind);
        }
    }
}

// A parent's items under the child's: what the child does not define, the
// parent's names after the child's own (each listed once).
void inherit_parent(MOM_POST_data& d, const MOM_POST_data& parent, const std::string& given) {
    auto list = [&d](const std::string& name) {
        if (std::find(d.parents.begin(), d.parents.end(), name) == d.parents.end()) d.parents.push_back(name);
    };
    list(parent.name.empty() ? given : parent.name);
    for (const std::string& p : parent.parents) list(p);
    if (!d.end_of_line_given && parent.end_of_line_given) d.end_of_line = parent.end_of_line, d.end_of_line_given = true;
    if (!d.word_separator_given && parent.word_separator_given)
        d.word_separator = parent.word_separator, d.word_separator_given = true;
    if (!d.output_folder_given && parent.output_folder_given)
        d.output_folder = parent.output_folder, d.output_folder_given = true;
    inherit(d.formats, parent.formats);
    inherit(d.addresses, parent.addresses);
    inherit(d.blocks, parent.blocks);
    inherit(d.hold_sys, parent.hold_sys);
    inherit(d.turrets, parent.turrets);
    d.generic.insert(parent.generic.begin(), parent.generic.end());
}

// Parents may be nested this deep below the definition asked for.
constexpr size_t kMaxParentDepth = 64;

// Reads a definition with its parents, each under the child's items.  The
// walk keeps its own stack (no recursion, whatever the files say), reads
// each file once however many children name it (by its real name), and
// refuses a chain of parents deeper than kMaxParentDepth or one that comes
// back to a file on the way.
void read_definition(const char* name, bool explicit_allowed, MOM_POST_data& out) {
    struct Frame {
        std::string file;
        std::string given;  // the name its child gave it
        MOM_POST_data data;
        std::vector<std::string> parents;
        size_t next = 0;
    };
    std::map<std::string, MOM_POST_data> done;  // definitions read whole, by real name
    std::vector<Frame> stack;
    auto enter = [&stack](const std::string& file, const std::string& given) {
        for (const Frame& f : stack)
            if (f.file == file) bad(file, "%s: its parents come back to it%s", "");
        if (stack.size() > kMaxParentDepth)
            bad(file, "%s: parents nested deeper than %s levels", std::to_string(kMaxParentDepth));
        stack.emplace_back();
        stack.back().file = file;
        stack.back().given = given;
        read_own_definition(file, stack.back().data, stack.back().parents);
    };
    enter(mom_post_file(name, explicit_allowed), name ? name : "");
    for (;;) {
        Frame& top = stack.back();
        if (top.next < top.parents.size()) {
            const std::string& given = top.parents[top.next];
            std::string file = mom_post_file(given.c_str(), false);
            auto found = done.find(file);
            if (found == done.end()) {
                enter(file, given);
                continue;
            }
            inherit_parent(top.data, found->second, given);
            ++top.next;
            continue;
        }
        Frame finished = std::move(top);
        stack.pop_back();
        if (stack.empty()) {
            out = std::move(finished.data);
            return;
        }
        inherit_parent(stack.back().data, finished.data, finished.given);
        ++stack.back().next;
        done.emplace(finished.file, std::move(finished.data));
    }
}

// References must name what the definition has.
void check_references(const std::string& f, MOM_POST_data& d) {
    for (const auto& a : d.addresses.items)
        if (!d.formats.find(a->format.c_str())) bad(f, "%s: no format %s", "address " + a->name + " names " + a->format);
    for (const auto& b : d.blocks.items)
        for (const std::string& w : b->words)
            if (!d.addresses.find(w.c_str())) bad(f, "%s: no address %s", "block " + b->name + " names " + w);
    for (const std::string& g : d.generic)
        if (!d.hold_sys.find(g.c_str())) bad(f, "%s: no holding system %s", "generic_hold_sys names " + g);
    for (const auto& t : d.turrets.items) {
        if (!t->hold_sys.empty() && !d.hold_sys.find(t->hold_sys.c_str()))
            bad(f, "%s: no holding system %s", "turret " + t->id + " names " + t->hold_sys);
        for (const auto& p : t->pockets)
            if (!p->hold_sys.empty() && !d.hold_sys.find(p->hold_sys.c_str()))
                bad(f, "%s: no holding system %s", "pocket " + p->id + " names " + p->hold_sys);
    }
}

void read_events(const char* name, MOM_POST_data& d) {
    std::string f = mom_post_file(name, true);
    pugi::xml_document doc;
    pugi::xml_node top = load(doc, f, "user_defined_events");
    allow(f, top, {});
    elements_only(f, top);
    for (pugi::xml_node c : top.children()) {
        if (c.type() != pugi::node_element) continue;
        std::string kind = c.name();
        if (kind == "event") {
            allow(f, c, {"name", "post_event", "type", "subtype"});
            elements_only(f, c);
            auto e = std::make_shared<TRX::MOM_POST_event_item>();
            e->name = required(f, c, "name");
            e->post_event = c.attribute("post_event") ? c.attribute("post_event").value() : "MOM_" + e->name;
            e->type = integer(f, c, "type", 0);
            e->subtype = integer(f, c, "subtype", 0);
            for (pugi::xml_node x : c.children()) {
                if (x.type() != pugi::node_element) continue;
                std::string k = x.name();
                if (k == "category") {
                    allow(f, x, {});
                    CAM_machining_mode_t m;
                    if (!mode_of(x.child_value(), &m)) bad(f, "%s: unknown category %s", x.child_value());
                    e->categories.push_back(m);
                } else if (k == "param") {
                    allow(f, x, {"name", "type", "label", "default", "minimum", "maximum"});
                    elements_only(f, x);
                    auto p = std::make_shared<TRX::MOM_POST_parm_item>();
                    p->name = required(f, x, "name");
                    std::string type = x.attribute("type").value();
                    p->rec.type = type == "integer"  ? MOM_POST_parm_integer
                                  : type == "double"  ? MOM_POST_parm_double
                                  : type == "string"  ? MOM_POST_parm_string
                                  : type == "logical" ? MOM_POST_parm_logical
                                  : type == "option"  ? MOM_POST_parm_option
                                                      : -1;
                    if (p->rec.type < 0) bad(f, "%s: unknown parameter type %s", type);
                    p->label = x.attribute("label").value();
                    p->default_value = x.attribute("default").value();
                    p->rec.minimum = number(f, x, "minimum", 0);
                    p->rec.maximum = number(f, x, "maximum", 0);
                    child_texts(f, x, "option", p->options, p->option_ptrs);
                    p->rec.name = p->name.c_str();
                    p->rec.label = p->label.c_str();
                    p->rec.default_value = p->default_value.c_str();
                    p->rec.option_count = static_cast<int>(p->options.size());
                    p->rec.options = p->option_ptrs.data();
                    for (const auto& other : e->parms)
                        if (other->name == p->name) bad(f, "%s: duplicate identifier %s", "param " + p->name);
                    e->parms.push_back(p);
                } else {
                    bad(f, "%s: unknown element %s", "event/" + k);
                }
            }
            for (const auto& p : e->parms) e->parm_names.push_back(p->name.c_str());
            add(f, d.events, e->name, e, "event");
        } else if (kind == "class") {
            allow(f, c, {"name"});
            elements_only(f, c);
            std::string cls = required(f, c, "name");
            if (d.classes.count(cls)) bad(f, "%s: duplicate identifier %s", "class " + cls);
            std::vector<std::vector<int>>& elements = d.classes[cls];
            for (pugi::xml_node x : c.children()) {
                if (x.type() != pugi::node_element) continue;
                if (std::strcmp(x.name(), "element")) bad(f, "%s: unknown element %s", std::string("class/") + x.name());
                allow(f, x, {});
                std::vector<int> values;
                const char* p = x.child_value();
                for (;;) {
                    while (*p == ' ' || *p == '\t' || *p == '\n') ++p;
                    if (!*p) break;
                    char* end = nullptr;
                    long v = std::strtol(p, &end, 10);
                    if (end == p || v < INT_MIN || v > INT_MAX || (*end && *end != ' ' && *end != '\t' && *end != '\n'))
                        bad(f, "%s: not a list of integers: %s", "class " + cls);
                    values.push_back(static_cast<int>(v));
                    p = end;
                }
                elements.push_back(values);
            }
        } else {
            bad(f, "%s: unknown element %s", "user_defined_events/" + kind);
        }
    }
}

template <class T>
T* need(T* item, const char* what, const char* id) {
    if (!item) ERROR_raise("mom_post", __LINE__, CAM_ERR_post_no_item, "The post has no %s %s", what, id ? id : "(null)");
    return item;
}

MOM_POST_data& of(TRX::MOM_POST* post) {
    if (!MOM_POST_ask_live(post)) ERROR_raise("mom_post", __LINE__, CAM_ERR_wrong_class, "Desired class MOM_POST");
    return post->data();
}

TRX::MOM_POST_turret_item* turret_of(TRX::MOM_POST* post, const char* turret) {
    return need(of(post).turrets.find(turret ? turret : ""), "turret", turret);
}
TRX::MOM_POST_pocket_item* pocket_of(TRX::MOM_POST* post, const char* turret, const char* pocket) {
    TRX::MOM_POST_turret_item* t = turret_of(post, turret);
    for (const auto& p : t->pockets)
        if (pocket && p->id == pocket) return p.get();
    return need<TRX::MOM_POST_pocket_item>(nullptr, "pocket", pocket);
}
TRX::MOM_POST_event_item* event_of(TRX::MOM_POST* post, const char* event) {
    return need(of(post).events.find(event ? event : ""), "user defined event", event);
}

}  // namespace

namespace TRX {

OM::ClassId MOM_POST::ThisClassId() {
    static const OM::ClassId id = OM::RegisterUntaggedClass("MOM_POST", OM::Object::ThisClassId());
    return id;
}
MOM_POST::MOM_POST(std::unique_ptr<MOM_POST_data> data) : data_(std::move(data)) { mom_post_live().insert(this); }
MOM_POST::~MOM_POST() { mom_post_live().erase(this); }
void MOM_POST::Delete() { delete this; }

}  // namespace TRX

TRX::MOM_POST* MOM_POST_ask_live(const void* address) {
    if (!address || !mom_post_live().count(address)) return nullptr;
    return static_cast<TRX::MOM_POST*>(const_cast<void*>(address));
}

TRX::MOM_POST* MOM_POST_create(const char* definition, const char* handler, const char* events) {
    auto d = std::make_unique<MOM_POST_data>();
    read_definition(definition, true, *d);
    check_references(definition ? definition : "", *d);
    for (const auto& h : d->hold_sys.items) h->rec.generic = d->generic.count(h->id) ? 1 : 0;
    for (const auto& t : d->turrets.items) d->turret_ids.push_back(t->id.c_str());
    for (const std::string& p : d->parents) d->parent_ptrs.push_back(p.c_str());
    d->labels = {static_cast<int>(d->parents.size()), d->parent_ptrs.data()};
    if (handler && *handler) {
        d->handler = mom_post_file(handler, true);
    }
    if (events && *events) read_events(events, *d);
    for (const auto& e : d->events.items) d->event_names.push_back(e->name.c_str());
    return new TRX::MOM_POST(std::move(d));
}

const std::string& MOM_POST_ask_handler_path(const TRX::MOM_POST* post) { return post->data().handler; }
const std::string& MOM_POST_ask_end_of_line_text(const TRX::MOM_POST* post) { return post->data().end_of_line; }

const char* const* MOM_POST_ask_turret_ids(TRX::MOM_POST* post, int* count) {
    MOM_POST_data& d = of(post);
    *count = static_cast<int>(d.turret_ids.size());
    return d.turret_ids.data();
}
bool MOM_POST_is_turret_id_valid(TRX::MOM_POST* post, const char* turret) {
    return of(post).turrets.find(turret ? turret : "") != nullptr;
}
bool MOM_POST_is_pocket_id_valid(TRX::MOM_POST* post, const char* turret, const char* pocket) {
    TRX::MOM_POST_turret_item* t = of(post).turrets.find(turret ? turret : "");
    if (!t || !pocket) return false;
    for (const auto& p : t->pockets)
        if (p->id == pocket) return true;
    return false;
}
const MOM_POST_hold_sys_t* MOM_POST_ask_turret_hold_sys(TRX::MOM_POST* post, const char* turret) {
    TRX::MOM_POST_turret_item* t = turret_of(post, turret);
    return &need(of(post).hold_sys.find(t->hold_sys.c_str()), "holding system for turret", turret)->rec;
}
const char* const* MOM_POST_ask_turret_pocket_ids(TRX::MOM_POST* post, const char* turret, int* count) {
    TRX::MOM_POST_turret_item* t = turret_of(post, turret);
    *count = static_cast<int>(t->pocket_ids.size());
    return t->pocket_ids.data();
}
const MOM_POST_hold_sys_t* MOM_POST_ask_pocket_hold_sys(TRX::MOM_POST* post, const char* turret, const char* pocket) {
    TRX::MOM_POST_pocket_item* p = pocket_of(post, turret, pocket);
    return &need(of(post).hold_sys.find(p->hold_sys.c_str()), "holding system for pocket", pocket)->rec;
}
void MOM_POST_ask_pocket_preload(TRX::MOM_POST* post, const char* turret, const char* pocket,
                                 MOM_POST_pocket_preload_t* preload) {
    *preload = pocket_of(post, turret, pocket)->preload;
}
const MOM_POST_tool_angle_t* MOM_POST_ask_pocket_tool_angles(TRX::MOM_POST* post, const char* turret, const char* pocket) {
    return &pocket_of(post, turret, pocket)->angles;
}
const MOM_POST_tool_xform_t* MOM_POST_ask_pocket_tool_xforms(TRX::MOM_POST* post, const char* turret, const char* pocket) {
    return &pocket_of(post, turret, pocket)->xform;
}
const char* MOM_POST_ask_pocket_tool_query(TRX::MOM_POST* post, const char* turret, const char* pocket) {
    return pocket_of(post, turret, pocket)->query.c_str();
}
bool MOM_POST_is_pocket_driven(TRX::MOM_POST* post, const char* turret, const char* pocket) {
    return pocket_of(post, turret, pocket)->driven;
}
bool MOM_POST_is_pocket_rotatable(TRX::MOM_POST* post, const char* turret, const char* pocket) {
    return pocket_of(post, turret, pocket)->rotatable;
}
bool MOM_POST_is_holding_sys_generic(TRX::MOM_POST* post, const char* turret, const char* pocket) {
    return of(post).generic.count(pocket_of(post, turret, pocket)->hold_sys) != 0;
}
const char* MOM_POST__ask_end_of_line(TRX::MOM_POST* post) { return of(post).end_of_line.c_str(); }
const char* MOM_POST__ask_word_separator(TRX::MOM_POST* post) { return of(post).word_separator.c_str(); }
const mom_post__format_t* MOM_POST__ask_format_symbol(TRX::MOM_POST* post, const char* name) {
    return &need(of(post).formats.find(name ? name : ""), "format", name)->rec;
}
const mom_post__address_t* MOM_POST__ask_address_symbol(TRX::MOM_POST* post, const char* name) {
    return &need(of(post).addresses.find(name ? name : ""), "address", name)->rec;
}
const mom_post__block_t* MOM_POST__ask_block_symbol(TRX::MOM_POST* post, const char* name) {
    return &need(of(post).blocks.find(name ? name : ""), "block", name)->rec;
}

std::vector<std::string> MOM_POST_ask_symbol_lines(TRX::MOM_POST* post) {
    MOM_POST_data& d = of(post);
    std::vector<std::string> lines;
    static const char* const kinds[] = {"integer", "decimal", "text"};
    char buf[512];
    for (const auto& f : d.formats.items) {
        std::snprintf(buf, sizeof buf, "FORMAT %s %s %d.%d plus_sign=%d leading_zeros=%d trailing_zeros=%d",
                      f->name.c_str(), kinds[f->rec.type], f->rec.integer_digits, f->rec.decimal_digits,
                      f->rec.plus_sign, f->rec.leading_zeros, f->rec.trailing_zeros);
        lines.push_back(buf);
    }
    for (const auto& a : d.addresses.items) {
        std::string line = "ADDRESS " + a->name + " format=" + a->format + " leader=\"" + a->leader + "\" trailer=\"" +
                           a->trailer + "\"";
        std::snprintf(buf, sizeof buf, " minimum=%.10g maximum=%.10g modal=%d", a->rec.minimum, a->rec.maximum, a->rec.modal);
        lines.push_back(line + buf);
    }
    for (const auto& b : d.blocks.items) {
        std::string line = "BLOCK " + b->name + ":";
        for (const std::string& w : b->words) line += " " + w;
        lines.push_back(line);
    }
    return lines;
}
void MOM_POST__print_symbol_table(TRX::MOM_POST* post, MOM_POST_print_fn_t print) {
    for (const std::string& line : MOM_POST_ask_symbol_lines(post)) print("%s\n", line.c_str());
}
const mom_post_labels_t* MOM_POST__ask_parents(TRX::MOM_POST* post) { return &of(post).labels; }
const char* const* MOM_POST__ask_all_ude_names(TRX::MOM_POST* post, int* count) {
    MOM_POST_data& d = of(post);
    *count = static_cast<int>(d.event_names.size());
    return d.event_names.data();
}
const char* MOM_POST__ask_post_event_name(TRX::MOM_POST* post, const char* event) {
    return event_of(post, event)->post_event.c_str();
}
bool MOM_POST__ask_if_ude_exists(TRX::MOM_POST* post, const char* event) {
    return of(post).events.find(event ? event : "") != nullptr;
}
const char* const* MOM_POST__ask_udes_by_ty_n_sty(TRX::MOM_POST* post, int type, int subtype, int* count) {
    MOM_POST_data& d = of(post);
    auto key = std::make_pair(type, subtype);
    auto it = d.by_type.find(key);
    if (it == d.by_type.end()) {
        std::vector<const char*> names;
        for (const auto& e : d.events.items)
            if (e->type == type && e->subtype == subtype) names.push_back(e->name.c_str());
        it = d.by_type.emplace(key, std::move(names)).first;
    }
    *count = static_cast<int>(it->second.size());
    return it->second.data();
}
bool MOM_POST__ask_nxt_ude_class_elm(TRX::MOM_POST* post, const char* class_name, int* cursor, int* count,
                                     const int** values) {
    MOM_POST_data& d = of(post);
    auto it = d.classes.find(class_name ? class_name : "");
    need(it == d.classes.end() ? nullptr : &it->second, "event class", class_name);
    if (*cursor < 0 || static_cast<size_t>(*cursor) >= it->second.size()) return false;
    const std::vector<int>& e = it->second[static_cast<size_t>(*cursor)];
    *count = static_cast<int>(e.size());
    *values = e.data();
    ++*cursor;
    return true;
}
const char* const* MOM_POST__ask_ude_parm_names(TRX::MOM_POST* post, const char* event, int* count) {
    TRX::MOM_POST_event_item* e = event_of(post, event);
    *count = static_cast<int>(e->parm_names.size());
    return e->parm_names.data();
}
const MOM_POST_ude_parm_t* MOM_POST__ask_ude_parm_data(TRX::MOM_POST* post, const char* event, const char* parameter) {
    TRX::MOM_POST_event_item* e = event_of(post, event);
    for (const auto& p : e->parms)
        if (parameter && p->name == parameter) return &p->rec;
    return &need<TRX::MOM_POST_parm_item>(nullptr, "event parameter", parameter)->rec;
}
bool MOM_POST__is_valid_ctgy(TRX::MOM_POST* post, const char* category) {
    of(post);
    CAM_machining_mode_t m;
    return mode_of(category, &m);
}
int MOM_POST__ask_ude_ctgys(TRX::MOM_POST* post, const char* event, const CAM_machining_mode_t** categories) {
    TRX::MOM_POST_event_item* e = event_of(post, event);
    *categories = e->categories.data();
    return static_cast<int>(e->categories.size());
}
const char* MOM_POST__ask_out_file_dir(TRX::MOM_POST* post) { return of(post).output_folder.c_str(); }
