#include "generator/make/piece_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/sample_project.h"

namespace veldo {
namespace {

using PieceReaderTest = testing::SampleDrive;

// The pieces must be those a 254-byte line reader returns, whatever the line lengths
// and wherever the line feeds fall in the block: texts with a line feed at every
// place of a 16-byte group, lines of 252 to 254 bytes, no last line feed, a text
// longer than one block, and bytes of every value.
TEST_F(PieceReaderTest, PiecesAreThoseOfA254ByteLineReader) {
  std::string every_offset;
  for (int len = 0; len < 40; ++len) every_offset += std::string(static_cast<size_t>(len), 'a') + "\n";
  std::string around_limit;
  for (size_t len : {252u, 253u, 254u, 506u, 507u, 1000u}) around_limit += std::string(len, 'b') + "\n";
  std::string long_file;
  for (int i = 0; long_file.size() < 3 * PieceReader::kBlockSize; ++i)
    long_file += std::string(static_cast<size_t>(i * 37 % 300), static_cast<char>('c' + i % 20)) + "\r\n";
  std::string all_bytes;
  for (int b = 0; b < 256; ++b) all_bytes += static_cast<char>(b);
  const std::vector<std::string> texts = {"",         "\n",         "no line feed", every_offset, around_limit,
                                          long_file, all_bytes + all_bytes, std::string(700, '\n')};
  PieceReader reader;
  for (size_t t = 0; t < texts.size(); ++t) {
    SCOPED_TRACE(t);
    Put("PROJ/T.TXT", texts[t]);
    std::vector<std::string> expected;
    dos::File lines = dos::File::Open("T.TXT", dos::OpenMode::Read, dos::FileKind::Binary);
    ASSERT_TRUE(lines);
    std::string line;
    while (lines.Gets(&line, PieceReader::kPieceLength + 1)) expected.push_back(line);

    dos::HostFileReader file = dos::HostFileReader::Open(Host("PROJ/T.TXT"));
    ASSERT_TRUE(file);
    reader.Start(&file);
    std::vector<std::string> pieces;
    std::string_view piece;
    while (reader.Next(&piece)) pieces.emplace_back(piece);
    reader.Stop();
    EXPECT_EQ(pieces, expected);
    EXPECT_FALSE(file.Failed());
  }
}

}  // namespace
}  // namespace veldo
