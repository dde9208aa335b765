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
  const std::string level = facts.level > 0 ? "Level " + std::to_string(facts.level) : "";
  if (!level.empty()) lines.push_back(level);
  std::string par;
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
  if (facts.solved) {
    lines.push_back((level.empty() ? "Solved" : level + " solved") + " in " +
                    std::to_string(facts.solvedMoves) + " moves, " + ClockText(facts.seconds));
  } else {
    lines.push_back("Time " + ClockText(facts.seconds));
  }
  if (!facts.notice.empty()) lines.push_back(facts.notice);
  lines.push_back(kControlsLine);
  return lines;
}

}  // namespace cubeflip
