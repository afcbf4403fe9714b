// SPDX-License-Identifier: MIT
#include "ui/program_resources.h"

#include <QFile>

namespace bazvik {

bool ProgramResourcesPresent() {
  return QFile::exists(QStringLiteral(":/bazvik.rc"));
}

}  // namespace bazvik
