// Writes tessaro-floors' manual page at build time: the page's text with its
// list of options made from the option table, so that the manual, --help and
// the parser never disagree. Usage: tessaro-floors-manual TEMPLATE OUTPUT.
#include <fstream>
#include <iostream>
#include <sstream>

#include "ManualPage.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: tessaro-floors-manual TEMPLATE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream page;
  page << in.rdbuf();
  std::ofstream out(argv[2], std::ios::binary);
  out << tessaro::ManualPage(page.str());
  out.close();
  if (!in || !out) {
    std::cerr << "tessaro-floors-manual: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
