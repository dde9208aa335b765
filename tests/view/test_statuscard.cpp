// The card's words: the play clock's format and the status lines for every state of the par.
#include <QtTest>

#include "view/statuscard.h"

using namespace cubeflip;

// QTest's data tables store values by meta type, so this is what lets StatusFacts be a column and
// be fetched back. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(StatusFacts)

namespace {

// Reads the lines as UTF-8, which the dashes, stars and multiplication signs in them need. As
// string lists, a mismatch is reported by the index of the first differing line.
QStringList Listed(const std::vector<std::string>& lines) {
  QStringList out;
  for (const std::string& line : lines) out << QString::fromStdString(line);
  return out;
}

}  // namespace

// The rows give facts and the exact words expected of them, and the test bodies only convert and
// compare. A change of wording, spacing or line order in the card therefore has to be made in the
// rows too.
class StatusCardTest : public QObject {
  Q_OBJECT

 private slots:
  void clockShowsMinutesThenHours_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    // QTest stores a plain string literal in a row as a QString, which is why it fits the text
    // column.
    QTest::newRow("start") << 0.0 << "00:00";
    QTest::newRow("part of a second is not rounded up") << 0.999 << "00:00";
    QTest::newRow("a minute and five") << 65.0 << "01:05";
    // The fraction is dropped before the split: 3599.9 counts as 3599, or 59 * 60 + 59, so the
    // hour form does not start early.
    QTest::newRow("last second before the hour") << 3599.9 << "59:59";
    QTest::newRow("an hour") << 3600.0 << "1:00:00";
    // 3725 is 3600 + 2 * 60 + 5. Minutes gain a leading zero once hours show, but the hours
    // themselves are not padded.
    QTest::newRow("past an hour") << 3725.0 << "1:02:05";
    QTest::newRow("past ten hours") << 36061.0 << "10:01:01";
    // A negative time reads as zero, so no minus sign reaches the card.
    QTest::newRow("a clock that ran backwards") << -3.0 << "00:00";
  }
  void clockShowsMinutesThenHours() {
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(ClockText(seconds)), text);
  }

  void linesFollowTheFacts_data() {
    QTest::addColumn<StatusFacts>("facts");
    QTest::addColumn<QStringList>("lines");
    using enum ParFacts::State;
    // The par's braces hold its state, then its value, then whether that value is exact. A pending
    // par has no value yet and shows an ellipsis; the 3.5 seconds show as 3.
    QTest::newRow("par pending") << StatusFacts{.moves = 2, .par = {Pending}, .seconds = 3.5}
                                 << QStringList{"Moves 2    Par \u2026", "Hints 0", "Time 00:03"};
    QTest::newRow("par exact") << StatusFacts{.moves = 0, .par = {Known, 5, true}, .hints = 1}
                               << QStringList{"Moves 0    Par 5", "Hints 1", "Time 00:00"};
    // An inexact par is an upper bound, so it is written with a less-or-equal sign where an exact
    // one stands bare.
    QTest::newRow("par not exact")
        << StatusFacts{.moves = 12, .par = {Known, 7, false}, .seconds = 65.0}
        << QStringList{"Moves 12    Par \u2264 7", "Hints 0", "Time 01:05"};
    // An unchecked par shows a dash, and its reason takes a line of its own straight below,
    // pushing the hints and time down.
    QTest::newRow("box too big for the solver")
        << StatusFacts{.moves = 1, .par = {Unchecked}, .hints = 3}
        << QStringList{"Moves 1    Par \u2014", "Not checked: this box is too big", "Hints 3",
                       "Time 00:00"};
    // Moves made after the solve do not change what the solve took.
    QTest::newRow("solved") << StatusFacts{.moves = 6,
                                           .par = {Known, 4, true},
                                           .seconds = 125.0,
                                           .solved = true,
                                           .solvedMoves = 4}
                            << QStringList{"Moves 6    Par 4", "Hints 0",
                                           "Solved in 4 moves, 02:05"};
    // Work that failed says why, in one line under the par or the hints.
    QTest::newRow("par failed") << StatusFacts{.par = {Failed}, .parFailure = "not enough memory"}
                                << QStringList{"Moves 0    Par \u2014",
                                               "Par unavailable: not enough memory", "Hints 0",
                                               "Time 00:00"};
    // The failure goes under the hints line, and the two hints already counted still show.
    QTest::newRow("hints failed")
        << StatusFacts{.par = {Known, 4, true}, .hints = 2, .hintFailure = "bad_alloc"}
        << QStringList{"Moves 0    Par 4", "Hints 2", "Hints unavailable: bad_alloc", "Time 00:00"};
    // A level says so first, and when solved; a board code turned down says why, last.
    QTest::newRow("level") << StatusFacts{.par = {Known, 5, true}, .level = 3}
                           << QStringList{"Level 3", "Moves 0    Par 5", "Hints 0", "Time 00:00"};
    // Solved, the level keeps its record lines and says how the solve went and where N leads.
    QTest::newRow("level solved") << StatusFacts{.moves = 5,
                                                 .par = {Known, 5, true},
                                                 .seconds = 61.0,
                                                 .solved = true,
                                                 .solvedMoves = 5,
                                                 .level = 3,
                                                 .box = {3, 3, 3},
                                                 .nextBox = {3, 3, 3},
                                                 .nextLevel = 4}
                                  << QStringList{"Level 3",
                                                 "Moves 5    Par 5",
                                                 "Hints 0",
                                                 "Time 01:01",
                                                 "Level 3 solved in 5 moves \u2014 par 5 \u2605\u2605\u2605",
                                                 "N for level 4"};
    // The box is named only when the ladder changed it, so a level on the player's own box reads
    // as it always has.
    QTest::newRow("level on a box the ladder reached")
        << StatusFacts{.par = {Known, 3, true}, .level = 1, .box = {4, 4, 4}, .boxFromLadder = true}
        << QStringList{"Box 4 \u00D7 4 \u00D7 4, level 1", "Moves 0    Par 3", "Hints 0",
                       "Time 00:00"};
    // The facts match the row above except for boxFromLadder, so that flag alone decides whether
    // the box is named; a filled-in box is not enough.
    QTest::newRow("level on the player's box")
        << StatusFacts{.par = {Known, 3, true}, .level = 1, .box = {4, 4, 4}}
        << QStringList{"Level 1", "Moves 0    Par 3", "Hints 0", "Time 00:00"};
    // The notice comes after the time, with just the controls line, added in the test body, below
    // it.
    QTest::newRow("code turned down")
        << StatusFacts{.par = {Known, 5, true}, .notice = "This is not a board code"}
        << QStringList{"Moves 0    Par 5", "Hints 0", "Time 00:00", "This is not a board code"};
  }
  void linesFollowTheFacts() {
    QFETCH(StatusFacts, facts);
    QFETCH(QStringList, lines);
    // The controls line closes the card in each row, so the rows leave it out and it is appended
    // here.
    QCOMPARE(Listed(StatusLines(facts)), lines + QStringList{cubeflip::kControlsLine});
  }

  // The page's line under the game: a level as it goes, and how it or a board was cleared.
  void playLineFollowsTheGame_data() {
    QTest::addColumn<StatusFacts>("facts");
    QTest::addColumn<QString>("line");
    using enum ParFacts::State;
    // Without a level and before a solve there is nothing to say, and the line is empty.
    QTest::newRow("no level") << StatusFacts{.moves = 4, .par = {}} << QString();
    QTest::newRow("cleared, no level")
        << StatusFacts{.moves = 1, .par = {}, .solved = true, .solvedMoves = 1}
        << "Solved in 1 move.";
    // Unlike the card, this line names the box although boxFromLadder is not set.
    QTest::newRow("level in play")
        << StatusFacts{.moves = 2, .par = {Known, 5, true}, .level = 3, .box = {3, 3, 4}}
        << "Level 3 on 3 \u00D7 3 \u00D7 4: 2 moves, par 5.";
    // The solve and the way onward, two lines on the card, are joined here as two sentences. Six
    // moves against a par of 5 give 1 over and two stars.
    QTest::newRow("level cleared")
        << StatusFacts{.moves = 6,
                       .par = {Known, 5, true},
                       .solved = true,
                       .solvedMoves = 6,
                       .level = 3,
                       .box = {3, 3, 3},
                       .nextBox = {3, 3, 3},
                       .nextLevel = 4}
        << "Level 3 solved in 6 moves \u2014 par 5, 1 over \u2605\u2605. N for level 4.";
  }
  void playLineFollowsTheGame() {
    QFETCH(StatusFacts, facts);
    QFETCH(QString, line);
    QCOMPARE(QString::fromStdString(cubeflip::PlayLine(facts)), line);
  }

  // The lines under the record once a level is solved: the solve against par, then where N leads.
  void levelWinSaysParAndWhatIsNext_data() {
    QTest::addColumn<StatusFacts>("facts");
    QTest::addColumn<QStringList>("lines");
    using enum ParFacts::State;
    // Builds a solved level whose next place is the following level on the same box; rows that
    // need another end change the result. The play count stays 0, since the win line takes its
    // moves from solvedMoves.
    const auto won = [](std::int64_t moves, ParFacts par, std::int64_t level = 3) {
      return StatusFacts{.par = par,
                         .solved = true,
                         .solvedMoves = moves,
                         .level = level,
                         .box = {3, 3, 3},
                         .nextBox = {3, 3, 3},
                         .nextLevel = level + 1};
    };
    QTest::newRow("at par") << won(5, {Known, 5, true})
                            << QStringList{"Level 3 solved in 5 moves \u2014 par 5 \u2605\u2605\u2605",
                                           "N for level 4"};
    // Over par the difference is spelled out, 7 - 5 = 2, and the third star is lost.
    QTest::newRow("over par") << won(7, {Known, 5, true})
                              << QStringList{"Level 3 solved in 7 moves \u2014 par 5, 2 over \u2605\u2605",
                                             "N for level 4"};
    QTest::newRow("one move") << won(1, {Known, 1, true}, 1)
                              << QStringList{"Level 1 solved in 1 move \u2014 par 1 \u2605\u2605\u2605",
                                             "N for level 2"};
    // Where par is only the presses that made the board, the player can beat it.
    QTest::newRow("under a par not exact")
        << won(4, {Known, 5, false})
        << QStringList{"Level 3 solved in 4 moves \u2014 1 under par! \u2605\u2605\u2605", "N for level 4"};
    // Meeting an inexact par still earns three stars, but the words say "at most", since a shorter
    // solve may exist.
    QTest::newRow("at a par not exact")
        << won(5, {Known, 5, false})
        << QStringList{"Level 3 solved in 5 moves \u2014 par at most 5 \u2605\u2605\u2605", "N for level 4"};
    QTest::newRow("over a par not exact")
        << won(6, {Known, 5, false})
        << QStringList{"Level 3 solved in 6 moves \u2014 par at most 5, 1 over \u2605\u2605", "N for level 4"};
    // With no par to measure against, both the comparison and the stars are left out; the next row
    // expects the same of an unchecked par.
    QTest::newRow("par pending") << won(5, {Pending})
                                 << QStringList{"Level 3 solved in 5 moves", "N for level 4"};
    QTest::newRow("box beyond the solver")
        << won(5, {Unchecked}) << QStringList{"Level 3 solved in 5 moves", "N for level 4"};

    // Moving to a new box restarts the level count at 1, so the line has to name the box: "level
    // 1" alone would not tell the player where N leads.
    StatusFacts onward = won(11, {Known, 11, true}, 11);
    onward.nextBox = {3, 3, 4};
    onward.nextLevel = 1;
    QTest::newRow("next on another box") << onward
                                         << QStringList{"Level 11 solved in 11 moves \u2014 par 11 \u2605\u2605\u2605",
                                                        "N for box 3 \u00D7 3 \u00D7 4, level 1"};
    // An empty next box is read as no change of box, not as a box of size zero.
    StatusFacts sameBoxUntold = won(5, {Known, 5, true});
    sameBoxUntold.nextBox = {};
    QTest::newRow("next box untold is the same box")
        << sameBoxUntold << QStringList{"Level 3 solved in 5 moves \u2014 par 5 \u2605\u2605\u2605", "N for level 4"};
    // A next place equal to the present one means there is nowhere further to go. Here 254 - 200
    // leaves 54 under par, and on the 8 x 8 x 8 box the closing words speak of the ladder.
    StatusFacts top = won(200, {Known, 254, false}, 254);
    top.box = top.nextBox = {8, 8, 8};
    top.nextLevel = 254;
    QTest::newRow("the top of the ladder")
        << top
        << QStringList{"Level 254 solved in 200 moves \u2014 54 under par! \u2605\u2605\u2605",
                       "This is the top of the ladder"};
    // Again the next place is the present one, but on a 9 x 9 x 9 box, which is not on the ladder,
    // so the words speak of the last level instead.
    StatusFacts beyond = won(200, {Known, 300, false}, 300);
    beyond.box = beyond.nextBox = {9, 9, 9};
    beyond.nextLevel = 300;
    QTest::newRow("the last level of a box beyond the ladder")
        << beyond
        << QStringList{"Level 300 solved in 200 moves \u2014 100 under par! \u2605\u2605\u2605",
                       "This is the last level"};
    // A next level of 0 means the next place is not known, and the onward line is dropped instead
    // of naming level 0.
    StatusFacts untold = won(5, {Known, 5, true});
    untold.nextLevel = 0;
    QTest::newRow("next place untold")
        << untold << QStringList{"Level 3 solved in 5 moves \u2014 par 5 \u2605\u2605\u2605"};
  }
  void levelWinSaysParAndWhatIsNext() {
    QFETCH(StatusFacts, facts);
    QFETCH(QStringList, lines);
    QStringList shown = Listed(StatusLines(facts));
    // Matching a pattern against a string list needs the whole entry to match, so this finds the
    // line that starts with "Time ". The win lines are expected straight after it.
    const qsizetype time = shown.indexOf(QRegularExpression("Time .*"));
    // A missing time line gives -1, and mid(0) below would then compare the whole card; stopping
    // here gives a clearer failure.
    QVERIFY(time >= 0);
    QCOMPARE(shown.mid(time + 1), lines + QStringList{cubeflip::kControlsLine});
  }
};

// The card's words need no application object or event loop, so the tests run without one.
QTEST_APPLESS_MAIN(StatusCardTest)
#include "test_statuscard.moc"
