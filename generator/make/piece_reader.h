// Reads a file in large blocks and hands it out in the pieces a line reader with a
// 254-byte buffer would return: through the next line feed (kept), or 253 bytes when
// no line feed comes sooner.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "common/dos/file.h"
#include "common/dos/host_file_reader.h"

namespace veldo {

class PieceReader {
 public:
  static constexpr size_t kPieceLength = 253;
  static constexpr size_t kBlockSize = 64 * 1024;

  // Starts on an open file; the buffer is kept from one file to the next.
  void Start(dos::File* file);
  void Start(dos::HostFileReader* file);
  // The next piece; false at the end of the file. The view is valid until the next
  // call.
  bool Next(std::string_view* piece);
  void Stop() { source_ = nullptr; }

 private:
  using ReadFunction = size_t (*)(void* source, char* buf, size_t n);
  void Begin(void* source, ReadFunction read);
  void Refill();

  void* source_ = nullptr;
  ReadFunction read_ = nullptr;
  std::vector<char> buffer_;
  size_t pos_ = 0;
  size_t end_ = 0;
  bool eof_ = true;
};

}  // namespace veldo
