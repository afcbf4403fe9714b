// SPDX-License-Identifier: MIT
// Texts at the Qt edge of the windowing layer: the window code speaks in single-byte Latin-1
// texts, Qt in QString. Used wherever a text crosses between the two.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace bazvik::platform {

inline QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Characters beyond Latin-1 become '?', as Qt converts them.
inline std::string Latin1Bytes(const QString& text) {
  return text.toLatin1().toStdString();
}

}  // namespace bazvik::platform
