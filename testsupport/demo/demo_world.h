// The invented people, conversations, notes, pages, appointments and
// phones of the demo backups. Times are seconds since 1970 UTC; the phone's
// databases get them in their own epochs when they are written.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace demo {

// A labelled address-book value: the label as the phone stores it
// ("_$!<Mobile>!$_", "iPhone", ...) and the value.
using Labelled = std::pair<const char*, const char*>;

struct Person {
  const char* first;
  const char* last;
  const char* organization = nullptr;
  const char* jobTitle = nullptr;
  const char* department = nullptr;
  const char* nickname = nullptr;
  const char* birthday = nullptr;  // as the address book keeps it
  const char* note = nullptr;
  // The first one is the number calls and messages use.
  std::vector<Labelled> phones;
  std::vector<Labelled> emails;
};

struct Line {
  bool fromMe;
  int minutesAfterPrevious;
  const char* text;
};

using Dialogue = std::vector<Line>;

struct NoteText {
  const char* title;
  const char* html;
  int daysBeforeBackup;
};

struct Page {
  const char* title;
  const char* url;
};

struct Appointment {
  const char* calendar;  // "Home", "Work", "Birthdays" or "Reminders"
  const char* summary;
  const char* location = nullptr;
  const char* description = nullptr;
  const char* url = nullptr;
  int daysFromBackup = 0;  // negative: before the backup
  int startMinute = 9 * 60;
  int lengthMinutes = 60;
  bool allDay = false;
  bool completed = false;  // reminders only
};

struct Memo {
  const char* label;
  unsigned seconds;
  int daysBeforeBackup;
};

struct Conversation {
  size_t person;    // index into People()
  size_t dialogue;  // index into Dialogues()
  bool iMessage;
  int daysBeforeBackup;
};

struct Device {
  const char* name;
  const char* serialNumber;
  int64_t lastBackup;
  bool xmlInfoPlist;
  std::vector<size_t> contacts;  // indices into People()
  std::vector<Conversation> conversations;
  std::vector<size_t> notes;       // indices into Notes()
  std::vector<size_t> bookmarks;   // indices into Pages()
  std::vector<size_t> history;     // indices into Pages()
  std::vector<size_t> appointments;  // indices into Appointments()
  std::vector<Memo> memos;
  size_t calls;
  size_t cameraRollPhotos;
  size_t streamPhotos;
  unsigned firstPhotoNumber;  // the camera's file counter
};

const std::vector<Person>& People();
const std::vector<Dialogue>& Dialogues();
const std::vector<NoteText>& Notes();
const std::vector<Page>& Pages();
const std::vector<Appointment>& Appointments();
const std::vector<Device>& Devices();

}  // namespace demo
