// Reads a file in large blocks and hands it out in the pieces a line reader with a
// 254-byte buffer would return: through the next line feed (kept), or 253 bytes when
// no line feed comes sooner.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

#include "common/dos/file.h"
#include "common/dos/host_file_reader.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
  bool Next(std::string_view* piece) {
    if (end_ - pos_ < kPieceLength && !eof_) Refill();
    if (pos_ == end_) return false;
    const size_t avail = end_ - pos_ < kPieceLength ? end_ - pos_ : kPieceLength;
    const char* start = buffer_.data() + pos_;
    const char* lf = FindLineFeed(start, avail);
    const size_t len = lf ? static_cast<size_t>(lf - start) + 1 : avail;
    *piece = std::string_view(start, len);
    pos_ += len;
    return true;
  }
  void Stop() { source_ = nullptr; }

 private:
  using ReadFunction = size_t (*)(void* source, char* buf, size_t n);
  void Begin(void* source, ReadFunction read);
  void Refill();

  // Room after the block, so that the line-feed search may load whole 16-byte groups.
  static constexpr size_t kSlack = 16;

  // The first line feed among the n bytes at p, or nullptr. Lines are short, so this
  // looks at 16 bytes at a time inline rather than calling memchr for each one; the
  // bytes after the n (up to 15, inside the buffer) are loaded and ignored.
  static const char* FindLineFeed(const char* p, size_t n) {
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    for (size_t i = 0; i < n; i += 16) {
      const __m128i group = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(group, lf)));
      if (n - i < 16) mask &= (1u << (n - i)) - 1;
      if (mask != 0) return p + i + __builtin_ctz(mask);
    }
    return nullptr;
#else
    return static_cast<const char*>(std::memchr(p, '\n', n));
#endif
  }

  void* source_ = nullptr;
  ReadFunction read_ = nullptr;
  std::vector<char> buffer_;
  size_t pos_ = 0;
  size_t end_ = 0;
  bool eof_ = true;
};

}  // namespace veldo
