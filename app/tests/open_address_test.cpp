/*
 * Checks which addresses OpenAddress passes on to the browser and which it refuses. Each table row
 * goes through both IsOpenableAddress and OpenAddress, whose answers must agree, while a
 * BrowserRecorder collects what would have been launched. The last test nests two recorders to
 * check that the inner one gives the launcher back.
 */
#include "util/open_address.h"

#include <gtest/gtest.h>

#include <string>

#include "browser_recorder.h"

namespace {

struct AddressCase {
  std::string address;
  bool opened;
};

// GoogleTest finds this by argument-dependent lookup and shows the address for a failing row
// instead of the struct's raw bytes.
void PrintTo(const AddressCase& c, std::ostream* out) { *out << '"' << c.address << '"'; }

class OpenAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(OpenAddressTest, HandsOnlyWebAndFileAddressesToTheBrowser) {
  const AddressCase& c = GetParam();
  BrowserRecorder browser;

  const wxString address = wxString::FromUTF8(c.address.c_str());
  EXPECT_EQ(IsOpenableAddress(address), c.opened);
  EXPECT_EQ(OpenAddress(address), c.opened);

  // An accepted address must arrive exactly once and unchanged, capitals included; a refused one
  // must leave the list empty.
  EXPECT_EQ(browser.addresses, c.opened ? std::vector<std::string>{c.address} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenAddressTest,
    ::testing::Values(AddressCase{"http://www.velmora.example/quillbox", true},
                      AddressCase{"https://www.velmora.example/support?lang=en", true},
                      AddressCase{"HTTPS://WWW.VELMORA.EXAMPLE/", true},
                      AddressCase{"file:///opt/quillbox/help/index.html", true},
                      AddressCase{"", false},
                      AddressCase{"http://", false},
                      AddressCase{"file://", false},
                      AddressCase{"javascript:alert(1)", false},
                      AddressCase{"ftp://files.velmora.example/", false},
                      AddressCase{"mailto:help@velmora.example", false},
                      AddressCase{"/usr/bin/xterm", false},
                      AddressCase{"--help", false},
                      AddressCase{" http://www.velmora.example/", false},
                      AddressCase{"httpx://www.velmora.example/", false},
                      AddressCase{"www.velmora.example", false}));

TEST(BrowserRecorderTest, RestoresTheLauncherItReplaced) {
  BrowserRecorder outer;
  {
    // Ends with the block, before the second address is opened; outer must then hold that address
    // alone, without the one inner caught.
    BrowserRecorder inner;
    OpenAddress("https://inner.example/");
    EXPECT_EQ(inner.addresses, std::vector<std::string>{"https://inner.example/"});
  }
  OpenAddress("https://outer.example/");
  EXPECT_EQ(outer.addresses, std::vector<std::string>{"https://outer.example/"});
}

}  // namespace
