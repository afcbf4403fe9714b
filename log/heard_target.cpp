// SPDX-License-Identifier: MIT
#include "log/heard_target.h"

#include <algorithm>

#include "core/ascii_text.h"

namespace bazvik {

ModeGroup GroupOfComment(std::string_view comment) {
  const DxccTables& tables = TheDxccTables();
  while (!comment.empty()) {
    const std::size_t start = comment.find_first_not_of(" \t");
    if (start == std::string_view::npos) break;
    comment.remove_prefix(start);
    const std::size_t end = std::min(comment.find_first_of(" \t"), comment.size());
    const ModeGroup group = tables.GroupOfMode(UpperCased(comment.substr(0, end)), {});
    if (group != ModeGroup::kUnknown) return group;
    comment.remove_prefix(end);
  }
  return ModeGroup::kUnknown;
}

NeedTarget HeardTarget(std::string_view call, const CallAnswer& answer, double frequencyKHz,
                       ModeGroup group) {
  const DxccTables& tables = TheDxccTables();
  NeedTarget target;
  target.call = UpperCased(call);
  if (answer.entity != nullptr) {
    target.entity = tables.CodeOfCtyEntity(*answer.entity);
    target.cqZone = answer.cqZone();
  }
  if (frequencyKHz > 0) target.band = tables.BandOfFrequency(frequencyKHz);
  target.group = group;
  return target;
}

}  // namespace bazvik
