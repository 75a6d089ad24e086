// Process reset.  Every service of the host, and every module of the
// interface loaded with it, that keeps process-wide state registers here how
// to bring that state back to what it was when the library was loaded, and
// how to tell what a finished piece of work left behind in it.  A reset runs
// the registrations in stage order: first every check, then every reset.
//
//   namespace {
//   void left(std::vector<std::string>* out) { if (open) out->push_back("thing open"); }
//   void reset() { open = false; }
//   const HOST_reset_registration registration{{"thing", HOST_RESET_service, left, reset}};
//   }
//
// Settings that a real process reads once when the library loads (the log
// file the host writes to) are not reset: they belong to the process.
#pragma once
#include <string>
#include <vector>

// Stages, run in this order.  The interface goes first; the object store and
// the allocator's users last, since the higher services hold tags into them.
enum HOST_reset_stage_e {
    HOST_RESET_interface = 0,
    HOST_RESET_service = 10,
    HOST_RESET_parts = 20,
    HOST_RESET_undo = 30,
    HOST_RESET_objects = 40,
};

struct HOST_reset_s {
    const char* owner;
    int stage;
    // Appends one line for each thing left behind; may be null.
    void (*left_behind)(std::vector<std::string>* out);
    // Brings the state back to its state at load.
    void (*reset)();
};

// Registers for as long as it lives: a static object next to the state it
// resets, so that a library unloaded with dlclose takes its registration
// with it.
class HOST_reset_registration {
public:
    explicit HOST_reset_registration(const HOST_reset_s& entry);
    ~HOST_reset_registration();
    HOST_reset_registration(const HOST_reset_registration&) = delete;
    HOST_reset_registration& operator=(const HOST_reset_registration&) = delete;

private:
    HOST_reset_s entry_;
};
