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
        capAngle_(kPi * std::min(kCapInsetPixels / disc.radius, 0.5)),
        capCosine_(std::cos(capAngle_)),
        farCosine_(-std::cos(capAngle_ + kMaxUnsplitArc)),
        home_(projection.centre()) {}

  // A point of the ring being projected.
  struct Vertex {
    SphereVector point;
    QPointF plane;          // on the disc; only when outside the cap
    double homeCosine = 0;  // the cosine of its distance from home
    bool inside = false;    // in the cap round the antipode
  };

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
    // Each point once: its place on the disc and how near the antipode it is.
    vertices_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      Vertex& v = vertices_[i];
      v.point = ring.points[i];
      v.homeCosine = Dot(v.point, home_);
      v.inside = v.homeCosine < -capCosine_;
      if (!v.inside) v.plane = Plane(v.point);
    }
    bool inside = vertices_[0].inside;
    const bool firstInside = inside;
    runs.emplace_back();
    QPolygonF stroke;  // the drawn line being followed
    if (!inside) {
      runs.back().points << vertices_[0].plane;
      stroke << vertices_[0].plane;
    }
    const auto endStroke = [&] {
      if (outline != nullptr && stroke.size() > 1) outline->addPolygon(stroke);
      stroke.clear();
    };

    for (std::size_t i = 0; i < edges; ++i) {
      const Vertex& a = vertices_[i];
      const Vertex& b = vertices_[(i + 1) % n];
      const bool drawn = ring.EdgeDrawn(i);
      if (a.inside && b.inside) continue;  // wholly in the cap, which is convex
      if (!drawn) endStroke();
      QPolygonF* edgeStroke = drawn ? &stroke : nullptr;
      if (!a.inside && !b.inside && FarFromCap(a, b)) {
        // A point that would land within the tolerance of the last one drawn adds nothing to
        // the picture, only work (and elements: Qt's own SVG reader cuts a path off at 32,767).
        const QPointF last = runs.back().points.isEmpty() ? a.plane : runs.back().points.back();
        const QPointF step = b.plane - last;
        if (drawn && i + 1 < edges && ring.EdgeDrawn(i + 1) &&
            step.x() * step.x() + step.y() * step.y() < disc_.tolerance * disc_.tolerance) {
          continue;
        }
        Subdivide(a.point, a.plane, b.point, b.plane, 0, runs.back(), edgeStroke);
      } else {
        ClipEdge(a, b, runs, stroke, edgeStroke, endStroke);
      }
      if (!drawn) {
        stroke.clear();
        if (!b.inside) stroke << b.plane;
      }
      inside = b.inside;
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

  // Whether the edge between two points outside the cap surely stays outside: no point of an
  // arc shorter than kMaxUnsplitArc is farther than that from both its ends, so ends farther
  // than the cap's radius and that from the antipode keep the whole arc out.
  bool FarFromCap(const Vertex& a, const Vertex& b) const {
    const SphereVector chord = b.point - a.point;
    return Dot(chord, chord) < kMaxUnsplitArc * kMaxUnsplitArc && a.homeCosine > farCosine_ &&
           b.homeCosine > farCosine_;
  }

  // An edge that meets the cap, or may: the parts of it outside the cap, found along its great
  // circle; a run ends where the edge enters the cap and a new one starts where it leaves.
  template <typename EndStroke>
  void ClipEdge(const Vertex& a, const Vertex& b, std::vector<Run>& runs, QPolygonF& stroke,
                QPolygonF* edgeStroke, const EndStroke& endStroke) const {
    const Edge edge = EdgeOf(a.point, b.point);
    struct Piece {
      double from;
      double to;
      bool fromCap;
      bool toCap;
    };
    Piece pieces[2];
    int pieceCount = 0;
    if (a.inside) {
      pieces[pieceCount++] = {Crossing(edge, 0, edge.length, true), edge.length, true, false};
    } else if (b.inside) {
      pieces[pieceCount++] = {0, Crossing(edge, 0, edge.length, false), false, true};
    } else if (const double deepest = Deepest(edge);
               deepest > 0 && deepest < edge.length && Inside(edge.At(deepest))) {
      // The edge dips into the cap and out again.
      pieces[pieceCount++] = {0, Crossing(edge, 0, deepest, false), false, true};
      pieces[pieceCount++] = {Crossing(edge, deepest, edge.length, true), edge.length, true, false};
    } else {
      pieces[pieceCount++] = {0, edge.length, false, false};
    }
    for (int k = 0; k < pieceCount; ++k) {
      const Piece& piece = pieces[k];
      const SphereVector from = piece.fromCap ? edge.At(piece.from) : a.point;
      const SphereVector to = piece.toCap ? edge.At(piece.to) : b.point;
      const QPointF fromPlane = piece.fromCap ? Plane(from) : a.plane;
      const QPointF toPlane = piece.toCap ? Plane(to) : b.plane;
      if (piece.fromCap) {
        runs.emplace_back();
        runs.back().startsAtCap = true;
        runs.back().points << fromPlane;
        endStroke();
        if (edgeStroke != nullptr) stroke << fromPlane;
      }
      Subdivide(from, fromPlane, to, toPlane, 0, runs.back(), edgeStroke);
      if (piece.toCap) {
        runs.back().endsAtCap = true;
        endStroke();
      }
    }
  }

  // Appends the points of the arc after p0 (already there) up to p1, halving it (its middle is
  // the normalised sum of its ends) until every chord lies within the tolerance of the curve.
  void Subdivide(SphereVector v0, QPointF p0, SphereVector v1, QPointF p1, int depth, Run& run,
                 QPolygonF* stroke) const {
    if (depth < kMaxSubdivisionDepth) {
      const SphereVector vm = Normalised(v0 + v1);
      const QPointF pm = Plane(vm);
      const SphereVector chord = v1 - v0;
      const bool long_ = Dot(chord, chord) > kMaxUnsplitArc * kMaxUnsplitArc;
      if (long_ || DistanceFromChord(pm, p0, p1) > disc_.tolerance) {
        Subdivide(v0, p0, vm, pm, depth + 1, run, stroke);
        Subdivide(vm, pm, v1, p1, depth + 1, run, stroke);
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
  double capAngle_;  // radians from the antipode to the edge of the cap cut away
  double capCosine_;
  double farCosine_;  // cos of the distance from home within which an edge cannot reach the cap
  SphereVector home_;
  std::vector<Vertex> vertices_;  // of the ring being projected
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
