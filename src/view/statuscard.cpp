// The words of the status and help card.
#include "view/statuscard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace cubeflip {

std::string ClockText(double seconds) {
  const auto whole = static_cast<std::int64_t>(std::floor(std::max(seconds, 0.0)));
  char text[32];
  if (whole >= 3600) {
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(whole / 3600),
                  static_cast<long long>(whole / 60 % 60), static_cast<long long>(whole % 60));
  } else {
    std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(whole / 60),
                  static_cast<long long>(whole % 60));
  }
  return text;
}

std::vector<std::string> StatusLines(const StatusFacts& facts) {
  std::vector<std::string> lines;
  std::string par;
  switch (facts.par.state) {
    case ParFacts::State::Pending:
      par = "Par \u2026";
      break;
    case ParFacts::State::Known:
      par = (facts.par.exact ? "Par " : "Par \u2264 ") + std::to_string(facts.par.moves);
      break;
    case ParFacts::State::Unchecked:
      par = "Par \u2014";
      break;
  }
  lines.push_back("Moves " + std::to_string(facts.moves) + "    " + par);
  if (facts.par.state == ParFacts::State::Unchecked) {
    lines.push_back("Not checked: this box is too big");
  }
  lines.push_back("Hints " + std::to_string(facts.hints));
  if (facts.solved) {
    lines.push_back("Solved in " + std::to_string(facts.solvedMoves) + " moves, " +
                    ClockText(facts.seconds));
  } else {
    lines.push_back("Time " + ClockText(facts.seconds));
  }
  return lines;
}

// Short words, so that the card stays clear of the box in the middle of the view.
const std::vector<ControlGroup>& ControlGroups() {
  static const std::vector<ControlGroup> groups = {
      {"Mouse", {{"Left click", "switch a cube"}, {"Right drag", "turn"}, {"Wheel", "zoom"}}},
      {"Cursor", {{"Arrows, PgUp, PgDn", "move"}, {"Space", "switch"}}},
      {"Camera", {{"Shift+arrows", "turn"}, {"Home", "start view"}}},
      {"History",
       {{"U, Ctrl+Z", "undo"}, {"R, Ctrl+Y", "redo"}, {"Ctrl+Shift+Z", "redo"}, {"F5", "restart"}}},
      {"Hints", {{"H", "next move"}, {"S", "solution"}}},
      {"Inside the box", {{"] [", "peel, put back"}, {"+ -", "spread, close"}, {"G", "ghosts"}}},
      {"Help", {{"C", "contrast"}, {"F1, ?", "this card"}}},
  };
  return groups;
}

}  // namespace cubeflip
