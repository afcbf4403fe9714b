// Dialog objects: window objects bound to a dialog template, created modeless (the main window)
// or run modally (every other dialog). Messages reach a dialog object through Dispatch and are
// answered by responses chosen by message number or by control identifier; anything without a
// response goes to the default handling. The window code of ui/ derives its windows from it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/platform/message.h"

class QWidget;
class Edit;

class Dialog {
 public:
  using Response = std::function<void(Message&)>;

  // `parent` is the dialog whose window owns this one (nullptr: a top window).
  Dialog(Dialog* parent, std::string templateName);
  virtual ~Dialog();
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Makes the window, hidden, through the routed modeless creation. nullptr when it cannot be
  // made; LastDialogError() then says why.
  QWidget* Create();
  // Runs the dialog modally through the routed modal execution, the parent window disabled
  // meanwhile. Gives the result it ended with (IDOK, IDCANCEL, ...), or -1 when it could not be
  // made (LastDialogError() says why).
  int Execute();

  QWidget* HWindow() const { return window_; }
  Dialog* Parent() const { return parent_; }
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

  // Called by the dialog factory: binds the new window to this object (nullptr unbinds).
  void AttachWindow(QWidget* window) { window_ = window; }

 protected:
  // Responses, chosen by message number and by control identifier (WM_COMMAND). A registered
  // response replaces the default handling for its message or command.
  void RespondToMessage(MessageNumber number, Response response);
  void RespondToCommand(int controlId, Response response);

 private:
  friend class Edit;
  void AddChild(Edit* child) { children_.push_back(child); }
  // Disposes the object from the message loop, once no modal dialog runs over its window.
  void QueueDisposal();
  void RemoveChild(Edit* child);

  Dialog* parent_;
  std::string templateName_;
  QWidget* window_ = nullptr;
  bool modal_ = false;
  bool shutDown_ = false;
  std::map<MessageNumber, Response> messageResponses_;
  std::map<int, Response> commandResponses_;
  std::vector<Edit*> children_;
  std::function<void()> disposer_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Runs `dialog` modally and disposes it afterwards; gives its result (-1: it could not be made).
int ExecuteModal(std::unique_ptr<Dialog> dialog);
