// SPDX-License-Identifier: MIT
// Reading the land outline file, and the spherical point-in-land test.
#include "map/land_outline.h"

#include <QFile>
#include <QString>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "core/exit_status.h"

namespace bazvik {

namespace {

constexpr std::string_view kMagic = "BZVKLAND";
constexpr std::uint32_t kFormatVersion = 1;
constexpr double kDegreesPerUnit = 1e-5;           // the file's coordinate unit
constexpr std::int32_t kDateLineUnits = 18000000;  // 180 degrees in the file's units

// Two places known to be far out at sea, from which the even-odd count starts: the Pacific's
// pole of inaccessibility and a point of the South Atlantic, far apart so that one of them is
// always less than 120 degrees from the place asked about.
constexpr GeoPoint kPacificSea{-48.88, 123.39};
constexpr GeoPoint kAtlanticSea{-20.0, 15.0};

class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}
  bool ReadU32(std::uint32_t& value) {
    if (bytes_.size() - at_ < 4) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + at_);
    value = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
            static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    at_ += 4;
    return true;
  }
  bool ReadI32(std::int32_t& value) {
    std::uint32_t raw = 0;
    if (!ReadU32(raw)) return false;
    std::memcpy(&value, &raw, sizeof value);
    return true;
  }
  std::size_t left() const { return bytes_.size() - at_; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// Whether the great-circle arcs ab and cd (each shorter than half a turn) cross.
bool ArcsCross(SphereVector a, SphereVector b, SphereVector c, SphereVector d) {
  const SphereVector n1 = Cross(a, b);
  const SphereVector n2 = Cross(c, d);
  const double sc = Dot(n1, c);
  const double sd = Dot(n1, d);
  if ((sc > 0) == (sd > 0)) return false;
  const double sa = Dot(n2, a);
  const double sb = Dot(n2, b);
  if ((sa > 0) == (sb > 0)) return false;
  // Both circles separate the other arc's ends; the arcs cross if their crossing of the circles
  // lies on the same side of the sphere for both.
  const SphereVector crossing = Cross(n1, n2);
  return (Dot(crossing, a + b) > 0) == (Dot(crossing, c + d) > 0);
}

}  // namespace

Result<LandOutline> ReadLandOutline(std::string_view bytes) {
  const auto refused = [](const std::string& why) {
    return Error{"the land outline " + why, 0, 0, kExitDataError};
  };
  if (bytes.substr(0, kMagic.size()) != kMagic) return refused("does not begin with BZVKLAND");
  ByteReader reader(bytes.substr(kMagic.size()));
  std::uint32_t version = 0;
  std::uint32_t ringCount = 0;
  if (!reader.ReadU32(version) || !reader.ReadU32(ringCount)) return refused("is cut short");
  if (version != kFormatVersion) return refused("has format version " + std::to_string(version));
  LandOutline land;
  land.rings.reserve(ringCount);
  for (std::uint32_t r = 0; r < ringCount; ++r) {
    std::uint32_t pointCount = 0;
    if (!reader.ReadU32(pointCount)) return refused("is cut short");
    if (pointCount > reader.left() / 8) return refused("is cut short");
    SphereRing ring;
    ring.points.reserve(pointCount);
    ring.drawn.reserve(pointCount);
    std::vector<std::int32_t> longitudes(pointCount);
    for (std::uint32_t i = 0; i < pointCount; ++i) {
      std::int32_t latitude = 0;
      std::int32_t longitude = 0;
      if (!reader.ReadI32(latitude) || !reader.ReadI32(longitude)) return refused("is cut short");
      longitudes[i] = longitude;
      ring.points.push_back(VectorOf({latitude * kDegreesPerUnit, longitude * kDegreesPerUnit}));
    }
    for (std::uint32_t i = 0; i < pointCount; ++i) {
      const std::int32_t from = longitudes[i];
      const std::int32_t to = longitudes[(i + 1) % pointCount];
      const bool cut = (from == kDateLineUnits || from == -kDateLineUnits) &&
                       (to == kDateLineUnits || to == -kDateLineUnits);
      ring.drawn.push_back(cut ? 0 : 1);
    }
    land.pointCount += pointCount;
    land.rings.push_back(std::move(ring));
  }
  return land;
}

Result<const LandOutline*> BundledLandOutline(LandDetail detail) {
  static std::once_flag once[2];
  static Result<LandOutline> outlines[2] = {Error{"not read"}, Error{"not read"}};
  const int index = detail == LandDetail::kMedium ? 0 : 1;
  std::call_once(once[index], [&] {
    const char* name =
        detail == LandDetail::kMedium ? ":/bazvik/map/land-50m.bin" : ":/bazvik/map/land-110m.bin";
    QFile file(QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly)) {
      outlines[index] = Error{std::string("the map data ") + name + " is not built in"};
      return;
    }
    const QByteArray bytes = file.readAll();
    outlines[index] = ReadLandOutline(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  });
  if (!outlines[index]) return outlines[index].error();
  return &outlines[index].value();
}

bool IsOnLand(const LandOutline& land, GeoPoint place) {
  return IsOnLand(land, VectorOf(place));
}

bool IsOnLand(const LandOutline& land, SphereVector place) {
  const SphereVector pacific = VectorOf(kPacificSea);
  const SphereVector atlantic = VectorOf(kAtlanticSea);
  const SphereVector sea = Dot(place, pacific) > Dot(place, atlantic) ? pacific : atlantic;
  bool inside = false;
  for (const SphereRing& ring : land.rings) {
    const std::size_t n = ring.points.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (ArcsCross(sea, place, ring.points[i], ring.points[(i + 1) % n])) inside = !inside;
    }
  }
  return inside;
}

}  // namespace bazvik
