// The messages kind: every conversation of the message database with its
// messages, the other party named from the address book.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "kind/backup_database.h"
#include "kind/kind.h"
#include "wb_new.h"

class Contact;

// One message, held by value in its conversation.
struct ChatMessage {
  std::string country;
  std::string service;
  std::string text;
  std::string date;
  // is_from_me: non-zero for a message sent from the device.
  int32_t type = 0;
};

// One conversation.
class Chat : public WbBase, public LeakTracked {
 public:
  int32_t id = 0;
  // The other party's address as the database stores it.
  std::string phone;
  // The contact name found for `phone`.
  std::string another;
  std::vector<ChatMessage> message;
};

class Sms : public Kind {
 public:
  using ChatMap = std::map<int32_t, Chat*>;

  Sms() = default;
  ~Sms() override;

  // The address book that names the conversations; not owned.
  void SetContact(Contact* contact);

  // One dictionary per conversation in ascending row id, read afresh on
  // every call; never null.
  plist_t GetData(Mbdb* mbdb, int type) override;

 private:
  void ReadSms(const BackupDatabase& database, plist_t array);
  void ReleaseChats();
  void NameChats();

  static int OnChatRow(void* context, int columnCount, char** values, char** columnNames);
  static int OnMessageRow(void* context, int columnCount, char** values, char** columnNames);
  static void BuildSmsPlist(ChatMap& chats, plist_t array);

  ChatMap chats;
  Contact* contact = nullptr;
  Mbdb* mbdb = nullptr;
};
