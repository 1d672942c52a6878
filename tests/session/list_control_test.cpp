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
      {keys::kEnd, 11, 7},     {keys::kRight, 11, 7},    {keys::kLeft, 10, 7},
      {keys::kLeft, 9, 7},     {keys::kHome, 0, 0},      {keys::kLeft, 0, 0},
      {keys::kRight, 1, 0},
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
  const std::pair<char, int> presses[] = {{'a', 2}, {'A', 4}, {'a', 0}, {'z', 0}};
  for (const auto& [c, selected] : presses) {
    list.ResetTypeAhead();  // a pause between the presses
    list.StandardKeyPress(c);
    EXPECT_EQ(list.Selected(), selected) << c;
  }
  ListControl empty(15);
  empty.StandardKeyPress('a');
  empty.StandardKeyDown(keys::kDown);
  empty.StandardKeyDown(keys::kRight);
  EXPECT_EQ(empty.Selected(), -1);
}

TEST(ListControl, LeftAndRightFromNoSelectionSelectTheFirstRow) {
  for (const int key : {keys::kLeft, keys::kRight}) {
    ListControl list(5);
    list.SetRows(Numbered(3));
    list.StandardKeyDown(key);
    EXPECT_EQ(list.Selected(), 0) << key;
  }
}

TEST(ListControl, CharactersTypedInARowSearchIncrementally) {
  ListControl list(15);
  list.SetRows({"BAKER", "BARNES", "BEST", "BLACK", "BARTON"});
  list.Select(1);
  list.StandardKeyPress('b');  // the next row beginning with B
  EXPECT_EQ(list.Selected(), 2);
  list.StandardKeyPress('a');  // "BA" from the selected row on, wrapping
  EXPECT_EQ(list.Selected(), 4);
  list.StandardKeyPress('k');  // "BAK": no row from here... but BAKER, wrapping
  EXPECT_EQ(list.Selected(), 0);
  list.StandardKeyPress('x');  // "BAKX": nothing; the selection stays
  EXPECT_EQ(list.Selected(), 0);
  list.StandardKeyDown(keys::kDown);  // any other key ends the typed text
  list.StandardKeyPress('b');
  EXPECT_EQ(list.Selected(), 2);
}

}  // namespace
}  // namespace quorrel
