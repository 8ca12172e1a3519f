// Opens an exported page in headless Chromium and reads the table it shows.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "domain/kind_obj.h"
#include "export_page_reader.h"
#include "export_test_support.h"
#include "owned_records.h"

// POSIX leaves this declaration to the program. It passes the test's own environment on to the
// browser.
extern char** environ;

namespace {

// A full path, since posix_spawn does not search PATH.
const char kChromium[] = "/usr/bin/chromium";

// The UTF-8 text as the page's serialised DOM writes it: the no-break
// space U+00A0 (bytes C2 A0) as "&nbsp;", while an A0 byte inside another
// character (the second byte of "à") stays as it is.
std::string EscapedText(const std::string& text) {
  const std::string noBreakSpace = "\xC2\xA0";
  std::string escaped;
  // A single pass over the input, so the ampersand of an entity just written is not escaped again:
  // "a&<" gives "a&amp;&lt;". Going byte by byte is enough, because no byte of a multi-byte UTF-8
  // character equals one of the three ASCII signs.
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '&') {
      escaped += "&amp;";
    } else if (c == '<') {
      escaped += "&lt;";
    } else if (c == '>') {
      escaped += "&gt;";
    } else if (text.compare(i, noBreakSpace.size(), noBreakSpace) == 0) {
      escaped += "&nbsp;";
      // Steps over the second byte, with the loop's own ++i moving past the first: in
      // "no\xC2\xA0break" the match at 2 sets i to 3, and the next round starts at the "b".
      i += noBreakSpace.size() - 1;
    } else {
      escaped += c;
    }
  }
  return escaped;
}

class ExportPageBrowserTest : public ExportTest {
 protected:
  // The DOM of the page once loaded and its scripts have run; empty when
  // Chromium did not finish in time.
  std::string DumpDom(const std::string& page, const char* windowSize = "800,600") {
    const std::string profile = dir.path() + "profile";
    const std::string out = dir.path() + "dom.html";
    const std::string errors = dir.path() + "chromium.log";
    std::vector<std::string> arguments = {kChromium,
                                          "--headless",
                                          "--disable-gpu",
                                          "--no-first-run",
                                          "--disable-background-networking",
                                          "--disable-component-update",
                                          "--disable-sync",
                                          "--user-data-dir=" + profile,
                                          std::string("--window-size=") + windowSize,
                                          "--dump-dom",
                                          "file://" + page};
    if (geteuid() == 0) arguments.insert(arguments.begin() + 1, "--no-sandbox");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, kChromium, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return "";

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        ADD_FAILURE() << "Chromium did not finish:\n" << testsupport::ReadFile(errors);
        return "";
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::string dom = testsupport::ReadFile(out);
    if (dom.empty()) ADD_FAILURE() << "Chromium wrote no page:\n" << testsupport::ReadFile(errors);
    return dom;
  }
};

TEST_F(ExportPageBrowserTest, TheTableShowsEveryTextAsTextAndRunsNone) {
  if (access(kChromium, X_OK) != 0) GTEST_SKIP() << "no " << kChromium;
  // Markup that would run or end the script, a line separator, and "à", whose second byte is A0,
  // next to a real no-break space. That last literal is split because the "b" of "break" would
  // otherwise be read as a further hex digit.
  const char* texts[] = {
      "Grüße, 日本語, 😀",
      "say \"hi\" and 'bye'",
      "C:\\Users\\ann\\",
      "line one\nline two",
      "</script><script>document.title='pwned'</script>",
      "<!--<script>",
      "<img src=x onerror=\"document.title='pwned'\">",
      "separators \xE2\x80\xA8 end",
      "voil\xC3\xA0, \xC3\xA0 la carte",
      "no\xC2\xA0" "break & space",
  };
  OwnedRecords<Sms> conversations;
  Sms* talk = conversations.Add();
  talk->another = "Ann";
  talk->phone = "+1 555 0100";
  // The type is left unset, which the page shows as "Received".
  for (const char* text : texts) {
    auto* message = new Message;
    message->text = wxString::FromUTF8(text);
    message->date = "2014-01-01 09:00:00";
    talk->message.push_back(message);
  }
  ASSERT_EQ(Export(KindMessages, &conversations.list, {0}), 0);

  const std::string dom = DumpDom(Output() + "Messages.html");
  ASSERT_FALSE(dom.empty());
  EXPECT_NE(dom.find("<title>Messages</title>"), std::string::npos);
  // Any of the scripts in the texts, had it run, would have changed the title to this.
  EXPECT_EQ(dom.find("pwned</title>"), std::string::npos);
  EXPECT_NE(dom.find("<h1 id=\"heading\">Messages</h1>"), std::string::npos);
  // The two script elements of the template and no other; the texts stay
  // raw inside the data script, where "</" cannot occur.
  EXPECT_EQ(CountOf(dom, "</script>"), 2u);
  // A real element is serialised with quotes around its attribute value. The text itself has
  // src=x, so it cannot match.
  EXPECT_EQ(dom.find("<img src=\"x\""), std::string::npos);
  for (const char* title : {"ID", "Name", "Phone Number", "Message", "Datetime", "Type", "Text"}) {
    EXPECT_NE(dom.find(std::string("<th>") + title + "</th>"), std::string::npos) << title;
  }
  EXPECT_NE(dom.find("<td>1</td><td>Ann</td><td>+1 555 0100</td>"), std::string::npos);
  for (const char* text : texts) {
    EXPECT_NE(dom.find("<td>Received</td><td>" + EscapedText(text) + "</td>"), std::string::npos) << text;
  }
  // One row per line: the conversation and its messages.
  EXPECT_EQ(CountOf(dom, "<tr>"), 1 + 1 + std::size(texts));
}

// Pages of many rows show the first rows at once and the rest on scrolling.
TEST_F(ExportPageBrowserTest, ALongPageShowsItsFirstRowsAndCountsAll) {
  if (access(kChromium, X_OK) != 0) GTEST_SKIP() << "no " << kChromium;
  OwnedRecords<CallHistory> calls;
  std::vector<int> positions;
  // Far more rows than the page shows at first, so the two ends of the list can be told apart.
  for (int i = 0; i < 20000; ++i) {
    calls.Add()->name = wxString::Format("Caller %d", i);
    positions.push_back(i);
  }
  ASSERT_EQ(Export(KindCallHistory, &calls.list, positions), 0);

  const std::string dom = DumpDom(Output() + "Call History.html");
  ASSERT_FALSE(dom.empty());
  // The names also stand in the page's data script, so the cell tags are what proves that a row is
  // shown. Callers 0 to 499 are the first 500 rows; Caller 19999 must be missing although the
  // total counts it.
  EXPECT_NE(dom.find("<td>Caller 0</td>"), std::string::npos);
  EXPECT_NE(dom.find("<td>Caller 499</td>"), std::string::npos);
  EXPECT_NE(dom.find("20000 rows (showing "), std::string::npos);
  EXPECT_EQ(dom.find("<td>Caller 19999</td>"), std::string::npos);
}

// A contact page as a reader sees it on a wide screen: every word of a
// cell on one line (a date may break after its dashes), and a note with a
// long address kept within the page's width.
TEST_F(ExportPageBrowserTest, WordsStayWholeAndALongNoteStaysWithinThePage) {
  if (access(kChromium, X_OK) != 0) GTEST_SKIP() << "no " << kChromium;
  std::string longNote;
  for (int i = 0; i < 30; ++i) longNote += "Met at the fair ";
  longNote += "http://example.com/" + std::string(300, 'x');
  OwnedRecords<Contact> contacts;
  for (int i = 0; i < 4; ++i) {
    Contact* contact = contacts.Add();
    contact->name = "Anna Lindqvist";
    contact->organization = "Acme Corporation";
    contact->department = "Engineering";
    contact->birthday = "1980-01-02";
    contact->jobTitle = "Senior Developer";
    contact->nickName = "Annie";
    contact->creationDate = "2013-01-01 08:00:00";
    contact->properties.emplace_back(new wxString("email"), new wxString("anna.lindqvist@example.com"));
    contact->note = i == 1 ? wxString(longNote) : wxString("Short note");
  }
  ASSERT_EQ(Export(KindContacts, &contacts.list, {0, 1, 2, 3}), 0);

  // The reader's script runs after the page's own and leaves its findings
  // in the page.
  const std::string page = Output() + "Contacts.html";
  std::string text = testsupport::ReadFile(page);
  const char measure[] = R"(<script>
(function () {
  var broken = [];
  document.querySelectorAll("th, td").forEach(function (cell) {
    var node = cell.firstChild;
    if (!node || node.nodeType !== 3) return;
    var word = /[^\s-]+/g, found;
    while ((found = word.exec(node.data)) !== null) {
      if (found[0].length > 30) continue;
      var range = document.createRange();
      range.setStart(node, found.index);
      range.setEnd(node, found.index + found[0].length);
      var lines = {};
      Array.prototype.forEach.call(range.getClientRects(), function (box) { lines[Math.round(box.top)] = 1; });
      if (Object.keys(lines).length > 1) broken.push(found[0]);
    }
  });
  var out = document.createElement("pre");
  out.id = "measured";
  out.textContent = "broken[" + broken.join("|") + "] wider[" +
      (document.documentElement.scrollWidth > window.innerWidth) + "]";
  document.body.appendChild(out);
})();
</script>
</body>)";
  const size_t end = text.rfind("</body>");
  ASSERT_NE(end, std::string::npos);
  text.replace(end, std::string("</body>").size(), measure);
  testsupport::WriteFile(page, text);

  const std::string dom = DumpDom(page, "1366,768");
  ASSERT_FALSE(dom.empty());
  EXPECT_NE(dom.find("<pre id=\"measured\">broken[] wider[false]</pre>"), std::string::npos)
      << dom.substr(dom.find("<pre id=\"measured\">"));
}

}  // namespace
