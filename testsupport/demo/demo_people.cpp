/*
 * Builds sixteen invented contacts on the first call and hands out the same constant list from
 * then on. One Person variable is refilled for each contact, starting from Named(), and copied
 * into the vector once its optional fields are set. The number beside each name is its position in
 * that vector, so new contacts belong at the end if the existing positions are to hold.
 */
#include "demo_world.h"

namespace demo {

namespace {

// Apple's address book stores its built-in labels inside this marker and shows them translated.
// The text must match exactly, or it would count as a custom label.
const char kMobile[] = "_$!<Mobile>!$_";
const char kHome[] = "_$!<Home>!$_";
const char kWork[] = "_$!<Work>!$_";
// This built-in label is stored as plain text, without the marker around it.
const char kIPhone[] = "iPhone";
const char kOther[] = "_$!<Other>!$_";

// Starts from a new Person, so assigning the result also clears the previous contact's phones,
// birthday, note and other fields.
Person Named(const char* first, const char* last) {
  Person person;
  person.first = first;
  person.last = last;
  return person;
}

}  // namespace

const std::vector<Person>& People() {
  static const std::vector<Person> people = [] {
    std::vector<Person> all;
    Person p = Named("Lena", "Hoffmann");  // 0
    p.organization = "Helix Labs";
    p.jobTitle = "Product Manager";
    p.birthday = "1988-06-02";
    p.phones = {{kMobile, "+4915112874406"}};
    p.emails = {{kHome, "lena.hoffmann@posteo.example"}, {kWork, "l.hoffmann@helixlabs.example"}};
    all.push_back(p);

    p = Named("Jonas", "Berger");  // 1
    p.organization = "Velo Kurier Berlin";
    p.jobTitle = "Dispatcher";
    p.nickname = "Joni";
    p.phones = {{kIPhone, "+4917623301957"}, {kWork, "+493061207744"}};
    p.emails = {{kHome, "jonas.berger@mailbox.example"}};
    all.push_back(p);

    p = Named("Mira", "Okafor");  // 2
    p.organization = "Studio Okafor";
    p.jobTitle = "Architect";
    p.birthday = "1990-11-19";
    p.phones = {{kMobile, "+4916098125530"}};
    p.emails = {{kWork, "mira@studio-okafor.example"}};
    all.push_back(p);

    p = Named("Tomás", "Ruiz");  // 3
    p.organization = "Kowalska & Partner";
    p.department = "Beratung";
    p.jobTitle = "Steuerberater";
    p.phones = {{kWork, "+493088451230"}, {kMobile, "+4915207731842"}};
    p.emails = {{kWork, "t.ruiz@kowalska-partner.example"}};
    all.push_back(p);

    p = Named("Zoë", "Lambert");  // 4
    p.organization = "Atelier Lambert";
    p.jobTitle = "Illustrator";
    p.nickname = "Zo";
    // The line break makes this a note of two lines, unlike the other notes here.
    p.note = "Met at the Leipzig book fair.\nLoves blue fountain pens.";
    p.phones = {{kMobile, "+33612457890"}};
    p.emails = {{kHome, "zoe@atelier-lambert.example"}};
    all.push_back(p);

    p = Named("Søren", "Madsen");  // 5
    p.organization = "Nordlys Rejser";
    p.jobTitle = "Tour guide";
    p.phones = {{kMobile, "+4522738190"}};
    p.emails = {{kWork, "soren@nordlys-rejser.example"}};
    all.push_back(p);

    p = Named("Ayşe", "Demir");  // 6
    p.organization = "Praxis am Markt";
    p.jobTitle = "Zahnärztin";
    p.note = "Sprechzeiten Mo–Do 8–18 Uhr, Fr 8–13 Uhr";
    // The one number in national form with hyphens; the others start with a plus sign and the
    // country code.
    p.phones = {{kWork, "030-4471-2290"}};
    p.emails = {{kWork, "praxis@praxis-am-markt.example"}};
    all.push_back(p);

    // The given name still goes first and the family name second, although Japanese writes them
    // the other way round. The nickname gives a form in Latin letters.
    p = Named("花子", "山田");  // 7
    p.organization = "Kōbō Design";
    p.jobTitle = "デザイナー";
    p.nickname = "Hana";
    p.birthday = "1991-03-27";
    p.phones = {{kMobile, "+819012345678"}};
    p.emails = {{kHome, "hanako.yamada@kobo.example"}};
    all.push_back(p);

    p = Named("Émile", "Laurent");  // 8
    p.organization = "Boulangerie Laurent";
    p.jobTitle = "Boulanger";
    p.phones = {{kWork, "+493044019921"}};
    all.push_back(p);

    // Has neither organisation nor email, and shares a surname with entry 0, so a surname alone
    // does not identify a contact.
    p = Named("Gisela", "Hoffmann");  // 9
    p.nickname = "Oma";
    p.birthday = "1941-09-14";
    p.note = "Apfelstrudel-Rezept liegt in der blauen Dose";
    p.phones = {{kHome, "+49335412267"}, {kMobile, "+4917155530184"}};
    all.push_back(p);

    p = Named("Priya", "Nair");  // 10
    p.organization = "Helix Labs";
    p.department = "Data Science";
    p.jobTitle = "Senior Data Scientist";
    p.phones = {{kMobile, "+4915734402218"}};
    p.emails = {{kWork, "priya.nair@helixlabs.example"}};
    all.push_back(p);

    p = Named("Marta", "Kowalska");  // 11
    p.organization = "Kowalska & Partner";
    p.jobTitle = "Steuerberaterin";
    p.phones = {{kWork, "+493088451200"}};
    p.emails = {{kWork, "m.kowalska@kowalska-partner.example"}};
    all.push_back(p);

    p = Named("Ben", "Okafor");  // 12
    p.jobTitle = "Student";
    p.phones = {{kIPhone, "+4917691846205"}};
    p.emails = {{kHome, "ben.okafor@uni-mail.example"}};
    all.push_back(p);

    p = Named("Clara", "Weiss");  // 13
    p.organization = "Wohnbau Mitte";
    p.department = "Hausverwaltung";
    p.jobTitle = "Objektbetreuerin";
    // Two numbers under different labels; this is where kOther is used.
    p.phones = {{kWork, "+493027594400"}, {kOther, "+4915119006612"}};
    all.push_back(p);

    p = Named("Lukas", "Brandt");  // 14
    p.organization = "SV Grün-Weiß 1921";
    p.jobTitle = "Jugendtrainer";
    p.nickname = "Coach";
    p.phones = {{kMobile, "+4915901277345"}};
    all.push_back(p);

    p = Named("Noah", "Fischer");  // 15
    p.organization = "Velo Kurier Berlin";
    p.jobTitle = "Courier";
    p.phones = {{kMobile, "+4915225089931"}};
    p.emails = {{kHome, "noah.f@mailbox.example"}};
    all.push_back(p);
    return all;
  }();
  return people;
}

}  // namespace demo
