// Patterns: the pattern objects, the part's pattern settings (the extra
// "patterns" on the part object) and the pattern record with its list.
#include "host/assy/pattern.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/assy/assy.h"
#include "host/curve/curve.h"
#include "host/error/error.h"
#include "host/math/math.h"
#include "host/part/part.h"
#include "host/part/part_codes.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"

namespace {

// The part's settings: archiving, shading and the three default flags.
struct PatternSettings {
    int archiving = 1;
    int shading = 0;
    int defaults[3] = {0, 0, 0};
};

const char* const kPatternSettingsKey = "patterns";

TRX::OM::Object* pattern_work_part_object() {
    tag_t part = CONTEXT_ask_work_part();
    TRX::OM::Object* object = part ? TAG_ask_pointer_of_tag(part) : nullptr;
    if (!object) ERROR_raise("pattern", __LINE__, PART_ERR_invalid_part, "no work part");
    return object;
}

PatternSettings pattern_settings_of(const TRX::OM::Object& part) {
    PatternSettings s;
    const std::string* bytes = part.Extra(kPatternSettingsKey);
    if (!bytes) return s;
    PART_STORE::Reader in(bytes->data(), bytes->size());
    s.archiving = in.GetI32();
    s.shading = in.GetI32();
    for (int& d : s.defaults) d = in.GetI32();
    return s;
}

void pattern_store_settings(TRX::OM::Object* part, const PatternSettings& s) {
    PART_STORE::Writer out(0);
    out.PutI32(s.archiving);
    out.PutI32(s.shading);
    for (int d : s.defaults) out.PutI32(d);
    OM_note_modify(part);
    part->SetExtra(kPatternSettingsKey, out.Bytes());
}

ASSY::Pattern* pattern_of(tag_t tag) {
    auto* p = OM_cast<ASSY::Pattern>(TAG_ask_pointer_of_tag(tag));
    if (!p) ERROR_raise("pattern", __LINE__, OM_ERR_bad_object, "tag %u is not a pattern", tag);
    return p;
}

std::string pattern_counted_text(const int32_t* cmsg) {
    if (!cmsg || *cmsg < 0) return {};
    return std::string(reinterpret_cast<const char*>(cmsg + 1), static_cast<size_t>(*cmsg));
}

bool pattern_finite(const double* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// A regular file of that name (as given, or beside the work part's file).
bool pattern_part_found(const std::string& name) {
    struct stat st;
    if (::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return true;
    if (name.empty() || name[0] == '/') return false;
    auto* part = OM_cast<TRX::Part>(TAG_ask_pointer_of_tag(CONTEXT_ask_work_part()));
    if (!part || part->file_name.empty()) return false;
    std::string dir = part->file_name.substr(0, part->file_name.rfind('/') + 1);
    return ::stat((dir + name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<tag_t> pattern_list_of(tag_t part) {
    return part ? OM_ask_part_objects_of_class(part, ASSY::Pattern::ThisClassId()) : std::vector<tag_t>{};
}

patern_s pattern_record{};

void pattern_reset() { pattern_record = patern_s{}; }
const HOST_reset_registration pattern_reset_registration{{"patterns", HOST_RESET_service, nullptr, pattern_reset}};

// --- Part files ---------------------------------------------------------------
void write_pattern(const TRX::OM::Object& o, PART_STORE::Writer& out) {
    const auto& p = static_cast<const ASSY::Pattern&>(o);
    out.PutString(p.part_name);
    out.PutString(p.pattern_name);
    for (double v : p.matrix) out.PutF64(v);
    for (double v : p.origin) out.PutF64(v);
    out.PutF64(p.scale);
    out.PutI32(p.mode);
    out.PutI32(p.flags);
}

std::unique_ptr<TRX::OM::Object> read_pattern(PART_STORE::Reader& in) {
    std::unique_ptr<ASSY::Pattern> p(new ASSY::Pattern);
    p->part_name = in.GetString();
    p->pattern_name = in.GetString();
    for (double& v : p->matrix) v = in.GetF64();
    for (double& v : p->origin) v = in.GetF64();
    p->scale = in.GetF64();
    p->mode = in.GetI32();
    p->flags = in.GetI32();
    return p;
}

const bool pattern_store_registered = [] {
    PART_STORE::RegisterClass("Pattern", write_pattern, read_pattern, nullptr);
    return true;
}();

}  // namespace

bool PAT_is_pattern(tag_t tag) { return OM_cast<ASSY::Pattern>(TAG_ask_pointer_of_tag(tag)) != nullptr; }

void uu333(const int* length, const char* name, const int* /*option*/, int* new_length) {
    *new_length = 0;
    if (!length || !name || *length <= 0) return;
    int n = *length;
    while (n > 0 && name[n - 1] == ' ') --n;
    if (n == 0 || n > PAT_name_max) return;
    for (int i = 0; i < n; ++i)
        if (name[i] <= ' ' || name[i] > '~') return;
    *new_length = n;
}

void h750(const double matrix[9], int* ok) { *ok = matrix && MTX3_is_rotation(matrix) ? 1 : 0; }

bool mbtts(int word, int bit) { return bit >= 1 && bit <= 32 && (static_cast<uint32_t>(word) >> (bit - 1)) & 1u; }
int mbtst(int word, int bit) {
    if (bit < 1 || bit > 32) return word;
    return static_cast<int>(static_cast<uint32_t>(word) | (1u << (bit - 1)));
}

void pat211(const int32_t* part_name, const int32_t* pattern_name, const double* scale, const double matrix[9],
            const double origin[3], const int* mode, tag_t* tag, int* status) {
    HOST__check_fault("pat211");
    *status = 0;
    const std::string part = pattern_counted_text(part_name);
    const std::string name = pattern_counted_text(pattern_name);
    int name_length = static_cast<int>(name.size()), kept = 0, option = 0;
    uu333(&name_length, name.c_str(), &option, &kept);
    int ok = 0;
    if (matrix) h750(matrix, &ok);
    if (part.empty() || part.size() > static_cast<size_t>(PAT_part_name_max) ||
        part.find('\0') != std::string::npos || kept == 0 || !scale || !std::isfinite(*scale) || !(*scale > 0) ||
        !mode || *mode < PAT_mode_min || *mode > PAT_mode_max) {
        *status = ERROR_bad_argument_code;
        return;
    }
    if (!ok || !origin || !pattern_finite(origin, 3)) {
        *status = ASSY_ERR_bad_placement;
        return;
    }
    ASSY::Pattern* p = nullptr;
    if (*tag != 0) {
        p = OM_cast<ASSY::Pattern>(TAG_ask_pointer_of_tag(*tag));
        if (!p) {
            *status = OM_ERR_bad_object;
            return;
        }
        OM_note_modify(p);
    } else {
        tag_t work = CONTEXT_ask_work_part();
        if (!work) {
            *status = PART_ERR_invalid_part;
            return;
        }
        const PatternSettings s = pattern_settings_of(*TAG_ask_pointer_of_tag(work));
        p = OM_create<ASSY::Pattern>(work);
        for (int i = 0; i < 3; ++i)
            if (s.defaults[i]) p->flags = mbtst(p->flags, i + 1);
    }
    p->part_name = part;
    p->pattern_name = name.substr(0, static_cast<size_t>(kept));
    std::memcpy(p->matrix, matrix, sizeof p->matrix);
    std::memcpy(p->origin, origin, sizeof p->origin);
    p->scale = *scale;
    p->mode = *mode;
    *tag = p->Tag();
}

void PAT_read_data(tag_t pattern, char* name, char* part_name, char* flag_byte, int* value, int* status2,
                   double reals[13]) {
    const ASSY::Pattern* p = pattern_of(pattern);
    std::snprintf(name, PAT_name_max + 1, "%s", p->pattern_name.c_str());
    std::snprintf(part_name, PAT_part_name_max + 1, "%s", p->part_name.c_str());
    *flag_byte = p->mode == 1 ? 1 : 0;
    *value = p->flags;
    *status2 = RTENV_ask_qvmanager_active() || pattern_part_found(p->part_name) ? 0 : 1;
    std::memcpy(reals, p->matrix, sizeof p->matrix);
    std::memcpy(reals + 9, p->origin, sizeof p->origin);
    reals[12] = p->scale;
}

void es1012(tag_t pattern, int* flags) { *flags = pattern_of(pattern)->flags; }

void es1022(tag_t pattern, int flags) {
    ASSY::Pattern* p = pattern_of(pattern);
    OM_note_modify(p);
    p->flags = flags;
}

void PAT_ask_flags(tag_t pattern, int flags[3]) {
    int word = 0;
    es1012(pattern, &word);
    for (int i = 0; i < 3; ++i) flags[i] = mbtts(word, i + 1) ? 1 : 0;
}

void PAT_set_flags(tag_t pattern, const bool on[3]) {
    int word = 0;
    for (int i = 0; i < 3; ++i)
        if (on[i]) word = mbtst(word, i + 1);
    es1022(pattern, word);
}

void es1014(tag_t entry, int* length, char* buffer) {
    const ASSY::Pattern* p = pattern_of(entry);
    const size_t n = std::min<size_t>(p->pattern_name.size(), 260);
    std::memcpy(buffer, p->pattern_name.data(), n);
    *length = static_cast<int>(n);
}

tag_t es1001(const double point[3]) {
    pattern_work_part_object();
    if (!point || !pattern_finite(point, 3))
        ERROR_raise("pattern", __LINE__, ERROR_bad_argument_code, "a pattern point needs three finite values");
    return ES_create_point(point);
}

patern_s* PAT_ask_patern() {
    tag_t work = CONTEXT_ask_work_part();
    TRX::OM::Object* part = work ? TAG_ask_pointer_of_tag(work) : nullptr;
    const PatternSettings s = part ? pattern_settings_of(*part) : PatternSettings{};
    for (int i = 0; i < 3; ++i) pattern_record.default_flags[i] = s.defaults[i];
    pattern_record.count = static_cast<int>(pattern_list_of(work).size());
    if (pattern_record.list.part != work) pattern_record.list = PAT_list_s{work, {}, 0, 0};
    return &pattern_record;
}

void PAT_set_default_flags(const int flags[3]) {
    TRX::OM::Object* part = pattern_work_part_object();
    PatternSettings s = pattern_settings_of(*part);
    for (int i = 0; i < 3; ++i) s.defaults[i] = flags[i];
    pattern_store_settings(part, s);
}

void wf243(PAT_list_s* list) {
    list->entries = pattern_list_of(list->part);
    list->next = 0;
    list->taken = 0;
}

void wf215(PAT_list_s* list, tag_t* entry) {
    *entry = 0;
    while (list->next >= 0 && static_cast<size_t>(list->next) < list->entries.size()) {
        tag_t t = list->entries[static_cast<size_t>(list->next++)];
        if (PAT_is_pattern(t)) {  // one deleted since the rewind is passed over
            *entry = t;
            list->taken = list->next;
            return;
        }
    }
}

void wf212(const PAT_list_s* list, int* position) { *position = list->taken; }

int pat010() { return pattern_settings_of(*pattern_work_part_object()).archiving; }
int pat020() { return pattern_settings_of(*pattern_work_part_object()).shading; }

void pat011(int on) {
    TRX::OM::Object* part = pattern_work_part_object();
    PatternSettings s = pattern_settings_of(*part);
    s.archiving = on ? 1 : 0;
    pattern_store_settings(part, s);
}

void pat021(int on) {
    TRX::OM::Object* part = pattern_work_part_object();
    PatternSettings s = pattern_settings_of(*part);
    s.shading = on ? 1 : 0;
    pattern_store_settings(part, s);
}
