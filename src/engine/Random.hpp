#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace eng {

// The game's one random generator (xoshiro256**), deterministic for a seed on every platform.
class Random {
  public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
    void setSeed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }
    // Where the sequence has got to, in one number: two runs that drew the same values agree on it.
    std::uint64_t position() const;

    std::uint64_t next();
    // A whole number from lo to hi, both included (the bounds may come in either order).
    std::int64_t range(std::int64_t lo, std::int64_t hi);
    // A real from 0 up to, not including, n.
    double real(double n);
    // A real from lo up to hi.
    double realRange(double lo, double hi);
    template <class T>
    T choose(std::initializer_list<T> options) {
        return *(options.begin() + range(0, static_cast<std::int64_t>(options.size()) - 1));
    }
    template <class T>
    const T& choose(const std::vector<T>& options) {
        return options[static_cast<std::size_t>(range(0, static_cast<std::int64_t>(options.size()) - 1))];
    }

  private:
    std::uint64_t s_[4]{};
    std::uint64_t seed_ = 1;
};

}  // namespace eng
