// SPDX-License-Identifier: MIT
#include "ui/program_resources.h"

#include <QFile>

bool ProgramResourcesPresent() {
  return QFile::exists(QStringLiteral(":/bazvik.rc"));
}
