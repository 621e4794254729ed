// Safe outputs of the command-line programs. Every file the tools write goes
// through OutputFile:
//   - a regular file or a missing path is written atomically: into a
//     temporary file beside it ("OUT.tmpPID", locked while it is written),
//     flushed to disk and renamed over OUT, so a reader finds the old file or
//     the complete new one, never a part;
//   - a symbolic link is followed: the file it points to is replaced and the
//     link stays;
//   - a character device or a FIFO (/dev/null, /dev/stdout, a pipe) is
//     written through, never replaced;
//   - a directory, a socket, a link to a missing file, and an output that is
//     one of the command's inputs (same device and inode) are refused before
//     anything is written.
// Messages name OUT, not its temporary file, and give the system's reason.
#pragma once

#include "format/Status.h"

#include <cstddef>
#include <string>
#include <vector>

namespace lexvra {

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();  // an output that was not committed is abandoned
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Checks path against the rules above (inputs: the files the command
  // reads), removes stale temporaries of earlier runs beside it, and opens
  // the temporary file or the device.
  Status Open(const std::string& path, const std::vector<std::string>& inputs = {});
  Status Write(const void* data, std::size_t size);
  // Flushes to disk and renames the temporary file over the output.
  Status Commit();
  // Removes the temporary file (nothing happens to a device).
  void Abandon();

 private:
  Status Failure(const char* what, int error);

  std::string m_path;    // as the user named it, for messages
  std::string m_target;  // the file replaced (the link's target for a link)
  std::string m_temp;    // "" when writing through
  int m_fd = -1;
};

// OutputFile in one call.
Status WriteOutputFile(const std::string& path, const void* data, std::size_t size,
                       const std::vector<std::string>& inputs = {});

// The checks of OutputFile::Open without opening anything: a refusal when
// path is a directory, a socket, a link to a missing file or one of inputs.
Status CheckOutputPath(const std::string& path, const std::vector<std::string>& inputs);

// Removes temporaries left beside path by runs that were interrupted:
// "NAME.tmpPID", "NAME.tmp.PID", "NAME.partPID" and "NAME.tmp-PID.partN",
// where NAME is path's file name, whose process PID no longer runs and
// which no writer holds locked. Returns how many were removed.
int RemoveStaleTemporaries(const std::string& path);

}  // namespace lexvra
