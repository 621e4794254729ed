// How many threads a command's parallel work should use.
#pragma once

namespace lexvra {

// The number of processors this process may run on: those of its affinity
// mask (taskset, a cgroup's cpuset), which may be fewer than the machine
// has. At least 1.
int UsableProcessors();

}  // namespace lexvra
