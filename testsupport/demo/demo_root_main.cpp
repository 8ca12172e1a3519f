// Writes the demo backup root into a folder given as the application-data
// folder: quillbox_demo_root <folder>. Point APPDATA at that folder to show
// the demo phones in the program.
#include <cstdio>
#include <exception>

#include "demo_root.h"

int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '\0') {
    fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  try {
    printf("%s\n", demo::WriteDemoRoot(argv[1]).c_str());
  } catch (const std::exception& error) {
    fprintf(stderr, "%s: %s\n", argv[0], error.what());
    return 1;
  }
  return 0;
}
