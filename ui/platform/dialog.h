// SPDX-License-Identifier: MIT
// Dialog objects: window objects bound to a dialog template, created modeless (the main window)
// or run modally (every other dialog). Messages reach a dialog object through Dispatch and are
// answered by responses chosen by message number or by control identifier; anything without a
// response goes to the default handling. The window code of ui/ derives its windows from it.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/result.h"
#include "ui/platform/message.h"

class QWidget;

namespace bazvik::platform {

// What a dialog asks of the objects of its controls (the edit objects): they register with their
// dialog when made and leave it when destroyed.
class DialogChild {
 public:
  // The identifier of the control the object belongs to.
  virtual int Id() const = 0;
  // Binds the object to its control (nullptr: unbinds); the dialog's set-up step does it.
  virtual void BindControl(QWidget* control) = 0;
  // The object's own set-up step, run after binding.
  virtual void SetupWindow() = 0;
  // Whether the dialog may close.
  virtual bool CanClose() = 0;

 protected:
  ~DialogChild() = default;
};

class Dialog : public WindowObject {
 public:
  using Response = std::function<void(Message&)>;

  // `parent` is the dialog whose window owns this one (nullptr: a top window).
  Dialog(Dialog* parent, std::string templateName);
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Makes the window, hidden, through the routed modeless creation; or says why it cannot be
  // made.
  Result<QWidget*> Create();
  // Runs the dialog modally through the routed modal execution, the parent window disabled
  // meanwhile. Gives the result it ended with (IDOK, IDCANCEL, ...), or -1 when it could not be
  // made (the log says why).
  int Execute();

  // The dialog's window; nullptr before Create or Execute and after the window has gone.
  QWidget* Widget() const { return window_; }
  Dialog* Parent() const { return parent_; }
  // A window of plain Qt over which a dialog without a parent dialog runs modally (Execute).
  void SetOwnerWindow(QWidget* owner) { ownerWindow_ = owner; }
  const std::string& TemplateName() const { return templateName_; }
  bool IsModal() const { return modal_; }

  // The dialog procedure: every message for the window arrives here.
  void Dispatch(Message& message);

  // The set-up step, run by the default WM_INITDIALOG response: binds each child object to the
  // control of its identifier and runs the child's own set-up.
  virtual void SetupWindow();
  // OK (control 1): asks the children whether the dialog may close; a modal dialog then ends
  // with IDOK. A modeless dialog does not close on OK.
  virtual void Ok(Message& message);
  // Cancel (control 2, Escape, the Close item of a modal dialog): a modal dialog ends with
  // IDCANCEL. A modeless dialog does not close on Cancel.
  virtual void Cancel(Message& message);
  // True when every child allows closing.
  virtual bool CanClose();
  // Default handling of messages without a response: the standard system commands (Restore,
  // Move, Minimize, Close), WM_CLOSE, WM_SETTEXT of the caption. Everything else is dropped.
  virtual void DefWndProc(Message& message);

  // The close handling: Cancel for a modal dialog; for a modeless one, CanClose and then
  // ShutDownWindow.
  void CloseWindow();
  // Ends a modeless dialog: the window is hidden and answers no further message, and the
  // dialog's disposer runs from the message loop right afterwards (by default it deletes the
  // object, whose destruction destroys the window). A modal dialog or box still running over the
  // window is cancelled first, and an open system menu closed; the disposer waits until their
  // runs have returned.
  void ShutDownWindow();
  // Ends a modal run with `result`.
  void EndDialog(int result);

  // Who disposes the object after ShutDownWindow (the application, for its main window).
  void SetDisposer(std::function<void()> disposer) { disposer_ = std::move(disposer); }

  // WindowObject: the window's messages go to Dispatch; the dialog factory binds the new window
  // before WM_INITDIALOG, and the window unbinds itself when it goes.
  void ReceiveMessage(Message& message) override { Dispatch(message); }
  void BindWidget(QWidget* widget) override { window_ = widget; }

 protected:
  // Responses, chosen by message number and by control identifier (WM_COMMAND). A registered
  // response replaces the default handling for its message or command.
  void RespondToMessage(MessageNumber number, Response response);
  void RespondToCommand(int controlId, Response response);

 private:
  friend class Edit;
  void AddChild(DialogChild* child) { children_.push_back(child); }
  // Disposes the object from the message loop, once no modal dialog runs over its window.
  void QueueDisposal();
  void RemoveChild(DialogChild* child);

  Dialog* parent_;
  QPointer<QWidget> ownerWindow_;  // the parent window when there is no parent dialog
  std::string templateName_;
  QWidget* window_ = nullptr;
  bool modal_ = false;
  bool shutDown_ = false;
  std::map<MessageNumber, Response> messageResponses_;
  std::map<int, Response> commandResponses_;
  std::vector<DialogChild*> children_;
  std::function<void()> disposer_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Runs `dialog` modally and disposes it afterwards; gives its result (-1: it could not be made).
int ExecuteModal(std::unique_ptr<Dialog> dialog);

}  // namespace bazvik::platform
