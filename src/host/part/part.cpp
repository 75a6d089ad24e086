// The host's part layer: loaded parts, display and work part, opening,
// creating, saving and closing part files.
#include "host/part/part.h"
#include "host/part/unjournalled.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "host/assy/assy.h"
#include "host/display/view_store.h"
#include "host/error/error.h"
#include "host/fs/fm.h"
#include "host/om/tag_events.h"
#include "host/part/part_cdp.h"
#include "host/part/part_index.h"
#include "host/part/part_events.h"
#include "host/part/part_internal.h"
#include "host/part/part_store.h"
#include "host/pdm/pdm.h"
#include "host/pdm/pdm_db.h"
#include "host/reset.h"
#include "host/rtenv/rtenv.h"
#include "host/part/part_export.h"
#include "host/sm/sm.h"

using TRX::Part;

namespace {

// The persistent id of a part object: the first of its part.
constexpr uint64_t kPartPid = 1;

struct PartLayer {
    std::vector<tag_t> order;  // parts in the order they were loaded (some may be gone)
    tag_t display = 0;
    tag_t work = 0;
    // The display and work parts before each change of the display part,
    // latest last: undo of a part's creation or opening goes back to them.
    std::vector<std::pair<tag_t, tag_t>> earlier;
    PROM_load_fail_fn_t load_fail_fn = nullptr;
    // Parts made new whose file has not been written yet, with the name they
    // were made with: the first save under it never replaces a file.  Kept
    // here, not in the part, so that an undo past that save leaves it done.
    std::unordered_map<tag_t, std::string> unwritten;
    // Loaded parts whose content may not be exported: the property
    // "export_restricted" of their files (PART_SIL_allowed_access_check).
    std::unordered_set<tag_t> export_restricted;
    // The save history of each loaded part, oldest first: read with the part,
    // a row added by each save.  Kept here for the same reason.
    std::unordered_map<tag_t, PART_STORE::History> history;
    // The state the display and work parts were last settled in: the store's
    // change count and the two parts.  Parts go only through a change of
    // the store, so while neither moved there is nothing to settle.
    uint64_t settled_changes = 0;
    tag_t settled_display = 0, settled_work = 0;
    bool settled = false;
    // The loaded parts by the absolute names and by the device and inode of
    // the files they have had: a load finds a loaded file without walking
    // every part.  Entries are added when a part is loaded or made, saved,
    // renamed or given back by undo, and never trusted: a candidate counts
    // only when it is loaded and its file is the one asked for now.
    // The parts of `order`, each with its place in the load order (a count
    // that only grows, so sorting by it gives the order of `order`).
    std::unordered_map<tag_t, uint64_t> ordered;
    uint64_t places = 0;
    // A part of `order` was deleted (undo took it away) since `order` was
    // last rid of such parts.
    bool order_dirty = false;
    std::unordered_map<std::string, std::vector<tag_t>> by_name;
    std::map<std::pair<uint64_t, uint64_t>, std::vector<tag_t>> by_file;
    // Counts the parts entering and leaving the loaded parts and their names
    // entering the index.
    uint64_t loaded_serial = 0;
};
PartLayer& layer() {
    static auto& l = *new PartLayer;
    return l;
}

Part* live_part(tag_t tag) {
    TRX::OM::Object* o = tag ? TAG_ask_pointer_of_tag(tag) : nullptr;
    if (!o || !TRX::OM::IsSubClass(o->GetClassId(), Part::ThisClassId())) return nullptr;
    return static_cast<Part*>(o);
}

// The loaded parts, in load order.  Parts that undo took away are dropped;
// the store tells of each such deletion, so while none was told since the
// last look the order stands as it is (walks that ask for each part by its
// index stay linear, and a change of the store elsewhere costs nothing).
const std::vector<tag_t>& loaded_parts() {
    auto& l = layer();
    if (!l.order_dirty) return l.order;
    l.order_dirty = false;
    l.order.erase(std::remove_if(l.order.begin(), l.order.end(),
                                 [&](tag_t t) {
                                     if (live_part(t)) return false;
                                     ++l.loaded_serial;
                                     l.ordered.erase(t);
                                     return true;
                                 }),
                  l.order.end());
    return l.order;
}

void add_to_index(std::vector<tag_t>& list, tag_t t) {
    if (std::find(list.begin(), list.end(), t) == list.end()) list.push_back(t);
}
// Notes the part's file as it is now in the index (its name; its device and
// inode when the file is there).
void index_part(tag_t tag) {
    const Part* p = live_part(tag);
    if (!p) return;
    auto& l = layer();
    ++l.loaded_serial;
    add_to_index(l.by_name[p->file_name], tag);
    struct stat st;
    if (::stat(p->file_name.c_str(), &st) == 0)
        add_to_index(l.by_file[{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)}], tag);
}
// A part enters the load order.
void add_loaded(tag_t tag) {
    layer().order.push_back(tag);
    layer().ordered[tag] = ++layer().places;
    index_part(tag);
}
// A candidate of the index when it is loaded; the dead ones are dropped.
Part* index_candidate(std::vector<tag_t>& list, size_t* i) {
    const tag_t t = list[*i];
    Part* p = live_part(t);
    if (!p && !layer().ordered.count(t)) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(*i));
        return nullptr;
    }
    ++*i;
    return p && layer().ordered.count(t) ? p : nullptr;
}

// The loaded part of exactly this name (no look at the file).
Part* part_named(const std::string& file) {
    auto& l = layer();
    auto it = l.by_name.find(file);
    if (it == l.by_name.end()) return nullptr;
    for (size_t i = 0; i < it->second.size();)
        if (Part* p = index_candidate(it->second, &i); p && p->file_name == file) return p;
    return nullptr;
}

// The loaded part of a file: by name, or, when the file exists, by device
// and inode, so that a link or another name of a loaded file finds its part.
Part* part_of_absolute_file(const std::string& absolute) {
    auto& l = layer();
    if (Part* p = part_named(absolute)) return p;
    struct stat want, st;
    if (::stat(absolute.c_str(), &want) != 0) return nullptr;
    auto it = l.by_file.find({static_cast<uint64_t>(want.st_dev), static_cast<uint64_t>(want.st_ino)});
    if (it == l.by_file.end()) return nullptr;
    for (size_t i = 0; i < it->second.size();)
        if (Part* p = index_candidate(it->second, &i);
            p && ::stat(p->file_name.c_str(), &st) == 0 && st.st_dev == want.st_dev && st.st_ino == want.st_ino)
            return p;
    return nullptr;
}

// Undo gives a part object back (an earlier name, a part brought back):
// its file as it is now goes into the index.
void index_restored_part(TAG_event_t event, tag_t tag, tag_t part) {
    if (event == TAG_event_restored && tag == part && layer().ordered.count(tag)) index_part(tag);
}
// Undo takes a part object away: the loaded parts are rid of it at the next look.
void note_part_deleted(TAG_event_t, tag_t tag, tag_t) {
    if (layer().ordered.count(tag)) layer().order_dirty = true;
}
const bool part_index_observing =
    (TAG__add_observer(index_restored_part, {TAG_event_bit(TAG_event_restored), {}}),
     TAG__add_observer(note_part_deleted, {TAG_event_bit(TAG_event_deleted), {}}), true);

std::vector<PART_populate_fn_t>& populate_fns() {
    static auto& fns = *new std::vector<PART_populate_fn_t>;
    return fns;
}
void part_populate(tag_t part, bool is_new) {
    for (PART_populate_fn_t fn : populate_fns()) fn(part, is_new);
}
std::vector<PART_furniture_test_t>& furniture_tests() {
    static auto& tests = *new std::vector<PART_furniture_test_t>;
    return tests;
}

// Every change of the work part goes through here.
void set_work(tag_t part) {
    tag_t old = layer().work;
    layer().work = part;
    if (old == part) return;
    ASSY__work_part_changed(old, part);
    CONTEXT__work_part_changed(old, part);  // the context's work-part routines
}
void parts_left(std::vector<std::string>* out) {
    for (tag_t t : loaded_parts()) out->push_back("part loaded: " + live_part(t)->file_name);
}
// The parts' objects go with the object store.
void reset_layer() { layer() = PartLayer(); }
const HOST_reset_registration part_registration{{"parts", HOST_RESET_parts, parts_left, reset_layer}};

void make_display(tag_t part) {
    auto& l = layer();
    auto& e = l.earlier;
    e.erase(std::remove_if(e.begin(), e.end(), [](const std::pair<tag_t, tag_t>& d) { return !live_part(d.first); }),
            e.end());
    if (live_part(l.display) && l.display != part && (e.empty() || e.back() != std::make_pair(l.display, l.work)))
        e.emplace_back(l.display, l.work);
    l.display = part;
    set_work(part);
    if (Part* p = live_part(part)) PART__note_displayed(p->file_name);
}

// After undo took the display part away: the display and work part before
// it, where still loaded, else the first loaded part (as closing does); a
// work part still loaded stays.  No display part, when set so, stays so.
void settle_display_now();
void settle_display() {
    auto& l = layer();
    const uint64_t now = OM_ask_change_count();
    if (l.settled && l.settled_changes == now && l.settled_display == l.display && l.settled_work == l.work) return;
    settle_display_now();
    l.settled = true;
    l.settled_changes = OM_ask_change_count();
    l.settled_display = l.display;
    l.settled_work = l.work;
}
void settle_display_now() {
    auto& l = layer();
    if (l.display == 0 || live_part(l.display)) {
        if (!live_part(l.work)) set_work(l.display);
        return;
    }
    tag_t work = 0;
    l.display = 0;
    while (!l.earlier.empty() && !l.display) {
        auto d = l.earlier.back();
        l.earlier.pop_back();
        if (!live_part(d.first)) continue;
        l.display = d.first;
        work = live_part(d.second) ? d.second : d.first;
    }
    if (!l.display) {
        auto rest = loaded_parts();
        l.display = work = rest.empty() ? 0 : rest.front();
    }
    if (!live_part(l.work)) set_work(work);
}

std::string new_uid() {
    static uint64_t counter = 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%08x%08x-%llx", static_cast<unsigned>(::getpid()),
                  static_cast<unsigned>(::time(nullptr)), static_cast<unsigned long long>(++counter));
    return buf;
}

PART_STORE::Properties properties_of(const Part& p) {
    PART_STORE::Properties props;
    props["units"] = std::to_string(p.units);
    props["customer_area"] = p.customer_area;
    props["description"] = p.description;
    props["status"] = std::to_string(p.status);
    props["enforce_piece_part"] = p.enforce_piece_part ? "1" : "0";
    props["compress_when_saved"] = p.compression.compress_when_saved ? "1" : "0";
    props["compress_features"] = p.compression.compress_features ? "1" : "0";
    props["compress_facets"] = p.compression.compress_facets ? "1" : "0";
    props["uid"] = p.uid;
    props["export_restricted"] = layer().export_restricted.count(p.Tag()) ? "1" : "0";
    return props;
}

// Reads an integer property; false when it is missing or not a number.
bool int_prop(const PART_STORE::Properties& props, const char* key, long lo, long hi, int* out) {
    auto it = props.find(key);
    if (it == props.end() || it->second.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(it->second.c_str(), &end, 10);
    if (*end != '\0' || v < lo || v > hi) return false;
    *out = static_cast<int>(v);
    return true;
}

// Fills a new part from the properties of its file; false when they are not
// those of a part.
bool apply_properties(Part& p, const PART_STORE::Properties& props) {
    int units, status, flag;
    if (!int_prop(props, "units", 0, 1, &units)) return false;
    if (!int_prop(props, "status", INT_MIN, INT_MAX, &status)) return false;
    p.units = units;
    p.status = status;
    auto text = [&](const char* key) {
        auto it = props.find(key);
        return it == props.end() ? std::string() : it->second;
    };
    p.customer_area = text("customer_area");
    p.uid = text("uid");
    p.description = text("description");
    p.enforce_piece_part = int_prop(props, "enforce_piece_part", 0, 1, &flag) && flag;
    p.compression.compress_when_saved = int_prop(props, "compress_when_saved", 0, 1, &flag) && flag;
    p.compression.compress_features = int_prop(props, "compress_features", 0, 1, &flag) && flag;
    p.compression.compress_facets = int_prop(props, "compress_facets", 0, 1, &flag) && flag;
    return true;
}

std::vector<PART_pre_save_fn_t>& part_pre_save_fns() {
    static auto& fns = *new std::vector<PART_pre_save_fn_t>;
    return fns;
}
std::vector<PART_close_fn_t>& part_close_fns() {
    static auto& fns = *new std::vector<PART_close_fn_t>;
    return fns;
}

// Writes a part to `path`; 0 or a code for the caller (file-layer failures
// as 1020001 and above).
int save_part_to(Part* p, const std::string& path) {
    if (p->read_only && path == p->file_name) return PART_ERR_read_only;
    for (PART_pre_save_fn_t fn : part_pre_save_fns()) {
        try {
            fn(p->Tag());
        } catch (const TRX::Error::Exception& e) {
            return e.askCode();
        }
    }
    // Every save writes the part's next version.
    int64_t version = static_cast<int64_t>(OM_ask_part_version(p->Tag())) + 1;
    if (version > PART_STORE::kMaxPartVersion) {
        ERROR_note("part", __LINE__, "%s has reached the last part version", p->file_name.c_str());
        return CFI_code_base_part - CFI_write_error;
    }
    PART_STORE::Properties props = properties_of(*p);
    props["version"] = std::to_string(version);
    // A new part's name was free when it was made; another program may have
    // written a file of that name since (two programs making the same
    // managed part), which stays theirs: 1020003.
    PART_STORE::SaveEdits edits;
    auto made = layer().unwritten.find(p->Tag());
    edits.no_replace = made != layer().unwritten.end() && made->second == path;
    // A save over the part's own file replaces only the file it was read
    // from or last written to: when another program has saved it since,
    // this save would drop that program's change and its history row
    // (1020026; the part stays loaded and modified).
    PART_STORE::FileStamp known;
    if (p->on_disk && path == p->file_name && p->file_size >= 0) {
        known.exists = true;
        known.device = p->file_device;
        known.inode = p->file_inode;
        known.size = p->file_size;
        known.mtime_ns = p->file_mtime_ns;
        edits.unchanged = &known;
    }
    PART_STORE::History history = layer().history[p->Tag()];
    history.push_back(PART__history_row(PART_STORE::SaveTarget(path), static_cast<int>(version)));
    edits.history = &history;
    int rc = PART_STORE::Save(p->Tag(), props, path, edits);
    if (rc < 0) return CFI_code_base_part - rc;
    if (rc != 0) return rc;
    layer().history[p->Tag()] = std::move(history);
    OM_set_part_version(p->Tag(), static_cast<int>(version));
    if (RTENV_ask_qvmanager_active()) PDM_DB__part_saved(p->Tag(), path);
    return 0;
}

}  // namespace

void PART_register_pre_save_fn(PART_pre_save_fn_t fn) { part_pre_save_fns().push_back(fn); }
void PART_register_close_fn(PART_close_fn_t fn) {
    if (fn) part_close_fns().push_back(fn);
}

int PART__save_copy(tag_t part, const std::string& path, const std::string& uid, const PART_STORE::SaveEdits& edits) {
    Part* p = PART__part_of_tag(part);
    int64_t version = static_cast<int64_t>(OM_ask_part_version(p->Tag())) + 1;
    if (version > PART_STORE::kMaxPartVersion) return CFI_code_base_part - CFI_write_error;
    PART_STORE::Properties props = properties_of(*p);
    props["version"] = std::to_string(version);
    props["uid"] = uid;
    PART_STORE::SaveEdits copy = edits;
    copy.no_replace = true;
    int rc = PART_STORE::Save(p->Tag(), props, path, copy);
    return PART__code_of(rc);
}

std::string PART__new_uid() { return new_uid(); }

PART_STORE::HistoryRow PART__history_row(const std::string& file, int version) {
    PART_STORE::HistoryRow row;
    char buf[256] = "";
    if (const struct passwd* pw = ::getpwuid(::geteuid())) row.login = pw->pw_name;
    if (row.login.empty()) row.login = std::to_string(::geteuid());
    if (::gethostname(buf, sizeof buf - 1) == 0) row.machine = buf;
    row.file = file;
    row.version = version;
    int32_t date_time[2] = {0, 0};
    FM_date_time_of(static_cast<long long>(std::time(nullptr)), date_time);
    row.date = date_time[0];
    row.seconds = date_time[1];
    return row;
}

const PART_STORE::History& PART__history(tag_t part) {
    static const auto& none = *new PART_STORE::History;
    auto it = layer().history.find(part);
    return it == layer().history.end() ? none : it->second;
}

int PART__copy_part_file(const std::string& source, const std::string& target,
                         const std::function<void(tag_t)>& saved) {
    tag_t loaded = PART_ask_part_of_filename(source.c_str());
    bool ours = false;
    if (loaded == 0) {
        ZY_PART_load_status_s status;
        PART_init_load_status(&status);
        int rc = PART__load_component_file(source.c_str(), &loaded, &status);
        PART_free_load_status(&status);
        if (rc != 0) return rc < 0 ? CFI_code_base_part - rc : rc;
        ours = true;
    }
    int rc = 0;
    try {
        rc = PART__save_copy(loaded, target, new_uid(), PART_STORE::SaveEdits{});
        if (rc == 0 && saved) saved(loaded);
    } catch (...) {
        if (ours) base_Part_Close(loaded, 0, 0);
        throw;
    }
    if (ours) base_Part_Close(loaded, 0, 0);
    return rc;
}

namespace {

void note_saved(Part* p) {
    PART__stamp_file(p);
    index_part(p->Tag());  // a saved file is a new file (a new inode)
    p->modified_flag = false;
    p->saved_changes = OM_ask_part_change_count(p->Tag());
    p->on_disk = true;
    layer().unwritten.erase(p->Tag());
    PART__check_modified_state(p->Tag());
}

// Opens a part file: 0 and the part's tag, or a failure code (negative for
// the file layer) with an entry in the record.
// Objects of a file opened without part of their data (a body whose
// geometry the kernel refused): the log names each, the load status lists
// the file once with the first one's code.
void report_unread(const char* file, const std::vector<PART_STORE::UnreadObject>& unread,
                   ZY_PART_load_status_s* status) {
    for (const PART_STORE::UnreadObject& u : unread)
        ERROR_note("part", __LINE__, "part file %s: object %llu (%s) could not be read, kept without it: %s\n", file,
                   static_cast<unsigned long long>(u.pid), u.class_name.c_str(), u.reason.c_str());
    if (!unread.empty() && status) PART__append_load_status(status, file, unread.front().code);
}

int open_part(const char* name, tag_t* out, ZY_PART_load_status_s* status, bool display = true,
              bool reuse_loaded = false) {
    *out = 0;
    std::string absolute;
    int rc = PART__find_file_name(name, &absolute);
    const char* shown = absolute.empty() ? (name ? name : "") : absolute.c_str();
    if (rc == 0 && part_of_absolute_file(absolute)) {
        if (reuse_loaded) {
            *out = part_of_absolute_file(absolute)->Tag();
            return 0;
        }
        rc = PART_ERR_already_loaded;
    }
    PART_STORE::LoadedPart loaded;
    if (rc == 0) rc = PART_STORE::Load(absolute, &loaded);
    std::unique_ptr<Part> part;
    int version = 0;
    if (rc == 0) {
        part.reset(new Part);
        if (!apply_properties(*part, loaded.props)) rc = PART_ERR_corrupt;
        if (!int_prop(loaded.props, "version", 0, PART_STORE::kMaxPartVersion - 1, &version)) rc = PART_ERR_corrupt;
        // The part object is its part's first object: no object of the file
        // may have its persistent id.
        for (auto& lo : loaded.objects)
            if (lo.pid == kPartPid) rc = PART_ERR_corrupt;
    }
    if (rc != 0) {
        int code = rc == CFI_bad_spec ? PART_ERR_bad_name : PART__code_of(rc);
        if (status) PART__append_load_status(status, shown, code);
        return rc;
    }
    part->file_name = absolute;
    if (RTENV_ask_qvmanager_active()) QVMGR__note_loaded_part(absolute);
    part->SetExtras(std::move(loaded.part_extras));
    Part* p = part.get();
    tag_t tag = OM_add_object_with_pid(std::move(part), 0, kPartPid);  // read, not created: no tag event
    layer().history[tag] = std::move(loaded.history);
    int restricted = 0;
    if (int_prop(loaded.props, "export_restricted", 0, 1, &restricted) && restricted)
        layer().export_restricted.insert(tag);
    OM_set_part_version(tag, version);
    PART_STORE::PidMap pids;
    pids.Add(kPartPid, tag);  // references to the part itself
    std::vector<std::pair<tag_t, PART_STORE::ResolveFn>> to_resolve;
    for (auto& lo : loaded.objects) {
        PART_STORE::ResolveFn resolve = lo.resolve;
        uint64_t pid = lo.pid;
        tag_t t = OM_add_object_with_pid(std::move(lo.object), tag, pid);
        pids.Add(pid, t);
        if (resolve) to_resolve.emplace_back(t, resolve);
    }
    try {
        for (auto& r : to_resolve) r.second(*TAG_ask_pointer_of_tag(r.first), pids);
    } catch (...) {
        // A reference the file holds names nothing it can stand for.
        OM_purge_part(tag);
        layer().history.erase(tag);
        if (status) PART__append_load_status(status, shown, PART__code_of(PART_ERR_corrupt));
        return PART_ERR_corrupt;
    }
    report_unread(shown, loaded.unread, status);
    add_loaded(tag);
    if (display) make_display(tag);
    part_populate(tag, false);
    p = live_part(tag);
    note_saved(p);
    PART__follow_modified_state(tag);
    ASSY__load_components(tag, status);
    if (!reuse_loaded) PART__report_test_load_failures(status);
    *out = tag;
    PART__raise_open_event(tag, display);  // read, with its components
    return 0;
}

void close_part(tag_t tag) {
    PART__raise_event(PART_delete_part_reason, tag);  // while the part can still be asked about
    for (PART_close_fn_t fn : part_close_fns()) fn(tag);
    PART__forget_modified_state(tag);
    OM_purge_part(tag);
    auto& l = layer();
    l.order.erase(std::remove(l.order.begin(), l.order.end(), tag), l.order.end());
    l.ordered.erase(tag);
    ++l.loaded_serial;
    l.unwritten.erase(tag);
    l.history.erase(tag);
    l.export_restricted.erase(tag);
    auto rest = loaded_parts();
    if (l.display == tag || !live_part(l.display)) l.display = rest.empty() ? 0 : rest.front();
    if (l.work == tag || !live_part(l.work)) set_work(l.display);
}

bool is_modified(const Part* p) { return p->modified_flag || OM_ask_part_change_count(p->Tag()) != p->saved_changes; }

char* persistent_copy(const std::string& s) {
    char* c = static_cast<char*>(SM_alloc_persistent(s.size() + 1));
    std::memcpy(c, s.c_str(), s.size() + 1);
    return c;
}

}  // namespace

// --- Shared inside the part layer -------------------------------------------

PROM_load_fail_fn_t PART__load_fail_fn() { return layer().load_fail_fn; }

void PART_register_populate_fn(PART_populate_fn_t fn) {
    if (fn) populate_fns().push_back(fn);
}

void PART_register_furniture_test(PART_furniture_test_t test) {
    if (test) furniture_tests().push_back(test);
}

bool PART_is_furniture(tag_t object) {
    const TRX::OM::Object* o = TAG_ask_pointer_of_tag(object);
    return o && PART_is_furniture_object(*o);
}

bool PART_is_furniture_object(const TRX::OM::Object& object) {
    for (PART_furniture_test_t test : furniture_tests())
        if (test(object)) return true;
    return false;
}

TRX::Part* PART__part_of_tag(tag_t part) {
    Part* p = live_part(part);
    if (!p) ERROR_raise("part", __LINE__, PART_ERR_invalid_part, "tag %u names no loaded part", part);
    return p;
}

namespace {
// What a managed name the store does not hold gives: its data set recorded
// (a writer's name), no file (a reader's), or the file its first save would
// make, unrecorded (a question about that save).
enum class NewManagedName { record, none, to_save };

int check_file_name(const char* name, std::string* absolute, NewManagedName mode) {
    absolute->clear();
    if (!name || !*name) return CFI_bad_spec;
    // A managed part's file is the store's, named by its data set.
    std::string managed;
    if (RTENV_ask_qvmanager_active() && QVMGR__is_managed_name(name)) {
        int rc = mode == NewManagedName::record ? QVMGR__resolve_part_file(name, &managed)
                 : mode == NewManagedName::none ? QVMGR__find_part_file(name, &managed)
                                                : QVMGR__find_part_file_to_save(name, &managed);
        if (rc != 0) return rc;
        if (managed.empty()) return CFI_not_found;
        name = managed.c_str();
    }
    size_t n = std::strlen(name);
    if (n > ZY_PART_MAX_NAME) return CFI_bad_spec;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(name); *c; ++c)
        if (*c < 0x20 || *c == 0x7f) return CFI_bad_spec;
    if (name[n - 1] == '/') return CFI_bad_spec;
    std::string s(name);
    size_t slash = s.rfind('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : s.substr(0, slash);
    std::string base = slash == std::string::npos ? s : s.substr(slash + 1);
    if (base == "." || base == ".." || base.size() > NAME_MAX) return CFI_bad_spec;
    char resolved[PATH_MAX];
    if (!::realpath(dir.c_str(), resolved)) return CFI_no_directory;
    struct stat st;
    if (::stat(resolved, &st) != 0 || !S_ISDIR(st.st_mode)) return CFI_no_directory;
    std::string abs = std::string(resolved) + (std::strcmp(resolved, "/") == 0 ? "" : "/") + base;
    if (abs.size() > ZY_PART_MAX_NAME) return CFI_bad_spec;
    if (::stat(abs.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return CFI_bad_spec;
    *absolute = abs;
    return 0;
}
}  // namespace

int PART__check_file_name(const char* name, std::string* absolute) {
    return check_file_name(name, absolute, NewManagedName::record);
}
int PART__find_file_name(const char* name, std::string* absolute) {
    return check_file_name(name, absolute, NewManagedName::none);
}

// --- Context -----------------------------------------------------------------

tag_t CONTEXT_ask_work_part() {
    settle_display();
    return layer().work;
}

void CONTEXT_set_work_part(tag_t part) {
    PART__part_of_tag(part);
    set_work(part);
}

tag_t CONTEXT_ask_root_part() {
    settle_display();
    return layer().display;
}

bool CONTEXT_ask_active_part_exists() {
    // The first live part answers (asked often: no walk of every part).
    const auto& order = layer().order;
    return std::any_of(order.begin(), order.end(), [](tag_t t) { return live_part(t) != nullptr; });
}

// --- Names through the PDM manager ------------------------------------------

// QVMGR_decode_cli_part_file is the PDM manager's (host/pdm/).
bool QVMGR_note_zy_input_part(const char* name) { return name != nullptr && RTENV_ask_qvmanager_active(); }
void QVMGR_unnote_zy_input_part(const char*) {}
bool QVMGR_check_part_writable(const char* name) { return PART_check_part_writable(name); }
void QVMGR_cleanup_comp_data(const char*, const char*) {}

// --- Load-status records -------------------------------------------------------

void PART_init_load_status(ZY_PART_load_status_s* status) {
    if (!status) return;
    status->failed = 0;
    status->n_parts = 0;
    status->file_names = nullptr;
    status->statuses = nullptr;
}

void PART_free_load_status(ZY_PART_load_status_s* status) {
    if (!status) return;
    if (status->file_names)
        for (int i = 0; i < status->n_parts; ++i) SM_free(status->file_names[i]);
    SM_free(status->file_names);
    SM_free(status->statuses);
    PART_init_load_status(status);
}

void PART__append_load_status(ZY_PART_load_status_s* status, const char* file_name, int code) {
    size_t n = static_cast<size_t>(status->n_parts) + 1;
    status->file_names = static_cast<char**>(SM_realloc_persistent(status->file_names, n * sizeof(char*)));
    status->statuses = static_cast<int*>(SM_realloc_persistent(status->statuses, n * sizeof(int)));
    status->file_names[n - 1] = persistent_copy(file_name ? file_name : "");
    status->statuses[n - 1] = code;
    status->n_parts = static_cast<int>(n);
    status->failed = 1;
}

PROM_load_fail_fn_t PROM_reg_prom_load_fail_msg_fn(PROM_load_fail_fn_t fn) {
    PROM_load_fail_fn_t old = layer().load_fail_fn;
    layer().load_fail_fn = fn;
    return old;
}

// --- Creating and opening ------------------------------------------------------

int BASE_new_display_part(const char* name, int units, tag_t* part) {
    HOST__check_fault("BASE_new_display_part");
    return PART__new_part(name, units, part, true);
}

int PART__new_part(const char* name, int units, tag_t* part, bool display) {
    if (part) *part = 0;
    std::string absolute;
    if (int rc = PART__check_file_name(name, &absolute)) return rc;
    struct stat st;
    if (::stat(absolute.c_str(), &st) == 0) return CFI_exists;
    if (part_of_absolute_file(absolute)) return PART_ERR_already_loaded;
    Part* p = OM_create<Part>(0);
    p->file_name = absolute;
    p->uid = new_uid();
    p->units = units == 1 ? 1 : 0;
    p->saved_changes = OM_ask_part_change_count(p->Tag());
    p->modified_flag = true;  // not yet in its file
    tag_t t = p->Tag();
    layer().unwritten.emplace(t, absolute);
    add_loaded(t);
    if (display) make_display(t);
    part_populate(t, true);
    PART__follow_modified_state(t);
    if (part) *part = t;
    PART__raise_event(PART_create_part_reason, t);
    return 0;
}

int BASE_open_part(const char* name, tag_t* part, ZY_PART_load_status_s* status) {
    HOST__check_fault("BASE_open_part");
    PART_init_load_status(status);
    tag_t t = 0;
    int rc = open_part(name, &t, status);
    if (part) *part = t;
    return rc;
}

tag_t BASE_open_part_quietly(const char* name, ZY_PART_load_status_s* status) {
    HOST__check_fault("BASE_open_part_quietly");
    PART_init_load_status(status);
    tag_t t = 0;
    // A quiet open leaves a displayed part displayed (adding a component
    // opens its part this way).
    open_part(name, &t, status, !live_part(CONTEXT_ask_root_part()));
    return t;
}

int PART__load_component_file(const char* name, tag_t* part, ZY_PART_load_status_s* status) {
    tag_t t = 0;
    int rc = open_part(name, &t, status, false, true);
    if (part) *part = t;
    return rc;
}

void DWG_upgrade_drawings() { PART__note_drawing_upgrade(); }

// --- Saving ----------------------------------------------------------------------

void base_save_part(const char* name, int* a, int* b, int* error) {
    HOST__check_fault("base_save_part");
    int e = PART__save(CONTEXT_ask_work_part());
    if (error) *error = e;
}

bool PART_remove_transience_on_save_as(tag_t) { return false; }

void BASE_part_save_as(tag_t part, const char* name, int* length, int* option, bool make_work, int* error) {
    HOST__check_fault("BASE_part_save_as");
    int e = 0;
    Part* p = live_part(part);
    std::string absolute;
    if (!p) {
        e = PART_ERR_no_work_part;
    } else if (int rc = PART__check_file_name(name, &absolute)) {
        e = PART__code_of(rc);
    } else {
        Part* other = part_of_absolute_file(absolute);
        if (other && other != p) {
            e = PART_ERR_already_loaded;
        } else {
            bool same = absolute == p->file_name;
            bool was_read_only = p->read_only;
            if (!same) p->read_only = false;  // a new file of our own
            e = save_part_to(p, absolute);
            if (e == 0) {
                OM_note_modify(p);
                p = live_part(part);
                p->file_name = absolute;
                note_saved(p);
                if (make_work) make_display(part);
                PART__raise_event(PART_save_as_part_reason, part);
            } else {
                p->read_only = was_read_only;
            }
        }
    }
    if (error) *error = e;
}

void PART_save_all_parts(PART_save_failure_s* failure) {
    HOST__check_fault("PART_save_all_parts");
    std::vector<std::pair<tag_t, int>> failed;
    for (tag_t t : std::vector<tag_t>(loaded_parts())) {
        Part* p = live_part(t);
        if (!p || (!is_modified(p) && p->on_disk)) continue;
        int e = save_part_to(p, p->file_name);
        if (e == 0)
            note_saved(p);
        else
            failed.emplace_back(t, e);
        if (e == 0) PART__raise_event(PART_save_part_reason, t);
    }
    failure->n_failed = 0;
    failure->reserved = 0;
    failure->parts = nullptr;
    failure->errors = nullptr;
    if (failed.empty()) return;
    // Handed over only when both arrays exist.
    std::unique_ptr<tag_t, void (*)(void*)> parts(static_cast<tag_t*>(SM_alloc(failed.size() * sizeof(tag_t))),
                                                  SM_free);
    int* errors = static_cast<int*>(SM_alloc(failed.size() * sizeof(int)));
    for (size_t i = 0; i < failed.size(); ++i) {
        parts.get()[i] = failed[i].first;
        errors[i] = failed[i].second;
    }
    failure->n_failed = static_cast<int>(failed.size());
    failure->parts = parts.release();
    failure->errors = errors;
}

namespace {
struct SaveStatus {
    std::vector<std::pair<tag_t, int>> unsaved;
};
int unjournalled_save(tag_t part, int, int, void** save_status) {
    auto* s = new SaveStatus;
    *save_status = s;
    if (!live_part(part)) return PART_ERR_no_work_part;
    if (int e = PART__save(part)) s->unsaved.emplace_back(part, e);
    return 0;
}
int ask_num_unsaved(void* s, int* count) {
    *count = s ? static_cast<int>(static_cast<SaveStatus*>(s)->unsaved.size()) : 0;
    return 0;
}
int ask_error(void* s, int index, int* error) {
    auto* st = static_cast<SaveStatus*>(s);
    *error = st && index >= 0 && static_cast<size_t>(index) < st->unsaved.size() ? st->unsaved[index].second : 0;
    return 0;
}
void release(void* s) { delete static_cast<SaveStatus*>(s); }
const BASE_part_unjournalled_s base_part_interface{unjournalled_save};
const PART_save_status_unjournalled_s save_status_interface{ask_num_unsaved, ask_error, release};
}  // namespace

namespace {
// The interfaces other services registered, in registration order.
std::vector<std::pair<const char*, const void*>>& other_interfaces() {
    static auto& list = *new std::vector<std::pair<const char*, const void*>>;
    return list;
}
}  // namespace

namespace {
// Requests by name since load (or the last reset), for tests.
std::map<std::string, int>& interface_requests() {
    static auto& counts = *new std::map<std::string, int>;
    return counts;
}
const HOST_reset_registration requests_registration{
    {"unjournalled interface requests", HOST_RESET_service, nullptr, [] { interface_requests().clear(); }}};
}  // namespace

int JAM_TEST_unjournalled_requests(const char* name) {
    auto it = interface_requests().find(name ? name : "");
    return it == interface_requests().end() ? 0 : it->second;
}

const void* TRX::JAM::ClassInitializer::GetUnjournalledInterface(const char* name) {
    if (!name) return nullptr;
    ++interface_requests()[name];
    if (std::strcmp(name, "BasePart") == 0) return &base_part_interface;
    if (std::strcmp(name, "PartSaveStatus") == 0) return &save_status_interface;
    for (const auto& entry : other_interfaces())
        if (std::strcmp(name, entry.first) == 0) return entry.second;
    return nullptr;
}

void JAM_register_unjournalled_interface(const char* name, const void* iface) {
    for (auto& entry : other_interfaces())
        if (std::strcmp(name, entry.first) == 0) {
            entry.second = iface;
            return;
        }
    other_interfaces().emplace_back(name, iface);
}

// --- Write state -------------------------------------------------------------------

// What a save of the file would need (the save checks the same).  Asking
// about a managed name records nothing in the store.
bool PART_check_part_writable(const char* name) {
    std::string absolute;
    if (check_file_name(name, &absolute, NewManagedName::to_save) != 0) return false;
    std::string target = PART_STORE::SaveTarget(absolute);
    return !target.empty() && PART_STORE::CheckWritable(target) == 0;
}

bool PART_is_part_fully_loaded(tag_t part) { return live_part(part) != nullptr; }

void PART_set_modifiable(tag_t part) {
    Part* p = PART__part_of_tag(part);
    if (!p->read_only) return;
    OM_note_modify(p);
    live_part(part)->read_only = false;
}

void PART_set_read_only(tag_t part) {
    Part* p = PART__part_of_tag(part);
    if (p->read_only) return;
    OM_note_modify(p);
    live_part(part)->read_only = true;
}

// --- Closing -----------------------------------------------------------------------

bool DMV_is_view_expanded() {
    const TRX::DISPLAY::DisplayState* s = DISPLAY__displayed_state();
    return s && s->member_expanded;
}
void BASE_set_close_modified_struct(void*, int) {}

int base_Part_Close(tag_t part, int scope, int mode) {
    HOST__check_fault("base_Part_Close");
    Part* p = live_part(part);
    if (!p) return PART_ERR_invalid_part;
    if (mode == 1 && is_modified(p)) return PART_ERR_close_modified;
    close_part(part);
    return 0;
}

int base_Part_Close_All(bool, void*) {
    HOST__check_fault("base_Part_Close_All");
    for (tag_t t : std::vector<tag_t>(loaded_parts())) close_part(t);
    layer().display = 0;
    set_work(0);
    layer().earlier.clear();
    return 0;
}

void FR_PSMARK_set_part_close(bool) {}
void QVUI_update_menubar() {}
namespace {
int banner_updates = 0;
}
void QVUI_update_banner() { ++banner_updates; }
int HOST_TEST_banner_updates() { return banner_updates; }

// --- Inquiries and properties ----------------------------------------------------

void PART_set_displayed_part(tag_t part) {
    HOST__check_fault("PART_set_displayed_part");
    if (part == 0) {
        layer().display = 0;
        set_work(0);
        return;
    }
    PART__part_of_tag(part);
    make_display(part);
}

char* PART_ask_filename_of_part(tag_t part) { return SM_string_copy(PART__part_of_tag(part)->file_name.c_str()); }

void PART__stamp_file(Part* p) {
    PART_STORE::FileStamp f = PART_STORE::StampOf(p->file_name);
    p->file_size = f.exists ? f.size : -1;
    p->file_mtime_ns = f.mtime_ns;
    p->file_device = f.device;
    p->file_inode = f.inode;
}

bool PART_file_changed_on_disk(tag_t part) {
    const Part* p = PART__part_of_tag(part);
    struct stat st;
    if (p->file_size < 0 || ::stat(p->file_name.c_str(), &st) != 0) return false;
    const int64_t mtime = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return static_cast<int64_t>(st.st_size) != p->file_size || mtime != p->file_mtime_ns;
}

int PART_ask_units(tag_t part) { return PART__part_of_tag(part)->units; }

int PART_ask_num_parts() { return static_cast<int>(loaded_parts().size()); }

tag_t PART_ask_nth_part(int index) {
    HOST__check_fault("PART_ask_nth_part");
    const auto& parts = loaded_parts();
    if (index < 0 || static_cast<size_t>(index) >= parts.size()) return 0;
    return parts[index];
}

bool PART_is_part_loaded(const char* name) {
    std::string absolute;
    return PART__find_file_name(name, &absolute) == 0 && part_of_absolute_file(absolute) != nullptr;
}

uint64_t PART__ask_loaded_parts_serial() { return layer().loaded_serial; }

std::vector<tag_t> PART__loaded_parts_holding(std::initializer_list<TRX::OM::ClassId> classes) {
    loaded_parts();  // rid of parts that undo took away
    const auto& ordered = layer().ordered;
    std::vector<std::pair<uint64_t, tag_t>> found;
    for (tag_t t : OM_ask_parts_holding_classes(classes))
        if (auto it = ordered.find(t); it != ordered.end()) found.emplace_back(it->second, t);
    std::sort(found.begin(), found.end());
    std::vector<tag_t> out;
    out.reserve(found.size());
    for (const auto& f : found) out.push_back(f.second);
    return out;
}

tag_t PART__loaded_part_named(const std::string& file) {
    Part* p = part_named(file);
    return p ? p->Tag() : 0;
}

tag_t PART_ask_part_of_filename(const char* name) {
    std::string absolute;
    if (PART__find_file_name(name, &absolute) != 0) return 0;
    Part* p = part_of_absolute_file(absolute);
    return p ? p->Tag() : 0;
}

int PART_is_part_loaded_tol(const char* name, int* state) {
    HOST__check_fault("PART_is_part_loaded_tol");
    *state = PART_is_part_loaded(name) ? 1 : 0;
    return 0;
}

bool PART_ask_modified(tag_t part) { return is_modified(PART__part_of_tag(part)); }

void PART_clear_modified(tag_t part) {
    Part* p = PART__part_of_tag(part);
    p->modified_flag = false;
    p->saved_changes = OM_ask_part_change_count(part);
    PART__check_modified_state(part);
}

void PART_set_this_part_modified(tag_t part) {
    PART__part_of_tag(part)->modified_flag = true;
    PART__check_modified_state(part);
}
void PART_set_modified(tag_t part) { PART_set_this_part_modified(part); }

void PART_cleanup(tag_t part) {
    HOST__check_fault("PART_cleanup");
    PART__part_of_tag(part);  // nothing in the stand-in's parts goes unused
}

namespace {
template <class F>
void change_part(tag_t part, F&& change) {
    Part* p = PART__part_of_tag(part);
    OM_note_modify(p);
    change(*live_part(part));
}
}  // namespace

char* PART_ask_customer_area(tag_t part) { return SM_string_copy(PART__part_of_tag(part)->customer_area.c_str()); }

int PART_set_customer_area(tag_t part, const char* text) {
    HOST__check_fault("PART_set_customer_area");
    change_part(part, [&](Part& p) { p.customer_area = text ? text : ""; });
    return 0;
}

char* PART_ask_description(tag_t part) { return SM_string_copy(PART__part_of_tag(part)->description.c_str()); }

int PART_set_description(tag_t part, const char* text) {
    HOST__check_fault("PART_set_description");
    change_part(part, [&](Part& p) { p.description = text ? text : ""; });
    return 0;
}

int PART_ask_status(tag_t part) { return PART__part_of_tag(part)->status; }
void PART_set_status(tag_t part, int status) {
    change_part(part, [&](Part& p) { p.status = status; });
}

bool PART_ask_enforce_piece_part(tag_t part) { return PART__part_of_tag(part)->enforce_piece_part; }
void PART_set_enforce_piece_part(tag_t part) {
    change_part(part, [](Part& p) { p.enforce_piece_part = true; });
}
void PART_clear_enforce_piece_part(tag_t part) {
    change_part(part, [](Part& p) { p.enforce_piece_part = false; });
}

bool PART_ask_export_restricted(tag_t part) {
    PART__part_of_tag(part);
    return layer().export_restricted.count(part) != 0;
}
void PART_set_export_restricted(tag_t part, bool restricted) {
    change_part(part, [](Part&) {});
    if (restricted) layer().export_restricted.insert(part);
    else layer().export_restricted.erase(part);
}
void HOST_TEST_set_export_restricted(uint32_t part, int on) { PART_set_export_restricted(part, on != 0); }

void PART_SIL_allowed_access_check(tag_t object, const char* function, const char* menu, const char* id) {
    HOST__check_fault("PART_SIL_allowed_access_check");
    const tag_t part = object ? PART_ask_part_of_object(object) : CONTEXT_ask_root_part();
    if (part && PART_ask_export_restricted(part))
        ERROR_raise("part", __LINE__, PART_ERR_export_restricted, "%s (%s, %s): the part may not be exported",
                    function ? function : "", menu ? menu : "", id ? id : "");
}

void PART_ask_compression_flags(tag_t part, ZY_PART_compress_flags_s* flags) {
    *flags = PART__part_of_tag(part)->compression;
}
void PART_set_compression_flags(tag_t part, const ZY_PART_compress_flags_s* flags) {
    ZY_PART_compress_flags_s f = *flags;
    f.compress_when_saved = f.compress_when_saved ? 1 : 0;
    f.compress_features = f.compress_features ? 1 : 0;
    f.compress_facets = f.compress_facets ? 1 : 0;
    change_part(part, [&](Part& p) { p.compression = f; });
}

char* PART_name_for_display(int kind, const char* name) {
    std::string s = name ? name : "";
    // A managed part shows its command-line name, never its store file.
    if (RTENV_ask_qvmanager_active()) {
        // Under an identifier display rule: its alternate identifier.
        std::string shown;
        if (PDM_DB__display_name(s.c_str(), &shown)) return SM_string_copy(shown.c_str());
        char* cli = nullptr;
        if (QVMGR_convert_name_to_cli(s.c_str(), &cli) == 0) return cli;
    }
    if (kind == 0) {
        size_t slash = s.rfind('/');
        if (slash != std::string::npos) s = s.substr(slash + 1);
    }
    return SM_string_copy(s.c_str());
}

tag_t EXP_ask_part_of_name(const std::string& display_name) {
    for (tag_t t : loaded_parts()) {
        const std::string& f = live_part(t)->file_name;
        size_t slash = f.rfind('/');
        if (f.compare(slash + 1, std::string::npos, display_name) == 0) return t;
    }
    return 0;
}

void PART_rename_part(tag_t part, const char* name) {
    HOST__check_fault("PART_rename_part");
    PART__part_of_tag(part);
    std::string absolute;
    if (int rc = PART__check_file_name(name, &absolute))
        ERROR_raise("part", __LINE__, PART__code_of(rc), "cannot rename a part to \"%s\"", name ? name : "");
    Part* other = part_of_absolute_file(absolute);
    if (other && other->Tag() != part)
        ERROR_raise("part", __LINE__, PART_ERR_already_loaded, "a part of %s is loaded", absolute.c_str());
    change_part(part, [&](Part& p) {
        p.file_name = absolute;
        p.on_disk = false;
        p.modified_flag = true;
    });
    index_part(part);
    PART__check_modified_state(part);
    PART__raise_event(PART_rename_part_reason, part);
}

int PART__save(tag_t part) {
    Part* p = live_part(part);
    if (!p) return PART_ERR_no_work_part;
    int e = save_part_to(p, p->file_name);
    if (e != 0) return e;
    note_saved(p);
    PART__raise_event(PART_save_part_reason, part);
    return 0;
}
