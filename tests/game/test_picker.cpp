// The level picker in a shown game: P shows the ladder's levels over the view's left side and hides
// them again, a solved level's row shows its stars as it is solved, a clicked row starts its level
// on its own box, and the run's results outlive a game window through the record it shares.
#include <QScrollBar>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "puzzle/boxladder.h"
#include "puzzle/solvercache.h"
#include "support/shown_game.h"

using cubeflip::CellIndex;
using cubeflip::GridSize;
using testsupport::ShownGame;

namespace {

constexpr int kDealMs = 20000;  // a level's deal and par come from the solver's threads

QTreeWidget* LevelList(const ShownGame& shown) {
  auto* list = shown.game.findChild<QTreeWidget*>("lstLevels");
  if (!list) qFatal("the game window has no lstLevels");
  return list;
}

// The row's three columns: title, par, result.
QStringList RowTexts(const ShownGame& shown, std::size_t step) {
  const QTreeWidgetItem* item = LevelList(shown)->topLevelItem(static_cast<int>(step));
  return {item->text(0), item->text(1), item->text(2)};
}

// The width a column's widest text asks for (protected in QTreeView, public in its base).
int ColumnNeeds(QTreeWidget* list, int column) {
  return static_cast<QAbstractItemView*>(list)->sizeHintForColumn(column);
}

bool RowInView(const ShownGame& shown, std::size_t step) {
  QTreeWidget* list = LevelList(shown);
  const QRect row = list->visualItemRect(list->topLevelItem(static_cast<int>(step)));
  return list->viewport()->rect().contains(row);
}

// A click on the row as the player makes it: scrolled to first, as the wheel would.
void ClickRow(const ShownGame& shown, std::size_t step) {
  QTreeWidget* list = LevelList(shown);
  QTreeWidgetItem* item = list->topLevelItem(static_cast<int>(step));
  list->scrollToItem(item);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

QPoint CentreOfSquare(const ShownGame& shown, CellIndex cell) {
  const std::optional<cubeflip::Rect> square = SquareOf(shown.game.Core().Map(), cell);
  if (!square) qFatal("no square for %d %d %d", cell.i, cell.j, cell.k);
  return {static_cast<int>(square->x + square->width / 2),
          static_cast<int>(square->y + square->height / 2)};
}

// Level 1 of 3 x 3 x 3 dealt by N; its shortest solution, each cell then pressed through its
// square of the layer map, which reaches the cells inside the box as well.
std::vector<CellIndex> DealFirstLevel(ShownGame& shown) {
  shown.Key(Qt::Key_N);
  [&] { QTRY_COMPARE_WITH_TIMEOUT(shown.game.Core().Status().level, std::int64_t{1}, kDealMs); }();
  shown.Key(Qt::Key_L);
  return cubeflip::SolverFor({3, 3, 3})->ShortestKnownSolution(shown.game.Cells)->presses;
}

void PressBySquares(ShownGame& shown, const std::vector<CellIndex>& cells) {
  for (const CellIndex& cell : cells) {
    const QPoint at = CentreOfSquare(shown, cell);
    shown.MoveTo(at);
    shown.Press(at, Qt::LeftButton);
  }
}

QString ThreeStars(std::size_t moves) {
  return QString("\u2605\u2605\u2605 %1 moves").arg(moves);
}

}  // namespace

class PickerTest : public QObject {
  Q_OBJECT

 private slots:
  // The list covers the view's left side, clear of the card's corner; hidden, it leaves the
  // window's picture as it was, pixel for pixel.
  void pShowsEveryLadderLevelAndHidesAgain() {
    ShownGame shown({3, 3, 3});
    const QImage start = shown.game.grab().toImage();
    QTreeWidget* list = LevelList(shown);
    QVERIFY(!list->isVisible());

    shown.Key(Qt::Key_P);
    QVERIFY(list->isVisible());
    QCOMPARE(static_cast<std::size_t>(list->topLevelItemCount()), cubeflip::LadderSteps().size());
    QCOMPARE(RowTexts(shown, 0), (QStringList{"3 \u00D7 3 \u00D7 3, level 1", "par 3", ""}));
    QCOMPARE(RowTexts(shown, cubeflip::LadderSteps().size() - 1),
             (QStringList{"8 \u00D7 8 \u00D7 8, level 10", "par \u2264 88", ""}));
    // Every column readable whole, and more rows than fit: the list scrolls.
    for (int column = 0; column < 2; ++column) {
      QVERIFY(list->columnWidth(column) >= ColumnNeeds(list, column));
    }
    QVERIFY(list->verticalScrollBar()->maximum() > 0);
    // No level played: no row marked.
    QVERIFY(list->selectedItems().isEmpty());

    shown.Key(Qt::Key_F1);
    const QRect card = shown.game.StatusCard().geometry();
    QVERIFY(list->geometry().right() < card.left());
    QVERIFY(list->geometry().center().x() < shown.Viewer()->geometry().center().x());
    QVERIFY(shown.game.rect().contains(list->geometry()));
    shown.Key(Qt::Key_F1);

    shown.Key(Qt::Key_P);
    QVERIFY(!list->isVisible());
    QCOMPARE(shown.game.grab().toImage(), start);
  }

  // The rows follow the run while the list shows: empty until the last press solves the level,
  // then that level's stars; the played level's row is the marked one.
  void solvingALevelShowsItsStarsInItsRow() {
    ShownGame shown({3, 3, 3});
    const std::vector<CellIndex> solution = DealFirstLevel(shown);
    shown.Key(Qt::Key_P);
    QCOMPARE(LevelList(shown)->currentItem(), LevelList(shown)->topLevelItem(0));
    PressBySquares(shown, {solution.begin(), solution.end() - 1});
    QCOMPARE(RowTexts(shown, 0).value(2), QString());
    PressBySquares(shown, {solution.back()});
    QVERIFY(shown.game.IsSolved());
    QCOMPARE(RowTexts(shown, 0).value(2), ThreeStars(solution.size()));
    QVERIFY(LevelList(shown)->columnWidth(2) >= ColumnNeeds(LevelList(shown), 2));
    QCOMPARE(RowTexts(shown, 1).value(2), QString());
    // The next level dealt while the list is open moves the mark to its row.
    shown.Key(Qt::Key_N);
    QTRY_COMPARE_WITH_TIMEOUT(shown.game.Core().Status().level, std::int64_t{2}, kDealMs);
    QCOMPARE(LevelList(shown)->currentItem(), LevelList(shown)->topLevelItem(1));
  }

  // From a 3 x 3 x 3 game, a row of 4 x 5 x 5 (far below the first screenful) deals its level on
  // its box: the scene's lattice is rebuilt to the new board. The click leaves the focus where it
  // was, so keys still reach the game; each showing of the list brings the new level's row, marked,
  // back into view.
  void clickingARowStartsItsLevelOnItsBox() {
    ShownGame shown({3, 3, 3});
    shown.game.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&shown.game));
    shown.Key(Qt::Key_P);
    const cubeflip::LadderPlace place{{4, 5, 5}, 5};
    const std::size_t step = *cubeflip::LadderStepIndex(place);
    QVERIFY(!RowInView(shown, step));
    ClickRow(shown, step);
    QVERIFY(!LevelList(shown)->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(shown.game.Core().Status().level, place.level, kDealMs);
    QCOMPARE(shown.game.Cells.Size(), place.box);
    QVERIFY(shown.game.FindCube(3, 4, 4));
    QVERIFY(!shown.game.FindCube(4, 4, 4));
    QVERIFY(shown.CubesOutOfStep().isEmpty());

    shown.Key(Qt::Key_P);
    QVERIFY(LevelList(shown)->isVisible());
    QCOMPARE(LevelList(shown)->currentItem(),
             LevelList(shown)->topLevelItem(static_cast<int>(step)));
    QVERIFY(RowInView(shown, step));
    LevelList(shown)->scrollToTop();  // as the wheel over it would
    QVERIFY(!RowInView(shown, step));
    shown.Key(Qt::Key_P);
    QVERIFY(!LevelList(shown)->isVisible());
    shown.Key(Qt::Key_P);
    QVERIFY(RowInView(shown, step));
  }

  // The menu hands one record to each game: a game of a new window sharing it shows the stars won
  // in the window before, which is gone.
  void theRecordOutlivesTheGameWindow() {
    auto first = std::make_unique<ShownGame>(GridSize{3, 3, 3});
    const std::vector<CellIndex> solution = DealFirstLevel(*first);
    PressBySquares(*first, solution);
    QVERIFY(first->game.IsSolved());
    const std::shared_ptr<cubeflip::LevelRecord> record = first->game.Core().SharedLevelRecord();
    first.reset();

    ShownGame second({3, 3, 3});
    second.game.ShareLevelRecord(record);
    second.Key(Qt::Key_P);
    QCOMPARE(RowTexts(second, 0).value(2), ThreeStars(solution.size()));
  }
};

QTEST_MAIN(PickerTest)
#include "test_picker.moc"
