// One toolkit start for the whole test program, with every image decoder.
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/init.h>

namespace {

class ImageDecoders : public testing::Environment {
 public:
  void SetUp() override {
    initializer_ = new wxInitializer;
    wxInitAllImageHandlers();
  }
  void TearDown() override { delete initializer_; }

 private:
  wxInitializer* initializer_ = nullptr;
};

testing::Environment* const kImageDecoders = testing::AddGlobalTestEnvironment(new ImageDecoders);

}  // namespace
