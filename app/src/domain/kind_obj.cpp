/*
 * Releases what records own on destruction: a contact's labels and values, an Sms's messages, a
 * photo's thumbnail.
 */
#include "domain/kind_obj.h"

#include "wb_new.h"

Contact::~Contact() {
  for (auto& [label, value] : properties) {
    wbDELETE(__FILE__, __LINE__, label);
    wbDELETE(__FILE__, __LINE__, value);
  }
}

Sms::~Sms() {
  for (Message*& entry : message) wbDELETE(__FILE__, __LINE__, entry);
}

Photo::~Photo() { wbDELETE(__FILE__, __LINE__, thumbnail); }
