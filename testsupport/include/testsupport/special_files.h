// What can lie where a backup or an export expects a regular file: a FIFO
// keeps whoever opens it for reading waiting until a writer comes, a link
// to /dev/zero never ends, a folder cannot be read as a file.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

enum class SpecialFile { kFifo, kLinkToDevZero, kFolder };

inline constexpr SpecialFile kSpecialFiles[] = {SpecialFile::kFifo, SpecialFile::kLinkToDevZero,
                                                SpecialFile::kFolder};

// A short name that can serve as a file name.
const char* NameOf(SpecialFile kind);

// Makes special files (and missing parent folders) and remembers the
// FIFOs, so that readers a fault leaves waiting can be let go.
class SpecialFileMaker {
 public:
  void Make(SpecialFile kind, const std::string& path);

  // Every open() waiting on one of the FIFOs returns: a reader then reads
  // an empty file (a writer must not write: nobody reads).
  void ReleaseWaitingOpens() const;

 private:
  std::vector<std::string> fifos;
};

}  // namespace testsupport
