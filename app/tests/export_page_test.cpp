/*
 * Exports small sets of records and checks the pages as a reader would get them. The tests fill
 * records with known values and pass their list and the checked positions to Export, which runs
 * the task on the test's own thread and returns the payload of its final event, here the number of
 * failures. ReadExportPage then parses the page back into a title and rows to compare. Some tests
 * also look at the raw bytes or at the names in the output folder, which shows that nothing else
 * was left there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/kind_obj.h"
#include "export_page_reader.h"
#include "export_test_support.h"
#include "owned_records.h"
#include "util/app_util.h"

namespace {

// Decodes explicitly as UTF-8; building a wxString straight from a char pointer would go by the
// current locale and could garble the non-ASCII texts.
wxString W(const char* utf8) { return wxString::FromUTF8(utf8); }

using ExportPageTest = ExportTest;

TEST_F(ExportPageTest, CallHistoryHoldsTheTitlesAndTheCheckedCallsInListOrder) {
  OwnedRecords<CallHistory> calls;
  for (int i = 0; i < 5; ++i) {
    CallHistory* call = calls.Add();
    call->name = wxString::Format("Name %d", i);
    call->address = wxString::Format("+1 555 010%d", i);
    call->date = wxString::Format("2014-03-0%d 10:00:00", i + 1);
    // Has no column, so "Incoming" must not turn up in the rows below.
    call->type = "Incoming";
    call->duration = wxString::Format("00:0%d:00", i);
  }
  // Positions 1 and 3 stay unchecked, so a page that ignored the selection would show five calls
  // rather than three.
  EXPECT_EQ(Export(KindCallHistory, &calls.list, {0, 2, 4}), 0);

  const ExportPageContent page = ReadExportPage(Output() + "Call History.html");
  ASSERT_TRUE(page.parsed);
  EXPECT_EQ(page.title, "Call History");
  EXPECT_EQ(page.rows, (PageRows{{"Name", "Phone Number", "Date Time", "Duration"},
                                 {"Name 0", "+1 555 0100", "2014-03-01 10:00:00", "00:00:00"},
                                 {"Name 2", "+1 555 0102", "2014-03-03 10:00:00", "00:02:00"},
                                 {"Name 4", "+1 555 0104", "2014-03-05 10:00:00", "00:04:00"}}));
  // The page must be the folder's sole entry, with no helper file beside it.
  EXPECT_EQ(OutputNames(), std::vector<std::string>{"Call History.html"});
}

TEST_F(ExportPageTest, ContactsNumberTheCheckedOnesAndListTheirPropertiesInOrder) {
  OwnedRecords<Contact> contacts;
  for (int i = 0; i < 5; ++i) contacts.Add()->name = wxString::Format("Contact %d", i);
  Contact* second = contacts.list[1];
  second->organization = "Acme";
  second->department = "Sales";
  second->note = "Met at the fair";
  second->birthday = "1980-02-29";
  second->jobTitle = "Buyer";
  second->nickName = "Ace";
  second->creationDate = "2013-01-01 08:00:00";
  second->properties.emplace_back(new wxString("mobile"), new wxString("+1 555 0199"));
  second->properties.emplace_back(new wxString("email"), new wxString("ace@example.com"));
  // A second "mobile" after "email": properties with the same label are neither merged nor
  // grouped, and keep the order they were added in.
  second->properties.emplace_back(new wxString("mobile"), new wxString("+1 555 0198"));

  // IDs count the checked contacts, not their places in the list: position 1 becomes "1" and
  // position 4 becomes "2".
  EXPECT_EQ(Export(KindContacts, &contacts.list, {1, 4}), 0);

  const ExportPageContent page = ReadExportPage(Output() + "Contacts.html");
  ASSERT_TRUE(page.parsed);
  EXPECT_EQ(page.title, "Contacts");
  // Property rows leave the nine contact columns empty. Contact 4 has no properties, so its own
  // row, ending in two dashes, is all it gets.
  EXPECT_EQ(page.rows,
            (PageRows{{"ID", "Name", "Organization", "Department", "Note", "Birthday", "Job Title", "Nick Name",
                       "Create Date", "Type", "Value"},
                      {"1", "Contact 1", "Acme", "Sales", "Met at the fair", "1980-02-29", "Buyer", "Ace",
                       "2013-01-01 08:00:00", "-", "-"},
                      {"", "", "", "", "", "", "", "", "", "mobile", "+1 555 0199"},
                      {"", "", "", "", "", "", "", "", "", "email", "ace@example.com"},
                      {"", "", "", "", "", "", "", "", "", "mobile", "+1 555 0198"},
                      {"2", "Contact 4", "", "", "", "", "", "", "", "-", "-"}}));
}

TEST_F(ExportPageTest, MessagesFollowEachConversationWithItsMessages) {
  OwnedRecords<Sms> conversations;
  Sms* talk = conversations.Add();
  talk->phone = "+1 555 0100";
  talk->another = "Ann";
  struct Sent {
    const char* date;
    uint64_t type;
    const char* text;
  };
  // Types 1 and 5 are both expected as "Sent" and 0 as "Received", so a test for exactly 1 in the
  // exporter would fail on the last message.
  for (const Sent& sent : {Sent{"2014-01-01 09:00:00", 1, "Hi"}, Sent{"2014-01-01 09:01:00", 0, "Hello"},
                           Sent{"2014-01-01 09:02:00", 5, "Bye"}}) {
    auto* message = new Message;
    message->date = sent.date;
    message->type = sent.type;
    message->text = sent.text;
    message->service = "SMS";
    talk->message.push_back(message);
  }
  // No messages and no name: the conversation still gets its heading row, with an empty Name cell
  // and the next ID, "2".
  Sms* silent = conversations.Add();
  silent->phone = "+1 555 0101";

  EXPECT_EQ(Export(KindMessages, &conversations.list, {0, 1}), 0);

  const ExportPageContent page = ReadExportPage(Output() + "Messages.html");
  ASSERT_TRUE(page.parsed);
  EXPECT_EQ(page.title, "Messages");
  // The name comes from `another` and the number from `phone`. The service, "SMS", isn't shown.
  EXPECT_EQ(page.rows, (PageRows{{"ID", "Name", "Phone Number", "Message", "Datetime", "Type", "Text"},
                                 {"1", "Ann", "+1 555 0100", "->", "-", "-", "-"},
                                 {"", "", "", "->", "2014-01-01 09:00:00", "Sent", "Hi"},
                                 {"", "", "", "->", "2014-01-01 09:01:00", "Received", "Hello"},
                                 {"", "", "", "->", "2014-01-01 09:02:00", "Sent", "Bye"},
                                 {"2", "", "+1 555 0101", "->", "-", "-", "-"}}));
}

TEST_F(ExportPageTest, NotesSafariCalendarAndReminders) {
  OwnedRecords<Note> notes;
  Note* note = notes.Add();
  note->create_date = "2014-02-02 12:00:00";
  note->title = "Shopping";
  note->body = "Milk";
  OwnedRecords<SafariHistory> safari;
  SafariHistory* visit = safari.Add();
  visit->title = "Example";
  visit->type = "Bookmark";
  visit->url = "http://example.com/a?b=c&d=e";
  OwnedRecords<Calendar> events;
  // One event serves both the calendar and the reminders export. Its fields all differ, so a
  // swapped column shows: "Done" belongs to the reminders alone, while the url, the end date and
  // "No" belong to the calendar alone.
  Calendar* event = events.Add();
  event->title = "Meeting";
  event->location = "Room 1";
  event->description = "Weekly";
  event->url = "http://example.com/m";
  event->start_date = "2014-05-05 10:00:00";
  event->end_date = "2014-05-05 11:00:00";
  event->area = "Europe/Berlin";
  event->all_day = "No";
  event->status = "Done";

  // Four exports in a row into one folder; the names differ, so all four pages must still be there
  // at the end.
  EXPECT_EQ(Export(KindNotes, &notes.list, {0}), 0);
  EXPECT_EQ(Export(KindSafari, &safari.list, {0}), 0);
  EXPECT_EQ(Export(KindCalendar, &events.list, {0}), 0);
  EXPECT_EQ(Export(KindReminders, &events.list, {0}), 0);

  struct Expected {
    const char* file;
    const char* title;
    PageRows rows;
  };
  const Expected pages[] = {
      {"Notes.html", "Notes", {{"Date Time", "Title", "Contents"}, {"2014-02-02 12:00:00", "Shopping", "Milk"}}},
      {"Safari.html", "Safari", {{"Title", "Type", "Url"}, {"Example", "Bookmark", "http://example.com/a?b=c&d=e"}}},
      {"Calendar.html",
       "Calendar",
       {{"Title", "Location", "Description", "Url", "Start Date Time", "End Date Time", "Area", "All Day"},
        {"Meeting", "Room 1", "Weekly", "http://example.com/m", "2014-05-05 10:00:00", "2014-05-05 11:00:00",
         "Europe/Berlin", "No"}}},
      {"Reminders.html",
       "Reminders",
       {{"Title", "Location", "Description", "Status", "Start Date Time", "Area"},
        {"Meeting", "Room 1", "Weekly", "Done", "2014-05-05 10:00:00", "Europe/Berlin"}}},
  };
  for (const Expected& expected : pages) {
    const ExportPageContent page = ReadExportPage(Output() + expected.file);
    ASSERT_TRUE(page.parsed) << expected.file;
    EXPECT_EQ(page.title, expected.title);
    EXPECT_EQ(page.rows, expected.rows) << expected.file;
  }
  EXPECT_EQ(OutputNames(),
            (std::vector<std::string>{"Calendar.html", "Notes.html", "Reminders.html", "Safari.html"}));
}

// The data sits inside the page's script: no text may end that script or
// change what the page shows.
TEST_F(ExportPageTest, AnyTextComesBackExactlyAndCannotEndTheScript) {
  const char* texts[] = {
      "say \"hi\" and 'bye'",
      "C:\\Users\\ann\\",
      "line one\nline two\r\nline three\ttabbed",
      "bell \x01 and escape \x1b",
      "Grüße, 日本語, 😀",
      "</script><script>document.title='pwned'</script>",
      "</SCRIPT >",
      "<!--<script>",
      "separators \xE2\x80\xA8 and \xE2\x80\xA9",
      "",
  };
  OwnedRecords<Note> notes;
  std::vector<int> checked;
  for (const char* text : texts) {
    Note* note = notes.Add();
    note->title = W(text);
    note->body = W(text);
    // Arguments are evaluated before the push, so the size is the index of the note just added: 0,
    // 1, 2 and so on.
    checked.push_back(static_cast<int>(checked.size()));
  }
  EXPECT_EQ(Export(KindNotes, &notes.list, checked), 0);

  const std::string path = Output() + "Notes.html";
  const ExportPageContent page = ReadExportPage(path);
  ASSERT_TRUE(page.parsed);
  // Must stop the test on a mismatch, as the loop below indexes the rows. The extra one is the row
  // of headings.
  ASSERT_EQ(page.rows.size(), std::size(texts) + 1);
  for (size_t i = 0; i < std::size(texts); ++i) {
    // The date was never set, so the first cell is empty; title and body must match the source
    // bytes.
    EXPECT_EQ(page.rows[i + 1], (std::vector<std::string>{"", texts[i], texts[i]}));
  }
  // Parsing undoes the escapes, so whether a text could end the script shows only in the raw
  // bytes.
  const std::string html = testsupport::ReadFile(path);
  const std::string pageTemplate = testsupport::ReadFile((AppUtil::GetInstallDir() + "/template.html").utf8_string());
  // Every "</" of the page is the template's own.
  EXPECT_EQ(CountOf(html, "</"), CountOf(pageTemplate, "</"));
  EXPECT_EQ(html.find("</script><script>"), std::string::npos);
  // Searches the whole page, template included, so adding an HTML comment to the template would
  // fail this check too.
  EXPECT_EQ(html.find("<!--"), std::string::npos);
  EXPECT_EQ(html.find("\xE2\x80\xA8"), std::string::npos);
  // Shows that the text is there in its escaped form. Without this, a page that had dropped it
  // would pass the checks for absence above.
  EXPECT_NE(html.find("<\\/script><script>document.title='pwned'<\\/script>"), std::string::npos);
}

TEST_F(ExportPageTest, NothingCheckedOrAnUnknownKindWritesNothing) {
  OwnedRecords<CallHistory> calls;
  calls.Add();
  // With nothing checked there is no failure to count and no page either, not even one with just
  // the headings.
  EXPECT_EQ(Export(KindCallHistory, &calls.list, {}), 0);
  // Position 0 exists in the list, so it is the kind alone that keeps a page from being written.
  EXPECT_EQ(Export(static_cast<KindCode>(10), &calls.list, {0}), 0);
  EXPECT_EQ(Export(static_cast<KindCode>(99), &calls.list, {0}), 0);
  EXPECT_TRUE(OutputNames().empty());
}

TEST_F(ExportPageTest, ExportingAgainReplacesTheEarlierPage) {
  OwnedRecords<Note> notes;
  notes.Add()->title = "first";
  notes.Add()->title = "second";
  EXPECT_EQ(Export(KindNotes, &notes.list, {0, 1}), 0);
  // The second export holds fewer rows than the first, so leftovers of a longer page, or rows
  // added to it, would show in the comparison.
  EXPECT_EQ(Export(KindNotes, &notes.list, {1}), 0);
  const ExportPageContent page = ReadExportPage(Output() + "Notes.html");
  ASSERT_TRUE(page.parsed);
  EXPECT_EQ(page.rows, (PageRows{{"Date Time", "Title", "Contents"}, {"", "second", ""}}));
  EXPECT_EQ(OutputNames(), std::vector<std::string>{"Notes.html"});
}

TEST_F(ExportPageTest, APageThatCannotBeWrittenIsCountedAndLeavesNothing) {
  OwnedRecords<Note> notes;
  notes.Add()->title = "kept";

  // The page's name is taken by a folder.
  testsupport::WriteFile(Output() + "Notes.html/inside", "untouched");
  // The failure counts once, for the page. The folder in its place must survive along with the
  // file inside it.
  EXPECT_EQ(Export(KindNotes, &notes.list, {0}), 1);
  EXPECT_EQ(OutputNames(), std::vector<std::string>{"Notes.html"});
  EXPECT_EQ(testsupport::ReadFile(Output() + "Notes.html/inside"), "untouched");

  // The chosen folder is gone.
  auto* args = NewArgs(KindNotes, &notes.list, {0});
  // Export aims at the output folder, so this part builds the arguments itself, points them at a
  // folder that was never created and dispatches the queued event by hand.
  args->outputDir = wxString::FromUTF8(dir.path() + "missing");
  DomainExport::ExportThreadMain(args);
  recorder.DispatchQueued();
  // The recorder still holds the event of the Export call above; this run adds the second.
  ASSERT_EQ(recorder.events.size(), 2u);
  EXPECT_EQ(recorder.events.back().payload, 1);
}

TEST_F(ExportPageTest, APositionOutsideTheListIsCountedAndTheRestWritten) {
  OwnedRecords<Note> notes;
  notes.Add()->title = "only";
  // With one record in the list, 1 is just past the end and -1 before the start. Each counts as a
  // failure, hence 2, and the valid position is still written.
  EXPECT_EQ(Export(KindNotes, &notes.list, {0, 1, -1}), 2);
  const ExportPageContent page = ReadExportPage(Output() + "Notes.html");
  EXPECT_EQ(page.rows, (PageRows{{"Date Time", "Title", "Contents"}, {"", "only", ""}}));
}

// The walk over a long list reads ahead of the record it writes, also at
// the positions outside the list.
TEST_F(ExportPageTest, PositionsOutsideALongListAreCountedAndTheRestWritten) {
  OwnedRecords<Note> notes;
  PageRows rows = {{"Date Time", "Title", "Contents"}};
  // Three positions before the list, then 20 inside it and ten past its end (20 to 29): 3 + 10 =
  // 13 failures, and 20 rows below the headings.
  std::vector<int> checked = {-3, -2, -1};
  for (int i = 0; i < 20; ++i) {
    notes.Add()->title = wxString::Format("note %d", i);
    // The expected rows grow together with the records, so a record skipped or repeated next to a
    // bad position shows up as a difference.
    rows.push_back({"", "note " + std::to_string(i), ""});
    checked.push_back(i);
  }
  for (int i = 20; i < 30; ++i) checked.push_back(i);
  EXPECT_EQ(Export(KindNotes, &notes.list, checked), 13);
  EXPECT_EQ(ReadExportPage(Output() + "Notes.html").rows, rows);
}

}  // namespace
