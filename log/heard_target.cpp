// SPDX-License-Identifier: MIT
#include "log/heard_target.h"

#include <algorithm>

#include "core/ascii_text.h"

namespace bazvik {

ModeGroup GroupOfComment(std::string_view comment) {
  const DxccTables& tables = TheDxccTables();
  // Takes each run of non-blank characters in turn and passes it to GroupOfMode as the mode, with
  // no submode. A word the list knows only as a submode, such as "USB", still counts through
  // GroupOfMode's last try. The first word with a group wins.
  while (!comment.empty()) {
    const std::size_t start = comment.find_first_not_of(" \t");
    if (start == std::string_view::npos) break;
    comment.remove_prefix(start);
    // find_first_of gives npos for the last word; min clamps that to the comment's size.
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
  // Without a cty.dat entity, the target's entity and CQ zone keep the values NeedTarget starts
  // with; a frequency of 0 or less does the same for the band.
  if (answer.entity != nullptr) {
    target.entity = tables.CodeOfCtyEntity(*answer.entity);
    target.cqZone = answer.cqZone();
  }
  if (frequencyKHz > 0) target.band = tables.BandOfFrequency(frequencyKHz);
  target.group = group;
  return target;
}

std::string TargetNeedText(const NeedTarget& target, const NeedAnswer& answer,
                           EntityStanding standing) {
  // The entity code of 0 is checked first. Then the band decides whether the text is the entity's
  // standing or the answer's status on that band, with the group added only when it is known: "new
  // band: 20 m CW".
  if (target.entity == 0) return "entity unknown";
  if (target.band == kUnknownBand) {
    switch (standing) {
      case EntityStanding::kNotWorked:
        return "entity not worked";
      case EntityStanding::kWorked:
        return "entity worked, not confirmed";
      case EntityStanding::kConfirmed:
        break;
    }
    return "entity confirmed";
  }
  std::string text(NeedStatusText(answer.status));
  text += ": " + BandText(target.band);
  if (target.group != ModeGroup::kUnknown) {
    text += ' ';
    text += ModeGroupName(target.group);
  }
  return text;
}

}  // namespace bazvik
