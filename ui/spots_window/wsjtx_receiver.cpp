// SPDX-License-Identifier: MIT
#include "ui/spots_window/wsjtx_receiver.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <span>

namespace bazvik {

namespace {

// The network interface that holds `address`; an invalid one (the system's choice) when none
// does, as for 0.0.0.0.
QNetworkInterface InterfaceOf(const QHostAddress& address) {
  // Goes through every address of every interface and returns the first interface holding
  // `address`; TolerantConversion lets an IPv4 address match the same address written as
  // IPv4-mapped IPv6.
  for (const QNetworkInterface& candidate : QNetworkInterface::allInterfaces()) {
    for (const QNetworkAddressEntry& entry : candidate.addressEntries()) {
      if (entry.ip().isEqual(address, QHostAddress::TolerantConversion)) return candidate;
    }
  }
  // A default QNetworkInterface is invalid, so Listen joins the group without naming an interface.
  return {};
}

}  // namespace

// The socket is a child of the receiver and lives as long as it; each Listen rebinds this same
// socket.
WsjtxReceiver::WsjtxReceiver(QObject* parent) : QObject(parent), socket_(new QUdpSocket(this)) {
  connect(socket_, &QUdpSocket::readyRead, this, &WsjtxReceiver::ReadPending);
  state_ = tr("Not listening");
}

bool WsjtxReceiver::Listen(const WsjtxSettings& settings) {
  // Stop first, so that a second Listen never stacks a bind on the old one; abort also drops
  // datagrams still waiting.
  Stop();
  const QString addressText = QString::fromStdString(settings.address);
  const QHostAddress address(addressText);
  const QString where = address.protocol() == QAbstractSocket::IPv6Protocol
                            ? QStringLiteral("[%1]:%2").arg(addressText).arg(settings.port)
                            : QStringLiteral("%1:%2").arg(addressText).arg(settings.port);
  // A text that does not parse as an IP address, such as a host name, gives a null address, and
  // nothing is bound.
  if (address.isNull()) {
    Fail(tr("'%1' is not an IP address of this machine, such as 127.0.0.1").arg(addressText));
    return false;
  }
  if (settings.multicastGroup.empty()) {
    // Not shared: a bind beside another program's would leave one of the two without the
    // datagrams, so the port taken is said at once.
    if (!socket_->bind(address, settings.port, QAbstractSocket::DontShareAddress)) {
      if (socket_->error() == QAbstractSocket::AddressInUseError) {
        Fail(tr("UDP port %1 is taken: another program (a logger, a second listener) already "
                "listens on %2. To listen beside it, let WSJT-X send to a multicast group (its "
                "Reporting settings, UDP Server, such as %3) and set the same group here; or set "
                "another port here and in WSJT-X.")
                 .arg(settings.port)
                 .arg(where, QLatin1String(kSuggestedWsjtxGroup)));
      } else {
        Fail(tr("cannot listen on %1: %2").arg(where, socket_->errorString()));
      }
      return false;
    }
    // Set only after the bind has succeeded, so Port and IsListening never report a socket that
    // failed.
    listening_ = true;
    state_ = tr("Listening on %1").arg(where);
    emit stateChanged();
    return true;
  }

  const QString groupText = QString::fromStdString(settings.multicastGroup);
  const QHostAddress group(groupText);
  // The group must both parse and lie in the multicast range; a unicast address here is refused
  // before any bind.
  if (group.isNull() || !group.isMulticast()) {
    Fail(tr("'%1' is not a multicast group, such as %2")
             .arg(groupText, QLatin1String(kSuggestedWsjtxGroup)));
    return false;
  }
  // The port is bound on the wildcard of the group's own family; the configured address only
  // chooses, below, the interface to join on.
  const QHostAddress any = group.protocol() == QAbstractSocket::IPv6Protocol
                               ? QHostAddress(QHostAddress::AnyIPv6)
                               : QHostAddress(QHostAddress::AnyIPv4);
  // ShareAddress with ReuseAddressHint lets other listeners bind the same port, which is what
  // makes the multicast case work beside them.
  if (!socket_->bind(any, settings.port,
                     QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint)) {
    if (socket_->error() == QAbstractSocket::AddressInUseError) {
      Fail(tr("UDP port %1 is taken by a program that does not share it with other listeners. "
              "Close that program, or set another port here and in WSJT-X.")
               .arg(settings.port));
    } else {
      Fail(tr("cannot listen on port %1: %2").arg(settings.port).arg(socket_->errorString()));
    }
    return false;
  }
  const QNetworkInterface networkInterface = InterfaceOf(address);
  const bool joined = networkInterface.isValid()
                          ? socket_->joinMulticastGroup(group, networkInterface)
                          : socket_->joinMulticastGroup(group);
  if (!joined) {
    // Fail aborts the socket, so a bind that succeeded but could not join does not keep the port.
    Fail(tr("cannot join the multicast group %1 on %2: %3")
             .arg(groupText,
                  networkInterface.isValid() ? networkInterface.humanReadableName() : addressText,
                  socket_->errorString()));
    return false;
  }
  listening_ = true;
  state_ =
      tr("Listening in the multicast group %1, port %2, on %3")
          .arg(groupText)
          .arg(settings.port)
          .arg(networkInterface.isValid() ? networkInterface.humanReadableName() : addressText);
  emit stateChanged();
  return true;
}

// Emits no stateChanged and leaves StateText as it was.
void WsjtxReceiver::Stop() {
  socket_->abort();
  listening_ = false;
}

std::uint16_t WsjtxReceiver::Port() const {
  return listening_ ? socket_->localPort() : 0;
}

// Every failure path goes through here: the socket is released, listening ends, and the reason
// becomes StateText before observers hear of it.
void WsjtxReceiver::Fail(const QString& why) {
  socket_->abort();
  listening_ = false;
  state_ = why;
  emit stateChanged();
}

void WsjtxReceiver::ReadPending() {
  // Drains every waiting datagram in one readyRead, since a burst of decodes may arrive together.
  while (socket_->hasPendingDatagrams()) {
    const QNetworkDatagram datagram = socket_->receiveDatagram();
    const QByteArray bytes = datagram.data();
    const Result<WsjtxMessage> message =
        ReadWsjtxDatagram(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                    static_cast<std::size_t>(bytes.size())));
    // A datagram that does not read is only counted, and the rest are still handled.
    if (!message) {
      ++refused_;
      continue;
    }
    emit received(*message);
  }
}

}  // namespace bazvik
