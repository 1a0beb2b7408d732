#ifndef TABULON_LEAGUEFILE_LEFTOVERS_H
#define TABULON_LEAGUEFILE_LEFTOVERS_H

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

// What a writer makes beside its target for the time it writes — the safe writer's temporary
// file (".CITY.LGE.1234-5.tmp"), the site's new folder ("www.new-1234-5") — is named HEAD, the
// maker's process id, "-", a number and TAIL. One whose process is gone was left by a writer
// that was killed, and the next writer beside that target removes it.

// The process that made `name` when it is of the form HEAD PID-N TAIL; 0 when it is not.
pid_t leftoverMaker(std::string_view name, std::string_view head, std::string_view tail);

// The leftovers of that form in `folder`: calls `remove` with the path and the status (lstat: a
// link is never followed) of each entry of the form that belongs to the effective user and whose
// process is gone. Housekeeping that never fails a write: a folder that cannot be read is left.
void removeLeftovers(
    const std::string& folder, std::string_view head, std::string_view tail,
    const std::function<void(const std::string& path, const struct stat& status)>& remove);

#endif
