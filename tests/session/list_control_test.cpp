#include "session/list_control.h"

#include <gtest/gtest.h>

#include "session/keys.h"

namespace quorrel {
namespace {

std::vector<std::string> Numbered(int n) {
  std::vector<std::string> rows;
  for (int i = 0; i < n; ++i) rows.push_back("row " + std::to_string(i));
  return rows;
}

TEST(ListControl, ArrowsAndPagesMoveTheSelectionAndTheView) {
  ListControl list(5);
  list.SetRows(Numbered(12));
  list.Select(0);
  struct Step {
    int key;
    int selected;
    int top;
  };
  const Step steps[] = {
      {keys::kUp, 0, 0},       {keys::kDown, 1, 0},      {keys::kPageDown, 4, 0},
      {keys::kPageDown, 8, 4}, {keys::kPageDown, 11, 7}, {keys::kDown, 11, 7},
      {keys::kPageUp, 7, 7},   {keys::kPageUp, 3, 3},    {keys::kHome, 0, 0},
      {keys::kEnd, 11, 7},     {keys::kLeft, 11, 7},
  };
  for (const Step& step : steps) {
    list.StandardKeyDown(step.key);
    EXPECT_EQ(list.Selected(), step.selected) << step.key;
    EXPECT_EQ(list.TopRow(), step.top) << step.key;
  }
}

TEST(ListControl, TypedCharacterGoesToTheNextRowBeginningWithIt) {
  ListControl list(15);
  list.SetRows({"ALPHA", "BRAVO", "ALTO", "CHARLIE", "apple"});
  list.Select(0);
  list.StandardKeyPress('a');
  EXPECT_EQ(list.Selected(), 2);
  list.StandardKeyPress('A');
  EXPECT_EQ(list.Selected(), 4);
  list.StandardKeyPress('a');  // wraps to the first
  EXPECT_EQ(list.Selected(), 0);
  list.StandardKeyPress('z');  // no row: the selection stays
  EXPECT_EQ(list.Selected(), 0);
  ListControl empty(15);
  empty.StandardKeyPress('a');
  empty.StandardKeyDown(keys::kDown);
  EXPECT_EQ(empty.Selected(), -1);
}

}  // namespace
}  // namespace quorrel
