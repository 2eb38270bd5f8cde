// The window tests share one application object, as the program does.
#include <gtest/gtest.h>

#include "TApplication.h"

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TApplication application(argc, argv);
  application.SetTitle(QStringLiteral("Tessaro for Lunmere"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
