// The program's client of the backup-reader library and its tasks: lists
// the backups as Device records, turns each kind's answer into records on
// the scan task's thread and makes the photos' thumbnails.
#pragma once

#include <plist/plist.h>
#include <wx/event.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <vector>

#include "domain/kind_obj.h"
#include "domain/kind_task_args.h"
#include "ib/ib_info.h"

// The library's service table, from the main frame's construction to its
// destruction; null before and after.
extern DataRecoveryService* g_recoveryService;

class DomainIB {
 public:
  virtual ~DomainIB() = default;

  static void CreateBackupService();
  static void FreeBackupService();
  // One new Device per backup, in the library's order; the caller keeps
  // them. The library's nodes are never released during a run.
  static std::vector<Device*> GetBackupList();

  // The node's string up to its first zero byte, bytes that are not UTF-8
  // as U+FFFD; empty when the node is null or no string.
  static wxString StringFromNode(plist_t node);
  static wxString* NewStringFromNode(plist_t node);

  // Each asks the library for its kind and queues the kind's event with a
  // new list (empty when the library answered nothing) on `handler`; when
  // the tasks are asked to stop meanwhile, or there is no handler, it
  // releases the list instead. An event never handled releases its list.
  static void ReadCallHistory(Device* device, wxEvtHandler* handler);
  static void ReadNotes(Device* device, wxEvtHandler* handler);
  static void ReadSafariHistory(Device* device, wxEvtHandler* handler);
  static void ReadCalendarItems(Device* device, wxEvtHandler* handler, KindCode code, int eventId);
  static void ReadContacts(Device* device, wxEvtHandler* handler);
  static void ReadMessages(Device* device, wxEvtHandler* handler);
  static void ReadVoiceMemos(Device* device, wxEvtHandler* handler);
  static void ReadPhotos(Device* device, wxEvtHandler* handler, KindCode code, int eventId);

  // Body of the scan task: the ten kinds in the order 0, 3, 4, 5, 6, 1, 2,
  // 7, 8, 9, stopping between kinds when asked to; releases its arguments.
  static void ScanThreadMain(void* context);

  // Body of the thumbnail task (context: a KindTaskArgs with handler, grid
  // and photos): loads and scales every photo in list order, queues a
  // ThumbnailBatchReady per 20 photos and for the rest, then
  // ThumbnailsDone, and releases the arguments. A batch is a
  // ThumbnailBatchEvent: a new KindTaskArgs with only grid and photos
  // (released with the event unless taken), "first:last" as its string and
  // the photos' scaled pictures, which become their thumbnails when the GUI
  // thread takes the batch (TakeThumbnailBatch). When the tasks are asked
  // to stop it ends before the next photo and queues nothing more; without
  // a handler no thumbnail is made.
  static void ThumbnailThreadMain(void* context);
  // The thumbnail size for an image of width x height pixels (both at least
  // 1): a side of 100 as a rule, never enlarged, never a side of 0.
  static wxSize FitThumbnailSize(int width, int height);
};
