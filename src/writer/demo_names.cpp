/*
 * Makes up names by drawing words, syllables, surnames and given names from fixed tables and
 * joining them in a few patterns. HorseName and PersonName each hand a maker function, a length
 * limit and their own set of used names to Unique, which calls the maker again until a name fits
 * and is new. Makers and retries draw from the one DemoRandom passed in, so the names depend on
 * the seed and on the order of calls, and a retry shifts the draws that follow.
 */
#include "writer/demo_names.h"

#include <algorithm>

namespace quorrel {
namespace {

// Pick scales a draw to the table's length, so adding, removing or moving a word changes the names
// a seed gives. The longest words here have 9 characters and the longest in kSecondWords 8, so a
// two-word name such as LIGHTNING TREASURE has at most 9 + 1 + 8 = 18 and just fits a horse name.
constexpr const char* kFirstWords[] = {
    "ROYAL",    "MIDNIGHT",  "GOLDEN",   "SILVER",    "LUCKY",    "SWIFT",    "BOLD",
    "NOBLE",    "WILD",      "QUIET",    "STORMY",    "MISTY",    "DANCING",  "RUNNING",
    "FLYING",   "SECRET",    "HIDDEN",   "BRAVE",     "CLEVER",   "DESERT",   "OCEAN",
    "RIVER",    "MOUNTAIN",  "PRAIRIE",  "CITY",      "COUNTRY",  "SOUTHERN", "NORTHERN",
    "EASTERN",  "WESTERN",   "CAPTAIN",  "MAJOR",     "LADY",     "SIR",      "MISTER",
    "MISS",     "UNCLE",     "AUNT",     "BIG",       "LITTLE",   "TALL",     "FAST",
    "SLY",      "SUNNY",     "RAINY",    "WINTER",    "SUMMER",   "AUTUMN",   "SPRING",
    "MORNING",  "EVENING",   "STAR",     "MOON",      "SUN",      "FIRE",     "ICE",
    "THUNDER",  "LIGHTNING", "CRIMSON",  "SCARLET",   "AZURE",    "EMERALD",  "IVORY",
    "EBONY",    "VELVET",    "IRON",     "COPPER",    "DIAMOND",  "RUBY",     "SAPPHIRE",
    "CHARMING", "GALLANT",   "RESTLESS", "TIMELESS",  "FEARLESS", "ENDLESS",  "MAGIC",
    "MYSTIC",   "COSMIC",    "ELECTRIC", "HEAVENLY",  "DEVIL'S",  "ANGEL'S",  "FATHER'S",
    "MOTHER'S", "MAMA'S",    "PAPA'S",   "GRANDPA'S", "KING'S",   "QUEEN'S",  "DOC'S",
    "MR.",      "DR.",       "ST.",      "HIGH",      "LOW",      "FAR",      "NEAR",
    "SAVAGE",   "GENTLE",    "HAPPY",    "JOLLY",     "MERRY",    "RUSTY",    "DUSTY",
    "SANDY",    "STONY",     "WINDY",    "FROSTY",    "SMOKY",    "SPICY",    "SWEET",
    "SALTY",    "TRUE",      "GRAND",    "PRIME",     "FIRST",    "LAST",     "SMART",
    "SHARP",    "QUICK",     "READY",    "STEADY",    "EASY",     "TOUGH",    "WISE",
    "PROUD",    "SHY",       "LONE",     "TWIN",      "DOUBLE",   "TRIPLE",
};

constexpr const char* kSecondWords[] = {
    "DANCER",  "EXPRESS",  "ARROW",    "ROCKET",  "TIGER",   "LION",     "EAGLE",   "HAWK",
    "FALCON",  "RAVEN",    "WARRIOR",  "KNIGHT",  "PRINCE",  "PRINCESS", "DUKE",    "DUCHESS",
    "BARON",   "EMPRESS",  "LEGEND",   "HERO",    "RIDER",   "RUNNER",   "DREAMER", "SCHEMER",
    "GAMBLER", "BANDIT",   "OUTLAW",   "RANGER",  "SHERIFF", "DEPUTY",   "PILOT",   "SAILOR",
    "SOLDIER", "GENERAL",  "ADMIRAL",  "SENATOR", "MAYOR",   "JUDGE",    "JURY",    "VERDICT",
    "PROMISE", "SECRET",   "WHISPER",  "ECHO",    "SHADOW",  "SPIRIT",   "GHOST",   "PHANTOM",
    "WIND",    "STORM",    "BREEZE",   "GALE",    "TEMPEST", "CYCLONE",  "THUNDER", "FLASH",
    "SPARK",   "BLAZE",    "FLAME",    "EMBER",   "CANDLE",  "LANTERN",  "BEACON",  "HARBOR",
    "BAY",     "CREEK",    "CANYON",   "RIDGE",   "MEADOW",  "VALLEY",   "SUMMIT",  "PEAK",
    "TRAIL",   "ROAD",     "HIGHWAY",  "BRIDGE",  "TOWER",   "CASTLE",   "PALACE",  "GARDEN",
    "ORCHARD", "VINEYARD", "RANCH",    "FARM",    "STABLE",  "PADDOCK",  "SADDLE",  "SPUR",
    "BRIDLE",  "JEWEL",    "TREASURE", "FORTUNE", "DESTINY", "FATE",     "CHANCE",  "GAMBIT",
    "WAGER",   "TICKET",   "JACKPOT",  "PAYDAY",  "BONUS",   "DIVIDEND", "MELODY",  "RHYTHM",
    "BALLAD",  "SONATA",   "SYMPHONY", "ANTHEM",  "CHORUS",  "ENCORE",   "FINALE",  "VICTORY",
    "TRIUMPH", "GLORY",    "HONOR",    "VALOR",   "COURAGE", "MIRACLE",  "WONDER",  "MYSTERY",
    "RIDDLE",  "PUZZLE",   "TALE",     "STORY",   "SAGA",    "JOURNEY",  "VOYAGE",  "QUEST",
    "MISSION", "TANGO",    "WALTZ",    "SAMBA",   "RUMBA",   "BOOGIE",   "SHUFFLE", "STRUT",
    "SWAGGER", "CHARM",    "GRACE",
};

// Syllables have 1 to 4 letters, so InventedWord gives from 2 letters (O, A) up to 12 (QUIN three
// times).
constexpr const char* kSyllables[] = {
    "KA",   "LO",  "MI",  "NA",  "RE",  "TI",  "ZA",  "VO",  "SE",  "DU",  "BEL",
    "COR",  "DAR", "FEN", "GAL", "HAR", "JIN", "KEL", "LAN", "MAR", "NOR", "PAL",
    "QUIN", "ROS", "SAN", "TOR", "VAL", "WIN", "ZEN", "AL",  "EL",  "OR",  "IN",
    "AN",   "ET",  "O",   "A",   "I",   "RA",  "TA",  "GO",  "BO",  "LE",  "MO",
};

// The longest surname has 11 characters and the longest given name 7, so MakePersonName gives at
// most 11 + 1 + 7 + 2 + 1 = 22, within the limit of 24: its own names are turned down only as
// duplicates.
constexpr const char* kSurnames[] = {
    "ABBOTT",     "ACKERMAN",   "ALDRIDGE",    "ASHFORD",    "BAINES",   "BARKLEY",   "BECKETT",
    "BELLAMY",    "BISHOP",     "BLAKELY",     "BRADDOCK",   "BRENNAN",  "BRISCOE",   "CALLOWAY",
    "CARRINGTON", "CASSIDY",    "CHANDLER",    "COLLIER",    "CONWAY",   "CRANDALL",  "CROWLEY",
    "DALTON",     "DAVENPORT",  "DELANEY",     "DONOVAN",    "DRUMMOND", "DUNCAN",    "EASTON",
    "ELLSWORTH",  "EMERSON",    "FAIRBANKS",   "FARRELL",    "FINLEY",   "FLETCHER",  "FORSYTHE",
    "GALLAGHER",  "GARRISON",   "GIBBONS",     "GRAYSON",    "HADLEY",   "HALLORAN",  "HARDING",
    "HASTINGS",   "HAWTHORNE",  "HOLLOWAY",    "HUTTON",     "IRVING",   "JARRETT",   "KEATING",
    "KENDRICK",   "KILGORE",    "LANGLEY",     "LARKIN",     "LOCKHART", "MADDOX",    "MALLORY",
    "MERRIMAN",   "MONROE",     "MORLEY",      "NASH",       "NEWCOMB",  "NORWOOD",   "O'BRIEN",
    "O'CONNELL",  "O'HARA",     "O'MALLEY",    "OSBORNE",    "PARRISH",  "PENDLETON", "PRESCOTT",
    "QUINLAN",    "RADCLIFFE",  "RAMSEY",      "RANDALL",    "REDMOND",  "RHODES",    "ROURKE",
    "SALTER",     "SAWYER",     "SHELBY",      "SINCLAIR",   "SLATER",   "STANTON",   "STRICKLAND",
    "SUTTON",     "TALBOT",     "THORNTON",    "TRAVERS",    "TUCKER",   "UPTON",     "VANCE",
    "WAINWRIGHT", "WALLACE",    "WHITAKER",    "WINSLOW",    "WOODWARD", "YARBROUGH", "YORK",
    "ZELLER",     "DE LA CRUZ", "SAINT-CLAIR", "MCALLISTER", "MCBRIDE",  "MACKENZIE", "VALDEZ",
    "SANTIAGO",   "MORENO",     "CASTILLO",    "DELGADO",    "FIGUEROA", "GUERRERO",  "NAVARRO",
    "OROZCO",     "PACHECO",    "QUINTERO",    "ROSALES",    "SANDOVAL", "VELASQUEZ", "ZAMORA",
    "LEBLANC",    "BROUSSARD",  "THIBODEAUX",  "ARCENEAUX",  "FONTENOT", "GUIDRY",    "LANDRY",
    "MOUTON",     "ROBICHAUX",
};

constexpr const char* kGivenNames[] = {
    "AARON", "ADAM",  "ALAN",   "ALICE", "ANDREA", "ANGEL", "ANNA",   "ARTHUR", "BARBARA", "BEN",
    "BETH",  "BILLY", "BRIAN",  "CARL",  "CAROL",  "CHRIS", "CLAIRE", "DALE",   "DANA",    "DAVID",
    "DEAN",  "DIANE", "DON",    "EDDIE", "ELENA",  "EMMA",  "ERIC",   "FRANK",  "GARY",    "GINA",
    "GLENN", "GRACE", "HANK",   "HELEN", "IAN",    "IRENE", "JACK",   "JAMES",  "JANE",    "JOEL",
    "JOSE",  "JUAN",  "JULIA",  "KARL",  "KATE",   "KEITH", "KYLE",   "LARRY",  "LAURA",   "LEE",
    "LUIS",  "MARIA", "MARK",   "MARY",  "MIGUEL", "NANCY", "NEIL",   "NORA",   "OSCAR",   "PAUL",
    "PEDRO", "PETER", "RAFAEL", "RAY",   "RITA",   "ROB",   "ROSA",   "RUTH",   "SAM",     "SARA",
    "SEAN",  "STEVE", "TERRY",  "TINA",  "TOM",    "TONY",  "VICTOR", "WADE",   "WAYNE",   "WENDY",
};

}  // namespace

std::string DemoNames::InventedWord() {
  std::string word;
  const int syllables = random_.Range(2, 3);
  for (int i = 0; i < syllables; ++i) word += random_.Pick(kSyllables);
  return word;
}

std::string DemoNames::MakeHorseName() {
  // One draw of 0 to 99 chooses the pattern against rising bounds, so a pattern's share is its
  // bound less the one before: 55 is not below 50 but is below 62, which gives an invented word
  // and a second word, 12 draws in 100.
  const uint32_t pattern = random_.Below(100);
  // Both words are drawn before the pattern is looked at, even where it uses one or neither, so
  // skipping an unused draw would change the later names of a seed. Separate statements also fix
  // which draw comes first; within one expression the compiler could choose.
  const std::string first = random_.Pick(kFirstWords);
  const std::string second = random_.Pick(kSecondWords);
  if (pattern < 50) return first + " " + second;
  if (pattern < 62) return InventedWord() + " " + second;
  if (pattern < 72) return first + " " + InventedWord();
  if (pattern < 80) return InventedWord();
  if (pattern < 86) return second + "-" + InventedWord();
  // Three words often pass 18 characters (LIGHTNING TREASURE PRINCESS has 27) and Unique then
  // draws afresh, so fewer than 6 in 100 finished names have this form.
  if (pattern < 92) return first + " " + second + " " + random_.Pick(kSecondWords);
  if (pattern < 96) return InventedWord() + "'S " + second;
  return second;
}

std::string DemoNames::MakePersonName() {
  std::string name = random_.Pick(kSurnames);
  name.append(" ").append(random_.Pick(kGivenNames));
  if (random_.Percent(60)) {
    name.push_back(' ');
    name.push_back(static_cast<char>('A' + random_.Below(26)));
  }
  // The full stop is drawn whether or not there is an initial, so both NASH TOM R. and NASH TOM.
  // occur, the latter form in about 0.4 * 0.3 = 12 of 100 names.
  if (random_.Percent(30)) name.push_back('.');
  return name;
}

// Taking the maker as a member pointer lets horses and persons share this loop. It has no limit on
// attempts and ends only when a name passes both tests.
std::string DemoNames::Unique(std::unordered_set<std::string>& used,
                              std::string (DemoNames::*make)(), std::size_t max_length) {
  for (int attempt = 0;; ++attempt) {
    std::string name = (this->*make)();
    // Past many collisions an invented word makes the name unique.
    if (attempt > 20) {
      // The min keeps resize from padding a short name with null characters. MIDNIGHT DANCER is
      // cut to MIDNIGHT DAN, and with KALO added has 17 characters. A horse name cut to 12 leaves
      // 18 - 12 - 1 = 5 letters for the invented word; a longer one fails the length test and the
      // loop goes on.
      name.resize(std::min<std::size_t>(name.size(), 12));
      name.append(" ").append(InventedWord());
    }
    // The length is tested first, so a name that is too long never enters the set; insert then
    // both looks the name up and records it, its second being false for a duplicate.
    if (name.size() <= max_length && used.insert(name).second) return name;
  }
}

std::string DemoNames::HorseName() { return Unique(horses_, &DemoNames::MakeHorseName, 18); }
std::string DemoNames::PersonName() { return Unique(persons_, &DemoNames::MakePersonName, 24); }

}  // namespace quorrel
