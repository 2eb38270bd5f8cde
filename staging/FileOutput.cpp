#include "FileOutput.h"

#include <cerrno>
#include <system_error>

namespace tessaro {

FileOutput::ReasonKeepingBuffer::ReasonKeepingBuffer(const std::filesystem::path& path) {
  errno = 0;
  if (file_.open(path, std::ios::binary | std::ios::out | std::ios::trunc) == nullptr) NoteFailure();
}

bool FileOutput::ReasonKeepingBuffer::Close() {
  errno = 0;
  if (file_.close() == nullptr) NoteFailure();
  return reason_.empty();
}

std::streamsize FileOutput::ReasonKeepingBuffer::xsputn(const char* bytes, std::streamsize count) {
  errno = 0;
  const std::streamsize written = file_.sputn(bytes, count);
  if (written < count) NoteFailure();
  return written;
}

FileOutput::ReasonKeepingBuffer::int_type FileOutput::ReasonKeepingBuffer::overflow(int_type byte) {
  if (traits_type::eq_int_type(byte, traits_type::eof())) return traits_type::not_eof(byte);
  errno = 0;
  const int_type put = file_.sputc(traits_type::to_char_type(byte));
  if (traits_type::eq_int_type(put, traits_type::eof())) NoteFailure();
  return put;
}

int FileOutput::ReasonKeepingBuffer::sync() {
  errno = 0;
  const int result = file_.pubsync();
  if (result != 0) NoteFailure();
  return result;
}

void FileOutput::ReasonKeepingBuffer::NoteFailure() {
  if (!reason_.empty()) return;  // the first failure is the cause; later ones follow from it
  // A failure the system gave no code for (the library's own) is still an
  // input or output error to the user.
  reason_ = std::generic_category().message(errno != 0 ? errno : EIO);
}

FileOutput::FileOutput(const std::filesystem::path& path) : buffer_(path), stream_(&buffer_) {}

bool FileOutput::Close() {
  const bool closed = buffer_.Close();
  return closed && !stream_.fail();
}

}  // namespace tessaro
