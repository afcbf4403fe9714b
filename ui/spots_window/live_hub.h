// SPDX-License-Identifier: MIT
// The live targets of the window program: WSJT-X listened to, the DX cluster's spots received,
// each spot and CQ decode annotated (cty.dat's entity, heading and distance from the home, the
// sun at the DX station) into the spot list. It says where the map should look and where the
// antenna should turn through two signals, which the program connects to its map window and
// its rotator: showTarget for a spot clicked and for WSJT-X's DX call when Follow WSJT-X is on,
// turnTo for a spot double-clicked and for WSJT-X's DX call when Turn with it is on; never for a
// DX call that cannot be a callsign (IsPlausibleCall), which is only shown. The Spots window
// shows it; it lives as long as that window.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/home_location.h"
#include "core/result.h"
#include "cty/call_resolver.h"
#include "live/live_settings.h"
#include "live/wsjtx_datagram.h"
#include "log/entity_marks.h"
#include "log/needed_heard.h"
#include "ui/spots_window/spot_entry.h"
#include "ui/spots_window/spot_list_model.h"

namespace bazvik {

class ClusterClient;
class OperatorLog;
class SpotListModel;
class WsjtxReceiver;

// How long new entries gather before the list takes them in one step: a flood of spots costs
// the view one update per interval rather than one per spot.
inline constexpr int kSpotListFlushIntervalMs = 100;

// Most entries waiting for the next step into the list: when one more comes, the oldest
// kSpotListCapacity of them go, since the list could not keep them anyway.
inline constexpr std::size_t kSpotQueueCapacity = 2 * kSpotListCapacity;

// What became of the entries the hub made of spots and decodes: each is waiting, was dropped
// from the queue, or went to the list (which counts what it dropped in turn).
struct SpotQueueCounts {
  std::uint64_t queued = 0;   // entries made, in all
  std::uint64_t dropped = 0;  // dropped from the queue before the list took them
  std::size_t waiting = 0;    // in the queue now
  std::size_t most = 0;       // the most the queue ever held
};

class LiveHub : public QObject {
  Q_OBJECT

 public:
  // `home` is read at each annotation; it must outlive the hub. After a change of it, HomeChanged
  // annotates the list afresh.
  explicit LiveHub(const HomeLocation& home, QObject* parent = nullptr);
  ~LiveHub() override;

  // Reads cty.dat (as bazvik-cli call finds it) and the settings, starts reading the log the
  // settings name in the background, listens to WSJT-X, and connects to the cluster when one is
  // set. Once.
  void Start();

  SpotListModel* List() const { return list_; }
  SpotQueueCounts QueueCounts() const;
  WsjtxReceiver* Wsjtx() const { return wsjtx_; }
  ClusterClient* Cluster() const { return cluster_; }
  // The operator's log the entries' need is answered from.
  OperatorLog* Log() const { return log_.get(); }
  // What the map shows of the log: the stations listed with a place and a need, the words for
  // a target's need (on the band it was last heard on; empty without a log), and the entities'
  // marks (none without a log or cty.dat).
  std::vector<HeardStation> Heard() const;
  std::string TargetNeed(std::string_view call) const;
  std::vector<EntityMark> EntityMarks() const;

  // Why spots go without entity, heading and distance (no cty.dat, or one that does not read);
  // empty when cty.dat was read.
  const QString& CtyProblem() const { return ctyProblem_; }
  // The station WSJT-X works now, "JA1XYZ PM95"; empty when none.
  const QString& WsjtxTarget() const { return wsjtxTarget_; }

  const WsjtxSettings& WsjtxSetup() const { return wsjtxSettings_; }
  const ClusterSettings& ClusterSetup() const { return clusterSettings_; }
  // Listen as `settings` say and keep them in the settings file. Fails, saying why, when they
  // could not be kept (they are in force nonetheless until the program ends).
  Result<void> ChangeWsjtx(const WsjtxSettings& settings);
  // Connect as `settings` say (or not, without an address) and keep them.
  Result<void> ChangeCluster(const ClusterSettings& settings);
  // Follow WSJT-X's station on the map, or turn the antenna toward it, or not; kept likewise.
  Result<void> SetFollow(bool follow);
  Result<void> SetTurnWithIt(bool turn);

  // Connects to the cluster that is set; false when none is (or its address or call does not
  // read). DisconnectCluster ends the connection and every attempt.
  bool ConnectCluster();
  void DisconnectCluster();
  // Sends a line the user typed to the cluster; false when it was not sent.
  bool SendClusterCommand(const QString& command);

  // Asks for the map's target of `entry`, and the antenna's heading of `entry` from the home in
  // force.
  void ShowTargetOf(const SpotEntry& entry);
  void TurnToward(const SpotEntry& entry);

  // The home location changed: heading, distance and the sun of every entry, listed or on its
  // way, are worked out again from it (the sun at the instant each arrived).
  void HomeChanged();

 signals:
  // The map's target: a callsign, placed by `locator` (the DX station's own) when it is not
  // empty, by its entity otherwise.
  void showTarget(const QString& call, const QString& locator);
  // The user chose a spot's station (a click, Space), after its showTarget: the map is wanted in
  // front. Follow WSJT-X sends showTarget alone, so that the map does not take the keyboard.
  void targetChosen();
  // The antenna's heading: whole degrees clockwise from true north, 0 to 360.
  void turnTo(int heading);
  // A line of the cluster that is no spot (its greeting, talk, announcements, answers to
  // commands), as it may be shown.
  void clusterText(const QString& line);
  // The WSJT-X state or its target changed.
  void wsjtxChanged();
  // The operator's log was read, read again, could not be read, or took a QSO from WSJT-X; the
  // entries' need is answered afresh.
  void logChanged();

 private:
  void LoadCty();
  void Received(const WsjtxMessage& message);
  void StatusReceived(const std::string& id, const WsjtxStatus& status);
  void DecodeReceived(const std::string& id, const WsjtxDecode& decode);
  void ClusterLine(const QByteArray& line);
  void LoggedAdifReceived(const std::string& id, const WsjtxLoggedAdif& logged);
  void QsoLoggedReceived(const std::string& id, const WsjtxQsoLogged& logged);
  // The need of `entry` against the log.
  std::optional<NeedAnswer> NeedOf(const SpotEntry& entry) const;
  void NeedsChanged();
  // Works out `entry`'s heading, distance and sun again from the home in force; an entry that
  // was never placed stays as it is.
  void Reannotate(SpotEntry& entry) const;
  void Queue(SpotEntry entry);
  void Flush();

  const HomeLocation& home_;
  SpotListModel* list_;
  WsjtxReceiver* wsjtx_;
  ClusterClient* cluster_;
  QTimer flushTimer_;
  std::optional<CallResolver> resolver_;
  QString ctyProblem_;
  WsjtxSettings wsjtxSettings_;
  ClusterSettings clusterSettings_;
  bool started_ = false;
  std::uint64_t sequence_ = 0;
  std::vector<SpotEntry> pending_;  // in order of arrival, not yet in the list
  std::uint64_t droppedPending_ = 0;
  std::size_t mostPending_ = 0;

  // What each WSJT-X instance (by its id) said last.
  struct Instance {
    std::uint64_t dialFrequencyHz = 0;
    std::string dxCall;
    std::string dxGrid;
  };
  std::map<std::string, Instance> instances_;
  QString wsjtxTarget_;
  // WSJT-X instances that send "Logged ADIF": their "QSO Logged" is not taken as well.
  std::map<std::string, bool> sendsAdif_;
  // Declared after the resolver, which its background read uses, so that it goes first.
  std::unique_ptr<OperatorLog> log_;
};

}  // namespace bazvik
