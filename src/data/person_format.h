#pragma once

// Byte layout of the person files (trainers and jockeys share one shape),
// shared by the reader, the writer and the tests.
//
// Name index (trainer.IDX, jockey.IDX), 32-byte records. Record 0: bytes 0-1
// Section1Count, 2-3 Section2Count (unsigned 16-bit little-endian). Records 1..
// hold bytes 0-29 the packed name (32 characters decoded from bytes 0-19) and
// bytes 30-31 the person's 16-bit number; each section sorted on its own.
// Number map (trainer.MAP, jockey.MAP), 2-byte records: record c holds the
// index record of person number c, 0 for none.
// Horse list map (Barn.MAP, Jock.MAP), 4-byte records: the low 16 bits of
// record c are the list file record p where person c's list starts.
// Horse list file (Barn.IDX, Jock.IDX), 4-byte signed records: record p holds
// the count N (0 or less: no horses), records p+1 .. p+N the horse numbers.
// List records are addressed with 16 bits, so a list ends by record 65535.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace quorrel {

inline constexpr std::size_t kPersonIndexRecordSize = 32;
inline constexpr std::size_t kPersonMapRecordSize = 2;
inline constexpr std::size_t kHorseListRecordSize = 4;
inline constexpr std::size_t kPersonPackedNameSize = 30;
inline constexpr int kPersonNameLength = 32;
inline constexpr int64_t kHorseListRecordLimit = 65536;

// The two kinds of person; each has its own file set and number range.
enum class PersonKind { kTrainer, kJockey };

// The bits of a 16-bit field that carry a trainer's or a jockey's number.
inline constexpr uint16_t kTrainerNumberMask = 0x7FFF;
inline constexpr uint16_t kJockeyNumberMask = 0x3FFF;

using PersonRecord = std::array<uint8_t, kPersonIndexRecordSize>;

// The files and number range of one kind of person.
struct PersonFileParameters {
  const char* index_file;
  const char* map_file;
  const char* list_map_file;
  const char* list_file;
  uint16_t number_mask;  // the bits of a 16-bit field that carry the number
  int32_t first_probe;   // the name search's first position and step
};

inline constexpr PersonFileParameters kTrainerFiles{"trainer.IDX", "trainer.MAP",      "Barn.MAP",
                                                    "Barn.IDX",    kTrainerNumberMask, 16384};
inline constexpr PersonFileParameters kJockeyFiles{"jockey.IDX", "jockey.MAP",      "Jock.MAP",
                                                   "Jock.IDX",   kJockeyNumberMask, 8192};

// A person's horse list in the list file: the head record, the low 16 bits
// of the person's list-map entry, holds the count; the horse numbers follow.
struct HorseListExtent {
  int64_t head = 0;
  int32_t count = 0;
};
class RecordFile;
// Where person c's list lies, read from the list map and the list file.
HorseListExtent ReadHorseListExtent(const RecordFile& list_map, const RecordFile& list, int64_t c);
// Why a list with a count above 0 cannot be read from a list file of
// `list_records` records, or "" when it fits: the list records are addressed
// with 16 bits, so a list past record 65535 is damaged data, as is one past
// the end of the file.
std::string HorseListFault(const HorseListExtent& list, int64_t list_records);

// A decoded name index record.
struct PersonEntry {
  std::string Name;     // 32 characters, trailing blanks included
  uint16_t Number = 0;  // bytes 30-31 as stored

  static PersonEntry Decode(const PersonRecord& record);
  // Packs the name (upper case, at most 32 characters kept) and the number.
  void Encode(PersonRecord& record) const;
};
using TrainerEntry = PersonEntry;
using JockeyEntry = PersonEntry;

}  // namespace quorrel
