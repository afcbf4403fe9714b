// SPDX-License-Identifier: MIT
// The operator's log as the Spots window holds it: the ADIF files the settings name, read off the
// window's thread and again whenever one of them changes on disk (what a logger appends is read
// alone, a file rewritten whole again; a file missing at the start is read when it appears), with
// the QSOs WSJT-X logs while the window is open added at once; and the need status of a station
// heard against it. The live hub owns it. The files are never written.
#pragma once

#include <QFileSystemWatcher>
#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cty/call_resolver.h"
#include "log/entity_marks.h"
#include "log/log_settings.h"
#include "log/need_index.h"

namespace bazvik {

// How long a change of a log file settles before it is read again: a logger writes a record in
// several steps.
inline constexpr int kLogChangeSettleMs = 500;

class OperatorLog : public QObject {
  Q_OBJECT

 public:
  explicit OperatorLog(QObject* parent = nullptr);
  // Waits for a read still running: it uses the resolver.
  ~OperatorLog() override;

  // Reads the files of `settings` in the background and watches them. Calls without a DXCC field
  // resolve through `resolver` (may be null), which must outlive this object. Once.
  void Start(LogSettings settings, const CallResolver* resolver);

  // The answer for `target`; nullopt while there is no log to answer from: none named, not read
  // yet, or one that could not be read (which must never make a station "new").
  std::optional<NeedAnswer> Need(const NeedTarget& target) const;
  // How far an entity stands, and the marks of the entities of `cty`; nullopt and none likewise.
  std::optional<EntityStanding> Standing(int entity) const;
  std::vector<EntityMark> Marks(const CtyFile& cty) const;

  // What the window's state line says of the log: how many QSOs, that it is being read, or which
  // file cannot be read; empty when no log is named.
  QString State() const;
  // Whether the last read failed.
  bool Unreadable() const { return !problem_.isEmpty(); }

  // A QSO that WSJT-X logged, as ADIF text (a header is allowed); statuses change at once.
  void AddLogged(std::string_view adif);

 signals:
  // Statuses may have changed: a read finished, a QSO was logged, or the log became unreadable.
  void changed();

 private:
  struct Book;
  struct Outcome {
    std::shared_ptr<Book> book;
    QString problem;
    bool again = false;      // a file changed while it was read
    std::size_t logged = 0;  // QSOs of WSJT-X in it
  };

  static Outcome ReadBook(const std::vector<std::string>& files, ConfirmationRule rule,
                          const CallResolver* resolver, const std::vector<std::string>& logged);
  // `before` with what was appended to its files since, or the files read whole where one was
  // not only appended to.
  static Outcome ReadAppended(std::shared_ptr<const Book> before,
                              const std::vector<std::string>& files, ConfirmationRule rule,
                              const CallResolver* resolver, const std::vector<std::string>& logged);
  void Read();
  void ReadFinished();
  void Watch();
  void FolderChanged();

  LogSettings settings_;
  const CallResolver* resolver_ = nullptr;
  std::shared_ptr<Book> book_;       // the last log read, with the QSOs logged since
  std::vector<std::string> logged_;  // what WSJT-X logged since the start, as ADIF
  QString problem_;
  QFileSystemWatcher files_;
  QFileSystemWatcher folders_;  // the files' folders: a file made or put in place there
  QTimer settle_;
  QFutureWatcher<Outcome> reading_;
  bool readAgain_ = false;
};

}  // namespace bazvik
