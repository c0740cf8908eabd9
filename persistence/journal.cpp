// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>

#include "core/tape_edit.h"
#include "core/text_lines.h"
#include "core/three_way_merge.h"
#include "persistence/file_places.h"
#include "persistence/form_settings.h"
#include "persistence/state_files.h"

namespace ovalith {
namespace {

constexpr char kMagic[] = "OVALITH-JOURNAL-2";
// An earlier version's journal: the tape's mark alone after the magic.
constexpr char kMagicTapeMarkOnly[] = "OVALITH-JOURNAL-1";
constexpr size_t kMagicSize = sizeof kMagic - 1;
static_assert(sizeof kMagic == sizeof kMagicTapeMarkOnly);
// A file's mark: exists (1 byte), device, inode, size, mtime (8 each).
constexpr size_t kMarkSize = 1 + 4 * 8;
constexpr char kTapeEdit = 'T';
constexpr char kState = 'S';
constexpr char kMark = 'M';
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

void PutMark(std::string& out, const FileMark& mark) {
  Put(out, mark.exists ? 1 : 0, 1);
  Put(out, mark.device, 8);
  Put(out, mark.inode, 8);
  Put(out, mark.size, 8);
  Put(out, static_cast<uint64_t>(mark.modifiedNs), 8);
}

void PutFilesMark(std::string& out, const FilesMark& mark) {
  for (const FileMark* file : {&mark.tape, &mark.registerList, &mark.settings, &mark.parm}) PutMark(out, *file);
  Put(out, mark.tapeHoldsEdits ? 1 : 0, 1);
}

// Reads little-endian numbers and sized texts; any read past the end fails
// the reader for good.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  bool done() const { return pos_ == bytes_.size(); }
  size_t position() const { return pos_; }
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
  FileMark Mark() {
    FileMark mark;
    mark.exists = Number(1) != 0;
    mark.device = Number(8);
    mark.inode = Number(8);
    mark.size = Number(8);
    mark.modifiedNs = static_cast<int64_t>(Number(8));
    return mark;
  }
  FilesMark Marks() {
    FilesMark mark;
    for (FileMark* file : {&mark.tape, &mark.registerList, &mark.settings, &mark.parm}) *file = Mark();
    mark.tapeHoldsEdits = Number(1) != 0;
    return mark;
  }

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

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

FileMark MarkOf(const QString& path) {
  FileMark mark;
  struct stat info {};
  if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0) return mark;
  mark.exists = true;
  mark.device = static_cast<uint64_t>(info.st_dev);
  mark.inode = static_cast<uint64_t>(info.st_ino);
  mark.size = static_cast<uint64_t>(info.st_size);
  mark.modifiedNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  return mark;
}

// A folder in which nobody but the user (and root) can put or replace a
// file: the user's or root's, and writable by nobody else unless sticky.
bool SafeFolder(const QString& folder) {
  struct stat info {};
  if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  if (info.st_uid != ::geteuid() && info.st_uid != 0) return false;
  return (info.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (info.st_mode & S_ISVTX) != 0;
}

enum class Leftover { None, Trusted, Untrusted };

// A journal left at `path`: none, one the user may replay (its bytes), or
// one that is no regular file of the user's alone, or cannot be read.
Leftover ReadLeftover(const QString& path, std::string& bytes) {
  const QByteArray name = QFile::encodeName(path);
  struct stat info {};
  if (::lstat(name.constData(), &info) != 0) return errno == ENOENT ? Leftover::None : Leftover::Untrusted;
  const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return Leftover::Untrusted;
  const bool trusted = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
                       (info.st_mode & (S_IWGRP | S_IWOTH)) == 0 && info.st_nlink == 1 && info.st_size <= kMaxFileSize;
  ::close(fd);
  if (!trusted) return Leftover::Untrusted;
  const auto read = ReadWholeFile(path);
  if (!read) return Leftover::Untrusted;
  bytes = *read;
  return Leftover::Trusted;
}

// Journals of an earlier version, one for each current folder the program
// was started from: "<program folder key>+<current folder hash>.journal".
QStringList TapeMarkOnlyJournals(const FileLocations& where) {
  if (where.stateDir.isEmpty()) return {};
  const QString prefix = FileLocations::FolderKey(where.programDir) + u'+';
  QStringList found;
  for (const QString& name : QDir(where.stateDir).entryList({prefix + QStringLiteral("*.journal")}, QDir::Files))
    found << QDir(where.stateDir).filePath(name);
  return found;
}

struct Replay {
  bool saved = false;
  SavedState state;
  std::string settings;
  FilesMark mark;
};

// What the files become with a journal: each file takes the journal's
// content while it is still as the session last marked it; a file saved
// since by another run keeps its content, so a replay never rolls a file
// back. Registers set by either run keep their value.
Replay ReplayInto(const FileLocations& where, const JournalContents& contents) {
  FileLocations at = where;
  const bool parmPlaceKnown = !contents.currentDir.empty();
  if (parmPlaceKnown) at.currentDir = FileLocations::FolderFromBytes(QByteArray::fromStdString(contents.currentDir));
  const FilesMark now = MarkFiles(at);
  const JournalState& state = *contents.state;
  Replay replay;
  bool saved = true;
  bool tapeSaved = true;

  std::optional<std::string> tapeNow;
  bool tapeReadable = true;
  try {
    tapeNow = ReadStateFile(StateFile::Tape, at);
  } catch (const FileError&) {
    tapeReadable = false;
  }
  replay.state.tapeText = tapeNow.value_or(std::string());
  if (tapeReadable && now.tape == contents.mark.tape && now.tape == contents.tapeBase.tape) {
    std::vector<std::string> lines = SplitLines(replay.state.tapeText);
    for (const TapeEdit& edit : contents.tapeEdits) {
      if (!ApplyTapeEdit(lines, edit)) break;
    }
    replay.state.tapeText = JoinLinesCrLf(lines);
    tapeSaved = SaveStateFile(StateFile::Tape, replay.state.tapeText, at);
  }

  const bool smallFilesUnmarked = contents.tapeMarkOnly;
  replay.state.registerListText = state.registerListText;
  if (smallFilesUnmarked || now.registerList == contents.mark.registerList) {
    saved &= SaveStateFile(StateFile::RegisterList, state.registerListText, at);
  } else {
    std::optional<std::string> registersNow;
    try {
      registersNow = ReadStateFile(StateFile::RegisterList, at);
    } catch (const FileError&) {
    }
    const JournalState& first = contents.firstState.value_or(state);
    replay.state.registerListText =
        JoinLinesCrLf(MergeRegisterLines(SplitLines(first.registerListText), SplitLines(state.registerListText),
                                         SplitLines(registersNow.value_or(std::string()))));
    saved &= SaveStateFile(StateFile::RegisterList, replay.state.registerListText, at);
  }

  replay.state.decimalPlaces = state.decimalPlaces;
  if (parmPlaceKnown && (smallFilesUnmarked || now.parm == contents.mark.parm))
    saved &= SaveParmFile(state.decimalPlaces, at);

  replay.settings = state.settings;
  if (smallFilesUnmarked || now.settings == contents.mark.settings) {
    const FormSettings settings = ParseFormSettings(state.settings);
    // A settings file that cannot be read goes to the per-user folder.
    saved &= SaveFormSettings(settings.controls, settings.bounds, at);
  }
  replay.saved = saved && tapeSaved;
  replay.mark = MarkFiles(at);
  // A tape that could not be saved is still the one the edits apply to.
  replay.mark.tapeHoldsEdits = tapeSaved;
  return replay;
}

// The running session's journal, written out by an exit handler when the
// program ends without closing (the display lost: the toolkit calls exit).
std::atomic<Journal*> liveJournal{nullptr};

void FlushLiveJournal() {
  if (Journal* journal = liveJournal.load()) journal->Flush();
}

void WatchAtExit(Journal* journal) {
  static const bool handlerSet = std::atexit(FlushLiveJournal) == 0;
  (void)handlerSet;
  liveJournal.store(journal);
}

// The folder of "parm.hxx" as the bytes of its real path.
std::string CurrentFolderBytes(const FileLocations& where) {
  std::string bytes;
  if (char* real = ::realpath(QFile::encodeName(where.currentDir).constData(), nullptr)) {
    bytes = real;
    std::free(real);
  } else {
    bytes = QFile::encodeName(where.currentDir).toStdString();
  }
  return bytes;
}

}  // namespace

FilesMark MarkFiles(const FileLocations& where) {
  const QString fallback = where.FallbackFor(where.programDir);
  FilesMark mark;
  mark.tape = MarkOf(FindFileToRead(where.programDir, fallback, QStringLiteral("tape.hxx")));
  mark.registerList = MarkOf(FindFileToRead(where.programDir, fallback, QStringLiteral("memory.hxx")));
  mark.settings = MarkOf(FindFileToRead(where.programDir, fallback, QStringLiteral("Ovalith.ini")));
  mark.parm = MarkOf(FindFileToRead(where.currentDir, where.FallbackFor(where.currentDir), QStringLiteral("parm.hxx")));
  return mark;
}

std::string JournalHeader(const std::string& programKey, const std::string& currentDir, const FilesMark& mark) {
  std::string body;
  PutText(body, programKey);
  PutText(body, currentDir);
  PutFilesMark(body, mark);
  std::string out(kMagic, kMagicSize);
  Put(out, body.size(), 4);
  Put(out, Crc32(body), 4);
  return out + body;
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

std::string JournalRecord(const FilesMark& mark) {
  std::string payload;
  PutFilesMark(payload, mark);
  return Framed(kMark, payload);
}

std::optional<JournalContents> ParseJournal(std::string_view bytes) {
  JournalContents contents;
  const std::string_view magic = bytes.substr(0, kMagicSize);
  Reader header(bytes.substr(std::min(bytes.size(), kMagicSize)));
  if (magic == std::string_view(kMagic, kMagicSize)) {
    const auto size = header.Number(4);
    const auto crc = static_cast<uint32_t>(header.Number(4));
    if (!header.ok() || size > kMaxRecord) return std::nullopt;
    const std::string_view body = header.Bytes(size);
    if (!header.ok() || Crc32(body) != crc) return std::nullopt;
    Reader fields(body);
    contents.programKey = fields.Text();
    contents.currentDir = fields.Text();
    contents.mark = fields.Marks();
    if (!fields.ok() || !fields.done()) return std::nullopt;
  } else if (magic == std::string_view(kMagicTapeMarkOnly, kMagicSize)) {
    const auto crc = static_cast<uint32_t>(header.Number(4));
    const std::string_view markBytes = header.Bytes(kMarkSize);
    if (!header.ok() || Crc32(markBytes) != crc) return std::nullopt;
    contents.mark.tape = Reader(markBytes).Mark();
    contents.tapeMarkOnly = true;
  } else {
    return std::nullopt;
  }
  contents.tapeBase = contents.mark;

  const size_t recordsStart = kMagicSize + header.position();
  Reader records(bytes.substr(recordsStart));
  contents.wholeSize = recordsStart;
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
      if (!contents.firstState) contents.firstState = state;
      contents.state = std::move(state);
    } else if (body[0] == kMark && !contents.tapeMarkOnly) {
      const FilesMark mark = record.Marks();
      if (!record.ok() || !record.done()) break;
      contents.mark = mark;
      if (mark.tapeHoldsEdits) {
        contents.tapeBase = mark;
        contents.tapeEdits.clear();
      }
    } else {
      break;
    }
    contents.wholeSize = recordsStart + records.position();
  }
  return contents;
}

namespace {

const QString kBesideFiles = QStringLiteral(".Ovalith.journal");

QString StateFolderJournal(const FileLocations& where) {
  return QDir(where.stateDir).filePath(FileLocations::FolderKey(where.programDir) + QStringLiteral(".journal"));
}

// Where a journal may lie, in the order a new one is made: beside the files,
// where every start on them finds it, when nobody else can change that
// folder; else in the per-user state folder.
QStringList JournalPlaces(const FileLocations& where) {
  QStringList places;
  if (SafeFolder(where.programDir)) places << QDir(where.programDir).filePath(kBesideFiles);
  if (!where.stateDir.isEmpty()) places << StateFolderJournal(where);
  return places;
}

}  // namespace

QString JournalPath(const FileLocations& where) {
  const QStringList places = JournalPlaces(where);
  return places.isEmpty() ? QDir(where.programDir).filePath(kBesideFiles) : places.first();
}

Recovery RecoverJournal(const FileLocations& where) {
  Recovery recovery;
  // Every journal of these files, wherever a start with another environment
  // may have left it; oldest first: each one's files are the next one's start.
  QStringList paths = TapeMarkOnlyJournals(where);
  paths << QDir(where.programDir).filePath(kBesideFiles);
  if (!where.stateDir.isEmpty()) paths << StateFolderJournal(where);
  paths.removeDuplicates();
  std::stable_sort(paths.begin(), paths.end(), [](const QString& a, const QString& b) {
    return QFileInfo(a).lastModified() < QFileInfo(b).lastModified();
  });
  const std::string programKey = FileLocations::FolderKey(where.programDir).toStdString();
  for (const QString& each : paths) {
    std::string bytes;
    Leftover leftover = ReadLeftover(each, bytes);
    if (leftover == Leftover::None) continue;
    if (!SafeFolder(QFileInfo(each).path())) leftover = Leftover::Untrusted;
    auto contents = leftover == Leftover::Trusted ? ParseJournal(bytes) : std::nullopt;
    // A journal of another program folder's files (moved or renamed) is
    // not these files' either.
    if (leftover == Leftover::Untrusted ||
        (contents && !contents->programKey.empty() && contents->programKey != programKey)) {
      if (recovery.outcome == Recovery::Outcome::Nothing) recovery.outcome = Recovery::Outcome::Refused;
      continue;
    }
    if (!contents || !contents->state) {
      // Nothing whole was ever written after the header: the files hold it all.
      QFile::remove(each);
      continue;
    }
    Replay replay = ReplayInto(where, *contents);
    if (!replay.saved) {
      recovery.outcome = Recovery::Outcome::Failed;
      recovery.state = std::move(replay.state);
      recovery.settings = std::move(replay.settings);
      recovery.mark = replay.mark;
      recovery.path = each;
      return recovery;
    }
    QFile::remove(each);
    if (recovery.outcome == Recovery::Outcome::Nothing) recovery.outcome = Recovery::Outcome::Replayed;
  }
  return recovery;
}

std::unique_ptr<Journal> Journal::Start(const FileLocations& where, const JournalState& state) {
  if (!where.stateDir.isEmpty()) QDir().mkpath(where.stateDir);
  for (const QString& path : JournalPlaces(where)) {
    if (!SafeFolder(QFileInfo(path).path())) continue;
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    // A link is replaced; anything else there was not replayed: kept.
    if (::lstat(name.constData(), &info) == 0 && !S_ISLNK(info.st_mode)) continue;
    // Written beside its place and moved there once its start is on the disk.
    const QString tempPath = path + QStringLiteral(".new");
    const QByteArray tempName = QFile::encodeName(tempPath);
    ::unlink(tempName.constData());
    const int fd =
        ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) continue;
    std::unique_ptr<Journal> journal(new Journal(path, tempPath, fd, 0));
    journal->Queue(JournalHeader(FileLocations::FolderKey(where.programDir).toStdString(), CurrentFolderBytes(where),
                                 MarkFiles(where)) +
                   JournalRecord(state));
    WatchAtExit(journal.get());
    return journal;
  }
  return nullptr;
}

std::unique_ptr<Journal> Journal::Continue(const QString& path, const FilesMark& mark, const JournalState& state) {
  std::string bytes;
  if (!SafeFolder(QFileInfo(path).path()) || ReadLeftover(path, bytes) != Leftover::Trusted) return nullptr;
  const auto contents = ParseJournal(bytes);
  if (!contents) return nullptr;
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  // A torn end is cut off, so that what follows can be read.
  if (::ftruncate(fd, static_cast<off_t>(contents->wholeSize)) != 0 ||
      ::lseek(fd, static_cast<off_t>(contents->wholeSize), SEEK_SET) < 0) {
    ::close(fd);
    return nullptr;
  }
  std::unique_ptr<Journal> journal(new Journal(path, {}, fd, contents->wholeSize));
  journal->Queue(JournalRecord(mark) + JournalRecord(state));
  WatchAtExit(journal.get());
  return journal;
}

Journal::Journal(QString path, QString tempPath, int fd, uint64_t wholeSize)
    : path_(std::move(path)),
      tempPath_(std::move(tempPath)),
      fd_(fd),
      size_(wholeSize),
      written_(wholeSize),
      writer_([this] { Write(); }) {}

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

void Journal::Queue(std::string records) {
  if (records.empty()) return;
  {
    std::lock_guard lock(mutex_);
    queued_ += records;
    size_ += records.size();
  }
  wake_.notify_one();
}

void Journal::Add(std::vector<TapeEdit> edits, const JournalState* state) {
  std::string records;
  for (const TapeEdit& edit : edits) records += JournalRecord(edit);
  if (state) records += JournalRecord(*state);
  Queue(std::move(records));
}

void Journal::AddMark(const FilesMark& mark) { Queue(JournalRecord(mark)); }

void Journal::Flush() {
  std::unique_lock lock(mutex_);
  const uint64_t attemptsBefore = attempts_;
  retry_ = true;
  wake_.notify_one();
  done_.wait(lock, [&] { return (queued_.empty() && !writing_) || stop_ || (failing_ && attempts_ > attemptsBefore); });
}

void Journal::Discard() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    queued_.clear();
  }
  wake_.notify_all();
  if (writer_.joinable()) writer_.join();
  QFile::remove(tempPath_.isEmpty() ? path_ : tempPath_);
}

uint64_t Journal::size() const {
  std::lock_guard lock(mutex_);
  return size_;
}

bool Journal::failing() const {
  std::lock_guard lock(mutex_);
  return failing_;
}

// Appends what is queued and syncs it, again and again: what arrives while a
// sync runs goes out with the next one. A write that fails is cut back to
// the last whole record and tried again, before anything newer, at the next
// key: no record is ever written after one that is lost.
void Journal::Write() {
  std::unique_lock lock(mutex_);
  for (;;) {
    // After a failure, the next try waits for the next record or a flush.
    wake_.wait(lock,
               [this] { return stop_ || (!queued_.empty() && (!failing_ || retry_ || queued_.size() > failed_)); });
    if (queued_.empty()) break;
    retry_ = false;
    std::string batch;
    batch.swap(queued_);
    writing_ = true;
    lock.unlock();
    bool ok = WriteAll(fd_, batch) && ::fdatasync(fd_) == 0;
    if (ok && !tempPath_.isEmpty()) {
      // The start is on the disk: the journal takes its place.
      ok = ::rename(QFile::encodeName(tempPath_).constData(), QFile::encodeName(path_).constData()) == 0;
      if (ok) tempPath_.clear();
    }
    if (!ok) {
      if (::ftruncate(fd_, static_cast<off_t>(written_)) != 0) {
        // Nothing more can be trusted after a part that cannot be cut off.
      }
      ::lseek(fd_, static_cast<off_t>(written_), SEEK_SET);
    }
    lock.lock();
    writing_ = false;
    ++attempts_;
    failing_ = !ok;
    if (ok) {
      written_ += batch.size();
    } else {
      queued_.insert(0, batch);
      failed_ = queued_.size();
    }
    done_.notify_all();
    if (stop_ && (queued_.empty() || !ok)) break;
  }
  done_.notify_all();
}

}  // namespace ovalith
