#include "domain/domain_option.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/window.h>

#include <memory>
#include <string>

#include "domain/update_info_event.h"
#include "util/product_strings.h"

DomainOption* g_option = nullptr;

namespace {

// The stream's bytes, or nothing when there are more than `limit`.
bool ReadAtMost(wxInputStream& stream, size_t limit, std::string* bytes) {
  char buffer[4096];
  for (;;) {
    stream.Read(buffer, sizeof buffer);
    const size_t got = stream.LastRead();
    if (got == 0) return true;
    bytes->append(buffer, got);
    // Checked after the append, so exactly limit bytes still pass, and the string can overshoot by
    // up to one buffer of 4096 before the read gives up.
    if (bytes->size() > limit) return false;
  }
}

}  // namespace

DomainOption::DomainOption() = default;

DomainOption::DomainOption(const wxString& path) : optionFilePath(path) {}

DomainOption& DomainOption::SetOptionFilePath(const wxString& path) {
  optionFilePath = path;
  return *this;
}

bool DomainOption::LoadDocument() {
  if (!wxFileExists(optionFilePath)) return false;
  // A broken option file leaves the links empty; the user is not told.
  wxLogNull quiet;
  if (!document.Load(optionFilePath, "UTF-8", 0)) return false;
  return document.GetRoot() != nullptr;
}

bool DomainOption::LoadOptions() {
  if (!LoadDocument()) return false;
  const wxXmlNode* container = document.GetRoot()->GetChildren();
  if (container == nullptr) return false;

  // Listed in the file's order. Load flag 0 drops whitespace-only nodes, so indentation between
  // the elements does not shift the positions.
  wxString* const values[] = {&helpUrl, &value2, &supportUrl, &value4, &updateUrl, &productUrl, &value7};
  const wxXmlNode* node = container->GetChildren();
  for (wxString* value : values) {
    if (node == nullptr) return false;
    *value = node->GetNodeContent();
    if (value == &updateUrl) updateUrl += "-update.xml";
    node = node->GetNext();
  }
  return true;
}

void DomainOption::CheckForUpdate() {
  wxURL url(updateUrl);
  if (url.GetError() != wxURL_NOERR) return;
  FetchUpdateInfo(url);
}

void DomainOption::FetchUpdateInfo(wxURL& url) { FetchUpdateInfo(url, wxTheApp->GetTopWindow()); }

void DomainOption::FetchUpdateInfo(wxURL& url, wxEvtHandler* receiver, int timeoutSeconds) {
  if (receiver == nullptr) return;
  wxCommandEvent* event = new wxCommandEvent(EVT_UPDATE_INFO, 0);
  wxLogNull quiet;
  // The toolkit's own default would keep the GUI thread waiting for minutes
  // on a server that accepts the connection and never answers.
  url.GetProtocol().SetTimeout(timeoutSeconds);
  const std::unique_ptr<wxInputStream> stream(url.GetInputStream());
  event->SetString(stream != nullptr ? ParseUpdateDocument(*stream) : wxString());
  wxQueueEvent(receiver, event);
}

wxString DomainOption::ParseUpdateDocument(wxInputStream& stream) {
  if (!stream.IsOk()) return wxString();
  std::string bytes;
  if (!ReadAtMost(stream, kMaxUpdateDocumentBytes, &bytes)) return wxString();
  // The memory stream reads from bytes without copying, so bytes has to outlive the load.
  wxMemoryInputStream memory(bytes.data(), bytes.size());
  wxLogNull quiet;
  wxXmlDocument update;
  if (!update.Load(memory, "UTF-8", 0)) return wxString();
  return FindValueAfterKey(update, GetProductTitle());
}

wxString DomainOption::FindValueAfterKey(const wxXmlDocument& document, const wxString& key) {
  wxString result;
  const wxXmlNode* root = document.GetRoot();
  if (root == nullptr) return result;
  for (const wxXmlNode* child = root->GetChildren(); child != nullptr; child = child->GetNext()) {
    // An attribute with no follower is not compared, as it has no value to give. With key "A",
    // name="A" version="2.1" yields 2.1.
    for (const wxXmlAttribute* attribute = child->GetAttributes();
         attribute != nullptr && attribute->GetNext() != nullptr; attribute = attribute->GetNext()) {
      if (attribute->GetValue() == key) {
        result = attribute->GetNext()->GetValue();
        break;
      }
    }
  }
  return result;
}
