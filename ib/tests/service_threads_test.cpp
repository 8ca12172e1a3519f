// The service table asked from several threads at once, on backups of
// their own and on one backup together: every answer is the one a single
// thread gets, and every tracked object is released again. The race
// detector build (QUILLBOX_TSAN) reports any unguarded change.
#include <gtest/gtest.h>
#include <plist/plist.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ib/ib_info.h"
#include "leak_tracker.h"
#include "testsupport/backup_writer.h"
#include "testsupport/plist_text.h"
#include "testsupport/sample_backup.h"
#include "testsupport/scoped_environment.h"
#include "testsupport/scoped_time_zone.h"
#include "testsupport/temp_dir.h"

namespace {

constexpr unsigned kKindCount = 10;
constexpr int kRounds = 8;

// What one thread asks: the node of backup `backup`, each code in turn,
// every round.
struct Asker {
  size_t backup;
  std::vector<unsigned> codes;
};

struct ThreadsCase {
  const char* name;
  std::vector<Asker> askers;
};

void PrintTo(const ThreadsCase& c, std::ostream* out) { *out << c.name; }

const std::vector<unsigned> kAllKinds = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
const std::vector<unsigned> kAllKindsBackwards = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};

// Busy enough that the threads' reads overlap: the messages are read
// afresh on every call, each conversation a tracked object.
testsupport::SampleBackupSize BackupSize(size_t scale) {
  testsupport::SampleBackupSize size;
  size.calls = 60 * scale;
  size.contacts = 30 * scale;
  // No more conversations than contacts: each number once.
  size.chats = 30 * scale;
  size.messagesPerChat = 2;
  size.notes = 10;
  // A bookmark's answer holds the time of the query.
  size.bookmarks = 0;
  size.historyEntries = 5;
  size.calendarItems = 10 * scale;
  size.voiceMemos = 10 * scale;
  size.cameraRollPhotos = 10 * scale;
  size.otherPhotos = 5 * scale;
  return size;
}

class ServiceThreadsTest : public ::testing::TestWithParam<ThreadsCase> {
 protected:
  void SetUp() override {
    const std::string root = appData.path() + "Apple Computer/MobileSync/Backup/";
    for (size_t i = 0; i < 2; ++i) {
      testsupport::BackupWriter backup(root + "backup-" + std::to_string(i));
      testsupport::WriteSampleBackup(backup, BackupSize(i + 1), "Phone " + std::to_string(i));
    }
    service = CreateDataRecoveryService();
    ASSERT_NE(service, nullptr);
  }

  void TearDown() override { FreezEvarerUdudavService(service); }

  std::vector<IBInfo*> Nodes(IBInfo* head) const {
    std::vector<IBInfo*> nodes;
    for (IBInfo* node = head; node != nullptr; node = node->next) nodes.push_back(node);
    return nodes;
  }

  std::string AnswerText(IBInfo* node, unsigned code) const {
    plist_t answer = service->GetKindData(node, code);
    std::string text = testsupport::PlistText(answer);
    plist_free(answer);
    return text;
  }

  const testsupport::ScopedTimeZone zone{"Europe/Berlin"};
  const testsupport::TempDir appData;
  const testsupport::ScopedEnvironment appDataVariable{"APPDATA", appData.path().c_str()};
  DataRecoveryService* service = nullptr;
};

TEST_P(ServiceThreadsTest, EveryThreadGetsTheAnswersOfASingleOne) {
  const int32_t trackedBefore = g_leakObjectCount;
  // What one thread alone gets, from a list of its own.
  std::map<std::pair<size_t, unsigned>, std::string> expected;
  {
    IBInfo* head = service->GetBackupInfoList();
    const std::vector<IBInfo*> nodes = Nodes(head);
    ASSERT_EQ(nodes.size(), 2u);
    for (size_t backup = 0; backup < nodes.size(); ++backup)
      for (unsigned code = 0; code < kKindCount; ++code) expected[{backup, code}] = AnswerText(nodes[backup], code);
    service->FreeBackupInfoList(head);
  }

  // A new list, so that its kinds fill their caches with the threads about.
  IBInfo* head = service->GetBackupInfoList();
  const std::vector<IBInfo*> nodes = Nodes(head);
  ASSERT_EQ(nodes.size(), 2u);
  const std::vector<Asker>& askers = GetParam().askers;
  std::vector<std::vector<std::string>> mismatches(askers.size());
  std::atomic<size_t> ready{0};
  std::vector<std::thread> threads;
  for (size_t t = 0; t < askers.size(); ++t) {
    threads.emplace_back([&, t] {
      // All start together.
      ++ready;
      while (ready.load() < askers.size()) std::this_thread::yield();
      const Asker& asker = askers[t];
      for (int round = 0; round < kRounds; ++round) {
        for (const unsigned code : asker.codes) {
          if (AnswerText(nodes[asker.backup], code) != expected.at({asker.backup, code}))
            mismatches[t].push_back("backup " + std::to_string(asker.backup) + " kind " + std::to_string(code) +
                                    " round " + std::to_string(round));
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  service->FreeBackupInfoList(head);

  for (size_t t = 0; t < askers.size(); ++t)
    EXPECT_TRUE(mismatches[t].empty()) << "thread " << t << " got other answers: " << testsupport::ListText(mismatches[t]);
  EXPECT_EQ(g_leakObjectCount, trackedBefore) << "tracked objects made and released";
}

INSTANTIATE_TEST_SUITE_P(
    Askers, ServiceThreadsTest,
    ::testing::Values(ThreadsCase{"EachOnABackupOfItsOwn", {{0, kAllKinds}, {1, kAllKinds}}},
                      // Calls, contacts and messages share one address book.
                      ThreadsCase{"TheKindsOfOneBackup",
                                  {{0, {KindCallHistory}}, {0, {KindMessages}}, {0, {KindContacts}},
                                   {0, {KindCalendar, KindCameraRoll}}, {0, {KindReminders, KindPhotos}}}},
                      ThreadsCase{"TwoOnEachBackup",
                                  {{0, kAllKinds}, {0, kAllKindsBackwards}, {1, kAllKinds}, {1, kAllKindsBackwards}}}),
    [](const ::testing::TestParamInfo<ThreadsCase>& info) { return std::string(info.param.name); });

}  // namespace
