// The exact bytes of every table kind's page, for texts that need escaping,
// against the plain way of making them: each text's UTF-8 through
// RapidJSON's Writer, the replacements that keep the data inside the page's
// script, both put into the template by find and replace.
#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>

#include <string>
#include <vector>

#include "domain/kind_obj.h"
#include "export_test_support.h"
#include "owned_records.h"
#include "testsupport/json_rows.h"
#include "util/app_util.h"

namespace {

// The text's UTF-8; empty for a text holding a unit that is no character.
std::string ReferenceUtf8(const wxString& text) {
  // The checks below take one unit for one whole character. With 16-bit units, a valid character
  // beyond U+FFFF would arrive as two surrogates and be turned away.
  static_assert(sizeof(wchar_t) == 4, "the units of a text are code points");
  for (const wchar_t unit : text.ToStdWstring()) {
    // One bad unit empties the whole text, not just its own place: 'a', 0xD83D, 'b' gives "", not
    // "ab". The cast turns a negative unit, possible where wchar_t is signed, into a huge value
    // that fails the range check too.
    if ((unit >= 0xD800 && unit < 0xE000) || static_cast<uint32_t>(unit) > 0x10FFFF) return "";
  }
  return text.utf8_string();
}

std::string ReferenceJson(const std::vector<std::vector<std::string>>& rows) {
  rapidjson::StringBuffer buffer;
  testsupport::WriteRowsAsJson(rows, &buffer);
  // Copied out by size, since the pointer from GetString dies with the local buffer.
  return std::string(buffer.GetString(), buffer.GetSize());
}

// Runs over finished JSON. In arrays of strings the sequences sought can occur only inside string
// literals, and each is swapped for another escape of the same character, so the parsed data stays
// the same: "</script>" becomes "<\/script>".
std::string ScriptSafe(const std::string& json) {
  std::string safe;
  for (size_t i = 0; i < json.size(); ++i) {
    // Near the end compare takes just the bytes that are left, which then differ from the longer
    // pattern, so no length check is needed.
    if (json.compare(i, 2, "</") == 0) {
      safe += "<\\/";
      // Steps over the slash already written; the loop's own step covers the "<".
      ++i;
    } else if (json.compare(i, 4, "<!--") == 0) {
      safe += "\\u003c";
    } else if (json.compare(i, 3, "\xE2\x80\xA8") == 0) {
      safe += "\\u2028";
      // The separator is three bytes long: two are skipped here and one by the loop.
      i += 2;
    } else if (json.compare(i, 3, "\xE2\x80\xA9") == 0) {
      safe += "\\u2029";
      i += 2;
    } else {
      safe += json[i];
    }
  }
  return safe;
}

// The template with its first data marker, then its first title marker
// replaced.
std::string ReferencePage(std::string page, const std::vector<std::vector<std::string>>& rows,
                          const std::string& title) {
  const std::string dataMarker = "var data = [];";
  const std::string titleMarker = "<title></title>";
  const size_t dataAt = page.find(dataMarker);
  if (dataAt != std::string::npos) {
    page.replace(dataAt, dataMarker.size(), "var data = " + ScriptSafe(ReferenceJson(rows)) + ";");
  }
  // Searched after the data has gone in, yet it can't hit a text of the data: ScriptSafe has
  // broken up each "</" there, and the marker contains one.
  const size_t titleAt = page.find(titleMarker);
  if (titleAt != std::string::npos) page.replace(titleAt, titleMarker.size(), "<title>" + title + "</title>");
  return page;
}

// Where two long texts first differ, with a little of each around it.
std::string Difference(const std::string& actual, const std::string& expected) {
  size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  // Tested before subtracting because size_t would wrap below zero. The start is never past the
  // end of either text, so substr can't throw: a difference at 100 shows bytes 60 to 139 of both.
  const size_t from = at < 40 ? 0 : at - 40;
  return "sizes " + std::to_string(actual.size()) + " and " + std::to_string(expected.size()) +
         ", first difference at " + std::to_string(at) + ":\n  page: " + actual.substr(from, 80) +
         "\n  reference: " + expected.substr(from, 80);
}

// Builds a text from raw units, which lets lone surrogates and values above 0x10FFFF in. The list
// knows its length, so a single zero unit makes a text of one unit, not an empty one.
wxString Units(std::initializer_list<wchar_t> units) { return wxString(std::wstring(units)); }

// Texts that need care: escapes, what could end or derail the script,
// characters of every UTF-8 length, texts no UTF-8 can hold, and the
// special ones at every place of a run of plain ASCII.
std::vector<wxString> TrickyTexts() {
  // Order matters: the long text further down is built from the first twelve entries, "" to "</".
  // A new entry placed among them changes that text.
  std::vector<wxString> texts = {
      "",
      "plain",
      "say \"hi\" and \"\"",
      "C:\\Users\\ann\\",
      "\\\"",
      wxString::FromUTF8("/ a/b //"),
      "</script><script>alert(1)</script>",
      "</SCRIPT >",
      "<</", "<", "a<", "</", "<!", "<!-", "<!--", "<!--->", "<!--<!--", "<<!--", "<\\/", "<\"/", "<\n/",
      wxString::FromUTF8("\xE2\x80\xA8|\xE2\x80\xA9|\xE2\x80\xA8\xE2\x80\xA9"),
      wxString::FromUTF8("\xE2\x80\xA7 \xE2\x80\xAA \xE2\x82\xAC \xE2\x80\x94"),
      wxString::FromUTF8("Gr\xC3\xBC\xC3\x9F" "e, \xE6\x97\xA5\xE6\x9C\xAC,"),
      wxString::FromUTF8("\xF0\x9F\x98\x80\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"),
      wxString::FromUTF8("\x7F del \xC2\x80 \xC2\xA0 \xEF\xBF\xBF \xF4\x8F\xBF\xBF"),
      Units({0xD800}),
      Units({0xDFFF}),
      Units({L'a', 0xD83D, L'b'}),
      Units({0xDE00, 0xD83D}),
      Units({L'x', 0x110000}),
  };
  wxString controls;
  // All 32 control characters in one text, zero included, with a bar after each; the next loop
  // adds each of them alone.
  for (wchar_t c = 0; c < 0x20; ++c) controls << wxUniChar(c) << "|";
  texts.push_back(controls);
  for (wchar_t c = 0; c < 0x20; ++c) texts.push_back(Units({c}));
  const wxString specials[] = {"\"", "\\", "\n", wxUniChar(0), "\x1f", "<", "</", "<!--",
                               wxString::FromUTF8("\xC3\xA9"), wxString::FromUTF8("\xE2\x80\xA8"),
                               wxString::FromUTF8("\xF0\x9F\x98\x80")};
  for (const wxString& special : specials) {
    // Each special sits between 17 filler letters, with 0 to 17 of them in front: before = 3 gives
    // "aaa", the special, then 14 times "b". The 11 specials at 18 places make 198 texts.
    for (size_t before = 0; before <= 17; ++before) {
      texts.push_back(wxString('a', before) + special + wxString('b', 17 - before));
    }
  }
  wxString longText;
  while (longText.length() < 100000) {
    // These twelve hold no unit that ReferenceUtf8 rejects. One that did would empty the expected
    // cell for the entire long text and leave nothing to compare.
    for (size_t i = 0; i < 12; ++i) longText += texts[i];
    // The filler's length depends on the length so far, so the tricky parts don't recur at one
    // fixed distance.
    longText += wxString('z', 1000 + longText.length() % 97);
  }
  texts.push_back(longText);
  // Nothing to escape here, just a run one unit longer than 65536.
  texts.push_back(wxString('q', 65537));
  return texts;
}

struct KindCase {
  KindCode kind;
  const char* file;
  const char* title;
  // The column headings. ExportTexts leaves them out of its rows, so the test puts them in front.
  std::vector<std::string> titles;
};

// Fills records and expected rows side by side from one list of texts, so the two can't drift
// apart when a text is added.
class ExportPageBytesTest : public ExportTest {
 protected:
  // Exports one record of the kind per text, each of its texts the text; a
  // conversation holds up to twelve messages, of its text and the ones
  // after it. The rows that follow the titles on the page.
  std::vector<std::vector<std::string>> ExportTexts(KindCode kind, const std::vector<wxString>& texts) {
    // Checks positions 0 to n - 1, so the page's rows must come in the order of the texts.
    std::vector<int> checked;
    for (size_t i = 0; i < texts.size(); ++i) checked.push_back(static_cast<int>(i));
    std::vector<std::vector<std::string>> rows;
    const auto repeated = [](size_t count, const std::string& cell) { return std::vector<std::string>(count, cell); };
    // Export gets a bare pointer to the list, so each case declares the owner of its records ahead
    // of the call and keeps it until the call has returned.
    switch (kind) {
      case KindCallHistory: {
        OwnedRecords<CallHistory> calls;
        for (const wxString& text : texts) {
          CallHistory* call = calls.Add();
          // Five fields are filled but four cells expected: the call's type has no column.
          call->name = call->address = call->date = call->type = call->duration = text;
          rows.push_back(repeated(4, ReferenceUtf8(text)));
        }
        EXPECT_EQ(Export(kind, &calls.list, checked), 0);
        break;
      }
      case KindContacts: {
        OwnedRecords<Contact> contacts;
        for (size_t i = 0; i < texts.size(); ++i) {
          const wxString& text = texts[i];
          Contact* contact = contacts.Add();
          contact->name = contact->organization = contact->department = contact->note = text;
          contact->birthday = contact->jobTitle = contact->nickName = contact->creationDate = text;
          contact->properties.emplace_back(new wxString(text), new wxString(text));
          std::vector<std::string> line = repeated(8, ReferenceUtf8(text));
          // The ID counts from 1. With the eight fields and two dashes the row has 11 cells, as
          // many as the Contacts headings.
          line.insert(line.begin(), std::to_string(i + 1));
          line.insert(line.end(), {"-", "-"});
          rows.push_back(line);
          // A property gets a row of its own below its contact: nine empty cells, then type and
          // value, 11 again.
          std::vector<std::string> property = repeated(9, "");
          property.insert(property.end(), {ReferenceUtf8(text), ReferenceUtf8(text)});
          rows.push_back(property);
        }
        EXPECT_EQ(Export(kind, &contacts.list, checked), 0);
        break;
      }
      case KindMessages: {
        OwnedRecords<Sms> conversations;
        for (size_t i = 0; i < texts.size(); ++i) {
          const std::string cell = ReferenceUtf8(texts[i]);
          Sms* conversation = conversations.Add();
          conversation->phone = conversation->another = texts[i];
          rows.push_back({std::to_string(i + 1), cell, cell, "->", "-", "-", "-"});
          // Conversation i holds i % 12 + 1 messages: one for 0, twelve for 11, one again for 12.
          for (size_t m = 0; m <= i % 12; ++m) {
            // Wraps to the start of the list, so the last conversations find enough texts as well.
            const wxString& text = texts[(i + m) % texts.size()];
            auto* message = new Message;
            message->date = message->text = message->service = message->country = text;
            // Alternates 0 and 1, so the first message of a conversation is expected as "Received"
            // and the second as "Sent".
            message->type = m % 2;
            conversation->message.push_back(message);
            const std::string said = ReferenceUtf8(text);
            rows.push_back({"", "", "", "->", said, m % 2 != 0 ? "Sent" : "Received", said});
          }
        }
        EXPECT_EQ(Export(kind, &conversations.list, checked), 0);
        break;
      }
      case KindNotes: {
        OwnedRecords<Note> notes;
        for (const wxString& text : texts) {
          Note* note = notes.Add();
          note->create_date = note->title = note->body = text;
          rows.push_back(repeated(3, ReferenceUtf8(text)));
        }
        EXPECT_EQ(Export(kind, &notes.list, checked), 0);
        break;
      }
      case KindSafari: {
        OwnedRecords<SafariHistory> visits;
        for (const wxString& text : texts) {
          SafariHistory* visit = visits.Add();
          visit->title = visit->type = visit->url = text;
          rows.push_back(repeated(3, ReferenceUtf8(text)));
        }
        EXPECT_EQ(Export(kind, &visits.list, checked), 0);
        break;
      }
      case KindCalendar:
      case KindReminders: {
        OwnedRecords<Calendar> events;
        for (const wxString& text : texts) {
          Calendar* event = events.Add();
          event->title = event->location = event->description = event->url = event->start_date = text;
          event->end_date = event->area = event->all_day = event->status = text;
          // Both kinds read the same records but show different numbers of columns, eight for the
          // calendar and six for reminders. As all fields hold one text, a swap of columns goes
          // unseen here; the tests with distinct values catch that.
          rows.push_back(repeated(kind == KindCalendar ? 8 : 6, ReferenceUtf8(text)));
        }
        EXPECT_EQ(Export(kind, &events.list, checked), 0);
        break;
      }
      // Fails the test rather than comparing a page with no rows when a kind is added to the table
      // but not here.
      default: ADD_FAILURE() << "no page for kind " << kind;
    }
    return rows;
  }
};

TEST_F(ExportPageBytesTest, EveryTableKindWritesTheReferenceBytes) {
  const KindCase kinds[] = {
      {KindCallHistory, "Call History.html", "Call History", {"Name", "Phone Number", "Date Time", "Duration"}},
      {KindContacts,
       "Contacts.html",
       "Contacts",
       {"ID", "Name", "Organization", "Department", "Note", "Birthday", "Job Title", "Nick Name", "Create Date",
        "Type", "Value"}},
      {KindMessages,
       "Messages.html",
       "Messages",
       {"ID", "Name", "Phone Number", "Message", "Datetime", "Type", "Text"}},
      {KindNotes, "Notes.html", "Notes", {"Date Time", "Title", "Contents"}},
      {KindSafari, "Safari.html", "Safari", {"Title", "Type", "Url"}},
      {KindCalendar,
       "Calendar.html",
       "Calendar",
       {"Title", "Location", "Description", "Url", "Start Date Time", "End Date Time", "Area", "All Day"}},
      {KindReminders,
       "Reminders.html",
       "Reminders",
       {"Title", "Location", "Description", "Status", "Start Date Time", "Area"}},
  };
  const std::vector<wxString> texts = TrickyTexts();
  // Read at run time, so a change to the template's other markup reaches the reference by itself,
  // as long as both markers keep their exact spelling.
  const std::string pageTemplate = testsupport::ReadFile((AppUtil::GetInstallDir() + "/template.html").utf8_string());
  for (const KindCase& kind : kinds) {
    std::vector<std::vector<std::string>> rows = ExportTexts(kind.kind, texts);
    rows.insert(rows.begin(), kind.titles);
    const std::string page = testsupport::ReadFile(Output() + kind.file);
    const std::string reference = ReferencePage(pageTemplate, rows, kind.title);
    // Compared as a bool because EXPECT_EQ would print both pages whole, and one text alone has
    // over 100000 characters. Difference runs only when the check fails.
    EXPECT_TRUE(page == reference) << kind.file << ": " << Difference(page, reference);
  }
}

}  // namespace
