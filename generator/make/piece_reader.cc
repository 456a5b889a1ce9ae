#include "generator/make/piece_reader.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace veldo {

namespace {

// Room after the block, so that the line-feed search may load whole 16-byte groups.
constexpr size_t kSlack = 16;

// The first line feed among the n bytes at p, or nullptr. Lines are short, so this
// looks at 16 bytes at a time inline rather than calling memchr for each one; the
// bytes after the n (up to 15, inside the buffer) are loaded and ignored.
const char* FindLineFeed(const char* p, size_t n) {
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

}  // namespace

void PieceReader::Begin(void* source, ReadFunction read) {
  source_ = source;
  read_ = read;
  if (buffer_.size() < kBlockSize + kSlack) buffer_.resize(kBlockSize + kSlack);
  pos_ = end_ = 0;
  eof_ = source_ == nullptr;
}

void PieceReader::Start(dos::File* file) {
  Begin(file, [](void* f, char* buf, size_t n) { return static_cast<dos::File*>(f)->Read(buf, n); });
}

void PieceReader::Start(dos::HostFileReader* file) {
  Begin(file, [](void* f, char* buf, size_t n) { return static_cast<dos::HostFileReader*>(f)->Read(buf, n); });
}

void PieceReader::Refill() {
  if (pos_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  while (!eof_ && end_ < kPieceLength) {
    const size_t wanted = kBlockSize - end_;
    size_t got = read_(source_, buffer_.data() + end_, wanted);
    // A short read of a file is its end: no second read to be told so.
    if (got < wanted) eof_ = true;
    end_ += got;
  }
}

bool PieceReader::Next(std::string_view* piece) {
  if (end_ - pos_ < kPieceLength && !eof_) Refill();
  if (pos_ == end_) return false;
  size_t avail = std::min(end_ - pos_, kPieceLength);
  const char* start = buffer_.data() + pos_;
  const char* lf = FindLineFeed(start, avail);
  size_t len = lf ? static_cast<size_t>(lf - start) + 1 : avail;
  *piece = std::string_view(start, len);
  pos_ += len;
  return true;
}

}  // namespace veldo
