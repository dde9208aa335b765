// The cache of recent sizes' solvers: one solver per size, least recently asked forgotten first,
// within its bounds, shared between threads.
#include <QtTest>
#include <chrono>
#include <new>
#include <thread>

#include "puzzle/solvercache.h"

using cubeflip::CancelToken;
using cubeflip::GridSize;
using cubeflip::LightsOutSolver;
using cubeflip::SolverCache;

namespace {

// Each test makes its own cache from a count bound and a byte bound, so what one test keeps cannot
// sway the next. Comparing the returned shared pointers tells a kept solver from a rebuilt one,
// while KeptSizes and KeptBytes tell what the cache still holds. Builds that fail or are cancelled
// surface as exceptions, after which the same cache is asked again. The last two tests call one
// cache from several threads and read the results only after joining them.
constexpr std::size_t kPlentyOfBytes = std::size_t{1} << 30;

}  // namespace

class SolverCacheTest : public QObject {
  Q_OBJECT

 private slots:
  void aRepeatedSizeGetsTheSameSolver() {
    SolverCache cache(4, kPlentyOfBytes);
    const auto first = cache.SolverFor({5, 6, 7});
    QVERIFY(first != nullptr);
    QCOMPARE(first->Size(), (GridSize{5, 6, 7}));
    QCOMPARE(cache.SolverFor({5, 6, 7}), first);
    // No cache is passed here, so two calls can agree only through one that the free function
    // shares between callers.
    QCOMPARE(cubeflip::SolverFor({4, 4, 4}), cubeflip::SolverFor({4, 4, 4}));
  }

  void sizesBeyondTheSolverGetNone() {
    SolverCache cache(4, kPlentyOfBytes);
    // 101 cubed is 1,030,301 cells. The refusal is a null pointer rather than an exception, and it
    // takes up no place in the cache.
    QVERIFY(cache.SolverFor({101, 101, 101}) == nullptr);
    QCOMPARE(cache.KeptSizes(), std::size_t{0});
  }

  void theLeastRecentlyAskedSizeIsForgottenFirst() {
    SolverCache cache(2, kPlentyOfBytes);
    const auto a = cache.SolverFor({3, 3, 3});
    const auto b = cache.SolverFor({4, 4, 4});
    QCOMPARE(cache.SolverFor({3, 3, 3}), a);  // now b is the least recent
    const auto c = cache.SolverFor({5, 5, 5});
    QCOMPARE(cache.KeptSizes(), std::size_t{2});
    QCOMPARE(cache.SolverFor({3, 3, 3}), a);
    QCOMPARE(cache.SolverFor({5, 5, 5}), c);
    // This check comes last because it rebuilds 4 cubed, which pushes another size out. Holding b
    // keeps its address from being reused, so a different pointer proves a new solver.
    QVERIFY(cache.SolverFor({4, 4, 4}) != b);
  }

  void keptSolversStayWithinTheByteBound() {
    const std::size_t oneSolver = LightsOutSolver({20, 20, 20}).MemoryBytes();
    // Room for two and a half solvers of 20 cubed, measured rather than fixed so that the bound
    // follows the solver's real size. Multiplying before dividing keeps the half.
    const std::size_t bound = oneSolver * 5 / 2;
    SolverCache cache(10, bound);
    for (int n = 17; n <= 23; ++n) {
      QVERIFY(cache.SolverFor({n, n, n}) != nullptr);
      QVERIFY2(cache.KeptBytes() <= bound, qPrintable(QString("after %1 cubed").arg(n)));
      QVERIFY(cache.KeptSizes() >= 1);
    }
    // Seven sizes were asked for and the count bound is ten, so only the byte bound can have made
    // the cache forget one.
    QVERIFY(cache.KeptSizes() < 7);
  }

  void aSolverLargerThanTheWholeBoundIsHandedOutButNotKept() {
    SolverCache cache(4, 1000);
    QVERIFY(cache.SolverFor({20, 20, 20}) != nullptr);
    QCOMPARE(cache.KeptSizes(), std::size_t{0});
    QCOMPARE(cache.KeptBytes(), std::size_t{0});
  }

  // Boxes of the same number of cells are different puzzles.
  void sizesOfTheSameCellCountAreKeptApart() {
    SolverCache cache(4, kPlentyOfBytes);
    const auto flat = cache.SolverFor({2, 3, 4});
    const auto turned = cache.SolverFor({4, 3, 2});
    QCOMPARE(flat->Size(), (GridSize{2, 3, 4}));
    QCOMPARE(turned->Size(), (GridSize{4, 3, 2}));
    QCOMPARE(cache.SolverFor({2, 3, 4}), flat);
  }

  void aBuildBeyondTheBudgetFailsAndIsTriedAgainLater() {
    SolverCache cache(4, kPlentyOfBytes);
    // One byte short of what the build asks for, which tests the exact edge of the budget.
    cache.SetBuildBudget(LightsOutSolver::BuildBytes({30, 30, 30}) - 1);
    QVERIFY_THROWS_EXCEPTION(std::bad_alloc, cache.SolverFor({30, 30, 30}));
    QCOMPARE(cache.KeptSizes(), std::size_t{0});
    QVERIFY(cache.SolverFor({10, 10, 10}) != nullptr);  // smaller boxes still build
    cache.SetBuildBudget(kPlentyOfBytes);
    QCOMPARE(cache.SolverFor({30, 30, 30})->Size(), (GridSize{30, 30, 30}));
  }

  void aCancelledBuildIsNotKept() {
    SolverCache cache(4, kPlentyOfBytes);
    CancelToken cancel;
    // Cancelled before the call, so the outcome does not depend on how fast the build runs.
    cancel.Cancel();
    QVERIFY_THROWS_EXCEPTION(cubeflip::WorkCancelled, cache.SolverFor({40, 40, 40}, cancel));
    QCOMPARE(cache.KeptSizes(), std::size_t{0});
    QCOMPARE(cache.SolverFor({40, 40, 40})->Size(), (GridSize{40, 40, 40}));
  }

  // One caller gives up on a build another is waiting for: the other still gets its solver.
  void aWaiterOutlivesTheCancelOfTheBuildItWaitsFor() {
    SolverCache cache(4, kPlentyOfBytes);
    CancelToken cancel;
    std::thread starter([&] {
      try {
        cache.SolverFor({32, 32, 2000}, cancel);
      } catch (const cubeflip::WorkCancelled&) {
      }
    });
    // The two sleeps make the intended order likely: the starter begins building, the waiter asks
    // for the same size, then the cancel arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::shared_ptr<const LightsOutSolver> waited;
    std::thread waiter([&] { waited = cache.SolverFor({32, 32, 2000}); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    cancel.Cancel();
    starter.join();
    waiter.join();
    QVERIFY(waited != nullptr);
    QCOMPARE(waited->Size(), (GridSize{32, 32, 2000}));
  }

  // Threads asking at once for a size not yet built wait for one build and share it.
  void threadsAskingAtOnceShareOneBuild() {
    SolverCache cache(4, kPlentyOfBytes);
    std::shared_ptr<const LightsOutSolver> got[4];
    std::vector<std::thread> threads;
    for (auto& solver : got) {
      // Each thread writes only its own element of got, so the writes need no lock.
      threads.emplace_back([&cache, &solver] { solver = cache.SolverFor({48, 48, 48}); });
    }
    for (std::thread& thread : threads) thread.join();
    QVERIFY(got[0] != nullptr);
    for (const auto& solver : got) QCOMPARE(solver, got[0]);
    QCOMPARE(cache.KeptSizes(), std::size_t{1});
  }
};

QTEST_APPLESS_MAIN(SolverCacheTest)
#include "test_solvercache.moc"
