/*
 * Fills the buffer that Next cuts into pieces, reaching either file type through a plain function
 * pointer set by Start.
 */
#include "generator/make/piece_reader.h"

#include <cstring>

namespace veldo {

void PieceReader::Begin(void* source, ReadFunction read) {
  source_ = source;
  read_ = read;
  if (buffer_.size() < kBlockSize + kSlack) buffer_.resize(kBlockSize + kSlack);
  pos_ = end_ = 0;
  // A null source counts as ended, so read_ is not called on it.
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
  // With fewer than 253 bytes held, one full read brings end_ to kBlockSize and ends the loop; a
  // short one sets eof_.
  while (!eof_ && end_ < kPieceLength) {
    const size_t wanted = kBlockSize - end_;
    size_t got = read_(source_, buffer_.data() + end_, wanted);
    // A short read of a file is its end: no second read to be told so.
    if (got < wanted) eof_ = true;
    end_ += got;
  }
}

}  // namespace veldo
