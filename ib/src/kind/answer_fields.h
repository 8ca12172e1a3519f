// The building of an answer's dictionary from a kind's table of answer keys
// and the item fields that feed them.
#pragma once

#include <plist/plist.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "util/utils.h"

// One answer key and the field of `Item` it takes its value from: a text
// as a string node, a number as an unsigned-integer node.
template <class Item>
struct AnswerField {
  const char* key;
  std::variant<std::string Item::*, int32_t Item::*, uint64_t Item::*> field;
};

// Inserts each field of `item` under its key, in the table's order.
template <class Item, size_t Count>
void InsertAnswerFields(plist_t dict, const Item& item, const AnswerField<Item> (&fields)[Count]) {
  for (const AnswerField<Item>& entry : fields) {
    if (const auto* text = std::get_if<std::string Item::*>(&entry.field)) {
      PlistDictInsertString(dict, entry.key, (item.*(*text)).c_str());
    } else if (const auto* number = std::get_if<int32_t Item::*>(&entry.field)) {
      plist_dict_set_item(dict, entry.key, plist_new_uint(WidenedUint(item.*(*number))));
    } else {
      plist_dict_set_item(dict, entry.key, plist_new_uint(item.*std::get<uint64_t Item::*>(entry.field)));
    }
  }
}
