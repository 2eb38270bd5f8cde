/*
 * Writes a manual page's option list in roff from the option table and puts it where the page has
 * its marker. Names and values are escaped or styled on the way, but each entry's manual text goes
 * in as it stands, so it must already be roff.
 */
#include "ManualPage.h"

#include <cctype>

#include "OptionTable.h"

namespace tessaro {
namespace {

// "out-dir" as roff writes it: every hyphen a minus sign.
std::string Roff(std::string_view text) {
  std::string roff;
  for (const char c : text) roff += c == '-' ? std::string("\\-") : std::string(1, c);
  return roff;
}

bool IsCapital(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }

// "WxH[+SPACING]": each run of capitals, a word to put in, in italics.
std::string RoffValue(const std::string& value) {
  std::string roff;
  for (std::size_t at = 0; at < value.size();) {
    // "WxH" becomes "\fIW\fRx\fIH\fR": the small x is copied and ends the first run of capitals.
    if (!IsCapital(value[at])) {
      roff += value[at++];
      continue;
    }
    std::size_t end = at;
    while (end < value.size() && IsCapital(value[end])) ++end;
    roff += "\\fI" + value.substr(at, end - at) + "\\fR";
    at = end;
  }
  return roff;
}

// ".BR \-o ", " \-\-out\-dir " \fIDIR\fR"", ".B \-\-imported".
std::string Heading(const OptionEntry& entry) {
  std::string words;
  if (entry.shortName != 0) words += std::string("\\-") + entry.shortName + " \", \" ";
  words += "\\-\\-" + Roff(entry.name);
  if (TakesValue(entry)) words += " \" " + RoffValue(entry.value) + "\"";
  // .BR sets its arguments in bold and roman by turns, so the names come out bold and the comma
  // between them roman; a long name alone needs only .B.
  const bool alternates = entry.shortName != 0 || TakesValue(entry);
  return (alternates ? ".BR " : ".B ") + words + "\n";
}

}  // namespace

std::string ManualOptions() {
  std::string list;
  for (const OptionEntry& entry : OptionTable()) list += ".TP\n" + Heading(entry) + entry.manual + "\n";
  return list;
}

std::string ManualPage(const std::string& page) {
  const std::string marker = "@OPTIONS@\n";
  const std::size_t at = page.find(marker);
  // The marker counts only with its line break; a page without it is returned unchanged.
  if (at == std::string::npos) return page;
  return page.substr(0, at) + ManualOptions() + page.substr(at + marker.size());
}

}  // namespace tessaro
