// SPDX-License-Identifier: MIT
// The spots window's WSJT-X listener on Qt's event loop: a UDP socket on WSJT-X's reporting
// address (or in a multicast group beside other listeners), each datagram read by
// ReadWsjtxDatagram and handed on. It never sends. When another program holds the port, its
// state says so and what to do about it. The live hub owns one.
#pragma once

#include <QObject>
#include <QString>
#include <QUdpSocket>
#include <cstdint>

#include "live/live_settings.h"
#include "live/wsjtx_datagram.h"

namespace bazvik {

// A multicast group suggested where the port must be shared: the one WSJT-X's users commonly
// set, in the block of local network control addresses, which routers never forward.
inline constexpr const char* kSuggestedWsjtxGroup = "224.0.0.73";

class WsjtxReceiver : public QObject {
  Q_OBJECT

 public:
  explicit WsjtxReceiver(QObject* parent = nullptr);

  // Ends what runs, then listens as `settings` say: on their address and port, or, with a
  // multicast group, on their port in that group (the port shared with other listeners). False
  // when it cannot; StateText then says why and what to do.
  bool Listen(const WsjtxSettings& settings);
  void Stop();

  bool IsListening() const { return listening_; }
  // The port listened on; 0 while not listening.
  std::uint16_t Port() const;
  // "Listening on 127.0.0.1:2237", or why not.
  const QString& StateText() const { return state_; }
  // Datagrams received that did not read as WSJT-X's.
  std::uint64_t Refused() const { return refused_; }

 signals:
  void received(const bazvik::WsjtxMessage& message);
  void stateChanged();

 private:
  void ReadPending();
  void Fail(const QString& why);

  QUdpSocket* socket_;
  bool listening_ = false;
  QString state_;
  std::uint64_t refused_ = 0;
};

}  // namespace bazvik
