// Machine definitions: the XML schema, where definition files are found, and
// the machine object of a part (sim.h).
//
// The schema (every name at most 31 bytes, unique in its kind; numbers are
// plain decimals; vectors are three numbers separated by blanks):
//
//   <machine name rapid="mm/min" cording_tol="mm" zero="junction"
//            spindle="junction" table="junction" [active_tool="mounted tool"]>
//     <component name [mounted="1" origin x y]>    the tree, nested
//       <axis name [nc] type="linear|rotary" direction [point] lower upper
//             dof="n > 0" [junction]/>             at most one: moves the component
//       <junction name origin x y [created="1"]/> z = x cross y
//       <component ...>...</component>
//     </component>
//     <tool name [pocket] [diameter] offset/>      the tool library
//     <library>                                    loose components to mount
//       <component name><junction .../>...</component>
//     </library>
//     <mounted_tool name tool junction [class] [carrier]/>
//   </machine>
//
// Frames of the tree are given in the machine's frame at the home pose
// (every axis at 0); a mounted component's placement (origin, x, y) is its
// frame in its parent's.  A document with a DTD, an unknown element or
// attribute, or a reference to nothing is refused whole.
#include <limits.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "host/cam/cam_session.h"
#include "host/error/error.h"
#include "host/part/part_store.h"
#include "host/rtenv/rtenv.h"
#include "host/sim/sim.h"
#include "host/text/text.h"

namespace {

[[noreturn]] void bad(const std::string& why) {
    ERROR_raise("sim_machine", __LINE__, SIM_ERR_bad_machine, "Machine definition refused: %s", why.c_str());
}

template <class V>
int sim_find_by_name(const V& items, const std::string& n) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == n) return static_cast<int>(i);
    return -1;
}

void check_name(const std::string& n, const char* what) {
    if (n.empty() || n.size() > SIM_name_max) bad(std::string(what) + " name empty or longer than 31 bytes");
    for (char c : n)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) bad(std::string(what) + " name holds a control character");
}

// The attributes an element may have; any other is refused.
void only_attributes(const pugi::xml_node& n, std::initializer_list<const char*> allowed) {
    for (const pugi::xml_attribute& a : n.attributes()) {
        bool ok = false;
        for (const char* name : allowed) ok = ok || std::strcmp(a.name(), name) == 0;
        if (!ok) bad(std::string("unknown attribute ") + a.name() + " of " + n.name());
    }
}

double number(const pugi::xml_node& n, const char* attr, double fallback, bool required = false) {
    pugi::xml_attribute a = n.attribute(attr);
    if (!a) {
        if (required) bad(std::string(n.name()) + " lacks " + attr);
        return fallback;
    }
    double v = 0;
    if (!TEXT::decimal_word(a.value(), &v)) bad(std::string("bad number in ") + attr);
    return v;
}

std::array<double, 3> vector3(const pugi::xml_node& n, const char* attr, std::array<double, 3> fallback,
                              bool required = false) {
    pugi::xml_attribute a = n.attribute(attr);
    if (!a) {
        if (required) bad(std::string(n.name()) + " lacks " + attr);
        return fallback;
    }
    std::array<double, 3> v{};
    const char* p = a.value();
    for (int i = 0; i < 3; ++i) {
        while (*p == ' ' || *p == '\t') ++p;
        const char* end = nullptr;
        if (!TEXT::decimal(p, &end, &v[i])) bad(std::string("bad vector in ") + attr);
        p = end;
    }
    while (*p == ' ' || *p == '\t') ++p;
    if (*p) bad(std::string("bad vector in ") + attr);
    return v;
}

std::array<double, 3> unit(std::array<double, 3> v, const char* what) {
    double l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (l < 1e-9) bad(std::string(what) + " is a zero vector");
    for (double& c : v) c /= l;
    return v;
}

// A frame from origin, x and y: x and y must be at right angles.
SIM_frame_s frame_of(const pugi::xml_node& n) {
    SIM_frame_s f;
    f.origin = vector3(n, "origin", {0, 0, 0});
    std::array<double, 3> x = unit(vector3(n, "x", {1, 0, 0}), "x");
    std::array<double, 3> y = unit(vector3(n, "y", {0, 1, 0}), "y");
    if (std::fabs(x[0] * y[0] + x[1] * y[1] + x[2] * y[2]) > 1e-9) bad("x and y of a frame are not at right angles");
    std::array<double, 3> z{x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
    for (int i = 0; i < 3; ++i) {
        f.m[i] = x[i];
        f.m[3 + i] = y[i];
        f.m[6 + i] = z[i];
    }
    return f;
}

std::string name_of(const pugi::xml_node& n, const char* what) {
    std::string s = n.attribute("name").value();
    check_name(s, what);
    return s;
}

bool flag(const pugi::xml_node& n, const char* attr) {
    std::string v = n.attribute(attr).value();
    if (v.empty() || v == "0") return false;
    if (v == "1") return true;
    bad(std::string("bad flag ") + attr);
}

struct Parser {
    SIM_machine_def_s def;

    void junction(const pugi::xml_node& n, int component) {
        only_attributes(n, {"name", "origin", "x", "y", "created"});
        SIM_junction_s j;
        j.name = name_of(n, "junction");
        if (def.find_junction(j.name) >= 0) bad("junction " + j.name + " defined twice");
        j.component = component;
        j.frame = frame_of(n);
        j.created = flag(n, "created");
        def.junctions.push_back(j);
    }

    void axis(const pugi::xml_node& n, int component) {
        only_attributes(n, {"name", "nc", "type", "direction", "point", "lower", "upper", "dof", "junction"});
        if (def.components[component].axis >= 0) bad("a component with two axes");
        SIM_axis_s a;
        a.name = name_of(n, "axis");
        if (def.find_axis(a.name) >= 0) bad("axis " + a.name + " defined twice");
        a.nc = n.attribute("nc") ? n.attribute("nc").value() : a.name;
        check_name(a.nc, "NC axis");
        std::string type = n.attribute("type").value();
        if (type != "linear" && type != "rotary") bad("axis type must be linear or rotary");
        a.rotary = type == "rotary";
        a.direction = unit(vector3(n, "direction", {0, 0, 0}, true), "axis direction");
        a.point = vector3(n, "point", {0, 0, 0});
        a.lower = number(n, "lower", 0, true);
        a.upper = number(n, "upper", 0, true);
        if (a.lower > a.upper) bad("axis " + a.name + ": lower limit above upper");
        double dof = number(n, "dof", 0, true);
        if (dof < 1 || dof > INT_MAX || dof != std::floor(dof)) bad("axis " + a.name + ": dof must be a whole number > 0");
        a.dof = static_cast<int>(dof);
        for (const SIM_axis_s& o : def.axes)
            if (o.dof == a.dof) bad("two axes with dof " + std::to_string(a.dof));
        a.component = component;
        a.junction = n.attribute("junction").value();
        if (!a.junction.empty()) check_name(a.junction, "junction");
        def.components[component].axis = static_cast<int>(def.axes.size());
        def.axes.push_back(a);
        if (def.axes.size() > SIM_axes_max) bad("more than 16 axes");
    }

    void component(const pugi::xml_node& n, int parent, int depth) {
        if (depth > 64) bad("components nested too deep");
        only_attributes(n, {"name", "mounted", "origin", "x", "y"});
        SIM_component_s c;
        c.name = name_of(n, "component");
        if (def.find_component(c.name) >= 0) bad("component " + c.name + " defined twice");
        c.parent = parent;
        c.mounted = flag(n, "mounted");
        if (c.mounted) c.placement = frame_of(n);
        int index = static_cast<int>(def.components.size());
        def.components.push_back(c);
        for (const pugi::xml_node& k : n.children()) {
            if (k.type() != pugi::node_element) continue;
            std::string e = k.name();
            if (e == "junction")
                junction(k, index);
            else if (e == "axis")
                axis(k, index);
            else if (e == "component")
                component(k, index, depth + 1);
            else
                bad("unknown element " + e);
        }
    }

    void tool(const pugi::xml_node& n) {
        only_attributes(n, {"name", "pocket", "diameter", "offset"});
        SIM_tool_s t;
        t.name = name_of(n, "tool");
        if (def.find_tool(t.name) >= 0) bad("tool " + t.name + " defined twice");
        double pocket = number(n, "pocket", 0);
        if (pocket < 0 || pocket > INT_MAX || pocket != std::floor(pocket)) bad("bad pocket");
        t.pocket = static_cast<int>(pocket);
        t.diameter = number(n, "diameter", 0);
        t.offset = vector3(n, "offset", {0, 0, 0});
        for (const SIM_tool_s& o : def.tools)
            if (t.pocket && o.pocket == t.pocket) bad("two tools in pocket " + std::to_string(t.pocket));
        def.tools.push_back(t);
    }

    void library(const pugi::xml_node& n) {
        only_attributes(n, {});
        for (const pugi::xml_node& c : n.children()) {
            if (c.type() != pugi::node_element) continue;
            if (std::strcmp(c.name(), "component") != 0) bad(std::string("unknown element ") + c.name());
            only_attributes(c, {"name"});
            SIM_library_component_s lc;
            lc.name = name_of(c, "component");
            if (sim_find_by_name(def.library, lc.name) >= 0) bad("library component " + lc.name + " defined twice");
            for (const pugi::xml_node& j : c.children()) {
                if (j.type() != pugi::node_element) continue;
                if (std::strcmp(j.name(), "junction") != 0) bad(std::string("unknown element ") + j.name());
                only_attributes(j, {"name", "origin", "x", "y"});
                lc.junctions.emplace_back(name_of(j, "junction"), frame_of(j));
            }
            def.library.push_back(lc);
        }
    }

    void mounted_tool(const pugi::xml_node& n) {
        only_attributes(n, {"name", "tool", "junction", "class", "carrier"});
        SIM_mounted_tool_s m;
        m.name = name_of(n, "mounted tool");
        m.tool = n.attribute("tool").value();
        m.junction = n.attribute("junction").value();
        m.carrier = n.attribute("carrier").value();
        if (m.carrier.size() > SIM_name_max) bad("carrier name longer than 31 bytes");
        m.tool_class = static_cast<int>(number(n, "class", 0));
        if (def.find_mounted_tool(m.name) >= 0) bad("tool " + m.name + " mounted twice");
        def.mounted_tools.push_back(m);
    }

    // Every name a definition refers to names something.
    void check_references() {
        if (def.components.empty()) bad("no component");
        for (const char* j : {"zero", "spindle", "table"}) {
            const std::string& n = std::strcmp(j, "zero") == 0 ? def.zero : std::strcmp(j, "spindle") == 0 ? def.spindle : def.table;
            if (def.find_junction(n) < 0) bad(std::string("the machine's ") + j + " junction does not exist");
        }
        for (SIM_axis_s& a : def.axes) {
            if (a.junction.empty()) {
                for (const SIM_junction_s& j : def.junctions)
                    if (j.component == a.component) {
                        a.junction = j.name;
                        break;
                    }
                if (a.junction.empty()) bad("axis " + a.name + " has no junction");
            }
            int j = def.find_junction(a.junction);
            if (j < 0 || def.junctions[j].component != a.component) bad("axis " + a.name + ": its junction is not on its component");
        }
        for (const SIM_mounted_tool_s& m : def.mounted_tools)
            if (def.find_tool(m.tool) < 0 || def.find_junction(m.junction) < 0) bad("mounted tool " + m.name + " refers to nothing");
        if (!def.active_tool.empty() && def.find_mounted_tool(def.active_tool) < 0) bad("the active tool is not mounted");
    }
};

void put_vec(pugi::xml_node n, const char* attr, const double* v) {
    char buf[100];
    std::snprintf(buf, sizeof buf, "%.17g %.17g %.17g", v[0], v[1], v[2]);
    n.append_attribute(attr) = buf;
}
void put_num(pugi::xml_node n, const char* attr, double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    n.append_attribute(attr) = buf;
}
void put_frame(pugi::xml_node n, const SIM_frame_s& f) {
    put_vec(n, "origin", f.origin.data());
    put_vec(n, "x", f.m.data());
    put_vec(n, "y", f.m.data() + 3);
}

void write_component(const SIM_machine_def_s& def, int c, pugi::xml_node parent) {
    const SIM_component_s& comp = def.components[c];
    pugi::xml_node n = parent.append_child("component");
    n.append_attribute("name") = comp.name.c_str();
    if (comp.mounted) {
        n.append_attribute("mounted") = "1";
        put_frame(n, comp.placement);
    }
    if (comp.axis >= 0) {
        const SIM_axis_s& a = def.axes[comp.axis];
        pugi::xml_node x = n.append_child("axis");
        x.append_attribute("name") = a.name.c_str();
        x.append_attribute("nc") = a.nc.c_str();
        x.append_attribute("type") = a.rotary ? "rotary" : "linear";
        put_vec(x, "direction", a.direction.data());
        put_vec(x, "point", a.point.data());
        put_num(x, "lower", a.lower);
        put_num(x, "upper", a.upper);
        x.append_attribute("dof") = a.dof;
        x.append_attribute("junction") = a.junction.c_str();
    }
    for (const SIM_junction_s& j : def.junctions) {
        if (j.component != c) continue;
        pugi::xml_node x = n.append_child("junction");
        x.append_attribute("name") = j.name.c_str();
        put_frame(x, j.frame);
        if (j.created) x.append_attribute("created") = "1";
    }
    for (size_t k = 0; k < def.components.size(); ++k)
        if (def.components[k].parent == c) write_component(def, static_cast<int>(k), n);
}

}  // namespace

int SIM_machine_def_s::find_component(const std::string& n) const { return sim_find_by_name(components, n); }
int SIM_machine_def_s::find_junction(const std::string& n) const { return sim_find_by_name(junctions, n); }
int SIM_machine_def_s::find_axis(const std::string& n) const { return sim_find_by_name(axes, n); }
int SIM_machine_def_s::find_tool(const std::string& n) const { return sim_find_by_name(tools, n); }
int SIM_machine_def_s::find_mounted_tool(const std::string& n) const { return sim_find_by_name(mounted_tools, n); }

SIM_machine_def_s SIM_parse_machine(const std::string& xml) {
    pugi::xml_document doc;
    // The document type is parsed so that a DTD can be refused; pugixml
    // expands no entity of its own.
    pugi::xml_parse_result r =
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
    if (!r) bad(std::string("not XML: ") + r.description());
    Parser p;
    int roots = 0;
    for (const pugi::xml_node& n : doc.children()) {
        if (n.type() == pugi::node_doctype) bad("a document type declaration");
        if (n.type() == pugi::node_element) ++roots;
    }
    pugi::xml_node m = doc.document_element();
    if (roots != 1 || std::strcmp(m.name(), "machine") != 0) bad("the root element is not machine");
    only_attributes(m, {"name", "rapid", "cording_tol", "zero", "spindle", "table", "active_tool"});
    p.def.name = name_of(m, "machine");
    p.def.rapid = number(m, "rapid", 10000);
    p.def.cording_tol = number(m, "cording_tol", 0.01);
    if (p.def.rapid <= 0 || p.def.cording_tol <= 0) bad("rapid rate and cording tolerance must be above 0");
    p.def.zero = m.attribute("zero").value();
    p.def.spindle = m.attribute("spindle").value();
    p.def.table = m.attribute("table").value();
    p.def.active_tool = m.attribute("active_tool").value();
    bool tree = false;
    for (const pugi::xml_node& n : m.children()) {
        if (n.type() != pugi::node_element) continue;
        std::string e = n.name();
        if (e == "component") {
            if (tree) bad("two component trees");
            tree = true;
            p.component(n, -1, 0);
        } else if (e == "tool") {
            p.tool(n);
        } else if (e == "library") {
            p.library(n);
        } else if (e == "mounted_tool") {
            p.mounted_tool(n);
        } else {
            bad("unknown element " + e);
        }
    }
    p.check_references();
    return p.def;
}

std::string SIM_write_machine(const SIM_machine_def_s& def) {
    pugi::xml_document doc;
    pugi::xml_node m = doc.append_child("machine");
    m.append_attribute("name") = def.name.c_str();
    put_num(m, "rapid", def.rapid);
    put_num(m, "cording_tol", def.cording_tol);
    m.append_attribute("zero") = def.zero.c_str();
    m.append_attribute("spindle") = def.spindle.c_str();
    m.append_attribute("table") = def.table.c_str();
    if (!def.active_tool.empty()) m.append_attribute("active_tool") = def.active_tool.c_str();
    for (size_t c = 0; c < def.components.size(); ++c)
        if (def.components[c].parent < 0) write_component(def, static_cast<int>(c), m);
    for (const SIM_tool_s& t : def.tools) {
        pugi::xml_node n = m.append_child("tool");
        n.append_attribute("name") = t.name.c_str();
        n.append_attribute("pocket") = t.pocket;
        put_num(n, "diameter", t.diameter);
        put_vec(n, "offset", t.offset.data());
    }
    if (!def.library.empty()) {
        pugi::xml_node lib = m.append_child("library");
        for (const SIM_library_component_s& lc : def.library) {
            pugi::xml_node c = lib.append_child("component");
            c.append_attribute("name") = lc.name.c_str();
            for (const auto& j : lc.junctions) {
                pugi::xml_node x = c.append_child("junction");
                x.append_attribute("name") = j.first.c_str();
                put_frame(x, j.second);
            }
        }
    }
    for (const SIM_mounted_tool_s& t : def.mounted_tools) {
        pugi::xml_node n = m.append_child("mounted_tool");
        n.append_attribute("name") = t.name.c_str();
        n.append_attribute("tool") = t.tool.c_str();
        n.append_attribute("junction") = t.junction.c_str();
        n.append_attribute("class") = t.tool_class;
        if (!t.carrier.empty()) n.append_attribute("carrier") = t.carrier.c_str();
    }
    std::ostringstream out;
    out.imbue(std::locale::classic());
    doc.save(out, "  ");
    return out.str();
}

// --- Where definition files are found ------------------------------------------------

namespace {
std::string sim_real(const std::string& path) {
    char buf[PATH_MAX];
    return ::realpath(path.c_str(), buf) ? std::string(buf) : std::string();
}
bool sim_has_dotdot(const std::string& name) {
    std::istringstream parts(name);
    parts.imbue(std::locale::classic());
    std::string part;
    while (std::getline(parts, part, '/'))
        if (part == "..") return true;
    return false;
}
}  // namespace

std::string SIM_resolve_machine_file(const char* name) {
    if (!name || !*name || name[0] == '/' || std::strlen(name) >= PATH_MAX) return "";
    std::string n = name;
    if (sim_has_dotdot(n)) return "";
    for (char c : n)
        if (static_cast<unsigned char>(c) < 0x20) return "";
    for (const std::string& dir : ENV_absolute_folders("ZYHOST_MACHINE_DIRS")) {
        std::string root = sim_real(dir);
        std::string file = sim_real(dir + "/" + n);
        struct stat st {};
        if (root.empty() || file.empty() || ::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (file.size() > root.size() && file.compare(0, root.size(), root) == 0 &&
            (root.back() == '/' || file[root.size()] == '/'))
            return file;
    }
    return "";
}

// --- The machine of a part ---------------------------------------------------------------

tag_t SIM_MACHINE_ask(tag_t part) {
    TRX::SIM_machine* m = OM_find_in_part<TRX::SIM_machine>(part, [](const TRX::SIM_machine&) { return true; });
    return m ? m->Tag() : 0;
}

tag_t SIM_MACHINE_load(tag_t part, const char* name) {
    HOST__check_fault("SIM_MACHINE_load");
    std::string file = SIM_resolve_machine_file(name);
    if (file.empty())
        ERROR_raise("sim_machine", __LINE__, SIM_ERR_no_machine, "No machine definition %s in the machine folders",
                    name ? name : "(null)");
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0 || st.st_size > (4 << 20)) bad("the file is larger than 4 MB");
    std::ifstream in(file, std::ios::binary);
    in.imbue(std::locale::classic());
    std::stringstream text;
    text.imbue(std::locale::classic());
    text << in.rdbuf();
    if (!in) ERROR_raise("sim_machine", __LINE__, SIM_ERR_no_machine, "Cannot read %s", file.c_str());
    SIM_machine_def_s def = SIM_parse_machine(text.str());
    if (tag_t old = SIM_MACHINE_ask(part)) OM_delete_object(old);
    auto* m = OM_create<TRX::SIM_machine>(part);
    m->def = std::move(def);
    m->SetName(m->def.name);
    return m->Tag();
}

// --- Part files: the machine as its definition's XML -----------------------------------

namespace {

void write_sim_machine(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    out.PutString(SIM_write_machine(static_cast<const TRX::SIM_machine&>(o).def));
}

std::unique_ptr<TRX::OM::Object> read_sim_machine(PART_STORE::Reader& in) {
    std::unique_ptr<TRX::SIM_machine> m(new TRX::SIM_machine);
    std::string xml = in.GetString();
    try {
        m->def = SIM_parse_machine(xml);
    } catch (const TRX::Error::Exception& e) {
        ERROR_raise("sim_machine", __LINE__, 641012, "Stored machine: %s", e.what());
    }
    return m;
}

const bool sim_machine_registered = [] {
    PART_STORE::RegisterClass("SIM_machine", write_sim_machine, read_sim_machine);
    return true;
}();

}  // namespace
