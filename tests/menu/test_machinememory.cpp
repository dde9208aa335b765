// The memory a game may count on, read from the kernel's text: every box is measured against it,
// so a text the reading misses must not leave the game refusing every box.
#include <QtTest>
#include <cstdint>

#include "desktop/machinememory.h"

using cubeflip::AvailableBytesFromMeminfo;
using cubeflip::kUnknownAvailableBytes;

namespace {

constexpr std::uint64_t kKiB = 1024;

// As a current kernel writes it, with HugePages lines that carry no unit.
constexpr const char* kCurrentKernel =
    "MemTotal:        8000000 kB\n"
    "MemFree:          500000 kB\n"
    "MemAvailable:    3000000 kB\n"
    "Buffers:          100000 kB\n"
    "Cached:          2000000 kB\n"
    "SwapCached:         1000 kB\n"
    "HugePages_Total:       0\n"
    "Hugepagesize:       2048 kB\n";

// Before Linux 3.14 there was no MemAvailable.
constexpr const char* kOldKernel =
    "MemTotal:        8000000 kB\n"
    "MemFree:          500000 kB\n"
    "Buffers:          100000 kB\n"
    "Cached:          2000000 kB\n"
    "SwapCached:         1000 kB\n";

}  // namespace

class MachineMemoryTest : public QObject {
  Q_OBJECT

 private slots:
  void memoryAtHandComesFromTheBestFigureTheKernelGives_data() {
    QTest::addColumn<QString>("meminfo");
    QTest::addColumn<quint64>("bytes");
    QTest::newRow("MemAvailable") << kCurrentKernel << quint64(3000000 * kKiB);
    QTest::newRow("no MemAvailable: MemFree and Cached, not SwapCached")
        << kOldKernel << quint64((500000 + 2000000) * kKiB);
    QTest::newRow("MemAvailable unreadable: MemFree and Cached")
        << QString(kOldKernel) + "MemAvailable:    lots kB\n" << quint64((500000 + 2000000) * kKiB);
    QTest::newRow("MemAvailable last, after lines without a unit")
        << "HugePages_Total:       0\nMemAvailable:    42 kB\n" << quint64(42 * kKiB);
    QTest::newRow("nothing read") << "" << quint64(kUnknownAvailableBytes);
    QTest::newRow("MemFree alone") << "MemFree:  500000 kB\n" << quint64(kUnknownAvailableBytes);
    QTest::newRow("another format") << "MemAvailable: 3000000 pages\n"
                                    << quint64(kUnknownAvailableBytes);
  }
  void memoryAtHandComesFromTheBestFigureTheKernelGives() {
    QFETCH(QString, meminfo);
    QFETCH(quint64, bytes);
    QCOMPARE(quint64(AvailableBytesFromMeminfo(meminfo.toStdString())), bytes);
  }
};

QTEST_APPLESS_MAIN(MachineMemoryTest)
#include "test_machinememory.moc"
