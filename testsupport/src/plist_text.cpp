/*
 * Renders plist nodes as JSON-like text. PlistText picks the form by node type and hands
 * containers to DictText and ArrayText, which call it again for each child. Strings are quoted but
 * not escaped, and types other than strings, unsigned integers and containers show a placeholder
 * without the value.
 */
#include "testsupport/plist_text.h"

#include <cstring>

#include "owned_handles.h"

namespace testsupport {

namespace {

std::string DictText(plist_t node) {
  std::string text;
  ForEachDictItem(node, [&text](const std::string& key, plist_t value) {
    text += (text.empty() ? "" : ", ") + ("\"" + key + "\": ") + PlistText(value);
  });
  return "{" + text + "}";
}

std::string ArrayText(plist_t node) {
  std::string text = "[";
  const uint32_t count = plist_array_get_size(node);
  for (uint32_t i = 0; i < count; ++i) {
    if (i > 0) text += ", ";
    text += PlistText(plist_array_get_item(node, i));
  }
  return text + "]";
}

}  // namespace

std::string StringNodeText(plist_t node) {
  // A string with a zero byte inside is reported, not cut: if the third of four bytes is zero,
  // strnlen gives 2, which is below 4.
  uint64_t length = 0;
  const char* text = plist_get_string_ptr(node, &length);
  if (text == nullptr) return std::string();
  // strnlen stops at the zero, which lies inside the node's buffer.
  if (strnlen(text, static_cast<size_t>(length)) < length) return "<malformed string>";
  return std::string(text, static_cast<size_t>(length));
}

std::string PlistText(plist_t node) {
  if (node == nullptr) return "null";
  switch (plist_get_node_type(node)) {
    case PLIST_STRING:
      return "\"" + StringNodeText(node) + "\"";
    case PLIST_UINT: {
      uint64_t value = 0;
      plist_get_uint_val(node, &value);
      return std::to_string(value);
    }
    case PLIST_DICT:
      return DictText(node);
    case PLIST_ARRAY:
      return ArrayText(node);
    case PLIST_BOOLEAN:
      return "<bool>";
    case PLIST_REAL:
      return "<real>";
    case PLIST_DATE:
      return "<date>";
    case PLIST_DATA:
      return "<data>";
    default:
      return "<other>";
  }
}

// The key passed to visit is a temporary copy, while the value still belongs to the dictionary, so
// visit must not free it or keep it beyond the dictionary's life.
void ForEachDictItem(plist_t dict, const std::function<void(const std::string& key, plist_t value)>& visit) {
  const OwnedIterator iterator = NewDictIterator(dict);
  if (iterator == nullptr) return;
  for (;;) {
    char* copied = nullptr;
    plist_t value = nullptr;
    plist_dict_next_item(dict, iterator.get(), &copied, &value);
    // Owned at once, so that the key is freed on each path, the break included.
    const OwnedText key(copied);
    if (value == nullptr) break;
    visit(key != nullptr ? key.get() : "", value);
  }
}

// Items go in as they are, without quotes.
std::string ListText(const std::vector<std::string>& items) {
  std::string text = "[";
  for (size_t i = 0; i < items.size(); ++i) text += (i > 0 ? ", " : "") + items[i];
  return text + "]";
}

}  // namespace testsupport
