// Everything the game core keeps beyond the play session, as one value, and the rollback that
// copies it whole: a command that fails is taken back by putting the value back, so no field can
// be forgotten or put back in another's place.
#pragma once

#include <cstdint>
#include <optional>

#include "core/cameraplace.h"
#include "core/command.h"
#include "core/gamerecord.h"
#include "core/levelrecord.h"
#include "core/solverrequests.h"
#include "core/touchgesture.h"
#include "puzzle/gridsize.h"
#include "view/viewstate.h"

namespace cubeflip {

// Where the pointer was last reported in the view.
struct PointerPlace {
  double x = 0.0;
  double y = 0.0;
  bool known = false;
};

// The pointer's and the fingers' input as it stands.
struct InputState {
  PointerPlace pointer;
  PointerPlace dragFrom;     // where a drag with the right button last turned the box from
  cmd::ViewSize viewSize{};  // none until the front end lays its view out
  TouchGesture touch;
};

struct CoreState {
  ViewState view;
  CameraPlace camera;
  GameRecord record;
  AwaitedWork awaited;
  InputState input;
  StorageBudget budget{};  // of the box: the ladder's next box is held to it too
  double blinkTime = 0.0;  // seconds of ticks gathered towards the next blink of the preview
  bool framedStart = false;  // the game's start view is framed: Home frames
};

// The state a failed command goes back to: a whole copy of the core's state as it stood, and the
// one result a command may note in the run's level record (the level played's).
//
// The cells the view follows (the preview, the fades, the hint marks) are not copied: a failure
// drops them, with the hints awaited, and every cell is drawn again. Copying a solution's hundreds
// of thousands of marks before each pointer move would cost more than the move.
class Rollback {
 public:
  Rollback(CoreState& state, const LevelRecord& levels, GridSize box);
  // Puts the state back as it stood; never throws.
  void Restore(CoreState& state, LevelRecord& levels) noexcept;

 private:
  CoreState saved_;
  LadderPlace place_;
  std::optional<std::int64_t> best_;
};

}  // namespace cubeflip
