// SPDX-License-Identifier: MIT
// What the Spots window's tests share: a settings folder and a data folder of their own (the
// bundled cty.dat in it, where the window looks first), WSJT-X on a free loopback port, WSJT-X
// datagrams written with Qt's own QDataStream as WSJT-X itself writes them, and waits bounded
// by kWaitMs with the event loop running.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDataStream>
#include <QHostAddress>
#include <QSignalSpy>
#include <QTest>
#include <QTime>
#include <QUdpSocket>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/home_location.h"
#include "live/live_settings.h"
#include "tests/core/settings_folder.h"
#include "tests/support/scratch_folder.h"
#include "tests/ui/event_loop_wait.h"

namespace bazvik {

// The home of the tests, London: 51.5 N, 0.1 W. Headings and distances from it, by the spherical
// initial-bearing and central-angle formulas (60 nautical miles to the degree), worked out apart
// from the program: to the centre of PM95 (35.5 N, 139 E) 32 degrees, 5931 miles; to the
// Falklands' centre in cty.dat (51.63 S, 58.72 W) 216 degrees, 7895 miles.
inline constexpr HomeLocation kLondon{51.5, 0.1};
inline constexpr int kHeadingToPm95 = 32;
inline constexpr int kDistanceToPm95 = 5931;
inline constexpr int kHeadingToFalklands = 216;
inline constexpr int kDistanceToFalklands = 7895;

// WSJT-X's message types, as its NetworkMessage.hpp numbers them.
inline constexpr quint32 kStatusType = 1;
inline constexpr quint32 kDecodeType = 2;

class SpotsTest : public SettingsFolderTest {
 protected:
  void SetUp() override {
    SettingsFolderTest::SetUp();
    std::filesystem::create_directories(dataHome_ / "bazvik");
    std::filesystem::copy_file(BAZVIK_CTY_DAT, dataHome_ / "bazvik" / "cty.dat");
    // WSJT-X on a port that was free a moment ago, not on 2237 where a real one may run.
    WsjtxSettings settings;
    settings.port = FreeUdpPort();
    ASSERT_TRUE(SaveWsjtxSettings(settings));
    wsjtxPort_ = settings.port;
  }

  static std::uint16_t FreeUdpPort() {
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
  }

  // A datagram's header: magic number, schema 3 (Qt 5.4's stream format), type and id.
  static QByteArray Datagram(quint32 type, const std::function<void(QDataStream&)>& body) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_4);
    out << quint32{0xadbccbda} << quint32{3} << type << QByteArray("WSJT-X");
    body(out);
    return bytes;
  }

  // A Status as WSJT-X 2.6 sends it, every field in order.
  static QByteArray Status(const QByteArray& dxCall, const QByteArray& dxGrid,
                           quint64 dialHz = 14074000) {
    return Datagram(kStatusType, [&](QDataStream& out) {
      out << dialHz << QByteArray("FT8") << dxCall << QByteArray("-12") << QByteArray("FT8") << true
          << false << true << quint32{1234} << quint32{1500} << QByteArray("G4ABC")
          << QByteArray("IO91") << dxGrid << false << QByteArray() << false << quint8{0}
          << quint32{0} << quint32{15} << QByteArray("Default") << QByteArray();
    });
  }

  // A Decode as WSJT-X 2.6 sends it.
  static QByteArray Decode(const QByteArray& message, qint32 snr = -7,
                           quint32 deltaFrequencyHz = 1200) {
    return Datagram(kDecodeType, [&](QDataStream& out) {
      out << true << QTime(12, 34, 15) << snr << 0.2 << deltaFrequencyHz << QByteArray("~")
          << message << false << false;
    });
  }

  void SendToWsjtxPort(const QByteArray& datagram) const {
    QUdpSocket sender;
    ASSERT_EQ(sender.writeDatagram(datagram, QHostAddress::LocalHost, wsjtxPort_), datagram.size());
  }

  const std::filesystem::path dataHome_ = root_ / "data";
  std::uint16_t wsjtxPort_ = 0;
  HomeLocation home_ = kLondon;

 private:
  ScopedEnvironmentVariable dataVariable_{"XDG_DATA_HOME", dataHome_.string()};
};

}  // namespace bazvik
