/*
 * Reads two sorted sections as one name order by merging them: a binary search in each finds where
 * the key would stand, and from there the nearer of the two names is taken until enough are found
 * or both sections run out.
 */
#include "reports/merged_names.h"

namespace quorrel {

int64_t MergedNames::FirstAtOrAfter(int64_t lo, int64_t hi, const std::string& key) const {
  while (lo <= hi) {
    const int64_t mid = lo + (hi - lo) / 2;
    if (name_(mid) < key) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return lo;
}

std::vector<std::string> MergedNames::AtAndAfter(const std::string& key, std::size_t count) const {
  const int64_t end1 = section1_, end2 = section1_ + section2_;
  // An empty section gives back its first index, which is already past its end, so it takes no
  // part in the merge.
  int64_t a = FirstAtOrAfter(1, end1, key);
  int64_t b = FirstAtOrAfter(end1 + 1, end2, key);
  std::vector<std::string> names;
  while (names.size() < count && (a <= end1 || b <= end2)) {
    if (b > end2) {
      names.push_back(name_(a++));
    } else if (a > end1) {
      names.push_back(name_(b++));
    } else {
      std::string first = name_(a), second = name_(b);
      const bool take_first = first <= second;
      names.push_back(take_first ? std::move(first) : std::move(second));
      ++(take_first ? a : b);
    }
  }
  return names;
}

std::vector<std::string> MergedNames::Before(const std::string& key, std::size_t count) const {
  const int64_t end1 = section1_, end2 = section1_ + section2_;
  int64_t a = FirstAtOrAfter(1, end1, key) - 1;
  int64_t b = FirstAtOrAfter(end1 + 1, end2, key) - 1;
  std::vector<std::string> names;
  while (names.size() < count && (a >= 1 || b > end1)) {
    if (b <= end1) {
      names.push_back(name_(a--));
    } else if (a < 1) {
      names.push_back(name_(b--));
    } else {
      std::string first = name_(a), second = name_(b);
      // Of two equal names the second section's comes first here, the reverse of AtAndAfter, so
      // both directions follow one order.
      const bool take_first = first > second;
      names.push_back(take_first ? std::move(first) : std::move(second));
      --(take_first ? a : b);
    }
  }
  return names;
}

}  // namespace quorrel
