// The menu window: the title screen where the player types the box's sizes and starts a game.
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "driver/gamedriver.h"
#include "scene/gamesetup.h"

namespace Ui {
class frmMenu;
}

namespace cubeflip {

class LevelRecord;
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
  // Gives up the set-up of a large box: the menu is back as it was, and no game is played.
  void btnCancelClick();

 public:
  // Tests set a large box up on a small one, slowly: `pace` cuts it, and `afterEachSlice` runs
  // after every slice.
  void SetSetUpForTests(GameSetup::Pace pace, std::function<void()> afterEachSlice);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  using Pattern = GameDriver::Pattern;

  // Starts a game on the field sizes and plays it in a modal game window; on a bad size, tells
  // the player and stays in the menu.
  void StartGame(Pattern pattern);
  // The set-up of a large box, a slice at each turn of the event loop, under a progress bar with
  // Cancel in place of the menu's buttons; then the game is dealt or played.
  void SetUpThenPlay(Pattern pattern);
  void SetUpSlice(Pattern pattern);
  // The menu's buttons back in place of the progress bar.
  void EndSetUp();
  void EndDeal();
  // Shows GameForm modally, the menu hidden, and frees it when the player closes it.
  void PlayGame();
  // Sizes GameForm's grid from the fields, or begins its set-up in slices (settingUp_); the message
  // for the player when a text is no number. The size's own failures are thrown.
  QString SizeGameGrid();
  // Plays GameForm's game, once its random board is dealt for `pattern`.
  void DealOrPlay(Pattern pattern);
  void ShowError(const QString& message);

  std::unique_ptr<Ui::frmMenu> ui_;
  // The level picker's results for the program's run: every game started here adds to it.
  std::shared_ptr<LevelRecord> levels_;
  bool closed_ = false;
  bool dealing_ = false;
  bool settingUp_ = false;  // GameForm's box is set up in slices
  QTimer setUpSlices_;
  QWidget* focusBeforeSetUp_ = nullptr;
  GameSetup::Pace setUpPace_;
  std::function<void()> afterEachSlice_;
};

}  // namespace cubeflip
