// CLSF import (clsf.h): the file is read and checked whole, then its paths
// become user-defined operations under one invisible undo mark.
#include "host/cam/clsf.h"

#include <sys/stat.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/cam/cam_session.h"
#include "host/cam/path.h"
#include "host/error/error.h"
#include "host/fs/path_text.h"
#include "host/listing/listing.h"
#include "host/text/text.h"
#include "host/undo/undo.h"

namespace {

// One event of a path: its kind and record, and whether it is made ready
// for manufacturing output (control events) or not (motions).
struct ClsfEvent {
    int kind;
    bool init;
    std::vector<unsigned char> record;
};
struct ClsfPath {
    std::string name;
    std::vector<ClsfEvent> events;
};

void clsf_message(CLSF_import_message_s* r, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));
void clsf_message(CLSF_import_message_s* r, int line, const char* format, ...) {
    if (r->count >= CLSF_MAX_MESSAGES) return;
    if (r->count == r->capacity) {
        int capacity = r->capacity ? r->capacity * 2 : 8;
        auto* grown = static_cast<CLSF_message_s*>(
            CMEM_private_alloc_in_pool(r->pool, capacity, sizeof(CLSF_message_s), __LINE__, __FILE__));
        if (r->count) std::memcpy(grown, r->messages, sizeof(CLSF_message_s) * static_cast<size_t>(r->count));
        r->messages = grown;
        r->capacity = capacity;
    }
    CLSF_message_s& m = r->messages[r->count++];
    m.line = line;
    va_list args;
    va_start(args, format);
    std::vsnprintf(m.text, sizeof m.text, format, args);
    va_end(args);
}

template <class R>
ClsfEvent clsf_event(int kind, bool init, const R& record) {
    ClsfEvent e{kind, init, std::vector<unsigned char>(sizeof(R))};
    std::memcpy(e.record.data(), &record, sizeof(R));
    return e;
}

std::string clsf_upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
std::vector<std::string> clsf_words(const std::string& args) {
    std::vector<std::string> words;
    size_t start = 0;
    for (;;) {
        size_t comma = args.find(',', start);
        words.push_back(FS_trim(args.substr(start, comma == std::string::npos ? std::string::npos : comma - start), " \t"));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return words;
}
bool clsf_number(const std::string& word, double* out) { return TEXT::decimal_word(word.c_str(), out); }

// The reader of the statements: state between lines.
struct ClsfReader {
    CLSF_import_message_s* r;
    std::vector<ClsfPath> paths;
    bool open = false;
    bool rapid = false;
    bool circle = false;
    double centre[3]{}, axis[3]{}, radius = 0;
    double tool_axis[3] = {0, 0, 1};
    double feed = 0;
    int feed_unit = 0;
    int errors = 0;

    void error(int line, const char* what, const std::string& text) {
        ++errors;
        clsf_message(r, line, "%s: %.80s", what, text.c_str());
    }
    bool numbers(int line, const std::vector<std::string>& words, size_t from, size_t count, double* out,
                 const std::string& text) {
        for (size_t k = 0; k < count; ++k)
            if (from + k >= words.size() || !clsf_number(words[from + k], &out[k])) {
                error(line, "not a number", text);
                return false;
            }
        return true;
    }
    void statement(int line, const std::string& text);
};

void ClsfReader::statement(int line, const std::string& text) {
    size_t slash = text.find('/');
    std::string key = clsf_upper(FS_trim(text.substr(0, slash), " \t"));
    std::vector<std::string> words = slash == std::string::npos ? std::vector<std::string>() : clsf_words(text.substr(slash + 1));
    if (key == "TOOL PATH") {
        if (open) return error(line, "TOOL PATH inside a path", text);
        if (words.size() != 1 || words[0].empty() || words[0].size() > 128) return error(line, "a path needs a name", text);
        paths.push_back(ClsfPath{words[0], {}});
        open = true;
        rapid = circle = false;
        return;
    }
    if (!open) return error(line, "statement outside a path", text);
    ClsfPath& path = paths.back();
    std::vector<std::string> upper;
    for (const std::string& w : words) upper.push_back(clsf_upper(w));
    if (key == "END-OF-PATH" && words.empty()) {
        path.events.push_back(ClsfEvent{CEVENT_end_of_path, false, {}});
        open = false;
    } else if (key == "RAPID" && words.empty()) {
        rapid = true;
    } else if (key == "LOAD") {
        double n[2] = {0, 0};
        if (upper.size() < 2 || upper[0] != "TOOL" || !numbers(line, words, 1, 1, n, text)) {
            if (upper.size() < 2 || upper[0] != "TOOL") error(line, "LOAD/TOOL,n expected", text);
            return;
        }
        // Tool numbers and registers are whole numbers an int holds.
        auto whole = [](double v) { return v >= 0 && v <= INT_MAX && v == std::floor(v); };
        if (!whole(n[0])) return error(line, "a tool number is a whole number from 0", text);
        CEVENT_tool_change_s t{};
        t.tool_number = static_cast<int32_t>(n[0]);
        if (upper.size() == 4 && upper[2] == "ADJUST") {
            if (!numbers(line, words, 3, 1, &n[1], text)) return;
            if (!whole(n[1])) return error(line, "an adjust register is a whole number from 0", text);
            t.adjust_register = static_cast<int32_t>(n[1]);
            t.adjust_given = 1;
        } else if (upper.size() != 2) {
            return error(line, "LOAD/TOOL,n[,ADJUST,r] expected", text);
        }
        path.events.push_back(clsf_event(CEVENT_tool_change, true, t));
    } else if (key == "SPINDL") {
        if (upper.size() == 1 && upper[0] == "OFF") {
            path.events.push_back(clsf_event(CEVENT_spindle_off, true, CEVENT_text_only_s{}));
            return;
        }
        double s = 0;
        if (upper.empty() || upper.size() > 2 || !numbers(line, words, 0, 1, &s, text)) {
            if (upper.empty() || upper.size() > 2) error(line, "SPINDL/speed[,CLW|CCLW] expected", text);
            return;
        }
        if (s < 0 || (upper.size() == 2 && upper[1] != "CLW" && upper[1] != "CCLW"))
            return error(line, "SPINDL/speed[,CLW|CCLW] expected", text);
        CEVENT_spindle_on_s d{};
        d.speed = s;
        d.speed_given = 1;
        d.direction = upper.size() == 2 && upper[1] == "CCLW" ? 1 : 0;
        path.events.push_back(clsf_event(CEVENT_spindle_on, true, d));
    } else if (key == "COOLNT") {
        std::string w = upper.size() == 1 ? upper[0] : "";
        if (w == "OFF") {
            path.events.push_back(clsf_event(CEVENT_coolant_off, true, CEVENT_text_only_s{}));
            return;
        }
        int value = w == "ON" || w == "FLOOD" ? 1 : w == "MIST" ? 2 : w == "THRU" ? 3 : 0;
        if (!value) return error(line, "COOLNT/ON|FLOOD|MIST|THRU|OFF expected", text);
        CEVENT_coolant_on_s d{};
        d.coolant = value;
        path.events.push_back(clsf_event(CEVENT_coolant_on, true, d));
    } else if (key == "FEDRAT") {
        double f = 0;
        if (upper.empty() || upper.size() > 2 || !numbers(line, words, 0, 1, &f, text)) {
            if (upper.empty() || upper.size() > 2) error(line, "FEDRAT/f[,MMPM|IPM] expected", text);
            return;
        }
        if (f <= 0 || (upper.size() == 2 && upper[1] != "MMPM" && upper[1] != "IPM"))
            return error(line, "FEDRAT/f[,MMPM|IPM] expected", text);
        feed = f;
        feed_unit = upper.size() == 2 && upper[1] == "IPM" ? 1 : 0;
        CEVENT_value_s d{};
        d.value = f;
        path.events.push_back(clsf_event(CEVENT_fedrat, true, d));
    } else if (key == "CIRCLE") {
        double v[7];
        if (words.size() != 7) return error(line, "CIRCLE/cx,cy,cz,i,j,k,r expected", text);
        if (!numbers(line, words, 0, 7, v, text)) return;
        if (v[6] <= 0 || (v[3] == 0 && v[4] == 0 && v[5] == 0)) return error(line, "CIRCLE needs an axis and a radius", text);
        std::memcpy(centre, v, sizeof centre);
        std::memcpy(axis, v + 3, sizeof axis);
        radius = v[6];
        circle = true;
    } else if (key == "GOTO") {
        double v[6];
        if (words.size() != 3 && words.size() != 6) return error(line, "GOTO/x,y,z[,i,j,k] expected", text);
        if (!numbers(line, words, 0, words.size(), v, text)) return;
        if (words.size() == 6) std::memcpy(tool_axis, v + 3, sizeof tool_axis);
        CEVENT_motion_s m{};
        std::memcpy(m.position, v, sizeof m.position);
        std::memcpy(m.tool_axis, tool_axis, sizeof m.tool_axis);
        m.motion_type = rapid ? 1 : 2;
        m.feed_rate = rapid ? 0 : feed;
        m.feed_unit = feed_unit;
        m.flags = CEVENT_MOTION_user;
        m.user_byte = 1;
        if (circle && !rapid) {
            std::memcpy(m.arc_center, centre, sizeof m.arc_center);
            std::memcpy(m.arc_axis, axis, sizeof m.arc_axis);
            m.arc_radius = radius;
            m.arc_direction = 1;
        }
        rapid = circle = false;
        path.events.push_back(clsf_event(CEVENT_motion, false, m));
    } else {
        error(line, "unknown statement", text);
    }
}

// Reads the file's lines into the reader; false when the file cannot be
// taken at all (a message says why).
bool clsf_read(const char* file_name, ClsfReader& reader) {
    CLSF_import_message_s* r = reader.r;
    struct stat st;
    if (!file_name || !*file_name) {
        clsf_message(r, 0, "no file name");
        return false;
    }
    if (::stat(file_name, &st) != 0 || !S_ISREG(st.st_mode)) {
        clsf_message(r, 0, "%.100s is not a readable file", file_name);
        return false;
    }
    // Bounded as the other readers are: the whole file is parsed into events
    // before anything is made.
    if (st.st_size > CLSF_MAX_FILE_BYTES) {
        clsf_message(r, 0, "%.100s is larger than %lld bytes", file_name, CLSF_MAX_FILE_BYTES);
        return false;
    }
    FILE* f = std::fopen(file_name, "rb");
    if (!f) {
        clsf_message(r, 0, "%.100s cannot be opened", file_name);
        return false;
    }
    std::string line;
    int number = 0;
    bool too_long = false, binary = false;
    auto finish = [&]() {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (binary) {
            reader.error(number, "not text", "control characters in the line");
        } else if (too_long) {
            reader.error(number, "line longer than the limit", std::to_string(CLSF_MAX_LINE) + " characters");
        } else {
            std::string text = FS_trim(line, " \t");
            if (!text.empty() && text.compare(0, 2, "$$") != 0) reader.statement(number, text);
        }
        line.clear();
        too_long = binary = false;
    };
    bool any = false;
    for (int c; (c = std::fgetc(f)) != EOF;) {
        any = true;
        if (c == '\n') {
            finish();
            if (reader.errors >= CLSF_MAX_MESSAGES) break;
            continue;
        }
        if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7f) binary = true;
        if (line.size() >= static_cast<size_t>(CLSF_MAX_LINE) + 1)
            too_long = true;
        else
            line.push_back(static_cast<char>(c));
    }
    if (any && (!line.empty() || too_long || binary)) finish();
    std::fclose(f);
    r->lines = number;
    if (reader.open && reader.errors == 0)
        reader.error(number, "path without END-OF-PATH", reader.paths.back().name);
    if (reader.paths.empty() && reader.errors == 0) reader.error(0, "no tool path in the file", file_name);
    return true;
}

void clsf_append(RING_node_s* ring, const ClsfEvent& e) {
    void* block = e.record.empty() ? nullptr : CMEM_private_alloc_persistent(1, e.record.size(), __LINE__, __FILE__);
    CEVENT_s* event = nullptr;
    try {
        if (block) std::memcpy(block, e.record.data(), e.record.size());
        event = CEVENT_create_event();
        CEVENT_set_event(event, e.kind, block);
        if (e.init) {
            MCE_init_event(event);
            if (block) std::memcpy(CEVENT_ask_data(event, e.kind), e.record.data(), e.record.size());
        }
        MF_output_event(event, ring);
    } catch (...) {
        CMEM_private_delete_object(event);
        CMEM_private_delete_object(block);
        throw;
    }
    CMEM_private_delete_object(event);
    CMEM_private_delete_object(block);
}

}  // namespace

void CLSF_import(tag_t object, const char* file_name, CLSF_import_message_s* record) {
    if (!record || !record->pool) ERROR_internal("clsf", __LINE__, "No CLSF message record");
    tag_t part = 0;
    if (object == 0) {
        TRX::SETUP* setup = SETUP_ask_current_setup();
        if (!setup) {
            clsf_message(record, 0, "the work part has no manufacturing set-up");
            record->status = CAM_ERR_no_setup;
            return;
        }
        part = setup->OwningPart();
    } else {
        auto* setup = OM_cast<TRX::SETUP>(TAG_ask_pointer_of_tag(object));
        if (!setup) {
            clsf_message(record, 0, "object %u is not a manufacturing set-up", object);
            record->status = CAM_ERR_wrong_type;
            return;
        }
        part = setup->OwningPart();
    }
    ClsfReader reader{record, {}};
    if (!clsf_read(file_name, reader) || reader.errors) {
        record->status = CAM_ERR_bad_clsf;
        return;
    }
    int error = 0;
    int mark = UNDO_QV_set_mark(0, nullptr, &error);
    if (error) {
        clsf_message(record, 0, "no undo mark could be set");
        record->status = error;
        return;
    }
    try {
        for (const ClsfPath& p : reader.paths) {
            tag_t op = CAM_OPER_create(part, p.name.c_str(), "");
            RING_node_s* ring = CAM_PATH_ask_output_record(CAM_OPER_ask_path(op))->ring;
            for (const ClsfEvent& e : p.events) clsf_append(ring, e);
        }
    } catch (const std::exception& e) {
        UNDO_QV_roll_back_and_delete(mark);
        clsf_message(record, 0, "import failed: %.100s", e.what());
        auto* host = dynamic_cast<const TRX::Error::Exception*>(&e);
        record->status = host ? host->askCode() : ERROR_internal_code;
        return;
    }
    UNDO_QV_delete_mark(mark, nullptr);
    record->operations = static_cast<int>(reader.paths.size());
    clsf_message(record, 0, "%d tool paths imported from %d lines", record->operations, record->lines);
}

void CLSF_import_output_log(const CLSF_import_message_s* record) {
    if (!record) ERROR_internal("clsf", __LINE__, "No CLSF message record");
    if (!LISTUI_is_open()) LISTUI_open(nullptr, nullptr, nullptr);
    for (int i = 0; i < record->count; ++i) {
        const CLSF_message_s& m = record->messages[i];
        if (m.line > 0)
            listUIprintf("CLSF line %d: %s\n", m.line, m.text);
        else
            listUIprintf("CLSF: %s\n", m.text);
    }
}
