// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/text_lines.h"
#include "persistence/file_places.h"
#include "persistence/form_settings.h"
#include "persistence/state_files.h"

namespace ovalith {
namespace {

constexpr char kMagic[] = "OVALITH-JOURNAL-1";
constexpr size_t kMagicSize = sizeof kMagic - 1;
// The tape file's mark: exists (1 byte), device, inode, size, mtime (8 each).
constexpr size_t kMarkSize = 1 + 4 * 8;
constexpr char kTapeEdit = 'T';
constexpr char kState = 'S';
// No record comes near this; a larger length is a torn or foreign file.
constexpr uint32_t kMaxRecord = 64u << 20;

uint32_t Crc32(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

void Put(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutText(std::string& out, std::string_view text) {
  Put(out, text.size(), 4);
  out.append(text);
}

// Reads little-endian numbers and sized texts; any read past the end fails
// the reader for good.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  bool done() const { return pos_ == bytes_.size(); }
  uint64_t Number(int size) {
    if (!ok_ || bytes_.size() - pos_ < static_cast<size_t>(size)) return ok_ = false, 0;
    uint64_t value = 0;
    for (int i = 0; i < size; ++i) value |= uint64_t(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
    pos_ += static_cast<size_t>(size);
    return value;
  }
  std::string_view Bytes(size_t size) {
    if (!ok_ || bytes_.size() - pos_ < size) return ok_ = false, std::string_view();
    const std::string_view part = bytes_.substr(pos_, size);
    pos_ += size;
    return part;
  }
  std::string Text() { return std::string(Bytes(Number(4))); }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
  bool ok_ = true;
};

std::string Framed(char kind, const std::string& payload) {
  std::string body(1, kind);
  body += payload;
  std::string out;
  Put(out, body.size(), 4);
  Put(out, Crc32(body), 4);
  return out + body;
}

bool ApplyEdit(std::vector<std::string>& lines, const TapeEdit& edit) {
  if (edit.first > lines.size() || edit.count > lines.size() - edit.first) return false;
  const auto at = lines.begin() + static_cast<std::ptrdiff_t>(edit.first);
  lines.erase(at, at + static_cast<std::ptrdiff_t>(edit.count));
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(edit.first), edit.lines.begin(), edit.lines.end());
  return true;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The running session's journal, written out by an exit handler when the
// program ends without closing (the display lost: the toolkit calls exit).
std::atomic<Journal*> liveJournal{nullptr};

void FlushLiveJournal() {
  if (Journal* journal = liveJournal.load()) journal->Flush();
}

}  // namespace

TapeFileMark MarkTapeFile(const FileLocations& where) {
  TapeFileMark mark;
  const QString path =
      FindFileToRead(where.programDir, where.FallbackFor(where.programDir), QStringLiteral("tape.hxx"));
  struct stat info {};
  if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0) return mark;
  mark.exists = true;
  mark.device = static_cast<uint64_t>(info.st_dev);
  mark.inode = static_cast<uint64_t>(info.st_ino);
  mark.size = static_cast<uint64_t>(info.st_size);
  mark.modifiedNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  return mark;
}

std::string JournalHeader(const TapeFileMark& base) {
  std::string out(kMagic, kMagicSize);
  std::string mark;
  Put(mark, base.exists ? 1 : 0, 1);
  Put(mark, base.device, 8);
  Put(mark, base.inode, 8);
  Put(mark, base.size, 8);
  Put(mark, static_cast<uint64_t>(base.modifiedNs), 8);
  Put(out, Crc32(mark), 4);
  return out + mark;
}

std::string JournalRecord(const TapeEdit& edit) {
  std::string payload;
  Put(payload, edit.first, 8);
  Put(payload, edit.count, 8);
  Put(payload, edit.lines.size(), 4);
  for (const std::string& line : edit.lines) PutText(payload, line);
  return Framed(kTapeEdit, payload);
}

std::string JournalRecord(const JournalState& state) {
  std::string payload;
  PutText(payload, state.settings);
  PutText(payload, state.registerListText);
  Put(payload, static_cast<uint32_t>(state.decimalPlaces), 4);
  return Framed(kState, payload);
}

std::optional<JournalContents> ParseJournal(std::string_view bytes) {
  if (bytes.substr(0, kMagicSize) != std::string_view(kMagic, kMagicSize)) return std::nullopt;
  Reader header(bytes.substr(kMagicSize));
  const auto crc = static_cast<uint32_t>(header.Number(4));
  const std::string_view markBytes = header.Bytes(kMarkSize);
  if (!header.ok() || Crc32(markBytes) != crc) return std::nullopt;
  Reader mark(markBytes);
  JournalContents contents;
  contents.base.exists = mark.Number(1) != 0;
  contents.base.device = mark.Number(8);
  contents.base.inode = mark.Number(8);
  contents.base.size = mark.Number(8);
  contents.base.modifiedNs = static_cast<int64_t>(mark.Number(8));

  Reader records(bytes.substr(kMagicSize + 4 + kMarkSize));
  while (!records.done()) {
    const auto size = records.Number(4);
    const auto sum = static_cast<uint32_t>(records.Number(4));
    if (!records.ok() || size == 0 || size > kMaxRecord) break;
    const std::string_view body = records.Bytes(size);
    if (!records.ok() || Crc32(body) != sum) break;
    Reader record(body.substr(1));
    if (body[0] == kTapeEdit) {
      TapeEdit edit;
      edit.first = record.Number(8);
      edit.count = record.Number(8);
      const auto count = record.Number(4);
      for (uint64_t i = 0; i < count && record.ok(); ++i) edit.lines.push_back(record.Text());
      if (!record.ok() || !record.done()) break;
      contents.tapeEdits.push_back(std::move(edit));
    } else if (body[0] == kState) {
      JournalState state;
      state.settings = record.Text();
      state.registerListText = record.Text();
      const auto places = record.Number(4);
      if (!record.ok() || !record.done() || places > 9) break;
      state.decimalPlaces = static_cast<int>(places);
      contents.state = std::move(state);
    } else {
      break;
    }
  }
  return contents;
}

QString JournalPath(const FileLocations& where) {
  if (where.stateDir.isEmpty()) return QDir(where.programDir).filePath(QStringLiteral(".Ovalith.journal"));
  // One journal for each pair of folders the files live in.
  const QString key =
      FileLocations::FolderKey(where.programDir) + u'+' + FileLocations::FolderKey(where.currentDir).section(u'-', -1);
  return QDir(where.stateDir).filePath(key + QStringLiteral(".journal"));
}

bool RecoverJournal(const FileLocations& where) {
  const QString path = JournalPath(where);
  if (!QFileInfo::exists(path)) return false;
  const auto bytes = ReadWholeFile(path);
  const auto contents = bytes ? ParseJournal(*bytes) : std::nullopt;
  if (!contents || !contents->state) {
    // Nothing whole was ever written after the header: the files hold it all.
    if (bytes) QFile::remove(path);
    return false;
  }
  std::optional<std::string> tapeText;
  try {
    tapeText = ReadStateFile(StateFile::Tape, where);
  } catch (...) {
    return false;  // the tape cannot be read now; try again next time
  }
  if (MarkTapeFile(where) == contents->base) {
    std::vector<std::string> lines = SplitLines(tapeText.value_or(std::string()));
    for (const TapeEdit& edit : contents->tapeEdits) {
      if (!ApplyEdit(lines, edit)) break;
    }
    tapeText = JoinLinesCrLf(lines);
  }
  const JournalState& state = *contents->state;
  const FormSettings settings = ParseFormSettings(state.settings);
  if (!SaveStateFiles({tapeText.value_or(std::string()), state.registerListText, state.decimalPlaces}, where))
    return false;
  // A settings file that cannot be read is never saved over; that keeps no journal.
  SaveFormSettings(settings.controls, settings.bounds, where);
  QFile::remove(path);
  return true;
}

std::unique_ptr<Journal> Journal::Start(const FileLocations& where, const JournalState& state) {
  const QString path = JournalPath(where);
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return nullptr;
  const int fd =
      ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return nullptr;
  std::unique_ptr<Journal> journal(new Journal(path, fd));
  const std::string header = JournalHeader(MarkTapeFile(where));
  {
    std::lock_guard lock(journal->mutex_);
    journal->queued_ = header;
    journal->size_ = header.size();
  }
  journal->Add({}, &state);
  static const bool handlerSet = std::atexit(FlushLiveJournal) == 0;
  (void)handlerSet;
  liveJournal.store(journal.get());
  return journal;
}

Journal::Journal(QString path, int fd) : path_(std::move(path)), fd_(fd), writer_([this] { Write(); }) {}

Journal::~Journal() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (writer_.joinable()) writer_.join();
  if (fd_ >= 0) ::close(fd_);
  Journal* self = this;
  liveJournal.compare_exchange_strong(self, nullptr);
}

void Journal::Add(std::vector<TapeEdit> edits, const JournalState* state) {
  std::string records;
  for (const TapeEdit& edit : edits) records += JournalRecord(edit);
  if (state) records += JournalRecord(*state);
  if (records.empty()) return;
  {
    std::lock_guard lock(mutex_);
    queued_ += records;
    size_ += records.size();
  }
  wake_.notify_one();
}

void Journal::Flush() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return (queued_.empty() && !writing_) || stop_; });
}

void Journal::Discard() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    queued_.clear();
  }
  wake_.notify_all();
  if (writer_.joinable()) writer_.join();
  QFile::remove(path_);
}

uint64_t Journal::size() const {
  std::lock_guard lock(mutex_);
  return size_;
}

// Appends what is queued and syncs it, again and again: what arrives while a
// sync runs goes out with the next one.
void Journal::Write() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queued_.empty(); });
    if (queued_.empty()) break;
    std::string batch;
    batch.swap(queued_);
    writing_ = true;
    lock.unlock();
    if (WriteAll(fd_, batch)) ::fdatasync(fd_);
    lock.lock();
    writing_ = false;
    done_.notify_all();
    if (stop_ && queued_.empty()) break;
  }
  done_.notify_all();
}

}  // namespace ovalith
