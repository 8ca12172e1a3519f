#include "kind/call/call_history.h"

#include <cstdlib>
#include <optional>

#include "debug_alloc.h"
#include "ib/answer_keys.h"
#include "kind/answer_fields.h"
#include "kind/run_query.h"
#include "kind/column_value.h"
#include "kind/kind_queries.h"
#include "kind/known_files.h"
#include "util/utils.h"

namespace {

const int kIncomingFlags = 4;
const int kOutgoingFlags = 5;

// Any other number gives "Unknown", including the 0 that ColumnInt returns for a NULL column.
const char* CallTypeOf(int flags) {
  if (flags == kIncomingFlags) return "Incoming";
  if (flags == kOutgoingFlags) return "Outgoing";
  return "Unknown";
}

const AnswerField<Call> kCallFields[] = {
    {call_keys::kName, &Call::name},
    {call_keys::kAddress, &Call::address},
    {call_keys::kDate, &Call::date},
    {call_keys::kType, &Call::type},
    {call_keys::kDuration, &Call::duration},
    {call_keys::kCountryCode, &Call::country_code},
    {call_keys::kNetworkCode, &Call::network_code},
};

}  // namespace

CallHistory::~CallHistory() {
  for (Call*& call : calls) wbDELETE(__FILE__, __LINE__, call);
}

void CallHistory::SetContact(Contact* lookup) { contact = lookup; }

plist_t CallHistory::GetData(Mbdb* manifest, int /*type*/) {
  const std::lock_guard<std::mutex> lock(cacheMutex);
  if (calls.empty()) {
    mbdb = manifest;
    const std::optional<BackupDatabase> database = FindBackupDatabase(mbdb, known_files::kCallHistory);
    if (database) LoadCalls(*database);
  }
  return BuildCallPlist();
}

void CallHistory::LoadCalls(const BackupDatabase& database) {
  // Names are filled in only after a successful query, once its rows are in `calls`.
  if (!RunQuery(database, {{kind_queries::kCall, OnCallRow}}, &calls)) return;
  // Without an address book there is nothing to fill in.
  if (contact == nullptr) return;
  Contact* addressBook = CheckedAccess(contact);
  for (Call* call : calls) {
    Call* checked = CheckedAccess(call);
    if (!checked->name.empty()) continue;
    // The address must equal a stored contact value exactly. Contact drops the dashes of plain
    // numbers, so the address "5551234" finds a person saved with "555-1234". The first lookup may
    // load the address book.
    const char* name = addressBook->FindNameByNumber(mbdb, checked->address.c_str());
    // The assignment copies the text, so the call does not depend on the Contact's lifetime.
    if (name != nullptr) checked->name = name;
  }
}

int CallHistory::OnCallRow(void* context, int /*columnCount*/, char** values, char** /*columnNames*/) {
  std::vector<Call*>& calls = *static_cast<std::vector<Call*>*>(context);
  Call* call = wbNEW(__FILE__, __LINE__, new Call);
  // From here the list owns the call, and the destructor releases it.
  calls.push_back(call);
  // The indices follow the column order of kCall, so the query and these lines change together.
  call->name = MakeString(values[0]);
  call->address = MakeString(values[1]);
  call->date = AdoptText(FormatUnixTime(ColumnSeconds(values[2])));
  call->type = CallTypeOf(ColumnInt(values[3]));
  call->duration = AdoptText(FormatDuration(static_cast<unsigned>(ColumnInt(values[4]))));
  call->country_code = MakeString(values[5]);
  call->network_code = MakeString(values[6]);
  return 0;
}

plist_t CallHistory::BuildCallPlist() {
  // No calls give null, not an empty array.
  if (calls.empty()) return nullptr;
  plist_t array = plist_new_array();
  for (Call* item : calls) {
    plist_t dict = plist_new_dict();
    InsertAnswerFields(dict, *CheckedAccess(item), kCallFields);
    plist_array_append_item(array, dict);
  }
  return array;
}
