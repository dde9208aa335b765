// The heap keeps what a frame frees for the next frame instead of handing it back to the kernel.
#include <QTest>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#ifdef __GLIBC__
#include <unistd.h>
#endif

#include "desktop/scene/framememory.h"

class TestFrameMemory : public QObject {
  Q_OBJECT

 private slots:
  // A frame's worth of blocks of the size llvmpipe bins into, freed again: without the setting,
  // glibc trims the heap's top back down at the last free.
  void FreedBlocksStayWithTheProcess() {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    QSKIP("glibc's own allocator only");
#else
    cubeflip::KeepFreedMemoryForNextFrames();
    constexpr std::size_t kBlockBytes = 64 * 1024;
    constexpr int kBlocks = 256;  // 16 MiB
    const auto top = [] { return reinterpret_cast<std::uintptr_t>(sbrk(0)); };
    const std::uintptr_t before = top();
    std::vector<void*> blocks;
    for (int b = 0; b < kBlocks; ++b) {
      blocks.push_back(std::malloc(kBlockBytes));
      std::memset(blocks.back(), b, kBlockBytes);
    }
    const std::uintptr_t grown = top();
    QVERIFY(grown - before >= kBlocks / 2 * kBlockBytes);
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) std::free(*block);
    QCOMPARE(top(), grown);
#endif
  }
};

QTEST_GUILESS_MAIN(TestFrameMemory)
#include "test_framememory.moc"
