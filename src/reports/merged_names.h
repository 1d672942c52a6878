#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quorrel {

// The names of a name index of two sections (horses, trainers, jockeys) in
// one name order. Each section is sorted on its own, the newest names in the
// second; the order of the whole index takes the two in turn, so a name of
// either section stands among its neighbours.
class MergedNames {
 public:
  // The decoded name of index record n (1 .. section1 + section2).
  using NameOf = std::function<std::string(int64_t record)>;
  MergedNames(NameOf name, int64_t section1, int64_t section2)
      : name_(std::move(name)), section1_(section1), section2_(section2) {}

  // Up to `count` names at and after where `key` would stand, in order.
  std::vector<std::string> AtAndAfter(const std::string& key, std::size_t count) const;
  // Up to `count` names before where `key` would stand, the nearest first.
  std::vector<std::string> Before(const std::string& key, std::size_t count) const;

 private:
  // The first record of lo .. hi whose name does not sort before `key`;
  // hi + 1 when there is none.
  int64_t FirstAtOrAfter(int64_t lo, int64_t hi, const std::string& key) const;

  NameOf name_;
  int64_t section1_;
  int64_t section2_;
};

}  // namespace quorrel
