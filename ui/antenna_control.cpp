// SPDX-License-Identifier: MIT
#include "ui/antenna_control.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <utility>

#include "station/beam_heading.h"

namespace bazvik {

QString TurningText(double azimuth, const std::string& address) {
  return QStringLiteral("Turning the antenna to %1 degrees (rotator at %2)...")
      .arg(QString::fromStdString(AzimuthText(azimuth)), QString::fromStdString(address));
}

QString TurnedText(double azimuth, const QString& address) {
  return QStringLiteral("The rotator at %1 turns the antenna to %2 degrees.")
      .arg(address, QString::fromStdString(AzimuthText(azimuth)));
}

QString TurnFailedText(double azimuth, const QString& address, const QString& reason) {
  return QStringLiteral("The rotator at %1 did not turn the antenna to %2 degrees: %3.")
      .arg(address, QString::fromStdString(AzimuthText(azimuth)), reason);
}

AntennaControl::AntennaControl(QObject* parent)
    : QObject(parent), watchTimer_(MakeWindowTimer(this, [this] { AskHeading(); })) {}

AntennaControl::~AntennaControl() {
  cancel_.request_stop();
}

void AntennaControl::Cancel() {
  cancel_.request_stop();
  // Requests started from now on get a fresh source; the stopped ones end with "cancelled", and
  // the watchers below drop their answers with this object's destruction or deliver them.
  cancel_ = std::stop_source();
  waiting_.reset();
}

quint64 AntennaControl::Turn(double azimuth, const std::string& address) {
  const quint64 turn = ++lastTurn_;
  wanted_ = azimuth;
  turnState_ = TurningText(azimuth, address);
  emit turnAsked(azimuth, QString::fromStdString(address));
  if (turning_) {
    const std::optional<Waiting> replaced =
        std::exchange(waiting_, Waiting{azimuth, address, turn});
    if (replaced) emit turnReplaced(replaced->turn);
    return turn;
  }
  StartTurn(azimuth, address, turn);
  return turn;
}

void AntennaControl::StartTurn(double azimuth, const std::string& address, quint64 turn) {
  turning_ = true;
  // The watcher is a child of this object: when it goes first, the answer goes nowhere. The
  // request holds copies only and ends by the client's time-out or at once when cancelled.
  auto* watcher = new QFutureWatcher<Result<void>>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, azimuth, address, turn] {
    watcher->deleteLater();
    TurnAnswered(azimuth, address, turn, watcher->result());
  });
  watcher->setFuture(QtConcurrent::run([azimuth, address, cancel = cancel_.get_token()] {
    return RotctldClient(address).Turn(azimuth, cancel);
  }));
}

void AntennaControl::TurnAnswered(double azimuth, const std::string& address, quint64 turn,
                                  const Result<void>& answer) {
  turning_ = false;
  const QString where = QString::fromStdString(address);
  // A turn that waits is the one wanted now; what this one came to is said all the same.
  const bool latest = !waiting_;
  if (answer) {
    if (latest) turnState_ = TurnedText(azimuth, where);
    emit turned(azimuth, where, turn);
  } else {
    const QString reason = QString::fromStdString(answer.error().message);
    if (latest) {
      wanted_.reset();
      turnState_ = TurnFailedText(azimuth, where, reason);
    }
    emit turnFailed(azimuth, where, reason, turn);
  }
  if (std::optional<Waiting> next = std::exchange(waiting_, std::nullopt)) {
    StartTurn(next->azimuth, next->address, next->turn);
  }
}

void AntennaControl::StartWatching(AddressSource source) {
  watchSource_ = std::move(source);
  lost_ = false;
  watchWait_ = kRotatorWatchPeriod;
  if (!reading_) AskHeading();
}

void AntennaControl::StopWatching() {
  watchSource_ = nullptr;
  watchTimer_->Stop();
}

void AntennaControl::AskHeading() {
  if (!watchSource_) return;
  const std::optional<std::string> address = watchSource_();
  if (!address) {
    // Nobody to ask; look again a period later, in case an address is saved meanwhile.
    lost_ = false;
    emit headingUnknown();
    watchTimer_->Start(kRotatorWatchPeriod);
    return;
  }
  reading_ = true;
  auto* watcher = new QFutureWatcher<Result<RotatorPosition>>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, address = *address] {
    watcher->deleteLater();
    HeadingAnswered(address, watcher->result());
  });
  watcher->setFuture(QtConcurrent::run([address = *address, cancel = cancel_.get_token()] {
    return RotctldClient(address).ReadPosition(cancel);
  }));
}

void AntennaControl::HeadingAnswered(const std::string& address,
                                     const Result<RotatorPosition>& answer) {
  reading_ = false;
  if (!watchSource_) return;  // stopped meanwhile
  if (answer) {
    const bool back = std::exchange(lost_, false);
    watchWait_ = kRotatorWatchPeriod;
    emit headingRead(answer->azimuth);
    if (back) emit rotatorBack(QString::fromStdString(address));
  } else {
    if (!lost_) {
      lost_ = true;
      emit rotatorLost(QString::fromStdString(address),
                       QString::fromStdString(answer.error().message));
    }
    watchWait_ = std::min(watchWait_ * 2, kRotatorWatchLongestPeriod);
  }
  watchTimer_->Start(answer ? kRotatorWatchPeriod : watchWait_);
}

}  // namespace bazvik
