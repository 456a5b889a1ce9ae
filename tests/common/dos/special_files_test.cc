// FIFOs, sockets, devices and the kernel's own files (proc, sys) under names the
// programs open: no opener of the DOS layer waits on one, reads one or replaces one. Each test runs under an alarm, so a
// fault shows as a failed run, not as a run that never ends.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "common/dos/directory_search.h"
#include "common/dos/drives.h"
#include "common/dos/file.h"
#include "common/dos/host_file_reader.h"
#include "support/outcome_assert.h"
#include "temp_drive.h"

namespace dos {
namespace {

class SpecialFiles : public test::TempDrive {
 protected:
  void SetUp() override {
    alarm(10);  // a blocked open ends the run instead of hanging it
    MakeHostFile("PLAIN.TXT", "plain\r\n");
    MakeHostDir("DIR");
    ASSERT_EQ(mkfifo(Host("FIFO.H").c_str(), 0644), 0);
    MakeSocket("SOCK.H");
    // A device: the host's /dev mapped as drive D:; the kernel's files: /proc as E:
    // and /sys as F:, and a link in C: to a process's page map, whose reads never end.
    drive_.Map("C:=;D:=/dev;E:=/proc;F:=/sys");
    ASSERT_EQ(symlink("/proc/self/pagemap", Host("PAGEMAP.LNK").c_str()), 0);
  }
  void TearDown() override {
    alarm(0);
    if (socket_ >= 0) close(socket_);
  }
  void MakeSocket(const std::string& rel) {
    socket_ = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket_, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string path = Host(rel);
    ASSERT_LT(path.size(), sizeof addr.sun_path);
    path.copy(addr.sun_path, path.size());
    ASSERT_EQ(bind(socket_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(socket_, 1), 0);
  }
  // The kind of a host entry, not following links: 'f' file, 'p' FIFO, 's' socket,
  // 'c' character device, 'd' directory, '-' none.
  static char KindOf(const std::string& host) {
    struct stat st;
    if (lstat(host.c_str(), &st) != 0) return '-';
    if (S_ISREG(st.st_mode)) return 'f';
    if (S_ISFIFO(st.st_mode)) return 'p';
    if (S_ISSOCK(st.st_mode)) return 's';
    if (S_ISCHR(st.st_mode)) return 'c';
    if (S_ISDIR(st.st_mode)) return 'd';
    return '?';
  }

  int socket_ = -1;
};

// Every way the DOS layer opens a file to read it, against every kind of entry.
TEST_F(SpecialFiles, OnlyRegularFilesOpenForReadingAndNoOpenWaits) {
  struct Opener {
    const char* what;
    std::function<bool(const std::string& dos, const std::string& host)> opens;
  };
  const std::vector<Opener> openers = {
      {"File::Open Read",
       [](const std::string& dos, const std::string&) {
         return File::Open(dos, OpenMode::Read, FileKind::Binary).IsOpen();
       }},
      {"ReadWholeFile",
       [](const std::string& dos, const std::string&) {
         std::string text;
         return ReadWholeFile(dos, FileKind::Text, &text);
       }},
      {"File::OpenHost",
       [](const std::string&, const std::string& host) {
         // A directory opens here but fails its first read; that is not "reads".
         File f = File::OpenHost(host, FileKind::Binary);
         char buf[8];
         return f && (f.Read(buf, sizeof buf), !f.Failed());
       }},
      {"HostFileReader::Open",
       [](const std::string&, const std::string& host) {
         HostFileReader f = HostFileReader::Open(host);
         char buf[8];
         return f && (f.Read(buf, sizeof buf), !f.Failed());
       }},
      {"HostFileReader::OpenIn",
       [](const std::string&, const std::string& host) {
         const size_t slash = host.rfind('/');
         HostDirectory dir = HostDirectory::Open(host.substr(0, slash));
         HostFileReader f = HostFileReader::OpenIn(dir, host.substr(slash + 1));
         char buf[8];
         return f && (f.Read(buf, sizeof buf), !f.Failed());
       }},
      {"IsRegularFile", [](const std::string& dos, const std::string&) { return IsRegularFile(dos); }},
  };
  struct Entry {
    const char* dos;
    std::string host;
    bool regular;
  };
  const std::vector<Entry> entries = {
      {"C:\\PLAIN.TXT", Host("PLAIN.TXT"), true}, {"C:\\plain.txt", Host("PLAIN.TXT"), true},
      {"C:\\FIFO.H", Host("FIFO.H"), false},      {"C:\\SOCK.H", Host("SOCK.H"), false},
      {"D:\\null", "/dev/null", false},            {"D:\\tty", "/dev/tty", false},
      {"C:\\DIR", Host("DIR"), false},
      // Of the kernel: a huge size with endless reads, no size with data, a link to one.
      {"E:\\self\\pagemap", "/proc/self/pagemap", false}, {"E:\\SELF\\STATUS", "/proc/self/status", false},
      {"F:\\kernel\\uevent_seqnum", "/sys/kernel/uevent_seqnum", false},
      {"C:\\PAGEMAP.LNK", Host("PAGEMAP.LNK"), false},
  };
  for (const Opener& o : openers) {
    for (const Entry& e : entries) {
      if ((e.host == "/dev/tty" || e.host.starts_with("/sys/")) && access(e.host.c_str(), F_OK) != 0) continue;
      EXPECT_EQ(o.opens(e.dos, e.host), e.regular) << o.what << " " << e.dos;
    }
  }
  // Still listed, as system files, and still what they were.
  const auto found = FindFiles("C:\\*.H", kAttrSystem);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].name, "FIFO.H");
  EXPECT_TRUE(found[0].attrib & kAttrSystem);
  EXPECT_EQ(KindOf(Host("FIFO.H")), 'p');
  EXPECT_EQ(KindOf(Host("SOCK.H")), 's');
}

// Every way a file is written: a special file under the name is never replaced,
// written into or waited on, and no temporary file stays beside it.
TEST_F(SpecialFiles, WritesToASpecialFileFailAndLeaveItAsItWas) {
  struct Writer {
    const char* what;
    std::function<bool(const std::string& dos)> writes;
  };
  const std::vector<Writer> writers = {
      {"File::Open Write",
       [](const std::string& dos) {
         File f = File::Open(dos, OpenMode::Write, FileKind::Text);
         return f && f.Write("new\n") && f.Close();
       }},
      {"File::Open Append",
       [](const std::string& dos) {
         File f = File::Open(dos, OpenMode::Append, FileKind::Text);
         return f && f.Write("more\n") && f.Close();
       }},
      {"WriteWholeFile", [](const std::string& dos) { return WriteWholeFile(dos, FileKind::Binary, "new"); }},
  };
  // A FIFO with a reader: a write that went through would not block, it would land.
  const int reader = open(Host("FIFO.H").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const std::vector<std::string> before = HostNames();
  for (const Writer& w : writers) {
    for (const char* name : {"C:\\FIFO.H", "C:\\fifo.h", "C:\\SOCK.H", "D:\\null"}) {
      EXPECT_FALSE(w.writes(name)) << w.what << " " << name;
    }
  }
  char buf[16];
  EXPECT_LE(read(reader, buf, sizeof buf), 0) << "bytes reached the FIFO";
  close(reader);
  EXPECT_EQ(HostNames(), before);  // no temporary file, nothing renamed
  EXPECT_EQ(KindOf(Host("FIFO.H")), 'p');
  EXPECT_EQ(KindOf(Host("SOCK.H")), 's');
  EXPECT_EQ(KindOf("/dev/null"), 'c');

  // The ordinary file beside them is written as before.
  ASSERT_TRUE(WriteWholeFile("C:\\PLAIN.TXT", FileKind::Text, "new\n"));
  EXPECT_EQ(HostBytes("PLAIN.TXT"), "new\r\n");
}

}  // namespace
}  // namespace dos
