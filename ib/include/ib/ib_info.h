// The public face of WB_IB: the backup list, the kind codes, the service
// table and the two exports. Callers include this header only.
//
// Threads: every operation may be called from any thread, and from several
// at once. Calls with different nodes run side by side; calls with the same
// node are safe too, its kinds answering one call at a time each. A list
// must not be released while a call with one of its nodes is still running,
// nor a table while a call through it is.
#pragma once

#include <plist/plist.h>

#if defined(WB_IB_BUILD)
#define WB_IB_API __attribute__((visibility("default")))
#else
#define WB_IB_API
#endif

// The number of a data kind: the code passed to GetKindData.
enum KindCode : unsigned {
  KindCallHistory = 0,
  KindContacts = 1,
  KindMessages = 2,
  KindNotes = 3,
  KindSafari = 4,
  KindCalendar = 5,
  KindReminders = 6,
  KindVoiceMemos = 7,
  KindCameraRoll = 8,
  KindPhotos = 9,
};

// One backup found on the PC, a zero-filled C allocation of the library.
// Callers read the three texts (each may be null) and `next`; everything
// from `path` to `photo` belongs to the library.
struct IBInfo {
  char* deviceName;
  char* lastBackupDate;
  char* serialNumber;
  char* path;
  // The parsed manifest and the eight kind objects; opaque to callers.
  void* mbdb;
  void* callHistory;
  void* contact;
  void* sms;
  void* note;
  void* history;
  void* calendar;
  void* recording;
  void* photo;
  IBInfo* next;
};

struct DataRecoveryService {
  // A new list of every backup, or null when there is none.
  IBInfo* (*GetBackupInfoList)(void);
  // Helpers that nothing in the system calls.
  // Releases a whole list; null does nothing.
  void (*FreeBackupInfoList)(IBInfo* head);

  // A new array of one dictionary per item that the caller releases with
  // plist_free, or null; null for a code of 10 or more.
  plist_t (*GetKindData)(IBInfo* node, unsigned code);
};

extern "C" {
WB_IB_API DataRecoveryService* CreateDataRecoveryService(void);
WB_IB_API void FreezEvarerUdudavService(DataRecoveryService* service);
}
