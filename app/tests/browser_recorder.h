// Stands in for the browser while it lives: every address the program
// hands over is recorded, and nothing is started.
#pragma once

#include <string>
#include <vector>

#include "util/open_address.h"

class BrowserRecorder {
 public:
  BrowserRecorder()
      : previous(ReplaceBrowserLauncher(
            [this](const wxString& address) { addresses.push_back(address.utf8_string()); })) {}
  ~BrowserRecorder() { ReplaceBrowserLauncher(previous); }
  BrowserRecorder(const BrowserRecorder&) = delete;
  BrowserRecorder& operator=(const BrowserRecorder&) = delete;

  std::vector<std::string> addresses;

 private:
  BrowserLauncher previous;
};
