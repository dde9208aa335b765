// Work off the interface thread: the newest request wins, failures come back as answers, cancelled
// work stops, and an owner that goes never waits for its work nor hears from it again.
#include <QtTest>
#include <atomic>
#include <chrono>
#include <memory>
#include <new>
#include <stdexcept>
#include <thread>

#include "desktop/backgroundwork.h"

using cubeflip::CancelToken;
using cubeflip::TBackgroundWork;
using namespace std::chrono_literals;

namespace {

// A job that runs until it is cancelled, looking at its token as our long loops do.
std::function<void()> UntilCancelled(const CancelToken& cancel) {
  while (!cancel.Cancelled()) std::this_thread::sleep_for(1ms);
  cancel.ThrowIfCancelled();
  return {};
}

// Waits for the worker to go idle without handling events, so that its answer stays posted.
void WaitIdleHoldingAnswers(const TBackgroundWork& work) {
  while (work.Busy()) std::this_thread::sleep_for(1ms);
}

enum class Throws { BadAlloc, RuntimeError, Number };

}  // namespace

Q_DECLARE_METATYPE(Throws)

class BackgroundWorkTest : public QObject {
  Q_OBJECT

 private slots:
  void aNewerRequestCancelsTheOlderAndOnlyItsAnswerArrives() {
    QStringList answers;
    std::atomic<bool> olderStarted{false};
    std::atomic<bool> olderStopped{false};
    TBackgroundWork work;
    work.Run([&](const CancelToken& cancel) {
      olderStarted = true;
      while (!cancel.Cancelled()) std::this_thread::sleep_for(1ms);
      olderStopped = true;
      return std::function<void()>([&] { answers << "older"; });
    });
    QTRY_VERIFY(olderStarted);
    work.Run([&](const CancelToken&) { return std::function<void()>([&] { answers << "newer"; }); });
    QTRY_COMPARE(answers, QStringList{"newer"});
    QVERIFY(olderStopped);
    QTest::qWait(50);
    QCOMPARE(answers, QStringList{"newer"});
  }

  // The older answer is already on its way when the newer request comes: it is dropped on arrival.
  void anAnswerPostedBeforeANewerRequestIsDropped() {
    QStringList answers;
    TBackgroundWork work;
    work.Run([&](const CancelToken&) { return std::function<void()>([&] { answers << "older"; }); });
    WaitIdleHoldingAnswers(work);
    work.Run([&](const CancelToken&) { return std::function<void()>([&] { answers << "newer"; }); });
    QTRY_COMPARE(answers, QStringList{"newer"});
  }

  void anAnswerForAnOwnerThatIsGoneIsDropped() {
    auto work = std::make_unique<TBackgroundWork>();
    auto heard = std::make_shared<bool>(false);
    work->Run([heard](const CancelToken&) { return std::function<void()>([heard] { *heard = true; }); });
    WaitIdleHoldingAnswers(*work);
    work.reset();
    QTest::qWait(50);
    QVERIFY(!*heard);
  }

  void aThrowingJobAnswersWithAFailureAndTheWorkerGoesOn_data() {
    QTest::addColumn<Throws>("throws");
    QTest::addColumn<QString>("reason");
    QTest::newRow("memory") << Throws::BadAlloc << "not enough memory";
    QTest::newRow("error") << Throws::RuntimeError << "the solver broke";
    QTest::newRow("anything") << Throws::Number << "unknown failure";
  }
  void aThrowingJobAnswersWithAFailureAndTheWorkerGoesOn() {
    QFETCH(Throws, throws);
    QFETCH(QString, reason);
    QString failure;
    bool answered = false;
    TBackgroundWork work;
    work.Run(
        [throws](const CancelToken&) -> std::function<void()> {
          switch (throws) {
            case Throws::BadAlloc:
              throw std::bad_alloc();
            case Throws::RuntimeError:
              throw std::runtime_error("the solver broke");
            case Throws::Number:
              throw 42;
          }
          return {};
        },
        [&](const std::string& why) { failure = QString::fromStdString(why); });
    QTRY_COMPARE(failure, reason);
    work.Run([&](const CancelToken&) { return std::function<void()>([&] { answered = true; }); });
    QTRY_VERIFY(answered);
  }

  // Memory running out after the job, while its answer is made or posted: the request is
  // answered as failed all the same (a card would otherwise say "Par …" for good), and the worker
  // goes on.
  void aJobDroppedAfterItRanAnswersWithAFailure_data() {
    QTest::addColumn<bool>("jobFails");
    QTest::newRow("a job that answered") << false;
    QTest::newRow("a job that failed") << true;
  }
  void aJobDroppedAfterItRanAnswersWithAFailure() {
    QFETCH(bool, jobFails);
    QStringList heard;
    TBackgroundWork work;
    auto faults = std::make_shared<std::atomic<int>>(1);
    work.SetFaultForTests([faults] {
      if (faults->fetch_sub(1) > 0) throw std::bad_alloc();
    });
    work.Run(
        [&, jobFails](const CancelToken&) -> std::function<void()> {
          if (jobFails) throw std::runtime_error("the solver broke");
          return [&] { heard << "answer"; };
        },
        [&](const std::string& why) { heard << QString::fromStdString(why); });
    QTRY_COMPARE(heard, QStringList{"not enough memory"});
    work.Run([&](const CancelToken&) { return std::function<void()>([&] { heard << "next"; }); });
    QTRY_COMPARE(heard, (QStringList{"not enough memory", "next"}));
  }

  void aCancelledJobStopsAndNeitherAnswersNorFails() {
    bool heard = false;
    TBackgroundWork work;
    work.Run(UntilCancelled, [&](const std::string&) { heard = true; });
    QTRY_VERIFY(work.Busy());
    work.Cancel();
    QTRY_VERIFY_WITH_TIMEOUT(!work.Busy(), 5000);
    QTest::qWait(50);
    QVERIFY(!heard);
  }

  // A library call cannot be cancelled: the owner's end must not wait for it.
  void theOwnersEndDoesNotWaitForAStepThatCannotBeCancelled() {
    static std::atomic<bool> started{false};  // outlives the test: the step goes on after it
    auto work = std::make_unique<TBackgroundWork>();
    work->Run([](const CancelToken&) {
      started = true;
      std::this_thread::sleep_for(1500ms);
      return std::function<void()>();
    });
    QTRY_VERIFY(started);
    const auto before = std::chrono::steady_clock::now();
    work.reset();
    QVERIFY(std::chrono::steady_clock::now() - before < 1000ms);
  }
};

QTEST_MAIN(BackgroundWorkTest)
#include "test_backgroundwork.moc"
