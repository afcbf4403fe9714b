#include "ui/platform/dialog_routines.h"

#include <QMessageBox>
#include <QPointer>
#include <map>

#include "ui/platform/dialog.h"
#include "ui/platform/dialog_window.h"
#include "ui/platform/platform_constants.h"

namespace {

DialogRoutines PlatformDefaults() {
  return DialogRoutines{PlainCreateDialog, PlainDialogBox, PlainMessageBox};
}

QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::map<const QWidget*, int>& ModalRuns() {
  static std::map<const QWidget*, int> runs;
  return runs;
}

}  // namespace

int ModalRunsOver(const QWidget* parent) {
  const auto it = ModalRuns().find(parent);
  return it == ModalRuns().end() ? 0 : it->second;
}

DialogRoutines& PlatformRoutines() {
  static DialogRoutines routines = PlatformDefaults();
  return routines;
}

DialogRoutines& LibraryRoutines() {
  static DialogRoutines routines = PlatformDefaults();
  return routines;
}

int PlatformMessageBox(QWidget* owner, std::string_view text, std::string_view caption,
                       std::uint32_t style) {
  return PlatformRoutines().messageBox(owner, text, caption, style);
}

int MessageBox(QWidget* owner, std::string_view text, std::string_view caption,
               std::uint32_t style) {
  return LibraryRoutines().messageBox(owner, text, caption, style);
}

QWidget* PlainCreateDialog(const std::string& templateName, QWidget* parent, Dialog* procedure) {
  return BuildDialogWindow(templateName, parent, procedure);
}

int PlainDialogBox(const std::string& templateName, QWidget* parent, Dialog* procedure) {
  QPointer<DialogWindow> window = BuildDialogWindow(templateName, parent, procedure);
  if (window.isNull()) return -1;
  EnableWindow(parent, false);
  // Qt disables a parent's child windows with it; the dialog itself stays usable.
  EnableWindow(window, true);
  ++ModalRuns()[parent];
  const int result = window->exec();
  if (--ModalRuns()[parent] == 0) ModalRuns().erase(parent);
  EnableWindow(parent, true);
  // The owner takes the keyboard again, as it does when a modal dialog ends on the classic
  // platform; without a window manager nobody else would give it back.
  if (parent != nullptr && parent->isVisible()) parent->activateWindow();
  delete window.data();
  return result;
}

int PlainMessageBox(QWidget* owner, std::string_view text, std::string_view caption,
                    std::uint32_t style) {
  QMessageBox box(owner);
  box.setWindowTitle(Latin1(caption));
  box.setText(Latin1(text));
  box.setTextFormat(Qt::PlainText);
  switch (style & MB_ICONMASK) {
    case MB_ICONSTOP:
      box.setIcon(QMessageBox::Critical);
      break;
    case MB_ICONQUESTION:
      box.setIcon(QMessageBox::Question);
      break;
    case MB_ICONEXCLAMATION:
      box.setIcon(QMessageBox::Warning);
      break;
    case MB_ICONINFORMATION:
      box.setIcon(QMessageBox::Information);
      break;
    default:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
  return IDOK;
}
