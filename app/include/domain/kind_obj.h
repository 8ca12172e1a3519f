// The program's own copies of what the library extracted: one Device per
// backup and one record class per kind of data. Texts are empty until the
// service client fills them.
#pragma once

#include <wx/bitmap.h>
#include <wx/string.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "ib/ib_info.h"
#include "wb_base.h"

class CallHistory : public WbBase {
 public:
  wxString name;
  wxString address;
  wxString date;
  wxString type;
  wxString duration;
};

// Label and value texts of a contact's "properties", in the order of the
// answer's dictionary; repeated labels are all kept.
using ContactProperties = std::vector<std::pair<wxString*, wxString*>>;

class Contact : public WbBase {
 public:
  Contact() = default;
  // Releases the label and value texts of `properties`.
  ~Contact() override;

  wxString name;
  wxString organization;
  wxString department;
  wxString note;
  wxString birthday;
  wxString jobTitle;
  wxString nickName;
  wxString creationDate;
  ContactProperties properties;
};

class Message : public WbBase {
 public:
  wxString country;
  wxString service;
  wxString text;
  wxString date;
  // Non-zero for a message sent from the device.
  uint64_t type = 0;
};

class Sms : public WbBase {
 public:
  Sms() = default;
  // Releases the Message records of `message`.
  ~Sms() override;

  wxString phone;
  wxString another;
  std::vector<Message*> message;
};

class Note : public WbBase {
 public:
  wxString create_date;
  wxString title;
  wxString body;
};

class SafariHistory : public WbBase {
 public:
  wxString title;
  wxString type;
  wxString url;
};

// Calendar events and reminders alike.
class Calendar : public WbBase {
 public:
  wxString title;
  wxString location;
  wxString description;
  wxString url;
  wxString start_date;
  wxString end_date;
  wxString area;
  wxString all_day;
  wxString status;
};

class VoiceMemos : public WbBase {
 public:
  wxString name;
  wxString duration;
  wxString date;
  // Full path of the recording's file inside the backup folder.
  wxString path;
  // The byte count as FormatSize writes it.
  wxString size;
};

// Camera-roll pictures and other photos alike.
class Photo : public WbBase {
 public:
  Photo() = default;
  // Releases `thumbnail`.
  ~Photo() override;

  wxString file_name;
  // Full path of the photo's file inside the backup folder.
  wxString path;
  wxString size;
  wxBitmap* thumbnail = nullptr;
};

using CallHistoryList = std::vector<CallHistory*>;
using ContactList = std::vector<Contact*>;
using SmsList = std::vector<Sms*>;
using NoteList = std::vector<Note*>;
using SafariHistoryList = std::vector<SafariHistory*>;
using CalendarList = std::vector<Calendar*>;
using VoiceMemosList = std::vector<VoiceMemos*>;
using PhotoList = std::vector<Photo*>;

// One backup found on the PC. It owns neither its library node nor its
// lists: both live for the whole run.
class Device : public WbBase {
 public:
  wxString deviceName;
  wxString lastBackupDate;
  wxString serialNumber;
  IBInfo* backupInfo = nullptr;
  // One list per KindCode, in code order; null until the kind's list arrives.
  CallHistoryList* callHistoryList = nullptr;
  ContactList* contactsList = nullptr;
  SmsList* messagesList = nullptr;
  NoteList* notesList = nullptr;
  SafariHistoryList* safariList = nullptr;
  CalendarList* calendarList = nullptr;
  CalendarList* remindersList = nullptr;
  VoiceMemosList* voiceMemosList = nullptr;
  PhotoList* cameraRollList = nullptr;
  PhotoList* photosList = nullptr;
};
