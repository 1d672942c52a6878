/*
 * Locates and validates a person's horse list, and converts name index records to and from
 * PersonEntry.
 */
#include "data/person_format.h"

#include <span>

#include "data/endian.h"
#include "data/packed_name.h"
#include "platform/record_file.h"

namespace quorrel {

// The head is not compared with the list's size here; CheckHorseList does that beforehand to blame
// the right file.
HorseListExtent ReadHorseListExtent(const RecordFile& list_map, const RecordFile& list, int64_t c) {
  const int64_t head = LoadLittle32(list_map.Record(c).data()) & 0xFFFF;
  return {head, LoadLittleSigned32(list.Record(head).data())};
}

std::string HorseListFault(const HorseListExtent& list, int64_t list_records) {
  const std::string horses = "a list of " + std::to_string(list.count) + " horses runs past ";
  if (list.head + list.count >= kHorseListRecordLimit)
    return horses + "list record " + std::to_string(kHorseListRecordLimit - 1);
  // The last horse sits at head + count, so equality already fails: head 10 with 3 horses needs
  // record 13, which a 13-record file lacks.
  if (list.head + list.count >= list_records)
    return horses + "the end of the file (" + std::to_string(list_records) + " records)";
  return "";
}

PersonEntry PersonEntry::Decode(const PersonRecord& r) {
  return {DecodePackedName(std::span<const uint8_t>(r.data(), 20), kPersonNameLength),
          LoadLittle16(&r[30])};
}

void PersonEntry::Encode(PersonRecord& r) const {
  EncodePackedName(Name, std::span<uint8_t>(r.data(), kPersonPackedNameSize));
  StoreLittle16(&r[30], Number);
}

}  // namespace quorrel
