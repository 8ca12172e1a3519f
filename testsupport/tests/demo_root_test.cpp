// The demo writer's backup root, read as the program reads it: every phone
// listed with its texts, every kind of each answering real, linked data.
#include <gtest/gtest.h>
#include <plist/plist.h>
#include <wx/image.h>

#include <cstdlib>
#include <set>
#include <string>

#include "demo_root.h"
#include "ib_info.h"
#include "owned_handles.h"
#include "testsupport/plist_text.h"
#include "testsupport/scoped_environment.h"
#include "testsupport/temp_dir.h"

namespace {

// The text under `key`, or an empty string when the key is missing or holds another type, so the
// tests can check for both with empty(). The node stays the dictionary's; the text is a copy
// libplist allocated, so it is freed once the std::string has its own.
std::string StringAt(plist_t dict, const char* key) {
  char* text = nullptr;
  plist_t node = plist_dict_get_item(dict, key);
  if (node != nullptr && plist_get_node_type(node) == PLIST_STRING) plist_get_string_val(node, &text);
  const std::string value = text != nullptr ? text : "";
  free(text);
  return value;
}

// A missing key or a value of another type reads as 0.
uint64_t UintAt(plist_t dict, const char* key) {
  uint64_t value = 0;
  plist_t node = plist_dict_get_item(dict, key);
  if (node != nullptr && plist_get_node_type(node) == PLIST_UINT) plist_get_uint_val(node, &value);
  return value;
}

bool HasNonAscii(const std::string& text) {
  // unsigned matters: as a signed char the first byte of é, 0xC3, would be -61 and never reach
  // 0x80.
  for (unsigned char c : text)
    if (c >= 0x80) return true;
  return false;
}

class DemoRootTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    appData_ = new testsupport::TempDir;
    // The quotes keep a path with spaces one argument; only standard output is dropped, so the
    // writer's error messages still show.
    const std::string command = std::string("'") + DEMO_ROOT_WRITER + "' '" + appData_->path() + "' > /dev/null";
    writerStatus_ = std::system(command.c_str());
  }
  static void TearDownTestSuite() {
    delete appData_;
    appData_ = nullptr;
  }

  void SetUp() override {
    // A fatal failure here keeps the test body from running on a root that was not written.
    ASSERT_EQ(writerStatus_, 0);
    service = CreateDataRecoveryService();
    head = service->GetBackupInfoList();
  }
  void TearDown() override {
    service->FreeBackupInfoList(head);
    FreezEvarerUdudavService(service);
  }

  // Items taken out with plist_array_get_item belong to the answer, so the OwnedPlist has to
  // outlive their use.
  OwnedPlist KindOf(IBInfo* node, unsigned code) { return OwnedPlist(service->GetKindData(node, code)); }

  static testsupport::TempDir* appData_;
  static int writerStatus_;
  // Built with each test object, after SetUpTestSuite has made the folder and before SetUp creates
  // the service.
  testsupport::ScopedEnvironment appDataVariable{"APPDATA", appData_->path().c_str()};
  DataRecoveryService* service = nullptr;
  IBInfo* head = nullptr;
};

testsupport::TempDir* DemoRootTest::appData_ = nullptr;
// Starts non-zero so that SetUp passes only once the writer has run and exited with 0.
int DemoRootTest::writerStatus_ = -1;

// Each test writes the root once (it runs in a process of its own), so the
// checks are grouped: what the backup list shows, then what the kinds hold.
TEST_F(DemoRootTest, ListsEveryPhoneWithItsTextsAndEveryKindHoldsData) {
  // Sets drop duplicates, so two phones sharing a folder or a serial number make the size
  // comparisons below fail.
  std::set<std::string> names, serials, folders;
  for (IBInfo* node = head; node != nullptr; node = node->next) {
    ASSERT_NE(node->deviceName, nullptr);
    ASSERT_NE(node->serialNumber, nullptr);
    ASSERT_NE(node->lastBackupDate, nullptr);
    names.insert(node->deviceName);
    serials.insert(node->serialNumber);
    folders.insert(node->path);
    for (unsigned code = KindCallHistory; code <= KindPhotos; ++code) {
      const OwnedPlist answer = KindOf(node, code);
      ASSERT_NE(answer, nullptr) << node->deviceName << " kind " << code;
      EXPECT_GT(plist_array_get_size(answer.get()), 0u) << node->deviceName << " kind " << code;
    }
  }
  EXPECT_EQ(folders.size(), demo::Devices().size());
  std::set<std::string> expected;
  for (const demo::Device& device : demo::Devices()) expected.insert(device.name);
  EXPECT_EQ(names, expected);
  EXPECT_EQ(serials.size(), demo::Devices().size());
}

// Calls and conversations name the contacts they belong to, as on a phone
// whose address book knows the numbers; voice memos and photos are files a
// player or viewer opens.
TEST_F(DemoRootTest, CallsAndChatsFindTheirContactsAndMediaFilesAreReal) {
  for (IBInfo* node = head; node != nullptr; node = node->next) {
    const OwnedPlist calls = KindOf(node, KindCallHistory);
    size_t named = 0;
    for (uint32_t i = 0; i < plist_array_get_size(calls.get()); ++i)
      if (!StringAt(plist_array_get_item(calls.get(), i), "name").empty()) ++named;
    // A strict majority: for 5 calls 5 / 2 is 2, so at least 3 need a name; an empty history fails
    // too, as 0 is not above 0.
    EXPECT_GT(named, plist_array_get_size(calls.get()) / 2) << node->deviceName;

    const OwnedPlist chats = KindOf(node, KindMessages);
    for (uint32_t i = 0; i < plist_array_get_size(chats.get()); ++i) {
      plist_t chat = plist_array_get_item(chats.get(), i);
      EXPECT_FALSE(StringAt(chat, "another").empty()) << node->deviceName << " chat " << i;
      plist_t messages = plist_dict_get_item(chat, "message");
      ASSERT_NE(messages, nullptr);
      std::set<uint64_t> directions;
      bool nonAscii = false;
      for (uint32_t m = 0; m < plist_array_get_size(messages); ++m) {
        plist_t message = plist_array_get_item(messages, m);
        directions.insert(UintAt(message, "type"));
        nonAscii = nonAscii || HasNonAscii(StringAt(message, "text"));
      }
      // Both values have to occur and no third one; a chat without messages leaves the set empty
      // and fails.
      EXPECT_EQ(directions, (std::set<uint64_t>{0, 1})) << node->deviceName << " chat " << i;
      EXPECT_TRUE(nonAscii) << node->deviceName << " chat " << i;
    }

    const OwnedPlist memos = KindOf(node, KindVoiceMemos);
    for (uint32_t i = 0; i < plist_array_get_size(memos.get()); ++i) {
      plist_t memo = plist_array_get_item(memos.get(), i);
      const std::string audio = testsupport::ReadFile(StringAt(memo, "path"));
      // Stops before substr(8, 4), which throws for a string shorter than 8 bytes.
      ASSERT_GT(audio.size(), 44u) << node->deviceName << " memo " << i;
      // Bytes 4 to 7 hold the RIFF chunk size, which varies, so only the tags around it are
      // compared.
      EXPECT_EQ(audio.substr(0, 4) + audio.substr(8, 4), "RIFFWAVE");
      EXPECT_EQ(UintAt(memo, "size"), audio.size());
    }
    for (unsigned code : {KindCameraRoll, KindPhotos}) {
      const OwnedPlist photos = KindOf(node, code);
      for (uint32_t i = 0; i < plist_array_get_size(photos.get()); ++i) {
        plist_t photo = plist_array_get_item(photos.get(), i);
        wxImage image;
        // No type is given, so wxImage tries the registered handlers, which the ImageDecoders
        // environment sets up before the tests.
        EXPECT_TRUE(image.LoadFile(StringAt(photo, "path"))) << StringAt(photo, "query_path");
        EXPECT_GE(image.GetWidth(), 320) << StringAt(photo, "query_path");
      }
    }
  }
}

}  // namespace
