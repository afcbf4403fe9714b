// SPDX-License-Identifier: MIT
#include "ui/spots_window/live_hub.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <type_traits>
#include <variant>

#include "core/ascii_text.h"
#include "core/maidenhead_locator.h"
#include "datafolder/cty_loading.h"
#include "datafolder/cty_places.h"
#include "live/amateur_band.h"
#include "live/cluster_session.h"
#include "live/decoded_message.h"
#include "live/dx_spot.h"
#include "live/spot_annotation.h"
#include "log/dxcc_tables.h"
#include "log/heard_target.h"
#include "log/log_settings.h"
#include "ui/spots_window/cluster_client.h"
#include "ui/spots_window/operator_log.h"
#include "ui/spots_window/spot_list_model.h"
#include "ui/spots_window/wsjtx_receiver.h"

namespace bazvik {

namespace {

// WSJT-X instances remembered at once (their dial frequency and DX call): a station runs one or
// two; datagrams naming more do not make the memory grow.
constexpr std::size_t kMostWsjtxInstances = 16;
// The dial frequency plus the decode's offset, both in Hz, is divided by this to give kHz.
constexpr double kHzPerKHz = 1000;
// Characters of a DX call shown before it is cut short: WSJT-X takes whatever is typed.
constexpr qsizetype kLongestShownCall = 32;
// Bytes of a decoded message kept as a row's comment: WSJT-X's messages are a few dozen, and a
// datagram may hold 64 KiB, which 2,000 rows would keep.
constexpr std::size_t kLongestShownMessage = 256;

// The length is passed explicitly, so a view without a terminator is converted exactly as far as
// it reaches.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "12:34" of a spot's "1234".
QString SpotTime(const std::string& hhmm) {
  // Only a text of exactly four characters gets a colon: "1234" becomes "12:34", while "123" is
  // shown as it stands.
  const QString text = FromUtf8(hhmm);
  return text.size() == 4 ? text.left(2) + QLatin1Char(':') + text.mid(2) : text;
}

void Annotate(SpotEntry& entry, const SpotAnnotation& annotation) {
  // The entity fields and the log's entity target are set only when the call resolved to an
  // entity. The position fields are handled separately below.
  if (annotation.answer.entity != nullptr) {
    entry.entity = FromUtf8(annotation.answer.entity->name);
    entry.cqZone = annotation.answer.cqZone();
    entry.needTarget.entity = TheDxccTables().CodeOfCtyEntity(*annotation.answer.entity);
    entry.needTarget.cqZone = entry.cqZone;
  }
  // Without a position, heading, distance, place and sun keep whatever they held before.
  if (annotation.position == DxPosition::kNone) return;
  entry.heading = annotation.paths.shortPath.heading;
  entry.distance = annotation.paths.shortPath.distance;
  entry.placedByLocator = annotation.position == DxPosition::kLocator;
  entry.place = annotation.place;
  // The sun text is set only when the annotation has one. This is why Reannotate clears the sun
  // text first.
  if (annotation.sun) entry.sun = FromUtf8(SunStateText(*annotation.sun));
}

// What the log is asked about an entry besides its entity: its call, its band and the mode
// group it was heard in.
void Aim(SpotEntry& entry, std::string_view call, ModeGroup group) {
  // The call is upper-cased, so the log lookup does not depend on how the call was typed.
  entry.needTarget.call = UpperCased(call);
  // A frequency of 0 leaves the band unset, for example a WSJT-X decode whose instance sent no
  // dial frequency.
  if (entry.frequencyKHz > 0) {
    entry.needTarget.band = TheDxccTables().BandOfFrequency(entry.frequencyKHz);
  }
  entry.needTarget.group = group;
}

// A DX call as it may be shown: no control bytes, and a call too long for one cut short.
QString ShownCall(std::string_view call) {
  const QString shown = FromUtf8(ShownText(call));
  // The length counts UTF-16 units. For example, a 40-unit call shows its first 32 followed by an
  // ellipsis, while a call of 32 or fewer is shown whole.
  if (shown.size() <= kLongestShownCall) return shown;
  return shown.left(kLongestShownCall) + QChar(0x2026);  // an ellipsis
}

// The time is the system clock cut down to whole seconds; it stamps entry.arrived and WSJT-X
// status annotations.
std::chrono::sys_seconds Now() {
  return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

}  // namespace

// The list, the WSJT-X receiver and the cluster client are QObject children deleted with the hub;
// the operator log is held by the unique_ptr.
LiveHub::LiveHub(const HomeLocation& home, QObject* parent)
    : QObject(parent),
      home_(home),
      list_(new SpotListModel(this)),
      wsjtx_(new WsjtxReceiver(this)),
      cluster_(new ClusterClient(this)),
      log_(std::make_unique<OperatorLog>()) {
  // The flush timer is single-shot. The first queued entry starts it, and every entry queued
  // within kSpotListFlushIntervalMs after that joins one Add.
  flushTimer_.setSingleShot(true);
  flushTimer_.setInterval(kSpotListFlushIntervalMs);
  connect(&flushTimer_, &QTimer::timeout, this, &LiveHub::Flush);
  connect(wsjtx_, &WsjtxReceiver::received, this, &LiveHub::Received);
  connect(wsjtx_, &WsjtxReceiver::stateChanged, this, &LiveHub::wsjtxChanged);
  connect(cluster_, &ClusterClient::lineReceived, this, &LiveHub::ClusterLine);
  connect(log_.get(), &OperatorLog::changed, this, &LiveHub::NeedsChanged);
}

LiveHub::~LiveHub() = default;

void LiveHub::Start() {
  // Start works only once; every later call returns at once.
  if (started_) return;
  started_ = true;
  // cty.dat is loaded before the log starts, because the log is given the resolver, or null when
  // loading failed.
  LoadCty();
  log_->Start(LoadLogSettings(), resolver_ ? &*resolver_ : nullptr);
  wsjtxSettings_ = LoadWsjtxSettings();
  clusterSettings_ = LoadClusterSettings();
  wsjtx_->Listen(wsjtxSettings_);
  // The cluster connects only when the saved address parses and the login is a call.
  ConnectCluster();
}

void LiveHub::LoadCty() {
  namespace fs = std::filesystem;
  Result<LoadedCty> loaded = ReadNewestCty(DefaultCtyFiles());
  const QString noAnnotation = tr("Spots are listed without entity, heading and distance.");
  // Two kinds of failure are told apart: when no file was found, the reason lists every place
  // tried; any other error gives its own message. In both cases resolver_ stays empty, and spots
  // are listed without entity, heading or distance.
  if (!loaded && FoundNoCty(loaded.error())) {
    QString tried;
    for (const fs::path& place : DefaultCtyFiles()) {
      tried += (tried.isEmpty() ? QString() : QStringLiteral(", ")) +
               QString::fromStdString(place.string());
    }
    ctyProblem_ = tr("No cty.dat found (tried %1; bazvik-cli update-cty fetches one). %2")
                      .arg(tried, noAnnotation);
    return;
  }
  if (!loaded) {
    ctyProblem_ = FromUtf8(loaded.error().message) + QStringLiteral(". ") + noAnnotation;
    return;
  }
  resolver_.emplace(std::move(loaded->content));
}

Result<void> LiveHub::ChangeWsjtx(const WsjtxSettings& settings) {
  wsjtxSettings_ = settings;
  // The receiver listens with the new settings before they are saved, so a failed save still
  // leaves them in force for this run.
  wsjtx_->Listen(wsjtxSettings_);
  return SaveWsjtxSettings(wsjtxSettings_);
}

Result<void> LiveHub::ChangeCluster(const ClusterSettings& settings) {
  clusterSettings_ = settings;
  // Start stops any earlier connection itself. When the new address or login is unusable, Stop
  // ends the connection that was running, so the cluster is off after this call.
  if (!ConnectCluster()) DisconnectCluster();
  return SaveClusterSettings(clusterSettings_);
}

Result<void> LiveHub::SetFollow(bool follow) {
  // An unchanged value writes nothing to the settings file.
  if (follow == wsjtxSettings_.follow) return Done();
  wsjtxSettings_.follow = follow;
  return SaveWsjtxSettings(wsjtxSettings_);
}

Result<void> LiveHub::SetTurnWithIt(bool turn) {
  if (turn == wsjtxSettings_.turnWithIt) return Done();
  wsjtxSettings_.turnWithIt = turn;
  return SaveWsjtxSettings(wsjtxSettings_);
}

bool LiveHub::ConnectCluster() {
  const std::optional<ClusterAddress> address = ParseClusterAddress(clusterSettings_.address);
  if (!address || !IsLoginCall(clusterSettings_.login)) return false;
  return cluster_->Start(*address, clusterSettings_.login);
}

void LiveHub::DisconnectCluster() {
  cluster_->Stop();
}

bool LiveHub::SendClusterCommand(const QString& command) {
  // The command is trimmed and turned into UTF-8. A command of only spaces becomes empty, and
  // SendCommand refuses it.
  const QByteArray bytes = command.trimmed().toUtf8();
  return cluster_->SendCommand(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void LiveHub::ShowTargetOf(const SpotEntry& entry) {
  // An entry without a DX call emits neither signal.
  if (entry.dxCall.isEmpty()) return;
  emit showTarget(entry.dxCall, entry.dxLocator);
  emit targetChosen();
}

void LiveHub::TurnToward(const SpotEntry& entry) {
  // A copy is re-annotated against the current home, so the heading is fresh even when the row is
  // older; the row itself is not changed.
  SpotEntry current = entry;
  Reannotate(current);
  if (current.heading) emit turnTo(*current.heading);
}

void LiveHub::HomeChanged() {
  // Both the queued entries and the rows already shown are recomputed.
  for (SpotEntry& entry : pending_) Reannotate(entry);
  list_->ChangeEach([this](SpotEntry& entry) { Reannotate(entry); });
}

void LiveHub::Reannotate(SpotEntry& entry) const {
  // Only the home enters heading, distance and sun; where nothing was placed, nothing changes.
  if (!resolver_ || !entry.heading) return;
  const QByteArray call = entry.dxCall.toUtf8();
  const QByteArray locator = entry.dxLocator.toUtf8();
  const SpotAnnotator annotator(*resolver_, home_);
  // The sun text is cleared first, because Annotate only sets it when the new annotation has one.
  entry.sun.clear();
  Annotate(entry,
           annotator.Annotate(
               std::string_view(call.constData(), static_cast<std::size_t>(call.size())),
               std::string_view(locator.constData(), static_cast<std::size_t>(locator.size())),
               entry.arrived));
}

void LiveHub::Received(const WsjtxMessage& message) {
  std::visit(
      [&](const auto& payload) {
        using Payload = std::decay_t<decltype(payload)>;
        if constexpr (std::is_same_v<Payload, WsjtxStatus>) {
          StatusReceived(message.id, payload);
        } else if constexpr (std::is_same_v<Payload, WsjtxDecode>) {
          DecodeReceived(message.id, payload);
        } else if constexpr (std::is_same_v<Payload, WsjtxLoggedAdif>) {
          LoggedAdifReceived(message.id, payload);
        } else if constexpr (std::is_same_v<Payload, WsjtxQsoLogged>) {
          QsoLoggedReceived(message.id, payload);
        } else if constexpr (std::is_same_v<Payload, WsjtxClose>) {
          // A Close forgets the instance's dial frequency and target; its entry in sendsAdif_
          // stays.
          instances_.erase(message.id);
        }
      },
      message.payload);
}

void LiveHub::StatusReceived(const std::string& id, const WsjtxStatus& status) {
  // The memory is bounded. When 16 instances are already known and a new id arrives, the first
  // entry in the container's order is dropped.
  if (!instances_.contains(id) && instances_.size() >= kMostWsjtxInstances) {
    instances_.erase(instances_.begin());
  }
  Instance& instance = instances_[id];
  // The dial frequency is updated on every status, even when the DX target has not changed.
  instance.dialFrequencyHz = status.dialFrequencyHz;
  // An unchanged target emits nothing, so repeated statuses neither show the target again nor turn
  // again.
  if (status.dxCall == instance.dxCall && status.dxGrid == instance.dxGrid) return;
  instance.dxCall = status.dxCall;
  instance.dxGrid = status.dxGrid;
  // An empty DX call clears the target text.
  if (status.dxCall.empty()) {
    wsjtxTarget_.clear();
    emit wsjtxChanged();
    return;
  }
  // A call that cannot be a callsign is shown, and never looked up, placed or turned to. The grid
  // places the station only when it reads as a locator.
  const bool plausible = IsPlausibleCall(status.dxCall);
  const QString call = ShownCall(status.dxCall);
  const QString locator =
      plausible && IsLocator(status.dxGrid) ? FromUtf8(UpperCased(status.dxGrid)) : QString();
  wsjtxTarget_ = locator.isEmpty() ? call : call + QLatin1Char(' ') + locator;
  emit wsjtxChanged();
  if (!plausible) return;
  if (wsjtxSettings_.follow) emit showTarget(call, locator);
  // Turning needs the cty resolver. The status is annotated at the current time.
  if (wsjtxSettings_.turnWithIt && resolver_) {
    const SpotAnnotator annotator(*resolver_, home_);
    const std::optional<SpotAnnotation> annotation = annotator.Annotate(status, Now());
    if (annotation && annotation->position != DxPosition::kNone) {
      emit turnTo(annotation->paths.shortPath.heading);
    }
  }
}

void LiveHub::DecodeReceived(const std::string& id, const WsjtxDecode& decode) {
  // Only messages calling CQ become spots; every other decode is dropped.
  if (!CallsCq(decode.message)) return;
  const std::optional<DecodedSender> sender = SenderOfDecodedMessage(decode.message);
  if (!sender) return;
  SpotEntry entry;
  entry.source = SpotSource::kWsjtx;
  entry.time = FromUtf8(DecodeTimeText(decode.timeMs));
  if (const auto instance = instances_.find(id);
      instance != instances_.end() && instance->second.dialFrequencyHz > 0) {
    entry.frequencyKHz =
        static_cast<double>(instance->second.dialFrequencyHz + decode.deltaFrequencyHz) / kHzPerKHz;
    entry.frequency = QString::number(entry.frequencyKHz, 'f', 1);
    entry.band = FromUtf8(BandOfFrequency(entry.frequencyKHz));
  }
  entry.dxCall = FromUtf8(sender->call);
  entry.dxLocator = FromUtf8(sender->locator);  // upper-cased already
  entry.spotterOrSnr = tr("%1 dB").arg(decode.snrDb);
  // Every mode WSJT-X decodes is a data mode.
  Aim(entry, sender->call, ModeGroup::kData);
  // The message is cut to 256 bytes before its control bytes are removed.
  entry.comment =
      FromUtf8(ShownText(std::string_view(decode.message).substr(0, kLongestShownMessage)));
  entry.arrived = Now();
  if (resolver_) {
    const SpotAnnotator annotator(*resolver_, home_);
    Annotate(entry, annotator.Annotate(sender->call, sender->locator, entry.arrived));
  }
  Queue(std::move(entry));
}

void LiveHub::ClusterLine(const QByteArray& line) {
  const std::string_view text(line.constData(), static_cast<std::size_t>(line.size()));
  const std::optional<DxSpot> spot = ReadSpotLine(text);
  // A line that does not read as a spot goes to the window as cluster text unless it is blank; no
  // entry is made for it.
  if (!spot) {
    const QString shown = FromUtf8(ShownText(text));
    if (!shown.trimmed().isEmpty()) emit clusterText(shown);
    return;
  }
  SpotEntry entry;
  entry.source = SpotSource::kCluster;
  entry.time = SpotTime(spot->time);
  entry.frequencyKHz = spot->frequencyKHz;
  entry.frequency = FromUtf8(spot->frequency);
  entry.band = FromUtf8(spot->band);
  entry.dxCall = FromUtf8(spot->dxCall);
  entry.spotterOrSnr = FromUtf8(spot->spotter);
  entry.comment = FromUtf8(spot->comment);
  // The mode group for the log lookup is taken from the spot's comment.
  Aim(entry, spot->dxCall, GroupOfComment(spot->comment));
  entry.arrived = Now();
  if (resolver_) {
    const SpotAnnotator annotator(*resolver_, home_);
    Annotate(entry, annotator.Annotate(*spot, entry.arrived));
  }
  Queue(std::move(entry));
}

void LiveHub::LoggedAdifReceived(const std::string& id, const WsjtxLoggedAdif& logged) {
  // The same 16-instance bound as for instances_ keeps this memory from growing.
  if (!sendsAdif_.contains(id) && sendsAdif_.size() >= kMostWsjtxInstances) {
    sendsAdif_.erase(sendsAdif_.begin());
  }
  sendsAdif_[id] = true;
  log_->AddLogged(logged.adif);
}

void LiveHub::QsoLoggedReceived(const std::string& id, const WsjtxQsoLogged& logged) {
  // The same QSO comes as Logged ADIF too from a sender that sends it.
  if (sendsAdif_.contains(id)) return;
  const std::string adif = WsjtxQsoAdif(logged);
  // A conversion that gives no ADIF adds nothing to the log.
  if (!adif.empty()) log_->AddLogged(adif);
}

std::optional<NeedAnswer> LiveHub::NeedOf(const SpotEntry& entry) const {
  return log_->Need(entry.needTarget);
}

std::vector<HeardStation> LiveHub::Heard() const {
  std::vector<HeardStation> heard;
  for (int row = 0; row < list_->rowCount(); ++row) {
    const SpotEntry& entry = list_->Entry(row);
    // Only entries that have both a place and a need answer are listed.
    if (!entry.place || !entry.need) continue;
    heard.push_back({entry.dxCall.toStdString(), *entry.place, entry.arrived, entry.need->status});
  }
  return heard;
}

std::string LiveHub::TargetNeed(std::string_view call) const {
  if (!resolver_) return {};
  // The station as it was last heard, on its band and in its mode; else its call alone.
  const QString wanted = FromUtf8(call).toUpper();
  for (int row = 0; row < list_->rowCount(); ++row) {
    const SpotEntry& entry = list_->Entry(row);
    // The first row in the list's order whose call matches, ignoring case, and that has a need
    // answer is the one used.
    if (entry.dxCall.toUpper() != wanted || !entry.need) continue;
    const std::optional<EntityStanding> standing = log_->Standing(entry.needTarget.entity);
    // When the entity has no standing, the result is empty, and the lookup by call alone below is
    // not tried.
    if (!standing) return {};
    return TargetNeedText(entry.needTarget, *entry.need, *standing);
  }
  // Band 0 and an unknown mode group ask about the call and its entity alone.
  const NeedTarget target = HeardTarget(call, resolver_->Resolve(call), 0, ModeGroup::kUnknown);
  const std::optional<NeedAnswer> answer = log_->Need(target);
  const std::optional<EntityStanding> standing = log_->Standing(target.entity);
  if (!answer || !standing) return {};
  return TargetNeedText(target, *answer, *standing);
}

std::vector<EntityMark> LiveHub::EntityMarks() const {
  if (!resolver_) return {};
  return log_->Marks(resolver_->file());
}

void LiveHub::NeedsChanged() {
  // Queued entries are updated too, so they are flushed with the current needs.
  for (SpotEntry& entry : pending_) entry.need = NeedOf(entry);
  list_->SetNeeds([this](const SpotEntry& entry) { return NeedOf(entry); });
  emit logChanged();
}

void LiveHub::Queue(SpotEntry entry) {
  // Sequence numbers rise by one for each queued entry, starting at 1.
  entry.sequence = ++sequence_;
  entry.need = NeedOf(entry);
  // Entries the list could not keep anyway go before they pile up.
  if (pending_.size() == kSpotQueueCapacity) {
    pending_.erase(pending_.begin(),
                   pending_.begin() + static_cast<std::ptrdiff_t>(kSpotListCapacity));
    droppedPending_ += kSpotListCapacity;
  }
  pending_.push_back(std::move(entry));
  // mostPending_ is the highest number of entries ever waiting at once, reported by QueueCounts.
  mostPending_ = std::max(mostPending_, pending_.size());
  // A running timer is not restarted, so the flush comes one interval after the first entry of a
  // batch, not after the last.
  if (!flushTimer_.isActive()) flushTimer_.start();
}

SpotQueueCounts LiveHub::QueueCounts() const {
  return {sequence_, droppedPending_, pending_.size(), mostPending_};
}

void LiveHub::Flush() {
  // exchange leaves pending_ empty and hands the whole batch to the list in a single call.
  list_->Add(std::exchange(pending_, {}));
}

}  // namespace bazvik
