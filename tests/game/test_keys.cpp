// Playing from the keyboard in a shown game: taking moves back, making them again, restarting.
#include <QtTest>

#include "support/modalbox.h"
#include "support/shown_game.h"

using cubeflip::CellIndex;
using testsupport::ShownGame;
using testsupport::WatchForMessageBox;
using CellList = QList<CellIndex>;

Q_DECLARE_METATYPE(Qt::Key)

class KeysTest : public QObject {
  Q_OBJECT

 private slots:
  void undoKeysTakeTheMoveBack_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("keys");
    QTest::newRow("ctrl+z") << Qt::Key_Z << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("u") << Qt::Key_U << Qt::KeyboardModifiers();
  }
  void undoKeysTakeTheMoveBack() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, keys);
    ShownGame shown({3, 3, 3});
    const QPoint middle = shown.FrontFacePixel(2, 1, 1);
    shown.MoveTo(middle);
    const QImage before = shown.Frame();
    shown.Press(middle, Qt::LeftButton);
    QCOMPARE(shown.game.Cells.LitCount(), 21);
    shown.Key(key, keys);
    QCOMPARE(shown.game.Cells.LitCount(), 27);
    QCOMPARE(shown.game.Session().MoveCount(), 0);
    QCOMPARE(shown.Frame(), before);
  }

  void redoKeysMakeTheMoveAgain_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("keys");
    QTest::newRow("ctrl+y") << Qt::Key_Y << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("ctrl+shift+z") << Qt::Key_Z
                                  << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("r") << Qt::Key_R << Qt::KeyboardModifiers();
  }
  void redoKeysMakeTheMoveAgain() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, keys);
    ShownGame shown({3, 3, 3});
    const QPoint middle = shown.FrontFacePixel(2, 1, 1);
    shown.MoveTo(middle);
    shown.Press(middle, Qt::LeftButton);
    const QImage afterMove = shown.Frame();
    shown.Key(Qt::Key_U);
    shown.Key(key, keys);
    QCOMPARE(shown.game.Session().MoveCount(), 1);
    QCOMPARE(shown.Frame(), afterMove);
  }

  // The hovered cube's neighbours are blinked away when the key comes: the picture afterwards
  // shows the cells as they are, with the hovered cube still red.
  void historyStepsLeaveNoPreviewBehind() {
    ShownGame shown({3, 3, 3});
    const QPoint middle = shown.FrontFacePixel(2, 1, 1);
    shown.MoveTo(middle);
    shown.Press(middle, Qt::LeftButton);
    for (Qt::Key key : {Qt::Key_U, Qt::Key_R, Qt::Key_F5}) {
      shown.Tick(0.5);
      QVERIFY(!shown.CubesOutOfStep().isEmpty());
      shown.Key(key);
      QCOMPARE(shown.CubesOutOfStep(), CellList{});
      QVERIFY(shown.CubeRed(2, 1, 1));
    }
  }

  void f5BringsBackTheStartBoardAndCanBeUndone() {
    ShownGame shown({3, 3, 3});
    const QImage start = shown.Frame();
    for (QPoint at : {shown.FrontFacePixel(2, 0, 0), shown.FrontFacePixel(2, 2, 2)}) {
      shown.MoveTo(at);
      shown.Press(at, Qt::LeftButton);
    }
    shown.MoveTo({5, 5});
    const QImage played = shown.Frame();
    shown.Key(Qt::Key_F5);
    QCOMPARE(shown.Frame(), start);
    QCOMPARE(shown.game.Session().MoveCount(), 2);
    shown.Key(Qt::Key_U);
    QCOMPARE(shown.Frame(), played);
  }

  // The win message follows a move the player makes, never a step through the history.
  void historyStepsToASolvedBoardShowNoMessage() {
    ShownGame shown({1, 1, 1});
    const QPoint cube = shown.FrontFacePixel(0, 0, 0);
    shown.MoveTo(cube);
    QVERIFY(WatchForMessageBox([&] { shown.Press(cube, Qt::LeftButton); }).shown);
    const auto box = WatchForMessageBox([&] {
      shown.Key(Qt::Key_U);
      shown.Key(Qt::Key_R);
      QVERIFY(shown.game.IsSolved());
      shown.Key(Qt::Key_F5);
      shown.Key(Qt::Key_Z, Qt::ControlModifier);
      QTest::qWait(100);
    });
    QVERIFY(!box.shown);
    QVERIFY(shown.game.IsSolved());
  }

  // Setting the board by other means starts a new history on it.
  void hiddenButtonsStartANewHistory() {
    ShownGame shown({3, 3, 3});
    const QPoint middle = shown.FrontFacePixel(2, 1, 1);
    shown.MoveTo(middle);
    shown.Press(middle, Qt::LeftButton);
    shown.game.btnCleanClick();
    shown.Key(Qt::Key_U);
    QCOMPARE(shown.game.Cells.LitCount(), 0);
    shown.Key(Qt::Key_F5);
    QCOMPARE(shown.game.Cells.LitCount(), 0);
  }
};

QTEST_MAIN(KeysTest)
#include "test_keys.moc"
