// The words of the status and help card.
#include "view/statuscard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "puzzle/boxladder.h"

namespace cubeflip {
namespace {

std::string MovesText(std::int64_t moves) {
  return std::to_string(moves) + (moves == 1 ? " move" : " moves");
}

// "Level 3 solved in 4 moves — 1 under par!": the solve against the par, where the par is known.
std::string LevelSolvedLine(const StatusFacts& facts) {
  std::string line =
      "Level " + std::to_string(facts.level) + " solved in " + MovesText(facts.solvedMoves);
  if (facts.par.state != ParFacts::State::Known) return line;
  // Negative when the solve beat the par, zero when it met it. This is the sign that picks the
  // wording below.
  const std::int64_t over = facts.solvedMoves - facts.par.moves;
  // Built by appending: GCC 12 warns falsely (-Wrestrict) on `" " + text` here at -O3.
  std::string stars(" ");
  stars.append(StarsText(StarsFor(facts.solvedMoves, facts.par.moves)));
  // A par of 5 solved in 4 moves gives over = -1, so "1 under par!" and three stars. The par
  // itself is not named in this wording.
  if (over < 0) return line + " \u2014 " + std::to_string(-over) + " under par!" + stars;
  line +=
      (facts.par.exact ? " \u2014 par " : " \u2014 par at most ") + std::to_string(facts.par.moves);
  // Solved in 7 against an exact par of 5, the line ends "par 5, 2 over" and two stars; solved in
  // 5, it ends "par 5" and three stars.
  return (over > 0 ? line + ", " + std::to_string(over) + " over" : line) + stars;
}

// Where N leads after the level; nothing when the caller did not say.
std::optional<std::string> NextLevelLine(const StatusFacts& facts) {
  if (facts.nextLevel <= 0) return std::nullopt;
  // A next box without cells means the caller named none, so it counts as the same box, and only
  // the level number is then written.
  const bool sameBox = facts.nextBox.CellCount() == 0 || facts.nextBox == facts.box;
  // A next place equal to the present one means there is nowhere further to go, so a notice takes
  // the place of the invitation. Which notice depends on whether this box is the ladder's last.
  if (sameBox && facts.nextLevel == facts.level) {
    return facts.box == BoxLadder().back() ? kLadderTopNotice : kLastLevelNotice;
  }
  std::string line = facts.nextLevelAsk;
  if (sameBox) return line.append(" for level ").append(std::to_string(facts.nextLevel));
  return line.append(" for box ")
      .append(BoxText(facts.nextBox))
      .append(", level ")
      .append(std::to_string(facts.nextLevel));
}

}  // namespace

std::string BoxText(GridSize box) {
  return std::to_string(box.x) + " \u00D7 " + std::to_string(box.y) + " \u00D7 " +
         std::to_string(box.z);
}

// With a par of 5, up to 5 moves earn three stars, 6 or 7 earn two, and 8 or more earn one; a
// solve never earns none.
int StarsFor(std::int64_t moves, std::int64_t par) {
  if (moves <= par) return 3;
  return moves <= par + 2 ? 2 : 1;
}

std::string StarsText(int stars) {
  std::string text;
  for (int star = 0; star < stars; ++star) text += "\u2605";
  return text;
}

std::string NewBoxNotice(GridSize box) {
  return std::string("A ").append(BoxText(box)).append(" box, from the code");
}

std::string ClockText(double seconds) {
  // Negative times are raised to zero first, and the fraction is then dropped rather than rounded,
  // so 59.9 seconds still reads 00:59.
  const auto whole = static_cast<std::int64_t>(std::floor(std::max(seconds, 0.0)));
  char text[32];
  // 3725 seconds take this branch and read 1:02:05, while 65 seconds take the other and read
  // 01:05. The minutes need no remainder there, being below 60 already. The casts match the
  // arguments to %lld whatever type std::int64_t is on the platform.
  if (whole >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(whole / 3600),
                  static_cast<long long>(whole / 60 % 60), static_cast<long long>(whole % 60));
  } else {
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(whole / 60),
                  static_cast<long long>(whole % 60));
  }
  return text;
}

// Shares LevelSolvedLine and NextLevelLine with StatusLines, so the page and the card word a solve
// alike. Here the pieces are joined into sentences, each closed by a full stop.
std::string PlayLine(const StatusFacts& facts) {
  if (facts.level > 0) {
    if (facts.solved) {
      const std::optional<std::string> next = NextLevelLine(facts);
      // Without a next line the solve still ends in its full stop; with one, the invitation or
      // notice follows as a second sentence.
      return LevelSolvedLine(facts) + (next ? ". " + *next + "." : ".");
    }
    std::string line = "Level " + std::to_string(facts.level) + " on " + BoxText(facts.box) + ": " +
                       MovesText(facts.moves);
    if (facts.par.state == ParFacts::State::Known) {
      line += (facts.par.exact ? ", par " : ", par at most ") + std::to_string(facts.par.moves);
    }
    return line + ".";
  }
  if (facts.solved) return "Solved in " + MovesText(facts.solvedMoves) + ".";
  return {};
}

std::string NewGameLine(GridSize box, bool random) {
  std::string line = random ? "Random game, " : "New game, ";
  return line.append(BoxText(box)).append(": put every lamp out.");
}

std::vector<std::string> StatusLines(const StatusFacts& facts) {
  std::vector<std::string> lines;
  if (facts.level > 0) {
    const std::string number = std::to_string(facts.level);
    // The box is named only if the ladder led here and the box has cells; otherwise the level
    // number stands alone.
    lines.push_back(facts.boxFromLadder && facts.box.CellCount() > 0
                        ? "Box " + BoxText(facts.box) + ", level " + number
                        : "Level " + number);
  }
  std::string par;
  // Unchecked and Failed share a dash on the moves line, and the reason for it follows on a line
  // of its own. Pending shows an ellipsis and adds no such line.
  switch (facts.par.state) {
    case ParFacts::State::Pending:
      par = "Par \u2026";
      break;
    case ParFacts::State::Known:
      par = (facts.par.exact ? "Par " : "Par \u2264 ") + std::to_string(facts.par.moves);
      break;
    case ParFacts::State::Unchecked:
    case ParFacts::State::Failed:
      par = "Par \u2014";
      break;
  }
  lines.push_back("Moves " + std::to_string(facts.moves) + "    " + par);
  if (facts.par.state == ParFacts::State::Unchecked) {
    lines.push_back("Not checked: this box is too big");
  }
  if (facts.par.state == ParFacts::State::Failed) {
    lines.push_back("Par unavailable: " + facts.parFailure);
  }
  lines.push_back("Hints " + std::to_string(facts.hints));
  if (!facts.hintFailure.empty()) lines.push_back("Hints unavailable: " + facts.hintFailure);
  // The order of these tests matters: a solved level gets its time, its result against the par and
  // where to go next, a solved board without a level gets one joined line, and a game in progress
  // gets the running time alone.
  if (facts.solved && facts.level > 0) {
    lines.push_back("Time " + ClockText(facts.seconds));
    lines.push_back(LevelSolvedLine(facts));
    // The text is moved out of the optional, which is not used again after this line.
    if (std::optional<std::string> next = NextLevelLine(facts)) lines.push_back(*std::move(next));
  } else if (facts.solved) {
    lines.push_back("Solved in " + std::to_string(facts.solvedMoves) + " moves, " +
                    ClockText(facts.seconds));
  } else {
    lines.push_back("Time " + ClockText(facts.seconds));
  }
  if (!facts.notice.empty()) lines.push_back(facts.notice);
  // Added last whatever the state, as the card's closing line; the notice, when there is one,
  // comes just before it.
  lines.push_back(std::string(facts.controlsAsk).append(" for the controls"));
  return lines;
}

}  // namespace cubeflip
