// Writing and reading the worker's messages: fixed-width numbers in the machine's order (page and
// worker are the same wasm build), then the lists, each after its length.
#include "workmessage.h"

#include <cstring>
#include <string>
#include <type_traits>

namespace cubeflip {
namespace {

// The first byte of each message, so that bytes of one kind handed to the reader of the other are
// refused at once.
enum class Kind : std::uint8_t { Work = 1, Answer = 3 };

class Writer {
 public:
  explicit Writer(Kind kind) {
    bytes_.reserve(kHeaderBytes);
    Put(kind);
  }
  // Room for the numbers before a board, reserved first, and each value grown into then copied:
  // GCC 12 at -O3 warns falsely (-Wstringop-overflow) on a vector grown from one byte.
  static constexpr std::size_t kHeaderBytes = 64;
  // Writes as many bytes as the argument's own type has, with no padding between values. A field's
  // type must therefore stay as wide as the one its reader names in Get.
  template <typename T>
  void Put(T value) {
    static_assert(std::is_trivially_copyable_v<T>);
    PutRaw(&value, sizeof value);
  }
  // `size` counts bytes, not elements; an empty list is just its eight-byte zero length.
  void PutBytes(const void* data, std::size_t size) {
    Put(static_cast<std::uint64_t>(size));
    PutRaw(data, size);
  }
  void PutSize(GridSize size) {
    Put(size.x);
    Put(size.y);
    Put(size.z);
  }
  std::vector<char> Take() { return std::move(bytes_); }

 private:
  void PutRaw(const void* data, std::size_t size) {
    // An empty vector's data() may be null, which memcpy must not be given even for no bytes.
    if (size == 0) return;
    const std::size_t at = bytes_.size();
    bytes_.resize(at + size);
    std::memcpy(bytes_.data() + at, data, size);
  }
  std::vector<char> bytes_;
};

// Reads what Writer wrote; any read past the end, or a message of another kind, fails the whole.
class Reader {
 public:
  // A negative size counts as no bytes, and null data fails before anything is read. `ok_` is
  // already true here from its initializer, which Get needs to read the kind.
  Reader(const char* data, int size, Kind kind)
      : data_(data), left_(size > 0 ? static_cast<std::size_t>(size) : 0) {
    ok_ = data_ != nullptr && Get<Kind>() == kind;
  }
  // After a failure each read gives a zero value, so callers read straight through and ask Ok()
  // once at the end.
  template <typename T>
  T Get() {
    T value{};
    if (!ok_ || left_ < sizeof value) {
      ok_ = false;
      return value;
    }
    // Values lie packed, often at unaligned addresses, hence a copy rather than a cast.
    std::memcpy(&value, data_, sizeof value);
    data_ += sizeof value;
    left_ -= sizeof value;
    return value;
  }
  template <typename Byte>
  std::vector<Byte> GetBytes() {
    const auto size = Get<std::uint64_t>();
    // Checked before the vector is made: a length of 100 with 40 bytes left fails here without
    // allocating.
    if (!ok_ || size > left_) {
      ok_ = false;
      return {};
    }
    std::vector<Byte> bytes(data_, data_ + size);
    data_ += size;
    left_ -= size;
    return bytes;
  }
  GridSize GetSize() {
    GridSize size;
    size.x = Get<std::int32_t>();
    size.y = Get<std::int32_t>();
    size.z = Get<std::int32_t>();
    return size;
  }
  // Bytes left over fail the message too, as a sign that writer and reader disagree on its layout.
  bool Ok() const { return ok_ && left_ == 0; }

 private:
  const char* data_;
  std::size_t left_;
  bool ok_ = true;
};

}  // namespace

// The order of the fields is the format: ReadWork must take them in the same order.
std::vector<char> WriteWork(const SolverWork& work) {
  Writer out(Kind::Work);
  out.Put(work.purpose);
  out.PutSize(work.size);
  out.Put(work.generation);
  out.Put(work.level);
  out.Put(work.seed);
  out.PutBytes(work.board.data(), work.board.size());
  return out.Take();
}

// Checks the layout only; AnswerWorkMessage puts the values to WorkFault before the work is
// carried out.
std::optional<SolverWork> ReadWork(const char* data, int size) {
  Reader in(data, size, Kind::Work);
  SolverWork work;
  work.purpose = in.Get<SolverPurpose>();
  work.size = in.GetSize();
  work.generation = in.Get<std::uint64_t>();
  work.level = in.Get<std::int64_t>();
  work.seed = in.Get<std::uint32_t>();
  work.board = in.GetBytes<std::uint8_t>();
  if (!in.Ok()) return std::nullopt;
  return work;
}

std::vector<char> WriteAnswer(const SolverAnswer& answer) {
  Writer out(Kind::Answer);
  out.Put(answer.purpose);
  out.Put(answer.generation);
  // A zero here means that `exact` and the presses are left out, and ReadAnswer skips them.
  out.Put(static_cast<std::uint8_t>(answer.solution.has_value()));
  if (answer.solution) {
    out.Put(static_cast<std::uint8_t>(answer.solution->exact));
    const std::vector<CellIndex>& presses = answer.solution->presses;
    out.PutBytes(presses.data(), presses.size() * sizeof(CellIndex));
  }
  out.PutBytes(answer.failure.data(), answer.failure.size());
  out.PutBytes(answer.board.data(), answer.board.size());
  out.Put(answer.level);
  out.PutSize(answer.size);
  return out.Take();
}

std::optional<SolverAnswer> ReadAnswer(const char* data, int size) {
  Reader in(data, size, Kind::Answer);
  SolverAnswer answer;
  answer.purpose = in.Get<SolverPurpose>();
  answer.generation = in.Get<std::uint64_t>();
  if (in.Get<std::uint8_t>() != 0) {
    ShortestSolution solution;
    solution.exact = in.Get<std::uint8_t>() != 0;
    const std::vector<char> presses = in.GetBytes<char>();
    // The presses' length is in bytes and must make whole cells: were a CellIndex four bytes, 10
    // bytes would be refused and 12 give three presses.
    if (presses.size() % sizeof(CellIndex) != 0) return std::nullopt;
    solution.presses.resize(presses.size() / sizeof(CellIndex));
    if (!presses.empty()) std::memcpy(solution.presses.data(), presses.data(), presses.size());
    answer.solution = std::move(solution);
  }
  const std::vector<char> failure = in.GetBytes<char>();
  answer.failure.assign(failure.begin(), failure.end());
  answer.board = in.GetBytes<std::uint8_t>();
  answer.level = in.Get<std::int64_t>();
  answer.size = in.GetSize();
  if (!in.Ok()) return std::nullopt;
  return answer;
}

std::vector<char> AnswerWorkMessage(const char* data, int size) {
  try {
    const std::optional<SolverWork> work = ReadWork(data, size);
    if (!work) return {};
    // Work that reads well but has a fault is answered with the reason, unlike unreadable work,
    // which gets no bytes.
    if (std::string fault = WorkFault(*work); !fault.empty()) {
      return WriteAnswer(FailedAnswer(*work, std::move(fault)));
    }
    return WriteAnswer(CarryOut(*work, CancelToken::Never()));
  } catch (...) {
    // No bytes hold no kind, so ReadAnswer gives none and the page takes the work as failed.
    return {};
  }
}

}  // namespace cubeflip
