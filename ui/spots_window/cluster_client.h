// SPDX-License-Identifier: MIT
// The spots window's DX-cluster client on Qt's event loop: one TCP connection, the login call
// sent once when the cluster asks for it (or after kLoginPromptWait), every line received handed
// on, and a new connection after a drop, each wait twice the one before, up to five minutes.
// It sends the login and the commands the user types, and nothing else: no byte received ever
// goes back. The live hub owns one.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>
#include <chrono>
#include <string>
#include <string_view>

#include "live/cluster_session.h"

namespace bazvik {

// The first wait before a new connection after a drop or a failed attempt; each further failure
// doubles it, up to kLongestReconnectDelay ("at most every 5 minutes").
inline constexpr std::chrono::milliseconds kFirstReconnectDelay{5000};
inline constexpr std::chrono::milliseconds kLongestReconnectDelay{300000};
// A connection that stayed up this long was a good one: the wait after its drop starts afresh
// at the first. A cluster that accepts and drops at once (a refused login) is not asked again
// faster than the back-off allows.
inline constexpr std::chrono::milliseconds kSteadyConnection{60000};

// What a test may replace (see HACKING.md, "Test seams").
struct ClusterClientSlots {
  std::chrono::milliseconds firstReconnectDelay = kFirstReconnectDelay;
};
ClusterClientSlots& TheClusterClientSlots();

// The wait before the `failures`-th attempt in a row (1 for the first after a drop): `first`
// doubled failures - 1 times, at most kLongestReconnectDelay.
std::chrono::milliseconds ReconnectDelay(std::chrono::milliseconds first, int failures);

class ClusterClient : public QObject {
  Q_OBJECT

 public:
  enum class Phase {
    kOff,           // not started, or stopped
    kConnecting,    // the connection is being made
    kConnected,     // connected (the login sent or about to be)
    kReconnecting,  // waiting for the next attempt
  };

  explicit ClusterClient(QObject* parent = nullptr);
  ~ClusterClient() override;

  // Ends what runs, then connects to `address` and logs in as `login`, which IsLoginCall must
  // accept (nothing is started otherwise; false).
  bool Start(const ClusterAddress& address, std::string_view login);
  // Ends the connection and every new attempt.
  void Stop();

  // Sends `command` and CR LF: a line the user typed. False, sending nothing, when not connected,
  // or when the command is empty or holds a control byte (it could hold a second line).
  bool SendCommand(std::string_view command);

  Phase CurrentPhase() const { return phase_; }
  // The state in words, for the window: "Connecting to HOST:PORT", "Connected to HOST:PORT as
  // CALL", "Reconnecting in N s: why", "Not connected".
  QString StateText() const;
  // Why the last connection ended or the last attempt failed; with the cluster's last line when
  // it closed the connection (its refusal, such as "Sorry, N0CALL is not a valid call").
  const QString& LastProblem() const { return problem_; }

 signals:
  // A line received, without its line end; at most kSpotLineMaxBytes (longer ones are dropped).
  void lineReceived(const QByteArray& line);
  void stateChanged();

 private:
  void Connect();
  void Connected();
  void ReadReceived();
  void Ended(const QString& why);
  // Sends the login when no prompt came in time.
  void LoginWaitEnded();
  // Writes the login line that ClusterLogin says is due (nothing when it is empty).
  void SendLogin(std::string_view line);
  void HandLine(std::string_view line);
  // Hands on what is left to read at the end of a connection.
  void TakeRest();
  void SetPhase(Phase phase);

  QTcpSocket* socket_;
  QTimer connectTimer_;    // bounds the attempt
  QTimer loginTimer_;      // sends the login when no prompt came
  QTimer reconnectTimer_;  // the next attempt
  QTimer countdownTimer_;  // refreshes "reconnecting in N s" each second
  ClusterAddress address_;
  std::string loginCall_;
  Phase phase_ = Phase::kOff;
  ClusterLogin login_{""};  // made afresh for each connection
  int failures_ = 0;        // attempts in a row that failed or dropped soon
  std::chrono::steady_clock::time_point connectedAt_;
  std::chrono::steady_clock::time_point nextAttemptAt_;
  QString problem_;
  QString lastLine_;  // the last line received that is not blank, as shown
};

}  // namespace bazvik
