// The settings that ship in the install folder's "option.cfg" (help,
// support, update and product page addresses) and the update check.
#pragma once

#include <wx/event.h>
#include <wx/stream.h>
#include <wx/string.h>
#include <wx/url.h>
#include <wx/xml/xml.h>

class DomainOption {
 public:
  explicit DomainOption(const wxString& path);
  virtual ~DomainOption() = default;

  // Helpers that nothing in the system calls.
  DomainOption();
  DomainOption& SetOptionFilePath(const wxString& path);

  // Whether the option file exists, parses as UTF-8 XML and has a root.
  bool LoadDocument();
  // Reads the seven values by position: the root's first child holds them
  // as its first seven children. False when the document does not load or
  // a value is missing; the values read up to there are kept.
  bool LoadOptions();

  wxString GetHelpUrl() const { return helpUrl; }
  wxString GetSupportUrl() const { return supportUrl; }
  wxString GetProductUrl() const { return productUrl; }

  // Fetches the update document and queues an EVT_UPDATE_INFO with the
  // version it lists for this product on the application's top window; an
  // address the toolkit rejects ends the check silently.
  void CheckForUpdate();
  // The fetch and the event of CheckForUpdate. The event's text is empty
  // when the server does not answer within the connection's timeout.
  static void FetchUpdateInfo(wxURL& url);
  // The same with the event queued on `receiver`, waiting at most
  // `timeoutSeconds` for the server at each step; nothing is fetched
  // without a receiver.
  static void FetchUpdateInfo(wxURL& url, wxEvtHandler* receiver, int timeoutSeconds = kUpdateTimeoutSeconds);
  // The version after the product title in the document on `stream`;
  // empty when it cannot be read, is too large or lists no such entry.
  static wxString ParseUpdateDocument(wxInputStream& stream);
  // For each child element of the root, the value of the attribute that
  // follows the first attribute whose value equals `key`; the last
  // matching element counts. Empty when none matches.
  static wxString FindValueAfterKey(const wxXmlDocument& document, const wxString& key);

  // Seconds the update check waits for the server at each step.
  static constexpr int kUpdateTimeoutSeconds = 10;
  // Bytes an update document may have: it lists a few products, and the
  // GUI thread waits while it is read.
  static constexpr size_t kMaxUpdateDocumentBytes = 256 * 1024;

  wxString optionFilePath;
  // The loaded option file, kept for the object's lifetime.
  wxXmlDocument document;
  // Values 1 to 7 of the option file; 2, 4 and 7 are kept unused, and the
  // update address is value 5 + "-update.xml".
  wxString helpUrl;
  wxString value2;
  wxString supportUrl;
  wxString value4;
  wxString updateUrl;
  wxString productUrl;
  wxString value7;
};

extern DomainOption* g_option;
