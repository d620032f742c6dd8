#pragma once
// A fixed array indexed First..Last, so that code reads like the tables it
// implements (a buffer [1..28], four bytes [0..3]). Every access is checked: an
// index outside the bounds throws instead of touching memory.

#include <array>
#include <cstddef>
#include <stdexcept>

template <typename T, int First, int Last>
class IndexedArray {
  static_assert(Last >= First);

 public:
  static constexpr int first = First;
  static constexpr int last = Last;
  static constexpr std::size_t size = static_cast<std::size_t>(Last - First + 1);

  constexpr T& operator[](int i) { return data_[offset(i)]; }
  constexpr const T& operator[](int i) const { return data_[offset(i)]; }
  constexpr void fill(const T& value) { data_.fill(value); }
  constexpr T* begin() { return data_.data(); }
  constexpr T* end() { return data_.data() + size; }
  constexpr const T* begin() const { return data_.data(); }
  constexpr const T* end() const { return data_.data() + size; }
  constexpr bool operator==(const IndexedArray&) const = default;

 private:
  static constexpr std::size_t offset(int i) {
    if (i < First || i > Last) throw std::out_of_range("array index out of bounds");
    return static_cast<std::size_t>(i - First);
  }
  std::array<T, size> data_{};
};

template <typename T, int N>
using Array1 = IndexedArray<T, 1, N>;  // 1..N
template <typename T, int N>
using Array0 = IndexedArray<T, 0, N - 1>;  // 0..N-1
