#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>

#include "domain/domain_export.h"
#include "export_page_reader.h"
#include "testsupport/folder_snapshot.h"
#include "testsupport/temp_dir.h"

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

class FillPageTemplateTest : public testing::Test {
 protected:
  // Fills a template of the given text; the page's text, or "<none>" when
  // no page was written.
  std::string Fill(const std::string& pageTemplate, const char* json = "[[\"a\"]]", const char* title = "Notes") {
    WriteFile(dir.path() + "template.html", pageTemplate);
    const std::string page = dir.path() + "page.html";
    // The cases of one test share a folder; a page left by the previous case would otherwise pass
    // for this one's.
    unlink(page.c_str());
    const bool written =
        DomainExport::FillPageTemplate((dir.path() + "template.html").c_str(), page.c_str(), json, title);
    EXPECT_EQ(written, access(page.c_str(), F_OK) == 0);
    return written ? ReadFile(page) : "<none>";
  }

  testsupport::TempDir dir;
};

TEST_F(FillPageTemplateTest, FillsTheFirstOfEachMarkerOnly) {
  struct Case {
    const char* pageTemplate;
    const char* page;
  };
  const Case cases[] = {
      {"<title></title><script>var data = [];</script>", "<title>Notes</title><script>var data = [[\"a\"]];</script>"},
      {"var data = [];<title></title>", "var data = [[\"a\"]];<title>Notes</title>"},
      {"<title></title> var data = []; var data = []; <title></title>",
       "<title>Notes</title> var data = [[\"a\"]]; var data = []; <title></title>"},
      {"<title></title> no data here", "<title>Notes</title> no data here"},
      {"var data = []; no title here", "var data = [[\"a\"]]; no title here"},
      {"neither marker", "neither marker"},
      {"", ""},
      {"<title></title>\r\nvar data = [];\r\n", "<title>Notes</title>\r\nvar data = [[\"a\"]];\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Fill(c.pageTemplate), c.page) << c.pageTemplate;
}

// Inside the page's script no text may end it or start a comment there.
TEST_F(FillPageTemplateTest, EmbeddedJsonCannotEndTheScript) {
  struct Case {
    const char* json;
    const char* embedded;
  };
  const Case cases[] = {
      {"[\"</script>\"]", "[\"<\\/script>\"]"},
      {"[\"a</b</\"]", "[\"a<\\/b<\\/\"]"},
      {"[\"<!-- x\"]", "[\"\\u003c!-- x\"]"},
      {"[\"<p> < 3\"]", "[\"<p> < 3\"]"},
      {"[\"\xE2\x80\xA8|\xE2\x80\xA9\"]", "[\"\\u2028|\\u2029\"]"},
      {"[\"\xE2\x80\x94 dash\"]", "[\"\xE2\x80\x94 dash\"]"},
      {"[\"<\"]", "[\"<\"]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Fill("var data = [];", c.json), std::string("var data = ") + c.embedded + ";") << c.json;
  }
}

TEST_F(FillPageTemplateTest, NoTemplateNoPage) {
  const std::string page = dir.path() + "page.html";
  EXPECT_FALSE(DomainExport::FillPageTemplate((dir.path() + "missing.html").c_str(), page.c_str(), "[]", "Notes"));
  // A folder given as the template: it exists, unlike the missing file above, but has no text to
  // read.
  EXPECT_FALSE(DomainExport::FillPageTemplate(dir.path().c_str(), page.c_str(), "[]", "Notes"));
  EXPECT_NE(access(page.c_str(), F_OK), 0);
}

// Files may grow to `bytes` only while it lives; a longer write fails as on
// a full disk.
class FileSizeLimit {
 public:
  // By default SIGXFSZ ends the process when a write passes the limit; ignored, it lets the write
  // fail with EFBIG. Only the soft limit is lowered, because an unprivileged process could not
  // raise the hard one again in the destructor.
  explicit FileSizeLimit(rlim_t bytes) {
    signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, SIG_DFL);
  }

 private:
  rlimit saved;
};

TEST_F(FillPageTemplateTest, AShortWriteKeepsTheEarlierPageAndLeavesNoPart) {
  WriteFile(dir.path() + "template.html", "var data = [];");
  WriteFile(dir.path() + "out/page.html", "earlier");
  // 65,536 letters against a limit of 4096 bytes, so the page cannot fit.
  const std::string json = "[[\"" + std::string(64 * 1024, 'x') + "\"]]";
  {
    FileSizeLimit limit(4096);
    EXPECT_FALSE(DomainExport::FillPageTemplate((dir.path() + "template.html").c_str(),
                                                (dir.path() + "out/page.html").c_str(), json.c_str(), "Notes"));
  }
  EXPECT_EQ(ReadFile(dir.path() + "out/page.html"), "earlier");
  EXPECT_EQ(testsupport::SnapshotFolder(dir.path() + "out").size(), 1u);

  EXPECT_FALSE(DomainExport::FillPageTemplate((dir.path() + "template.html").c_str(),
                                              (dir.path() + "missing/page.html").c_str(), "[]", "Notes"));
}

TEST(CopyMediaFileTest, AShortCopyLeavesNothing) {
  testsupport::TempDir dir;
  WriteFile(dir.path() + "recording.m4a", std::string(64 * 1024, 'r'));
  const std::string copy = dir.path() + "copy.m4a";
  {
    FileSizeLimit limit(4096);
    EXPECT_EQ(DomainExport::CopyMediaFile((dir.path() + "recording.m4a").c_str(), copy.c_str()), -1);
  }
  EXPECT_NE(access(copy.c_str(), F_OK), 0);
}

TEST(ExportTableToJsonTest, WritesCompactArraysOfEscapedStrings) {
  ExportTable empty;
  EXPECT_EQ(DomainExport::ExportTableToJson(&empty), "[]");

  ExportTable table;
  DomainExport::AddExportRow(&table, {});
  DomainExport::AddExportRow(&table, {"a/b", nullptr, "\"q\" \\ \n\t\r\b\f\x01\x1f"});
  DomainExport::AddExportRow(&table, {"Grüße"});
  table.AddRow(wxString::FromUTF8("日本 😀"), wxString(static_cast<wchar_t>(0xD800)), wxString("x"));
  EXPECT_EQ(DomainExport::ExportTableToJson(&table),
            "[[\"a/b\",\"\",\"\\\"q\\\" \\\\ \\n\\t\\r\\b\\f\\u0001\\u001F\"],[\"Grüße\"],"
            "[\"日本 😀\",\"\",\"x\"]]");
}

}  // namespace
