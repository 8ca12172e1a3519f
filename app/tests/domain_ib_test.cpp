#include "domain/domain_ib.h"

#include <gtest/gtest.h>
#include <plist/plist.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/utils.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "domain/task_payloads.h"
#include "own_process.h"
#include "testsupport/address_book_db.h"
#include "testsupport/backup_writer.h"
#include "testsupport/calendar_db.h"
#include "testsupport/call_history_db.h"
#include "testsupport/hostile_db.h"
#include "testsupport/hostile_plists.h"
#include "testsupport/media_files.h"
#include "testsupport/notes_db.h"
#include "testsupport/peak_memory.h"
#include "testsupport/photos_db.h"
#include "testsupport/plist_bytes.h"
#include "testsupport/recordings_db.h"
#include "testsupport/safari_files.h"
#include "testsupport/sample_backup.h"
#include "testsupport/scoped_address_space_limit.h"
#include "testsupport/scoped_environment.h"
#include "testsupport/scoped_time_zone.h"
#include "testsupport/sms_db.h"
#include "testsupport/temp_dir.h"
#include "thread_event_recorder.h"
#include "util/file_util.h"
#include "util/path_bytes.h"
#include "util/task_thread.h"
#include "wb_new.h"

namespace {

using testsupport::BackupWriter;
using testsupport::TempDir;

// Deletes the records, then the vector, and sets the caller's pointer to null through the
// reference, so a second call does nothing. A null list is one that never arrived.
template <class Record>
void Release(std::vector<Record*>*& list) {
  if (list == nullptr) return;
  for (Record* record : *list) delete record;
  delete list;
  list = nullptr;
}

// Stands in for the kind page: keeps each list it receives in the Device,
// by the event's id, and releases them at the end.
class KindPage : public wxEvtHandler {
 public:
  // Bound without an id, so that every kind's event reaches OnList.
  explicit KindPage(Device* device) : device(device) { Bind(wxEVT_THREAD, &KindPage::OnList, this); }
  // Writes to the Device, which must therefore outlive the page.
  ~KindPage() override {
    Release(device->callHistoryList);
    Release(device->contactsList);
    Release(device->messagesList);
    Release(device->notesList);
    Release(device->safariList);
    Release(device->calendarList);
    Release(device->remindersList);
    Release(device->voiceMemosList);
    Release(device->cameraRollList);
    Release(device->photosList);
  }

  // Dispatches queued events until `count` lists have arrived.
  bool WaitForLists(size_t count) {
    // Counts handled events, not queued ones, because order grows only in OnList.
    return DispatchEventsUntil([this, count] { return order.size() >= count; });
  }

  // Runs on the scan's thread.
  void QueueEvent(wxEvent* event) override {
    // Counted before the event is handed on, so the count can be ahead of the queue for a moment.
    ++queued;
    wxEvtHandler::QueueEvent(event);
  }

  // The event ids in the order they were handled.
  std::vector<int> order;
  // Atomic because the scan's thread raises it while the test reads it.
  std::atomic<size_t> queued{0};

 private:
  void OnList(wxThreadEvent& event) {
    // Recorded before the switch, so an id without a case would still show up in the order.
    order.push_back(event.GetId());
    switch (event.GetId()) {
      case KindCallHistory: device->callHistoryList = TakeCallHistoryList(event); break;
      case KindContacts: device->contactsList = TakeContactsList(event); break;
      case KindMessages: device->messagesList = TakeMessagesList(event); break;
      case KindNotes: device->notesList = TakeNotesList(event); break;
      case KindSafari: device->safariList = TakeSafariList(event); break;
      case KindCalendar: device->calendarList = TakeCalendarList(event); break;
      case KindReminders: device->remindersList = TakeRemindersList(event); break;
      case KindVoiceMemos: device->voiceMemosList = TakeVoiceMemosList(event); break;
      case KindCameraRoll: device->cameraRollList = TakeCameraRollList(event); break;
      case KindPhotos: device->photosList = TakePhotosList(event); break;
    }
  }

  // Not owned; the tests delete it through the fixture's device list.
  Device* device;
};

// A backup root under $APPDATA and the library's service table.
class DomainIBTest : public testing::Test {
 protected:
  // The constructor's body runs after all members are set up, so APPDATA already names the
  // temporary folder when the service is created.
  DomainIBTest() : root(appData.path() + "Apple Computer/MobileSync/Backup/") {
    testsupport::MakeDirs(root);
    DomainIB::CreateBackupService();
  }
  ~DomainIBTest() override {
    // The page goes first because its destructor releases lists through the Device. The backup
    // infos form a linked list, so freeing from the first device's entry covers them all, and that
    // entry must be read before the devices are deleted. The service is needed for this and is
    // freed last.
    page.reset();
    if (!devices.empty()) g_recoveryService->FreeBackupInfoList(devices.front()->backupInfo);
    for (Device* device : devices) delete device;
    DomainIB::FreeBackupService();
  }

  // Scans the device on a task thread, as the kind page starts it; a scan
  // that does not start leaves its arguments to be released here.
  static wxThreadError StartScan(Device* device, KindPage* page) {
    auto* args = new KindTaskArgs;
    args->device = device;
    args->handler = page;
    const wxThreadError result = StartTaskThread(new TaskThread(args, DomainIB::ScanThreadMain, nullptr, nullptr));
    if (result != wxTHREAD_NO_ERROR) wbDELETE(__FILE__, __LINE__, args);
    return result;
  }

  // Lists the backups, which must be one, and scans it into `page`.
  void ScanTheOneBackup() {
    devices = DomainIB::GetBackupList();
    // A fatal failure leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    ASSERT_EQ(devices.size(), 1u);
    // Kept in the fixture because the test reads the page and its lists after this function
    // returns.
    page = std::make_unique<KindPage>(devices[0]);
    ASSERT_EQ(StartScan(devices[0], page.get()), wxTHREAD_NO_ERROR);
    // One list for each of the ten kinds, sent even when a kind has no data.
    ASSERT_TRUE(page->WaitForLists(10));
    TaskThread::WaitForAll();
  }

  // Runs `work` under a cap on the address space; returns how far the
  // resident memory rose meanwhile.
  static double PeakGrowthMiB(const std::function<void()>& work) {
    const double before = testsupport::MemoryMiB("VmRSS");
    testsupport::ResetPeakMemory();
    {
      const testsupport::ScopedAddressSpaceLimit cap(size_t{1} << 30);
      work();
    }
    return testsupport::MemoryMiB("VmHWM") - before;
  }

  // Must stay the first member: the initialisers of appDataVariable and root both use its path.
  TempDir appData;
  testsupport::ScopedEnvironment appDataVariable{"APPDATA", appData.path().c_str()};
  std::string root;
  std::vector<Device*> devices;
  std::unique_ptr<KindPage> page;
};

// The fixture has already made the root folder, so this is an empty root and not a missing one.
TEST_F(DomainIBTest, NoBackupGivesNoDevice) { EXPECT_TRUE(DomainIB::GetBackupList().empty()); }

TEST_F(DomainIBTest, OneDevicePerBackupInTheLibrarysOrder) {
  BackupWriter full(root + "0a-full");
  testsupport::WriteSampleBackup(full, testsupport::SampleBackupSize(), "Jürgen’s iPhone");
  BackupWriter bare(root + "1b-bare");
  bare.WriteManifest();

  devices = DomainIB::GetBackupList();
  // Fatal because the checks below index both devices.
  ASSERT_EQ(devices.size(), 2u);
  EXPECT_EQ(devices[0]->deviceName, wxString::FromUTF8("Jürgen’s iPhone"));
  EXPECT_EQ(devices[0]->serialNumber, "F2LN18XYZ");
  EXPECT_FALSE(devices[0]->lastBackupDate.empty());
  // Without "Info.plist" the texts stay empty.
  EXPECT_TRUE(devices[1]->deviceName.empty());
  EXPECT_TRUE(devices[1]->lastBackupDate.empty());
  EXPECT_TRUE(devices[1]->serialNumber.empty());
  // The devices follow the library's linked list, which the fixture relies on when it frees the
  // whole list from the first device.
  EXPECT_EQ(devices[0]->backupInfo->next, devices[1]->backupInfo);
  // A list pointer stays null until a page stores a scan's result in it.
  EXPECT_EQ(devices[0]->callHistoryList, nullptr);
}

// An "Info.plist" of 60 MB that names the phone with all of it: the list's
// records stay within memory, without the name.
TEST_F(DomainIBTest, AListOfABackupWithAHugeNameStaysWithinMemory) {
  BackupWriter huge(root + "huge");
  huge.WriteInfoPlist({std::string(60000000, 'n'), std::string("F2LN18XYZ"), int64_t{0}},
                      testsupport::PlistFormat::kBinary);
  huge.WriteManifest();
  const double peak = PeakGrowthMiB([this] { devices = DomainIB::GetBackupList(); });
  if (testsupport::kPeaksShowMemoryInUse) {
    EXPECT_LT(peak, 256);
  }
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_TRUE(devices[0]->deviceName.empty());
  EXPECT_EQ(devices[0]->serialNumber, "F2LN18XYZ");
}

TEST_F(DomainIBTest, AScanDeliversTenListsInItsOrder) {
  BackupWriter full(root + "0a-full");
  const testsupport::SampleBackupSize size;
  testsupport::WriteSampleBackup(full, size, "Phone");
  devices = DomainIB::GetBackupList();
  ASSERT_EQ(devices.size(), 1u);
  Device* device = devices[0];
  {
    KindPage page(device);
    ASSERT_EQ(StartScan(device, &page), wxTHREAD_NO_ERROR);
    ASSERT_TRUE(page.WaitForLists(10));
    TaskThread::WaitForAll();
    // These are event ids in order of arrival, so they do not simply count up: 1 and 2 come after
    // 6.
    EXPECT_EQ(page.order, (std::vector<int>{0, 3, 4, 5, 6, 1, 2, 7, 8, 9}));

    // Fatal, as the checks below reach into the list; the same holds for the other size checks
    // that are assertions.
    ASSERT_EQ(device->callHistoryList->size(), size.calls);
    const CallHistory* call = device->callHistoryList->at(0);
    EXPECT_EQ(call->name, wxString::FromUTF8("Anna 0 Müller"));
    EXPECT_EQ(call->type, "Incoming");
    EXPECT_FALSE(call->date.empty());
    EXPECT_EQ(device->callHistoryList->at(1)->name, wxString::FromUTF8("Caller 1 Jürgen “Ölsen”"));

    ASSERT_EQ(device->contactsList->size(), size.contacts);
    const Contact* contact = device->contactsList->at(0);
    EXPECT_EQ(contact->name, wxString::FromUTF8("Anna 0 Müller"));
    // In the order of the answer's dictionary, labels and values alike.
    std::vector<std::string> labels;
    std::vector<std::string> values;
    // Labels and values are pointers to strings, so they are copied out to be compared by content.
    for (const auto& [label, value] : contact->properties) {
      labels.push_back(label->utf8_string());
      values.push_back(value->utf8_string());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Mobile", "Home", "Other"}));
    EXPECT_EQ(values, (std::vector<std::string>{testsupport::SampleContactNumber(0), "+49402000000",
                                                "anna0@example.org"}));

    ASSERT_EQ(device->messagesList->size(), size.chats);
    const Sms* chat = device->messagesList->at(0);
    EXPECT_EQ(chat->another, wxString::FromUTF8("Anna 0 Müller"));
    ASSERT_EQ(chat->message.size(), size.messagesPerChat);
    EXPECT_EQ(chat->message[0]->type, 0u);
    EXPECT_NE(chat->message[1]->type, 0u);
    // The line break and the script tag arrive unchanged: the scan does not escape text for HTML.
    EXPECT_EQ(chat->message[1]->text, wxString::FromUTF8("Message 1 Jürgen “Ölsen”\n</script>"));
    EXPECT_FALSE(chat->message[0]->service.empty());

    EXPECT_EQ(device->notesList->size(), size.notes);
    // Bookmarks and history entries share one list, so their counts add up.
    EXPECT_EQ(device->safariList->size(), size.bookmarks + size.historyEntries);
    EXPECT_EQ(device->calendarList->size(), size.calendarItems);
    EXPECT_EQ(device->remindersList->size(), size.calendarItems);

    ASSERT_EQ(device->voiceMemosList->size(), size.voiceMemos);
    const VoiceMemos* memo = device->voiceMemosList->at(0);
    EXPECT_TRUE(FileUtil::FileExists(memo->path)) << memo->path;
    // The size is a formatted text, so the expected value goes through the same formatter, fed
    // with the length of the sample's recording.
    EXPECT_EQ(memo->size, FileUtil::FormatSize(testsupport::M4aBytes(5).size()));

    ASSERT_EQ(device->cameraRollList->size(), size.cameraRollPhotos);
    EXPECT_EQ(device->photosList->size(), size.otherPhotos);
    const Photo* photo = device->cameraRollList->at(0);
    EXPECT_EQ(photo->file_name, "IMG_1000.JPG");
    EXPECT_TRUE(FileUtil::FileExists(photo->path)) << photo->path;
    // Measured from the file at the photo's own path, which ties the shown size to the file that
    // would be opened.
    EXPECT_EQ(photo->size, FileUtil::FormatSize(static_cast<uint64_t>(FileUtil::GetFileLength(photo->path))));
    // A scan leaves the thumbnail unset.
    EXPECT_EQ(photo->thumbnail, nullptr);
  }
}

// Notes that share one body of 1 MB and conversations that share one
// sender multiply a small backup's answers a thousandfold; the scan stops
// them with whole items and stays within memory.
TEST_F(DomainIBTest, AScanOfAnswersThatAJoinMultipliesStaysWithinMemory) {
  constexpr size_t kNotes = 2000;
  constexpr size_t kBodyBytes = 1000000;
  constexpr size_t kChats = 3000;
  constexpr size_t kMessages = 3000;
  BackupWriter backup(root + "multiplied");
  backup.AddFile(testsupport::domains::kHome, testsupport::kNotesPath,
                 testsupport::NotesDbBytes(testsupport::NotesSharingOneBody(kNotes, kBodyBytes)));
  backup.AddFile(testsupport::domains::kHome, testsupport::kSmsPath,
                 testsupport::SmsDbBytes(testsupport::ChatsSharingOneHandle(kChats, kMessages)));
  backup.WriteManifest();
  const double peak = PeakGrowthMiB([this] { ScanTheOneBackup(); });
  if (testsupport::kPeaksShowMemoryInUse) {
    EXPECT_LT(peak, 256);
  }
  const Device* device = devices[0];
  ASSERT_NE(device->notesList, nullptr);
  EXPECT_GT(device->notesList->size(), 0u);
  EXPECT_LT(device->notesList->size(), kNotes / 10);
  for (const Note* note : *device->notesList) EXPECT_EQ(note->body.length(), kBodyBytes);
  ASSERT_NE(device->messagesList, nullptr);
  size_t messages = 0;
  for (const Sms* conversation : *device->messagesList) messages += conversation->message.size();
  EXPECT_GT(messages, 0u);
  EXPECT_LT(messages, kChats * kMessages / 10);
}

// Conversations that share one sender in a file that random data brings to
// 5 MB: the scan stops them within memory, where it held 330 MB before
// values were charged what they hold.
TEST_F(DomainIBTest, AScanOfAJoinInAFileOfRandomDataStaysWithinMemory) {
  constexpr size_t kChats = 3000;
  constexpr size_t kMessages = 3000;
  BackupWriter backup(root + "padded");
  const std::string stored =
      backup.AddFile(testsupport::domains::kHome, testsupport::kSmsPath,
                     testsupport::SmsDbBytes(testsupport::ChatsSharingOneHandle(kChats, kMessages)));
  testsupport::AppendRandomData(stored, 4000000);
  backup.WriteManifest();
  const double peak = PeakGrowthMiB([this] { ScanTheOneBackup(); });
  if (testsupport::kPeaksShowMemoryInUse) {
    EXPECT_LT(peak, 256);
  }
  ASSERT_NE(devices[0]->messagesList, nullptr);
  size_t messages = 0;
  for (const Sms* conversation : *devices[0]->messagesList) messages += conversation->message.size();
  EXPECT_GT(messages, 0u);
  EXPECT_LT(messages, kChats * kMessages / 10);
}

// History entries that share one title of 64 kB, a tree of 63 MB that a
// list of 95 kB may parse to: the scan's records, four bytes a character,
// stay within memory.
TEST_F(DomainIBTest, AScanOfAHistorySharingOneTitleStaysWithinMemory) {
  constexpr size_t kEntries = 1000;
  BackupWriter backup(root + "history");
  backup.AddFile(testsupport::domains::kHome, testsupport::kHistoryPlistPath,
                 testsupport::SharedTitleHistoryPlist(kEntries, 64 << 10));
  backup.WriteManifest();
  const double peak = PeakGrowthMiB([this] { ScanTheOneBackup(); });
  if (testsupport::kPeaksShowMemoryInUse) {
    EXPECT_LT(peak, 256);
  }
  ASSERT_NE(devices[0]->safariList, nullptr);
  EXPECT_GT(devices[0]->safariList->size(), 0u);
  EXPECT_LT(devices[0]->safariList->size(), kEntries);
}

// The answer goes as its records come: at its peak the scan holds the
// records (the bodies as wide characters) and far less than the whole
// answer besides.
TEST_F(DomainIBTest, AnAnswerIsReleasedAsItsRecordsAreMade) {
  if (!testsupport::kPeaksShowMemoryInUse) GTEST_SKIP() << "peaks show freed memory as well";
  constexpr size_t kNotes = 48;
  constexpr size_t kBodyBytes = 1 << 20;
  testsupport::NotesDatabase notes;
  for (size_t index = 1; index <= kNotes; ++index) {
    const int64_t pk = static_cast<int64_t>(index);
    notes.notes.push_back({pk, std::to_string(index), std::string("400000000"), std::string("400000000"),
                           "Note " + std::to_string(index)});
    notes.bodies.push_back({pk, std::to_string(index), std::string(kBodyBytes, static_cast<char>('a' + index % 26))});
  }
  BackupWriter backup(root + "notes");
  backup.AddFile(testsupport::domains::kHome, testsupport::kNotesPath, testsupport::NotesDbBytes(notes));
  backup.WriteManifest();
  const double before = testsupport::MemoryMiB("VmRSS");
  testsupport::ResetPeakMemory();
  ScanTheOneBackup();
  const double peak = testsupport::MemoryMiB("VmHWM") - before;
  ASSERT_EQ(devices[0]->notesList->size(), kNotes);
  const double answerMiB = static_cast<double>(kNotes * kBodyBytes) / (1 << 20);
  const double recordsMiB = answerMiB * sizeof(wchar_t);
  EXPECT_LT(peak, recordsMiB + answerMiB / 2);
}

// The file paths of memos and photos keep the bytes of a backup folder
// name that is not UTF-8, so that their files can still be opened.
TEST_F(DomainIBTest, MediaPathsKeepAFolderNameThatIsNotUtf8) {
  const std::string folder = root + "\xFF\xFE backup\xC3/";
  BackupWriter odd(folder);
  testsupport::WriteSampleBackup(odd, testsupport::SampleBackupSize(), "Odd");
  devices = DomainIB::GetBackupList();
  ASSERT_EQ(devices.size(), 1u);
  KindPage page(devices[0]);
  StartScan(devices[0], &page);
  ASSERT_TRUE(page.WaitForLists(10));
  TaskThread::WaitForAll();

  std::vector<wxString> paths;
  for (const VoiceMemos* memo : *devices[0]->voiceMemosList) paths.push_back(memo->path);
  for (const Photo* photo : *devices[0]->cameraRollList) paths.push_back(photo->path);
  ASSERT_FALSE(devices[0]->voiceMemosList->empty());
  ASSERT_FALSE(devices[0]->cameraRollList->empty());
  for (const wxString& path : paths) {
    const std::string bytes = PathBytes(path);
    EXPECT_EQ(bytes.compare(0, folder.size(), folder), 0) << bytes;
    EXPECT_EQ(access(bytes.c_str(), R_OK), 0) << bytes;
  }
}

TEST_F(DomainIBTest, AKindWithoutDataStillSendsAnEmptyList) {
  BackupWriter bare(root + "bare");
  bare.WriteManifest();
  ASSERT_NO_FATAL_FAILURE(ScanTheOneBackup());
  // The same ids in the same order as for a full backup, so a page can count on ten events
  // whatever the backup holds.
  EXPECT_EQ(page->order, (std::vector<int>{0, 3, 4, 5, 6, 1, 2, 7, 8, 9}));
  EXPECT_TRUE(devices[0]->callHistoryList->empty());
  EXPECT_TRUE(devices[0]->photosList->empty());
}

// The page goes away with lists it never handled: they go with it.
TEST_F(DomainIBTest, ListsNeverHandledGoWithThePage) {
  BackupWriter full(root + "full");
  testsupport::WriteSampleBackup(full, testsupport::SampleBackupSize(), "Phone");
  devices = DomainIB::GetBackupList();
  ASSERT_EQ(devices.size(), 1u);
  {
    KindPage page(devices[0]);
    ASSERT_EQ(StartScan(devices[0], &page), wxTHREAD_NO_ERROR);
    // Waits without dispatching events, so all ten lists are queued and none has reached OnList.
    TaskThread::WaitForAll();
    EXPECT_EQ(page.queued, 10u);
  }
  // Still null because OnList never ran. The wxEvtHandler destructor deletes the events that are
  // still pending.
  EXPECT_EQ(devices[0]->callHistoryList, nullptr);
}

// As when the window closes during a scan of a large backup: the wait
// returns once the task has ended, nothing is queued afterwards, the lists
// queued before go with the page, and no task starts any more.
TEST_F(DomainIBTest, ClosingDuringAScanOfALargeBackup) {
  // Only the fresh run needs the backup, and it writes its own.
  ExpectInOwnProcess([this] {
    BackupWriter big(root + "big");
    testsupport::SampleBackupSize size;
    // Contacts come sixth, so that the first kinds are queued by the stop.
    size.contacts = 20000;
    testsupport::WriteSampleBackup(big, size, "Big phone");
    devices = DomainIB::GetBackupList();
    ASSERT_EQ(devices.size(), 1u);
    Device* device = devices[0];
    {
      KindPage page(device);
      ASSERT_EQ(StartScan(device, &page), wxTHREAD_NO_ERROR);
      // Queued, not handled: the lists stay in the page's queue.
      for (int waited = 0; page.queued == 0 && waited < 60000; ++waited) wxMilliSleep(1);
      ASSERT_GE(page.queued, 1u);
      TaskThread::StopAllAndWait();
      const size_t queuedAtStop = page.queued;
      EXPECT_LT(queuedAtStop, 10u);
      EXPECT_NE(StartScan(device, &page), wxTHREAD_NO_ERROR);
      wxMilliSleep(50);
      EXPECT_EQ(page.queued, queuedAtStop);
    }
    // This run ends here, without the fixture's clean-up.
    g_recoveryService->FreeBackupInfoList(device->backupInfo);
    DomainIB::FreeBackupService();
    EXPECT_EQ(g_recoveryService, nullptr);
  });
}

// A contact's labelled values come in the order of the answer's dictionary,
// which is the address book's, not sorted; a label used again (numbered by
// the library) and a value without a label are kept as well.
TEST_F(DomainIBTest, ContactPropertiesKeepTheAnswersOrder) {
  BackupWriter backup(root + "contacts");
  testsupport::AddressBookPerson alice;
  alice.rowid = 1;
  alice.first = "Alice";
  backup.AddFile(testsupport::domains::kHome, testsupport::kAddressBookPath,
                 testsupport::AddressBookBytes({alice}, {{"1", "_$!<Mobile>!$_", "5550001"},
                                                         {"1", "_$!<Home>!$_", "5550002"},
                                                         {"1", "_$!<Mobile>!$_", "5550003"},
                                                         {"1", std::nullopt, "alice@example.org", 4},
                                                         {"1", "Assistant", "5550004"}}));
  backup.WriteManifest();
  ASSERT_NO_FATAL_FAILURE(ScanTheOneBackup());

  ASSERT_EQ(devices[0]->contactsList->size(), 1u);
  std::vector<std::pair<std::string, std::string>> properties;
  for (const auto& [label, value] : devices[0]->contactsList->at(0)->properties)
    properties.emplace_back(label->utf8_string(), value->utf8_string());
  // The library strips the markers around its built-in labels, numbers the second Mobile and names
  // the value without a label Other. Assistant stays last, where sorting would have put it first.
  EXPECT_EQ(properties, (std::vector<std::pair<std::string, std::string>>{{"Mobile", "5550001"},
                                                                          {"Home", "5550002"},
                                                                          {"Mobile 2", "5550003"},
                                                                          {"Other", "alice@example.org"},
                                                                          {"Assistant", "5550004"}}));
}

std::vector<std::string> Utf8Texts(std::initializer_list<wxString> texts) {
  std::vector<std::string> utf8;
  for (const wxString& text : texts) utf8.push_back(text.utf8_string());
  return utf8;
}

using Texts = std::vector<std::string>;

// One record of each kind whose stored fields all differ: each reaches its
// own field of its own record, and each kind its own list.
TEST_F(DomainIBTest, EveryFieldOfAnAnswerFillsItsOwnRecordField) {
  testsupport::ScopedTimeZone utc("UTC");
  namespace domains = testsupport::domains;
  BackupWriter backup(root + "fields");

  testsupport::CallHistoryRow call;
  call.address = "+15550001111";
  call.name = "Dentist";
  call.date = "1400000000";
  call.duration = "3725";
  call.flags = "5";
  call.countryCode = "310";
  call.networkCode = "410";
  backup.AddFile(domains::kWireless, testsupport::kCallHistoryPath, testsupport::CallHistoryBytes({call}));

  testsupport::AddressBookPerson ann;
  ann.rowid = 1;
  ann.first = "Ann";
  ann.last = "Lee";
  ann.organization = "Acme";
  ann.department = "Sales";
  ann.note = "Met at the fair";
  ann.birthday = "1980-02-29";
  ann.jobTitle = "Buyer";
  ann.nickname = "Annie";
  ann.creationDate = "410000000";
  backup.AddFile(domains::kHome, testsupport::kAddressBookPath,
                 testsupport::AddressBookBytes({ann}, {{"1", "_$!<Mobile>!$_", "+1 555 000 2222"},
                                                       {"1", "_$!<Home>!$_", "ann@example.org", 4}}));

  testsupport::SmsDatabase sms;
  sms.chats.push_back({1, std::string("+15550002222")});
  testsupport::SmsHandleRow handle;
  handle.rowid = 1;
  handle.id = "+15550002222";
  handle.country = "us";
  handle.service = "iMessage";
  handle.uncanonicalizedId = "+1 555 000 2222";
  sms.handles.push_back(handle);
  sms.chatHandles.push_back({"1", "1"});
  sms.messages.push_back({1, std::string("See you"), std::string("1"), std::string("422000000"), std::string("1")});
  sms.messages.push_back({2, std::string("OK"), std::string("1"), std::string("422000060"), std::string("0")});
  sms.chatMessages = {{"1", "1"}, {"1", "2"}};
  backup.AddFile(domains::kHome, testsupport::kSmsPath, testsupport::SmsDbBytes(sms));

  testsupport::NotesDatabase notes;
  notes.notes.push_back({1, "1", "421000000", "425000000", std::string("Groceries")});
  notes.bodies.push_back({1, "1", std::string("<div>Milk</div>")});
  backup.AddFile(domains::kHome, testsupport::kNotesPath, testsupport::NotesDbBytes(notes));

  backup.AddFile(domains::kHome, testsupport::kBookmarksPath,
                 testsupport::SafariBookmarksBytes({{std::string("Docs"), std::string("https://example.org/docs")}}));
  testsupport::SafariHistoryEntry visit;
  visit.url = "https://example.org/news";
  visit.title = "News";
  visit.lastVisitedDate = "423000000.25";
  visit.visitCount = 3;
  backup.AddFile(domains::kHome, testsupport::kHistoryPlistPath,
                 testsupport::SafariHistoryBytes({visit}, testsupport::PlistFormat::kBinary));

  testsupport::CalendarDatabase calendar;
  calendar.calendars = {{1, std::string("Work")}, {2, std::string("Reminders")}};
  calendar.locations = {{1, std::string("Room 4"), std::string("Main Street 1"), std::nullopt}};
  testsupport::CalendarItemRow event;
  event.summary = "Standup";
  event.locationId = "1";
  event.description = "Daily sync";
  event.url = "https://example.org/standup";
  event.startDate = "420000000";
  event.startTz = "Europe/Berlin";
  event.endDate = "420003600";
  event.allDay = "1";
  event.calendarId = "1";
  event.status = "0";
  testsupport::CalendarItemRow reminder;
  reminder.summary = "Buy milk";
  reminder.description = "Two litres";
  reminder.startDate = "424242424";
  reminder.startTz = "America/New_York";
  reminder.allDay = "0";
  reminder.calendarId = "2";
  reminder.status = "1";
  reminder.entityType = "3";
  calendar.items = {reminder, event};
  backup.AddFile(domains::kHome, testsupport::kCalendarPath, testsupport::CalendarBytes(calendar));

  const std::string memoName = "20141210 101510.m4a";
  testsupport::RecordingRow recording = testsupport::RecordingNamed(memoName);
  recording.date = "425000000";
  recording.duration = "75.5";
  backup.AddFile(domains::kMedia, testsupport::kRecordingsDatabasePath, testsupport::RecordingsDbBytes({recording}));
  const std::string memoFile =
      backup.AddFile(domains::kMedia, testsupport::RecordingMediaPath(memoName), std::string(1536, 'm'));

  backup.AddFile(domains::kCameraRoll, testsupport::kPhotosDatabasePath,
                 testsupport::PhotosDbBytes({testsupport::AssetAt("DCIM/100APPLE", "IMG_0001.JPG"),
                                             testsupport::AssetAt("PhotoStreamsData/77/100APPLE", "IMG_0002.PNG")}));
  const std::string cameraFile =
      backup.AddFile(domains::kCameraRoll, "Media/DCIM/100APPLE/IMG_0001.JPG", std::string(2048, 'j'));
  const std::string streamFile =
      backup.AddFile(domains::kCameraRoll, "Media/PhotoStreamsData/77/100APPLE/IMG_0002.PNG", std::string(512, 'p'));
  backup.WriteManifest();
  ASSERT_NO_FATAL_FAILURE(ScanTheOneBackup());
  const Device* device = devices[0];

  ASSERT_EQ(device->callHistoryList->size(), 1u);
  const CallHistory* called = device->callHistoryList->at(0);
  EXPECT_EQ(Utf8Texts({called->name, called->address, called->date, called->type, called->duration}),
            (Texts{"Dentist", "+15550001111", "2014-05-13 16:53:20", "Outgoing", "01:02:05"}));

  ASSERT_EQ(device->contactsList->size(), 1u);
  const Contact* contact = device->contactsList->at(0);
  EXPECT_EQ(Utf8Texts({contact->name, contact->organization, contact->department, contact->note, contact->birthday,
                       contact->jobTitle, contact->nickName, contact->creationDate}),
            (Texts{"Ann Lee", "Acme", "Sales", "Met at the fair", "1980-02-29", "Buyer", "Annie",
                   "2013-12-29 08:53:20"}));

  ASSERT_EQ(device->messagesList->size(), 1u);
  const Sms* chat = device->messagesList->at(0);
  EXPECT_EQ(Utf8Texts({chat->phone, chat->another}), (Texts{"+1 555 000 2222", "Ann Lee"}));
  ASSERT_EQ(chat->message.size(), 2u);
  EXPECT_EQ(Utf8Texts({chat->message[0]->country, chat->message[0]->service, chat->message[0]->text,
                       chat->message[0]->date}),
            (Texts{"us", "iMessage", "See you", "2014-05-17 06:13:20"}));
  EXPECT_NE(chat->message[0]->type, 0u);
  EXPECT_EQ(Utf8Texts({chat->message[1]->text, chat->message[1]->date}), (Texts{"OK", "2014-05-17 06:14:20"}));
  EXPECT_EQ(chat->message[1]->type, 0u);

  ASSERT_EQ(device->notesList->size(), 1u);
  const Note* note = device->notesList->at(0);
  EXPECT_EQ(Utf8Texts({note->create_date, note->title, note->body}),
            (Texts{"2014-05-05 16:26:40", "Groceries", "<div>Milk</div>"}));

  ASSERT_EQ(device->safariList->size(), 2u);
  const SafariHistory* bookmark = device->safariList->at(0);
  const SafariHistory* visited = device->safariList->at(1);
  EXPECT_EQ(Utf8Texts({bookmark->title, bookmark->type, bookmark->url}),
            (Texts{"Docs", "bookmark", "https://example.org/docs"}));
  EXPECT_EQ(Utf8Texts({visited->title, visited->type, visited->url}),
            (Texts{"News", "history", "https://example.org/news"}));

  const auto calendarTexts = [](const Calendar* item) {
    return Utf8Texts({item->title, item->location, item->description, item->url, item->start_date, item->end_date,
                      item->area, item->all_day, item->status});
  };
  ASSERT_EQ(device->calendarList->size(), 1u);
  EXPECT_EQ(calendarTexts(device->calendarList->at(0)),
            (Texts{"Standup", "Room 4", "Daily sync", "https://example.org/standup", "2014-04-24 02:40:00",
                   "2014-04-24 03:40:00", "Europe/Berlin", "YES", "Uncompleted"}));
  ASSERT_EQ(device->remindersList->size(), 1u);
  EXPECT_EQ(calendarTexts(device->remindersList->at(0)),
            (Texts{"Buy milk", "", "Two litres", "", "2014-06-12 05:07:04", "", "America/New_York", "NO",
                   "Completed"}));

  ASSERT_EQ(device->voiceMemosList->size(), 1u);
  const VoiceMemos* memo = device->voiceMemosList->at(0);
  EXPECT_EQ(Utf8Texts({memo->name, memo->date, memo->duration, memo->path, memo->size}),
            (Texts{memoName, "2014-06-20 23:33:20", "00:01:15", memoFile, "1.5 KB"}));

  ASSERT_EQ(device->cameraRollList->size(), 1u);
  const Photo* camera = device->cameraRollList->at(0);
  EXPECT_EQ(Utf8Texts({camera->file_name, camera->path, camera->size}), (Texts{"IMG_0001.JPG", cameraFile, "2.0 KB"}));
  ASSERT_EQ(device->photosList->size(), 1u);
  const Photo* streamed = device->photosList->at(0);
  EXPECT_EQ(Utf8Texts({streamed->file_name, streamed->path, streamed->size}),
            (Texts{"IMG_0002.PNG", streamFile, "512.0 B"}));
}

// Backups whose texts are not UTF-8 or hold a zero, and whose dates lie
// outside 32 bits of seconds, show what they hold.
TEST_F(DomainIBTest, OddTextsAndFarDatesShowWhatTheyHold) {
  testsupport::ScopedTimeZone utc("UTC");
  const std::string zero(1, '\0');
  BackupWriter odd(root + "odd");
  odd.WriteRawFile("Info.plist",
                   testsupport::XmlPlist("<dict><key>Device Name</key><string>Phone \xFF of J\xC3\xBCrgen</string>"
                                         "<key>Serial Number</key><string>F2" + zero + "junk</string>"
                                         "<key>Last Backup Date</key><date>2100-06-01T12:00:00Z</date></dict>"));
  testsupport::NotesDatabase notes;
  notes.notes.push_back({1, "1", "2208988800", "0", std::string("Caf\xC3\xA9 \xE2\x82")});
  notes.bodies.push_back({1, "1", std::string("\xC0 body")});
  odd.AddFile(testsupport::domains::kHome, testsupport::kNotesPath, testsupport::NotesDbBytes(notes));
  odd.WriteManifest();

  devices = DomainIB::GetBackupList();
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_EQ(devices[0]->deviceName, wxString(L"Phone \uFFFD of J\u00FCrgen"));
  EXPECT_EQ(devices[0]->serialNumber, "F2");
  EXPECT_EQ(devices[0]->lastBackupDate, "2100-06-01 12:00:00");
  KindPage page(devices[0]);
  StartScan(devices[0], &page);
  ASSERT_TRUE(page.WaitForLists(10));
  TaskThread::WaitForAll();
  ASSERT_EQ(devices[0]->notesList->size(), 1u);
  const Note* note = devices[0]->notesList->at(0);
  EXPECT_EQ(note->title, wxString(L"Caf\u00E9 \uFFFD"));
  EXPECT_EQ(note->body, wxString(L"\uFFFD body"));
  EXPECT_EQ(note->create_date, "2071-01-01 00:00:00");
}

TEST(StringFromNodeTest, StringNodesGiveTheirTextUpToTheFirstZero) {
  struct Case {
    plist_t node;
    const char* text;
  };
  // As a parsed file gives it: the zero lies inside the stored length.
  const plist_t withZero = testsupport::ParsedPlist(testsupport::XmlPlist("<string>cut" + std::string(1, '\0') +
                                                                          "here</string>"));
  ASSERT_NE(withZero, nullptr);
  // Each row owns its node until the loop frees it. A missing node, a number and a dictionary all
  // give an empty text and not an error. The row with a zero needs a parsed node, because
  // plist_new_string takes a C string and would stop there.
  const Case cases[] = {
      {nullptr, ""},
      {plist_new_string(""), ""},
      {plist_new_string("plain"), "plain"},
      {plist_new_string("Grüße 😀"), "Grüße 😀"},
      {plist_new_string("bad \xff\xfe bytes"), "bad \uFFFD\uFFFD bytes"},
      {withZero, "cut"},
      {plist_new_uint(42), ""},
      {plist_new_dict(), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DomainIB::StringFromNode(c.node), wxString::FromUTF8(c.text)) << c.text;
    wxString* text = DomainIB::NewStringFromNode(c.node);
    // Even a null node gives a string object, so callers need no null test, but they have to
    // delete it.
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, wxString::FromUTF8(c.text));
    delete text;
    // Freed only after both conversions have read the node; the first row has none to free.
    if (c.node != nullptr) plist_free(c.node);
  }
}

}  // namespace
