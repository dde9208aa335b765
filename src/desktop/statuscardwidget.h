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

  // Each repaints only when it changes what is shown.
  void ShowStatus(const std::vector<std::string>& lines);
  // The controls, as a panel of their own.
  void ShowControls();
  // The status lines shown; none while the controls show.
  const std::vector<std::string>& Lines() const { return lines_; }
  // Keeps the card in the top-right corner of `area`, in its parent's coordinates.
  void PlaceIn(QRect area);

 private:
  void ShowPanel(QLabel& shown, QLabel& hidden);

  std::vector<std::string> lines_;
  QLabel* status_;
  QLabel* controls_;
};

}  // namespace cubeflip
