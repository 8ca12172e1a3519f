/*
 * Supplies the fixed descriptions of four demo phones from which their backups are written. The
 * small numbers in the lists are indices into shared tables such as People() and Pages(), so
 * reordering those tables changes what a phone contains. The backup time is also the random seed
 * and the base of the planned dates; changing it alters the generated content throughout.
 */
#include "demo_world.h"

namespace demo {

// The list is built on the first call and lives until the program ends, so callers may keep
// references to its elements.
const std::vector<Device>& Devices() {
  // Values are matched to fields by position alone. Each conversation's person also stands in the
  // same phone's contact list, which lets the number be resolved to a name.
  static const std::vector<Device> devices = {
      {"Lena’s iPhone",
       "F17NQ4XKG5QT",
       1426358530,  // 2015-03-14 18:42:10 UTC
       false,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 15},
       {{1, 0, true, 20}, {9, 1, false, 9}, {7, 3, true, 7}, {10, 4, true, 3}, {13, 2, false, 14}, {5, 7, true, 12}},
       {0, 1, 3, 5, 6, 10},
       {0, 1, 2, 3, 4, 6},
       {2, 9, 12, 0, 3, 7, 15, 1, 10},
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 16, 17, 18, 19},
       {{"Idea for the review", 14, 4}, {"Oma's strudel tips", 22, 9}, {"Song in the U-Bahn", 9, 16}},
       34,
       14,
       5,
       412},
      {"iPhone von Jonas",
       "DNPMK2Q7FRC9",
       1422392733,  // 2015-01-27 21:05:33 UTC
       true,
       {0, 2, 4, 8, 14, 15, 3},
       {{0, 0, true, 25}, {15, 10, false, 6}, {14, 6, false, 10}, {8, 5, false, 2}},
       {7, 9, 4},
       {11, 1, 7, 9},
       {11, 7, 9, 14, 1, 5},
       {8, 9, 10, 7, 22, 23, 17},
       {{"Route Usedom, day 1", 18, 12}, {"Bell sound", 5, 3}},
       26,
       10,
       3,
       1208},
      {"Mira’s iPhone",
       "C39PL8VHG5MN",
       1417339068,  // 2014-11-30 09:17:48 UTC
       false,
       {0, 12, 4, 11, 3, 6, 7},
       {{12, 8, true, 18}, {4, 11, true, 6}, {11, 9, false, 30}},
       {11, 2, 8, 4},
       {1, 15, 8, 5, 10},
       {15, 10, 5, 8, 1},
       {11, 12, 13, 15, 20, 21, 4},
       {{"Site notes Akazienstraße", 25, 3}, {"Facade idea", 11, 8}, {"Ben's jollof verdict", 7, 20}, {"Rain", 30, 35}},
       22,
       10,
       4,
       87},
      {"Tomás – Work",
       "F2LQW0RXFH19",
       1423398602,  // 2015-02-08 12:30:02 UTC
       true,
       {11, 2, 0, 13, 6},
       {{13, 2, false, 5}, {0, 0, true, 3}},
       {5, 10},
       {13, 8, 4},
       {13, 8, 15, 4},
       {0, 7, 14, 20, 16},
       {{"Client call notes", 16, 2}},
       18,
       6,
       2,
       3310},
  };
  return devices;
}

}  // namespace demo
