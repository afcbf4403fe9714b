// SPDX-License-Identifier: MIT
// Turns a world-atlas land TopoJSON file into Bazvik's compact land outline file (the format is
// described in map/land_outline.h): the rings of the land polygons, each a list of points,
// longitudes positive WEST as everywhere in Bazvik, quantised to 1e-5 degree.
//
//   node derive-map-data.js land-50m.json land-50m.bin
"use strict";
const fs = require("fs");

const [input, output] = process.argv.slice(2);
const topology = JSON.parse(fs.readFileSync(input, "utf8"));
const [scaleX, scaleY] = topology.transform.scale;
const [moveX, moveY] = topology.transform.translate;

// TopoJSON arcs are delta-encoded on an integer grid.
const arcs = topology.arcs.map((arc) => {
  let x = 0, y = 0;
  return arc.map(([dx, dy]) => { x += dx; y += dy; return [x * scaleX + moveX, y * scaleY + moveY]; });
});
function ring(indexes) {
  const points = [];
  for (const index of indexes) {
    let arc = index < 0 ? arcs[~index].slice().reverse() : arcs[index];
    if (points.length > 0) arc = arc.slice(1);  // an arc begins where the one before ended
    points.push(...arc);
  }
  return points;
}

// Degrees to the file's units: 1e-5 degree, longitude positive west. The grid's edge rows are
// put exactly on the date line and on the poles, so that the map can tell the cut edges of
// polygons split there from coastline.
const kUnitsPerDegree = 1e5;
function quantise(longitudeEast, latitude) {
  let lon = Math.round(-longitudeEast * kUnitsPerDegree);
  let lat = Math.round(latitude * kUnitsPerDegree);
  if (Math.abs(lon) > 17999990) lon = Math.sign(lon) * 18000000;
  if (Math.abs(lat) > 8999800) lat = Math.sign(lat) * 9000000;
  return [lon, lat];
}

const rings = [];
for (const geometry of topology.objects.land.geometries) {
  const polygons = geometry.type === "Polygon" ? [geometry.arcs] : geometry.arcs;
  for (const polygon of polygons) {
    for (const indexes of polygon) {
      const points = [];
      for (const [x, y] of ring(indexes)) {
        const q = quantise(x, y);
        const last = points[points.length - 1];
        if (!last || last[0] !== q[0] || last[1] !== q[1]) points.push(q);
      }
      const first = points[0];
      const last = points[points.length - 1];
      if (points.length > 1 && first[0] === last[0] && first[1] === last[1]) points.pop();
      // A ring that runs round the pole itself (the 1:50m Antarctica has one, 0.001 degree
      // across, from the grid's bottom row) is an artefact of the grid, not a coast: without it
      // the South Pole is on land, as it is.
      if (points.every((p) => Math.abs(p[1]) === 9000000)) continue;
      if (points.length >= 3) rings.push(points);
    }
  }
}

const pointCount = rings.reduce((sum, r) => sum + r.length, 0);
const buffer = Buffer.alloc(16 + rings.length * 4 + pointCount * 8);
let at = 0;
buffer.write("BZVKLAND", at, "latin1"); at += 8;
buffer.writeUInt32LE(1, at); at += 4;               // format version
buffer.writeUInt32LE(rings.length, at); at += 4;
for (const points of rings) {
  buffer.writeUInt32LE(points.length, at); at += 4;
  for (const [lon, lat] of points) {
    buffer.writeInt32LE(lat, at); at += 4;
    buffer.writeInt32LE(lon, at); at += 4;
  }
}
fs.writeFileSync(output, buffer);
console.log(`${output}: ${rings.length} rings, ${pointCount} points, ${buffer.length} bytes`);
