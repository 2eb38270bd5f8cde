#include "ErrorText.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {

TEST(MessageWithFullStopTest, AddsAStopOnlyAfterCharactersAboveTheFullStop) {
  const struct {
    const char16_t* message;
    const char16_t* shown;
  } cases[] = {
      {u"Bitmap image is not valid", u"Bitmap image is not valid."},
      {u"Cannot create file /tmp/x/floor.bmp", u"Cannot create file /tmp/x/floor.bmp."},
      {u"", u""},
      {u"Already stopped.", u"Already stopped."},
      {u"Ends in a space ", u"Ends in a space "},
      {u"Ends in a bang!", u"Ends in a bang!"},
      {u"Ends in a bracket (x)", u"Ends in a bracket (x)"},
      {u"Ends in a hyphen-", u"Ends in a hyphen-"},  // '-' is just below '.'
      {u"Ends in a slash/", u"Ends in a slash/."},   // '/' is just above '.'
      {u"Win32 Error.  Code: 5.\nAccess is denied", u"Win32 Error.  Code: 5.\nAccess is denied."},
      {u"Code 9", u"Code 9."},
      {u"Ends in a line break\n", u"Ends in a line break\n"},
      {u"Datei gr\u00F6\u00DFe \u00E9", u"Datei gr\u00F6\u00DFe \u00E9."},
  };
  for (const auto& row : cases) {
    const QString message = QString::fromUtf16(row.message);
    SCOPED_TRACE(message.toStdString());
    EXPECT_EQ(MessageWithFullStop(message), QString::fromUtf16(row.shown));
  }
}

}  // namespace
}  // namespace tessaro
