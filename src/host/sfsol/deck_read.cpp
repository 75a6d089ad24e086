// Reading a solver deck into a new FEM part and simulation part (see
// deck.h, SFEM_read_sim).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ext/stdio_filebuf.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <tuple>

#include "host/error/error.h"
#include "host/log.h"
#include "host/matl/matl.h"
#include "host/part/part.h"
#include "host/part/part_kind.h"
#include "host/part/unjournalled.h"
#include "host/sf/cae_props.h"
#include "host/matl/section.h"
#include "host/sf/mesh.h"
#include "host/sf/mesh_1d.h"
#include "host/sf/recipe.h"
#include "host/sf/scenario.h"
#include "host/sf/sf.h"
#include "host/sflang/sflang.h"
#include "host/sfsol/deck.h"
#include "host/sfsol/sfsol.h"
#include "host/text/ustring.h"

namespace {

constexpr size_t read_max_line = 4096;
constexpr long read_max_id = 99999999;
constexpr size_t read_max_bytes = size_t(1) << 30;

struct ReadElement {
    int id, pid;  // pid 0: a card without a property (masses, rigid links)
    std::vector<int> nodes;
    double mass = 0;                  // CONM1, CONM2
    bool oriented = false;            // CBAR with its vector
    std::array<double, 3> orientation{};
    size_t line = 0;                  // where the deck gives it
};
// The sets a subcase selects by id (0: none): its constraints (SPC), loads
// (LOAD) and multipoint constraints (MPC), and the line that selects each.
struct ReadSelection {
    int spc = 0, load = 0, mpc = 0;
    size_t spc_line = 0, load_line = 0, mpc_line = 0;
    // The eigenvalue method (METHOD) and the initial temperature
    // (TEMP(INIT)) it selects.
    int method = 0, temp = 0;
    size_t method_line = 0, temp_line = 0;
};
struct ReadModel {
    int sol = 101;
    std::vector<std::string> subcases;  // labels, in order
    std::vector<int> subcase_ids;
    // NASTRAN: what each subcase selects (the case control above the first
    // subcase gives what a subcase does not select itself).  ABAQUS: none;
    // a step's sets are its own.
    bool by_selection = false;
    std::vector<ReadSelection> selections;
    std::map<int, std::array<double, 3>> grids;
    std::vector<int> grid_order;
    std::vector<size_t> grid_lines;  // where each is given
    std::map<std::string, std::vector<ReadElement>> elements;  // by card
    std::vector<std::string> card_order;
    struct Property {
        int dimension;
        int mid;
        double thickness;
        std::string card;  // NASTRAN's PBAR and PGAP (the cards that take them)
        size_t line = 0;
    };
    std::map<int, Property> properties;
    struct Material {
        double e, g, nu, rho;
        size_t line = 0;
        // The thermal expansion, its reference temperature and the
        // structural damping (NaN: blank).
        double alpha = std::nan(""), tref = std::nan(""), ge = std::nan("");
    };
    std::map<int, Material> materials;
    std::map<int, std::vector<int>> fixed, displaced;           // by set id
    // The freedoms given one by one (NASTRAN SPC1 of digits other than
    // 123456 and 123, and SPC; ABAQUS <node>, <d>, <d>[, <value>]), by set
    // id and node: their values (0: held), which of the six are given
    // (bits 1 to 32) and the line of the first.
    struct Translation {
        std::array<double, 6> value{};
        int given = 0;
        size_t line = 0;
    };
    std::map<int, std::map<int, Translation>> translations;
    std::map<int, std::vector<std::pair<int, std::array<double, 3>>>> forces, moments;
    // Pressures on element faces, by set id: the element, its face (0: a
    // 2D element itself; -1 until found from NASTRAN's corner nodes), the
    // corner nodes PLOAD4 names (0: none) and the value.
    struct Pressure {
        int element, face, g1, g34;
        double value;
        size_t line;
    };
    std::map<int, std::vector<Pressure>> pressures;
    // EIGRL: the frequency range (NaN: blank) and the number of modes (-1:
    // blank), by set id; TEMPD: the default temperature, by set id.
    struct Eigen {
        double lower, upper;
        int modes;
    };
    std::map<int, Eigen> eigen;
    std::map<int, double> tempd;
};

// Sets the freedoms `digits` (each of 1 to 6, once) of a node to a value;
// false for other digits.
bool read_translation(ReadModel::Translation& t, const std::string& digits, double value, size_t line) {
    if (digits.empty() || digits.size() > 6) return false;
    if (!t.given) t.line = line;
    for (char c : digits) {
        const int bit = c >= '1' && c <= '6' ? 1 << (c - '1') : 0;
        if (!bit || (t.given & bit)) return false;
        t.given |= bit;
        t.value[static_cast<size_t>(c - '1')] = value;
    }
    return true;
}

// A failure of the deck at a line: logged, raised with the code.
[[noreturn]] void read_fail(size_t line, const char* what) {
    if (line == 0)
        HOST_log_printf("Solver deck: %s\n", what);
    else
        HOST_log_printf("Solver deck line %zu: %s\n", line, what);
    ERROR_raise(__FILE__, __LINE__, SF_ERR_invalid_input, "solver deck line %zu: %s", line, what);
}

long read_int(const std::string& f, size_t line, long lo = 1, long hi = read_max_id) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(f.c_str(), &end, 10);
    if (f.empty() || *end || errno == ERANGE || v < lo || v > hi) read_fail(line, "not an id in range");
    return v;
}
// A real; blank is NaN when `blank` allows it.
double read_real(const std::string& f, size_t line, bool blank = false) {
    if (f.empty() && blank) return std::nan("");
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(f.c_str(), &end);
    if (f.empty() || *end || errno == ERANGE || !std::isfinite(v)) read_fail(line, "not a number");
    return v;
}

std::vector<std::string> read_fields(const std::string& line) {
    std::vector<std::string> out;
    std::string f;
    std::stringstream s(line);
    s.imbue(std::locale::classic());
    while (std::getline(s, f, ',')) {
        while (!f.empty() && (f.front() == ' ' || f.front() == '\t')) f.erase(f.begin());
        while (!f.empty() && (f.back() == ' ' || f.back() == '\t' || f.back() == '\r')) f.pop_back();
        out.push_back(f);
    }
    if (!line.empty() && line.back() == ',') out.push_back("");
    return out;
}

// A direction read: three numbers of a length above 0.
std::array<double, 3> read_direction(const std::vector<std::string>& f, size_t from, size_t line) {
    std::array<double, 3> v{};
    for (size_t k = 0; k < 3; ++k) v[k] = read_real(f[from + k], line);
    if (v[0] == 0 && v[1] == 0 && v[2] == 0) read_fail(line, "a direction of no length");
    return v;
}

// Contact and glue keep CAE faces, which a model read from a deck has not.
constexpr const char* read_no_faces = "contact or glue surfaces: a model read has no faces to hold them";

void read_nastran_card(ReadModel& m, const std::vector<std::string>& f, size_t n);
void read_nastran_selections(ReadModel& m, const ReadSelection& above);

// An output request of the case control (the writer's DISPLACEMENT = ALL
// and STRESS = ALL, and the like): what a solver prints, no part of the
// model read.
bool read_output_request(const std::string& t) {
    static const char* const requests[] = {"DISPLACEMENT", "DISP", "STRESS", "STRAIN", "SPCFORCES", "OLOAD", "FORCE"};
    for (const char* r : requests) {
        const size_t len = std::strlen(r);
        if (t.compare(0, len, r) != 0) continue;
        size_t k = len;
        if (k < t.size() && t[k] == '(') k = t.find(')', k) == std::string::npos ? t.size() : t.find(')', k) + 1;
        while (k < t.size() && t[k] == ' ') ++k;
        if (k < t.size() && t[k] == '=') return true;
    }
    return false;
}

// The NASTRAN subset the writer writes (deck.h).
ReadModel read_nastran(std::istream& in) {
    ReadModel m;
    m.by_selection = true;
    ReadSelection above;
    std::string line;
    size_t n = 0, card_line = 0;
    bool bulk = false, ended = false;
    std::vector<std::string> card_fields;  // the card being read, with its continuations
    while (std::getline(in, line)) {
        ++n;
        if (line.size() > read_max_line) read_fail(n, "line too long");
        if (line.find('\0') != std::string::npos) read_fail(n, "a NUL byte");
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '$') continue;
        if (ended) read_fail(n, "cards after ENDDATA");
        if (!bulk) {
            std::string t = line;
            while (!t.empty() && t.front() == ' ') t.erase(t.begin());
            // A selection of a set: of the subcase it stands in, or above
            // the first subcase of every subcase that makes none itself.
            ReadSelection& selects = m.subcase_ids.empty() ? above : m.selections.back();
            auto select = [&](const char* word, int* set, size_t* at) {
                const size_t len = std::strlen(word);
                if (t.compare(0, len, word) != 0) return false;
                *set = static_cast<int>(read_int(t.substr(len), n));
                *at = n;
                return true;
            };
            if (t.rfind("SOL ", 0) == 0) {
                m.sol = static_cast<int>(read_int(t.substr(4), n, 1, 999));
            } else if (t.rfind("SUBCASE ", 0) == 0) {
                m.subcase_ids.push_back(static_cast<int>(read_int(t.substr(8), n)));
                m.subcases.push_back("Subcase " + std::to_string(m.subcase_ids.back()));
                m.selections.push_back(ReadSelection{-1, -1, -1, 0, 0, 0, -1, -1, 0, 0});
            } else if (t.rfind("LABEL = ", 0) == 0 && !m.subcases.empty()) {
                m.subcases.back() = t.substr(8);
            } else if (t == "BEGIN BULK") {
                bulk = true;
            } else if (select("SPC = ", &selects.spc, &selects.spc_line) ||
                       select("LOAD = ", &selects.load, &selects.load_line) ||
                       select("MPC = ", &selects.mpc, &selects.mpc_line) ||
                       select("METHOD = ", &selects.method, &selects.method_line) ||
                       select("TEMP(INIT) = ", &selects.temp, &selects.temp_line)) {
            } else if (t != "CEND" && t.rfind("TITLE = ", 0) != 0 && !read_output_request(t)) {
                read_fail(n, "unknown case control");
            }
            continue;
        }
        // A card continues on the lines that start with '+' (a marker
        // closing its tenth field, if any, goes).
        if (line[0] == '+') {
            if (card_fields.empty()) read_fail(n, "a continuation of no card");
            std::vector<std::string> more = read_fields(line);
            if (card_fields.size() % 8 == 2 && card_fields.size() > 9 &&
                (card_fields.back().empty() || card_fields.back()[0] == '+'))
                card_fields.pop_back();
            card_fields.insert(card_fields.end(), more.begin() + 1, more.end());
            if (card_fields.size() > 1024) read_fail(n, "a card of too many fields");
            continue;
        }
        if (!card_fields.empty()) read_nastran_card(m, card_fields, card_line);
        card_fields.clear();
        if (line == "ENDDATA") {
            ended = true;
            continue;
        }
        card_fields = read_fields(line);
        card_line = n;
    }
    if (!bulk || !ended) read_fail(n, "no bulk data or no ENDDATA");
    read_nastran_selections(m, above);
    return m;
}

// One bulk card (its continuations joined) of the line `n`.
void read_nastran_card(ReadModel& m, const std::vector<std::string>& f, size_t n) {
    const std::string& card = f[0];
    if (card == "GRID") {
        if (f.size() != 6 || !f[2].empty()) read_fail(n, "GRID needs id, blank, x, y, z");
        const int id = static_cast<int>(read_int(f[1], n));
        if (m.grids.count(id)) read_fail(n, "GRID id twice");
        m.grids[id] = {read_real(f[3], n), read_real(f[4], n), read_real(f[5], n)};
        m.grid_order.push_back(id);
        m.grid_lines.push_back(n);
    } else if (card == "CQUAD4" || card == "CTRIA3" || card == "CQUAD8" || card == "CTRIA6" || card == "CTETRA" ||
               card == "CHEXA") {
        if (f.size() < 4 || f.size() > 3 + 20) read_fail(n, "element node count");
        ReadElement e{static_cast<int>(read_int(f[1], n)), static_cast<int>(read_int(f[2], n)), {}};
        e.line = n;
        for (size_t k = 3; k < f.size(); ++k) e.nodes.push_back(static_cast<int>(read_int(f[k], n)));
        if (!m.elements.count(card)) m.card_order.push_back(card);
        m.elements[card].push_back(std::move(e));
    } else if (card == "CONM1" || card == "CONM2" || card == "RBE2") {
        // CONMn,<eid>,<node>,0,<mass>; RBE2,<eid>,<a>,123456,<b>.
        const bool rigid = card == "RBE2";
        if (f.size() != 5 || f[3] != (rigid ? "123456" : "0")) read_fail(n, "mass or rigid link fields");
        ReadElement e{static_cast<int>(read_int(f[1], n)), 0, {static_cast<int>(read_int(f[2], n))}};
        e.line = n;
        if (rigid)
            e.nodes.push_back(static_cast<int>(read_int(f[4], n)));
        else
            e.mass = read_real(f[4], n);
        if (!std::isfinite(e.mass) || e.mass < 0) read_fail(n, "mass");
        if (!m.elements.count(card)) m.card_order.push_back(card);
        m.elements[card].push_back(std::move(e));
    } else if (card == "CBAR" || card == "CGAP") {
        // CBAR,<eid>,<pid>,<a>,<b>[,<x1>,<x2>,<x3>]; CGAP,<eid>,<pid>,<a>,<b>.
        if (f.size() != 5 && !(card == "CBAR" && f.size() == 8)) read_fail(n, "line element fields");
        ReadElement e{static_cast<int>(read_int(f[1], n)), static_cast<int>(read_int(f[2], n)),
                      {static_cast<int>(read_int(f[3], n)), static_cast<int>(read_int(f[4], n))}};
        e.line = n;
        if (f.size() == 8) {
            e.oriented = true;
            e.orientation = read_direction(f, 5, n);
        }
        if (!m.elements.count(card)) m.card_order.push_back(card);
        m.elements[card].push_back(std::move(e));
    } else if (card == "PBAR" || card == "PGAP") {
        // PBAR,<pid>,<mid>; PGAP,<pid>.
        const bool bar = card == "PBAR";
        if (f.size() != (bar ? 3u : 2u)) read_fail(n, "property fields");
        const int pid = static_cast<int>(read_int(f[1], n));
        if (m.properties.count(pid)) read_fail(n, "property id twice");
        m.properties[pid] = {1, bar ? static_cast<int>(read_int(f[2], n, 0)) : 0, std::nan(""), card, n};
    } else if (card == "PSHELL" || card == "PSOLID") {
        const bool shell = card == "PSHELL";
        if (f.size() != (shell ? 4u : 3u)) read_fail(n, "property fields");
        const int pid = static_cast<int>(read_int(f[1], n));
        if (m.properties.count(pid)) read_fail(n, "property id twice");
        m.properties[pid] = {shell ? 2 : 3, static_cast<int>(read_int(f[2], n, 0)),
                             shell ? read_real(f[3], n, true) : std::nan(""), std::string(), n};
    } else if (card == "MAT1") {
        // MID, E, G, NU, RHO[, A, TREF, GE]; the stress limits and the
        // coordinate system of a continuation are not kept: refused.
        if (f.size() < 6 || f.size() > 9) read_fail(n, "MAT1 fields");
        const int mid = static_cast<int>(read_int(f[1], n));
        if (m.materials.count(mid)) read_fail(n, "material id twice");
        auto field = [&](size_t k) { return read_real(k < f.size() ? f[k] : std::string(), n, true); };
        ReadModel::Material& mat = m.materials[mid] = {field(2), field(3), field(4), field(5), n};
        mat.alpha = field(6);
        mat.tref = field(7);
        mat.ge = field(8);
    } else if (card == "SPC1") {
        if (f.size() < 4) read_fail(n, "SPC1 fields");
        const int sid = static_cast<int>(read_int(f[1], n));
        if (f[2] == "123456" || f[2] == "123") {
            std::vector<int>& list = f[2] == "123456" ? m.fixed[sid] : m.displaced[sid];
            for (size_t k = 3; k < f.size(); ++k) list.push_back(static_cast<int>(read_int(f[k], n)));
        } else {
            for (size_t k = 3; k < f.size(); ++k)
                if (!read_translation(m.translations[sid][static_cast<int>(read_int(f[k], n))], f[2], 0, n))
                    read_fail(n, "SPC1 components");
        }
    } else if (card == "SPC") {
        // A translation moved by (or held at) a value.
        if (f.size() != 5) read_fail(n, "SPC fields");
        const int sid = static_cast<int>(read_int(f[1], n));
        const int node = static_cast<int>(read_int(f[2], n));
        if (!read_translation(m.translations[sid][node], f[3], read_real(f[4], n), n))
            read_fail(n, "SPC components");
    } else if (card == "FORCE" || card == "MOMENT") {
        if (f.size() != 8 || f[3] != "0") read_fail(n, "FORCE or MOMENT fields");
        const int sid = static_cast<int>(read_int(f[1], n));
        const double scale = read_real(f[4], n);
        (card == "FORCE" ? m.forces : m.moments)[sid].push_back(
            {static_cast<int>(read_int(f[2], n)),
             {scale * read_real(f[5], n), scale * read_real(f[6], n), scale * read_real(f[7], n)}});
    } else if (card == "PLOAD4") {
        // PLOAD4,<sid>,<eid>,<p>[,,,,<g1>,<g3 or g4>]: a uniform pressure
        // (no P2 to P4 of their own) on a 2D element or a face of a 3D
        // one by two of its corners.
        if (f.size() != 4 && f.size() != 9) read_fail(n, "PLOAD4 fields");
        for (size_t k = 4; k < 7 && k < f.size(); ++k)
            if (!f[k].empty()) read_fail(n, "PLOAD4 of a pressure varying over the face");
        const int sid = static_cast<int>(read_int(f[1], n));
        ReadModel::Pressure p{static_cast<int>(read_int(f[2], n)), 0, 0, 0, read_real(f[3], n), n};
        if (f.size() == 9) {
            p.face = -1;
            p.g1 = static_cast<int>(read_int(f[7], n));
            p.g34 = static_cast<int>(read_int(f[8], n));
        }
        m.pressures[sid].push_back(p);
    } else if (card == "BSURF" || card == "BSURFS" || card == "BCTSET" || card == "BGSET") {
        read_fail(n, read_no_faces);
    } else if (card == "EIGRL") {
        if (f.size() < 2 || f.size() > 5) read_fail(n, "EIGRL fields");
        const int sid = static_cast<int>(read_int(f[1], n));
        if (m.eigen.count(sid)) read_fail(n, "EIGRL id twice");
        auto field = [&](size_t k) { return k < f.size() ? f[k] : std::string(); };
        const std::string modes = field(4);
        m.eigen[sid] = {read_real(field(2), n, true), read_real(field(3), n, true),
                        modes.empty() ? -1 : static_cast<int>(read_int(modes, n, 0, 99999))};
    } else if (card == "TEMPD") {
        if (f.size() != 3) read_fail(n, "TEMPD fields");
        const int sid = static_cast<int>(read_int(f[1], n));
        if (m.tempd.count(sid)) read_fail(n, "TEMPD id twice");
        m.tempd[sid] = read_real(f[2], n);
    } else {
        read_fail(n, "unknown card");
    }
}

// The selections of each subcase: its own, else those above the first.
void read_nastran_selections(ReadModel& m, const ReadSelection& above) {
    // Without a subcase, the case control's selections make the one.
    if (m.subcase_ids.empty()) {
        m.subcase_ids.push_back(1);
        m.subcases.push_back("Subcase 1");
        m.selections.push_back(ReadSelection{-1, -1, -1, 0, 0, 0, -1, -1, 0, 0});
    }
    for (ReadSelection& s : m.selections) {
        if (s.spc < 0) s.spc = above.spc, s.spc_line = above.spc_line;
        if (s.load < 0) s.load = above.load, s.load_line = above.load_line;
        if (s.mpc < 0) s.mpc = above.mpc, s.mpc_line = above.mpc_line;
        if (s.method < 0) s.method = above.method, s.method_line = above.method_line;
        if (s.temp < 0) s.temp = above.temp, s.temp_line = above.temp_line;
    }
}


// The keyword of an ABAQUS line ("*ELEMENT, TYPE=S4" gives "*ELEMENT")
// and its parameters by name.
std::map<std::string, std::string> read_params(const std::vector<std::string>& f) {
    std::map<std::string, std::string> out;
    for (size_t k = 1; k < f.size(); ++k) {
        const size_t eq = f[k].find('=');
        out[f[k].substr(0, eq)] = eq == std::string::npos ? std::string() : f[k].substr(eq + 1);
    }
    return out;
}

// The output requests of an ABAQUS step (the writer's *NODE FILE and *EL
// FILE, and the printed tables): nothing of the model.
bool read_abaqus_output(const std::string& keyword) {
    return keyword == "*NODE FILE" || keyword == "*EL FILE" || keyword == "*NODE PRINT" || keyword == "*EL PRINT" ||
           keyword == "*NODE OUTPUT" || keyword == "*ELEMENT OUTPUT" || keyword == "*OUTPUT";
}

// The ABAQUS subset the writer writes (deck.h).
ReadModel read_abaqus(std::istream& in) {
    ReadModel m;
    std::string line, block, card, material_name;
    std::map<std::string, int> elsets, materials;
    std::map<int, std::string> elset_cards;  // the element type of each set
    std::vector<ReadElement> couplings;
    int elset = 0, material = 0, step = 0, sections = 0, ref_node = 0, procedures = 0;
    // The data lines a section keyword still needs (its thickness, mass,
    // dimensions and orientation, clearance and direction), and the line a
    // coupling's reference node is given on (0 once it has a node).
    int section_lines = 0;
    size_t coupling_open = 0;
    bool heading = false;
    size_t n = 0;
    // The load and boundary keywords of the steps before and of this one:
    // a step's sets are its own only when each keyword an earlier step gave
    // comes again with OP=NEW (without, ABAQUS keeps the earlier ones on).
    std::set<std::string> earlier, renewed;
    // The elements of the section's set take a mass or a direction.
    auto each_of_section = [&](auto&& apply) {
        for (ReadElement& e : m.elements[elset_cards.at(sections)])
            if (e.pid == sections) apply(e);
    };
    while (std::getline(in, line)) {
        ++n;
        if (line.size() > read_max_line) read_fail(n, "line too long");
        if (line.find('\0') != std::string::npos) read_fail(n, "a NUL byte");
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A shell section's thickness line is empty when the thickness is
        // unset (the writer writes unset values blank); other empty lines
        // are nothing.
        if (line.empty() && block == "*SHELL SECTION" && section_lines > 0) {
            section_lines = 0;
            continue;
        }
        if (line.empty() || line.rfind("**", 0) == 0) continue;
        const std::vector<std::string> f = read_fields(line);
        if (line[0] == '*') {
            if (section_lines > 0) read_fail(n, "section without its data lines");
            if (coupling_open) read_fail(coupling_open, "coupling without a coupled node");
            block = f[0];
            const std::map<std::string, std::string> p = read_params(f);
            static const std::set<std::string> model_data{"*ELEMENT",       "*MATERIAL",     "*ELASTIC",
                                                          "*DENSITY",       "*SHELL SECTION", "*SOLID SECTION",
                                                          "*MASS",          "*BEAM SECTION", "*GAP",
                                                          "*KINEMATIC COUPLING"};
            if (model_data.count(block) && step > 0) read_fail(n, "model data inside a step");
            if (block == "*HEADING") {
                heading = true;
            } else if (block == "*NODE" || block == "*STATIC" || block == "*BOUNDARY" || block == "*CLOAD" ||
                       block == "*DLOAD" || block == "*FREQUENCY" || read_abaqus_output(block)) {
                if ((block != "*NODE") != (step > 0)) read_fail(n, "keyword outside its place");
                // A modal step: its line of the number of modes and the
                // frequency range follows.
                const int sol = block == "*FREQUENCY" ? 103 : block == "*STATIC" ? 101 : 0;
                if (sol && procedures++ > 0) read_fail(n, "a step of two procedures");
                if (sol && m.subcase_ids.size() > 1 && sol != m.sol) read_fail(n, "static and modal steps in one deck");
                if (block == "*BOUNDARY" || block == "*CLOAD" || block == "*DLOAD") {
                    const bool op_new = p.count("OP") && p.at("OP") == "NEW";
                    if (earlier.count(block) && !op_new)
                        read_fail(n, "a step that keeps an earlier step's loads or constraints on (no OP=NEW)");
                    renewed.insert(block);
                }
                if (sol) m.sol = sol;
                if (sol == 103) section_lines = 1;
            } else if (block == "*ELEMENT") {
                if (!p.count("TYPE") || !p.count("ELSET") || elsets.count(p.at("ELSET"))) read_fail(n, "element set");
                card = p.at("TYPE");
                elset = elsets[p.at("ELSET")] = static_cast<int>(elsets.size()) + 1;
                elset_cards[elset] = card;
                if (!m.elements.count(card)) m.card_order.push_back(card);
            } else if (block == "*MATERIAL") {
                if (!p.count("NAME") || materials.count(p.at("NAME"))) read_fail(n, "material name");
                material = materials[p.at("NAME")] = static_cast<int>(materials.size()) + 1;
                m.materials[material] = {std::nan(""), std::nan(""), std::nan(""), std::nan(""), n};
            } else if (block == "*ELASTIC" || block == "*DENSITY") {
                if (!material) read_fail(n, "material data without a material");
            } else if (block == "*SHELL SECTION" || block == "*SOLID SECTION" || block == "*BEAM SECTION" ||
                       block == "*MASS" || block == "*GAP") {
                if (!p.count("ELSET") || !elsets.count(p.at("ELSET"))) read_fail(n, "section of an unknown element set");
                int mid = 0;
                if (p.count("MATERIAL")) {
                    if (block == "*MASS" || block == "*GAP") read_fail(n, "a mass or gap of a material");
                    if (!materials.count(p.at("MATERIAL"))) read_fail(n, "section of an unknown material");
                    mid = materials.at(p.at("MATERIAL"));
                }
                // A beam's section is the writer's unit rectangle: the
                // model keeps no other from a deck.
                if (block == "*BEAM SECTION" && (!p.count("SECTION") || p.at("SECTION") != "RECT"))
                    read_fail(n, "a beam section other than a rectangle");
                const int pid = elsets.at(p.at("ELSET"));
                if (m.properties.count(pid)) read_fail(n, "element set of two sections");
                const int dimension = block == "*SHELL SECTION"   ? 2
                                      : block == "*SOLID SECTION" ? 3
                                      : block == "*MASS"          ? 0
                                                                  : 1;
                // The shells' and solids' card is none; the others' is their
                // keyword, which their element type must take (read_check).
                const bool plain = dimension >= 2;
                m.properties[pid] = {dimension, mid, std::nan(""), plain ? std::string() : block, n};
                section_lines = block == "*SOLID SECTION" ? 0 : block == "*BEAM SECTION" ? 2 : 1;
                sections = pid;
            } else if (block == "*KINEMATIC COUPLING") {
                if (!p.count("REF NODE")) read_fail(n, "coupling without a reference node");
                ref_node = static_cast<int>(read_int(p.at("REF NODE"), n));
                coupling_open = n;
            } else if (block == "*SURFACE" || block == "*TIE" || block == "*CONTACT PAIR" ||
                       block == "*SURFACE INTERACTION" || block == "*FRICTION") {
                read_fail(n, read_no_faces);
            } else if (block == "*STEP") {
                if (step > 0) read_fail(n, "step inside a step");
                m.subcase_ids.push_back(static_cast<int>(m.subcase_ids.size()) + 1);
                step = m.subcase_ids.back();
                procedures = 0;
                m.subcases.push_back(read_params(f).count("NAME") ? read_params(f).at("NAME") : "Step " + std::to_string(step));
            } else if (block == "*END STEP") {
                if (step == 0) read_fail(n, "end of no step");
                for (const std::string& k : earlier)
                    if (!renewed.count(k))
                        read_fail(n, "a step that keeps an earlier step's loads or constraints on (no OP=NEW)");
                earlier.insert(renewed.begin(), renewed.end());
                renewed.clear();
                step = 0;
            } else {
                read_fail(n, "unknown keyword");
            }
            continue;
        }
        if (block == "*HEADING") continue;
        if (block == "*NODE") {
            if (f.size() != 4) read_fail(n, "node fields");
            const int id = static_cast<int>(read_int(f[0], n));
            if (m.grids.count(id)) read_fail(n, "node id twice");
            m.grids[id] = {read_real(f[1], n), read_real(f[2], n), read_real(f[3], n)};
            m.grid_order.push_back(id);
            m.grid_lines.push_back(n);
        } else if (block == "*ELEMENT") {
            if (f.size() < 2 || f.size() > 21) read_fail(n, "element node count");
            ReadElement e{static_cast<int>(read_int(f[0], n)), elset, {}};
            e.line = n;
            for (size_t k = 1; k < f.size(); ++k) e.nodes.push_back(static_cast<int>(read_int(f[k], n)));
            m.elements[card].push_back(std::move(e));
        } else if (block == "*ELASTIC") {
            if (f.size() != 2) read_fail(n, "elastic fields");
            m.materials[material].e = read_real(f[0], n, true);
            m.materials[material].nu = read_real(f[1], n, true);
        } else if (block == "*DENSITY") {
            if (f.size() != 1) read_fail(n, "density fields");
            m.materials[material].rho = read_real(f[0], n, true);
        } else if (block == "*SHELL SECTION" && section_lines > 0) {
            if (f.size() != 1) read_fail(n, "thickness fields");
            m.properties[sections].thickness = read_real(f[0], n, true);
            section_lines = 0;
        } else if (block == "*MASS" && section_lines > 0) {
            // <mass>: of each element of the set.
            if (f.size() != 1) read_fail(n, "mass fields");
            const double mass = read_real(f[0], n);
            if (mass < 0) read_fail(n, "mass");
            each_of_section([&](ReadElement& e) { e.mass = mass; });
            section_lines = 0;
        } else if (block == "*BEAM SECTION" && section_lines == 2) {
            // <width>, <height>: the unit rectangle.
            if (f.size() != 2 || read_real(f[0], n) != 1.0 || read_real(f[1], n) != 1.0)
                read_fail(n, "beam section dimensions other than the unit rectangle");
            section_lines = 1;
        } else if ((block == "*BEAM SECTION" || block == "*GAP") && section_lines == 1) {
            // A beam's orientation <x>, <y>, <z>; a gap's <clearance>, <x>,
            // <y>, <z> (no clearance: the gap mesh keeps none).
            const bool gap = block == "*GAP";
            if (f.size() != (gap ? 4u : 3u)) read_fail(n, gap ? "gap fields" : "orientation fields");
            if (gap && read_real(f[0], n) != 0.0) read_fail(n, "a gap clearance other than 0");
            const std::array<double, 3> v = read_direction(f, gap ? 1 : 0, n);
            each_of_section([&](ReadElement& e) {
                e.oriented = true;
                e.orientation = v;
            });
            section_lines = 0;
        } else if (block == "*KINEMATIC COUPLING") {
            // <node>, 1, 6: the node tied in every freedom to the reference
            // node, a rigid link.
            if (f.size() != 3 || f[1] != "1" || f[2] != "6") read_fail(n, "coupling fields");
            couplings.push_back(ReadElement{0, 0, {ref_node, static_cast<int>(read_int(f[0], n))}});
            couplings.back().line = n;
            coupling_open = 0;
        } else if (block == "*FREQUENCY" && section_lines > 0) {
            // <modes>, <lower>, <upper>: each may be blank.
            if (f.size() > 3) read_fail(n, "frequency fields");
            auto field = [&](size_t k) { return k < f.size() ? f[k] : std::string(); };
            m.eigen[step] = {read_real(field(1), n, true), read_real(field(2), n, true),
                             field(0).empty() ? -1 : static_cast<int>(read_int(field(0), n, 0, 99999))};
            section_lines = 0;
        } else if (read_abaqus_output(block)) {
            // The variables of an output request: nothing of the model.
        } else if (block == "*BOUNDARY") {
            const int node = static_cast<int>(read_int(f[0], n));
            if ((f.size() == 2 && f[1] == "ENCASTRE") || (f.size() == 3 && f[1] == "1" && f[2] == "6"))
                m.fixed[step].push_back(node);
            else if (f.size() == 3 && f[1] == "1" && f[2] == "3")
                m.displaced[step].push_back(node);
            else if ((f.size() == 3 || f.size() == 4) && f[1] == f[2] && f[1].size() == 1 &&
                     read_translation(m.translations[step][node], f[1], f.size() == 4 ? read_real(f[3], n) : 0, n)) {
            } else
                read_fail(n, "boundary fields");
        } else if (block == "*CLOAD") {
            // Forces in freedoms 1 to 3, moments in 4 to 6.
            if (f.size() != 3) read_fail(n, "load fields");
            const int node = static_cast<int>(read_int(f[0], n));
            const long dof = read_int(f[1], n, 1, 6);
            auto& list = (dof <= 3 ? m.forces : m.moments)[step];
            if (list.empty() || list.back().first != node) list.push_back({node, {0, 0, 0}});
            list.back().second[static_cast<size_t>((dof - 1) % 3)] += read_real(f[2], n);
        } else if (block == "*DLOAD") {
            // <element>, P (a 2D element) or P<face>, <pressure>.
            if (f.size() != 3 || f[1].empty() || f[1][0] != 'P') read_fail(n, "pressure fields");
            const int face = f[1].size() == 1 ? 0 : static_cast<int>(read_int(f[1].substr(1), n, 1, 6));
            m.pressures[step].push_back({static_cast<int>(read_int(f[0], n)), face, 0, 0, read_real(f[2], n), n});
        } else {
            read_fail(n, "data line outside its keyword");
        }
    }
    if (!heading || step != 0 || section_lines > 0 || coupling_open)
        read_fail(n, "no heading, or an open step, section or coupling");
    // The rigid links take the ids after the elements' (the deck names
    // none), in the order they are given.
    if (!couplings.empty()) {
        long next = 0;
        for (const auto& [c, list] : m.elements)
            for (const ReadElement& e : list) next = std::max<long>(next, e.id);
        for (ReadElement& e : couplings) {
            if (++next > read_max_id) read_fail(n, "no element id left for a coupling");
            e.id = static_cast<int>(next);
        }
        const std::string kcoupling = "KCOUPLING";
        if (m.elements.count(kcoupling)) read_fail(n, "coupling elements and couplings");
        m.card_order.push_back(kcoupling);
        m.elements[kcoupling] = std::move(couplings);
    }
    return m;
}

// Six times the signed volume a hexahedron's corners enclose (corners 0
// to 3 one face, 4 to 7 the opposite one in the same turn, 0 to 3 turning
// right-handed towards it): each face cut into four triangles at its
// centre, the triple products summed over the faces turned outwards.
double read_hex_six_volume(const std::vector<std::array<double, 3>>& p) {
    static const int faces[6][4] = {{3, 2, 1, 0}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                    {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    double six_volume = 0;
    for (const auto& f : faces) {
        std::array<double, 3> c{};
        for (int k : f)
            for (int i = 0; i < 3; ++i) c[i] += p[k][i] / 4;
        for (int k = 0; k < 4; ++k) {
            const std::array<double, 3>& a = p[f[k]];
            const std::array<double, 3>& b = p[f[(k + 1) % 4]];
            six_volume += c[0] * (a[1] * b[2] - a[2] * b[1]) + c[1] * (a[2] * b[0] - a[0] * b[2]) +
                          c[2] * (a[0] * b[1] - a[1] * b[0]);
        }
    }
    return six_volume;
}

// An element of one node twice, or whose corners lie on a line (a shell)
// or in a plane (a tetrahedron, a hexahedron), has no shape, and a
// hexahedron whose corners enclose it inside out none a solver can take:
// refused.
void read_check_shape(const ReadModel& m, const ReadElement& e) {
    std::set<int> distinct(e.nodes.begin(), e.nodes.end());
    if (distinct.size() != e.nodes.size()) read_fail(e.line, "an element of one node twice");
    if (e.pid == 0) return;
    const int dimension = m.properties.at(e.pid).dimension;
    const size_t count = e.nodes.size();
    size_t corners = 0;
    if (dimension == 2 && (count == 3 || count == 6)) corners = 3;
    if (dimension == 2 && (count == 4 || count == 8)) corners = 4;
    if (dimension == 3 && (count == 4 || count == 10)) corners = 4;
    if (dimension == 3 && (count == 8 || count == 20)) corners = 8;
    if (corners == 0) return;
    std::vector<std::array<double, 3>> p;
    for (size_t k = 0; k < corners; ++k) p.push_back(m.grids.at(e.nodes[k]));
    auto sub = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
        return std::array<double, 3>{a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    };
    auto cross = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
        return std::array<double, 3>{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    };
    auto dot = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
        return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    };
    double edge = 0;  // the longest distance between corners
    for (size_t i = 0; i < corners; ++i)
        for (size_t j = i + 1; j < corners; ++j) edge = std::max(edge, std::sqrt(dot(sub(p[i], p[j]), sub(p[i], p[j]))));
    bool flat = false;
    if (dimension == 2) {
        // Twice the area, of both triangles of a quadrilateral.
        std::array<double, 3> n = cross(sub(p[1], p[0]), sub(p[2], p[0]));
        if (corners == 4) {
            const std::array<double, 3> other = cross(sub(p[2], p[0]), sub(p[3], p[0]));
            n = {n[0] + other[0], n[1] + other[1], n[2] + other[2]};
        }
        flat = !(std::sqrt(dot(n, n)) > 1e-9 * edge * edge);
    } else if (corners == 4) {
        const double six_volume = std::fabs(dot(cross(sub(p[1], p[0]), sub(p[2], p[0])), sub(p[3], p[0])));
        flat = !(six_volume > 1e-9 * edge * edge * edge);
    } else {
        const double six_volume = read_hex_six_volume(p);
        flat = !(std::fabs(six_volume) > 1e-9 * edge * edge * edge);
        if (!flat && six_volume < 0) read_fail(e.line, "an element inside out");
    }
    if (flat) read_fail(e.line, "an element of no area or volume");
}

// The references of a model read: every element's nodes and property,
// every property's material, the nodes of constraints and forces.
void read_check(const ReadModel& m, size_t n) {
    // References.
    std::set<int> element_ids;
    for (const auto& [card, list] : m.elements)
        for (const ReadElement& e : list) {
            if (!element_ids.insert(e.id).second) read_fail(e.line, "element id twice");
            if (e.pid != 0 && !m.properties.count(e.pid)) read_fail(n, "element of an unknown property");
            // A 0D or line element's property is its card's (NASTRAN's PBAR
            // for CBAR, PGAP for CGAP; ABAQUS's *MASS for MASS, *BEAM
            // SECTION for B31, *GAP for GAPUNI); a shell's or solid's none
            // of those.
            if (e.pid != 0) {
                static const std::map<std::string, std::string> own{{"CBAR", "PBAR"},
                                                                     {"CGAP", "PGAP"},
                                                                     {"MASS", "*MASS"},
                                                                     {"B31", "*BEAM SECTION"},
                                                                     {"GAPUNI", "*GAP"}};
                const auto it = own.find(card);
                if (m.properties.at(e.pid).card != (it == own.end() ? std::string() : it->second))
                    read_fail(n, "element of a property of another kind");
            }
            for (int node : e.nodes)
                if (!m.grids.count(node)) read_fail(n, "element of an unknown node");
            read_check_shape(m, e);
        }
    // Every GRID is a node of an element: a model read keeps the nodes of
    // its meshes only, and a node of none would be lost (with what holds
    // or loads it).
    std::set<int> used;
    for (const auto& [card, list] : m.elements)
        for (const ReadElement& e : list) used.insert(e.nodes.begin(), e.nodes.end());
    for (size_t k = 0; k < m.grid_order.size(); ++k)
        if (!used.count(m.grid_order[k])) read_fail(m.grid_lines[k], "a node of no element");
    for (const auto& [pid, p] : m.properties) {
        if (p.mid != 0 && !m.materials.count(p.mid)) read_fail(n, "property of an unknown material");
        if (!std::isnan(p.thickness) && !(p.thickness > 0)) read_fail(p.line, "a thickness not above 0");
    }
    // Values no material can have (blank: unset).
    for (const auto& [mid, mat] : m.materials) {
        auto given = [](double v) { return !std::isnan(v); };
        if ((given(mat.e) && !(mat.e > 0)) || (given(mat.g) && !(mat.g > 0)))
            read_fail(mat.line, "a modulus not above 0");
        if (given(mat.nu) && !(mat.nu > -1 && mat.nu < 0.5)) read_fail(mat.line, "a Poisson's ratio outside -1 to 0.5");
        if (given(mat.rho) && mat.rho < 0) read_fail(mat.line, "a negative density");
    }
    for (const auto* sets : {&m.fixed, &m.displaced})
        for (const auto& [sid, nodes] : *sets)
            for (int node : nodes)
                if (!m.grids.count(node)) read_fail(n, "constraint of an unknown node");
    for (const auto& [sid, nodes] : m.translations)
        for (const auto& [node, t] : nodes) {
            if (!m.grids.count(node)) read_fail(t.line, "constraint of an unknown node");
            const auto held = m.displaced.find(sid);
            if (held != m.displaced.end() &&
                std::find(held->second.begin(), held->second.end(), node) != held->second.end())
                read_fail(t.line, "a translation given twice");
        }
    for (const auto* loads : {&m.forces, &m.moments})
        for (const auto& [sid, list] : *loads)
            for (const auto& f : list)
                if (!m.grids.count(f.first)) read_fail(n, "load of an unknown node");
    // Every set a subcase selects is in the deck (no multipoint
    // constraints are read: a selection of one is of a missing set).
    for (const ReadSelection& s : m.selections) {
        if (s.spc > 0 && !m.fixed.count(s.spc) && !m.displaced.count(s.spc) && !m.translations.count(s.spc))
            read_fail(s.spc_line, "a subcase selects a constraint set that is not in the deck");
        if (s.load > 0 && !m.forces.count(s.load) && !m.moments.count(s.load) && !m.pressures.count(s.load))
            read_fail(s.load_line, "a subcase selects a load set that is not in the deck");
        if (s.mpc > 0) read_fail(s.mpc_line, "a subcase selects a multipoint constraint set that is not in the deck");
        if (s.method > 0 && !m.eigen.count(s.method))
            read_fail(s.method_line, "a subcase selects an eigenvalue method that is not in the deck");
        if (s.temp > 0 && !m.tempd.count(s.temp))
            read_fail(s.temp_line, "a subcase selects an initial temperature that is not in the deck");
    }
}

// The face of each pressure: a 2D element's is the element itself (0), a
// 3D element's the face ABAQUS numbers or the one NASTRAN's two corners
// name (the first corner and the diagonal one of a quadrilateral face,
// the node off a triangular face), in the element's face order
// (SFDECK_faces_of_type).  A pressure of no element, of a face the element
// has not, or whose corners name none is refused.
void read_pressure_faces(ReadModel& m) {
    std::map<int, const ReadElement*> elements;
    std::map<int, int> dimension;
    for (const auto& [card, list] : m.elements)
        for (const ReadElement& e : list) {
            elements[e.id] = &e;
            dimension[e.id] = e.pid ? m.properties.at(e.pid).dimension : 0;
        }
    for (auto& [sid, list] : m.pressures)
        for (ReadModel::Pressure& p : list) {
            const auto it = elements.find(p.element);
            if (it == elements.end()) read_fail(p.line, "pressure of an unknown element");
            const std::vector<int>& nodes = it->second->nodes;
            const int dim = dimension[p.element];
            if (dim == 2) {
                if (p.face != 0) read_fail(p.line, "a face of a 2D element");
                continue;
            }
            const int type = dim != 3                                 ? 0
                             : nodes.size() == 4 || nodes.size() == 10 ? SFOM_ELM_tet4
                             : nodes.size() == 8                       ? SFOM_ELM_hex8
                                                                       : 0;
            const std::vector<std::vector<int>> faces = SFDECK_faces_of_type(type);
            if (faces.empty()) read_fail(p.line, "pressure of an element with no faces");
            if (p.face > 0) {
                if (static_cast<size_t>(p.face) > faces.size()) read_fail(p.line, "a face the element has not");
                continue;
            }
            if (p.face == 0) read_fail(p.line, "pressure of a 3D element without its face");
            p.face = 0;
            for (size_t k = 0; k < faces.size() && p.face == 0; ++k) {
                const std::vector<int>& f = faces[k];
                bool named;
                if (f.size() == 4) {
                    named = false;
                    for (size_t i = 0; i < 4; ++i)
                        named = named || (nodes[static_cast<size_t>(f[i])] == p.g1 &&
                                          nodes[static_cast<size_t>(f[(i + 2) % 4])] == p.g34);
                } else {
                    bool has_g1 = false, off = true;
                    for (int i : f) {
                        has_g1 = has_g1 || nodes[static_cast<size_t>(i)] == p.g1;
                        off = off && nodes[static_cast<size_t>(i)] != p.g34;
                    }
                    const int corners = type == SFOM_ELM_tet4 ? 4 : 8;
                    bool g34_corner = false;
                    for (int i = 0; i < corners; ++i) g34_corner = g34_corner || nodes[static_cast<size_t>(i)] == p.g34;
                    named = has_g1 && off && g34_corner;
                }
                if (named) p.face = static_cast<int>(k) + 1;
            }
            if (p.face == 0) read_fail(p.line, "PLOAD4 corners that name no face of the element");
        }
}

// Sets a run parameter of a new solution where its descriptor keeps it:
// the solution's own property of that name, its solver's, else each of its
// steps'.  A real takes `real`, an integer `integer`.  False when the
// solution keeps no such parameter.
bool read_set_parameter(tag_t solution, const char* name, double real, int integer) {
    auto set = [&](tag_t t) {
        auto* p = OM_cast<TRX::CaeFem::Property>(TAG_ask_pointer_of_tag(t));
        if (!p || !p->has_definition || p->definition.name != name) return false;
        if (p->kind != TRX::CaeFem::Property::real && p->kind != TRX::CaeFem::Property::integer) return false;
        OM_note_modify(p);
        if (p->kind == TRX::CaeFem::Property::real) {
            p->expression = 0;
            p->field = 0;
            p->real_value = real;
        } else {
            p->int_value = integer;
        }
        return true;
    };
    for (int which : {0, 1})
        if (const std::vector<tag_t>* list = SFOM_SOL_properties_of(solution, which))
            for (tag_t t : *list)
                if (set(t)) return true;
    const auto* s = OM_cast<TRX::CaeSim::Solution>(TAG_ask_pointer_of_tag(solution));
    bool done = false;
    if (s)
        for (tag_t step : s->steps)
            if (const std::vector<tag_t>* list = SFOM_SOL_properties_of(step, 2))
                for (tag_t t : *list) done = set(t) || done;
    return done;
}

bool read_exists(const char* path) {
    struct stat st;
    return ::stat(path, &st) == 0;
}
// A deck is read from a regular file of at most read_max_bytes only: a
// FIFO or a device would block or never end.  What is checked is the file
// opened (without waiting on a pipe), not the name, which could name
// another file by the time it is opened.  Null for anything else; the
// stream owns the descriptor.
std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> read_open_regular(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return nullptr;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<unsigned long long>(st.st_size) > read_max_bytes) {
        ::close(fd);
        return nullptr;
    }
    auto buf = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(fd, std::ios::in | std::ios::binary);
    if (!buf->is_open()) {
        ::close(fd);
        return nullptr;
    }
    return buf;
}

template <class T>
const T& read_interface(const char* name) {
    const auto* i = static_cast<const T*>(TRX::JAM::ClassInitializer::GetUnjournalledInterface(name));
    if (!i) ERROR_raise(__FILE__, __LINE__, SF_ERR_invalid_input, "no interface %s", name);
    return *i;
}

// The element descriptor of a card with a number of nodes in a language:
// shells and solids only (the 0D and 1D cards are written, not read).
const SFLANG_elem_desc* read_descriptor(const SFLANG_language& l, const std::string& card, size_t nodes) {
    for (const SFLANG_elem_desc& d : l.elements)
        if (SFDECK_card(d.name) == card && static_cast<size_t>(d.nodes) == nodes) return &d;
    return nullptr;
}

// The language a deck is read in: NASTRAN's default, or ABAQUS's
// structural one, else (a modal deck, which it has no solution for) the
// first ABAQUS language that has a modal solution.
const char* read_language(bool abaqus, int sol) {
    if (!abaqus) return SFLANG_default_language;
    SFLANG_languages();  // the solver folders read
    for (const char* name : {"ABAQUS - Structural", "ABAQUS"}) {
        const SFLANG_language* l = SFLANG_find(name);
        if (!l) continue;
        for (const SFLANG_solution_desc& d : l->solutions)
            if ((d.neutral == "modes") == (sol == 103)) return name;
    }
    return "ABAQUS - Structural";
}

// Builds the parts from a model read whole; a failure closes what was made.
void read_build(const ReadModel& m, const char* language, int units, const char* fem_name, const char* sim_name) {
    SFLANG_languages();  // the solver folders read
    const SFLANG_language* lang = SFLANG_find(language);
    if (!lang) ERROR_raise(__FILE__, __LINE__, 1765069, "Language not defined");
    // Every element kind must have a descriptor before anything is made.
    for (const std::string& card : m.card_order) {
        const std::vector<ReadElement>& list = m.elements.at(card);
        for (const ReadElement& e : list)
            if (e.nodes.size() != list.front().nodes.size()) read_fail(0, "one card of two node counts");
        const SFLANG_elem_desc* d = read_descriptor(*lang, card, list.front().nodes.size());
        if (!d) read_fail(0, "no element descriptor of a card");
        // Its property is of its dimension (masses and rigid links take none).
        for (const ReadElement& e : list)
            if (e.pid != 0 ? m.properties.at(e.pid).dimension != d->dimension
                           : d->dimension != 0 && d->neutral_type != SFOM_ELM_rigid)
                read_fail(0, "an element of a property of another dimension");
    }
    tag_t fem = 0, sim = 0;
    try {
        if (int rc = PART__new_part(fem_name, units, &fem, false)) ERROR_raise(__FILE__, __LINE__, rc, "FEM part");
        SFOM_sync_data_s options{};
        if (int rc = read_interface<SF_fem_part_interface_s>("CAE.FemPart")
                         .finalize_creation(fem, 0, nullptr, 1, 0, nullptr, &options, "", "", 0, nullptr))
            ERROR_raise(__FILE__, __LINE__, rc, "FEM part");
        SFOM_LANG_set_current(fem, lang->name);
        // Materials.
        std::map<int, tag_t> materials;
        for (const auto& [mid, mat] : m.materials) {
            ZY_SF_material_prop_u props{};
            SFMAT_init_matl_prop(&props);
            auto put = [](double v, double* to) {
                if (!std::isnan(v)) *to = v;
            };
            put(mat.e, &props.isotropic.youngs_modulus);
            put(mat.g, &props.isotropic.shear_modulus);
            put(mat.nu, &props.isotropic.poissons_ratio);
            put(mat.rho, &props.isotropic.density);
            put(mat.alpha, &props.isotropic.thermal_expansion);
            put(mat.tref, &props.isotropic.reference_temperature);
            put(mat.ge, &props.isotropic.damping);
            tag_t t = 0;
            const std::string name = "M" + std::to_string(mid);
            if (int rc = PHYS_MAT_create_in_part(fem, name.c_str(), nullptr, nullptr, ZY_SF_MATERIAL_ISOTROPIC, &props,
                                                 0, "", &t))
                ERROR_raise(__FILE__, __LINE__, rc, "material");
            materials[mid] = t;
        }
        // One mesh per card and property, nodes in GRID order.
        std::map<int, int> max_ids{{0, 0}, {1, 0}};
        for (const std::string& card : m.card_order) {
            // One mesh per property, mass and orientation.
            using Key = std::tuple<int, double, bool, double, double, double>;
            std::map<Key, std::vector<const ReadElement*>> by_pid;
            for (const ReadElement& e : m.elements.at(card))
                by_pid[Key{e.pid, e.mass, e.oriented, e.orientation[0], e.orientation[1], e.orientation[2]}].push_back(&e);
            for (const auto& [key, list] : by_pid) {
                const int pid = std::get<0>(key);
                const SFLANG_elem_desc* d = read_descriptor(*lang, card, list.front()->nodes.size());
                const ReadModel::Property p = pid ? m.properties.at(pid) : ReadModel::Property{d->dimension, 0, std::nan(""), {}, 0};
                auto data = std::make_shared<TRX::CaeFem::MeshData>();
                data->element_type = d->neutral_type;
                data->nodes_per_element = d->nodes;
                std::map<int, int> index;
                std::set<int> used;
                for (const ReadElement* e : list) used.insert(e->nodes.begin(), e->nodes.end());
                for (int id : m.grid_order) {
                    if (!used.count(id)) continue;
                    index[id] = static_cast<int>(data->node_ids.size());
                    data->node_ids.push_back(id);
                    const auto& xyz = m.grids.at(id);
                    data->xyz.insert(data->xyz.end(), xyz.begin(), xyz.end());
                    data->node_geometry.push_back(0);
                    max_ids[0] = std::max(max_ids[0], id);
                }
                for (const ReadElement* e : list) {
                    data->element_ids.push_back(e->id);
                    for (int node : e->nodes) data->element_nodes.push_back(index.at(node));
                    max_ids[1] = std::max(max_ids[1], e->id);
                }
                // A mass mesh keeps its mass as the 0D mesher's recipes do; a
                // beam takes the beam property table and its vector, a gap
                // its direction (ABAQUS's) as the contact mesher keeps it.
                const tag_t recipe =
                    d->dimension == 0
                        ? SF0D_create_mesh_recipe(fem, {}, d->name, d->neutral_type, 0, 0)
                        : SFEM_create_mesh_recipe(fem, p.dimension, d->neutral_type, 0, 0, "", {}, {});
                if (d->dimension == 0) SF0D_update_mass_value_prop(recipe, list.front()->mass);
                auto* r = OM_cast<TRX::CaeMesh::Recipe>(TAG_ask_pointer_of_tag(recipe));
                r->descriptor = d->name;
                TRX::CaeFem::ElemCollector* c = SFOM_collector_of(recipe);
                c->mesh = data;
                if (d->neutral_type == SFOM_ELM_bar) SFSEC_add_beam_properties(c->Tag(), SFSEC_beam_properties_all);
                if (d->neutral_type == SFOM_ELM_bar || d->neutral_type == SFOM_ELM_gap) {
                    if (std::get<2>(key)) {
                        // The vector in the new FEM part (not the work part).
                        auto* vector = OM_create<TRX::CaeFem::AbsVector>(fem);
                        vector->v[0] = std::get<3>(key), vector->v[1] = std::get<4>(key), vector->v[2] = std::get<5>(key);
                        SFOM_replace_vector(c->Tag(), vector->Tag());
                    }
                }
                if (p.dimension == 2 && !std::isnan(p.thickness))
                    SF_PROPS_set(recipe, SF_prop_entry{"Thickness", "thickness", SF_prop_value::of_scalar(p.thickness)});
                if (p.mid) MATL_set_material(c->Tag(), materials.at(p.mid));
            }
        }
        SFOM_set_next_node_id(fem, max_ids[0] + 1);
        SFOM_set_next_element_id(fem, max_ids[1] + 1);
        // The simulation: a solution per subcase (one when there is none),
        // with its node-set constraints and forces.
        if (int rc = PART__new_part(sim_name, units, &sim, false)) ERROR_raise(__FILE__, __LINE__, rc, "simulation");
        if (int rc = read_interface<SF_sim_part_interface_s>("CAE.SimPart").finalize_creation(sim, fem, -1, 0, nullptr))
            ERROR_raise(__FILE__, __LINE__, rc, "simulation");
        TRX::CaeSim::Simulation* simulation = SFOM_simulation_of_part(sim);
        const SFLANG_solution_desc* desc = nullptr;
        for (const SFLANG_solution_desc& d : lang->solutions)
            if ((d.neutral == "modes") == (m.sol == 103)) {
                desc = &d;
                break;
            }
        if (!desc) ERROR_raise(__FILE__, __LINE__, SF_ERR_invalid_input, "no solution descriptor");
        std::vector<int> ids = m.subcase_ids;
        std::vector<std::string> names = m.subcases;
        if (ids.empty()) {
            ids.push_back(1);
            names.push_back("Subcase 1");
        }
        const auto& simulation_iface = read_interface<SF_sim_simulation_interface_s>("CAE.SimSimulation");
        for (size_t k = 0; k < ids.size(); ++k) {
            tag_t solution = 0;
            if (int rc = simulation_iface.create_solution(simulation->Tag(), lang->solver.c_str(),
                                                          lang->analysis.c_str(), desc->name.c_str(),
                                                          TRX::UString::FromUtf8(names[k].c_str()), &solution))
                ERROR_raise(__FILE__, __LINE__, rc, "solution %s", names[k].c_str());
            // The sets of the subcase: those it selects (NASTRAN), its own
            // (an ABAQUS step's).
            // Its eigenvalue method and initial temperature (NASTRAN).
            // A value the solution cannot keep makes the deck unreadable
            // here rather than silently lost.
            const int method = m.by_selection ? m.selections[k].method : m.eigen.count(ids[k]) ? ids[k] : 0;
            if (method > 0) {
                const ReadModel::Eigen& e = m.eigen.at(method);
                const size_t at = m.by_selection ? m.selections[k].method_line : 0;
                if (!std::isnan(e.lower) && !read_set_parameter(solution, "LowerFreq", e.lower, 0))
                    read_fail(at, "the solution keeps no lower frequency");
                if (!std::isnan(e.upper) && !read_set_parameter(solution, "UpperFreq", e.upper, 0))
                    read_fail(at, "the solution keeps no upper frequency");
                if (e.modes >= 0 && !read_set_parameter(solution, "NumModes", 0, e.modes) &&
                    !read_set_parameter(solution, "Number of Modes", 0, e.modes))
                    read_fail(at, "the solution keeps no number of modes");
            }
            if (m.by_selection && m.selections[k].temp > 0 &&
                !read_set_parameter(solution, "Default Temperature", m.tempd.at(m.selections[k].temp), 0))
                read_fail(m.selections[k].temp_line, "the solution keeps no initial temperature");
            const int spc = m.by_selection ? m.selections[k].spc : ids[k];
            const int load = m.by_selection ? m.selections[k].load : ids[k];
            // The displacement constraint: the nodes held in the three
            // translations, then those given one by one, with each node's
            // three values when any is not 0; when some node is given
            // other freedoms than the three translations, six values a node
            // (NaN: free).
            std::vector<int> displaced = m.displaced.count(spc) ? m.displaced.at(spc) : std::vector<int>();
            bool moved = false, six = false;
            if (m.translations.count(spc))
                for (const auto& [node, t] : m.translations.at(spc)) {
                    six = six || t.given != 7;
                    for (double v : t.value) moved = moved || v != 0;
                }
            const size_t per = six ? 6 : 3;
            std::vector<double> values;
            for (size_t i = 0; i < displaced.size(); ++i)
                for (size_t d = 0; d < per; ++d) values.push_back(d < 3 ? 0.0 : std::nan(""));
            if (m.translations.count(spc))
                for (const auto& [node, t] : m.translations.at(spc)) {
                    displaced.push_back(node);
                    for (size_t d = 0; d < per; ++d) values.push_back(t.given & (1 << d) ? t.value[d] : std::nan(""));
                }
            if (!moved && !six) values.clear();
            std::vector<std::pair<bool, const std::vector<int>*>> sets;
            if (m.fixed.count(spc)) sets.push_back({true, &m.fixed.at(spc)});
            if (!displaced.empty()) sets.push_back({false, &displaced});
            for (const auto& [fixed, nodes] : sets) {
                std::string name;
                for (const SFLANG_bc_desc& d : lang->constraints)
                    if (d.neutral == (fixed ? "fixed" : "displacement") && name.empty()) name = d.name;
                tag_t bc = SFSIM_TEST_create_bc(sim, false, name, {}, {});
                auto* b = OM_cast<TRX::CaeSim::KzBc>(TAG_ask_pointer_of_tag(bc));
                b->neutral = fixed ? "fixed" : "displacement";
                b->node_ids = *nodes;
                if (!fixed) b->values = values;
                SFOM_SOL_add_to(solution, bc);
            }
            // Forces and moments (three values a node), pressures (the
            // elements, and a face and a value each).
            auto load_set = [&](const char* neutral, const char* descriptor_neutral) {
                std::string name;
                for (const SFLANG_bc_desc& d : lang->loads)
                    if ((d.neutral == neutral || d.neutral == descriptor_neutral) && name.empty()) name = d.name;
                tag_t bc = SFSIM_TEST_create_bc(sim, true, name, {}, {});
                auto* b = OM_cast<TRX::CaeSim::KzBc>(TAG_ask_pointer_of_tag(bc));
                b->neutral = neutral;
                SFOM_SOL_add_to(solution, bc);
                return b;
            };
            for (const auto& [neutral, descriptor_neutral, sets] :
                 {std::tuple{"force", "ComponentForce", &m.forces}, std::tuple{"moment", "ComponentMoment", &m.moments}})
                if (sets->count(load)) {
                    TRX::CaeSim::KzBc* b = load_set(neutral, descriptor_neutral);
                    for (const auto& f : sets->at(load)) {
                        b->node_ids.push_back(f.first);
                        b->values.insert(b->values.end(), f.second.begin(), f.second.end());
                    }
                }
            if (m.pressures.count(load)) {
                TRX::CaeSim::KzBc* b = load_set("pressure", "2D3DFaceNormalPressure");
                for (const ReadModel::Pressure& p : m.pressures.at(load)) {
                    b->node_ids.push_back(p.element);
                    b->values.push_back(p.face);
                    b->values.push_back(p.value);
                }
            }
        }
        SFMOD__save_scenario(fem);
        SFMOD__save_scenario(sim);
    } catch (...) {
        // Nothing half made: the parts and their files go.
        for (tag_t p : {sim, fem})
            if (p && PART_is_live_part(p)) {
                const std::string file = SF__file_of(p);
                base_Part_Close(p, 0, 0);
                if (!file.empty()) std::remove(file.c_str());
            }
        throw;
    }
}

}  // namespace

int SFEM_read_sim(const char* input, SFEM_ExternalUnitSystem unit_system, const char* fem_name, const char* sim_name,
                  const char*, const char*) {
    if (!input || !fem_name || !sim_name || !*fem_name || !*sim_name) return SF_ERR_invalid_input;
    if (unit_system != SFEM_UNITS_METRIC && unit_system != SFEM_UNITS_ENGLISH) return SF_ERR_invalid_input;
    if (read_exists(fem_name) || read_exists(sim_name)) return SF_ERR_duplicate_name;
    const std::unique_ptr<__gnu_cxx::stdio_filebuf<char>> file = read_open_regular(input);
    if (!file) return SF_ERR_invalid_input;
    std::istream in(file.get());
    // ABAQUS input starts with a keyword line; anything else is NASTRAN.
    std::string first;
    while (std::getline(in, first) && (first.empty() || first[0] == '$' || first.rfind("**", 0) == 0)) {
    }
    const bool abaqus = !first.empty() && first[0] == '*';
    in.clear();
    in.seekg(0);
    ReadModel model = abaqus ? read_abaqus(in) : read_nastran(in);
    read_check(model, 0);
    read_pressure_faces(model);
    read_build(model, read_language(abaqus, model.sol), unit_system == SFEM_UNITS_METRIC ? 0 : 1, fem_name, sim_name);
    return 0;
}
