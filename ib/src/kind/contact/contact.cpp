#include "kind/contact/contact.h"

#include <cstdlib>
#include <cstring>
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

const char* const kLabelOpen = "_$!<";
const char* const kLabelClose = ">!$_";
// The key of a value whose label is empty.
const char* const kUnlabelledKey = "Other";

const AnswerField<Person> kPersonFields[] = {
    {contact_keys::kId, &Person::id},
    {contact_keys::kName, &Person::name},
    {contact_keys::kOrganization, &Person::organization},
    {contact_keys::kDepartment, &Person::department},
    {contact_keys::kNote, &Person::note},
    {contact_keys::kBirthday, &Person::birthday},
    {contact_keys::kJobTitle, &Person::jobTitle},
    {contact_keys::kNickName, &Person::nickName},
    {contact_keys::kCreationDate, &Person::creationDate},
};

// The phone's built-in labels come wrapped as "_$!<Mobile>!$_".
std::string LabelOf(const char* text) {
  if (text == nullptr) return std::string();
  // "_$!<Home>!$_" gives "Home". A text without the opening mark is returned whole, and one
  // without the closing mark gives everything after the opening one.
  const char* open = strstr(text, kLabelOpen);
  if (open == nullptr) return text;
  const char* start = open + strlen(kLabelOpen);
  const char* close = strstr(start, kLabelClose);
  return close != nullptr ? std::string(start, close) : std::string(start);
}

// Numbers stored as digits and dashes are kept without the dashes.
std::string ValueOf(const char* text) {
  if (text == nullptr || *text == '\0') return std::string();
  // "555-1234" becomes "5551234", while "+1 555-1234" holds other characters and is kept as it is.
  if (!IsDigitsOr(text, '-')) return text;
  return AdoptText(SplitJoin(text, "-", nullptr));
}

// Every pair under a key of its own: the dictionary keeps one value per
// key, so a label the person already used, or an empty one, is numbered
// ("Mobile", "Mobile 2", "Mobile 3").
plist_t NewPropertiesDict(const Person& person) {
  plist_t dict = plist_new_dict();
  // The next number to try for each label, so that a label used many times does not start again
  // from 2.
  std::unordered_map<std::string, unsigned> nextNumber;
  for (const Person::Property* property : person.properties) {
    const std::string label = property->first.empty() ? kUnlabelledKey : property->first;
    std::string key = label;
    if (plist_dict_get_item(dict, key.c_str()) != nullptr) {
      // For three "Mobile" values the first takes the plain key, the second starts at 2 and the
      // third continues at 3. The loop also steps over numbered keys already in use: if a value is
      // itself labelled "Mobile 2", the next duplicate of "Mobile" becomes "Mobile 3".
      unsigned& number = nextNumber.try_emplace(label, 2).first->second;
      do {
        key = label + " " + std::to_string(number++);
      } while (plist_dict_get_item(dict, key.c_str()) != nullptr);
    }
    PlistDictInsertString(dict, key.c_str(), property->second.c_str());
  }
  return dict;
}

}  // namespace

Contact::~Contact() {
  for (auto& entry : persons) {
    Person* person = entry.second;
    // The pairs go first, because the list that points to them is part of the person deleted next.
    for (Person::Property*& property : person->properties) wbDELETE(__FILE__, __LINE__, property);
    wbDELETE(__FILE__, __LINE__, person);
  }
}

plist_t Contact::GetData(Mbdb* manifest, int /*type*/) {
  const std::lock_guard<std::mutex> lock(cacheMutex);
  if (persons.empty()) LoadContacts(manifest);
  return BuildContactPlist();
}

const char* Contact::FindNameByNumber(Mbdb* manifest, const char* number) {
  if (number == nullptr) return nullptr;
  const std::lock_guard<std::mutex> lock(cacheMutex);
  if (persons.empty() && !(addressBookEmpty && manifest == mbdb)) LoadContacts(manifest);
  const auto found = nameByValue.find(number);
  return found != nameByValue.end() ? found->second : nullptr;
}

void Contact::LoadContacts(Mbdb* manifest) {
  mbdb = manifest;
  const std::optional<BackupDatabase> database = FindBackupDatabase(mbdb, known_files::kAddressBook);
  if (database) ReadAddressBook(*database);
  IndexValues();
  addressBookEmpty = persons.empty();
}

void Contact::ReadAddressBook(const BackupDatabase& database) {
  // The order matters: OnMultiValueRow attaches each value to a person already in the map, so the
  // persons have to be read first.
  RunQuery(database, {{kind_queries::kPerson, OnPersonRow}, {kind_queries::kMultiValue, OnMultiValueRow}}, &persons);
}

void Contact::IndexValues() {
  nameByValue.clear();
  size_t valueCount = 0;
  for (const auto& entry : persons) valueCount += entry.second->properties.size();
  // Reserving for all values up front avoids rehashing while the index fills.
  nameByValue.reserve(valueCount);
  for (const auto& entry : persons) {
    const Person* person = CheckedAccess(entry.second);
    // emplace keeps the entry that is already there, and the map runs in ascending id. If persons
    // 3 and 8 both hold "5551234", the lookup gives the name of person 3.
    for (const Person::Property* property : person->properties)
      if (!property->second.empty()) nameByValue.emplace(property->second, person->name.c_str());
  }
}

int Contact::OnPersonRow(void* context, int /*columnCount*/, char** values, char** /*columnNames*/) {
  PersonMap& persons = *static_cast<PersonMap*>(context);
  Person* person = wbNEW(__FILE__, __LINE__, new Person);
  // The indices here follow the column order of kPerson.
  person->id = ColumnInt(values[0]);
  person->name = AdoptText(SplitJoin(values[1], " ", " "));
  person->organization = MakeString(values[2]);
  person->department = MakeString(values[3]);
  person->note = MakeString(values[4]);
  person->birthday = MakeString(values[5]);
  person->jobTitle = MakeString(values[6]);
  person->nickName = MakeString(values[7]);
  // A missing date stays empty; without this test ColumnSeconds would read NULL as 0 and the
  // person would get a date in 2001.
  if (values[8] != nullptr && *values[8] != '\0')
    person->creationDate = AdoptText(FormatMacAbsoluteTime(ColumnSeconds(values[8])));
  // Ids wider than 32 bits can meet an earlier one; the first keeps it.
  if (!persons.emplace(person->id, person).second) wbDELETE(__FILE__, __LINE__, person);
  return 0;
}

int Contact::OnMultiValueRow(void* context, int /*columnCount*/, char** values, char** /*columnNames*/) {
  PersonMap& persons = *static_cast<PersonMap*>(context);
  const auto found = persons.find(ColumnInt(values[0]));
  // A value whose person is not in the map is dropped, and 0 lets the query go on to the next row.
  if (found == persons.end()) return 0;
  CheckedAccess(found->second)
      ->properties.push_back(new Person::Property(LabelOf(values[1]), ValueOf(values[2])));
  return 0;
}

// With no persons the loop adds nothing and the result is an empty array, where the call history
// gives null.
plist_t Contact::BuildContactPlist() {
  plist_t array = plist_new_array();
  for (const auto& entry : persons) {
    const Person* person = CheckedAccess(entry.second);
    plist_t dict = plist_new_dict();
    plist_array_append_item(array, dict);
    InsertAnswerFields(dict, *person, kPersonFields);
    // The pairs form a nested dictionary, whose ownership passes to the person's dictionary.
    plist_dict_set_item(dict, contact_keys::kProperties, NewPropertiesDict(*person));
  }
  return array;
}
