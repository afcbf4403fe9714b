// SPDX-License-Identifier: MIT
// HelpFile: the topics of a help file in Bazvik's own plain-text help format (the format is
// described at the top of resources/bazvik.hlp), found by keyword, and each topic turned into the
// simple HTML that the help viewer shows. Used by the help viewer; needs QtCore only.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace bazvik::platform {

// One topic: a title, the keywords that find it, and its body lines as written in the file.
struct HelpTopic {
  QString title;
  QStringList keywords;   // besides the title, which finds the topic too
  QStringList bodyLines;  // markers and comments already removed; inline markup still in place
};

class HelpFile {
 public:
  // Line markers of the format, at the very start of a line.
  static constexpr QChar kTopicMarker = u'#';    // "# Title" starts a topic
  static constexpr QChar kKeywordMarker = u'@';  // "@ Keyword" adds a keyword to the current topic
  static constexpr QChar kCommentMarker = u';';  // the whole line is ignored
  static constexpr QChar kEscapeMarker = u'\\';  // dropped; the rest of the line is body text

  // Reads the format from text. Anything is accepted: lines before the first topic are ignored,
  // and a file without a topic line simply has no topics.
  static HelpFile Parse(const QString& text);

  const std::vector<HelpTopic>& Topics() const { return topics_; }

  // The index of the first topic whose title or one of whose keywords equals `keyword`, compared
  // without regard to case and to blanks at either end; -1 when there is none.
  int FindTopic(const QString& keyword) const;

  // The topic as an HTML fragment for a rich-text view. Links to other topics become
  // <a href="topic:N"> with N their index (see TopicIndexFromLink); a link whose keyword finds no
  // topic is shown as plain text.
  QString TopicHtml(int index) const;

  // Keywords named in links ([[...]]) that find no topic, for checking a help file.
  QStringList BrokenLinks() const;

 private:
  std::vector<HelpTopic> topics_;
};

// The link to topic `index` that TopicHtml writes ("topic:N"), and the topic index that such a
// link names (-1 when `href` is not such a link).
QString TopicLink(int index);
int TopicIndexFromLink(const QString& href);

}  // namespace bazvik::platform
