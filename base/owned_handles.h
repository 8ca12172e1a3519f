// Owners of what the C libraries hand out, each released with its
// library's own function when the owner goes, whichever way a function
// leaves: files, blocks of the C allocator (texts, and libplist's
// iterators) and property-list trees. The SQLite connection's owner is in
// owned_database.h, for the code that links SQLite.
#pragma once

#include <plist/plist.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

struct FileCloser {
  void operator()(FILE* file) const { fclose(file); }
};
using OwnedFile = std::unique_ptr<FILE, FileCloser>;

struct HeapFree {
  void operator()(void* block) const { free(block); }
};
// A text from malloc, calloc or strdup.
using OwnedText = std::unique_ptr<char, HeapFree>;
// An iterator of libplist, which allocates it with malloc.
using OwnedIterator = std::unique_ptr<void, HeapFree>;

struct PlistFree {
  void operator()(plist_t node) const { plist_free(node); }
};
// The root of a tree; a node inside a tree belongs to its parent.
using OwnedPlist = std::unique_ptr<void, PlistFree>;

// A walk over a dictionary's items, or an array's, in stored order; null
// when libplist makes none.
inline OwnedIterator NewDictIterator(plist_t dict) {
  plist_dict_iter iterator = nullptr;
  plist_dict_new_iter(dict, &iterator);
  return OwnedIterator(iterator);
}
inline OwnedIterator NewArrayIterator(plist_t array) {
  plist_array_iter iterator = nullptr;
  plist_array_new_iter(array, &iterator);
  return OwnedIterator(iterator);
}
