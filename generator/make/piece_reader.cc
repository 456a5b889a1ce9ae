#include "generator/make/piece_reader.h"

#include <algorithm>
#include <cstring>

namespace veldo {

void PieceReader::Start(dos::File* file) {
  file_ = file;
  if (buffer_.size() < kBlockSize) buffer_.resize(kBlockSize);
  pos_ = end_ = 0;
  eof_ = file_ == nullptr;
}

void PieceReader::Refill() {
  if (pos_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  while (!eof_ && end_ < kPieceLength) {
    const size_t wanted = buffer_.size() - end_;
    size_t got = file_->Read(buffer_.data() + end_, wanted);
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
  const void* lf = std::memchr(start, '\n', avail);
  size_t len = lf ? static_cast<size_t>(static_cast<const char*>(lf) - start) + 1 : avail;
  *piece = std::string_view(start, len);
  pos_ += len;
  return true;
}

}  // namespace veldo
