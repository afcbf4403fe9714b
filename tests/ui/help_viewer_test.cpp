// SPDX-License-Identifier: MIT
// Tests of the help viewer, offscreen: the search for the help file, showing a topic, reusing the
// window, the reports of a missing file or keyword, and quitting.
#include "ui/platform/help_viewer.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <memory>
#include <vector>

#include "tests/support/scoped_override.h"
#include "ui/platform/platform_constants.h"
#include "ui/platform/platform_state.h"

using namespace bazvik;            // NOLINT(google-build-using-namespace)
using namespace bazvik::platform;  // NOLINT(google-build-using-namespace)

namespace {

struct Message {
  QWidget* owner;
  QString text;
  QString caption;
};

const char kHelpText[] =
    "# Index\n@ Bazvik Index\nSee [[Setting Own Coords]].\n"
    "# Home\n@ Setting Own Coords\nLatitude positive north.\n"
    "# Files\nTOLMAR.TXT and WINCTY.TXT.\n";

class HelpViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    ThePlatformState().helpMessages = [this](QWidget* owner, const QString& text,
                                             const QString& caption) {
      messages_.push_back({owner, text, caption});
    };
  }
  void TearDown() override { QuitHelp(); }

  // Writes `text` as `name` into `subfolder` of the test folder, made as needed; gives the folder.
  QString Write(const QString& subfolder, const QString& name, const QByteArray& text) {
    const QString dir = folder_.filePath(subfolder);
    QDir().mkpath(dir);
    QFile file(QDir(dir).filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return dir;
  }

  ScopedRestore<PlatformState> platform_{
      ThePlatformState()};  // the message route ends with the test
  QTemporaryDir folder_;
  std::vector<Message> messages_;
};

TEST_F(HelpViewerTest, ShowsTheTopicForAKeywordInAWindowOfItsOwn) {
  const QString dir = Write("a", "bazvik.hlp", kHelpText);
  QWidget requester;
  ShowHelpTopicIn({dir}, &requester, "bazvik.hlp", "setting own coords");

  HelpViewer* viewer = OpenHelpViewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(messages_.empty());
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_TRUE(viewer->isWindow());
  EXPECT_FALSE(viewer->isModal());
  EXPECT_EQ(viewer->windowTitle(), "Bazvik Help");
  EXPECT_EQ(viewer->CurrentTopic(), 1);
  EXPECT_TRUE(viewer->TopicView()->toPlainText().contains("Latitude positive north."));
  ASSERT_EQ(viewer->TopicList()->count(), 3);
  EXPECT_EQ(viewer->TopicList()->item(2)->text(), "Files");
  EXPECT_EQ(viewer->TopicList()->currentRow(), 1);

  // What a screen reader names the two parts and reads of the topic.
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(viewer->TopicList());
  QAccessibleInterface* text = QAccessible::queryAccessibleInterface(viewer->TopicView());
  ASSERT_NE(list, nullptr);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(list->text(QAccessible::Name), "Topics");
  EXPECT_EQ(text->text(QAccessible::Name), "Topic text");
  ASSERT_NE(text->textInterface(), nullptr);
  EXPECT_TRUE(text->textInterface()
                  ->text(0, text->textInterface()->characterCount())
                  .contains("Latitude positive north."));
}

TEST_F(HelpViewerTest, ReusesTheWindowAndFollowsLinksTheListAndBack) {
  const QString dir = Write("a", "bazvik.hlp", kHelpText);
  ShowHelpTopicIn({dir}, nullptr, "bazvik.hlp", "Bazvik Index");
  HelpViewer* viewer = OpenHelpViewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->CurrentTopic(), 0);

  emit viewer->TopicView()->anchorClicked(QUrl("topic:1"));
  EXPECT_EQ(viewer->CurrentTopic(), 1);
  viewer->TopicList()->setCurrentRow(2);
  EXPECT_EQ(viewer->CurrentTopic(), 2);

  // A new request for the same file goes to the same window, and Back still works.
  ShowHelpTopicIn({dir}, nullptr, "Bazvik.Hlp", "BAZVIK INDEX");
  EXPECT_EQ(OpenHelpViewer(), viewer);
  EXPECT_EQ(viewer->CurrentTopic(), 0);
  EXPECT_TRUE(viewer->GoBack());
  EXPECT_EQ(viewer->CurrentTopic(), 2);
  EXPECT_TRUE(viewer->GoBack());
  EXPECT_EQ(viewer->CurrentTopic(), 1);
  EXPECT_TRUE(viewer->GoBack());
  EXPECT_EQ(viewer->CurrentTopic(), 0);
  EXPECT_FALSE(viewer->GoBack());
}

TEST_F(HelpViewerTest, AMissingFileIsReportedAndNoWindowOpens) {
  const QString empty = QDir(folder_.path()).filePath("empty");
  QDir().mkpath(empty);
  QWidget window;
  QWidget* field = new QWidget(&window);
  ShowHelpTopicIn({empty, folder_.filePath("absent")}, field, "bazvik.hlp", "Bazvik Index");

  EXPECT_EQ(OpenHelpViewer(), nullptr);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].owner, &window);  // the requesting control's window
  EXPECT_EQ(messages_[0].caption, "Bazvik Help");
  EXPECT_TRUE(messages_[0].text.contains("bazvik.hlp"));
  EXPECT_TRUE(messages_[0].text.contains(QDir::toNativeSeparators(empty)));
}

TEST_F(HelpViewerTest, AMissingKeywordIsReportedAndTheOpenTopicStays) {
  const QString dir = Write("a", "bazvik.hlp", kHelpText);
  ShowHelpTopicIn({dir}, nullptr, "bazvik.hlp", "Setting Own Coords");
  ShowHelpTopicIn({dir}, nullptr, "bazvik.hlp", "Antenna Rotator");

  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].caption, "Bazvik Help");
  EXPECT_TRUE(messages_[0].text.contains("\"Antenna Rotator\""));
  EXPECT_TRUE(messages_[0].text.contains("bazvik.hlp"));
  ASSERT_NE(OpenHelpViewer(), nullptr);
  EXPECT_EQ(OpenHelpViewer()->CurrentTopic(), 1);

  // A file with no topics at all lacks every keyword.
  const QString bare = Write("b", "bazvik.hlp", "; nothing here\n");
  ShowHelpTopicIn({bare}, nullptr, "bazvik.hlp", "Bazvik Index");
  EXPECT_EQ(messages_.size(), 2u);
}

TEST_F(HelpViewerTest, FindsTheFileInTheFirstFolderThatHoldsIt) {
  const QString program = Write("program", "other.txt", "");
  const QString data = Write("data", "BAZVIK.HLP", "# Data\n");
  const QString current = Write("current", "bazvik.hlp", "# Current\n");
  const QString none = folder_.filePath("does-not-exist");
  const QStringList folders{none, program, data, current};

  EXPECT_EQ(FindHelpFile(folders, "bazvik.hlp"), QDir(data).filePath("BAZVIK.HLP"));
  EXPECT_EQ(FindHelpFile(folders, "Bazvik.Hlp"), QDir(data).filePath("BAZVIK.HLP"));
  EXPECT_EQ(FindHelpFile({program, current, data}, "Bazvik.Hlp"),
            QDir(current).filePath("bazvik.hlp"));
  EXPECT_EQ(FindHelpFile(folders, "other.hlp"), "");
  // A folder of that name is not the file.
  QDir(program).mkdir("bazvik.hlp");
  EXPECT_EQ(FindHelpFile({program, current}, "bazvik.hlp"), QDir(current).filePath("bazvik.hlp"));

  ShowHelpTopicIn(folders, nullptr, "Bazvik.Hlp", "data");
  ASSERT_NE(OpenHelpViewer(), nullptr);
  EXPECT_EQ(OpenHelpViewer()->FilePath(), QDir(data).filePath("BAZVIK.HLP"));
}

TEST_F(HelpViewerTest, StandardFoldersAreProgramThenDataThenCurrent) {
  // From a current folder of its own, which the list would otherwise name only once.
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(folder_.path()));
  const QStringList folders = StandardHelpFolders();
  QDir::setCurrent(before);
  ASSERT_GE(folders.size(), 3);
  const QString program = QCoreApplication::applicationDirPath();
  EXPECT_EQ(folders[0], program);
  EXPECT_EQ(folders[1], QDir::cleanPath(program + "/../share/bazvik"));
  EXPECT_EQ(folders.last(), QDir(folder_.path()).absolutePath());
}

TEST_F(HelpViewerTest, QuitClosesTheViewerAndANewRequestOpensAnother) {
  QuitHelp();  // nothing open: nothing happens
  const QString dir = Write("a", "bazvik.hlp", kHelpText);
  ShowHelpTopicIn({dir}, nullptr, "bazvik.hlp", "Bazvik Index");
  ASSERT_NE(OpenHelpViewer(), nullptr);
  QuitHelp();
  EXPECT_EQ(OpenHelpViewer(), nullptr);

  // The user closing the window ends it as well.
  ShowHelpTopicIn({dir}, nullptr, "bazvik.hlp", "Bazvik Index");
  ASSERT_NE(OpenHelpViewer(), nullptr);
  OpenHelpViewer()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(OpenHelpViewer(), nullptr);
  ShowHelpTopicIn({dir}, nullptr, "bazvik.hlp", "Setting Own Coords");
  ASSERT_NE(OpenHelpViewer(), nullptr);
  EXPECT_EQ(OpenHelpViewer()->CurrentTopic(), 1);
  EXPECT_TRUE(messages_.empty());
}

// Closing the viewer gives the keyboard back to the window that asked for help, also where no
// window manager would.
TEST_F(HelpViewerTest, ClosingTheViewerGivesTheKeyboardBackToTheRequester) {
  const QString dir = Write("a", "bazvik.hlp", kHelpText);
  QWidget requester;
  requester.show();
  requester.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&requester));
  ShowHelpTopicIn({dir}, &requester, "bazvik.hlp", "Bazvik Index");
  ASSERT_NE(OpenHelpViewer(), nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(OpenHelpViewer()));
  QTest::keyClick(OpenHelpViewer(), Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&requester));
}

// The requests that WinHelp hands on, with the program's own file names and keywords.
TEST_F(HelpViewerTest, TheWinHelpRoutineShowsTopicsAndQuits) {
  Write("current", "bazvik.hlp", kHelpText);
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(folder_.filePath("current")));
  const bool shown = HelpViewerRoutine(nullptr, "bazvik.hlp", HELP_KEY, "Setting Own Coords");
  const bool missing = HelpViewerRoutine(nullptr, "bazvik.hlp", HELP_KEY, "No Such Topic");
  QDir::setCurrent(before);

  EXPECT_TRUE(shown);
  ASSERT_NE(OpenHelpViewer(), nullptr);
  EXPECT_EQ(OpenHelpViewer()->CurrentTopic(),
            OpenHelpViewer()->File().FindTopic("Setting Own Coords"));
  EXPECT_FALSE(missing);
  EXPECT_EQ(messages_.size(), 1u);
  EXPECT_FALSE(HelpViewerRoutine(nullptr, "bazvik.hlp", 0x0003, ""));  // not a command of ours
  EXPECT_NE(OpenHelpViewer(), nullptr);
  EXPECT_TRUE(HelpViewerRoutine(nullptr, "Bazvik.Hlp", HELP_QUIT, ""));
  EXPECT_EQ(OpenHelpViewer(), nullptr);
}

// The home location dialog asks for help while it runs modally: the viewer must take input then
// and not be blocked by the dialog.
TEST_F(HelpViewerTest, AViewerOpenedFromAModalDialogTakesInput) {
  const QString dir = Write("a", "bazvik.hlp", kHelpText);
  auto dialog = std::make_unique<QDialog>();
  int topicAfterClick = -1;
  QTimer::singleShot(0, dialog.get(), [&] {
    ShowHelpTopicIn({dir}, dialog.get(), "bazvik.hlp", "Setting Own Coords");
    HelpViewer* viewer = OpenHelpViewer();
    if (viewer != nullptr && QTest::qWaitForWindowExposed(viewer)) {
      QPushButton* contents = viewer->findChild<QPushButton*>();
      const QPoint centre = contents->mapTo(viewer, contents->rect().center());
      QTest::mouseClick(viewer->windowHandle(), Qt::LeftButton, {}, centre);
      topicAfterClick = viewer->CurrentTopic();
    }
    dialog->reject();
  });
  dialog->exec();
  EXPECT_EQ(topicAfterClick, 0);  // the click on Contents reached the viewer

  // The viewer outlives the dialog, which is disposed after its run.
  dialog.reset();
  ASSERT_NE(OpenHelpViewer(), nullptr);
  EXPECT_EQ(OpenHelpViewer()->windowHandle()->transientParent(), nullptr);
  ShowHelpTopicIn({dir}, nullptr, "bazvik.hlp", "Bazvik Index");
  EXPECT_EQ(OpenHelpViewer()->CurrentTopic(), 0);
  EXPECT_TRUE(messages_.empty());
}

// The pixels of `picture` that differ from `ground`: the ink of what is drawn on it.
int InkPixels(const QImage& picture, QColor ground) {
  int ink = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) ink += picture.pixelColor(x, y) != ground ? 1 : 0;
  }
  return ink;
}

// Renders the viewer with the shipped help file: each topic's text is drawn in the topic view,
// and each topic looks different. With BAZVIK_SCREENSHOT_DIR set, the pictures are saved there
// for a person to look at.
TEST_F(HelpViewerTest, RendersTheShippedHelp) {
  // Far more than a frame or a stray mark, far fewer than a page of text.
  constexpr int kLeastInkPixels = 2000;
  const QString source = QStringLiteral(BAZVIK_HELP_FILE_SOURCE);
  const QString dir = QFileInfo(source).absolutePath();
  std::vector<QImage> topics;
  for (const char* keyword : {"Bazvik Index", "Setting Own Coords"}) {
    SCOPED_TRACE(keyword);
    ShowHelpTopicIn({dir}, nullptr, "bazvik.hlp", keyword);
    HelpViewer* viewer = OpenHelpViewer();
    ASSERT_NE(viewer, nullptr);
    QWidget* page = viewer->TopicView()->viewport();
    const QImage topic = page->grab().toImage();
    EXPECT_GT(InkPixels(topic, page->palette().color(QPalette::Base)), kLeastInkPixels)
        << "the topic's text is drawn";
    topics.push_back(topic);
    const QString shots = qEnvironmentVariable("BAZVIK_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
      const QString name = QString::fromLatin1(keyword).toLower().replace(' ', '-');
      EXPECT_TRUE(viewer->grab().save(QDir(shots).filePath("help-" + name + ".png")));
    }
  }
  ASSERT_EQ(topics.size(), 2u);
  EXPECT_NE(topics[0], topics[1]) << "each topic shows its own text";
  EXPECT_TRUE(messages_.empty());
}

}  // namespace
