// How much text one read of a stored file may hand out. A file from a
// backup may have been made to hurt: rows that a join multiplies, or a
// list whose entries all share one long text, each give an answer out of
// all proportion to the file. A read stops with the items it has taken.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>

class AnswerBudget {
 public:
  // The budget of files that take `storedBytes` on disk: a real phone's
  // answers repeat little of what its file holds, so the budget grows with
  // it, from a floor that no small file reaches.
  explicit AnswerBudget(uint64_t storedBytes);

  // The budget of texts that do not grow with their file, as a phone's
  // name in "Info.plist": the floor alone.
  static AnswerBudget Floor() { return AnswerBudget(0); }

  // What a value of `textBytes` holds at the answer's peak: its text in
  // each copy and what holds it.
  static uint64_t ValueBytes(uint64_t textBytes);

  // Takes `bytes` from what is left; false, taking nothing, when they
  // would pass the budget.
  bool Take(uint64_t bytes);

  // The bytes of the whole budget.
  uint64_t Bytes() const { return bytes; }

  // The longest text one value of the budget may hold.
  uint64_t LongestText() const;

 private:
  uint64_t bytes;
  uint64_t left;
};

// The bytes a file takes on disk: a sparse file's holes hold nothing to
// read, however large it says it is.
uint64_t StoredBytes(const struct stat& info);

// The bytes of the file at `path` on disk; 0 for no path, or anything but
// a regular file.
uint64_t StoredBytesAt(const std::string& path);
