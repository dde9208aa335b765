// The menu window: the title screen where the player types the box's sizes and starts a game.
#pragma once

#include <QWidget>
#include <memory>


namespace Ui {
class frmMenu;
}

namespace cubeflip {

class TfrmGame;

class TfrmMenu : public QWidget {
  Q_OBJECT

 public:
  explicit TfrmMenu(QWidget* parent = nullptr);
  ~TfrmMenu() override;

  // The game window of the game being started or played; null between games.
  TfrmGame* GameForm = nullptr;

 public slots:
  void btnNewGameClick();
  void btnRandomGameClick();
  void btnQuitClick();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  enum class Pattern { kAllLit, kRandom };

  // Starts a game on the field sizes and plays it in a modal game window; on a bad size, tells
  // the player and stays in the menu.
  void StartGame(Pattern pattern);
  // Has GameForm deal its random board on its worker, the menu disabled under a wait cursor (still
  // repainting) meanwhile, then plays the game on it.
  void DealThenPlay();
  void EndDeal();
  // Shows GameForm modally, the menu hidden, and frees it when the player closes it.
  void PlayGame();
  // Sizes GameForm's grid from the fields; the message for the player when a text is no number.
  // SetGridSize's own failures are thrown.
  QString SizeGameGrid();
  void ShowError(const QString& message);

  std::unique_ptr<Ui::frmMenu> ui_;
  bool closed_ = false;
  bool dealing_ = false;
};

}  // namespace cubeflip
