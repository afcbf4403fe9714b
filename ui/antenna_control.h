// SPDX-License-Identifier: MIT
// The antenna rotator seen from the windows: turns and position readings sent to rotctld on a
// thread of Qt Concurrent's pool, so that the window keeps answering while a request waits for its
// time-out, and their answers handed back on the window's thread. The program has one, the main
// window's: its Turn Antenna, the map window and the Spots window turn through it and show the
// same state of the antenna from its signals (asked, turned, failed with the reason); the map
// window also watches the rotator's heading with it.
#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "core/result.h"
#include "station/rotctld_client.h"
#include "ui/window_timer.h"

namespace bazvik {

// How often a watched rotator is asked where it points while it answers, and the longest wait
// between two questions to one that does not: each failure doubles the wait up to that.
inline constexpr std::chrono::milliseconds kRotatorWatchPeriod{1000};
inline constexpr std::chrono::milliseconds kRotatorWatchLongestPeriod{30000};

// What a window's status line says of a turn: asked for, done, failed.
QString TurningText(double azimuth, const std::string& address);
QString TurnedText(double azimuth, const QString& address);
QString TurnFailedText(double azimuth, const QString& address, const QString& reason);

class AntennaControl : public QObject {
  Q_OBJECT

 public:
  // Where a watched rotator is asked; nothing while no rotator is set (then nobody is asked).
  using AddressSource = std::function<std::optional<std::string>()>;

  // Answers are delivered only while this object lives: made a child of a window, it drops what
  // comes after the window has gone.
  explicit AntennaControl(QObject* parent);
  // Stops every request on its way (they end at once, not at their time-out).
  ~AntennaControl() override;

  // Turns the rotator at `address` to `azimuth` degrees, and tells of it with turnAsked. One turn
  // at a time: a turn asked for while one is on its way waits for it, and a later one takes the
  // waiting one's place (turnReplaced), so the rotator ends at the heading asked for last.
  // Answers with turned or turnFailed, which carry the number given back here.
  quint64 Turn(double azimuth, const std::string& address);
  bool Turning() const { return turning_; }

  // The heading asked for last, while it is on its way or was reached; none after it failed.
  std::optional<double> WantedHeading() const { return wanted_; }
  // What the last turn came to (TurningText, TurnedText or TurnFailedText); empty before any.
  const QString& TurnState() const { return turnState_; }

  // Asks the rotator where it points, kRotatorWatchPeriod after each answer; after a failure the
  // wait doubles, up to kRotatorWatchLongestPeriod, and falls back to the period at the next
  // answer. The address is read from `source` before every question. Answers with headingRead,
  // with rotatorLost once when a rotator that answered (or that was never heard) fails, and with
  // rotatorBack when it answers again.
  void StartWatching(AddressSource source);
  void StopWatching();

  // Ends every request on its way at once; their answers are not delivered.
  void Cancel();

 signals:
  void turnAsked(double azimuth, const QString& address);
  void turned(double azimuth, const QString& address, quint64 turn);
  void turnFailed(double azimuth, const QString& address, const QString& reason, quint64 turn);
  // The turn that waited was never sent: a later one took its place.
  void turnReplaced(quint64 turn);
  void headingRead(double azimuth);
  // No rotator is set any more: the heading is unknown.
  void headingUnknown();
  void rotatorLost(const QString& address, const QString& reason);
  void rotatorBack(const QString& address);

 private:
  void StartTurn(double azimuth, const std::string& address, quint64 turn);
  void TurnAnswered(double azimuth, const std::string& address, quint64 turn,
                    const Result<void>& answer);
  void AskHeading();
  void HeadingAnswered(const std::string& address, const Result<RotatorPosition>& answer);

  std::stop_source cancel_;
  bool turning_ = false;
  struct Waiting {
    double azimuth;
    std::string address;
    quint64 turn;
  };
  std::optional<Waiting> waiting_;
  quint64 lastTurn_ = 0;  // numbers given out, counted from 1
  std::optional<double> wanted_;
  QString turnState_;

  AddressSource watchSource_;
  std::unique_ptr<WindowTimer> watchTimer_;  // the next question (TheWindowTimerSlots())
  bool reading_ = false;
  bool lost_ = false;  // the last question failed and was reported
  std::chrono::milliseconds watchWait_ = kRotatorWatchPeriod;
};

}  // namespace bazvik
