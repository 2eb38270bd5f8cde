#pragma once

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace tessaro {

// A file written through a standard stream that keeps the system's reason
// for the first write, flush or close that fails ("No space left on
// device"), which a stream forgets as soon as it sets its failed state.
class FileOutput {
 public:
  // Creates or empties `path` for writing in binary; IsOpen() says whether
  // it could, Reason() why not.
  explicit FileOutput(const std::filesystem::path& path);
  FileOutput(const FileOutput&) = delete;
  FileOutput& operator=(const FileOutput&) = delete;

  bool IsOpen() const { return buffer_.IsOpen(); }
  std::ostream& Stream() { return stream_; }
  // Writes out what is buffered and closes the file; true when every byte
  // written reached the system.
  bool Close();
  // The system's words for the first failure; empty while nothing failed.
  const std::string& Reason() const { return buffer_.Reason(); }

 private:
  // Passes everything on to a file buffer, noting errno the moment the
  // file buffer reports a failure, before anything else can change it.
  class ReasonKeepingBuffer : public std::streambuf {
   public:
    explicit ReasonKeepingBuffer(const std::filesystem::path& path);
    bool IsOpen() const { return file_.is_open(); }
    bool Close();
    const std::string& Reason() const { return reason_; }

   protected:
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int_type overflow(int_type byte) override;
    int sync() override;

   private:
    void NoteFailure();

    std::filebuf file_;
    std::string reason_;
  };

  ReasonKeepingBuffer buffer_;
  std::ostream stream_;
};

}  // namespace tessaro
