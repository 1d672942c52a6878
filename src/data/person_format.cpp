#include "data/person_format.h"

#include <span>

#include "data/endian.h"
#include "data/packed_name.h"

namespace quorrel {

PersonEntry PersonEntry::Decode(const PersonRecord& r) {
  return {DecodePackedName(std::span<const uint8_t>(r.data(), 20), kPersonNameLength),
          LoadLittle16(&r[30])};
}

void PersonEntry::Encode(PersonRecord& r) const {
  EncodePackedName(Name, std::span<uint8_t>(r.data(), kPersonPackedNameSize));
  StoreLittle16(&r[30], Number);
}

}  // namespace quorrel
