#include "util/face_layout.h"

#include <expat.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "owned_handles.h"
#include "wb_tool.h"

FaceRectMap* FaceLayoutMap = new FaceRectMap();

namespace {

constexpr size_t kReadChunkBytes = 1024;

// A layout description is a few kilobytes. The parser scans an unfinished
// token again with every chunk, so one huge attribute would cost time
// that grows with its square; reading stops after this many bytes.
constexpr size_t kMaxReadBytes = 512 * 1024;

// No window asks for a path this long; deeper elements are read but not
// recorded, which keeps a deeply nested file from costing memory that
// grows with the square of its depth.
constexpr size_t kMaxPathLength = 4096;

// One open element while the description is read.
struct LayoutPathNode {
  LayoutPathNode* parent = nullptr;
  wxString path;
};

// atoi's reading (blanks, sign, digits up to the first non-digit, 0 when
// there are none), with values beyond int clamped instead of undefined.
int LeadingInt(const char* text) {
  const long value = std::strtol(text, nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

void FillByAttributes(FaceRect* rect, const char** attributes) {
  for (const char** attribute = attributes; *attribute != nullptr; attribute += 2) {
    const char* name = attribute[0];
    const int value = LeadingInt(attribute[1]);
    if (std::strcmp(name, "x") == 0)
      rect->x = value;
    else if (std::strcmp(name, "y") == 0)
      rect->y = value;
    else if (std::strcmp(name, "width") == 0)
      rect->width = value;
    else
      rect->height = value;
  }
}

void StoreRect(const wxString& path, FaceRect* rect) {
  FaceRect*& slot = (*FaceLayoutMap)[path];
  delete slot;
  slot = rect;
}

// Path of a child of `parent`; empty when it would be too long or the
// parent's already was (the root's parent is null).
wxString ChildPath(const LayoutPathNode* parent, const char* name) {
  if (parent != nullptr && parent->path.empty()) return wxString();
  wxString path = parent != nullptr ? parent->path : wxString();
  path << "/" << wxString::FromUTF8(name);
  return path.length() <= kMaxPathLength ? path : wxString();
}

// The expat element handlers; userData is the address of the current
// LayoutPathNode pointer.
void OnFaceElementStart(void* userData, const char* name, const char** attributes) {
  LayoutPathNode*& current = *static_cast<LayoutPathNode**>(userData);
  LayoutPathNode* node = new LayoutPathNode();
  node->parent = current;
  node->path = ChildPath(current, name);
  current = node;

  if (attributes[0] == nullptr || node->path.empty()) return;
  FaceRect* rect = new FaceRect();
  FillByAttributes(rect, attributes);
  StoreRect(node->path, rect);
}

void OnFaceElementEnd(void* userData, const char* /*name*/) {
  LayoutPathNode*& current = *static_cast<LayoutPathNode**>(userData);
  LayoutPathNode* node = current;
  if (node == nullptr) return;
  current = node->parent;
  delete node;
}

}  // namespace

int LoadFaceXml(const wxString& path) {
  const wxScopedCharBuffer utf8Path = path.utf8_str();
  const OwnedFile file(WBfopen(utf8Path.data(), "r"));
  if (file == nullptr) return -1;

  LayoutPathNode* current = nullptr;
  XML_Parser parser = XML_ParserCreate(nullptr);
  XML_SetUserData(parser, &current);
  XML_SetElementHandler(parser, OnFaceElementStart, OnFaceElementEnd);

  std::vector<char> buffer(kReadChunkBytes);
  size_t total = 0;
  while (!feof(file.get()) && total < kMaxReadBytes) {
    const size_t got = fread(buffer.data(), 1, buffer.size(), file.get());
    // A read error sets no end-of-file indicator; it ends the input too.
    if (got == 0) break;
    total += got;
    if (XML_Parse(parser, buffer.data(), static_cast<int>(got), XML_FALSE) == XML_STATUS_ERROR) {
      fprintf(stderr, "%s at line %lu ->%s\n", XML_ErrorString(XML_GetErrorCode(parser)),
              static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)), utf8Path.data());
      break;
    }
  }
  XML_Parse(parser, buffer.data(), 0, XML_TRUE);

  // Elements left open by an error or a cut-off file.
  while (current != nullptr) OnFaceElementEnd(&current, nullptr);
  XML_ParserFree(parser);
  return 0;
}

FaceRect GetFaceRect(const wxString& path) {
  const auto found = FaceLayoutMap->find(path);
  return found != FaceLayoutMap->end() && found->second != nullptr ? *found->second : FaceRect();
}
