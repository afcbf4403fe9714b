// The three routed routines of the window class library: modeless dialog creation, modal dialog
// execution and the message box. The library calls them through replaceable slots; start-up
// routes the slots to the custom-control library's versions before any window exists, and tests
// route them to recorders. The platform's own versions stay reachable for the reference tables'
// plain load messages.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class QWidget;
class Dialog;

struct DialogRoutines {
  // Makes the window of template `templateName` for `procedure`, hidden, with WM_INITDIALOG
  // delivered. nullptr on failure (LastDialogError() says why).
  std::function<QWidget*(const std::string& templateName, QWidget* parent, Dialog* procedure)>
      createDialog;
  // Runs the dialog modally with `parent` disabled until it ends, then destroys its window.
  // Gives the result it ended with, or -1 when it could not be made.
  std::function<int(const std::string& templateName, QWidget* parent, Dialog* procedure)> dialogBox;
  // Shows `text` under `caption` until dismissed; `style` is MB_OK with an MB_ICON... value.
  // Gives IDOK.
  std::function<int(QWidget* owner, std::string_view text, std::string_view caption,
                    std::uint32_t style)>
      messageBox;
};

// The platform's own routines (plain dialogs, plain message box). Tests may replace them.
DialogRoutines& PlatformRoutines();
// The slots the window class library calls; they start out as the platform's own.
DialogRoutines& LibraryRoutines();

// The platform's plain message box, through PlatformRoutines().
int PlatformMessageBox(QWidget* owner, std::string_view text, std::string_view caption,
                       std::uint32_t style);
// The library's message box, through LibraryRoutines().
int MessageBox(QWidget* owner, std::string_view text, std::string_view caption,
               std::uint32_t style);

// How many modal runs (PlainDialogBox) have `parent` as their parent window right now.
int ModalRunsOver(const QWidget* parent);

// The platform's own implementations, which the custom-control versions build on.
QWidget* PlainCreateDialog(const std::string& templateName, QWidget* parent, Dialog* procedure);
int PlainDialogBox(const std::string& templateName, QWidget* parent, Dialog* procedure);
int PlainMessageBox(QWidget* owner, std::string_view text, std::string_view caption,
                    std::uint32_t style);
