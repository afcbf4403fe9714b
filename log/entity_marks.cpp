// SPDX-License-Identifier: MIT
#include "log/entity_marks.h"

#include <charconv>
#include <string_view>
#include <system_error>
#include <unordered_set>

#include "log/dxcc_tables.h"

namespace bazvik {

namespace {

// A number of cty.dat as written ("-51.63", "+5"); false when it is none.
bool ReadDegrees(std::string_view text, double& value) {
  // from_chars does not accept a leading '+', so the '+' is dropped first; the whole text must
  // parse, so "5x" or an empty text is refused.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
  return parsed.ec == std::errc() && parsed.ptr == text.data() + text.size();
}

}  // namespace

std::vector<EntityMark> EntityMarks(const CtyFile& cty, const NeedIndex& index) {
  const DxccTables& tables = TheDxccTables();
  std::vector<EntityMark> marks;
  std::unordered_set<int> marked;
  for (const CtyEntity& entity : cty.entities) {
    if (entity.waeOnly) continue;
    const int code = tables.CodeOfCtyEntity(entity);
    // Code 0 means the list has no code for the entity. insert fails for a code already marked, so
    // only the first cty.dat entity of a code can make a mark. The code is recorded before the
    // position is read, so an entity whose position cannot be read still keeps later entities of
    // its code out.
    if (code <= 0 || !marked.insert(code).second) continue;
    EntityMark mark;
    mark.entity = code;
    if (!ReadDegrees(entity.latitude, mark.centre.latitude) ||
        !ReadDegrees(entity.longitude, mark.centre.longitude)) {
      continue;
    }
    mark.standing = index.Standing(code);
    marks.push_back(mark);
  }
  return marks;
}

}  // namespace bazvik
