// SPDX-License-Identifier: MIT
#include "ui/platform/resources.h"

#include <QFile>
#include <string>

namespace bazvik::platform {

namespace {

// Opens the script through Qt's resource system and parses its raw bytes; either failure is
// returned with the script's path in the text, so callers can show the error as it stands.
Result<ResourceScript> ReadEmbeddedScript() {
  QFile file(QString::fromLatin1(kResourceScriptPath));
  if (!file.open(QIODevice::ReadOnly)) {
    return Error{std::string("the resource script ") + kResourceScriptPath + " is missing"};
  }
  const QByteArray bytes = file.readAll();
  // The bytes go to the parser unconverted, since the parser treats all texts as single-byte.
  Result<ResourceScript> script = ParseResourceScript(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (!script) {
    return Error{std::string("the resource script ") + kResourceScriptPath + " cannot be read, " +
                 script.error().Text()};
  }
  return script;
}

}  // namespace

Result<const ResourceScript*> ProgramResources() {
  // A function-local static, so the script is read and parsed only on the first call. The outcome,
  // a failure included, is kept for every later call, and a missing or bad script is never read
  // again.
  static const Result<ResourceScript> loaded = ReadEmbeddedScript();
  if (!loaded) return loaded.error();
  // Points into the static, so the pointer stays valid for the rest of the program.
  return &*loaded;
}

Result<DialogTemplate> LoadDialogTemplate(std::string_view name) {
  const Result<const ResourceScript*> script = ProgramResources();
  if (!script) return script.error();
  const DialogTemplate* dialog = (*script)->FindDialog(name);
  if (dialog == nullptr) return Error{"there is no dialog template " + std::string(name)};
  // Gives a copy, so a caller may change the template without touching the shared script.
  return *dialog;
}

QIcon LoadIcon(std::string_view name) {
  const Result<const ResourceScript*> script = ProgramResources();
  // Every failure gives a null icon here: a script that cannot be read, an unknown name, or a
  // named file that is not among the resources.
  const IconResource* icon = script ? (*script)->FindIcon(name) : nullptr;
  if (icon == nullptr) return QIcon();
  const QString path =
      QString::fromLatin1(kResourceFolder) + QString::fromStdString(icon->fileName);
  if (!QFile::exists(path)) return QIcon();
  return QIcon(path);
}

}  // namespace bazvik::platform
