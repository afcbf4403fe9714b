// The window of a dialog object: a Qt dialog built from a dialog template, its controls placed
// in dialog units, that turns what happens to it (button presses, timer ticks, menu choices,
// closing) into messages for its dialog procedure. Made by the dialog routines; window code
// reaches it only through the platform functions.
#pragma once

#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "ui/platform/dialog_units.h"
#include "ui/platform/message.h"
#include "ui/platform/resource_script.h"

class Dialog;
class SystemMenu;

class DialogWindow : public QDialog {
  Q_OBJECT

 public:
  // Builds the window and its controls; `procedure` receives its messages (may be nullptr).
  DialogWindow(const DialogTemplate& dialogTemplate, QWidget* parent, Dialog* procedure);
  ~DialogWindow() override;

  const std::string& TemplateName() const { return templateName_; }
  const std::string& ClassName() const { return className_; }
  StyleBits Style() const { return style_; }
  const DialogBaseUnits& BaseUnits() const { return baseUnits_; }

  // The first control with identifier `id`, in template order; nullptr when there is none.
  QWidget* Control(int id) const;

  // Hands `message` to the dialog procedure; dropped when none is bound.
  void Deliver(Message& message);
  void DetachProcedure() { procedure_ = nullptr; }
  Dialog* Procedure() const { return procedure_; }

  // The window's own system menu model, made at first use from the window's styles.
  SystemMenu& SystemMenuModel();
  // Shows the system menu at `globalPosition`; a chosen item arrives as WM_SYSCOMMAND.
  void ShowSystemMenu(const QPoint& globalPosition);
  // Shows it at the window's top-left corner, where the keyboard opens it.
  void ShowSystemMenuFromKeyboard();
  // The system menu runs a loop of its own inside the window until it closes.
  bool SystemMenuOpen() const { return !openMenu_.isNull(); }
  void CloseSystemMenu();

  // Dialog keyboard handling: moves the focus to the next (or previous) control with WS_TABSTOP.
  void MoveFocus(bool forward) { focusNextPrevChild(forward); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Dialog* procedure_;
  std::string templateName_;
  std::string className_;
  StyleBits style_;
  DialogBaseUnits baseUnits_;
  std::unique_ptr<SystemMenu> systemMenu_;
  QPointer<QMenu> openMenu_;
};

// The base units of a template in `font`: the font's own, with the horizontal unit widened to
// the whole pixel at which the widest label (a static text) fits its place. The templates were
// drawn for a font whose letters and signs are all about the average width; in a proportional
// desktop font a label such as "degs  \261###.###" would be cut. Widening the unit keeps the
// template's proportions: labels still end where their fields begin.
DialogBaseUnits BaseUnitsForTemplate(const QFont& font, const DialogTemplate& dialogTemplate);

// Builds the window of template `templateName` for `procedure`, hidden, binds it to the
// procedure and sends it WM_INITDIALOG. nullptr when the template cannot be found or read or
// names a class that is not registered; LastDialogError() then says why.
DialogWindow* BuildDialogWindow(const std::string& templateName, QWidget* parent,
                                Dialog* procedure);

// Why the last dialog could not be made.
const std::string& LastDialogError();
void SetLastDialogError(std::string error);

// Sends `message` to the dialog window `window` (any other widget: dropped); gives its result.
std::intptr_t SendMessage(QWidget* window, MessageNumber number, std::uintptr_t wParam = 0,
                          std::intptr_t lParam = 0);
// The control `id` of dialog window `dialog`, nullptr when there is none.
QWidget* GetDlgItem(QWidget* dialog, int id);
// A message to control `id` of `dialog`: WM_SETTEXT (lParam: NUL-terminated Latin-1 text) sets
// its text. Gives 1 when done, 0 when there is no such control or the message is not known.
std::intptr_t SendDlgItemMessage(QWidget* dialog, int id, MessageNumber number,
                                 std::uintptr_t wParam, std::intptr_t lParam);
// Enables or disables a window with everything in it.
void EnableWindow(QWidget* window, bool enable);
// Ends the program's message loop as soon as control returns to it.
void PostQuitMessage(int exitCode);

// Test seam: sees every message delivered to a dialog window, before its procedure does, and
// every message sent to a control by SendDlgItemMessage (then `window` is the control).
void SetMessageSpy(std::function<void(QWidget* window, const Message& message)> spy);
void NotifyMessageSpy(QWidget* window, const Message& message);
