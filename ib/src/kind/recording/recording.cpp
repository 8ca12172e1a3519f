#include "kind/recording/recording.h"

#include <cstdlib>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "debug_alloc.h"
#include "ib/answer_keys.h"
#include "kind/answer_fields.h"
#include "kind/run_query.h"
#include "kind/column_value.h"
#include "kind/kind_queries.h"
#include "kind/known_files.h"
#include "util/utils.h"
#include "wb_tool.h"

namespace {

const AnswerField<VoiceMemos> kMemoFields[] = {
    {memo_keys::kDate, &VoiceMemos::date},
    {memo_keys::kDuration, &VoiceMemos::duration},
    {memo_keys::kName, &VoiceMemos::name},
    {memo_keys::kPath, &VoiceMemos::path},
    {memo_keys::kSize, &VoiceMemos::size},
};

// The part after the last "/"; empty when there is none or it is empty.
std::string FileNameOf(const std::string& devicePath) {
  if (devicePath.find('/') == std::string::npos) return std::string();
  return std::string(LastPathComponent(devicePath));
}

}  // namespace

Recording::~Recording() {
  for (VoiceMemos*& memo : memos) wbDELETE(__FILE__, __LINE__, memo);
}

plist_t Recording::GetData(Mbdb* manifest, int /*type*/) {
  const std::lock_guard<std::mutex> lock(cacheMutex);
  if (memos.empty()) {
    mbdb = manifest;
    const std::optional<BackupDatabase> database = FindBackupDatabase(mbdb, known_files::kRecordings);
    if (database) ReadMemos(*database);
    MatchMemos();
  }
  return BuildMemoPlist();
}

void Recording::ReadMemos(const BackupDatabase& database) {
  // A statement that fails after some rows keeps their recordings.
  RunQuery(database, {{kind_queries::kRecording, OnRecordingRow}}, &memos);
}

int Recording::OnRecordingRow(void* context, int /*columnCount*/, char** values, char** /*columnNames*/) {
  std::vector<VoiceMemos*>& memos = *static_cast<std::vector<VoiceMemos*>*>(context);
  VoiceMemos* memo = wbNEW(__FILE__, __LINE__, new VoiceMemos);
  memo->date = AdoptText(FormatMacAbsoluteTime(ColumnSeconds(values[0])));
  memo->duration = AdoptText(FormatDuration(static_cast<unsigned>(ColumnInt(values[1]))));
  memo->name = FileNameOf(MakeString(values[2]));
  memos.push_back(memo);
  return 0;
}

// A record serves every memo whose name is the last component of its path
// (a name found inside a longer one, A.m4a in BA.m4a, does not count), and
// a later record replaces an earlier one; the walk ends once every memo
// with a name has a file, or at the end of the manifest.
void Recording::MatchMemos() {
  // The memos of one name, and the last record that served them.
  struct NameGroup {
    std::vector<VoiceMemos*> memos;
    const Mbdb::MBFileRecord* record = nullptr;
  };
  std::unordered_map<std::string_view, NameGroup> groups;
  for (VoiceMemos* memo : memos) {
    if (!memo->name.empty()) groups[memo->name].memos.push_back(memo);
  }
  if (groups.empty()) return;

  Mbdb* manifest = CheckedAccess(mbdb);
  size_t served = 0;
  for (Mbdb::MBFileRecord* item : *manifest->GetRecords()) {
    if (served == groups.size()) break;
    const Mbdb::MBFileRecord* record = CheckedAccess(item);
    const auto found = groups.find(LastPathComponent(record->path));
    if (found == groups.end()) continue;
    if (found->second.record == nullptr) ++served;
    found->second.record = record;
  }

  // Only the last serving record counts: each memo is set, and each file's
  // size read, once, however many records name it.
  const std::string backupPath = manifest->GetBackupPath();
  for (const auto& entry : groups) {
    const NameGroup& group = entry.second;
    if (group.record == nullptr) continue;
    const std::string filePath = backupPath + group.record->fileName;
    const uint64_t size = static_cast<uint64_t>(WBGetFileSize(filePath.c_str()));
    for (VoiceMemos* memo : group.memos) {
      memo->path = filePath;
      memo->size = size;
    }
  }
}

plist_t Recording::BuildMemoPlist() {
  if (memos.empty()) return nullptr;
  plist_t array = plist_new_array();
  for (VoiceMemos* item : memos) {
    plist_t dict = plist_new_dict();
    InsertAnswerFields(dict, *CheckedAccess(item), kMemoFields);
    plist_array_append_item(array, dict);
  }
  return array;
}
