#pragma once

#include "writer/database_writer.h"

namespace quorrel::testing {

// The day the barn's tests take as today: Fri 05-Dec-2025.
inline constexpr DayNumber kBarnToday = 19000;
inline constexpr uint16_t kBarnTrainer = 5;

// Trainer 5 (HOLLOWAY MARGARET)'s barn, every race at track 3 with jockey 7
// (SILVA ANA), each horse alone in it:
//   ABLE     (5, a colt)    T-100 third, no figure, dirt sprint; T-10 won,
//                           ## 27, dirt sprint
//   MOVER    (2, a filly)   T-300 won for trainer 6 (KWAN LI), dirt sprint;
//                           T-89 second, ## 25, turf route
//   UNRACED  (3, a colt)    never ran
//   OLD WIN  (2, a colt)    T-90 won, ## 20, turf sprint
DatabaseWriter HollowayBarn();

}  // namespace quorrel::testing
