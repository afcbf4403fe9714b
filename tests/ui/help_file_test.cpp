// SPDX-License-Identifier: MIT
// Tests of HelpFile: reading the help format, finding topics by keyword, the HTML of a topic, and
// the program's own help file.
#include "ui/platform/help_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <set>

#include "ui/help_topics.h"

using namespace bazvik;            // NOLINT(google-build-using-namespace)
using namespace bazvik::platform;  // NOLINT(google-build-using-namespace)

namespace {

// Text before the first "# " line belongs to no topic. "@ " lines are keywords and ";" lines are
// comments. LF and CRLF endings are mixed. A backslash keeps "#" from starting a topic. "- " items
// run on over indented lines, and "| " lines are verbatim. "Files" repeats a keyword of the second
// topic, and [[Nowhere]] matches no topic.
const char kSmallFile[] =
    "; comment before anything\n"
    "Text before the first topic is not part of any topic.\n"
    "# Contents\r\n"
    "@ Bazvik Index\r\n"
    "@   Index  \r\n"
    "See [[setting own coords]] and [[Files|the files]].\r\n"
    "; a comment inside a topic\r\n"
    "\r\n"
    "# Setting your home location\n"
    "@ Setting Own Coords\n"
    "First line\n"
    "  continued.\n"
    "\n"
    "- one\n"
    "  still one\n"
    "- two & <three>\n"
    "| A  <b>  &\n"
    "|   indented\n"
    "\\# not a topic, `code` and **bold**\n"
    "\n"
    "# Files\n"
    "@ Setting Own Coords\n"
    "Link to [[Nowhere]].\n";

HelpFile SmallFile() {
  return HelpFile::Parse(QString::fromUtf8(kSmallFile));
}

TEST(HelpFileTest, ReadsTopicsTitlesKeywordsAndBodies) {
  const HelpFile file = SmallFile();
  ASSERT_EQ(file.Topics().size(), 3u);
  const HelpTopic& contents = file.Topics()[0];
  EXPECT_EQ(contents.title, "Contents");
  // Blanks around a keyword are trimmed, so "@   Index  " becomes "Index".
  EXPECT_EQ(contents.keywords, QStringList({"Bazvik Index", "Index"}));
  // Comment lines, the preamble and the CR of CRLF lines are gone; trailing blank lines too.
  EXPECT_EQ(contents.bodyLines,
            QStringList({"See [[setting own coords]] and [[Files|the files]]."}));
  // The escaping backslash is removed, and the line stays body text.
  EXPECT_EQ(file.Topics()[1].bodyLines.last(), "# not a topic, `code` and **bold**");
  EXPECT_EQ(file.Topics()[2].title, "Files");
}

TEST(HelpFileTest, FindsTopicsByKeywordOrTitleWithoutRegardToCase) {
  const HelpFile file = SmallFile();
  // Each row gives a keyword and the expected topic index, or -1 for none. Lookup trims outer
  // blanks but keeps inner ones. It matches whole keywords or titles only, so "Bazvik" and "Bazvik
  // Index" both fail.
  const struct {
    const char* keyword;
    int topic;
  } rows[] = {
      {"Bazvik Index", 0},
      {"BAZVIK INDEX", 0},
      {"bazvik index", 0},
      {"  Index ", 0},
      {"Contents", 0},
      {"setting own coords", 1},  // also a keyword of "Files": the first topic wins
      {"Setting your home location", 1},
      {"files", 2},
      {"Bazvik", -1},
      {"Bazvik  Index", -1},
      {"", -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.keyword);
    EXPECT_EQ(file.FindTopic(QString::fromUtf8(row.keyword)), row.topic);
  }
  // A file that is empty, or that has no topic line, has no topics at all.
  EXPECT_EQ(HelpFile::Parse(QString()).FindTopic("Bazvik Index"), -1);
  EXPECT_EQ(HelpFile::Parse("no topic line\n").Topics().size(), 0u);
}

TEST(HelpFileTest, TopicHtmlHasParagraphsListsVerbatimBlocksAndLinks) {
  const HelpFile file = SmallFile();
  // A link is looked up like a keyword, ignoring case, and becomes href "topic:N". It shows the
  // found topic's title, unless text after "|" replaces it.
  EXPECT_EQ(file.TopicHtml(0),
            "<h2>Contents</h2>\n"
            "<p>See <a href=\"topic:1\">Setting your home location</a> and "
            "<a href=\"topic:2\">the files</a>.</p>\n");
  // Lines that continue a paragraph or list item are joined with one space. The verbatim block
  // drops the "| " prefix but keeps the remaining spaces. HTML characters are escaped everywhere.
  EXPECT_EQ(file.TopicHtml(1),
            "<h2>Setting your home location</h2>\n"
            "<p>First line continued.</p>\n"
            "<ul>\n<li>one still one</li>\n<li>two &amp; &lt;three&gt;</li>\n</ul>\n"
            "<pre>A  &lt;b&gt;  &amp;\n  indented</pre>\n"
            "<p># not a topic, <code>code</code> and <b>bold</b></p>\n");
  // A link that finds no topic is plain text.
  EXPECT_EQ(file.TopicHtml(2), "<h2>Files</h2>\n<p>Link to Nowhere.</p>\n");
  // An index outside the topics gives an empty string.
  EXPECT_EQ(file.TopicHtml(3), "");
  EXPECT_EQ(file.TopicHtml(-1), "");
  EXPECT_EQ(file.BrokenLinks(), QStringList({"Nowhere"}));
}

TEST(HelpFileTest, LinkTargetsReadBack) {
  // This reads back the N of "topic:N". A missing or negative number, or another scheme, gives -1.
  EXPECT_EQ(TopicIndexFromLink("topic:0"), 0);
  EXPECT_EQ(TopicIndexFromLink("topic:12"), 12);
  EXPECT_EQ(TopicIndexFromLink("topic:"), -1);
  EXPECT_EQ(TopicIndexFromLink("topic:-1"), -1);
  EXPECT_EQ(TopicIndexFromLink("https://example.org/"), -1);
}

// The help file that ships with the program.
class ShippedHelpFileTest : public ::testing::Test {
 protected:
  // BAZVIK_HELP_FILE_SOURCE is a path macro. A failed open ends the test in SetUp, before it can
  // parse an empty file.
  void SetUp() override {
    QFile source(QStringLiteral(BAZVIK_HELP_FILE_SOURCE));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << BAZVIK_HELP_FILE_SOURCE;
    file_ = HelpFile::Parse(QString::fromUtf8(source.readAll()));
  }
  HelpFile file_;
};

TEST_F(ShippedHelpFileTest, AnswersTheKeywordsTheProgramAsksFor) {
  // The index is the first topic, which the viewer's Contents button shows.
  EXPECT_EQ(file_.FindTopic("Bazvik Index"), 0);
  // It must be greater than 0 because topic 0 is the index, not this topic.
  EXPECT_GT(file_.FindTopic("Setting Own Coords"), 0);
  // The rotator address dialog's Help, and the command it belongs to.
  const int rotator = file_.FindTopic("Rotator Address");
  ASSERT_GT(rotator, 0);
  EXPECT_EQ(file_.Topics()[static_cast<std::size_t>(rotator)].title, "Turning the antenna");
  EXPECT_EQ(file_.FindTopic("Turn Antenna"), rotator);
  // F1 in the Spots window.
  const int spots = file_.FindTopic(kHelpSpotsKeyword);
  ASSERT_GT(spots, 0);
  EXPECT_EQ(file_.Topics()[static_cast<std::size_t>(spots)].title, "The Spots window");
  // F1 in the map window.
  const int map = file_.FindTopic(kHelpMapKeyword);
  ASSERT_GT(map, 0);
  EXPECT_EQ(file_.Topics()[static_cast<std::size_t>(map)].title, "The map window");
}

// Every "topic:N" link in the contents is collected. Topics from 1 up must each appear. Topic 0 is
// the contents itself, so it is not checked.
TEST_F(ShippedHelpFileTest, EveryLinkWorksAndTheContentsReachEveryTopic) {
  EXPECT_EQ(file_.BrokenLinks(), QStringList());
  const QString contents = file_.TopicHtml(0);
  std::set<int> linked;
  static const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
  for (auto it = link.globalMatch(contents); it.hasNext();) {
    linked.insert(TopicIndexFromLink(it.next().captured(1)));
  }
  for (int topic = 1; topic < static_cast<int>(file_.Topics().size()); ++topic) {
    EXPECT_TRUE(linked.count(topic) == 1)
        << "not in the contents: "
        << file_.Topics()[static_cast<std::size_t>(topic)].title.toStdString();
  }
}

}  // namespace
