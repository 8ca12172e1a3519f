// Every window that captures the mouse for a drag, in the running program:
// the desktop may take the capture away in the middle of the drag, and the
// drag then simply ends. The toolkit asserts (a test failure here) when the
// window that held the capture leaves its loss unhandled.
#include <gtest/gtest.h>
#include <wx/app.h>

#include <ostream>
#include <string>

#include "window/control/my_static_text.h"
#include "window/control/rk_title_label.h"
#include "window/main_frame_z_evarer_ududav.h"
#include "window/theme_font.h"
#include "window/title_window.h"
#include "window_test_support.h"

namespace {

// A window that drags the main window, and how it comes to exist in it.
struct CaptorCase {
  const char* name;
  wxWindow* (*find)(MainFrameZEvarerUdudav* main);
};

void PrintTo(const CaptorCase& c, std::ostream* out) { *out << c.name; }

// Well inside the main window, clear of the title bar's buttons.
const wxPoint kLabelPlace(40, 200);

const CaptorCase kCaptors[] = {
    {"TitleBar", [](MainFrameZEvarerUdudav* main) { return main->FindWindow(MainFrameZEvarerUdudav::kTitleWindowId); }},
    {"TextLabel",
     [](MainFrameZEvarerUdudav* main) -> wxWindow* {
       return new MyStaticText(main, wxID_ANY, "About", ThemeFont(12), main, kLabelPlace, wxDefaultSize,
                               wxBORDER_NONE, wxDefaultValidator);
     }},
    {"TitleLabel",
     [](MainFrameZEvarerUdudav* main) -> wxWindow* {
       auto* label = new RkTitleLabel(nullptr, "Title", main, wxID_ANY, kLabelPlace, ThemeFont(12), *wxBLACK);
       label->SetTarget(main);
       return label;
     }},
};

class CaptureLostTest : public ProgramTest, public ::testing::WithParamInterface<CaptorCase> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (IsSkipped()) return;
    install.WriteStandard();
    main = Start();
    ASSERT_NE(main, nullptr);
    captor = GetParam().find(main);
    ASSERT_NE(captor, nullptr);
    PumpEvents();
  }

  void Send(wxEventType type, const wxPoint& at, bool leftDown) {
    wxMouseEvent event(type);
    event.SetEventObject(captor);
    event.SetPosition(at);
    event.SetLeftDown(leftDown);
    captor->GetEventHandler()->ProcessEvent(event);
  }

  MainFrameZEvarerUdudav* main = nullptr;
  wxWindow* captor = nullptr;
};

TEST_P(CaptureLostTest, APressThenTheLossOfTheMouseEndsTheDrag) {
  const wxPoint before = main->GetPosition();
  Send(wxEVT_LEFT_DOWN, wxPoint(5, 5), true);
  ASSERT_TRUE(captor->HasCapture()) << "the press takes the mouse";

  // The desktop takes the pointer away: hiding the window that holds it
  // breaks its grab.
  captor->Hide();
  EXPECT_TRUE(PumpUntil([this] { return !captor->HasCapture(); })) << "the loss never arrived";

  Send(wxEVT_MOTION, wxPoint(65, 45), true);
  EXPECT_EQ(main->GetPosition(), before) << "a motion after the loss moves nothing";
}

INSTANTIATE_TEST_SUITE_P(Captors, CaptureLostTest, ::testing::ValuesIn(kCaptors),
                         [](const ::testing::TestParamInfo<CaptorCase>& info) { return std::string(info.param.name); });

}  // namespace
