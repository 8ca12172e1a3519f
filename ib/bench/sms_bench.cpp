// Sms::GetData over 100 000 messages in 2 000 chats, against the floor: the
// same two statements on the same database with callbacks that do nothing.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>
#include <vector>

#include "bench_support.h"
#include "kind/contact/contact.h"
#include "kind/kind_queries.h"
#include "kind/run_query.h"
#include "kind/sms/sms.h"
#include "mbdb/mbdb.h"
#include "testsupport/address_book_db.h"
#include "testsupport/backup_writer.h"
#include "testsupport/sms_db.h"
#include "testsupport/temp_dir.h"

namespace {

const int kChats = 2000;
const int kMessages = 100000;
const int kPersons = 1000;

// The statements Sms runs.

std::string Number(int i) { return std::to_string(5550000 + i); }

// One backup on disk for every benchmark: chat i talks with handle i, the
// messages spread over the chats, half of the numbers in the address book.
struct SmsBackup {
  SmsBackup() : writer(dir.path() + "backup") {
    testsupport::SmsDatabase database;
    for (int i = 1; i <= kChats; ++i) {
      const std::string key = std::to_string(i);
      database.chats.push_back({i, "+1" + Number(i)});
      database.handles.push_back({i, "+1" + Number(i), "us", i % 3 == 0 ? "iMessage" : "SMS", Number(i)});
      database.chatHandles.push_back({key, key});
    }
    for (int i = 1; i <= kMessages; ++i) {
      const int chat = 1 + (i * 7919) % kChats;
      database.messages.push_back({i, "Message number " + std::to_string(i) + ", see you at eight?",
                                   std::to_string(chat), std::to_string(400000000 + i * 37), std::to_string(i % 2)});
      database.chatMessages.push_back({std::to_string(chat), std::to_string(i)});
    }
    databasePath = writer.AddFile(testsupport::domains::kHome, testsupport::kSmsPath, SmsDbBytes(database));

    std::vector<testsupport::AddressBookPerson> persons;
    std::vector<testsupport::AddressBookValue> values;
    for (int i = 1; i <= kPersons; ++i) {
      testsupport::AddressBookPerson person;
      person.rowid = i;
      person.first = "Person";
      person.last = std::to_string(i);
      persons.push_back(person);
      values.push_back({std::to_string(i), "_$!<Mobile>!$_", Number(2 * i)});
    }
    writer.AddFile(testsupport::domains::kHome, testsupport::kAddressBookPath,
                   testsupport::AddressBookBytes(persons, values));
    writer.WriteManifest();
    mbdb.Load(writer.folder());
  }

  testsupport::TempDir dir;
  testsupport::BackupWriter writer;
  std::string databasePath;
  Mbdb mbdb;
};

SmsBackup& Backup() {
  static SmsBackup backup;
  return backup;
}

void BM_BareStatements(benchmark::State& state) {
  SmsBackup& backup = Backup();
  for (auto _ : state)
    benchmark::DoNotOptimize(
        RunQuery(backup.databasePath, {{kind_queries::kChat, IgnoreRow}, {kind_queries::kMessage, IgnoreRow}}, nullptr));
}
BENCHMARK(BM_BareStatements)->Unit(benchmark::kMillisecond);

void BM_SmsGetData(benchmark::State& state) {
  SmsBackup& backup = Backup();
  Contact contact;
  Sms sms;
  sms.SetContact(&contact);
  // The address book is read once and kept; every read of the messages is
  // what the benchmark measures.
  plist_free(sms.GetData(&backup.mbdb, 0));
  for (auto _ : state) {
    plist_t answer = sms.GetData(&backup.mbdb, 0);
    // Releasing the answer is the caller's work, and so is the heap
    // consolidation glibc defers from those millions of frees to the next
    // large allocation; both stay out of the measurement.
    state.PauseTiming();
    plist_free(answer);
    malloc_trim(0);
    state.ResumeTiming();
  }
  state.counters["messages"] = kMessages;
  state.counters["chats"] = kChats;
}
BENCHMARK(BM_SmsGetData)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
