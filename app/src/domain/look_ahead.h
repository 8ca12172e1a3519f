// Writing a page reads its records one after another, and every record and
// every one of its texts lies wherever the scan's allocations put it: read
// in turn, each would wait on memory. So the walk asks ahead, through the
// processor's prefetch, for the whole record some items on and, once that
// one is near, for the start of each of its texts. The texts are found by
// writing the near record's lines into a table that only asks for them.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <vector>

// Asks for the memory of [start, start + size); a hint that never faults.
inline void PrefetchMemory(const void* start, size_t size) {
#if defined(__GNUC__)
  constexpr uintptr_t kLine = 64;
  const auto first = reinterpret_cast<uintptr_t>(start) & ~(kLine - 1);
  const auto end = reinterpret_cast<uintptr_t>(start) + size;
  for (uintptr_t line = first; line < end; line += kLine) __builtin_prefetch(reinterpret_cast<const void*>(line));
  // The compiler sees no effect of a prefetch and, once a function does
  // nothing else, drops calls of it; this keeps them.
  asm volatile("" : : "r"(first));
#else
  (void)start;
  (void)size;
#endif
}

// Stands in for the page's table while a record is looked ahead at: asks
// for the start of each text cell and writes nothing.
class TextPrefetcher {
 public:
  template <class... Cells>
  void AddRow(const Cells&... cells) {
    (PrefetchCell(cells), ...);
  }

 private:
  // Enough for the texts of most cells; the rest streams in behind it.
  static constexpr size_t kTextBytes = 256;

  static void PrefetchCell(const wxString& text) {
    const size_t size = text.length() * sizeof(wxStringCharType);
    PrefetchMemory(text.wx_str(), size < kTextBytes ? size : kTextBytes);
  }
  template <class Cell>
  static void PrefetchCell(const Cell&) {}
};

// Before item `i` of `count` is written: asks for all of the item some
// places on and for the texts of the one nearer. `itemAt` gives an item's
// pointer (null for none), `addLines` writes an item's lines into a table.
template <class ItemAt, class AddLines>
void LookAhead(size_t i, size_t count, ItemAt itemAt, AddLines addLines) {
  constexpr size_t kWholeAhead = 8;
  constexpr size_t kTextsAhead = 4;
  if (i + kWholeAhead < count) {
    if (const auto* far = itemAt(i + kWholeAhead)) PrefetchMemory(far, sizeof(*far));
  }
  if (i + kTextsAhead < count) {
    if (const auto* near = itemAt(i + kTextsAhead)) {
      TextPrefetcher texts;
      addLines(&texts, *near, i + kTextsAhead);
    }
  }
}

// Writes the lines of each item of a list inside a record, looking ahead
// as the walk over the records does.
template <class Table, class Item, class AddLines>
void AddEachLookingAhead(Table* table, const std::vector<Item*>& items, AddLines addLines) {
  const auto itemAt = [&items](size_t i) -> const Item* { return items[i]; };
  for (size_t i = 0; i < items.size(); ++i) {
    LookAhead(i, items.size(), itemAt, addLines);
    addLines(table, *items[i], i);
  }
}

// A record that is only looked ahead at leaves its lists to the walk that
// writes it.
template <class Item, class AddLines>
void AddEachLookingAhead(TextPrefetcher*, const std::vector<Item*>&, AddLines) {}
