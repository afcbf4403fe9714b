// SPDX-License-Identifier: MIT
// The window of a dialog object: a Qt dialog built from a dialog template, its controls placed
// in dialog units, that turns what happens to it (button presses, dialog keys, timer ticks, menu
// choices, closing) into messages for the object bound to it. Made by the dialog routines; window
// code reaches it only through the platform functions (window_functions.h).
#pragma once

#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <memory>
#include <string>

#include "core/result.h"
#include "ui/platform/dialog_units.h"
#include "ui/platform/message.h"
#include "ui/platform/resource_script.h"
#include "ui/platform/system_menu.h"

namespace bazvik::platform {

class DialogWindow : public QDialog {
  Q_OBJECT

 public:
  // Builds the window and its controls; `object` receives its messages (may be nullptr).
  DialogWindow(const DialogTemplate& dialogTemplate, QWidget* parent, WindowObject* object);
  ~DialogWindow() override;

  const std::string& TemplateName() const { return templateName_; }
  const std::string& ClassName() const { return className_; }
  StyleBits Style() const { return style_; }
  const DialogBaseUnits& BaseUnits() const { return baseUnits_; }

  // The first control with identifier `id`, in template order; nullptr when there is none.
  QWidget* Control(int id) const;

  // Hands `message` to the bound object; dropped when none is bound.
  void Deliver(Message& message);
  void BindObject(WindowObject* object) { object_ = object; }

  // The window's own system menu model, made at first use from the window's styles.
  SystemMenu& SystemMenuModel();
  // Shows the system menu at `globalPosition`; a chosen item arrives as WM_SYSCOMMAND.
  void ShowSystemMenu(const QPoint& globalPosition);
  // Shows it at the window's top-left corner, where the keyboard opens it.
  void ShowSystemMenuFromKeyboard();
  // The system menu runs a loop of its own inside the window until it closes.
  bool SystemMenuOpen() const { return !openMenu_.isNull(); }
  void CloseSystemMenu();

  // Escape and the dialog's own rejection: WM_COMMAND IDCANCEL, and the object decides.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  // The dialog keys that the focused control leaves to its dialog: Enter sends the command of the
  // focused button, or IDOK; Escape goes to QDialog, which rejects. Tab and Shift+Tab are Qt's
  // own focus chain over the tab stops, and the system-menu keys are shortcuts of the window.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void SendCommand(std::uint32_t command, MessageNumber number);

  WindowObject* object_;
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

// Builds the window of template `templateName` for `object`, hidden, binds it to the object and
// sends it WM_INITDIALOG. Fails, saying why, when the template cannot be found or read or names
// a class that is not registered.
Result<DialogWindow*> BuildDialogWindow(const std::string& templateName, QWidget* parent,
                                        WindowObject* object);

}  // namespace bazvik::platform
