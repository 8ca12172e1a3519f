// The call history with names from the address book against its floor:
// the bare statements of both databases with callbacks that do nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "ib/answer_keys.h"
#include "kind/call/call_history.h"
#include "kind/contact/contact.h"
#include "kind/kind_queries.h"
#include "kind/run_query.h"
#include "mbdb/mbdb.h"
#include "testsupport/address_book_db.h"
#include "testsupport/backup_writer.h"
#include "testsupport/call_history_db.h"
#include "testsupport/temp_dir.h"

namespace {

const size_t kCallCount = 20000;
const size_t kPersonCount = 5000;

std::string MobileOf(size_t person) { return "555-" + std::to_string(1000000 + person); }

// One backup for the whole run: every person has a mobile number, a work
// number and an e-mail address; three calls in four come from a person's
// mobile, the rest from numbers nobody has. No call carries a name.
struct SampleBackup {
  SampleBackup() : writer(dir.path()) {
    std::vector<testsupport::AddressBookPerson> persons;
    std::vector<testsupport::AddressBookValue> values;
    for (size_t i = 1; i <= kPersonCount; ++i) {
      testsupport::AddressBookPerson person;
      person.first = "First" + std::to_string(i);
      person.last = "Last" + std::to_string(i);
      person.organization = "Company";
      person.creationDate = std::to_string(400000000 + i);
      persons.push_back(person);
      const std::string id = std::to_string(i);
      values.push_back({id, "_$!<Mobile>!$_", MobileOf(i)});
      values.push_back({id, "_$!<Work>!$_", "+1 (555) " + std::to_string(2000000 + i)});
      values.push_back({id, "_$!<Home>!$_", "person" + id + "@example.com", 4});
    }
    addressBook = writer.AddFile(testsupport::domains::kHome, testsupport::kAddressBookPath,
                                 testsupport::AddressBookBytes(persons, values));

    std::vector<testsupport::CallHistoryRow> calls;
    for (size_t i = 0; i < kCallCount; ++i) {
      testsupport::CallHistoryRow call;
      const size_t person = i % kPersonCount + 1;
      // The log holds the mobile number without the dashes the address book shows.
      call.address = i % 4 != 3 ? "555" + std::to_string(1000000 + person) : "+44" + std::to_string(7000000 + i);
      call.date = std::to_string(1300000000 + 3600 * i);
      call.duration = std::to_string(i % 4000);
      call.flags = i % 2 == 0 ? "4" : "5";
      call.countryCode = "310";
      call.networkCode = "410";
      calls.push_back(call);
    }
    callHistory = writer.AddFile(testsupport::domains::kWireless, testsupport::kCallHistoryPath,
                                 testsupport::CallHistoryBytes(calls));
    writer.WriteManifest();
    mbdb.Load(writer.folder());
  }

  testsupport::TempDir dir;
  testsupport::BackupWriter writer;
  std::string addressBook;
  std::string callHistory;
  Mbdb mbdb;
};

SampleBackup& Backup() {
  static SampleBackup backup;
  return backup;
}

void BM_StatementsFloor(benchmark::State& state) {
  SampleBackup& backup = Backup();
  for (auto _ : state) {
    // The floor: the kinds' statements as they run them, nothing kept.
    RunQuery(backup.callHistory, {{kind_queries::kCall, IgnoreRow}}, nullptr);
    RunQuery(backup.addressBook, {{kind_queries::kPerson, IgnoreRow}, {kind_queries::kMultiValue, IgnoreRow}}, nullptr);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCallCount));
}

void BM_CallHistoryGetData(benchmark::State& state) {
  SampleBackup& backup = Backup();
  size_t named = 0;
  for (auto _ : state) {
    auto contact = std::make_unique<Contact>();
    auto callHistory = std::make_unique<CallHistory>();
    callHistory->SetContact(contact.get());
    plist_t answer = callHistory->GetData(&backup.mbdb, 0);
    state.PauseTiming();
    named = 0;
    for (uint32_t i = 0; i < plist_array_get_size(answer); ++i) {
      char* name = nullptr;
      plist_get_string_val(plist_dict_get_item(plist_array_get_item(answer, i), call_keys::kName), &name);
      if (name != nullptr && *name != '\0') ++named;
      free(name);
    }
    plist_free(answer);
    callHistory.reset();
    contact.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCallCount));
  state.counters["named_calls"] = static_cast<double>(named);
}

// The answer alone: a second GetData builds it from the calls already read.
void BM_CallHistoryAnswerFromCache(benchmark::State& state) {
  SampleBackup& backup = Backup();
  Contact contact;
  CallHistory callHistory;
  callHistory.SetContact(&contact);
  plist_free(callHistory.GetData(&backup.mbdb, 0));
  for (auto _ : state) {
    plist_t answer = callHistory.GetData(&backup.mbdb, 0);
    state.PauseTiming();
    plist_free(answer);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCallCount));
}

BENCHMARK(BM_StatementsFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CallHistoryGetData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CallHistoryAnswerFromCache)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
