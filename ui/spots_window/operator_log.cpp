// SPDX-License-Identifier: MIT
#include "ui/spots_window/operator_log.h"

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

OperatorLog::OperatorLog(QObject* parent) : QObject(parent) {
  settle_.setSingleShot(true);
  settle_.setInterval(kLogChangeSettleMs);
  connect(&settle_, &QTimer::timeout, this, &OperatorLog::Read);
  connect(&files_, &QFileSystemWatcher::fileChanged, this, [this] { settle_.start(); });
  connect(&reading_, &QFutureWatcherBase::finished, this, &OperatorLog::ReadFinished);
}

OperatorLog::~OperatorLog() {
  reading_.waitForFinished();
}

void OperatorLog::Start(LogSettings settings, const CallResolver* resolver) {
  settings_ = std::move(settings);
  resolver_ = resolver;
  if (settings_.files.empty()) return;
  Read();
}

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
  }
  for (const std::string& adif : logged) AddAdif(book->log, adif, resolver);
  outcome.logged = logged.size();
  book->files = files.size();
  book->index.emplace(book->log, rule);
  outcome.book = std::move(book);
  return outcome;
}

void OperatorLog::Read() {
  if (reading_.isRunning()) {
    readAgain_ = true;
    return;
  }
  readAgain_ = false;
  reading_.setFuture(QtConcurrent::run(&OperatorLog::ReadBook, settings_.files,
                                       settings_.confirmations, resolver_, logged_));
  if (book_ == nullptr && problem_.isEmpty()) emit changed();  // "reading"
}

void OperatorLog::ReadFinished() {
  Outcome outcome = reading_.result();
  problem_ = outcome.problem;
  if (outcome.book != nullptr) {
    // QSOs logged while the read ran are not in it yet.
    Book& book = *outcome.book;
    if (outcome.logged < logged_.size()) {
      for (std::size_t i = outcome.logged; i < logged_.size(); ++i) {
        AddAdif(book.log, logged_[i], resolver_);
      }
      book.index.emplace(book.log, book.rule);
    }
    book_ = std::move(outcome.book);
  } else {
    book_.reset();
  }
  Watch();
  emit changed();
  if (readAgain_ || outcome.again) settle_.start();
}

void OperatorLog::Watch() {
  // A file replaced (a logger that writes anew and renames) leaves the watch: watch it again.
  for (const std::string& file : settings_.files) {
    const QString path = FromUtf8(file);
    if (!files_.files().contains(path) && QFileInfo::exists(path)) files_.addPath(path);
  }
}

std::optional<NeedAnswer> OperatorLog::Need(const NeedTarget& target) const {
  if (book_ == nullptr || !book_->index) return std::nullopt;
  return book_->index->EntityNeed(target);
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

void OperatorLog::AddLogged(std::string_view adif) {
  logged_.emplace_back(adif);
  if (book_ == nullptr) return;  // the read under way, or the next, takes it
  auto book = std::make_shared<Book>();
  book->log = book_->log;
  book->rule = book_->rule;
  book->files = book_->files;
  AddAdif(book->log, adif, resolver_);
  book->index.emplace(book->log, book->rule);
  book_ = std::move(book);
  emit changed();
}

}  // namespace bazvik
