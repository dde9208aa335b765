// The status and help card in a shown game: F1 and ? show and hide it, its lines follow the
// session and the play clock, the clock stops at the first solve, clicks pass through it to the
// cubes; and C outlines the hovered cube in black.
#include <QClipboard>
#include <QPolygonF>
#include <QtTest>

#include "puzzle/boardcode.h"
#include "puzzle/solvercache.h"
#include "support/modalbox.h"
#include "support/shown_game.h"

using testsupport::ShownGame;
using testsupport::WatchForMessageBox;

Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(cubeflip::GridSize)

namespace {

QStringList CardLines(const ShownGame& shown) {
  QStringList lines;
  for (const std::string& line : shown.game.StatusCard().Lines()) {
    lines << QString::fromStdString(line);
  }
  return lines;
}

// The first line as the session's numbers say it should read.
QString MovesAndParFromSession(ShownGame& shown) {
  const cubeflip::PlaySession& session = shown.game.Session();
  QString par = "Par \u2026";
  if (const auto& known = session.StartPar()) {
    par = QString(known->exact ? "Par %1" : "Par \u2264 %1").arg(known->moves);
  }
  return QString("Moves %1    %2").arg(session.MoveCount()).arg(par);
}

// The whole dialog as the screen shows it: the card is a widget over the view, not in its frame.
QImage Window(ShownGame& shown) {
  return shown.game.grab().toImage();
}

// The device pixels of `image` inside the logical rectangle `area`.
QImage Part(const QImage& image, QRect area) {
  const qreal ratio = image.devicePixelRatio();
  return image.copy(
      QRect((QRectF(area).topLeft() * ratio).toPoint(), (QSizeF(area.size()) * ratio).toSize()));
}

int BlackPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor colour = image.pixelColor(x, y);
      if (colour.red() < 40 && colour.green() < 40 && colour.blue() < 40) ++count;
    }
  }
  return count;
}

// Zooms in until the cubes fill the view, so some lie under the card.
void ZoomIn(ShownGame& shown, int notches) {
  const QPoint at = shown.Viewer()->rect().center();
  QWheelEvent event(at, shown.Viewer()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(shown.Viewer(), &event);
}

// The middle of a front face that lies inside `area` (the view's coordinates) once zoomed: the
// wheel scales the picture about the view's centre by the change of focal length.
std::optional<QPoint> FrontCubeUnder(ShownGame& shown, QRect area) {
  const QPointF centre(testsupport::kViewWidth / 2.0, testsupport::kViewHeight / 2.0);
  const double zoom = shown.game.GLCamera.FocalLength() / 50.0;
  const cubeflip::GridSize size = shown.game.Cells.Size();
  for (int j = 0; j < size.y; ++j) {
    for (int k = 0; k < size.z; ++k) {
      const QPointF start = testsupport::ProjectToPoint(
          shown.game.GLCamera.AbsolutePosition(), shown.game.gldcCamera.AbsolutePosition(),
          testsupport::FrontFaceCentre(size.x - 1, j, k));
      const QPoint zoomed = (centre + (start - centre) * zoom).toPoint();
      if (area.contains(zoomed)) return zoomed;
    }
  }
  return std::nullopt;
}

}  // namespace

class CardTest : public QObject {
  Q_OBJECT

 private slots:
  void cardKeysShowTheCardAndHideItAgain_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("F1") << Qt::Key_F1;
    QTest::newRow("?") << Qt::Key_Question;
  }
  void cardKeysShowTheCardAndHideItAgain() {
    QFETCH(Qt::Key, key);
    ShownGame shown({3, 3, 3});
    const QImage start = Window(shown);
    QVERIFY(!shown.game.StatusCard().isVisible());

    shown.Key(key);
    QVERIFY(shown.game.StatusCard().isVisible());
    const QRect card = shown.game.StatusCard().geometry();
    const QRect view = shown.Viewer()->geometry();
    // In the view's top-right corner, whole.
    QVERIFY2(view.contains(card), qPrintable(QString("card %1,%2 %3x%4")
                                                 .arg(card.x())
                                                 .arg(card.y())
                                                 .arg(card.width())
                                                 .arg(card.height())));
    // Nothing of it cut off: it has all the room it asks for.
    QVERIFY(card.height() >= shown.game.StatusCard().sizeHint().height());
    QVERIFY(card.width() >= shown.game.StatusCard().sizeHint().width());
    QVERIFY(card.center().x() > view.center().x());
    if (key == Qt::Key_F1) QVERIFY(card.center().y() < view.center().y());
    QVERIFY(Part(Window(shown), card) != Part(start, card));

    shown.Key(key);
    QVERIFY(!shown.game.StatusCard().isVisible());
    QCOMPARE(Window(shown), start);
  }

  // Moves count up with a click and down with an undo; the card reads what the session holds.
  void cardReadsTheSessionAfterClickAndUndo() {
    ShownGame shown({3, 3, 3});
    shown.Key(Qt::Key_F1);
    QCOMPARE(CardLines(shown).value(0), MovesAndParFromSession(shown));
    QCOMPARE(CardLines(shown).value(1), QString("Hints %1").arg(shown.game.Session().HintsUsed()));

    const QPoint middle = shown.FrontFacePixel(2, 1, 1);
    shown.MoveTo(middle);
    shown.Press(middle, Qt::LeftButton);
    QCOMPARE(shown.game.Session().MoveCount(), 1);
    QCOMPARE(CardLines(shown).value(0), MovesAndParFromSession(shown));

    shown.Key(Qt::Key_U);
    QCOMPARE(shown.game.Session().MoveCount(), 0);
    QCOMPARE(CardLines(shown).value(0), MovesAndParFromSession(shown));

    // Par arrives from the solver's thread; a hint counts once it is shown.
    QTRY_VERIFY(shown.game.Session().StartPar().has_value());
    QCOMPARE(CardLines(shown).value(0), MovesAndParFromSession(shown));
    QVERIFY(CardLines(shown).value(0).startsWith("Moves 0    Par "));
    shown.Key(Qt::Key_H);
    QTRY_COMPARE(shown.game.Session().HintsUsed(), 1);
    QCOMPARE(CardLines(shown).value(1), QString("Hints 1"));
  }

  void cardSaysWhenTheBoxIsBeyondTheSolver() {
    ShownGame shown({150, 150, 150});
    shown.Key(Qt::Key_F1);
    QCOMPARE(CardLines(shown).value(0), QString("Moves 0    Par \u2014"));
    QCOMPARE(CardLines(shown).value(1), QString("Not checked: this box is too big"));
  }

  // The card shown later reads what happened while it was hidden.
  void cardShownLateReadsTheSession() {
    ShownGame shown({3, 3, 3});
    const QPoint middle = shown.FrontFacePixel(2, 1, 1);
    shown.MoveTo(middle);
    shown.Press(middle, Qt::LeftButton);
    shown.Press(middle, Qt::LeftButton);
    shown.Tick(7.0);
    shown.Key(Qt::Key_F1);
    QCOMPARE(CardLines(shown).value(0), MovesAndParFromSession(shown));
    QCOMPARE(CardLines(shown).value(2), QString("Time 00:07"));
  }

  // The first solve stops the clock for good: later ticks, an undo that unsolves the board and
  // the card hidden meanwhile change nothing in the solve's line.
  void clockStopsAtTheFirstSolve_data() {
    QTest::addColumn<bool>("cardShownBeforeTheSolve");
    QTest::newRow("card shown") << true;
    QTest::newRow("card shown after") << false;
  }
  void clockStopsAtTheFirstSolve() {
    QFETCH(bool, cardShownBeforeTheSolve);
    ShownGame shown({1, 1, 1});
    if (cardShownBeforeTheSolve) shown.Key(Qt::Key_F1);
    shown.Tick(42.0);
    const QPoint cube = shown.FrontFacePixel(0, 0, 0);
    shown.MoveTo(cube);
    const auto box = WatchForMessageBox([&] { shown.Press(cube, Qt::LeftButton); });
    QVERIFY(box.shown);
    QVERIFY(shown.game.IsSolved());
    shown.Tick(100.0);
    if (!cardShownBeforeTheSolve) shown.Key(Qt::Key_F1);
    QCOMPARE(CardLines(shown).value(2), QString("Solved in 1 moves, 00:42"));

    shown.Key(Qt::Key_U);
    QVERIFY(!shown.game.IsSolved());
    shown.Tick(30.0);
    QCOMPARE(CardLines(shown).value(0), MovesAndParFromSession(shown));
    QCOMPARE(CardLines(shown).value(2), QString("Solved in 1 moves, 00:42"));
  }

  // The hidden buttons begin a new game: the card no longer says the old one was solved, and its
  // clock runs again from zero.
  void hiddenButtonsStartTheRecordAgain_data() {
    QTest::addColumn<bool>("fill");
    QTest::newRow("fill") << true;
    QTest::newRow("clean") << false;
  }
  void hiddenButtonsStartTheRecordAgain() {
    QFETCH(bool, fill);
    ShownGame shown({1, 1, 1});
    shown.Key(Qt::Key_F1);
    shown.Tick(5.0);
    const QPoint cube = shown.FrontFacePixel(0, 0, 0);
    shown.MoveTo(cube);
    QVERIFY(WatchForMessageBox([&] { shown.Press(cube, Qt::LeftButton); }).shown);
    QCOMPARE(CardLines(shown).value(2), QString("Solved in 1 moves, 00:05"));
    if (fill) {
      shown.game.btnFillClick();
    } else {
      shown.game.btnCleanClick();
    }
    QCOMPARE(CardLines(shown).value(0), QString("Moves 0    Par \u2026"));
    QCOMPARE(CardLines(shown).value(2), QString("Time 00:00"));
    shown.Tick(2.0);
    QCOMPARE(CardLines(shown).value(2), QString("Time 00:02"));
  }

  // The outline is what tells the hovered cube apart without colour: black appears only with C,
  // and only around that cube.
  void contrastKeyOutlinesTheHoveredCube() {
    ShownGame shown({3, 3, 3});
    const QPoint hovered = shown.FrontFacePixel(2, 1, 1);
    shown.MoveTo(hovered);
    QVERIFY(shown.game.HoverCube());
    const QImage plain = shown.Frame();
    QCOMPARE(BlackPixels(plain), 0);

    shown.Key(Qt::Key_C);
    const QImage outlined = shown.Frame();
    // The outline lies within one step of the lattice from the hovered cube's centre.
    const int reach = (shown.FrontFacePixel(2, 2, 1) - hovered).manhattanLength();
    const QRect around(hovered - QPoint(reach, reach), QSize(2 * reach, 2 * reach));
    const int black = BlackPixels(outlined);
    QVERIFY2(black > 0, "no outline");
    QCOMPARE(BlackPixels(Part(outlined, around)), black);

    shown.Key(Qt::Key_C);
    QCOMPARE(shown.Frame(), plain);
  }

  // At the start view of every box up to 5 x 5 x 5 the status card covers no cube: each cube's
  // eight corners, projected, lie outside it.
  void theStatusCardCoversNoCubeAtTheStartView_data() {
    QTest::addColumn<cubeflip::GridSize>("size");
    for (int x = 1; x <= 5; ++x) {
      for (int y = 1; y <= 5; ++y) {
        for (int z = 1; z <= 5; ++z) {
          QTest::addRow("%dx%dx%d", x, y, z) << cubeflip::GridSize{x, y, z};
        }
      }
    }
  }
  void theStatusCardCoversNoCubeAtTheStartView() {
    QFETCH(cubeflip::GridSize, size);
    ShownGame shown(size);
    shown.Key(Qt::Key_F1);
    const QRectF card = shown.game.StatusCard().geometry();
    const glm::vec3 eye = shown.game.GLCamera.AbsolutePosition();
    const glm::vec3 target = shown.game.gldcCamera.AbsolutePosition();
    cubeflip::ForEachCell(size, [&](cubeflip::CellIndex cell) {
      const glm::vec3 centre = glm::vec3(cell.i, cell.j, cell.k) * 10.0f;
      QPolygonF corners;
      for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 offset((corner & 1) ? 2.5f : -2.5f, (corner & 2) ? 2.5f : -2.5f,
                               (corner & 4) ? 2.5f : -2.5f);
        corners << testsupport::ProjectToPoint(eye, target, centre + offset);
      }
      QVERIFY2(!corners.boundingRect().intersects(card),
               qPrintable(QString("cube %1,%2,%3").arg(cell.i).arg(cell.j).arg(cell.k)));
    });
  }

  // A level cleared says so on the card, with no modal message in the way; Ctrl+C tells that the
  // code is on the clipboard.
  void aLevelClearedIsToldOnTheCardNotInABox() {
    ShownGame shown({3, 3, 3});
    shown.Key(Qt::Key_N);
    QTRY_COMPARE(shown.game.Core().Status().level, std::int64_t{1});
    QVERIFY(shown.game.StatusCard().isVisible());
    const cubeflip::CellIndex steps[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const auto keyFor = [](cubeflip::CellIndex step) {
      const cubeflip::CameraFrame frame = cubeflip::CameraPlace{}.Frame();
      for (const auto& [cursor, qt] : {std::pair{cubeflip::CursorKey::Left, Qt::Key_Left},
                                       std::pair{cubeflip::CursorKey::Right, Qt::Key_Right},
                                       std::pair{cubeflip::CursorKey::Up, Qt::Key_Up},
                                       std::pair{cubeflip::CursorKey::Down, Qt::Key_Down},
                                       std::pair{cubeflip::CursorKey::Away, Qt::Key_PageUp},
                                       std::pair{cubeflip::CursorKey::Towards, Qt::Key_PageDown}}) {
        if (cubeflip::LatticeStepFor(cursor, frame) == step) return qt;
      }
      qFatal("no cursor key steps that way");
    };
    const std::vector<cubeflip::CellIndex> solution =
        cubeflip::SolverFor({3, 3, 3})->ShortestKnownSolution(shown.game.Cells)->presses;
    shown.Key(Qt::Key_Left);  // the cursor shows
    const testsupport::SeenBox seen = testsupport::WatchForMessageBox([&] {
      for (const cubeflip::CellIndex& cell : solution) {
        for (int axis = 0; axis < 3; ++axis) {
          const cubeflip::CellIndex step = steps[axis];
          while (cubeflip::Peel::Component(*shown.game.View().cursor, axis) !=
                 cubeflip::Peel::Component(cell, axis)) {
            const bool up = cubeflip::Peel::Component(*shown.game.View().cursor, axis) <
                            cubeflip::Peel::Component(cell, axis);
            shown.Key(keyFor(up ? step : cubeflip::CellIndex{-step.i, -step.j, -step.k}));
          }
        }
        shown.Key(Qt::Key_Space);
      }
    });
    QVERIFY(shown.game.IsSolved());
    QVERIFY(!seen.shown);
    QVERIFY(shown.game.StatusCard().isVisible());
    const QString moves = QString::number(solution.size());
    QVERIFY2(
        CardLines(shown).contains(QString("Level 1 solved in %1 moves \u2014 par %1 \u2605\u2605\u2605").arg(moves)),
        qPrintable(CardLines(shown).join(" | ")));
    QVERIFY(CardLines(shown).contains("N for level 2"));

    shown.Key(Qt::Key_C, Qt::ControlModifier);
    QVERIFY(CardLines(shown).contains(cubeflip::kCodeCopiedNotice));
    QCOMPARE(QGuiApplication::clipboard()->text().toStdString(),
             cubeflip::EncodeBoardCode({3, 3, 3}, shown.game.Cells.Board()));
  }

  // Ctrl+V with a code of another box opens that box, and with a level code deals that level on
  // its box: the card says so, and every cube of the new box shows its cell.
  void aPastedCodeOpensItsOwnBox() {
    ShownGame shown({3, 3, 3});
    std::vector<std::uint8_t> board(125, 0);
    board[0] = board[124] = 1;
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(cubeflip::EncodeBoardCode({5, 5, 5}, board)));
    shown.Key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(shown.game.Cells.Size(), (cubeflip::GridSize{5, 5, 5}));
    QCOMPARE(shown.game.Cells.Board(), board);
    QVERIFY(shown.game.FindCube(4, 4, 4));
    QVERIFY(shown.CubesOutOfStep().isEmpty());
    QVERIFY(CardLines(shown).contains("A 5 \u00D7 5 \u00D7 5 box, from the code"));

    QGuiApplication::clipboard()->setText(
        QString::fromStdString(cubeflip::EncodeLevelCode({4, 4, 4}, 2)));
    shown.Key(Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE(shown.game.Core().Status().level, std::int64_t{2});
    QCOMPARE(shown.game.Cells.Size(), (cubeflip::GridSize{4, 4, 4}));
    QVERIFY(!shown.game.FindCube(4, 4, 4));
    QVERIFY(shown.CubesOutOfStep().isEmpty());
    QCOMPARE(CardLines(shown).constFirst(), QString("Box 4 \u00D7 4 \u00D7 4, level 2"));
  }

  // Ctrl+C in a game whose card is hidden shows the card for the notice alone, and for two
  // seconds of the clock: then the window is as it was.
  void copyNoticeShowsTheCardForAMoment() {
    ShownGame shown({3, 3, 3});
    const QImage start = Window(shown);
    shown.Key(Qt::Key_C, Qt::ControlModifier);
    QVERIFY(shown.game.StatusCard().isVisible());
    QVERIFY(CardLines(shown).contains(cubeflip::kCodeCopiedNotice));
    shown.Tick(cubeflip::GameCore::kNoticeSeconds - 0.5);
    QVERIFY(shown.game.StatusCard().isVisible());
    shown.Tick(1.0);
    QVERIFY(!shown.game.StatusCard().isVisible());
    QCOMPARE(Window(shown), start);
  }

  // The card takes no clicks: a cube under it is hovered and switched as if it were not there.
  void clickThroughTheCardReachesTheCube() {
    ShownGame shown({6, 6, 6});
    shown.Key(Qt::Key_F1);
    // The status card is small: zoom in until a cube's face lies under it.
    std::optional<QPoint> onCard;
    for (int notch = 0; notch < 15 && !onCard; ++notch) {
      ZoomIn(shown, 1);
      onCard = FrontCubeUnder(shown, shown.game.StatusCard().geometry());
    }
    QVERIFY2(onCard, "no cube under the card: zoom in further");
    // Delivered to the window, as the window system does, so Qt itself decides who gets it.
    QWindow* window = shown.game.windowHandle();
    QTest::mouseMove(window, *onCard);
    QVERIFY(shown.game.HoverCube());
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, *onCard);
    QCOMPARE(shown.game.Session().MoveCount(), 1);
    QCOMPARE(CardLines(shown).value(0), MovesAndParFromSession(shown));
  }
};

QTEST_MAIN(CardTest)
#include "test_card.moc"
