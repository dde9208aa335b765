// The status and help card over the top-right corner of the game's view: a light panel that shows
// the card's lines and the controls, and lets every click through to the cubes beneath.
#pragma once

#include <QFrame>
#include <string>
#include <vector>

class QLabel;

namespace cubeflip {

class TStatusCard : public QFrame {
  Q_OBJECT

 public:
  explicit TStatusCard(QWidget* parent);

  // Shows the status card's lines, or, given none, the controls as a panel of their own; repaints
  // only when that differs from what is shown.
  void Show(const std::vector<std::string>& lines);
  const std::vector<std::string>& Lines() const { return lines_; }
  // Keeps the card in the top-right corner of `area`, in its parent's coordinates.
  void PlaceIn(QRect area);

 private:
  std::vector<std::string> lines_;
  QLabel* status_;
  QLabel* controls_;
};

}  // namespace cubeflip
