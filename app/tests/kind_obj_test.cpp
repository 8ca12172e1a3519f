#include "domain/kind_obj.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

TEST(KindObjTest, NewRecordsStartEmpty) {
  Device device;
  EXPECT_EQ(device.backupInfo, nullptr);
  const void* lists[] = {device.callHistoryList, device.contactsList,   device.messagesList,   device.notesList,
                         device.safariList,      device.calendarList,   device.remindersList,  device.voiceMemosList,
                         device.cameraRollList,  device.photosList};
  for (const void* list : lists) EXPECT_EQ(list, nullptr);
  EXPECT_TRUE(device.deviceName.empty());
  EXPECT_EQ(Message().type, 0u);
  EXPECT_EQ(Photo().thumbnail, nullptr);
  EXPECT_TRUE(Contact().properties.empty());
  EXPECT_TRUE(Sms().message.empty());
}

int g_messagesDestroyed = 0;

struct CountedMessage : Message {
  ~CountedMessage() override { ++g_messagesDestroyed; }
};

TEST(KindObjTest, ConversationReleasesItsMessages) {
  g_messagesDestroyed = 0;
  auto* conversation = new Sms;
  conversation->message = {new CountedMessage, new CountedMessage, new CountedMessage};
  delete conversation;
  EXPECT_EQ(g_messagesDestroyed, 3);
}

// Only the sanitizer build can tell what became of the texts: it finds
// them unreachable when the contact leaves them behind, and stops at a
// text released twice.
TEST(KindObjTest, ContactReleasesItsPropertyTexts) {
#if !defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer build sees what is released";
#else
  auto* contact = new Contact;
  contact->properties.emplace_back(new wxString("mobile"), new wxString("+1 555 0100"));
  contact->properties.emplace_back(new wxString("home"), new wxString("+1 555 0101"));
  contact->properties.emplace_back(new wxString("mobile"), new wxString("+1 555 0102"));
  delete contact;
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "texts left behind";
#endif
}

}  // namespace
