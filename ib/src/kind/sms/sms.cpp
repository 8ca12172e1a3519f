#include "kind/sms/sms.h"

#include <cstdlib>
#include <iterator>
#include <optional>

#include "ib/answer_keys.h"
#include "kind/answer_fields.h"
#include "kind/contact/contact.h"
#include "kind/column_value.h"
#include "kind/kind_queries.h"
#include "kind/known_files.h"
#include "kind/run_query.h"
#include "util/utils.h"

namespace {


// The message list is missing from this table because it is nested; BuildSmsPlist adds it by hand.
const AnswerField<Chat> kChatFields[] = {
    {chat_keys::kId, &Chat::id},
    {chat_keys::kPhone, &Chat::phone},
    {chat_keys::kAnother, &Chat::another},
};

const AnswerField<ChatMessage> kMessageFields[] = {
    {message_keys::kCountry, &ChatMessage::country},
    {message_keys::kService, &ChatMessage::service},
    {message_keys::kText, &ChatMessage::text},
    {message_keys::kDate, &ChatMessage::date},
    {message_keys::kType, &ChatMessage::type},
};

}  // namespace

Sms::~Sms() { ReleaseChats(); }

void Sms::SetContact(Contact* lookup) { contact = lookup; }

plist_t Sms::GetData(Mbdb* manifest, int /*type*/) {
  const std::lock_guard<std::mutex> lock(cacheMutex);
  plist_t array = plist_new_array();
  mbdb = manifest;
  const std::optional<BackupDatabase> database = FindBackupDatabase(mbdb, known_files::kSms);
  if (database) ReadSms(*database, array);
  return array;
}

void Sms::ReadSms(const BackupDatabase& database, plist_t array) {
  // Each read starts empty, so no conversation of an earlier read is
  // answered again.
  ReleaseChats();
  // A statement that fails keeps what was read before it.
  // A chat's one column becomes its three fields and its list.
  RunQuery(database,
           {{kind_queries::kChat, OnChatRow, std::size(kChatFields) + 1}, {kind_queries::kMessage, OnMessageRow}},
           &chats);
  NameChats();
  BuildSmsPlist(chats, array);
}

void Sms::ReleaseChats() {
  for (auto& entry : chats) wbDELETE(__FILE__, __LINE__, entry.second);
  chats.clear();
}

void Sms::NameChats() {
  // Without an address book nobody is named.
  if (contact == nullptr) return;
  for (const auto& entry : chats) {
    Chat* chat = CheckedAccess(entry.second);
    const char* name = CheckedAccess(contact)->FindNameByNumber(mbdb, chat->phone.c_str());
    if (name != nullptr) chat->another = name;
  }
}

int Sms::OnChatRow(void* context, int /*columnCount*/, char** values, char** /*columnNames*/) {
  ChatMap& chats = *static_cast<ChatMap*>(context);
  Chat* chat = wbNEW(__FILE__, __LINE__, new Chat);
  chat->id = ColumnInt(values[0]);
  // A row id wider than 32 bits can meet an earlier one, which it replaces.
  Chat*& slot = chats[chat->id];
  // operator[] puts a null pointer in a new slot, so this is either null or the Chat being
  // replaced.
  wbDELETE(__FILE__, __LINE__, slot);
  slot = chat;
  return 0;
}

int Sms::OnMessageRow(void* context, int /*columnCount*/, char** values, char** /*columnNames*/) {
  ChatMap& chats = *static_cast<ChatMap*>(context);
  const auto found = chats.find(ColumnInt(values[0]));
  // A message whose chat row was not read is dropped.
  if (found == chats.end()) return 0;
  Chat* chat = CheckedAccess(found->second);
  // The first non-empty address wins: rows with null, A and B leave A.
  if (chat->phone.empty()) chat->phone = MakeString(values[3]);
  ChatMessage& message = chat->message.emplace_back();
  message.country = MakeString(values[1]);
  message.service = MakeString(values[2]);
  message.text = MakeString(values[4]);
  message.date = AdoptText(FormatMacAbsoluteTime(ColumnSeconds(values[5])));
  message.type = ColumnInt(values[6]);
  return 0;
}

// Each message leaves the kind's copy once it is in the answer, so the
// two copies are never whole at once.
void Sms::BuildSmsPlist(ChatMap& chats, plist_t array) {
  for (const auto& entry : chats) {
    Chat* chat = CheckedAccess(entry.second);
    plist_t item = plist_new_dict();
    plist_array_append_item(array, item);
    InsertAnswerFields(item, *chat, kChatFields);
    if (chat->message.empty()) continue;
    plist_t messages = plist_new_array();
    plist_dict_set_item(item, chat_keys::kMessage, messages);
    for (ChatMessage& message : chat->message) {
      plist_t element = plist_new_dict();
      plist_array_append_item(messages, element);
      InsertAnswerFields(element, message, kMessageFields);
      message = ChatMessage();
    }
    std::vector<ChatMessage>().swap(chat->message);
  }
}
