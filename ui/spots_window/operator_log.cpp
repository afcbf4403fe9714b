// SPDX-License-Identifier: MIT
#include "ui/spots_window/operator_log.h"

#include <QDir>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

#include "core/os/utf8_path.h"
#include "log/adif_reader.h"
#include "log/qso_log.h"

namespace bazvik {

struct OperatorLog::Book {
  QsoLog log;
  std::optional<NeedIndex> index;  // over `log`; made once it is complete
  ConfirmationRule rule;
  std::size_t files = 0;
  std::vector<LogFileRead> reads;  // of each file, where the next read goes on
  std::size_t logged = 0;          // QSOs of WSJT-X in `log`
};

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void AddAdif(QsoLog& log, std::string_view adif, const CallResolver* resolver) {
  AdifReader reader([&log, resolver](const AdifRecord& record) { log.Add(record, resolver); });
  reader.Feed(adif);
  reader.Finish();
}

}  // namespace

// Each change of a watched file restarts the single-shot settle timer, so a burst of writes within
// kLogChangeSettleMs leads to one Read. The future watcher's finished signal brings the background
// result back to this object's thread.
OperatorLog::OperatorLog(QObject* parent) : QObject(parent) {
  settle_.setSingleShot(true);
  settle_.setInterval(kLogChangeSettleMs);
  connect(&settle_, &QTimer::timeout, this, &OperatorLog::Read);
  connect(&files_, &QFileSystemWatcher::fileChanged, this, [this] { settle_.start(); });
  connect(&folders_, &QFileSystemWatcher::directoryChanged, this, &OperatorLog::FolderChanged);
  connect(&reading_, &QFutureWatcherBase::finished, this, &OperatorLog::ReadFinished);
}

OperatorLog::~OperatorLog() {
  reading_.waitForFinished();
}

// Folders are gathered once each and only if they exist. A file that is missing now is still
// noticed through its folder's directoryChanged. With no files named, nothing is watched and book_
// stays null, so Need answers nullopt and State is empty.
void OperatorLog::Start(LogSettings settings, const CallResolver* resolver) {
  settings_ = std::move(settings);
  resolver_ = resolver;
  if (settings_.files.empty()) return;
  QStringList folders;
  for (const std::string& file : settings_.files) {
    const QString folder = QFileInfo(FromUtf8(file)).absolutePath();
    if (!folders.contains(folder) && QFileInfo(folder).isDir()) folders.append(folder);
  }
  if (!folders.isEmpty()) folders_.addPaths(folders);
  Read();
}

// This stops at the first file that fails, returning a problem and no book. WSJT-X's QSOs are
// added only after every file is read, and the index is built last, over the complete log.
OperatorLog::Outcome OperatorLog::ReadBook(const std::vector<std::string>& files,
                                           ConfirmationRule rule, const CallResolver* resolver,
                                           const std::vector<std::string>& logged) {
  Outcome outcome;
  auto book = std::make_shared<Book>();
  book->rule = rule;
  for (const std::string& file : files) {
    Result<LogFileRead> read = ReadLogFile(Utf8Path(file), book->log, resolver);
    if (!read) {
      outcome.problem = FromUtf8(read.error().message);
      return outcome;
    }
    outcome.again = outcome.again || read->changedWhileRead;
    book->reads.push_back(std::move(*read));
  }
  for (const std::string& adif : logged) AddAdif(book->log, adif, resolver);
  outcome.logged = logged.size();
  book->logged = logged.size();
  book->files = files.size();
  book->index.emplace(book->log, rule);
  outcome.book = std::move(book);
  return outcome;
}

// A whole read is done instead when there is no earlier book, the number of files differs, or the
// confirmation rule's mask changed. Otherwise the earlier log is copied and each file is read on
// from where its last read ended. Only the WSJT-X entries past before->logged are added: with
// before->logged 2 and five entries, indices 2 to 4 are added.
OperatorLog::Outcome OperatorLog::ReadAppended(std::shared_ptr<const Book> before,
                                               const std::vector<std::string>& files,
                                               ConfirmationRule rule, const CallResolver* resolver,
                                               const std::vector<std::string>& logged) {
  if (before == nullptr || before->reads.size() != files.size() ||
      before->rule.Mask() != rule.Mask()) {
    return ReadBook(files, rule, resolver, logged);
  }
  Outcome outcome;
  auto book = std::make_shared<Book>();
  book->log = before->log;
  book->rule = rule;
  book->files = files.size();
  for (const LogFileRead& earlier : before->reads) {
    Result<LogFileRead> read = ReadLogFileAppended(earlier, book->log, resolver);
    if (!read) {
      outcome.problem = FromUtf8(read.error().message);
      return outcome;
    }
    // A rewritten file makes the appended reads so far worthless: everything is read again whole.
    if (read->rewritten) return ReadBook(files, rule, resolver, logged);
    outcome.again = outcome.again || read->changedWhileRead;
    book->reads.push_back(std::move(*read));
  }
  for (std::size_t i = before->logged; i < logged.size(); ++i) {
    AddAdif(book->log, logged[i], resolver);
  }
  outcome.logged = logged.size();
  book->logged = logged.size();
  book->index.emplace(book->log, rule);
  outcome.book = std::move(book);
  return outcome;
}

// Only one read runs at a time. A request made during a read sets readAgain_ for ReadFinished to
// act on. QtConcurrent::run stores copies of its arguments, so the read works on the files list
// and logged_ as they are now, even if logged_ grows meanwhile.
void OperatorLog::Read() {
  if (reading_.isRunning()) {
    readAgain_ = true;
    return;
  }
  readAgain_ = false;
  // A log read before is gone on with from where each file's read ended.
  reading_.setFuture(QtConcurrent::run(&OperatorLog::ReadAppended,
                                       std::shared_ptr<const Book>(book_), settings_.files,
                                       settings_.confirmations, resolver_, logged_));
  // The signal is sent only while nothing has been read and nothing failed, so the state line can
  // say the log is being read.
  if (book_ == nullptr && problem_.isEmpty()) emit changed();  // "reading"
}

// problem_ is replaced by this read's outcome, which is empty on success. A failed read drops the
// old book, so statuses become unknown rather than answered from stale data.
void OperatorLog::ReadFinished() {
  Outcome outcome = reading_.result();
  problem_ = outcome.problem;
  if (outcome.book != nullptr) {
    // QSOs logged while the read ran are not in it yet.
    Book& book = *outcome.book;
    // Entries logged after the read took its copy are added here: with outcome.logged 3 and five
    // entries in logged_, indices 3 and 4 are added and the index is rebuilt.
    if (outcome.logged < logged_.size()) {
      for (std::size_t i = outcome.logged; i < logged_.size(); ++i) {
        AddAdif(book.log, logged_[i], resolver_);
      }
      book.logged = logged_.size();
      book.index.emplace(book.log, book.rule);
    }
    book_ = std::move(outcome.book);
  } else {
    book_.reset();
  }
  Watch();
  emit changed();
  // Going through the settle timer puts the next read kLogChangeSettleMs later rather than at
  // once.
  if (readAgain_ || outcome.again) settle_.start();
}

void OperatorLog::Watch() {
  // A file replaced (a logger that writes anew and renames) leaves the watch: watch it again.
  for (const std::string& file : settings_.files) {
    const QString path = FromUtf8(file);
    // Files that do not exist yet are skipped here; FolderChanged notices them when they appear.
    if (!files_.files().contains(path) && QFileInfo::exists(path)) files_.addPath(path);
  }
}

void OperatorLog::FolderChanged() {
  // A named file that has appeared (or been put in place by a rename) since it was watched.
  for (const std::string& file : settings_.files) {
    const QString path = FromUtf8(file);
    // One read covers every file, so the first file found is enough to start it; the Watch after
    // that read adds the file.
    if (!files_.files().contains(path) && QFileInfo::exists(path)) {
      settle_.start();
      return;
    }
  }
}

std::optional<NeedAnswer> OperatorLog::Need(const NeedTarget& target) const {
  if (book_ == nullptr || !book_->index) return std::nullopt;
  return book_->index->EntityNeed(target);
}

std::optional<EntityStanding> OperatorLog::Standing(int entity) const {
  if (book_ == nullptr || !book_->index) return std::nullopt;
  return book_->index->Standing(entity);
}

std::vector<EntityMark> OperatorLog::Marks(const CtyFile& cty) const {
  if (book_ == nullptr || !book_->index) return {};
  return EntityMarks(cty, *book_->index);
}

QString OperatorLog::State() const {
  if (settings_.files.empty()) return {};
  if (!problem_.isEmpty()) {
    return tr("The log cannot be read (%1): no station is marked as needed.").arg(problem_);
  }
  if (book_ == nullptr) return tr("Reading the log...");
  return tr("Log: %1 QSOs from %2 files.")
      .arg(static_cast<qulonglong>(book_->log.size()))
      .arg(static_cast<qulonglong>(book_->files));
}

// The text is always kept in logged_. Later reads add it again to a fresh log, and the count in
// book->logged keeps ReadAppended from adding it twice.
void OperatorLog::AddLogged(std::string_view adif) {
  logged_.emplace_back(adif);
  if (book_ == nullptr) return;  // the read under way, or the next, takes it
  // A new Book is built rather than the current one being changed, so a read holding the old book
  // through its shared pointer never sees it alter.
  auto book = std::make_shared<Book>();
  book->log = book_->log;
  book->rule = book_->rule;
  book->files = book_->files;
  book->reads = book_->reads;
  book->logged = book_->logged + 1;
  AddAdif(book->log, adif, resolver_);
  book->index.emplace(book->log, book->rule);
  book_ = std::move(book);
  emit changed();
}

}  // namespace bazvik
