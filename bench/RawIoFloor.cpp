// The least a batch of tiles can cost in file operations alone: each input
// read whole, two files of the tool's sizes written under a temporary name
// and renamed into place, and one syncfs of the output folder's file system
// at the end. bench/batch-floor.sh times the tool against it.
//
//   tessaro_raw_io_floor OUT_DIR RF_BYTES LF_BYTES INPUT...

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "tessaro_raw_io_floor: %s: %s\n", what.c_str(), std::strerror(errno));
  std::exit(1);
}

std::vector<char> ReadWhole(const char* path) {
  const int in = ::open(path, O_RDONLY | O_CLOEXEC);
  if (in < 0) Fail(path);
  struct stat info {};
  if (::fstat(in, &info) != 0) Fail(path);
  std::vector<char> bytes(static_cast<std::size_t>(info.st_size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(in, bytes.data() + done, bytes.size() - done);
    if (got <= 0) Fail(path);
    done += static_cast<std::size_t>(got);
  }
  ::close(in);
  return bytes;
}

// `size` bytes to `target` through a temporary name beside it.
void WriteThroughRename(const std::string& target, const std::string& temporary, const std::vector<char>& bytes,
                        std::size_t size) {
  const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) Fail(temporary);
  if (::write(out, bytes.data(), size) != static_cast<ssize_t>(size)) Fail(temporary);
  if (::close(out) != 0) Fail(temporary);
  if (::rename(temporary.c_str(), target.c_str()) != 0) Fail(target);
}

std::string Stem(const char* path) {
  std::string name = path;
  if (const auto slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
  if (const auto dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: tessaro_raw_io_floor OUT_DIR RF_BYTES LF_BYTES INPUT...\n");
    return 2;
  }
  const std::string folder = argv[1];
  const std::size_t rfBytes = std::strtoul(argv[2], nullptr, 10);
  const std::size_t lfBytes = std::strtoul(argv[3], nullptr, 10);
  // The written bytes stand in for the tiles; their content costs nothing here.
  std::vector<char> tile(rfBytes > lfBytes ? rfBytes : lfBytes, 'x');
  for (int i = 4; i < argc; ++i) {
    const std::vector<char> input = ReadWhole(argv[i]);
    if (input.empty()) Fail(argv[i]);
    const std::string base = folder + "/" + Stem(argv[i]);
    WriteThroughRename(base + "_rf.bmp", folder + "/.floor.tmp", tile, rfBytes);
    WriteThroughRename(base + "_lf.bmp", folder + "/.floor.tmp", tile, lfBytes);
  }
  const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0 || ::syncfs(descriptor) != 0) Fail(folder);
  ::close(descriptor);
  return 0;
}
