// SPDX-License-Identifier: MIT
// The windowing layer's state for the whole run, in one owned place: the routed routines and the
// help slots that start-up fills in, the window classes that are registered, and what the layer
// keeps track of while it runs. The slot types are defined here so that every unit of the layer
// can reach the state without reaching the others. Tests change it inside a ScopedRestore or
// ScopedOverride of tests/support/scoped_override.h, which puts it back when it ends.
#pragma once

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "core/result.h"
#include "ui/platform/message.h"
#include "ui/platform/resource_script.h"

namespace bazvik::platform {

// The three routed routines of the window class library (see dialog_routines.h).
struct DialogRoutines {
  // Makes the window of template `templateName` for `object`, hidden, with WM_INITDIALOG
  // delivered; or says why it cannot be made.
  std::function<Result<QWidget*>(const std::string& templateName, QWidget* parent,
                                 WindowObject* object)>
      createDialog;
  // Runs the dialog modally with `parent` disabled until it ends, then destroys its window.
  // Gives the result it ended with, or -1 when it could not be made (the reason is logged).
  std::function<int(const std::string& templateName, QWidget* parent, WindowObject* object)>
      dialogBox;
  // Shows `text` under `caption` until dismissed; `style` is MB_OK with an MB_ICON... value.
  // Gives IDOK.
  std::function<int(QWidget* owner, std::string_view text, std::string_view caption,
                    std::uint32_t style)>
      messageBox;
};

// Makes the widget for one template control inside `dialog`; its geometry is set by the caller.
using ControlFactory = std::function<QWidget*(const ControlTemplate& control, QWidget* dialog)>;
// Gives a dialog window of a class its look (palette, style sheet, margins).
using DialogLook = std::function<void(QWidget* dialog)>;
// A request to the help viewer (WinHelp, see window_functions.h).
using HelpRoutine = std::function<bool(QWidget* requester, std::string_view helpFile,
                                       std::uint32_t command, std::string_view data)>;
// Where the help viewer reports a missing help file or keyword (see help_viewer.h).
using HelpMessageRoute =
    std::function<void(QWidget* owner, const QString& text, const QString& caption)>;
// Sees every message delivered to a dialog window, before its object does, and every message
// sent to a control by SendDlgItemMessage (then `window` is the control).
using MessageSpy = std::function<void(QWidget* window, const Message& message)>;

struct PlatformState {
  // The routed routines: the platform's own, the slots the library calls, and the custom-control
  // library's. An empty routine stands for the default of its set (filled in at first use).
  DialogRoutines platformRoutines;
  DialogRoutines libraryRoutines;
  DialogRoutines customControlRoutines;
  HelpRoutine helpViewer;         // empty: no viewer, requests are accepted and do nothing
  HelpMessageRoute helpMessages;  // empty: a warning message box
  MessageSpy messageSpy;          // empty: nobody watches

  // Registered window classes, by lower-case name, beside the platform's own built-in ones.
  std::map<std::string, ControlFactory> controlClasses;
  std::map<std::string, DialogLook> dialogLooks;
  std::map<std::string, QIcon> classIcons;
  bool customControlsRegistered = false;

  // What the layer keeps track of while it runs.
  std::map<const QWidget*, int> modalRuns;  // modal runs in progress, by parent window
  QPointer<QWidget> helpViewerWindow;       // the help viewer that is open now
};

// The one instance, made at first use, living until the program ends.
PlatformState& ThePlatformState();

// Hands `message` for `window` to the message spy, if one watches.
void NotifyMessageSpy(QWidget* window, const Message& message);

}  // namespace bazvik::platform
