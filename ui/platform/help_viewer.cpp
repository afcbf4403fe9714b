// SPDX-License-Identifier: MIT
// HelpViewer: the help window and the requests that reach it.
#include "ui/platform/help_viewer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <utility>

#include "ui/platform/latin1.h"
#include "ui/platform/platform_constants.h"
#include "ui/platform/platform_state.h"

namespace bazvik::platform {

namespace {

// First size of the window and share of its width that the topic list takes, in pixels.
constexpr int kViewerWidth = 680;
constexpr int kViewerHeight = 480;
constexpr int kTopicListWidth = 190;
constexpr int kTopicViewWidth = kViewerWidth - kTopicListWidth;

// Installed data folder, relative to the program's folder.
constexpr char kDataFolderFromProgram[] = "/../share/bazvik";

// Look of the topic text; the rich-text engine knows a small part of CSS.
constexpr char kTopicStyle[] =
    "h2 { margin-bottom: 8px; }"
    "p, li { margin-top: 3px; margin-bottom: 5px; }"
    // Each line of a <pre> is a block of its own here: vertical margins would space them apart.
    "pre { margin-left: 16px; }"
    "code, pre { font-family: monospace; }";

HelpViewer* Viewer() {
  return static_cast<HelpViewer*>(ThePlatformState().helpViewerWindow.data());
}

void Report(QWidget* requester, const QString& text) {
  QWidget* owner = requester != nullptr ? requester->window() : nullptr;
  const QString caption = QString::fromLatin1(kHelpCaption);
  if (const HelpMessageRoute& route = ThePlatformState().helpMessages) {
    route(owner, text, caption);
  } else {
    QMessageBox::warning(owner, caption, text);
  }
}

// The topic view: a QTextBrowser whose pages are the topics of the viewer's help file, named by
// their links ("topic:N"), so that its own history serves Back.
class TopicBrowser : public QTextBrowser {
 public:
  explicit TopicBrowser(const HelpFile* file) : file_(file) {}

  QVariant loadResource(int type, const QUrl& name) override {
    const int index = TopicIndexFromLink(name.toString());
    if (type == QTextDocument::HtmlResource && index >= 0) return file_->TopicHtml(index);
    return QTextBrowser::loadResource(type, name);
  }

 private:
  const HelpFile* file_;
};

}  // namespace

HelpViewer::HelpViewer(QWidget* parent)
    : QWidget(parent, Qt::Window),
      list_(new QListWidget),
      view_(new TopicBrowser(&file_)),
      contentsButton_(new QPushButton(tr("&Contents"))),
      backButton_(new QPushButton(tr("&Back"))) {
  setWindowTitle(QString::fromLatin1(kHelpCaption));
  // Closing the help must not end the program, and a closed viewer is made anew on request.
  setAttribute(Qt::WA_QuitOnClose, false);
  setAttribute(Qt::WA_DeleteOnClose, true);

  // Names for screen readers: neither the list nor the topic text has a label to be named after.
  list_->setAccessibleName(tr("Topics"));
  view_->setAccessibleName(tr("Topic text"));
  view_->setOpenLinks(false);
  view_->document()->setDefaultStyleSheet(QString::fromLatin1(kTopicStyle));
  view_->document()->setDocumentMargin(12);

  auto* splitter = new QSplitter;
  splitter->addWidget(list_);
  splitter->addWidget(view_);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({kTopicListWidth, kTopicViewWidth});
  splitter->setChildrenCollapsible(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contentsButton_);
  buttons->addWidget(backButton_);
  buttons->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(splitter, 1);
  resize(kViewerWidth, kViewerHeight);

  connect(view_, &QTextBrowser::anchorClicked, this,
          [this](const QUrl& url) { ShowTopic(TopicIndexFromLink(url.toString())); });
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { ShowTopic(row); });
  // The first topic of a file is its contents page.
  connect(contentsButton_, &QPushButton::clicked, this, [this] { ShowTopic(0); });
  connect(backButton_, &QPushButton::clicked, this, [this] { GoBack(); });
  auto* back = new QShortcut(QKeySequence::Back, this);
  connect(back, &QShortcut::activated, this, [this] { GoBack(); });
  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(close, &QShortcut::activated, this, &QWidget::close);
  connect(view_, &QTextBrowser::sourceChanged, this, [this] { TopicShown(); });
  connect(view_, &QTextBrowser::backwardAvailable, backButton_, &QWidget::setEnabled);
  backButton_->setEnabled(false);
}

void HelpViewer::SetHelpFile(const QString& path, HelpFile file) {
  const bool sameFile = path == path_;
  path_ = path;
  file_ = std::move(file);
  if (!sameFile || static_cast<size_t>(CurrentTopic()) >= file_.Topics().size()) {
    startHistory_ = true;
  }
  const QSignalBlocker quiet(list_);
  list_->clear();
  for (const HelpTopic& topic : file_.Topics()) list_->addItem(topic.title);
  contentsButton_->setEnabled(!file_.Topics().empty());
}

int HelpViewer::CurrentTopic() const {
  return TopicIndexFromLink(view_->source().toString());
}

bool HelpViewer::ShowTopic(int index) {
  if (index < 0 || static_cast<size_t>(index) >= file_.Topics().size()) return false;
  const QUrl link(TopicLink(index));
  if (view_->source() == link) {
    view_->reload();  // the file may have been read anew
  } else {
    view_->setSource(link, QTextDocument::HtmlResource);
  }
  if (startHistory_) {
    // What the view showed before came from another file, or from an older version of this one.
    view_->clearHistory();
    startHistory_ = false;
  }
  TopicShown();
  return true;
}

bool HelpViewer::GoBack() {
  // Entries from an earlier version of the same file may no longer exist.
  while (view_->isBackwardAvailable()) {
    view_->backward();
    if (static_cast<size_t>(CurrentTopic()) < file_.Topics().size()) return true;
  }
  return false;
}

void HelpViewer::closeEvent(QCloseEvent* event) {
  // Where no window manager hands the keyboard on, nobody would give it back: the dialog that
  // runs modally, else the window that asked for help, takes it again.
  if (isActiveWindow()) {
    QWidget* next = QApplication::activeModalWidget();
    if (next == nullptr) next = requester_;
    if (next != nullptr && next->isVisible() && next->isEnabled()) next->activateWindow();
  }
  QWidget::closeEvent(event);
}

void HelpViewer::TopicShown() {
  const QSignalBlocker quiet(list_);
  list_->setCurrentRow(CurrentTopic());
}

QStringList StandardHelpFolders() {
  const QString programFolder = QCoreApplication::applicationDirPath();
  QStringList folders{programFolder,
                      QDir::cleanPath(programFolder + QLatin1String(kDataFolderFromProgram))};
#ifdef BAZVIK_INSTALL_DATA_DIR
  folders.append(QDir::cleanPath(QStringLiteral(BAZVIK_INSTALL_DATA_DIR)));
#endif
  folders.append(QDir::currentPath());
  folders.removeDuplicates();
  return folders;
}

QString FindHelpFile(const QStringList& folders, const QString& fileName) {
  if (QFileInfo(fileName).isAbsolute()) {
    return QFileInfo(fileName).isFile() ? fileName : QString();
  }
  for (const QString& folder : folders) {
    const QDir dir(folder);
    if (!dir.exists()) continue;
    const QFileInfo exact(dir.filePath(fileName));
    if (exact.isFile()) return exact.absoluteFilePath();
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& entry : entries) {
      if (entry.compare(fileName, Qt::CaseInsensitive) == 0) {
        return QFileInfo(dir.filePath(entry)).absoluteFilePath();
      }
    }
  }
  return {};
}

bool ShowHelpTopic(QWidget* requester, const QString& fileName, const QString& keyword) {
  return ShowHelpTopicIn(StandardHelpFolders(), requester, fileName, keyword);
}

bool ShowHelpTopicIn(const QStringList& folders, QWidget* requester, const QString& fileName,
                     const QString& keyword) {
  const QString path = FindHelpFile(folders, fileName);
  if (path.isEmpty()) {
    QStringList places;
    for (const QString& folder : folders) places.append(QDir::toNativeSeparators(folder));
    Report(requester, QObject::tr("Cannot find the help file %1.\n\nLooked in:\n%2")
                          .arg(fileName, places.join(u'\n')));
    return false;
  }
  QFile source(path);
  if (!source.open(QIODevice::ReadOnly)) {
    Report(requester,
           QObject::tr("Cannot read the help file %1.").arg(QDir::toNativeSeparators(path)));
    return false;
  }
  HelpFile file = HelpFile::Parse(QString::fromUtf8(source.readAll()));
  const int topic = file.FindTopic(keyword);
  if (topic < 0) {
    Report(requester, QObject::tr("The help file %1 has no topic \"%2\".")
                          .arg(QDir::toNativeSeparators(path), keyword));
    return false;
  }

  HelpViewer* viewer = Viewer();
  if (viewer == nullptr) {
    viewer = new HelpViewer;
    ThePlatformState().helpViewerWindow = viewer;
  }
  viewer->SetHelpFile(path, std::move(file));
  viewer->SetRequester(requester != nullptr ? requester->window() : nullptr);
  viewer->ShowTopic(topic);
  // Help asked for from a modal dialog (the home location dialog's Help button) would open a
  // window that the dialog blocks until it closes. As a transient window of the dialog the viewer
  // takes input meanwhile; with no modal window up it stands on its own again.
  QWidget* modal = QApplication::activeModalWidget();
  viewer->winId();  // makes the window handle
  viewer->windowHandle()->setTransientParent(modal != nullptr ? modal->windowHandle() : nullptr);
  viewer->show();
  viewer->raise();
  viewer->activateWindow();
  return true;
}

void QuitHelp() {
  // Deleted at once, not later, so that nothing of it outlives a main window that quits help
  // just before the program ends.
  delete Viewer();
}

HelpViewer* OpenHelpViewer() {
  return Viewer();
}

bool HelpViewerRoutine(QWidget* requester, std::string_view helpFile, std::uint32_t command,
                       std::string_view data) {
  switch (command) {
    case HELP_KEY:
      return ShowHelpTopic(requester, Latin1(helpFile), Latin1(data));
    case HELP_QUIT:
      QuitHelp();
      return true;
    default:
      return false;
  }
}

}  // namespace bazvik::platform
