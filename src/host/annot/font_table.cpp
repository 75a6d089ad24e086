// The part's font table (font_table.h).
#include "host/annot/font_table.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "host/annot/annot.h"
#include "host/error/error.h"
#include "host/om/om_gone.h"
#include "host/om/tag_events.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/text/text.h"

using TRX::QVFONT::FontTable;

namespace {

// --- The stroke-font catalogue ---------------------------------------------------------

constexpr off_t kCatalogueMaxBytes = 64 * 1024;
constexpr size_t kCatalogueMaxLine = 255;
constexpr size_t kCatalogueMaxFonts = 256;

struct FontCatalogueEntry {
    std::string name;
    QVFONT_font_header_s header{};
};

[[noreturn]] void font_catalogue_bad(int line, const char* why) {
    ERROR_raise("font_table", __LINE__, QVFONT_ERR_catalogue, "font catalogue line %d: %s", line, why);
}

// The catalogue, read from the drafting-data folders at each use (bounded:
// a regular file of at most 64 kB, lines of 255 characters, 256 fonts).
std::vector<FontCatalogueEntry> font_catalogue() {
    const std::string path = ANN_resolve_data_file("fonts.cat");
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kCatalogueMaxBytes)
        ERROR_raise("font_table", __LINE__, QVFONT_ERR_catalogue, "the font catalogue is not found");
    std::ifstream f(path);
    f.imbue(std::locale::classic());
    std::vector<FontCatalogueEntry> out;
    std::string raw;
    int number = 0;
    while (std::getline(f, raw)) {
        ++number;
        if (raw.size() > kCatalogueMaxLine) font_catalogue_bad(number, "line too long");
        std::istringstream in(raw);
        in.imbue(std::locale::classic());
        std::string word;
        if (!(in >> word) || word[0] == '#') continue;
        if (word != "font") font_catalogue_bad(number, "unknown keyword");
        FontCatalogueEntry c;
        if (!(in >> c.name) || c.name.size() > 30) font_catalogue_bad(number, "bad name");
        for (int& v : c.header.int_values)
            if (!(in >> v)) font_catalogue_bad(number, "an integer is missing");
        for (double& v : c.header.real_values) {
            if (!(in >> word) || !TEXT::decimal_word(word.c_str(), &v)) font_catalogue_bad(number, "a real is missing");
        }
        if (!(in >> c.header.last_value)) font_catalogue_bad(number, "the last integer is missing");
        if (in >> word) font_catalogue_bad(number, "text after the values");
        if (out.size() >= kCatalogueMaxFonts) font_catalogue_bad(number, "too many fonts");
        out.push_back(c);
    }
    if (out.empty()) font_catalogue_bad(number, "no fonts");
    return out;
}

const FontCatalogueEntry* font_catalogue_entry(const std::vector<FontCatalogueEntry>& all, const std::string& name) {
    for (const auto& c : all)
        if (c.name == name) return &c;
    return nullptr;
}

// --- System fonts ------------------------------------------------------------------------

// The families fontconfig lists with their styles (the first name of each).
std::map<std::string, std::set<std::string>> font_system_families(const std::string& family) {
    std::map<std::string, std::set<std::string>> out;
    if (!FcInit()) return out;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return out;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, nullptr);
    FcFontSet* set = objects ? FcFontList(nullptr, pattern, objects) : nullptr;
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8* fam = nullptr;
        FcChar8* style = nullptr;
        // A font lists every name of its family: it belongs to the one asked for.
        bool match = false;
        for (int k = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, k, &fam) == FcResultMatch; ++k)
            if (family == reinterpret_cast<const char*>(fam)) match = true;
        if (!match) continue;
        auto& styles = out[family];
        if (FcPatternGetString(set->fonts[i], FC_STYLE, 0, &style) == FcResultMatch)
            styles.insert(reinterpret_cast<const char*>(style));
    }
    if (set) FcFontSetDestroy(set);
    if (objects) FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return out;
}

// --- The table object ----------------------------------------------------------------------

std::map<tag_t, tag_t>& font_table_tags() {
    static auto* m = new std::map<tag_t, tag_t>;
    return *m;
}
const HOST_reset_registration font_table_registration{
    {"font table index", HOST_RESET_service, nullptr, [] { font_table_tags().clear(); }}};
const bool font_table_gone_registered = (OM_register_gone_hook("font table index", [](const tag_t* t, size_t n) {
                                             OM_erase_gone(font_table_tags(), t, n);
                                         }),
                                         true);

FontTable* font_table_of(tag_t table) {
    FontTable* t = OM_cast<FontTable>(TAG_ask_pointer_of_tag(table));
    if (!t) ERROR_raise("font_table", __LINE__, QVFONT_ERR_not_a_table, "tag %u is not a font table", table);
    return t;
}

void font_check_name(const std::string& name) {
    if (name.empty() || name.size() > static_cast<size_t>(QVFONT_name_max) ||
        !TEXT::utf8_valid(name.data(), static_cast<int>(name.size())))
        ERROR_raise("font_table", __LINE__, QVFONT_ERR_bad_name, "bad font name");
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F) ERROR_raise("font_table", __LINE__, QVFONT_ERR_bad_name, "bad font name");
}

// Checks that the name is a font of the type.
void font_check_font(const std::string& name, int type) {
    font_check_name(name);
    if (type == QVFONT_type_stroke) {
        if (!font_catalogue_entry(font_catalogue(), name))
            ERROR_raise("font_table", __LINE__, QVFONT_ERR_not_in_catalogue, "font %s is not in the catalogue",
                        name.c_str());
    } else if (type == QVFONT_type_system) {
        if (font_system_families(name).empty())
            ERROR_raise("font_table", __LINE__, QVFONT_ERR_no_system_font, "no system font %s", name.c_str());
    } else {
        ERROR_raise("font_table", __LINE__, QVFONT_ERR_bad_type, "font type %d", type);
    }
}

void font_populate(tag_t part, bool is_new) {
    if (!is_new)
        if (FontTable* t = OM_find_in_part<FontTable>(part, [](const FontTable&) { return true; })) {
            font_table_tags()[part] = t->Tag();
            return;
        }
    // A new part, or one saved before its table existed: the catalogue's first font.
    FontTable* t = OM_create<FontTable>(part);
    QVFONT_entry first;
    first.name = "blockfont";
    try {
        first.name = font_catalogue().front().name;
    } catch (const TRX::Error::Exception&) {
        // Without a catalogue the table holds the built-in name.
    }
    t->fonts.push_back(first);
    font_table_tags()[part] = t->Tag();
}

void font_observe(TAG_event_t event, tag_t tag, tag_t part) {
    if ((event == TAG_event_created || event == TAG_event_restored) && OM_cast<FontTable>(TAG_ask_pointer_of_tag(tag)))
        font_table_tags()[part] = tag;
}

constexpr int32_t kFontTableVersion = 1;

void font_write_table(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& t = static_cast<const FontTable&>(o);
    out.PutI32(kFontTableVersion);
    out.PutI32(static_cast<int32_t>(t.fonts.size()));
    for (const auto& f : t.fonts) {
        out.PutString(f.name);
        out.PutI32(f.type);
    }
}

std::unique_ptr<TRX::OM::Object> font_read_table(PART_STORE::Reader& in) {
    std::unique_ptr<FontTable> t(new FontTable);
    if (in.GetI32() != kFontTableVersion) throw std::runtime_error("unknown font table version");
    int32_t n = in.GetI32();
    if (n < 0 || n > QVFONT_max_fonts) throw std::runtime_error("font table count out of range");
    t->fonts.resize(static_cast<size_t>(n));
    for (auto& f : t->fonts) {
        f.name = in.GetString();
        f.type = in.GetI32();
        if (f.name.size() > static_cast<size_t>(QVFONT_name_max) ||
            (f.type != QVFONT_type_stroke && f.type != QVFONT_type_system))
            throw std::runtime_error("bad font table entry");
    }
    return t;
}

const bool font_table_registered = [] {
    PART_register_furniture_test([](const TRX::OM::Object& o) { return OM_cast<FontTable>(&o) != nullptr; });
    PART_register_populate_fn(font_populate);
    TAG__add_observer(font_observe, {TAG_event_bit(TAG_event_created) | TAG_event_bit(TAG_event_restored), {}});
    PART_STORE::RegisterClass("FontTable", font_write_table, font_read_table);
    return true;
}();

}  // namespace

tag_t QVFONT_ask_fte_tag_of_part(tag_t part) {
    if (part == 0) return 0;
    auto it = font_table_tags().find(part);
    if (it != font_table_tags().end()) {
        FontTable* t = OM_cast<FontTable>(TAG_ask_pointer_of_tag(it->second));
        if (t && t->OwningPart() == part) return it->second;
        font_table_tags().erase(it);
    }
    FontTable* t = OM_find_in_part<FontTable>(part, [](const FontTable&) { return true; });
    if (!t) return 0;
    font_table_tags()[part] = t->Tag();
    return t->Tag();
}

const std::vector<QVFONT_entry>& QVFONT_ask_fonts(tag_t table) { return font_table_of(table)->fonts; }

int QVFONT_ask_number_of_fonts(tag_t table) { return static_cast<int>(QVFONT_ask_fonts(table).size()); }

bool QVFONT_is_font(int font, tag_t table) {
    const FontTable* t = OM_cast<FontTable>(TAG_ask_pointer_of_tag(table));
    // A part without a table (none loaded yet) has the one font of a new part.
    const int count = t ? static_cast<int>(t->fonts.size()) : 1;
    return font >= 1 && font <= count;
}

const QVFONT_entry& QVFONT_ask_font(tag_t table, int font) {
    const FontTable* t = font_table_of(table);
    if (font < 1 || font > static_cast<int>(t->fonts.size()))
        ERROR_raise("font_table", __LINE__, QVFONT_ERR_bad_font, "font %d is not in the table", font);
    return t->fonts[static_cast<size_t>(font - 1)];
}

int QVFONT_add_font(const std::string& name, int type, tag_t table) {
    HOST__check_fault("QVFONT_add_font");
    FontTable* t = font_table_of(table);
    font_check_font(name, type);
    for (size_t i = 0; i < t->fonts.size(); ++i)
        if (t->fonts[i].name == name && t->fonts[i].type == type) return static_cast<int>(i) + 1;
    if (t->fonts.size() >= static_cast<size_t>(QVFONT_max_fonts))
        ERROR_raise("font_table", __LINE__, QVFONT_ERR_table_full, "the font table is full");
    OM_note_modify(t);
    t->fonts.push_back(QVFONT_entry{name, type});
    return static_cast<int>(t->fonts.size());
}

void QVFONT_replace_font(const std::string& name, int type, int font, tag_t table) {
    HOST__check_fault("QVFONT_replace_font");
    QVFONT_ask_font(table, font);
    font_check_font(name, type);
    FontTable* t = font_table_of(table);
    OM_note_modify(t);
    t->fonts[static_cast<size_t>(font - 1)] = QVFONT_entry{name, type};
}

QVFONT_font_header_s QVFONT_ask_font_header(int font, tag_t table) {
    const QVFONT_entry& e = QVFONT_ask_font(table, font);
    QVFONT_font_header_s h{};
    if (e.type != QVFONT_type_stroke) return h;
    const std::vector<FontCatalogueEntry> all = font_catalogue();
    if (const FontCatalogueEntry* c = font_catalogue_entry(all, e.name)) h = c->header;
    return h;
}

std::vector<std::string> QVFONT_ask_styles(const std::string& family) {
    HOST__check_fault("QVFONT_ask_styles");
    auto all = font_system_families(family);
    auto it = all.find(family);
    if (it == all.end()) return {};
    return std::vector<std::string>(it->second.begin(), it->second.end());
}
