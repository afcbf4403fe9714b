// SPDX-License-Identifier: MIT
#include "ui/platform/resources.h"

#include <QFile>

namespace bazvik::platform {

namespace {

struct LoadedScript {
  std::optional<ResourceScript> script;
  std::string error;
};

const LoadedScript& Loaded() {
  static const LoadedScript loaded = [] {
    QFile file(QString::fromLatin1(kResourceScriptPath));
    if (!file.open(QIODevice::ReadOnly)) {
      return LoadedScript{
          std::nullopt, std::string("the resource script ") + kResourceScriptPath + " is missing"};
    }
    const QByteArray bytes = file.readAll();
    ResourceScriptResult result = ParseResourceScript(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!result.script) {
      return LoadedScript{std::nullopt, std::string("the resource script ") + kResourceScriptPath +
                                            " cannot be read, " + result.error};
    }
    return LoadedScript{std::move(result.script), {}};
  }();
  return loaded;
}

}  // namespace

const ResourceScript* ProgramResources(std::string* error) {
  const LoadedScript& loaded = Loaded();
  if (!loaded.script && error != nullptr) *error = loaded.error;
  return loaded.script ? &*loaded.script : nullptr;
}

std::optional<DialogTemplate> LoadDialogTemplate(std::string_view name, std::string* error) {
  std::string why;
  const ResourceScript* script = ProgramResources(&why);
  if (script == nullptr) {
    if (error != nullptr) *error = why;
    return std::nullopt;
  }
  const DialogTemplate* dialog = script->FindDialog(name);
  if (dialog == nullptr) {
    if (error != nullptr) *error = "there is no dialog template " + std::string(name);
    return std::nullopt;
  }
  return *dialog;
}

QIcon LoadIcon(std::string_view name) {
  const ResourceScript* script = ProgramResources();
  const IconResource* icon = script == nullptr ? nullptr : script->FindIcon(name);
  if (icon == nullptr) return QIcon();
  const QString path =
      QString::fromLatin1(kResourceFolder) + QString::fromStdString(icon->fileName);
  if (!QFile::exists(path)) return QIcon();
  return QIcon(path);
}

}  // namespace bazvik::platform
