// Writes a whole file so that a failure never leaves half of it: the text
// goes to a temporary file beside the target, which is then renamed over
// it.  The target is the file a symbolic link names, when `path` is one (so
// the link stays a link, as part saves do).  A file replaced keeps its mode
// (and its owner and group, where this process may give them); a new file
// gets 0666 less the umask.  The temporary has a hidden name of the
// library's own mark, `.<name>.zy-new-XXXXXX` (FS_temporary_pattern), so
// that no user's file is ever taken for one; temporaries that killed
// writers left beside the target are removed first
// (FS_remove_stale_temporaries).  A name of a type that holds a part (by
// the name or its link's target) is never written: only part saves write
// those.
//
// Returns 0, or the file layer's code: 1020004 for a name that cannot be a
// file name (empty, ending in '/', control characters, a directory in the
// way, a loop of links), 1020038 for a part file's type, 1020010 when the
// directory does not exist, 1020002 when this process may not write there,
// 1020007 when writing fails.  A name that leads to anything but a regular
// file (a FIFO, a device, a socket) is refused with 1020004, untouched.
#pragma once
#include <sys/types.h>

#include <functional>
#include <string>

int FS_replace_file(const std::string& path, const std::string& text);
// The same with the contents written by `write` to the temporary's open
// descriptor (which it must not close): true when all of it was written.
int FS_replace_file_with(const std::string& path, const std::function<bool(int fd)>& write);
// FS_replace_file for a file that must be new: 1020003 when a file is at
// the name, also one another program placed there while this one wrote
// (the temporary is placed with a hard link, which never replaces).
int FS_write_new_file(const std::string& path, const std::string& text);

// Whether a writer of XML documents whose element is `root` (a log, a
// result) may write `path`: never a name of a type that holds a part (by
// the name or the file a link makes it), and, when a file is there (links
// followed), only a document of that element, an earlier one of its kind.
bool FS_may_replace_xml(const std::string& path, const char* root);

// The mode a new file gets: 0666 less the process's umask.
mode_t FS_new_file_mode();

// Whether `path` (by its name, or the file its links make it) is of a type
// that holds a part: no writer but a part save may write one.
bool FS_names_part_file(const std::string& path);

// Temporaries of whole-file writers.  Their names are hidden and carry
// the library's mark: `.<name>.zy-<kind>-` (the target's name cut so that
// the whole fits a file name) and six letters or digits; nothing else is
// ever taken for one.  FS_temporary_pattern gives the path of the pattern
// beside `target` (ending in "XXXXXX") and sets `prefix` to the name's
// fixed part, for FS_remove_stale_temporaries.
std::string FS_temporary_pattern(const std::string& target, const char* kind, std::string* prefix);
// A writer makes its temporary with FS_make_temporary (`pattern` ends in
// "XXXXXX", which becomes the unique part) and holds a lock on it until it
// is renamed or removed; the descriptor is open for reading and writing,
// closed on exec.  On a file system that gives no locks (ENOLCK, ENOSYS,
// EOPNOTSUPP: a network file system without its lock service) the
// temporary is made without one (the host log says so once): no cleaner
// can lock it either, so none removes it.  -1 with errno on failure, and
// no file left.
int FS_make_temporary(std::string* pattern);
// Whether `e` (an errno of flock) says that the file system gives no locks.
bool FS_no_locks(int e);
// Says once in the host log (once per process) that the file system of the
// folder `where` gives no locks (`e`, its errno).
void FS_note_no_locks(const std::string& where, int e);
// Removes the temporaries that killed writers left in `dir`: files named
// `prefix` and six letters or digits more that no writer holds (the lock
// above) and that were last changed more than a second ago (a live writer
// holds its temporary a moment after making it).  A folder's listing is kept
// for the looks into it that follow (for prefixes ending in '-', as the
// writers' are): it is listed again only after looks numbering a
// sixteenth of its entries.
void FS_remove_stale_temporaries(const std::string& dir, const std::string& prefix);
// The same for the files of `dir` whose names `is_temporary` accepts.
void FS_remove_stale_files(const std::string& dir, const std::function<bool(const std::string& name)>& is_temporary);

// Held while a writer reads a file that several programs share, changes it
// and replaces it whole: an exclusive lock on the folder of the file
// `path` names (links followed), so that the changes of two programs (or
// two writers of one) follow one another and none is lost.  A folder that
// cannot be opened gives no lock; the writer's own read or write reports
// what is wrong.  A file system that gives no locks gives none either
// (the writer goes on, as FS_make_temporary does).  A lock another
// program holds is waited for, at most FS_folder_lock_wait milliseconds
// (30 s; the host's reset puts it back): then `code()` is 1020025 and the
// writer gives up.
class FS_folder_lock {
public:
    explicit FS_folder_lock(const std::string& path);
    ~FS_folder_lock();
    FS_folder_lock(const FS_folder_lock&) = delete;
    FS_folder_lock& operator=(const FS_folder_lock&) = delete;
    // 0, or 1020025 when another program held the lock past the wait.
    int code() const { return code_; }

private:
    int fd_ = -1;
    int code_ = 0;
};
extern int FS_folder_lock_wait;
