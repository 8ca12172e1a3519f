// A page of 100 000 messages against its floor: the same JSON text written
// by RapidJSON alone into a file.
#include <benchmark/benchmark.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <wx/init.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "domain/domain_export.h"
#include "domain/export_progress.h"
#include "domain/kind_obj.h"
#include "testsupport/json_rows.h"
#include "testsupport/ratio_reporter.h"
#include "testsupport/temp_dir.h"

namespace {

// Times three routes from the same generated messages to a file on disk. Sample() builds the
// records once and derives plain UTF-8 rows from them. ExportMessages and WriteJsonFromRecords
// start from the records, WriteJsonAlone from the ready rows, so the gap between the two JSON
// writers shows what reading and converting the records costs. Each benchmark fetches the sample
// before its timed loop and writes into a temporary folder of its own. The toolkit is started
// before the benchmarks run, and the reporter then divides their medians.
constexpr int kConversations = 1000;
constexpr int kMessagesEach = 100;

// Owns the conversations through bare pointers; they are freed when the static holder in Sample()
// is destroyed at program exit.
struct SampleMessages {
  ~SampleMessages() {
    for (Sms* conversation : conversations) delete conversation;
  }

  std::vector<Sms*> conversations;
  // The page's rows as plain UTF-8 texts, for the floor.
  std::vector<std::vector<std::string>> rows;
  // Conversation numbers counted from 0, one for each conversation, so that the export is asked
  // for all of them.
  std::vector<int> checked;
};

std::string MessageText(int conversation, int message) {
  static const char* const words[] = {"see", "you", "at", "the", "café", "tomorrow", "\"ok\"", "ß", "later",
                                      "😀",   "meeting", "line\nbreak"};
  std::string text;
  // Gives 6 to 23 words: for conversation 1, message 2, (7 + 26) % 18 is 15, hence 21 words.
  const int length = 6 + (conversation * 7 + message * 13) % 18;
  for (int i = 0; i < length; ++i) {
    if (i > 0) text += ' ';
    // The step of 5 shares no factor with the 12 words, so all twelve come up before one repeats.
    // Conversation 1, message 2 takes indexes 7, 0, 5 and so on.
    text += words[(conversation + message * 3 + i * 5) % std::size(words)];
  }
  return text;
}

// The records are made first, one conversation after the other as a scan
// makes them; the floor's rows are made from them afterwards.
const SampleMessages& Sample() {
  static std::unique_ptr<SampleMessages> sample;
  // The benchmarks run in random order, so whichever comes first builds the sample, still outside
  // its timed loop.
  if (sample) return *sample;
  sample = std::make_unique<SampleMessages>();
  for (int c = 0; c < kConversations; ++c) {
    auto* conversation = new Sms;
    conversation->phone = wxString::Format("+1 555 %04d", c);
    conversation->another = wxString::Format("Contact %d", c);
    for (int m = 0; m < kMessagesEach; ++m) {
      auto* message = new Message;
      message->text = wxString::FromUTF8(MessageText(c, m));
      // The day never passes 28, so the date exists in every month. Message 13 of conversation 30
      // gets 2014-02-03 13:30:00.
      message->date = wxString::Format("2014-%02d-%02d %02d:%02d:00", 1 + m % 12, 1 + c % 28, m % 24, c % 60);
      message->service = "SMS";
      message->type = static_cast<uint64_t>(m % 2);
      conversation->message.push_back(message);
    }
    sample->conversations.push_back(conversation);
    sample->checked.push_back(c);
  }
  // Titles and fixed cells must stay equal to those in WriteJsonFromRecords, or the two JSON
  // writers no longer produce the same text. With this row there are 1 + 1000 * 101 = 101001 rows.
  sample->rows.push_back({"ID", "Name", "Phone Number", "Message", "Datetime", "Type", "Text"});
  for (size_t c = 0; c < sample->conversations.size(); ++c) {
    const Sms* conversation = sample->conversations[c];
    sample->rows.push_back({std::to_string(c + 1), conversation->another.utf8_string(),
                            conversation->phone.utf8_string(), "->", "-", "-", "-"});
    for (const Message* message : conversation->message) {
      sample->rows.push_back({"", "", "", "->", message->date.utf8_string(), message->type ? "Sent" : "Received",
                              message->text.utf8_string()});
    }
  }
  return *sample;
}

void BM_ExportMessagesPage(benchmark::State& state) {
  const SampleMessages& sample = Sample();
  testsupport::TempDir dir;
  std::vector<Sms*> conversations = sample.conversations;
  for (auto _ : state) {
    ExportTaskArgs args;
    args.records = &conversations;
    args.outputDir = wxString::FromUTF8(dir.path()).RemoveLast();
    args.kind = KindMessages;
    args.checkedRows = sample.checked;
    ExportProgress progress(nullptr, args.checkedRows.size());
    if (DomainExport::ExportMessages(&args, &progress).notWritten != 0)
      state.SkipWithError("the page was not written");
  }
  state.SetItemsProcessed(state.iterations() * kConversations * kMessagesEach);
}

// Writes the JSON text into a file; returns its size.
size_t WriteToFile(const rapidjson::StringBuffer& buffer, const std::string& path) {
  const size_t size = buffer.GetSize();
  FILE* file = fopen(path.c_str(), "w");
  fwrite(buffer.GetString(), 1, size, file);
  fclose(file);
  return size;
}

// The floor: the page's rows, already UTF-8, written as JSON into a file.
size_t WriteJsonAlone(const std::vector<std::vector<std::string>>& rows, const std::string& path) {
  rapidjson::StringBuffer buffer;
  testsupport::WriteRowsAsJson(rows, &buffer);
  return WriteToFile(buffer, path);
}

void BM_RapidJsonFloor(benchmark::State& state) {
  const SampleMessages& sample = Sample();
  testsupport::TempDir dir;
  size_t jsonBytes = 0;
  for (auto _ : state) jsonBytes = WriteJsonAlone(sample.rows, dir.path() + "floor.json");
  state.SetItemsProcessed(state.iterations() * kConversations * kMessagesEach);
  // The size comes from the last pass; the rows do not change, so every pass writes the same
  // number of bytes.
  state.counters["json_MiB"] = static_cast<double>(jsonBytes) / (1024.0 * 1024.0);
}

// For reference: RapidJSON straight from the records, each text through the
// toolkit's UTF-8 converter, into a file.
size_t WriteJsonFromRecords(const std::vector<Sms*>& conversations, const std::string& path) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  const auto put = [&writer](const wxString& text) {
    // The converted bytes must outlive the String call, which copies them into the output; the
    // named buffer keeps them until the lambda returns.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    writer.String(utf8.data(), static_cast<rapidjson::SizeType>(utf8.length()));
  };
  writer.StartArray();
  writer.StartArray();
  for (const char* title : {"ID", "Name", "Phone Number", "Message", "Datetime", "Type", "Text"}) writer.String(title);
  writer.EndArray();
  for (size_t c = 0; c < conversations.size(); ++c) {
    writer.StartArray();
    writer.String(std::to_string(c + 1).c_str());
    put(conversations[c]->another);
    put(conversations[c]->phone);
    for (const char* cell : {"->", "-", "-", "-"}) writer.String(cell);
    writer.EndArray();
    for (const Message* message : conversations[c]->message) {
      writer.StartArray();
      for (const char* cell : {"", "", "", "->"}) writer.String(cell);
      put(message->date);
      writer.String(message->type != 0 ? "Sent" : "Received");
      put(message->text);
      writer.EndArray();
    }
  }
  writer.EndArray();
  return WriteToFile(buffer, path);
}

void BM_RapidJsonFromRecords(benchmark::State& state) {
  const SampleMessages& sample = Sample();
  testsupport::TempDir dir;
  for (auto _ : state) WriteJsonFromRecords(sample.conversations, dir.path() + "records.json");
  state.SetItemsProcessed(state.iterations() * kConversations * kMessagesEach);
}

// Repeated and interleaved (see main), so that the medians meet the same
// state of a shared machine.
BENCHMARK(BM_RapidJsonFloor)->Repetitions(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RapidJsonFromRecords)->Repetitions(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportMessagesPage)->Repetitions(7)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  wxInitializer toolkit(argc, argv);
  if (!toolkit.IsOk()) return 1;
  // The names must equal the benchmark functions' names, since the medians are looked up by them.
  // If a filter leaves one side out, its ratio is not printed.
  RatioReporter reporter({{"export page / RapidJSON alone (goal: at most 2)", "BM_ExportMessagesPage", "BM_RapidJsonFloor"},
                          {"export page / RapidJSON from the records", "BM_ExportMessagesPage", "BM_RapidJsonFromRecords"}});
  return RunInterleavedBenchmarks(argc, argv, reporter);
}
