// A game core for tests: a box made without asking the machine for memory, every lamp lit as a new
// game starts it, and its solver work answered at once, on the test's thread.
#pragma once

#include <QStringList>
#include <algorithm>
#include <vector>

#include "core/gamecore.h"
#include "support/grids.h"

namespace testsupport {

struct CoreGame {
  cubeflip::GameCore core;
  // Work asked for and not yet answered, oldest first.
  std::vector<cubeflip::SolverWork> pending;

  explicit CoreGame(cubeflip::GridSize size, bool shown = true) {
    core.SetGridSize(size, kPlentyOfMemory);
    Do(cubeflip::cmd::NewGame{});
    if (shown) Do(cubeflip::cmd::Shown{});
    AnswerAll();
  }

  // Carries out a command; its solver work waits in `pending`.
  cubeflip::Changes Do(const cubeflip::Command& command) {
    cubeflip::Changes changes = core.Apply(command);
    pending.insert(pending.end(), changes.work.begin(), changes.work.end());
    return changes;
  }
  // Answers every piece of work waiting, in the order it was asked for.
  void AnswerAll() {
    while (!pending.empty()) {
      const cubeflip::SolverWork work = pending.front();
      pending.erase(pending.begin());
      Do(cubeflip::CarryOut(work, cubeflip::CancelToken::Never()));
    }
  }
  // A new session on the board an unlit box shows after pressing `cells`.
  void BeginPressed(const std::vector<cubeflip::CellIndex>& cells) {
    cubeflip::PuzzleGrid board = MakeGrid(core.Board().Size());
    for (cubeflip::CellIndex cell : cells) board.ToggleCell(cell);
    Do(cubeflip::cmd::NewBoard{board.Board()});
  }

  // The status card's lines of facts: all but its last, which points to the controls.
  QStringList CardLines() const {
    QStringList lines;
    for (const std::string& line : cubeflip::StatusLines(core.Status())) {
      lines << QString::fromStdString(line);
    }
    if (lines.constLast() != cubeflip::kControlsLine)
      qFatal("the card's last line is not %s", cubeflip::kControlsLine);
    lines.removeLast();
    return lines;
  }
};

}  // namespace testsupport
