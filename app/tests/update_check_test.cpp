#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/url.h>

#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "domain/domain_option.h"
#include "domain/update_info_event.h"
#include "testsupport/http_test_server.h"
#include "testsupport/option_files.h"
#include "testsupport/temp_dir.h"
#include "toolkit_setup.h"

namespace {

using testsupport::HttpTestServer;

// Every EVT_UPDATE_INFO that reaches the handler it is attached to.
class UpdateInfoLog {
 public:
  // The binding keeps a plain pointer to this log, so the log must live as long as events can
  // still reach the handler.
  void Attach(wxEvtHandler* handler) { handler->Bind(EVT_UPDATE_INFO, &UpdateInfoLog::OnUpdateInfo, this); }

  std::vector<std::string> texts;
  std::vector<int> ids;

 private:
  void OnUpdateInfo(wxCommandEvent& event) {
    texts.push_back(event.GetString().utf8_string());
    ids.push_back(event.GetId());
  }
};

// An option file whose update address (value 5) points at `base`.
DomainOption LoadedOption(const testsupport::TempDir& dir, const std::string& base) {
  const std::string path = dir.path() + "option.cfg";
  testsupport::WriteFile(path, testsupport::OptionFileXml({"h", "2", "s", "4", base, "p", "7"}));
  DomainOption option(wxString::FromUTF8(path.c_str()));
  // EXPECT rather than ASSERT, since a function that returns a value cannot use the fatal form.
  EXPECT_TRUE(option.LoadOptions());
  return option;
}

// The option's base ends in /quillbox, so the server is hit if the address gains -update.xml on
// its way through DomainOption.
const char kDocumentPath[] = "/quillbox-update.xml";

std::string ListingDocument() {
  // The other product comes first and with a higher version, so a check that took the first entry
  // would answer 9.0 instead of 2.3.
  return testsupport::UpdateDocumentXml(
      {{{"name", "Velmora Other"}, {"version", "9.0"}}, {{"name", "Velmora Quillbox"}, {"version", "2.3"}}});
}

std::string RandomBytes(size_t count) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 generator(7);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator());
  return bytes;
}

// 100 MB of other products with this one last: it is never read that far.
std::string HugeDocument() {
  const std::string entry = "<p name=\"Velmora Other\" version=\"1.0\"/>\n";
  std::string document = "<products>\n";
  // 100u << 20 is 104,857,600 bytes; reserving them up front spares the loop, which appends 40
  // bytes at a time, repeated reallocations.
  document.reserve(100u << 20);
  while (document.size() < (100u << 20)) document += entry;
  return document + "<p name=\"Velmora Quillbox\" version=\"9.9\"/></products>";
}

struct ServerCase {
  const char* name;
  // Started for the test; none leaves a port where nothing listens.
  std::function<std::unique_ptr<HttpTestServer>()> server;
  // The version the answer must carry; empty where no version of this product is found.
  const char* text;
};

void PrintTo(const ServerCase& c, std::ostream* out) { *out << c.name; }

std::string OtherProductsOnly() {
  return testsupport::UpdateDocumentXml({{{"name", "Velmora Other"}, {"version", "9.0"}}});
}
std::string SomeRandomBytes() { return RandomBytes(256 * 1024); }

// Bodies are made when a test starts its server, not when the cases are
// registered: every test process registers all of them.
std::function<std::unique_ptr<HttpTestServer>()> Serving(const char* path, std::string (*body)()) {
  return [path, body] { return std::make_unique<HttpTestServer>(path, body()); };
}

std::vector<ServerCase> ServerCases() {
  const auto nothing = [] { return std::unique_ptr<HttpTestServer>(); };
  return {
      {"ListsTheProduct", Serving(kDocumentPath, ListingDocument), "2.3"},
      {"DoesNotListTheProduct", Serving(kDocumentPath, OtherProductsOnly), ""},
      {"NotFound", Serving("/other-update.xml", ListingDocument), ""},
      {"NothingListens", nothing, ""},
      {"RandomBytes", Serving(kDocumentPath, SomeRandomBytes), ""},
      {"HundredMegabytes", Serving(kDocumentPath, HugeDocument), ""},
  };
}

class UpdateCheckTest : public ::testing::TestWithParam<ServerCase> {
 protected:
  void SetUp() override {
    // The server is started first because its port goes into the option file.
    server = GetParam().server();
    const int port = server != nullptr ? server->port() : testsupport::UnusedLoopbackPort();
    option = std::make_unique<DomainOption>(LoadedOption(dir, "http://127.0.0.1:" + std::to_string(port) + "/quillbox"));
  }

  testsupport::TempDir dir;
  std::unique_ptr<HttpTestServer> server;
  std::unique_ptr<DomainOption> option;
  UpdateInfoLog log;
};

TEST_P(UpdateCheckTest, QueuesTheFoundVersionOnTheReceiver) {
  wxEvtHandler receiver;
  log.Attach(&receiver);
  wxURL url(option->updateUrl);
  ASSERT_EQ(url.GetError(), wxURL_NOERR);

  // Called directly with a plain wxEvtHandler, so this path needs no window and no display.
  DomainOption::FetchUpdateInfo(url, &receiver);
  EXPECT_TRUE(log.texts.empty()) << "the answer arrives through the event queue";
  receiver.ProcessPendingEvents();

  EXPECT_EQ(log.texts, std::vector<std::string>{GetParam().text});
  // One event with id 0 is expected even when no version was found.
  EXPECT_EQ(log.ids, std::vector<int>{0});
}

TEST_P(UpdateCheckTest, CheckForUpdateAnswersTheTopWindow) {
  if (!HasGuiApp()) GTEST_SKIP() << "a top window needs a display (run under xvfb-run)";
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Velmora Quillbox");
  wxTheApp->SetTopWindow(frame);
  log.Attach(frame);

  option->CheckForUpdate();
  wxTheApp->ProcessPendingEvents();

  EXPECT_EQ(log.texts, std::vector<std::string>{GetParam().text});
  EXPECT_EQ(log.ids, std::vector<int>{0});
  // Destroy just schedules the frame for deletion; the pending-events call after it carries that
  // out while the log bound to the frame still exists.
  frame->Destroy();
  wxTheApp->ProcessPendingEvents();
}

INSTANTIATE_TEST_SUITE_P(Servers, UpdateCheckTest, ::testing::ValuesIn(ServerCases()),
                         [](const ::testing::TestParamInfo<ServerCase>& info) { return std::string(info.param.name); });

TEST(UpdateCheckTimeoutTest, ServerThatNeverAnswersGivesEmptyAfterTheTimeout) {
  testsupport::TempDir dir;
  HttpTestServer silent = HttpTestServer::Silent();
  const DomainOption option = LoadedOption(dir, silent.Url("/quillbox"));
  wxEvtHandler receiver;
  UpdateInfoLog log;
  log.Attach(&receiver);
  wxURL url(option.updateUrl);

  // A short timeout stands in for the real one; the toolkit's own would
  // keep the check waiting for minutes.
  const int timeoutSeconds = 1;
  const auto start = std::chrono::steady_clock::now();
  DomainOption::FetchUpdateInfo(url, &receiver, timeoutSeconds);
  const auto waited = std::chrono::steady_clock::now() - start;
  receiver.ProcessPendingEvents();

  EXPECT_EQ(log.texts, std::vector<std::string>{""});
  EXPECT_GE(waited, std::chrono::seconds(timeoutSeconds));
  EXPECT_LE(waited, std::chrono::seconds(timeoutSeconds + 2));
}

// Every message the toolkit logs while it is the active log target.
class MessageLog : public wxLog {
 public:
  // SetActiveTarget returns the target it replaces without deleting it, so the destructor can put
  // it back.
  MessageLog() : previous(wxLog::SetActiveTarget(this)) {}
  ~MessageLog() override { wxLog::SetActiveTarget(previous); }

  std::vector<std::string> messages;

 protected:
  void DoLogTextAtLevel(wxLogLevel, const wxString& message) override { messages.push_back(message.utf8_string()); }

 private:
  wxLog* previous;
};

// An address the toolkit rejects ends the check with no answer and no
// message; one it takes, where nothing listens, is answered, which shows
// that the log would see a check that does not end silently.
TEST(UpdateCheckAddressTest, RejectedAddressEndsSilently) {
  if (!HasGuiApp()) GTEST_SKIP() << "a top window needs a display (run under xvfb-run)";
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Velmora Quillbox");
  wxTheApp->SetTopWindow(frame);
  UpdateInfoLog log;
  log.Attach(frame);

  const std::string unanswered = "http://127.0.0.1:" + std::to_string(testsupport::UnusedLoopbackPort()) + "/q";
  struct Case {
    std::string address;
    size_t answers;
  };
  const Case cases[] = {{"", 0}, {"not an address", 0}, {"gopher2://127.0.0.1/x", 0}, {unanswered, 1}};
  for (const Case& c : cases) {
    log.texts.clear();
    std::vector<std::string> messages;
    {
      // The block ends this log's life before the EXPECT lines run; the messages are copied out
      // first because they go with it.
      MessageLog toolkitLog;
      DomainOption option;
      // The address goes straight into the option, past the option file, so that malformed text
      // reaches the check unchanged.
      option.updateUrl = wxString::FromUTF8(c.address.c_str());
      option.CheckForUpdate();
      wxTheApp->ProcessPendingEvents();
      // From the main thread this also hands over messages that other threads logged and that are
      // still buffered.
      wxLog::FlushActive();
      messages = toolkitLog.messages;
    }
    EXPECT_EQ(log.texts.size(), c.answers) << c.address;
    EXPECT_THAT(messages, testing::IsEmpty()) << c.address;
  }

  frame->Destroy();
  wxTheApp->ProcessPendingEvents();
}

}  // namespace
