// SPDX-License-Identifier: MIT
// HelpViewer: Bazvik's help window, which shows the topics of a help file (see help_file.h), and
// the two requests that the windowing layer's WinHelp hands on to it: show the topic for a keyword,
// and quit. One viewer at most is open; each request reuses it.
#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <string_view>

#include "ui/platform/help_file.h"

class QListWidget;
class QPushButton;
class QTextBrowser;

namespace bazvik::platform {

// Caption of the viewer window and of the messages it shows.
inline constexpr char kHelpCaption[] = "Bazvik Help";

class HelpViewer : public QWidget {
 public:
  explicit HelpViewer(QWidget* parent = nullptr);

  // Puts `file`, read from `path`, into the window. Going back stays possible when the path is the
  // one already shown (a new request for the same file).
  void SetHelpFile(const QString& path, HelpFile file);

  // Shows topic `index` of the file; the topic view's history (QTextBrowser's) remembers the
  // topic shown before it for Back. An index outside the file changes nothing and gives false.
  bool ShowTopic(int index);

  // Returns to the topic shown before the current one; false when there is none.
  bool GoBack();

  const QString& FilePath() const { return path_; }
  const HelpFile& File() const { return file_; }
  // The topic shown now, -1 before the first.
  int CurrentTopic() const;
  QTextBrowser* TopicView() const { return view_; }
  QListWidget* TopicList() const { return list_; }

  // The window that asked for help; it takes the keyboard back when the user closes the viewer.
  void SetRequester(QWidget* window) { requester_ = window; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // The list and the Back button follow the topic that the view shows.
  void TopicShown();

  QString path_;
  HelpFile file_;
  bool startHistory_ = true;  // the next topic shown begins a new history

  QListWidget* list_;
  QTextBrowser* view_;
  QPushButton* contentsButton_;
  QPushButton* backButton_;
  QPointer<QWidget> requester_;
};

// The viewer reports a missing help file or keyword through the platform state's helpMessages
// route: a warning message box while the route is empty, a recorder in tests.

// The folders searched for a help file, in order: the program's own folder, the installed data
// folder (../share/bazvik beside the program's folder, then the one of the configured install
// prefix), and the current folder.
QStringList StandardHelpFolders();

// The absolute path of `fileName` in the first of `folders` that holds it, its name compared
// without regard to case ("Bazvik.Hlp" finds bazvik.hlp); empty when no folder holds it.
QString FindHelpFile(const QStringList& folders, const QString& fileName);

// Shows the topic for `keyword` of help file `fileName`, looked for in StandardHelpFolders(),
// and gives true. A file that cannot be found or read, or a keyword it lacks, is reported through
// the message route with `requester`'s window as owner, the viewer stays as it was, and the result
// is false.
bool ShowHelpTopic(QWidget* requester, const QString& fileName, const QString& keyword);
// The same, with the folders given.
bool ShowHelpTopicIn(const QStringList& folders, QWidget* requester, const QString& fileName,
                     const QString& keyword);

// Closes the viewer if it is open.
void QuitHelp();

// The viewer that is open now, or nullptr.
HelpViewer* OpenHelpViewer();

// The routine for WinHelp's viewer slot (window_functions.h): HELP_KEY shows the topic for the
// keyword in `data`, HELP_QUIT closes the viewer, whatever the file named; any other command is
// refused (false). File name and keyword are Latin-1 texts, as at every edge of the core.
bool HelpViewerRoutine(QWidget* requester, std::string_view helpFile, std::uint32_t command,
                       std::string_view data);

}  // namespace bazvik::platform
