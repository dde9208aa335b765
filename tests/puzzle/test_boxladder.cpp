// The ladder of levels: how many levels each box has, the boxes climbed, and every kind of step
// between places, ends included.
#include <QtTest>

#include "puzzle/boxladder.h"
#include "puzzle/level.h"

using cubeflip::GridSize;
using cubeflip::LadderPlace;

Q_DECLARE_METATYPE(GridSize)
Q_DECLARE_METATYPE(LadderPlace)

namespace {

QString Name(GridSize s) {
  return QString("%1x%2x%3").arg(s.x).arg(s.y).arg(s.z);
}

QString Name(LadderPlace place) {
  return QString("%1 level %2").arg(Name(place.box)).arg(place.level);
}

}  // namespace

class BoxLadderTest : public QObject {
  Q_OBJECT

 private slots:
  // Off the ladder, the last level is the first at the cap: one level fewer would stop short of
  // the hardest boards, one more would repeat a difficulty. 3 x 3 x 3's run ends at its cap too.
  void lastLevelIsTheFirstAtTheCap_data() {
    QTest::addColumn<GridSize>("box");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<qint64>("cap");
    QTest::newRow("1x1x1") << GridSize{1, 1, 1} << qint64{1} << qint64{1};
    QTest::newRow("2x2x2: cap 4") << GridSize{2, 2, 2} << qint64{2} << qint64{4};
    QTest::newRow("3x3x3") << GridSize{3, 3, 3} << qint64{11} << qint64{13};
    QTest::newRow("3x4x4") << GridSize{3, 4, 4} << qint64{22} << qint64{24};
    QTest::newRow("5x5x5") << GridSize{5, 5, 5} << qint64{60} << qint64{62};
    QTest::newRow("6x6x6") << GridSize{6, 6, 6} << qint64{106} << qint64{108};
    // Caps of 2 and 3 are reached by level 1 itself.
    QTest::newRow("1x1x4: cap 2") << GridSize{1, 1, 4} << qint64{1} << qint64{2};
    QTest::newRow("1x2x3: cap 3") << GridSize{1, 2, 3} << qint64{1} << qint64{3};
  }
  void lastLevelIsTheFirstAtTheCap() {
    QFETCH(GridSize, box);
    QFETCH(qint64, count);
    QFETCH(qint64, cap);
    QCOMPARE(cubeflip::LevelCount(box), count);
    QCOMPARE(cubeflip::LevelPresses(box, count), cap);
    QCOMPARE(cubeflip::LevelPresses(box, count + 1), cap);
    if (count > 1) QVERIFY(cubeflip::LevelPresses(box, count - 1) < cap);
  }

  // Players learn the order of the boxes; a change to it moves every ladder place.
  void ladderIsPinned() {
    const std::vector<GridSize> pinned{{3, 3, 3}, {3, 3, 4}, {4, 4, 4}, {4, 5, 5},
                                       {5, 5, 6}, {5, 6, 6}, {6, 6, 7}, {6, 7, 7},
                                       {7, 7, 7}, {7, 7, 8}, {7, 8, 8}, {8, 8, 8}};
    const std::span<const GridSize> ladder = cubeflip::BoxLadder();
    QVERIFY(std::equal(ladder.begin(), ladder.end(), pinned.begin(), pinned.end()));
  }

  void stepsClimbAndComeDown_data() {
    QTest::addColumn<LadderPlace>("from");
    QTest::addColumn<LadderPlace>("next");
    QTest::addColumn<LadderPlace>("previous");
    const auto row = [](const char* why, LadderPlace from, LadderPlace next, LadderPlace previous) {
      QTest::addRow("%s: %s", why, qPrintable(Name(from))) << from << next << previous;
    };
    row("within a box", {{4, 4, 4}, 5}, {{4, 4, 4}, 6}, {{4, 4, 4}, 4});
    row("last level leads to the next box", {{3, 3, 3}, 11}, {{3, 3, 4}, 1}, {{3, 3, 3}, 10});
    row("first level comes down to the box below", {{4, 5, 5}, 1}, {{4, 5, 5}, 2}, {{4, 4, 4}, 10});
    row("bottom of the ladder", {{3, 3, 3}, 1}, {{3, 3, 3}, 2}, {{3, 3, 3}, 1});
    row("top of the ladder", {{8, 8, 8}, 10}, {{8, 8, 8}, 10}, {{8, 8, 8}, 9});
    row("a box off the ladder now", {{5, 5, 5}, 60}, {{5, 5, 6}, 1}, {{5, 5, 5}, 59});
    row("level past the count", {{3, 3, 3}, 20}, {{3, 3, 4}, 1}, {{3, 3, 3}, 11});
    row("nothing played yet", {{5, 5, 5}, 0}, {{5, 5, 5}, 1}, {{5, 5, 5}, 1});
    row("single lamp", {{1, 1, 1}, 1}, {{3, 3, 3}, 1}, {{1, 1, 1}, 1});
    row("single lamp, nothing played", {{1, 1, 1}, 0}, {{1, 1, 1}, 1}, {{1, 1, 1}, 1});
    row("small box off the ladder", {{2, 2, 2}, 2}, {{3, 3, 3}, 1}, {{2, 2, 2}, 1});
    row("off the ladder, within", {{10, 3, 3}, 7}, {{10, 3, 3}, 8}, {{10, 3, 3}, 6});
    row("off the ladder, on to more cells", {{10, 3, 3}, 43}, {{4, 5, 5}, 1}, {{10, 3, 3}, 42});
    row("off the ladder, no stepping back into it", {{10, 3, 3}, 1}, {{10, 3, 3}, 2},
        {{10, 3, 3}, 1});
    row("as many cells as a ladder box", {{4, 3, 3}, 16}, {{4, 4, 4}, 1}, {{4, 3, 3}, 15});
    row("more cells than the top", {{9, 9, 9}, 362}, {{9, 9, 9}, 362}, {{9, 9, 9}, 361});
    row("empty box", {{0, 3, 3}, 0}, {{0, 3, 3}, 0}, {{0, 3, 3}, 0});
  }
  void stepsClimbAndComeDown() {
    QFETCH(LadderPlace, from);
    QFETCH(LadderPlace, next);
    QFETCH(LadderPlace, previous);
    QCOMPARE(Name(cubeflip::NextLadderPlace(from.box, from.level)), Name(next));
    QCOMPARE(Name(cubeflip::PreviousLadderPlace(from.box, from.level)), Name(previous));
  }

  // Climbing by Next from 1x1x1 visits every level of every ladder box once, in order, and ends
  // on the top; Previous walks the same places back down. A missed or repeated level shows here.
  void nextVisitsEveryLevelOnceAndPreviousRetracesIt() {
    std::vector<LadderPlace> climbed;
    LadderPlace place{{1, 1, 1}, 1};
    // Bounded, so that a ladder that loops fails rather than hangs.
    while (climbed.size() < 10000) {
      const LadderPlace next = cubeflip::NextLadderPlace(place.box, place.level);
      if (next == place) break;
      climbed.push_back(next);
      place = next;
    }
    std::int64_t levels = 0;
    for (const GridSize box : cubeflip::BoxLadder()) levels += cubeflip::LevelCount(box);
    QCOMPARE(static_cast<std::int64_t>(climbed.size()), levels);
    QCOMPARE(Name(climbed.back()), Name(LadderPlace{{8, 8, 8}, 10}));
    for (std::size_t i = climbed.size() - 1; i > 0; --i) {
      const LadderPlace back = cubeflip::PreviousLadderPlace(climbed[i].box, climbed[i].level);
      QCOMPARE(Name(back), Name(climbed[i - 1]));
    }
  }

  // The curve a climber meets: par rises a press a level within a box, falls by at most
  // kLadderDip where a larger box begins, and every box lasts long enough to learn it.
  void theLadderRisesWithoutFallingBack() {
    const std::vector<cubeflip::LadderStep> steps = cubeflip::LadderSteps();
    QCOMPARE(Name(steps.front().place), Name(LadderPlace{{3, 3, 3}, 1}));
    QCOMPARE(steps.front().presses, std::int64_t{3});
    QCOMPARE(Name(steps.back().place), Name(LadderPlace{{8, 8, 8}, 10}));
    QCOMPARE(steps.back().presses, std::int64_t{88});
    for (std::size_t at = 1; at < steps.size(); ++at) {
      const cubeflip::LadderStep& before = steps[at - 1];
      const cubeflip::LadderStep& step = steps[at];
      const QString where = Name(step.place);
      if (step.place.box == before.place.box) {
        QVERIFY2(step.presses == before.presses + 1, qPrintable(where));
      } else {
        QVERIFY2(step.presses >= before.presses - cubeflip::kLadderDip, qPrintable(where));
        QVERIFY2(step.presses < before.presses, qPrintable(where));
      }
      QCOMPARE(cubeflip::LevelPresses(step.place.box, step.place.level), step.presses);
      QCOMPARE(cubeflip::LadderStepIndex(step.place), std::optional(at));
    }
    for (const GridSize box : cubeflip::BoxLadder()) {
      QVERIFY2(cubeflip::LevelCount(box) >= cubeflip::kFewestLevelsOfALadderBox, qPrintable(Name(box)));
      QVERIFY2(cubeflip::LevelCount(box) <= cubeflip::kMostLevelsOfALadderBox, qPrintable(Name(box)));
    }
    QCOMPARE(cubeflip::LadderStepIndex({{5, 5, 5}, 1}), std::nullopt);
    QCOMPARE(cubeflip::LadderStepIndex({{3, 3, 3}, 12}), std::nullopt);
  }
};

QTEST_APPLESS_MAIN(BoxLadderTest)
#include "test_boxladder.moc"
