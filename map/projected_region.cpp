// SPDX-License-Identifier: MIT
// Clipping on the sphere, then projection.
//
// The projection is continuous everywhere but at the antipode A of home, which it spreads over
// the rim. A small cap round A (its edge a fraction of a pixel inside the rim) is cut away: each
// ring is followed edge by edge along its great circles, the parts outside the cap are projected
// (with chords fine enough to follow their curve), and where the ring enters the cap the run
// ends. A run that enters and leaves the cap is closed along the rim. Which way round the rim is
// the one thing that cannot be seen locally; closing every run the same way gets the region
// right up to a whole rim circle, and the even-odd count at the centre, compared with whether
// home is truly inside, says whether that circle must be added.
#include "map/projected_region.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <vector>

namespace bazvik {

namespace {

// Pixels between the edge of the cap cut away round the antipode and the rim.
constexpr double kCapInsetPixels = 0.5;
// Halvings of one edge at most, when following its curve: 2^-18 of an edge is far below a pixel
// even for the longest edge of a ring here.
constexpr int kMaxSubdivisionDepth = 18;
// An edge longer than this is halved whatever its chord looks like, so that a curve whose middle
// happens to lie on the chord is not taken for straight (radians: 3 degrees).
constexpr double kMaxUnsplitArc = 3 * kRadiansPerDegree;
// Steps of the bisection that finds where an edge crosses the cap's edge: 2^-50 of an edge.
constexpr int kCrossingSteps = 50;
// Degrees between the points of a closing arc along the rim.
constexpr double kRimStepDegrees = 1;

struct Edge {
  SphereVector from;
  SphereVector tangent;  // unit, at `from`, towards the other end
  double length = 0;     // radians

  SphereVector At(double t) const { return from * std::cos(t) + tangent * std::sin(t); }
};

Edge EdgeOf(SphereVector from, SphereVector to) {
  Edge edge;
  edge.from = from;
  edge.length = AngleBetween(from, to);
  edge.tangent = Normalised(to - from * Dot(from, to));
  return edge;
}

class RingProjector {
 public:
  RingProjector(const AzimuthalProjection& projection, const DiscGeometry& disc)
      : projection_(projection),
        disc_(disc),
        capCosine_(std::cos(kPi * std::min(kCapInsetPixels / disc.radius, 0.5))),
        home_(projection.centre()) {}

  // A run: consecutive projected points outside the cap. Those that end at the cap's edge are
  // marked, so that they can be closed along the rim.
  struct Run {
    QPolygonF points;
    bool startsAtCap = false;
    bool endsAtCap = false;
  };

  // The runs of one ring or line; drawn edges also go into `outline`.
  std::vector<Run> Project(const SphereRing& ring, QPainterPath* outline) {
    std::vector<Run> runs;
    const std::size_t n = ring.points.size();
    if (n == 0) return runs;
    const std::size_t edges = ring.closed ? n : n - 1;
    bool inside = Inside(ring.points[0]);
    const bool firstInside = inside;
    runs.emplace_back();
    if (!inside) Add(runs.back(), Plane(ring.points[0]));
    QPolygonF stroke;  // the drawn line being followed
    if (!inside) stroke << Plane(ring.points[0]);
    const auto endStroke = [&] {
      if (outline != nullptr && stroke.size() > 1) outline->addPolygon(stroke);
      stroke.clear();
    };

    for (std::size_t i = 0; i < edges; ++i) {
      const SphereVector a = ring.points[i];
      const SphereVector b = ring.points[(i + 1) % n];
      const bool drawn = ring.EdgeDrawn(i);
      const bool bInside = Inside(b);
      if (inside && bInside) continue;  // wholly in the cap, which is convex
      const Edge edge = EdgeOf(a, b);
      if (!drawn) endStroke();
      QPolygonF* edgeStroke = drawn ? &stroke : nullptr;

      // The parts of the edge outside the cap, as ranges of the parameter along it.
      struct Piece {
        double from;
        double to;
        bool fromCap;
        bool toCap;
      };
      Piece pieces[2];
      int pieceCount = 0;
      if (inside) {
        pieces[pieceCount++] = {Crossing(edge, 0, edge.length, true), edge.length, true, false};
      } else if (bInside) {
        pieces[pieceCount++] = {0, Crossing(edge, 0, edge.length, false), false, true};
      } else if (const double deepest = Deepest(edge);
                 deepest > 0 && deepest < edge.length && Inside(edge.At(deepest))) {
        // The edge dips into the cap and out again.
        pieces[pieceCount++] = {0, Crossing(edge, 0, deepest, false), false, true};
        pieces[pieceCount++] = {Crossing(edge, deepest, edge.length, true), edge.length, true,
                                false};
      } else {
        pieces[pieceCount++] = {0, edge.length, false, false};
      }
      for (int k = 0; k < pieceCount; ++k) {
        const Piece& piece = pieces[k];
        if (piece.fromCap) {
          runs.emplace_back();
          runs.back().startsAtCap = true;
          const QPointF start = Plane(edge.At(piece.from));
          Add(runs.back(), start);
          endStroke();
          if (drawn) stroke << start;
        }
        Follow(edge, piece.from, piece.to, runs.back(), edgeStroke);
        if (piece.toCap) {
          runs.back().endsAtCap = true;
          endStroke();
        }
      }
      if (!drawn) {
        stroke.clear();
        if (!bInside) stroke << Plane(b);
      }
      inside = bInside;
    }
    endStroke();

    // A closed ring that starts outside the cap continues its last run into its first.
    if (ring.closed && !firstInside && runs.size() > 1) {
      Run& last = runs.back();
      Run& first = runs.front();
      last.points.pop_back();  // the first point again
      last.points += first.points;
      last.endsAtCap = first.endsAtCap;
      runs.front() = std::move(last);
      runs.pop_back();
    }
    runs.erase(std::remove_if(runs.begin(), runs.end(),
                              [](const Run& run) { return run.points.size() < 2; }),
               runs.end());
    return runs;
  }

  // Points of the rim from the bearing of `from` to that of `to`, clockwise on the screen.
  void CloseAlongRim(QPolygonF& polygon, QPointF from, QPointF to) const {
    const double r = disc_.radius;
    const double start = std::atan2(from.y(), from.x());
    double end = std::atan2(to.y(), to.x());
    if (end < start) end += 2 * kPi;
    const double step = kRimStepDegrees * kRadiansPerDegree;
    for (double angle = start; angle < end; angle += step) {
      polygon << QPointF(r * std::cos(angle), r * std::sin(angle));
    }
    polygon << QPointF(r * std::cos(end), r * std::sin(end));
  }

 private:
  bool Inside(SphereVector point) const { return Dot(point, home_) < -capCosine_; }

  QPointF Plane(SphereVector point) const {
    return DiscPoint(projection_.PlaneOf(point), disc_.radius);
  }

  static void Add(Run& run, QPointF point) { run.points << point; }

  // Where along the edge it comes nearest the antipode (farthest from home), radians; may lie
  // beyond the edge's ends.
  double Deepest(const Edge& edge) const {
    const double a = Dot(edge.from, home_);
    const double b = Dot(edge.tangent, home_);
    double t = std::atan2(-b, -a);
    if (t < 0) t += 2 * kPi;
    return t;
  }

  // The parameter in [low, high] where the edge crosses the cap's edge; `leaving`: inside at low.
  double Crossing(const Edge& edge, double low, double high, bool leaving) const {
    for (int step = 0; step < kCrossingSteps; ++step) {
      const double middle = (low + high) / 2;
      if (Inside(edge.At(middle)) == leaving) {
        low = middle;
      } else {
        high = middle;
      }
    }
    return leaving ? high : low;
  }

  // Appends the points of the edge from t0 (already there) to t1, fine enough to follow its curve.
  void Follow(const Edge& edge, double t0, double t1, Run& run, QPolygonF* stroke) const {
    const QPointF p0 = Plane(edge.At(t0));
    const QPointF p1 = Plane(edge.At(t1));
    Subdivide(edge, t0, p0, t1, p1, 0, run, stroke);
  }

  void Subdivide(const Edge& edge, double t0, QPointF p0, double t1, QPointF p1, int depth,
                 Run& run, QPolygonF* stroke) const {
    if (depth < kMaxSubdivisionDepth) {
      const double tm = (t0 + t1) / 2;
      const QPointF pm = Plane(edge.At(tm));
      const bool long_ = t1 - t0 > kMaxUnsplitArc;
      if (long_ || DistanceFromChord(pm, p0, p1) > disc_.tolerance) {
        Subdivide(edge, t0, p0, tm, pm, depth + 1, run, stroke);
        Subdivide(edge, tm, pm, t1, p1, depth + 1, run, stroke);
        return;
      }
    }
    run.points << p1;
    if (stroke != nullptr) *stroke << p1;
  }

  static double DistanceFromChord(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a;
    const QPointF ap = p - a;
    const double length = std::hypot(ab.x(), ab.y());
    if (length < 1e-9) return std::hypot(ap.x(), ap.y());
    // The middle of a curve far from its chord's middle counts too (a bend back on itself).
    const QPointF middle = (a + b) / 2 - p;
    const double across = std::abs(ab.x() * ap.y() - ab.y() * ap.x()) / length;
    return std::max(across, std::hypot(middle.x(), middle.y()) - length / 2);
  }

  const AzimuthalProjection& projection_;
  DiscGeometry disc_;
  double capCosine_;
  SphereVector home_;
};

// The even-odd count of the polygon's edges crossed by the ray from the centre to the right.
bool EncirclesCentre(const QPolygonF& polygon) {
  bool inside = false;
  const qsizetype n = polygon.size();
  for (qsizetype i = 0, j = n - 1; i < n; j = i++) {
    const QPointF a = polygon[i];
    const QPointF b = polygon[j];
    if ((a.y() > 0) != (b.y() > 0)) {
      const double x = a.x() + (0 - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
      if (x > 0) inside = !inside;
    }
  }
  return inside;
}

}  // namespace

ProjectedRegion ProjectRegion(const AzimuthalProjection& projection,
                              std::span<const SphereRing> rings, bool centreInside,
                              const DiscGeometry& disc) {
  ProjectedRegion region;
  region.fill.setFillRule(Qt::OddEvenFill);
  RingProjector projector(projection, disc);
  bool centreCovered = false;
  for (const SphereRing& ring : rings) {
    std::vector<RingProjector::Run> runs = projector.Project(ring, &region.outline);
    for (RingProjector::Run& run : runs) {
      QPolygonF polygon = std::move(run.points);
      if (run.startsAtCap && run.endsAtCap) {
        projector.CloseAlongRim(polygon, polygon.back(), polygon.front());
      }
      if (EncirclesCentre(polygon)) centreCovered = !centreCovered;
      region.fill.addPolygon(polygon);
      region.fill.closeSubpath();
    }
  }
  if (centreCovered != centreInside) {
    region.fill.addEllipse(QPointF(0, 0), disc.radius, disc.radius);
  }
  return region;
}

QPainterPath ProjectLines(const AzimuthalProjection& projection, std::span<const SphereRing> lines,
                          const DiscGeometry& disc) {
  QPainterPath outline;
  RingProjector projector(projection, disc);
  for (const SphereRing& line : lines) projector.Project(line, &outline);
  return outline;
}

}  // namespace bazvik
