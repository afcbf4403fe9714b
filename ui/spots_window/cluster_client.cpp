// SPDX-License-Identifier: MIT
#include "ui/spots_window/cluster_client.h"

#include <algorithm>

#include "live/cluster_connection.h"
#include "live/dx_spot.h"

namespace bazvik {

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// This is the countdown timer's period. StateText rounds the remaining wait up to whole seconds at
// each tick.
constexpr milliseconds kCountdownStep{1000};  // "reconnecting in N s" counts whole seconds

QString Named(const ClusterAddress& address) {
  return QString::fromStdString(address.host) + QLatin1Char(':') + QString::number(address.port);
}

// Bytes below 0x20 and DEL count as control bytes, so a CR or LF that would end the line early is
// refused. Bytes of 0x80 and above pass, so UTF-8 text is allowed.
bool HoldsControlByte(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  });
}

}  // namespace

// The instance is a function-local static built on first use and shared by every client. A test
// changes firstReconnectDelay before the failures it wants to time.
ClusterClientSlots& TheClusterClientSlots() {
  static ClusterClientSlots instance;
  return instance;
}

// For example, a first wait of 5000 ms with failures 3 doubles twice, to 20000 ms. A failures
// value of 1 or less gives the first wait, and a first wait of 0 or less becomes 1 ms. The loop
// stops once the cap is reached, so a large failure count cannot keep doubling.
milliseconds ReconnectDelay(milliseconds first, int failures) {
  milliseconds delay = std::max(first, milliseconds{1});
  for (int i = 1; i < failures && delay < kLongestReconnectDelay; ++i) delay *= 2;
  return std::min(delay, kLongestReconnectDelay);
}

// The socket is parented to the client, so Qt deletes it with the client.
ClusterClient::ClusterClient(QObject* parent) : QObject(parent), socket_(new QTcpSocket(this)) {
  connectTimer_.setSingleShot(true);
  loginTimer_.setSingleShot(true);
  reconnectTimer_.setSingleShot(true);
  // The countdown timer is the only one left repeating; the other three are single-shot.
  countdownTimer_.setInterval(static_cast<int>(kCountdownStep.count()));
  connect(socket_, &QTcpSocket::connected, this, &ClusterClient::Connected);
  connect(socket_, &QTcpSocket::readyRead, this, &ClusterClient::ReadReceived);
  connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
    // A remote close also emits disconnected. Handling it there alone keeps Ended from running
    // twice and lets the cluster's last line be added to the reason.
    if (error == QAbstractSocket::RemoteHostClosedError) return;  // disconnected says it
    // The wording depends on the phase: a failure while connecting reads "cannot connect", and a
    // later one reads "the connection failed".
    Ended(phase_ == Phase::kConnecting
              ? tr("cannot connect to %1: %2").arg(Named(address_), socket_->errorString())
              : tr("the connection to %1 failed: %2").arg(Named(address_), socket_->errorString()));
  });
  connect(socket_, &QTcpSocket::disconnected, this, [this] {
    // Only a drop of an established connection is handled here. Once Stop, Ended or the destructor
    // has changed the phase, the disconnected signal that their abort may raise is ignored.
    if (phase_ != Phase::kConnected) return;
    // The remaining bytes are read first, so the cluster's last words reach HandLine and lastLine_
    // before the reason is built.
    TakeRest();
    // A refusal comes as the cluster's last words before it closes, at once.
    const bool early = steady_clock::now() - connectedAt_ < kSteadyConnection;
    QString why = tr("%1 closed the connection").arg(Named(address_));
    if (early && !lastLine_.isEmpty()) why += QStringLiteral(" (\"%1\")").arg(lastLine_);
    Ended(why);
  });
  connect(&connectTimer_, &QTimer::timeout, this, [this] {
    Ended(
        tr("no connection to %1 within %2 s")
            .arg(Named(address_))
            .arg(std::chrono::duration_cast<std::chrono::seconds>(kClusterConnectTimeout).count()));
  });
  connect(&loginTimer_, &QTimer::timeout, this, &ClusterClient::LoginWaitEnded);
  connect(&reconnectTimer_, &QTimer::timeout, this, &ClusterClient::Connect);
  connect(&countdownTimer_, &QTimer::timeout, this, &ClusterClient::stateChanged);
}

ClusterClient::~ClusterClient() {
  // The phase is set to kOff before the abort, so the handlers that check the phase ignore the
  // signals the abort may raise.
  phase_ = Phase::kOff;  // the socket's last signals find nothing to do
  socket_->abort();
}

bool ClusterClient::Start(const ClusterAddress& address, std::string_view login) {
  // Stop runs first, so even a refused login call ends the previous connection. The client then
  // stays off and returns false.
  Stop();
  if (!IsLoginCall(login)) return false;
  address_ = address;
  loginCall_ = std::string(login);
  // A new start begins the back-off afresh.
  failures_ = 0;
  problem_.clear();
  Connect();
  return true;
}

void ClusterClient::Stop() {
  const bool wasOn = phase_ != Phase::kOff;
  phase_ = Phase::kOff;
  connectTimer_.stop();
  loginTimer_.stop();
  reconnectTimer_.stop();
  countdownTimer_.stop();
  socket_->abort();
  // stateChanged is emitted only when the client was actually running, so stopping an idle client
  // stays silent.
  if (wasOn) emit stateChanged();
}

bool ClusterClient::SendCommand(std::string_view command) {
  // Before the login, a command would be taken for the call.
  if (phase_ != Phase::kConnected || !login_.Sent() || command.empty() ||
      HoldsControlByte(command)) {
    return false;
  }
  std::string line(command);
  line += kClusterLineEnd;
  // The result is true only when write accepted every byte of the line.
  return socket_->write(line.data(), static_cast<qint64>(line.size())) ==
         static_cast<qint64>(line.size());
}

QString ClusterClient::StateText() const {
  switch (phase_) {
    case Phase::kOff:
      return problem_.isEmpty() ? tr("Not connected") : tr("Not connected: %1").arg(problem_);
    case Phase::kConnecting:
      return tr("Connecting to %1").arg(Named(address_));
    case Phase::kConnected:
      return tr("Connected to %1 as %2").arg(Named(address_), QString::fromStdString(loginCall_));
    case Phase::kReconnecting: {
      // ceil rounds up: 4.2 s left shows as 5. A wait already past shows as 0.
      const auto left =
          std::chrono::ceil<std::chrono::seconds>(nextAttemptAt_ - steady_clock::now());
      return tr("Reconnecting in %1 s: %2").arg(std::max<qint64>(left.count(), 0)).arg(problem_);
    }
  }
  return {};
}

void ClusterClient::Connect() {
  // A fresh ClusterLogin for each connection makes the login go out again after every reconnect.
  login_ = ClusterLogin(loginCall_);
  lastLine_.clear();
  SetPhase(Phase::kConnecting);
  // If the connection is not made within kClusterConnectTimeout, the connect timer ends the
  // attempt through Ended.
  connectTimer_.start(static_cast<int>(kClusterConnectTimeout.count()));
  socket_->connectToHost(QString::fromStdString(address_.host), address_.port);
}

void ClusterClient::Connected() {
  // A connected signal that arrives in any other phase is ignored.
  if (phase_ != Phase::kConnecting) return;
  connectTimer_.stop();
  connectedAt_ = steady_clock::now();
  // If no prompt arrives within kLoginPromptWait, LoginWaitEnded sends the login anyway.
  loginTimer_.start(static_cast<int>(kLoginPromptWait.count()));
  SetPhase(Phase::kConnected);
}

void ClusterClient::ReadReceived() {
  if (phase_ != Phase::kConnected) return;
  const QByteArray bytes = socket_->readAll();
  // Receive hands each complete line to HandLine and returns the login text that is due now, if
  // any; an empty result sends nothing.
  const std::string_view due =
      login_.Receive(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                     [this](std::string_view line) { HandLine(line); });
  if (!due.empty()) SendLogin(due);
}

void ClusterClient::HandLine(std::string_view line) {
  const QString shown = QString::fromUtf8(ShownText(line)).trimmed();
  // Blank lines do not overwrite lastLine_, so the last real words survive until the close.
  if (!shown.isEmpty()) lastLine_ = shown;
  emit lineReceived(QByteArray(line.data(), static_cast<qsizetype>(line.size())));
}

void ClusterClient::TakeRest() {
  const QByteArray rest = socket_->readAll();
  // A last line without its line end is still a line the cluster sent.
  login_.End(std::string_view(rest.constData(), static_cast<std::size_t>(rest.size())),
             [this](std::string_view line) { HandLine(line); });
}

void ClusterClient::LoginWaitEnded() {
  if (phase_ == Phase::kConnected) SendLogin(login_.PromptWaitEnded());
}

void ClusterClient::SendLogin(std::string_view line) {
  if (line.empty()) return;
  // Stopping the wait timer here keeps the timer from sending the login a second time after a
  // prompt has already sent it.
  loginTimer_.stop();
  socket_->write(line.data(), static_cast<qint64>(line.size()));
}

void ClusterClient::Ended(const QString& why) {
  // Only a connecting or connected client is ended, so several signals for one failure lead to one
  // reconnect.
  if (phase_ != Phase::kConnecting && phase_ != Phase::kConnected) return;
  const bool wasSteady =
      phase_ == Phase::kConnected && steady_clock::now() - connectedAt_ >= kSteadyConnection;
  if (phase_ == Phase::kConnected) TakeRest();
  connectTimer_.stop();
  loginTimer_.stop();
  phase_ = Phase::kReconnecting;  // before the abort, whose signals then find nothing to do
  socket_->abort();
  problem_ = why;
  // A steady connection resets the count to 1, so the next wait is the first delay again;
  // otherwise each failure adds one. For example, three quick failures wait 5, 10 and 20 s.
  failures_ = wasSteady ? 1 : failures_ + 1;
  const milliseconds delay = ReconnectDelay(TheClusterClientSlots().firstReconnectDelay, failures_);
  nextAttemptAt_ = steady_clock::now() + delay;
  reconnectTimer_.start(static_cast<int>(delay.count()));
  // The countdown emits stateChanged each second, so the window's "Reconnecting in N s" counts
  // down.
  countdownTimer_.start();
  emit stateChanged();
}

void ClusterClient::SetPhase(Phase phase) {
  phase_ = phase;
  // The countdown runs only while reconnecting; every other phase stops it.
  if (phase != Phase::kReconnecting) countdownTimer_.stop();
  emit stateChanged();
}

}  // namespace bazvik
