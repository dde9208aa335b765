// Hints in a shown game: the next move marked in green, a whole shortest solution kept up to date,
// the hints counted, and par worked out off the user-interface thread.
#include <QtTest>

#include "puzzle/solvercache.h"
#include "support/modalbox.h"
#include "support/shown_game.h"

using cubeflip::CellIndex;
using cubeflip::ViewState;
using testsupport::ShownGame;
using testsupport::WatchForMessageBox;
using CellList = std::vector<CellIndex>;

namespace {

bool GreenNear(const ShownGame& shown, const QImage& frame, QPoint at) {
  return shown.SeenNear(frame, at, 2, [](QColor seen) {
    return seen.green() > 140 && seen.red() < 60 && seen.blue() < 60;
  });
}

// The board that pressing `cells` makes from an unlit box; 3 x 3 x 3 has one solution of any
// board, so these are then its only solution.
void SetBoardPressed(ShownGame& shown, const CellList& cells) {
  cubeflip::PuzzleGrid board;
  board.SetGridSize({3, 3, 3}, {1, std::uint64_t{1} << 40});
  for (CellIndex cell : cells) board.ToggleCell(cell);
  shown.game.BeginWithBoard(board.Board());
}

// A new game's board, and its one shortest solution.
CellList SolutionOfAllLit() {
  cubeflip::PuzzleGrid board;
  board.SetGridSize({3, 3, 3}, {1, std::uint64_t{1} << 40});
  board.SetAllCells(true);
  return cubeflip::SolverFor({3, 3, 3})->ShortestKnownSolution(board)->presses;
}

}  // namespace

class HintsTest : public QObject {
  Q_OBJECT

 private slots:
  void hintMarksACellOfTheSolutionInGreenOnTop() {
    ShownGame shown({3, 3, 3});
    const CellList solution = SolutionOfAllLit();
    const QImage start = shown.Frame();
    shown.Key(Qt::Key_H);
    QTRY_COMPARE(shown.game.View().hintMarks.size(), std::size_t{1});
    const CellIndex marked = shown.game.View().hintMarks.front();
    QVERIFY(std::find(solution.begin(), solution.end(), marked) != solution.end());
    QCOMPARE(shown.game.Session().HintsUsed(), 1);
    // The top edge of the cell's face towards the camera, drawn over the cubes in front of it.
    const QPoint edge =
        shown.PixelOf({10.0f * marked.i + 2.5f, 10.0f * marked.j + 2.5f, 10.0f * marked.k});
    QVERIFY(!GreenNear(shown, start, edge));
    QVERIFY(GreenNear(shown, shown.Frame(), edge));
  }

  void clickingTheMarkedCellRemovesTheMark() {
    ShownGame shown({3, 3, 3});
    SetBoardPressed(shown, {{2, 1, 1}});
    shown.Key(Qt::Key_H);
    QTRY_COMPARE(shown.game.View().hintMarks, (CellList{{2, 1, 1}}));
    const QPoint face = shown.FrontFacePixel(2, 1, 1);
    shown.MoveTo(face);
    QVERIFY(WatchForMessageBox([&] { shown.Press(face, Qt::LeftButton); }).shown);
    QCOMPARE(shown.game.View().hintMarks, CellList{});
    QCOMPARE(shown.game.View().hints, ViewState::Hints::Off);
  }

  // A hint on an unlit cell can be aimed at and clicked, like a ghost.
  void anUnlitMarkedCellCanBeClicked() {
    ShownGame shown({3, 3, 3});
    SetBoardPressed(shown, {{2, 0, 0}, {2, 1, 0}});
    QVERIFY(!shown.game.Cells.IsLit({2, 0, 0}));
    shown.Key(Qt::Key_H);
    QTRY_COMPARE(shown.game.View().hintMarks, (CellList{{2, 0, 0}}));
    const QPoint face = shown.FrontFacePixel(2, 0, 0);
    shown.MoveTo(face);
    QCOMPARE(shown.game.View().hover, std::optional(CellIndex{2, 0, 0}));
  }

  void parIsWorkedOutForTheStartBoard() {
    ShownGame shown({3, 3, 3});
    QTRY_VERIFY(shown.game.Session().StartPar().has_value());
    QCOMPARE(shown.game.Session().StartPar()->moves,
             static_cast<std::int64_t>(SolutionOfAllLit().size()));
    QVERIFY(shown.game.Session().StartPar()->exact);
  }

  // The board is drawn and made winnable on another thread; the grid the window shows gets it.
  void randomBoardsOfTheWindowAreWinnable() {
    ShownGame shown({5, 5, 5});
    for (int game = 0; game < 5; ++game) {
      const std::vector<std::uint8_t> before = shown.game.Cells.Board();
      shown.game.btnRandomClick();
      QTRY_VERIFY(shown.game.Cells.Board() != before);
      QVERIFY(cubeflip::SolverFor({5, 5, 5})->IsSolvable(shown.game.Cells));
      QCOMPARE(shown.CubesOutOfStep(), QList<CellIndex>{});
      // About half lit, as drawn, not the all-lit board the game started with.
      QVERIFY(shown.game.Cells.LitCount() > 25 && shown.game.Cells.LitCount() < 100);
    }
  }
};

QTEST_MAIN(HintsTest)
#include "test_hints.moc"
