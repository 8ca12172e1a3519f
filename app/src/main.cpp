// The program's entry: the toolkit runs MainApp. Arguments are handed to
// the toolkit, which starts the display with them; the program reads none.
#include <wx/init.h>

#include "window/main_app.h"

wxIMPLEMENT_APP_NO_MAIN(MainApp);

int main(int argc, char** argv) {
  PreferX11Backend();
  return wxEntry(argc, argv);
}
