// The dictionary keys of GetKindData's answers: the contract between the
// library, which writes the answers, and the program, which reads them.
// Each kind's `kAll` lists its keys in the order its dictionaries hold them.
#pragma once

#include <cstdint>

// KindCallHistory: strings only.
namespace call_keys {
inline constexpr char kName[] = "name";
inline constexpr char kAddress[] = "address";
inline constexpr char kDate[] = "date";
inline constexpr char kType[] = "type";
inline constexpr char kDuration[] = "duration";
inline constexpr char kCountryCode[] = "country_code";
inline constexpr char kNetworkCode[] = "network_code";
inline constexpr const char* kAll[] = {kName, kAddress, kDate, kType, kDuration, kCountryCode, kNetworkCode};
}  // namespace call_keys

// KindContacts: "id" an unsigned integer, "properties" a dictionary of
// label to value, the rest strings.
namespace contact_keys {
inline constexpr char kId[] = "id";
inline constexpr char kName[] = "name";
inline constexpr char kOrganization[] = "organization";
inline constexpr char kDepartment[] = "department";
inline constexpr char kNote[] = "note";
inline constexpr char kBirthday[] = "birthday";
inline constexpr char kJobTitle[] = "jobTitle";
inline constexpr char kNickName[] = "nickName";
inline constexpr char kCreationDate[] = "creationDate";
inline constexpr char kProperties[] = "properties";
inline constexpr const char* kAll[] = {kId,       kName,     kOrganization, kDepartment,   kNote,
                                       kBirthday, kJobTitle, kNickName,     kCreationDate, kProperties};
}  // namespace contact_keys

// KindMessages, one dictionary per conversation: "id" an unsigned integer,
// "message" (only when there is one) an array of message_keys
// dictionaries, the rest strings.
namespace chat_keys {
inline constexpr char kId[] = "id";
inline constexpr char kPhone[] = "phone";
inline constexpr char kAnother[] = "another";
inline constexpr char kMessage[] = "message";
inline constexpr const char* kAll[] = {kId, kPhone, kAnother, kMessage};
}  // namespace chat_keys

// One message of a conversation: "type" an unsigned integer, non-zero for a
// message sent from the device; the rest strings.
namespace message_keys {
inline constexpr char kCountry[] = "country";
inline constexpr char kService[] = "service";
inline constexpr char kText[] = "text";
inline constexpr char kDate[] = "date";
inline constexpr char kType[] = "type";
inline constexpr const char* kAll[] = {kCountry, kService, kText, kDate, kType};
}  // namespace message_keys

// KindNotes: strings only.
namespace note_keys {
inline constexpr char kCreateDate[] = "create_date";
inline constexpr char kModifyDate[] = "modify_date";
inline constexpr char kTitle[] = "title";
inline constexpr char kBody[] = "body";
inline constexpr const char* kAll[] = {kCreateDate, kModifyDate, kTitle, kBody};
}  // namespace note_keys

// KindSafari: a bookmark holds every key; a history entry holds "url" and
// "type", then those of the others its entry holds, each as the entry's
// value.
namespace safari_keys {
inline constexpr char kUrl[] = "url";
inline constexpr char kType[] = "type";
inline constexpr char kTitle[] = "title";
inline constexpr char kLastVisitedDate[] = "lastVisitedDate";
inline constexpr char kVisitCount[] = "visitCount";
inline constexpr const char* kAll[] = {kUrl, kType, kTitle, kLastVisitedDate, kVisitCount};
}  // namespace safari_keys

// KindCalendar and KindReminders: "type" an unsigned integer (a
// CalendarItemType), the rest strings.
namespace calendar_keys {
inline constexpr char kTitle[] = "title";
inline constexpr char kType[] = "type";
inline constexpr char kLocation[] = "location";
inline constexpr char kDescription[] = "description";
inline constexpr char kUrl[] = "url";
inline constexpr char kStartDate[] = "start_date";
inline constexpr char kEndDate[] = "end_date";
inline constexpr char kArea[] = "area";
inline constexpr char kAllDay[] = "all_day";
inline constexpr char kStatus[] = "status";
inline constexpr const char* kAll[] = {kTitle,     kType,    kLocation, kDescription, kUrl,
                                       kStartDate, kEndDate, kArea,     kAllDay,      kStatus};
}  // namespace calendar_keys

// KindVoiceMemos: "size" an unsigned integer, the rest strings.
namespace memo_keys {
inline constexpr char kDate[] = "date";
inline constexpr char kDuration[] = "duration";
inline constexpr char kName[] = "name";
inline constexpr char kPath[] = "path";
inline constexpr char kSize[] = "size";
inline constexpr const char* kAll[] = {kDate, kDuration, kName, kPath, kSize};
}  // namespace memo_keys

// KindCameraRoll and KindPhotos: "size" and "type" (a PhotoType) unsigned
// integers, the rest strings.
namespace photo_keys {
inline constexpr char kFileName[] = "file_name";
inline constexpr char kPath[] = "path";
inline constexpr char kSize[] = "size";
inline constexpr char kType[] = "type";
inline constexpr char kQueryPath[] = "query_path";
inline constexpr const char* kAll[] = {kFileName, kPath, kSize, kType, kQueryPath};
}  // namespace photo_keys

// The "type" of a calendar item: the sub-kind that answers KindReminders
// (items of the birthday, task and reminder calendars) or KindCalendar.
enum CalendarItemType : int32_t {
  kReminderItem = 0,
  kEventItem = 1,
};

// The "type" of a photo: the sub-kind that answers KindPhotos or
// KindCameraRoll.
enum PhotoType : int32_t {
  kOtherPhoto = 0,
  kCameraRollPhoto = 1,
};
