// The notes, web pages and appointments the demo phones share out.
#include "demo_world.h"

namespace demo {

// The body of each note is HTML that opens with the title again as bare text, then an empty line,
// then one div for each line of content. A changed title therefore has to be changed in both
// strings. An ampersand in a body is written as an HTML entity, as in the gift list, because a
// bare one is markup there.
const std::vector<NoteText>& Notes() {
  // Built on the first call and kept until the program ends, so callers may hold the reference and
  // repeated calls do not copy the texts.
  static const std::vector<NoteText> notes = {
      {"Shopping list",
       "Shopping list<div><br></div><div>Oat milk</div><div>Tomatoes 🍅</div><div>Bread from Laurent</div>"
       "<div>Coffee beans (the Ethiopian ones)</div><div>Batteries AA</div>",
       1},
      {"Packing list Tromsø",
       "Packing list Tromsø<div><br></div><div>Thermal underwear ×2</div><div>Wool socks</div>"
       "<div>Thermos</div><div>Head torch</div><div>Camera + spare battery 📷</div><div>Passport!</div>",
       12},
      {"Books to read",
       "Books to read<div><br></div><div>The Left Hand of Darkness</div><div>Der Turm</div>"
       "<div>Kafka am Strand</div><div>Anything by Ursula K. Le Guin</div>",
       40},
      {"Apfelstrudel (Oma)",
       "Apfelstrudel (Oma)<div><br></div><div>250 g Mehl, 1 Ei, 125 ml lauwarmes Wasser, Prise Salz</div>"
       "<div>1 kg säuerliche Äpfel, 80 g Zucker, Zimt, Rosinen, Semmelbrösel in Butter geröstet</div>"
       "<div>Teig 30 Min. ruhen lassen, hauchdünn ausziehen, 45 Min. bei 190 °C</div>",
       75},
      {"Gift ideas",
       "Gift ideas<div><br></div><div>Mum: the blue scarf from the market</div>"
       "<div>Ben: climbing voucher 🧗</div><div>Hana: Berlin tote bag &amp; Ampelmann cookies</div>",
       20},
      {"Review 12 March",
       "Review 12 March<div><br></div><div>Accuracy +4 points on the new features</div>"
       "<div>Next: latency budget, data retention</div><div>Owner: Priya (slides), me (roadmap)</div>",
       2},
      {"Japanese phrases",
       "Japanese phrases<div><br></div><div>おはようございます — good morning</div>"
       "<div>ありがとう — thank you</div><div>いただきます — before eating</div><div>乾杯！— cheers</div>",
       30},
      {"Bike service",
       "Bike service<div><br></div><div>Chain: 0.75 worn, replace</div><div>Brake pads rear</div>"
       "<div>Tyres 28 mm, 6 bar</div><div>Next check: May</div>",
       55},
      {"Films",
       "Films<div><br></div><div>Lola rennt (again)</div><div>Amélie</div><div>Spirited Away / 千と千尋の神隠し</div>"
       "<div>Paterson</div>",
       90},
      {"Running plan",
       "Running plan<div><br></div><div>Mon: 5 km easy</div><div>Wed: intervals 6×400 m</div>"
       "<div>Sat: long run 12 km along the canal</div>",
       8},
      {"Flat: things to fix",
       "Flat: things to fix<div><br></div><div>Kitchen tap drips</div><div>Bathroom light flickers</div>"
       "<div>Balcony door seal</div>",
       15},
      {"Christmas menu",
       "Christmas menu<div><br></div><div>Jollof rice (Mum's rules!)</div><div>Roast vegetables</div>"
       "<div>Plantain 🍌</div><div>Chin chin for dessert</div>",
       25},
  };
  return notes;
}

const std::vector<Page>& Pages() {
  // The title comes first and the address second. Several invented pages use a domain name
  // reserved for examples, so their addresses cannot lead to a real site by accident. The flea
  // market page has the same address as an appointment below; change both together.
  static const std::vector<Page> pages = {
      {"Wikipedia, the free encyclopedia", "https://en.wikipedia.org/wiki/Main_Page"},
      {"OpenStreetMap", "https://www.openstreetmap.org/#map=12/52.5170/13.3889"},
      {"Aurora forecast — Tromsø", "https://aurora.example.org/forecast/tromso"},
      {"Sourdough for beginners", "https://baking.example.org/sourdough-basics"},
      {"Berliner Philharmoniker – Konzerte", "https://www.berliner-philharmoniker.de/konzerte/kalender/"},
      {"Project Gutenberg", "https://www.gutenberg.org/"},
      {"Flohmarkt im Mauerpark", "https://flohmarkt.example.org/mauerpark"},
      {"Deutsche Bahn – Fahrplan", "https://www.bahn.de/"},
      {"Debian — The Universal Operating System", "https://www.debian.org/"},
      {"Wetter Berlin: 14 Tage", "https://wetter.example.org/berlin/14-tage"},
      {"Jollof rice — a family recipe", "https://recipes.example.org/jollof-rice"},
      {"Cycling route: Berlin – Usedom", "https://routes.example.org/berlin-usedom"},
      {"日本語の勉強 — Hiragana chart", "https://nihongo.example.org/hiragana"},
      {"Tax return checklist 2014", "https://steuern.example.org/checkliste-2014"},
      {"Football training drills for U12", "https://coaching.example.org/u12-drills"},
      {"Museum Island opening hours", "https://museumsinsel.example.org/hours"},
  };
  return pages;
}

// The number after each add() is the entry's position in the returned vector, counted from 0.
// Inserting in the middle shifts all later positions, while appending at the end leaves the
// existing ones as they are.
const std::vector<Appointment>& Appointments() {
  // The lambda is called at once by the parentheses after its body, so the list can be filled step
  // by step and still initialise a const static exactly once.
  static const std::vector<Appointment> appointments = [] {
    std::vector<Appointment> all;
    auto add = [&all](Appointment a) { all.push_back(a); };
    // One variable is reused for all entries. Each braced assignment replaces the whole object, so
    // values left out at the end take their defaults and nothing carries over from the entry
    // before.
    Appointment a;
    // Start and length are both in minutes, the start counted from midnight: 10 * 60 is 600, or
    // 10:00, and 90 more minutes end the review at 11:30.
    a = {"Work", "Team review", "Helix Labs, Raum Spree", "Accuracy results and roadmap", nullptr, -2, 10 * 60, 90};
    add(a);  // 0
    // The place is the same text as the organisation of a contact in People(), which lets the two
    // be recognised as belonging together.
    a = {"Home", "Dentist — Dr. Demir", "Praxis am Markt", "Check-up, bring bonus booklet", nullptr, 3, 8 * 60 + 30, 45};
    add(a);  // 1
    a = {"Home", "Flight to Tromsø ✈️", "BER Terminal 1", "SK 1832, seat 14A", "https://www.sas.se/", 9, 7 * 60 + 5,
         190};
    add(a);  // 2
    // The start, 18 * 60 + 30 = 1110, agrees with the pickup time in the notes text. With 300
    // minutes the tour ends at 1410, still before midnight at 1440.
    a = {"Home", "Northern lights tour", "Tromsø harbour", "Pickup 18:30 — thermal layers!", nullptr, 11, 18 * 60 + 30,
         300};
    add(a);  // 3
    // An entry with the closing true starts at 0 and lasts whole days, here 24 * 60 = 1440
    // minutes. The nullptr values hold the places of the absent texts, since the values are
    // matched by position.
    a = {"Birthdays", "Oma Gisela's birthday 🎂", nullptr, nullptr, nullptr, 25, 0, 24 * 60, true};
    add(a);  // 4
    a = {"Home", "Coffee at Oma's", "Kleinmachnow", "Bring cream for the strudel", nullptr, -6, 15 * 60, 150};
    add(a);  // 5
    a = {"Home", "Flea market with Hana", "Mauerpark", nullptr, "https://flohmarkt.example.org/mauerpark", 8, 11 * 60,
         180};
    add(a);  // 6
    a = {"Work", "1:1 with Priya", "Helix Labs", nullptr, nullptr, 1, 14 * 60, 30};
    add(a);  // 7
    a = {"Home", "Yoga", "Studio Prenzlauer Berg", nullptr, nullptr, -1, 19 * 60, 75};
    add(a);  // 8
    a = {"Home", "Away game in Potsdam ⚽", "Sportplatz Luftschiffhafen", "Driving: four kids, leave at 9:15", nullptr,
         4, 10 * 60, 120};
    add(a);  // 9
    a = {"Home", "Parents' evening", "Grundschule am Park", nullptr, nullptr, 6, 18 * 60, 90};
    add(a);  // 10
    a = {"Work", "Site visit Schöneberg", "Baustelle Akazienstraße 12", "Helmet and boots", nullptr, -3, 8 * 60, 120};
    add(a);  // 11
    a = {"Work", "Client presentation", "Studio Okafor", "Facade options A/B", nullptr, 2, 11 * 60, 60};
    add(a);  // 12
    // Two whole days, 2 * 24 * 60 = 2880 minutes, so this entry reaches past one midnight.
    a = {"Home", "Christmas at Mum's 🎄", "Hamburg", nullptr, nullptr, 23, 0, 2 * 24 * 60, true};
    add(a);  // 13
    a = {"Work", "Tax return deadline", nullptr, "Send documents to Kowalska & Partner", nullptr, 12, 0, 24 * 60, true};
    add(a);  // 14
    a = {"Birthdays", "Mira's birthday", nullptr, nullptr, nullptr, -11, 0, 24 * 60, true};
    add(a);  // 15
    // Reminders stop after the sixth value, so the start, length and closing flag keep their
    // defaults.
    a = {"Reminders", "Renew passport", nullptr, "Bürgeramt appointment online", "https://service.berlin.de/", -4};
    add(a);  // 16
    a = {"Reminders", "Buy thermal socks", nullptr, nullptr, nullptr, -8};
    // This has to follow the braced assignment, which would reset it, and come before add(), which
    // stores a copy. The next assignment clears it again for the following reminder.
    a.completed = true;
    add(a);  // 17
    a = {"Reminders", "Call Mum back", nullptr, nullptr, nullptr, -1};
    add(a);  // 18
    a = {"Reminders", "Pay the plumber", nullptr, "€85, invoice in the mail", nullptr, -5};
    a.completed = true;
    add(a);  // 19
    a = {"Reminders", "Send receipts to the tax adviser", nullptr, nullptr, nullptr, 2};
    add(a);  // 20
    // The completed reminders have the values -8, -5 and -2, while -4 and -1 stay open, so both
    // states occur below zero. Those at 0 and above are all open.
    a = {"Reminders", "Book table for Zoë", nullptr, "Spätzle place, Tuesday 19:30", nullptr, -2};
    a.completed = true;
    add(a);  // 21
    a = {"Reminders", "Water the plants 🪴", nullptr, nullptr, nullptr, 1};
    add(a);  // 22
    a = {"Reminders", "Charge the cargo bike", nullptr, nullptr, nullptr, 0};
    add(a);  // 23
    return all;
  }();
  return appointments;
}

}  // namespace demo
