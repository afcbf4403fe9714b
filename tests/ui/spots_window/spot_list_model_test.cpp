// SPDX-License-Identifier: MIT
// The Spots window's list and its view: the newest first and at most kSpotListCapacity entries
// however they come; a station's repeated spots on a band in one row with their count; sorting
// by numbers where the column holds numbers; the band and text filters; every text of the air
// shown as plain text, tooltips too.
#include "ui/spots_window/spot_list_model.h"

#include <gtest/gtest.h>

#include <QTableView>
#include <QTextDocument>
#include <chrono>
#include <string>
#include <vector>

#include "ui/spots_window/spot_filter_model.h"

using namespace bazvik;  // NOLINT(google-build-using-namespace)

namespace {

// Sequence and call both carry the number, so a row can be identified from either; 42 gives
// "K42AA". Every other field keeps its default.
SpotEntry Numbered(std::uint64_t sequence) {
  SpotEntry entry;
  entry.sequence = sequence;
  entry.dxCall = QStringLiteral("K%1AA").arg(sequence);
  return entry;
}

// Holds consecutive sequences from `first` to first + count - 1, oldest first; a count of zero
// gives an empty batch.
std::vector<SpotEntry> Batch(std::uint64_t first, std::uint64_t count) {
  std::vector<SpotEntry> batch;
  for (std::uint64_t i = 0; i < count; ++i) batch.push_back(Numbered(first + i));
  return batch;
}

// Display-role text of one cell; it works on the list itself or on a filter model over it.
QString Shown(const QAbstractItemModel& model, int row, int column) {
  return model.data(model.index(row, column)).toString();
}

// A spot of `call` on `band`, arrived `minute` minutes after 12:00 UTC.
struct Sighting {
  const char* call;
  const char* band;
  int minute;
  // Defaults to a cluster's spot, so only the cases that need a decode name a source.
  SpotSource source = SpotSource::kCluster;
};

// Hands `batches` to `list` as the hub would: numbered in order of arrival, from 1.
void AddSightings(SpotListModel& list, const std::vector<std::vector<Sighting>>& batches) {
  using namespace std::chrono_literals;
  // A fixed UTC instant, so arrival times, and the ten-minute folding measured on them, do not
  // depend on the clock.
  constexpr std::chrono::sys_seconds kNoon{
      std::chrono::sys_days{std::chrono::December / 13 / 2026} + 12h};
  // The counter runs across batches, so sequences follow arrival order whatever the batch sizes.
  std::uint64_t sequence = 0;
  for (const auto& sightings : batches) {
    std::vector<SpotEntry> batch;
    for (const Sighting& sighting : sightings) {
      SpotEntry entry = Numbered(++sequence);
      entry.dxCall = QString::fromLatin1(sighting.call);
      entry.band = QString::fromLatin1(sighting.band);
      entry.arrived = kNoon + std::chrono::minutes(sighting.minute);
      entry.source = sighting.source;
      // Two-digit minute, so minute 5 gives "12:05", the form the expected row strings use.
      entry.time = QStringLiteral("12:%1").arg(sighting.minute, 2, 10, QLatin1Char('0'));
      // The comment carries the sequence, so a folded row can be checked for holding its latest
      // spot.
      entry.comment = QStringLiteral("spot %1").arg(sequence);
      batch.push_back(entry);
    }
    // Each inner vector is one Add, so a case's grouping decides which repeats arrive within one
    // batch and which across batches.
    list.Add(std::move(batch));
  }
}

// The rows as the window shows them first, newest on top: "call time" each.
QString RowsByTime(SpotListModel& list) {
  // A filter model sorted by time, newest first: the order the window shows before the user sorts.
  SpotFilterModel shown(&list);
  shown.sort(SpotListModel::kTimeColumn, Qt::DescendingOrder);
  QStringList rows;
  for (int row = 0; row < shown.rowCount(); ++row) {
    rows << Shown(shown, row, SpotListModel::kDxCallColumn) + QLatin1Char(' ') +
                Shown(shown, row, SpotListModel::kTimeColumn);
  }
  return rows.join(QStringLiteral(", "));
}

TEST(SpotListModel, KeepsTheNewestFirstAndAtMostItsCapacityHoweverTheyCome) {
  const struct {
    const char* name;
    std::vector<std::uint64_t> batches;  // sizes, in turn
  } cases[] = {
      {"one at a time past the capacity", std::vector<std::uint64_t>(kSpotListCapacity + 5, 1)},
      {"batches that cross the capacity", {1500, 400, 300}},
      {"one batch larger than the capacity", {kSpotListCapacity * 2 + 7}},
      {"a full list, then a full batch", {kSpotListCapacity, kSpotListCapacity}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SpotListModel model;
    std::uint64_t next = 1;
    for (const std::uint64_t size : c.batches) {
      // `next` then moves past this batch, so no sequence is ever handed twice.
      model.Add(Batch(next, size));
      next += size;
      // Checked after every Add, not only at the end, so a list that overran and shrank later
      // would still fail.
      ASSERT_LE(static_cast<std::size_t>(model.rowCount()), kSpotListCapacity);
    }
    // The last sequence handed; for the batches 1500, 400 and 300 that is 2200.
    const std::uint64_t total = next - 1;
    const auto expected = std::min<std::uint64_t>(total, kSpotListCapacity);
    ASSERT_EQ(static_cast<std::uint64_t>(model.rowCount()), expected);
    // With one batch of 2 × capacity + 7, the top row is that count and the bottom row is capacity
    // + 8.
    EXPECT_EQ(model.Entry(0).sequence, total) << "the newest on top";
    EXPECT_EQ(model.Entry(model.rowCount() - 1).sequence, total - expected + 1)
        << "the oldest kept at the bottom, every older one gone";
    // Neighbouring rows differ by exactly one, so nothing between the oldest and newest kept was
    // lost or reordered.
    for (int row = 1; row < model.rowCount(); ++row) {
      ASSERT_EQ(model.Entry(row).sequence + 1, model.Entry(row - 1).sequence) << "row " << row;
    }
  }
}

TEST(SpotListModel, FoldsAStationsRepeatedSpotsOnABandIntoOneRowWithTheirCount) {
  const struct {
    const char* name;
    std::vector<std::vector<Sighting>> batches;
    // Each row reads "call time", with "×n" after it when the row holds n spots.
    const char* rows;  // by time, the newest first
  } cases[] = {
      {"a repeat within ten minutes takes the row, which comes to the top",
       {{{"VP8LP", "20m", 0}}, {{"K1ABC", "20m", 1}}, {{"VP8LP", "20m", 5}}},
       "VP8LP 12:05 \u00d72, K1ABC 12:01"},
      {"ten minutes are counted from the latest spot",
       {{{"VP8LP", "20m", 0}}, {{"VP8LP", "20m", 9}}, {{"VP8LP", "20m", 18}}},
       "VP8LP 12:18 \u00d73"},
      {"after more than ten minutes, a row of its own",
       {{{"VP8LP", "20m", 0}}, {{"VP8LP", "20m", 11}}},
       "VP8LP 12:11, VP8LP 12:00"},
      {"on another band, a row of its own",
       {{{"VP8LP", "20m", 0}}, {{"VP8LP", "40m", 1}}},
       "VP8LP 12:01, VP8LP 12:00"},
      {"without a band, every spot a row",
       {{{"VP8LP", "", 0}}, {{"VP8LP", "", 1}}},
       "VP8LP 12:01, VP8LP 12:00"},
      {"a decode and a cluster's spot of the station stay apart",
       {{{"VP8LP", "20m", 0, SpotSource::kWsjtx}},
        {{"VP8LP", "20m", 1}},
        {{"VP8LP", "20m", 2, SpotSource::kWsjtx}}},
       "VP8LP 12:02 \u00d72, VP8LP 12:01"},
      {"the call in small letters is the same station",
       {{{"VP8LP", "20m", 0}}, {{"vp8lp", "20m", 1}}},
       "vp8lp 12:01 \u00d72"},
      {"repeats within one batch",
       {{{"VP8LP", "20m", 0}, {"K1ABC", "20m", 1}, {"VP8LP", "20m", 2}, {"VP8LP", "20m", 3}}},
       "VP8LP 12:03 \u00d73, K1ABC 12:01"},
      {"a batch that repeats a listed row and itself, beside new rows",
       {{{"VP8LP", "20m", 0}, {"K1ABC", "20m", 1}},
        {{"JA1XYZ", "20m", 2}, {"VP8LP", "20m", 3}, {"DL1ABC", "20m", 4}, {"VP8LP", "20m", 5}}},
       "VP8LP 12:05 \u00d73, DL1ABC 12:04, JA1XYZ 12:02, K1ABC 12:01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SpotListModel list;
    AddSightings(list, c.batches);
    EXPECT_EQ(RowsByTime(list).toStdString(), QString::fromUtf8(c.rows).toStdString());
    // These cases never fill the list, so folding alone must not count anything as dropped.
    EXPECT_EQ(list.Dropped(), 0U);
  }
}

// A row that took repeats carries the latest spot whole (its comment, its need), and tells its
// count and first time to a screen reader and in its tooltip; the view's current row follows it.
TEST(SpotListModel, ARowThatTookARepeatShowsTheLatestSpotAndKeepsTheViewsCurrentRow) {
  SpotListModel list;
  SpotFilterModel shown(&list);
  shown.sort(SpotListModel::kTimeColumn, Qt::DescendingOrder);
  QTableView view;
  view.setModel(&shown);
  AddSightings(list, {{{"VP8LP", "20m", 0}, {"K1ABC", "20m", 1}}});
  // Sorted by time, row 1 is VP8LP at 12:00, below K1ABC at 12:01.
  view.setCurrentIndex(shown.index(1, SpotListModel::kDxCallColumn));
  ASSERT_EQ(view.currentIndex().data().toString(), "VP8LP");

  // The unsorted list holds the newest first, so entry 1 is VP8LP. The copy is turned into a fresh
  // spot of count 1, seven minutes later, within the ten that fold it.
  std::vector<SpotEntry> repeat(1, list.Entry(1));
  repeat[0].sequence = 3;
  repeat[0].count = 1;
  repeat[0].time = QStringLiteral("12:07");
  repeat[0].arrived += std::chrono::minutes(7);
  repeat[0].comment = QStringLiteral("CW 20 dB");
  repeat[0].need = NeedAnswer{NeedStatus::kNewBand};
  list.Add(std::move(repeat));
  // Still two rows: the repeat folded into VP8LP's row instead of adding one.
  ASSERT_EQ(list.rowCount(), 2);
  EXPECT_EQ(view.currentIndex().data().toString(), "VP8LP") << "the current row followed it";
  // The folded row is now the newest, so it sorts to the top and the current index moved with it.
  EXPECT_EQ(view.currentIndex().row(), 0);
  const QModelIndex time = shown.index(0, SpotListModel::kTimeColumn);
  EXPECT_EQ(time.data().toString(), QStringLiteral("12:07 \u00d72"));
  // The accessible text and the tooltip give the first and the latest time; the cell shows only
  // the latest with the count.
  EXPECT_EQ(time.data(Qt::AccessibleTextRole).toString(), "12:07, 2 spots from 12:00 to 12:07");
  EXPECT_TRUE(time.data(Qt::ToolTipRole).toString().contains("2 spots from 12:00 to 12:07"));
  EXPECT_EQ(Shown(shown, 0, SpotListModel::kCommentColumn), "CW 20 dB");
  EXPECT_EQ(Shown(shown, 0, SpotListModel::kNeedColumn), "new band");
  // A row holding a single spot gives no accessible text on its time cell.
  EXPECT_FALSE(shown.index(1, SpotListModel::kTimeColumn).data(Qt::AccessibleTextRole).isValid());
}

// Every spot handed to the list is in a row's count or counted as dropped, when the list runs
// over its capacity with rows that hold several spots.
TEST(SpotListModel, EverySpotIsInARowsCountOrDropped) {
  SpotListModel list;
  std::vector<std::vector<Sighting>> batches;
  static const char* const kCalls[] = {"VP8LP", "K1ABC", "JA1XYZ"};
  // Three stations repeating each minute, then more single spots than the list holds.
  for (int minute = 0; minute < 5; ++minute) {
    batches.push_back({});
    for (const char* call : kCalls) batches.back().push_back({call, "20m", minute});
  }
  std::vector<SpotEntry> flood;
  AddSightings(list, batches);
  ASSERT_EQ(list.rowCount(), 3);
  // Starts past 15, so the flood's sequences never meet those that AddSightings gave.
  std::uint64_t sequence = 100;
  // Distinct calls and no band, so none of these fold; they alone fill the list.
  for (std::size_t i = 0; i < kSpotListCapacity; ++i) flood.push_back(Numbered(++sequence));
  // A full-capacity batch pushes out all three folded rows, whose 15 spots must appear in Dropped.
  list.Add(flood);
  ASSERT_EQ(static_cast<std::size_t>(list.rowCount()), kSpotListCapacity);
  std::uint64_t inRows = 0;
  for (int row = 0; row < list.rowCount(); ++row)
    inRows += static_cast<std::uint64_t>(list.Entry(row).count);
  EXPECT_EQ(inRows + list.Dropped(), 15U + kSpotListCapacity);
  EXPECT_EQ(list.Dropped(), 15U) << "the three rows of five spots each, the oldest";
}

TEST(SpotListModel, SortsNumbersAsNumbersWithEntriesWithoutOneBelowThem) {
  SpotListModel list;
  std::vector<SpotEntry> batch;
  const struct {
    const char* call;
    double kHz;
    std::optional<int> heading;
  } rows[] = {
      {"A1", 7074.0, 9}, {"A2", 14074.0, 100}, {"A3", 144174.0, std::nullopt}, {"A4", 1840.0, 20}};
  for (const auto& row : rows) {
    // Sequences 1 to 4 in table order, so A4 is the newest and shows first.
    SpotEntry entry = Numbered(batch.size() + 1);
    entry.dxCall = QString::fromLatin1(row.call);
    entry.frequencyKHz = row.kHz;
    // As texts, "14074.0" sorts before "1840.0"; the order expected below holds only if the number
    // in frequencyKHz is used.
    entry.frequency = QString::number(row.kHz, 'f', 1);
    entry.heading = row.heading;
    batch.push_back(entry);
  }
  list.Add(batch);
  SpotFilterModel shown(&list);
  const auto calls = [&] {
    QStringList order;
    for (int row = 0; row < shown.rowCount(); ++row) {
      order << Shown(shown, row, SpotListModel::kDxCallColumn);
    }
    return order.join(QLatin1Char(' '));
  };
  EXPECT_EQ(calls(), "A4 A3 A2 A1") << "the newest first before any sort";
  shown.sort(SpotListModel::kFrequencyColumn, Qt::AscendingOrder);
  EXPECT_EQ(calls(), "A4 A1 A2 A3") << "1840 < 7074 < 14074 < 144174, not as texts";
  shown.sort(SpotListModel::kHeadingColumn, Qt::AscendingOrder);
  // Ascending by heading puts the entry without one, A3, before all the numbers.
  EXPECT_EQ(calls(), "A3 A1 A4 A2") << "9 < 20 < 100, no heading first";
  shown.sort(SpotListModel::kTimeColumn, Qt::DescendingOrder);
  // Sorting back by time, newest first, restores the order seen before any sort.
  EXPECT_EQ(calls(), "A4 A3 A2 A1");
}

TEST(SpotFilterModel, FiltersByBandAndByTextInCallEntitySpotterAndComment) {
  SpotListModel list;
  std::vector<SpotEntry> batch;
  const struct {
    const char* call;
    const char* band;
    const char* entity;
    const char* spotter;
    const char* comment;
  } rows[] = {
      {"VP8LP", "20m", "Falkland Islands", "W3LPL", "CW 12 dB"},
      {"JA1XYZ", "40m", "Japan", "DL1ABC-#", "FT8"},
      {"K1ABC", "20m", "United States", "-7 dB", "CQ K1ABC FN42"},
  };
  for (const auto& row : rows) {
    SpotEntry entry = Numbered(batch.size() + 1);
    entry.dxCall = QString::fromLatin1(row.call);
    entry.band = QString::fromLatin1(row.band);
    entry.entity = QString::fromLatin1(row.entity);
    entry.spotterOrSnr = QString::fromLatin1(row.spotter);
    entry.comment = QString::fromLatin1(row.comment);
    batch.push_back(entry);
  }
  list.Add(batch);
  SpotFilterModel shown(&list);
  const struct {
    const char* band;
    const char* text;
    const char* calls;  // as shown, newest first
  } cases[] = {
      {"", "", "K1ABC JA1XYZ VP8LP"}, {"20m", "", "K1ABC VP8LP"},
      {"40m", "", "JA1XYZ"},          {"10m", "", ""},
      {"", "falkland", "VP8LP"},  // entity, any case
      {"", "dl1abc", "JA1XYZ"},   // spotter
      {"", "fn42", "K1ABC"},      // comment
      {"", "  ja1  ", "JA1XYZ"},  // call; blanks around the text do not count
      {"20m", "japan", ""},       // both must hold
      {"", "12 dB", "VP8LP"},
  };
  // Each case sets both band and text on the same filter model, so no filter is left over from the
  // case before.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.band) + " / " + c.text);
    shown.SetBand(QString::fromLatin1(c.band));
    shown.SetText(QString::fromLatin1(c.text));
    QStringList calls;
    // Entry maps a filtered row to its entry, so the calls come out in the order shown.
    for (int row = 0; row < shown.rowCount(); ++row) calls << shown.Entry(row).dxCall;
    EXPECT_EQ(calls.join(QLatin1Char(' ')).toStdString(), c.calls);
  }
}

// A text of the air that looks like markup: shown with its brackets, in the cell and in its
// tooltip (which Qt would otherwise render as rich text).
TEST(SpotListModel, ShowsTextsOfTheAirAsPlainTextInCellsAndTooltips) {
  SpotListModel list;
  SpotEntry entry = Numbered(1);
  entry.dxCall = QStringLiteral("VP8LP");
  entry.entity = QStringLiteral("<i>Falkland</i> & Islands");
  entry.comment = QStringLiteral("<b>QRT</b> <img src=x> &amp; <a href='y'>link</a>");
  // Heading and distance are set so the heading column has a tooltip naming the entity.
  entry.heading = 216;
  entry.distance = 7895;
  list.Add({entry});
  // The display role returns each text unchanged, brackets and entities included.
  EXPECT_EQ(Shown(list, 0, SpotListModel::kCommentColumn), entry.comment);
  EXPECT_EQ(Shown(list, 0, SpotListModel::kEntityColumn), entry.entity);
  for (const int column : {SpotListModel::kCommentColumn, SpotListModel::kDxCallColumn,
                           SpotListModel::kHeadingColumn}) {
    SCOPED_TRACE(column);
    const QString tip = list.data(list.index(0, column), Qt::ToolTipRole).toString();
    ASSERT_FALSE(tip.isEmpty());
    // What the tooltip shows: its text as Qt renders it, rich or plain as Qt decides.
    QTextDocument rendered;
    // Qt renders a tooltip as rich text when mightBeRichText says so, so the test renders it the
    // same way and passes whether the model escapes the text or hands it over plain.
    if (Qt::mightBeRichText(tip)) {
      rendered.setHtml(tip);
    } else {
      rendered.setPlainText(tip);
    }
    // Collapses the whitespace that HTML rendering can add or change, so only the visible words
    // are compared.
    const QString text = rendered.toPlainText().simplified();
    // The comment and the call should read as given; the heading column's tooltip should name the
    // entity, markup shown as text.
    const QString expected = column == SpotListModel::kCommentColumn ? entry.comment
                             : column == SpotListModel::kDxCallColumn
                                 ? QStringLiteral("VP8LP")
                                 : "To the centre of " + entry.entity;
    EXPECT_EQ(text, expected);
  }
}

}  // namespace
