// Interop parts' links and import-body features (see interop.h).
#include "host/zenta/interop.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "host/error/error.h"
#include "host/feat/boolean.h"
#include "host/feat/feat.h"
#include "host/feat/feat_internal.h"
#include "host/feat/feat_kinds.h"
#include "host/kernel/storage.h"
#include "host/part/part.h"
#include "host/part/part_store.h"
#include "host/reset.h"
#include "host/undo/under_mark.h"
#include "host/undo/undo.h"

namespace {

TRX::Part* interop_part(tag_t part) { return OM_cast<TRX::Part>(part ? TAG_ask_pointer_of_tag(part) : nullptr); }

// The link: "<kind><tab><text>" lines.
std::string interop_link_text(tag_t part) {
    TRX::Part* p = interop_part(part);
    const std::string* s = p ? p->Extra(INTEROP_link_extra) : nullptr;
    return s ? *s : std::string();
}

}  // namespace

std::string INTEROP_absolute(const char* file) {
    if (!file) return std::string();
    char buf[PATH_MAX];
    if (::realpath(file, buf)) return buf;
    return file;
}

bool INTEROP_is_interop_part(tag_t part) { return !interop_link_text(part).empty(); }

std::string INTEROP_ask_attribute(tag_t part, int kind) {
    std::istringstream in(interop_link_text(part));
    in.imbue(std::locale::classic());
    const std::string want = std::to_string(kind) + "\t";
    for (std::string line; std::getline(in, line);)
        if (line.compare(0, want.size(), want) == 0) return line.substr(want.size());
    return std::string();
}

void INTEROP_set_link(tag_t part, const std::string& file, const std::string& system) {
    TRX::Part* p = interop_part(part);
    if (!p) ERROR_raise("interop", __LINE__, FEAT_ERR_no_object, "%u is no loaded part", part);
    OM_note_modify(p);
    p->SetExtra(INTEROP_link_extra, "3\t" + file + "\n1\t" + system + "\n");
}

void INTEROP_remove_link(tag_t part) {
    TRX::Part* p = interop_part(part);
    if (!p || !p->Extra(INTEROP_link_extra)) return;
    OM_note_modify(p);
    p->SetExtra(INTEROP_link_extra, "");
}

std::string INTEROP_checked_file(const char* filespec) {
    std::string name = filespec ? filespec : "";
    for (char& c : name)
        if (c == '\\') c = '/';
    struct stat st {};
    if (name.empty() || ::stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        ERROR_raise("interop", __LINE__, INTEROP_ERR_no_file, "Part file %s does not exist", name.c_str());
    if (st.st_size > INTEROP_max_file_bytes)
        ERROR_raise("interop", __LINE__, INTEROP_ERR_too_large, "The file %s is too large to read", name.c_str());
    return INTEROP_absolute(name.c_str());
}

// --- Import-body features -----------------------------------------------------------------

namespace {

// The kind's data: the file's absolute name and the solid last read.
struct ImportBodyData : TRX::FeatureData {
    std::string file;
    KN::Body solid;
};

const ImportBodyData* import_data_of(const FEAT_record& f) {
    return f.type == IMPORT_body_feature_type ? dynamic_cast<const ImportBodyData*>(f.data.get()) : nullptr;
}

void import_write(const TRX::FeatureData& data, PART_STORE::Writer& out) {
    const auto& d = static_cast<const ImportBodyData&>(data);
    out.PutString(d.file);
    out.PutString(KN::write_body(d.solid));
}

TRX::FeatureDataPtr import_read(PART_STORE::Reader& in, int version) {
    if (version != 1) return nullptr;
    auto d = std::make_shared<ImportBodyData>();
    d->file = in.GetString();
    d->solid = KN::read_body(in.GetString());
    return d;
}

// The solid a feature holds, named by the feature ("<prefix>:face <n>" in
// the order the file gives).
KN::Result import_build(const FEAT_record& f, const std::vector<double>&, const KN::Options&) {
    const ImportBodyData* d = import_data_of(f);
    if (!d || d->solid.IsNull()) ERROR_raise("interop", __LINE__, FEAT_ERR_no_kernel_body, "no solid");
    const double identity[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};
    KN::Result r = KN::transformed(d->solid, identity);
    const int n = KN::face_count(r.body);
    for (int i = 0; i < n; ++i) r.labels.push_back("face " + std::to_string(i + 1));
    return r;
}

const bool import_registered = [] {
    FeatureKind k;
    k.type = IMPORT_body_feature_type;
    k.data_version = 1;
    k.output = feature_output_tool;
    k.build = import_build;
    k.write = import_write;
    k.read = import_read;
    FEAT_register_kind(k);
    return true;
}();

// The first solid of a transmit file (checked first); raises when it has
// none or cannot be read.
KN::Body import_read_solid(const std::string& file) {
    std::vector<KN::Body> bodies;
    const KN::TransmitRead rc = KN::read_transmit_file(file, &bodies);
    if (rc != KN::transmit_ok || bodies.empty())
        ERROR_raise("interop", __LINE__, INTEROP_ERR_unreadable, "The file %s holds no solid that can be read (%d)",
                    file.c_str(), static_cast<int>(rc));
    return bodies[0];
}

void import_set(FEAT_record* f, const std::string& file, const KN::Body& solid) {
    auto d = std::make_shared<ImportBodyData>();
    d->file = file;
    d->solid = solid;
    FEAT_set_feature_data(f, std::move(d));
}

// Makes the body a stored-shape body: the feature goes, the body keeps its
// solid and names, and gets a stored-shape feature.
void import_unlink(FEAT_record* f) {
    const tag_t body = f->body;
    const tag_t part = f->OwningPart();
    UNDO_run_under_invisible_mark([&] {
        TRX::SolidBody* b = FEAT__body_of(body);
        KN::Body shape;
        KN::NameTable names;
        if (b) shape = b->shape, names = b->names;
        OM_delete_object(f->Tag());
        if (b && TAG_ask_pointer_of_tag(body)) {
            OM_note_modify(b);
            b->shape = shape;
            b->names = names;
            int error = 0;
            ui_add_cmod_data(body, &error);
            if (error) ERROR_raise("interop", __LINE__, error, "the body cannot be kept");
        }
        FEAT_rebuild_part(part);
    });
}

}  // namespace

int IMPORT_body_create(const char* file, FEAT_record** record) {
    *record = nullptr;
    try {
        const std::string name = INTEROP_checked_file(file);
        const KN::Body solid = import_read_solid(name);
        const tag_t part = CM__ask_current_part_ptr();
        UNDO_run_under_invisible_mark([&] {
            auto d = std::make_shared<ImportBodyData>();
            d->file = name;
            d->solid = solid;
            *record = FEAT_create_body_feature(part, IMPORT_body_feature_type, std::move(d));
        });
        return 0;
    } catch (const TRX::Error::Exception& e) {
        *record = nullptr;
        return e.askCode();
    }
}

bool IMPORT_body_is_import_body_frec(const FEAT_record* record) { return record && import_data_of(*record); }

std::string IMPORT_body_ask_file(const FEAT_record* record) {
    const ImportBodyData* d = record ? import_data_of(*record) : nullptr;
    return d ? d->file : std::string();
}

void IMPORT_body_edit_import_body_frec(FEAT_record* record, int option, const char* filespec) {
    const ImportBodyData* d = record ? import_data_of(*record) : nullptr;
    if (!d) ERROR_raise("interop", __LINE__, INTEROP_ERR_not_import, "not an import-body feature");
    switch (option) {
        case IMPORT_body_frec_update_link: {
            if (filespec)
                ERROR_raise("interop", __LINE__, 1105044,
                            "Unexpected filespec %s for the IMPORT_body_frec_update_link option", filespec);
            const std::string file = INTEROP_checked_file(d->file.c_str());
            import_set(record, file, import_read_solid(file));
            break;
        }
        case IMPORT_body_frec_redefine_link: {
            if (!filespec)
                ERROR_raise("interop", __LINE__, 1105045,
                            "NULL filespec not allowed for the IMPORT_body_frec_redefine_link option");
            const std::string file = INTEROP_checked_file(filespec);
            import_set(record, file, import_read_solid(file));
            break;
        }
        case IMPORT_body_frec_unlink: import_unlink(record); return;
        default: ERROR_raise("interop", __LINE__, 1105046, "Invalid input option - %d", option);
    }
}

void IMPORT_body_edit_import_body_frecs(int option) {
    if (option != IMPORT_body_frec_update_link && option != IMPORT_body_frec_unlink)
        ERROR_raise("interop", __LINE__, 1105046, "Invalid input option - %d", option);
    std::vector<tag_t> features;
    for (FEAT_record* f : FEAT_ask_features(CM__ask_current_part_ptr()))
        if (import_data_of(*f)) features.push_back(f->Tag());
    for (tag_t t : features)
        if (FEAT_record* f = CM_ask_object_of_eid(t)) IMPORT_body_edit_import_body_frec(f, option, nullptr);
}

namespace {
struct InteropPrefs {
    int substitute_action = 0;
    bool ignore_identical = true;
};
InteropPrefs& interop_prefs() {
    static InteropPrefs p;
    return p;
}
const HOST_reset_registration interop_reset{
    {"interop preferences", HOST_RESET_service, nullptr, [] { interop_prefs() = InteropPrefs(); }}};
}  // namespace

int ASSY_ask_substitute_action() { return interop_prefs().substitute_action; }
bool JAX_KZPORTICO_PREFS_get_ignore_update_of_identical_versions() { return interop_prefs().ignore_identical; }
void HOST_TEST_interop_set_preferences(int substitute_action, bool ignore_identical) {
    interop_prefs().substitute_action = substitute_action;
    interop_prefs().ignore_identical = ignore_identical;
}
