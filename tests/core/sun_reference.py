#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Reference figures for sun_times_test.cpp: the equations of NOAA's solar calculator, written
# again from its spreadsheet (NOAA_Solar_Calculations_day.xls), column by column, and solved for
# each event the way NOAA's web calculator does: the event's time from the sun's place at noon,
# then again from the sun's place at that time, until it stands still. Run once; its output is
# pasted into the test's table. Times are printed as seconds since 1970, UTC.
import datetime
import math

def julian_day(when):  # when: a UTC datetime
    a = (14 - when.month) // 12
    y = when.year + 4800 - a
    m = when.month + 12 * a - 3
    jdn = when.day + (153 * m + 2) // 5 + 365 * y + y // 4 - y // 100 + y // 400 - 32045
    return jdn - 0.5 + (when.hour * 3600 + when.minute * 60 + when.second) / 86400.0

def sun(jd):
    t = (jd - 2451545.0) / 36525.0
    l0 = (280.46646 + t * (36000.76983 + t * 0.0003032)) % 360
    m = 357.52911 + t * (35999.05029 - 0.0001537 * t)
    e = 0.016708634 - t * (0.000042037 + 0.0000001267 * t)
    c = (math.sin(math.radians(m)) * (1.914602 - t * (0.004817 + 0.000014 * t))
         + math.sin(math.radians(2 * m)) * (0.019993 - 0.000101 * t)
         + math.sin(math.radians(3 * m)) * 0.000289)
    lam = l0 + c - 0.00569 - 0.00478 * math.sin(math.radians(125.04 - 1934.136 * t))
    eps0 = 23 + (26 + ((21.448 - t * (46.815 + t * (0.00059 - t * 0.001813)))) / 60) / 60
    eps = eps0 + 0.00256 * math.cos(math.radians(125.04 - 1934.136 * t))
    dec = math.degrees(math.asin(math.sin(math.radians(eps)) * math.sin(math.radians(lam))))
    y = math.tan(math.radians(eps / 2)) ** 2
    eot = 4 * math.degrees(y * math.sin(2 * math.radians(l0)) - 2 * e * math.sin(math.radians(m))
                           + 4 * e * y * math.sin(math.radians(m)) * math.cos(2 * math.radians(l0))
                           - 0.5 * y * y * math.sin(4 * math.radians(l0))
                           - 1.25 * e * e * math.sin(2 * math.radians(m)))
    return dec, eot

def event(lat, lon_east, day, offset_hours, zenith, rising):
    """UTC instant (seconds since 1970) of the event on the local day, or None."""
    midnight = datetime.datetime(day.year, day.month, day.day, tzinfo=datetime.timezone.utc)
    local_noon = midnight + datetime.timedelta(hours=12 - offset_hours)
    epoch = datetime.datetime(1970, 1, 1, tzinfo=datetime.timezone.utc)
    # Minutes after the UTC midnight of local_noon's UTC date.
    base = datetime.datetime(local_noon.year, local_noon.month, local_noon.day,
                             tzinfo=datetime.timezone.utc)
    minutes = (local_noon - base).total_seconds() / 60
    # Transit nearest local noon.
    for _ in range(5):
        dec, eot = sun(julian_day(base + datetime.timedelta(minutes=minutes)))
        transit = 720 - 4 * lon_east - eot
        while transit - minutes > 720: transit -= 1440
        while minutes - transit > 720: transit += 1440
        minutes = transit
    dec, _ = sun(julian_day(base + datetime.timedelta(minutes=transit)))
    cos_h = ((math.cos(math.radians(zenith)) - math.sin(math.radians(lat)) * math.sin(math.radians(dec)))
             / (math.cos(math.radians(lat)) * math.cos(math.radians(dec))))
    if cos_h < -1: return 'above'
    if cos_h > 1: return 'below'
    t = transit + (-1 if rising else 1) * 4 * math.degrees(math.acos(cos_h))
    for _ in range(10):
        dec, eot = sun(julian_day(base + datetime.timedelta(minutes=t)))
        cos_h = ((math.cos(math.radians(zenith)) - math.sin(math.radians(lat)) * math.sin(math.radians(dec)))
                 / (math.cos(math.radians(lat)) * math.cos(math.radians(dec))))
        cos_h = max(-1, min(1, cos_h))
        h = math.degrees(math.acos(cos_h)) * (-1 if rising else 1)
        t = 720 - 4 * (lon_east - h) - eot + 1440 * round((t - (720 - 4 * (lon_east - h) - eot)) / 1440)
    return round((base - epoch).total_seconds() + t * 60)

PLACES = [
    # name, latitude N, longitude E (as NOAA writes it), UTC offset of the local clock, dates
    ("Greenwich", 51.4769, -0.0005, 0, ["2024-03-20", "2024-06-20", "2024-12-21"]),
    ("Equator at 0 E", 0.0, 0.0, 0, ["2024-03-20", "2024-09-22"]),
    ("Quito", -0.2299, -78.5249, -5, ["2024-03-20", "2024-06-20", "2024-12-21"]),
    ("Tromso", 69.6492, 18.9553, 1, ["2024-06-21", "2024-12-21", "2024-03-20"]),
    ("McMurdo", -77.8463, 166.6683, 12, ["2024-06-21", "2024-12-21"]),
    ("Nuku'alofa", -21.1394, -175.2018, 13, ["2024-01-15", "2024-07-15"]),
    ("Kiritimati", 1.8721, -157.4278, 14, ["2024-03-20"]),
    ("Los Angeles", 34.0522, -118.2437, -7, ["2024-06-20"]),
    ("Honolulu", 21.3069, -157.8583, -10, ["2024-09-22"]),
    ("Sydney", -33.8688, 151.2093, 11, ["2024-12-21"]),
    ("Reykjavik", 64.1466, -21.9426, 0, ["2024-06-20", "2024-12-21"]),
    ("Utqiagvik", 71.2906, -156.7887, -9, ["2024-03-20", "2024-10-01"]),
    ("Mid-1900", 40.0, 80.0, 5, ["1900-01-01"]),
    ("Late 2100", -40.0, -100.0, -7, ["2100-12-31"]),
]

for name, lat, lon, off, dates in PLACES:
    for d in dates:
        day = datetime.date.fromisoformat(d)
        row = []
        for zenith in (90.833, 96.0):
            for rising in (True, False):
                r = event(lat, lon, day, off, zenith, rising)
                row.append(r if isinstance(r, int) else r)
        def fmt(v, up, down):
            return {'above': up, 'below': down}.get(v, str(v)) if isinstance(v, str) else str(v)
        print('{"%s", %.4f, %.4f, %d, %s, %s, %s, %s, %s},' % (
            name, lat, -lon, off, "{%d, %d, %d}" % (day.year, day.month, day.day),
            fmt(row[0], 'kUp', 'kDown'), fmt(row[1], 'kUp', 'kDown'),
            fmt(row[2], 'kUp', 'kDown'), fmt(row[3], 'kUp', 'kDown')))
