// The host's file manager: open files by identifier, block, line and record
// transfers, positions, file items and settings, file types and the
// two-word date-time.
//
// Identifiers.  Every open file has a non-negative identifier, an index into
// the manager's table; a closed slot is reused by the next opening.  A file
// is opened close-on-exec, so programs the host starts never inherit it.
// An identifier that names no open file gives FM_bad_id (1020009; the
// numbered routines' -9).  The table holds FM_max_files files.
//
// Codes.  The CFI_* services return 0 or a positive code of the file layer
// (1020001 to 1020188); the numbered fmNNNN services write a status: 0, or
// the negative file code -1 to -188.  Every code has a text (CFI_get_error_text).
//
// Access modes of CFI_open_file: 1 read an existing file; 2 write a new
// file (an existing one is emptied); 3 read and write, the file created when
// missing.  The extra integer of CFI_open_file: 0 any file, 1 the file must
// not exist yet (mode 2 and 3 only; FM_exists when it does).
// CFI_open_record_file(spec, type, mode, record length): a file of fixed
// records of `record length` bytes (1 to 1 MiB), modes as above.
//
// Transfers move the elements' bytes unchanged (characters, 32-bit integers,
// doubles, in the machine's order).  A read that meets the end of the file
// before the block is complete gives -5 and leaves the position where it
// was before the block; a skip outside the file (before its start, or past
// its end) gives -184 and leaves it too.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/legacy/f2c.h"

// File-layer codes (the positive form; the status form is CFI_code_base - code).
constexpr int FM_not_found = 1020001;
constexpr int FM_permission = 1020002;
constexpr int FM_exists = 1020003;
constexpr int FM_bad_spec = 1020004;
constexpr int FM_end_of_file = 1020005;
constexpr int FM_read_error = 1020006;
constexpr int FM_write_error = 1020007;
constexpr int FM_too_many_files = 1020008;
constexpr int FM_bad_id = 1020009;
constexpr int FM_no_directory = 1020010;
constexpr int FM_not_readable = 1020011;
constexpr int FM_not_writable = 1020012;
constexpr int FM_is_directory = 1020013;
constexpr int FM_not_open = 1020014;
constexpr int FM_not_part_file = 1020015;
constexpr int FM_too_deep = 1020016;
constexpr int FM_too_long = 1020017;
constexpr int FM_same_file = 1020018;
constexpr int FM_bad_handle = 1020019;
constexpr int FM_no_element = 1020020;
constexpr int FM_not_storage = 1020021;
constexpr int FM_bad_name = 1020022;
constexpr int FM_element_exists = 1020023;
constexpr int FM_bad_mode = 1020024;
constexpr int FM_in_use = 1020025;
constexpr int FM_bad_type = 1020038;
constexpr int FM_bad_criterion = 1020121;
constexpr int FM_unsupported = 1020123;
constexpr int FM_no_more_entries = 1020183;
constexpr int FM_bad_position = 1020184;
constexpr int FM_not_child = 1020185;
constexpr int FM_no_program = 1020186;
constexpr int FM_no_release = 1020187;
constexpr int FM_status_lost = 1020188;

// The file-layer code of a system error number; `otherwise` for the ones
// without a code of their own.
int FM_code_of_errno(int e, int otherwise);

// The status form of a code: -(code - 1020000).
constexpr int FM_status(int code) { return 1020000 - code; }

constexpr int FM_max_files = 1024;
constexpr int FM_block = 32768;

// --- What an identifier stands for ---------------------------------------
// An open file's contents: a POSIX file, or a stream of a structured
// storage file lent to the numbered routines.  Reads and writes move bytes
// at the current position; results are byte counts, or -1 on failure.
class FM_Channel {
public:
    virtual ~FM_Channel() = default;
    virtual long long Read(void* buffer, size_t bytes) = 0;
    virtual long long Write(const void* buffer, size_t bytes) = 0;
    virtual long long Tell() = 0;
    // False when the position cannot be reached.
    virtual bool Seek(long long position) = 0;
    virtual long long Size() = 0;
    // Writes what the channel holds to its medium; 0 or a code.
    virtual int Flush() { return 0; }
    // Closes it; 0 or a code.
    virtual int Close() { return 0; }
    // Identifiers opened from this one (a directory's subdirectories), with
    // their channels: closed with it while they are still those channels.
    virtual std::vector<std::pair<int, const FM_Channel*>> Dependents() const { return {}; }
};

// Registers a channel as an open file; the identifier, or -FM_too_many_files.
// `mode` 1 read, 2 write, 3 both.
int FM_register_channel(std::unique_ptr<FM_Channel> channel, int mode, int type, const std::string& path);
// The channel of an open identifier, null for none.
FM_Channel* FM_channel_of(int id);
// Forgets an identifier without closing its channel's medium; 0 or FM_bad_id.
int FM_release_channel(int id);
// Number of open identifiers.
int FM_open_count();

// --- Opening (results: 0, or a positive code) -----------------------------
int CFI_open_file(const char* spec, int type, int value, int mode, int* id);
int CFI_open_record_file(const char* spec, int type, int mode, int record_length, int* id);

// --- Block transfers: (id, element count, buffer, status) -------------------
void fm1100(const int* id, const int* count, char* buffer, int* status);
void fm1101(const int* id, const int* count, int32_t* buffer, int* status);
void fm1102(const int* id, const int* count, double* buffer, int* status);
void fm1103(const int* id, const int* count, char* buffer, int* status);
void fm1200(const int* id, const int* count, const char* buffer, int* status);
void fm1201(const int* id, const int* count, const int32_t* buffer, int* status);
void fm1202(const int* id, const int* count, const double* buffer, int* status);
void fm1203(const int* id, const int* count, const char* buffer, int* status);
// Skips: a negative count moves backwards.
void fm1300(const int* id, const int* count, int* status);
void fm1301(const int* id, const int* count, int* status);
void fm1302(const int* id, const int* count, int* status);
void fm1303(const int* id, const int* count, int* status);

// --- Lines and records ------------------------------------------------------
// The next line without its newline, in a new host block; FM_end_of_file at
// the end.  A last line without a newline is a line.
int CFI_read_line(int id, char** line);
// Writes the text and a newline.
int CFI_write_line(int id, const char* text);
// Record `*record` (from 1) of a record file: `*count` 32-bit integers from
// its start (at most the record length / 4); -123 for a count outside that,
// -5 for a record past the end.
void fm1120(const int* id, const int* record, const int* count, int32_t* array, int* status);
void fm1221(const int* id, const int* record, const int* count, const int32_t* array, int* status);
// The next line's characters into `buffer` of `*count` characters (no
// terminator): `*count` becomes the number stored; the rest of a longer line
// stays for the next call.
void fm1130(const int* id, int* count, char* buffer, int* status);
// Writes `*length` characters of the text as a line (a length below 0: the
// whole C string).
void fm1230(const int* id, const int* length, const char* text, int* status);
// Writes the file's data to its medium (fsync).
void fm1211(const int* id, int* status);
// Current byte position (a position past 2^32 - 1 gives -184).
void fm1310a(const int* id, uint32_t* position, int* status);
// Moves to a byte position within the file (or its end).
void fm1311a(const int* id, const uint32_t* position, int* status);
// Back to the start.
void fm1320(const int* id, int* status);
// Closes: disposition 0 keeps the file, 1 deletes it; another value gives
// -123 and leaves it open.
void fm1400(const int* id, const int* disposition, int* status);

// --- Items of an open file (fm1440) ----------------------------------------
// 1 size in bytes, 2 access mode, 5 record length (0: not a record file),
// 6 1 when the position is at the end of the file, 7 the byte position,
// 8 the file type given on opening, 9 the number of whole records.  Another
// item gives -123; a value past 2^31 - 1 gives -184.
void fm1440(const int* id, const int* item, int* value, int* status);

// --- File-manager settings (fm1920) ------------------------------------------
// 12 the work directory as a counted string (FSPEC; -17 and the empty
// string when it does not fit, the file code when it cannot be named); 14 the mask of
// file-header items the header readers give (1 owner, 4 item 4, 32 and 64
// the texts; all four at load); 21 the most files open at once.  `value`
// points at an int, or at an FSPEC for item 12.  Another item gives -123.
void fm1920(const int* item, void* value, int* status);
void FM_set_header_mask(int mask);

// --- File types --------------------------------------------------------------
// Types 0 to 128 each have a four-character code and most an extension; 2 is
// the part file ("QV  ", ".prt").
void fm1870(const int* type, char code[4]);
// The type of a code, or -38 for a code of no type.
void fm1871(const char* code, int* type);
// The type of a specification by its extension (0 for none known).
int CFI_get_file_type(const char* spec);
// Part-file types: 2 and the part template (97).
bool CFI_is_part_file_type(int type);
// Types whose files hold a part: the part-file types and 98 (".prtx").
bool FM_holds_part_type(int type);
// The extension of a type with its dot ("" for none); null for a type outside 0 to 128
// that is not one of the named types above it (172, FM_plot_queue_type).
const char* FM_type_extension(int type);
// Types a file may be opened with: 0 to 128 and the named types above.
bool FM_is_known_type(int type);
// Plot files read into the plot queues, ".pqf".
constexpr int FM_plot_queue_type = 2080;

// --- The earliest level's names (every argument by address) ----------------------
// Looks a file of a type up: status 0 a regular file, 1 none there, else
// the negative status of the file layer (-4 a specification that is no
// file's, -13 a folder, -38 a type it does not know).
void fm1500_(const FSPEC* spec, const int* type, int* status);
// Opens a file of a type in `*mode` (1 read; 2 and 3 as CFI_open_file), read
// in records of FM_legacy_record bytes; `*unit` the identifier, or the
// negative status.
constexpr int FM_legacy_record = 512;
void fm1020_(const FSPEC* spec, const int* mode, const int* type, int* unit);
// Record `*record` (from 0) of a file opened by fm1020_: at most `*length`
// bytes (its buffer's size, at least 1) of the FM_legacy_record bytes at
// record * FM_legacy_record; `*length` becomes the bytes stored (the last
// record may be shorter).  A record at or past the end gives
// FM_end_of_records (-23); -123 for a length below 1 or a null buffer.
constexpr int FM_end_of_records = -23;
void fm1120_(const int* unit, const int* record, int* length, void* buffer, int* status);
// fm1400 under its earliest name.
void fm1400_(const int* unit, const int* disposition, int* status);

// --- Date-times ------------------------------------------------------------------
// The host's compact date-time: word 0 the day (days since 1 January 1970),
// word 1 the second of that day, both in UTC.
void FM_date_time_of(long long seconds_since_epoch, int32_t date_time[2]);
// Format 1: "13-Dec-2026" and "18:04"; format 2: "2026-12-13" and
// "18:04:05".  New host blocks; raises FM_unsupported for another format and
// FM_bad_position for a word outside the calendar.
void CLOCK_qv_comp_to_string(const int32_t date_time[2], int format, char** date, char** time);
// Reads either date form and "HH:MM" or "HH:MM:SS"; false when refused.
bool CLOCK_string_to_qv_comp(const char* date, const char* time, int32_t date_time[2]);
