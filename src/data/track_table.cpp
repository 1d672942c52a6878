/*
 * Maps a track code to its short and long name through a constant table of 100 rows. Both lookups
 * first reduce the code to 0..127 and then split at the table's size: a code with a row gives that
 * row's text, one without gives a substitute. A row's position is its code, so rows can be renamed
 * in place but not moved, and a row added at the end takes the next code over from the
 * substitutes.
 */
#include "data/track_table.h"

#include <array>

namespace quorrel {
namespace {

// Both texts point at string literals, so a row owns no memory. The compiler does not check the
// widths, so a new row has to keep them by hand: "Zia Park" has 8 characters and needs 7 blanks.
struct TrackRow {
  const char* abbrev;  // 3 characters
  const char* name;    // 15 characters, blank-padded
};

// Rows 0..99 of the track table; rows 100..127 are placeholders.
constexpr std::array<TrackRow, 100> kTracks{{
    {"000", "---------------"},  // 0
    {"APx", "Arlington Park "},  // 1
    {"Aqu", "Aqueduct       "},  // 2
    {"Zia", "Zia Park       "},  // 3
    {"TuP", "Turf Paradise  "},  // 4
    {"Bel", "Belmont Park   "},  // 5
    {"ElP", "Ellis Park     "},  // 6
    {"CDx", "Churchill Downs"},  // 7
    {"MVR", "Mahoning Valley"},  // 8
    {"Tam", "Tampa Bay      "},  // 9
    {"GPW", "Gulfstream West"},  // 10
    {"Del", "Delaware       "},  // 11
    {"DeD", "Delta Downs    "},  // 12
    {"Dmr", "Del Mar        "},  // 13
    {"EvD", "Evangeline     "},  // 14
    {"FGx", "Fair Grounds   "},  // 15
    {"FLx", "Finger Lakes   "},  // 16
    {"GGx", "Golden Gate    "},  // 17
    {"GPx", "Gulfstream Park"},  // 18
    {"Ind", "Horseshoe Indy "},  // 19
    {"Cnl", "Colonial Downs "},  // 20
    {"BtP", "Belterra Park  "},  // 21
    {"Haw", "Hawthorne      "},  // 22
    {"PMx", "Portland Meadow"},  // 23
    {"LRC", "Los Alamitos TB"},  // 24
    {"Kee", "Keeneland      "},  // 25
    {"KDx", "Kentucky Downs "},  // 26
    {"LaD", "Louisiana Downs"},  // 27
    {"TPx", "Turfway Park   "},  // 28
    {"Lrl", "Laurel         "},  // 29
    {"Med", "Meadowlands    "},  // 30
    {"Mth", "Monmouth Park  "},  // 31
    {"OPx", "Oaklawn Park   "},  // 32
    {"Pen", "Penn National  "},  // 33
    {"Prx", "Parx Racing    "},  // 34
    {"Pim", "Pimlico        "},  // 35
    {"OTC", "Ocala          "},  // 36
    {"Tdn", "Thistledown    "},  // 37
    {"SAx", "Santa Anita    "},  // 38
    {"Sar", "Saratoga       "},  // 39
    {"FAN", "FanDuel Racing "},  // 40
    {"Suf", "Suffolk Downs  "},  // 41
    {"Ret", "Retama         "},  // 42
    {"Hou", "Sam Houston    "},  // 43
    {"Tim", "Timonium       "},  // 44
    {"LSx", "Lone Star      "},  // 45
    {"WOx", "Woodbine       "},  // 46
    {"RPx", "Remington Park "},  // 47
    {"WRD", "Will Rogers    "},  // 48
    {"Pln", "Pleasanton     "},  // 49
    {"FMT", "Fair Meadows   "},  // 50
    {"SRx", "Santa Rosa     "},  // 51
    {"Fer", "Ferndale       "},  // 52
    {"Sac", "Sacramento     "},  // 53
    {"LAx", "Los Alamitos QH"},  // 54
    {"EmD", "Emerald Downs  "},  // 55
    {"Cby", "Canterbury     "},  // 56
    {"PrM", "Prairie Meadows"},  // 57
    {"Fno", "Fresno         "},  // 58
    {"FEx", "Fort Erie      "},  // 59
    {"PID", "Presque Isle   "},  // 60
    {"CTx", "Charles Town   "},  // 61
    {"Mnr", "Mountaineer    "},  // 62
    {"Sun", "Sunland Park   "},  // 63
    {"Ril", "Rillito        "},  // 64
    {"Fon", "Fonner Park    "},  // 65
    {"SrP", "Sunray Park    "},  // 66
    {"Hst", "Hastings       "},  // 67
    {"CtM", "Century Mile   "},  // 68
    {"MCx", "Miles City     "},  // 69
    {"Son", "Sonoita        "},  // 70
    {"EDR", "Energy Downs   "},  // 71
    {"Lbg", "Lethbridge     "},  // 72
    {"AsD", "Assiniboia     "},  // 73
    {"Rui", "Ruidoso        "},  // 74
    {"Ato", "Atokad         "},  // 75
    {"Cpw", "Chippewa Downs "},  // 76
    {"Wyo", "Wyoming Downs  "},  // 77
    {"UNx", "Union          "},  // 78
    {"ArP", "Arapahoe Park  "},  // 79
    {"GrP", "Grants Pass    "},  // 80
    {"Mil", "Millarville    "},  // 81
    {"Gil", "Gillespie      "},  // 82
    {"GPr", "Grande Prairie "},  // 83
    {"Prv", "Prineville     "},  // 84
    {"Far", "Fargo Horse Par"},  // 85
    {"GFx", "Great Falls    "},  // 86
    {"Til", "Tillamook Fair "},  // 87
    {"One", "Oneida Fair    "},  // 88
    {"Cas", "Cassia Fair    "},  // 89
    {"Ely", "Ely White Pine "},  // 90
    {"SwF", "Sweetwater Fair"},  // 91
    {"Elk", "Elko Fair      "},  // 92
    {"Alb", "Albuquerque    "},  // 93
    {"BkF", "Black Foot     "},  // 94
    {"CtD", "Century Downs  "},  // 95
    {"Cls", "Columbus Expo  "},  // 96
    {"FtP", "Fort Pierre    "},  // 97
    {"HPO", "Horsemens Park "},  // 98
    {"Leg", "Legacy Downs   "},  // 99
}};

}  // namespace

// Codes 100..127 have no row and come back as their own digits, which are three characters as
// well: 100 gives "100". Code 130 wraps to 2 and gives "Aqu".
std::string TrackAbbrev(int code) {
  // The mask brings a negative code into range too, -1 to 127, so the index below cannot be
  // negative.
  code &= 0x7F;
  if (code < static_cast<int>(kTracks.size())) return kTracks[code].abbrev;
  return std::to_string(code);
}

// The substitute is 15 blanks here, not digits, which keeps the width of the table's names: code
// 100 gives blanks where TrackAbbrev gives "100".
std::string TrackName(int code) {
  code &= 0x7F;
  if (code < static_cast<int>(kTracks.size())) return kTracks[code].name;
  return std::string(15, ' ');
}

}  // namespace quorrel
