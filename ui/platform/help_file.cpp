// SPDX-License-Identifier: MIT
// HelpFile: reading the help format and turning a topic into HTML.
#include "ui/platform/help_file.h"

#include <QRegularExpression>

namespace bazvik::platform {

namespace {

// Block markers of a topic's body, at the start of a line.
constexpr QStringView kBulletMarker = u"- ";    // a list item
constexpr QChar kVerbatimMarker = u'|';         // a line shown as it stands, in a fixed-width font
constexpr QStringView kLinkScheme = u"topic:";  // href prefix of the links TopicHtml writes

// The lookup key: " Prefix " and "PREFIX" both become "prefix", so titles, keywords and link
// targets match however they are cased or padded.
QString KeyOf(const QString& keyword) {
  return keyword.trimmed().toCaseFolded();
}

// Inline markup: [[keyword]] or [[keyword|shown text]], `code`, **bold**.
const QRegularExpression& InlineMarkup() {
  // Group 1 is a link keyword, group 2 its shown text (present only after a '|'), group 3 code and
  // group 4 bold; the lazy bold makes "**a** and **b**" two runs.
  static const QRegularExpression markup(
      QStringLiteral(R"(\[\[([^\]|]*)(?:\|([^\]]*))?\]\]|`([^`]*)`|\*\*(.+?)\*\*)"));
  return markup;
}

}  // namespace

HelpFile HelpFile::Parse(const QString& text) {
  HelpFile file;
  HelpTopic* current = nullptr;
  const QStringList lines = text.split(u'\n');
  for (QString line : lines) {
    // Lines from CRLF text lose the carriage return that splitting at '\n' leaves behind.
    if (line.endsWith(u'\r')) line.chop(1);
    if (line.startsWith(kCommentMarker)) continue;
    if (line.startsWith(kTopicMarker)) {
      file.topics_.push_back(HelpTopic{line.mid(1).trimmed(), {}, {}});
      // Taken anew after each push_back, since growing the vector may move the topics this points
      // into.
      current = &file.topics_.back();
      continue;
    }
    if (current == nullptr) continue;  // preamble before the first topic
    if (line.startsWith(kKeywordMarker)) {
      const QString keyword = line.mid(1).trimmed();
      if (!keyword.isEmpty()) current->keywords.append(keyword);
      continue;
    }
    // The escape only hides the line from this parser's markers; "\- x" still reaches TopicHtml as
    // the bullet line "- x".
    if (line.startsWith(kEscapeMarker)) line.remove(0, 1);
    current->bodyLines.append(line);
  }
  // Blank lines between a topic's last paragraph and the next topic line carry nothing.
  for (HelpTopic& topic : file.topics_) {
    // Only trailing blank lines go; blank lines within a body stay and end blocks in TopicHtml.
    while (!topic.bodyLines.isEmpty() && topic.bodyLines.last().trimmed().isEmpty()) {
      topic.bodyLines.removeLast();
    }
  }
  return file;
}

int HelpFile::FindTopic(const QString& keyword) const {
  const QString wanted = KeyOf(keyword);
  // Topics are searched in file order, each by its title and then its keywords, so a keyword
  // shared by two topics finds the earlier one.
  for (size_t i = 0; i < topics_.size(); ++i) {
    const HelpTopic& topic = topics_[i];
    if (KeyOf(topic.title) == wanted) return static_cast<int>(i);
    for (const QString& own : topic.keywords) {
      if (KeyOf(own) == wanted) return static_cast<int>(i);
    }
  }
  return -1;
}

namespace {

QString InlineHtml(const HelpFile& file, const QString& text) {
  QString html;
  qsizetype done = 0;
  for (auto it = InlineMarkup().globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    // `done` is the end of the previous match; the plain text in between is escaped as it stands.
    html += text.mid(done, match.capturedStart() - done).toHtmlEscaped();
    done = match.capturedEnd();
    if (match.capturedStart(1) >= 0) {
      const QString keyword = match.captured(1);
      const int target = file.FindTopic(keyword);
      QString shown = match.captured(2);
      // "[[zone|]]" has group 2 matched but empty, so its link text is empty; only without a '|'
      // is a text chosen: the target's title, or else the keyword as written.
      if (match.capturedStart(2) < 0) {
        shown = target >= 0 ? file.Topics()[static_cast<size_t>(target)].title : keyword;
      }
      if (target >= 0) {
        html += QStringLiteral("<a href=\"%1\">%2</a>")
                    .arg(TopicLink(target), shown.trimmed().toHtmlEscaped());
      } else {
        html += shown.trimmed().toHtmlEscaped();
      }
    } else if (match.capturedStart(3) >= 0) {
      html += QStringLiteral("<code>%1</code>").arg(match.captured(3).toHtmlEscaped());
    } else {
      html += QStringLiteral("<b>%1</b>").arg(match.captured(4).toHtmlEscaped());
    }
  }
  html += text.mid(done).toHtmlEscaped();
  return html;
}

}  // namespace

QString HelpFile::TopicHtml(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= topics_.size()) return {};
  const HelpTopic& topic = topics_[static_cast<size_t>(index)];

  enum class Block { kNone, kParagraph, kList, kVerbatim };
  Block open = Block::kNone;
  // Every fragment starts with the escaped title as a heading, even when the body is empty.
  QString html = QStringLiteral("<h2>%1</h2>\n").arg(topic.title.toHtmlEscaped());
  QString pending;  // text of the paragraph or list item being gathered

  auto flushText = [&] {
    if (pending.isEmpty()) return;
    const QString inner = InlineHtml(*this, pending);
    html += open == Block::kList ? QStringLiteral("<li>%1</li>\n").arg(inner)
                                 : QStringLiteral("<p>%1</p>\n").arg(inner);
    pending.clear();
  };
  auto close = [&] {
    flushText();
    if (open == Block::kList) html += QStringLiteral("</ul>\n");
    // A paragraph needs no closing tag here, because flushText writes each <p> whole.
    if (open == Block::kVerbatim) html += QStringLiteral("</pre>\n");
    open = Block::kNone;
  };

  for (const QString& line : topic.bodyLines) {
    if (line.startsWith(kVerbatimMarker)) {
      if (open != Block::kVerbatim) {
        close();
        html += QStringLiteral("<pre>");
        open = Block::kVerbatim;
      } else {
        // Consecutive verbatim lines share one <pre>, joined by newlines; the first line gets none
        // before it.
        html += u'\n';
      }
      // "| text": the marker and the one blank after it are not part of the text.
      QString verbatim = line.mid(1);
      if (verbatim.startsWith(u' ')) verbatim.remove(0, 1);
      html += verbatim.toHtmlEscaped();
      continue;
    }
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty()) {
      close();
      continue;
    }
    if (line.startsWith(kBulletMarker)) {
      if (open != Block::kList) {
        close();
        html += QStringLiteral("<ul>\n");
        open = Block::kList;
      }
      // Each bullet line writes out the previous item and starts its own; the plain lines after it
      // join it until a blank line.
      flushText();
      pending = line.mid(kBulletMarker.size()).trimmed();
      continue;
    }
    // A plain line right after verbatim lines starts a paragraph without needing a blank line
    // between them.
    if (open == Block::kVerbatim) close();
    if (open == Block::kNone) open = Block::kParagraph;
    // Lines are joined with one space: body lines "north" and "pole" become "<p>north pole</p>",
    // and inside a list they extend the current item.
    pending += pending.isEmpty() ? trimmed : u' ' + trimmed;
  }
  close();
  return html;
}

QStringList HelpFile::BrokenLinks() const {
  QStringList broken;
  for (const HelpTopic& topic : topics_) {
    for (const QString& line : topic.bodyLines) {
      // Verbatim lines carry no markup in TopicHtml, so their brackets are no links.
      if (line.startsWith(kVerbatimMarker)) continue;
      for (auto it = InlineMarkup().globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedStart(1) >= 0 && FindTopic(match.captured(1)) < 0) {
          // Each occurrence is listed, so a keyword that is missing twice appears twice.
          broken.append(match.captured(1));
        }
      }
    }
  }
  return broken;
}

QString TopicLink(int index) {
  return kLinkScheme.toString() + QString::number(index);
}

int TopicIndexFromLink(const QString& href) {
  if (!href.startsWith(kLinkScheme)) return -1;
  bool ok = false;
  const int index = href.mid(kLinkScheme.size()).toInt(&ok);
  // "topic:x" fails toInt and "topic:-2" is negative, so both give -1.
  return ok && index >= 0 ? index : -1;
}

}  // namespace bazvik::platform
