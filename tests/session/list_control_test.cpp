#include "session/list_control.h"

#include <gtest/gtest.h>

#include <functional>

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
    Key key;
    int selected;
    int top;
  };
  const Step steps[] = {
      {Key::kUp, 0, 0},        {Key::kDown, 1, 0},  {Key::kPageDown, 4, 0}, {Key::kPageDown, 8, 4},
      {Key::kPageDown, 11, 7}, {Key::kDown, 11, 7}, {Key::kPageUp, 7, 7},   {Key::kPageUp, 3, 3},
      {Key::kHome, 0, 0},      {Key::kEnd, 11, 7},  {Key::kRight, 11, 7},   {Key::kLeft, 10, 7},
      {Key::kLeft, 9, 7},      {Key::kHome, 0, 0},  {Key::kLeft, 0, 0},     {Key::kRight, 1, 0},
  };
  for (const Step& step : steps) {
    list.StandardKeyDown(step.key);
    EXPECT_EQ(list.Selected(), step.selected) << KeyCode(step.key);
    EXPECT_EQ(list.TopRow(), step.top) << KeyCode(step.key);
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
  empty.StandardKeyDown(Key::kDown);
  empty.StandardKeyDown(Key::kRight);
  EXPECT_EQ(empty.Selected(), -1);
}

TEST(ListControl, LeftAndRightFromNoSelectionSelectTheFirstRow) {
  for (const Key key : {Key::kLeft, Key::kRight}) {
    ListControl list(5);
    list.SetRows(Numbered(3));
    list.StandardKeyDown(key);
    EXPECT_EQ(list.Selected(), 0) << KeyCode(key);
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
  list.StandardKeyDown(Key::kDown);  // any other key ends the typed text
  list.StandardKeyPress('b');
  EXPECT_EQ(list.Selected(), 2);
}

// A keyboard sends a key-down before each character it types; only the keys
// that move end the typed text.
TEST(ListControl, TheKeyDownOfATypedCharacterKeepsTheTypedText) {
  ListControl list(15);
  list.SetRows({"NEW BARN", "OLD BARN", "PONY STABLE"});
  list.Select(2);
  for (const char c : {'P', 'O'}) {
    list.StandardKeyDown(static_cast<Key>(c));
    list.StandardKeyPress(c);
  }
  EXPECT_EQ(list.Selected(), 2);  // "PO", not a new search for "O"
  list.StandardKeyDown(FunctionKey(3));
  list.StandardKeyPress('N');  // "PON" still
  EXPECT_EQ(list.Selected(), 2);
  list.StandardKeyDown(Key::kHome);
  list.StandardKeyPress('O');
  EXPECT_EQ(list.Selected(), 1);
}

// A filter shows some of the rows set, in the order given, and the control's
// own moves, its type-ahead and SetRow work on the rows shown.
TEST(ListControl, ShowingSomeRowsWorksOnTheRowsShown) {
  ListControl list(3);
  list.SetRows({"ANNE", "BOB", "ALICE", "CARL", "BEA", "AXEL"});
  list.Select(5);
  list.ShowRowsAt({0, 2, 5, 9});  // the A rows; place 9 is no row
  EXPECT_EQ(list.Rows(), (std::vector<std::string>{"ANNE", "ALICE", "AXEL"}));
  EXPECT_EQ(list.RowCount(), 3);
  EXPECT_EQ(list.Row(2), "AXEL");
  EXPECT_EQ(list.Selected(), -1);  // row 5 is gone
  list.StandardKeyDown(Key::kEnd);
  EXPECT_EQ(list.SelectedText(), "AXEL");
  EXPECT_EQ(list.TopRow(), 0);
  list.StandardKeyPress('b');  // BOB and BEA are not shown
  EXPECT_EQ(list.SelectedText(), "AXEL");
  list.ResetTypeAhead();
  list.StandardKeyPress('a');
  EXPECT_EQ(list.SelectedText(), "ANNE");
  list.SetRow(1, "ALMA");  // ALICE's place
  list.ShowRowsAt({3, 4, 1, 2});
  EXPECT_EQ(list.Rows(), (std::vector<std::string>{"CARL", "BEA", "BOB", "ALMA"}));
  EXPECT_EQ(list.Selected(), 0);  // the index stays while it is a row
  list.StandardKeyDown(Key::kEnd);
  EXPECT_EQ(list.TopRow(), 1);
  // The view stays on the rows; the places shown before come back for their storage.
  EXPECT_EQ(list.ShowRowsAt({4}), (std::vector<ListControl::RowPlace>{3, 4, 1, 2}));
  EXPECT_EQ(list.ShownPlaces(), std::vector<ListControl::RowPlace>{4});
  EXPECT_EQ(list.TopRow(), 0);
  EXPECT_EQ(list.Selected(), -1);
  list.SetRows({"X", "Y"});  // new rows are all shown
  EXPECT_EQ(list.Rows(), (std::vector<std::string>{"X", "Y"}));
}

// Revision() changes with everything that shows; the rows' and the
// selection's revisions each with their own part of it.
TEST(ListControl, TheRevisionChangesWithEverythingThatShows) {
  ListControl list(5);
  list.SetRows(Numbered(12));
  list.Select(0);
  struct Step {
    const char* what;
    std::function<void(ListControl&)> change;
    bool rows;
    bool selection;
  };
  const Step steps[] = {
      {"the same selection", [](ListControl& l) { l.Select(0); }, false, false},
      {"another selection", [](ListControl& l) { l.Select(2); }, false, true},
      {"a move into the view's rows", [](ListControl& l) { l.StandardKeyDown(Key::kDown); }, false,
       true},
      {"back to the top", [](ListControl& l) { l.Select(0); }, false, true},
      {"nothing to move to", [](ListControl& l) { l.StandardKeyDown(Key::kUp); }, false, false},
      {"a key without a move", [](ListControl& l) { l.StandardKeyDown(Key::kF5); }, false, false},
      {"a scroll", [](ListControl& l) { l.SetTopRow(4); }, false, true},
      {"a scroll past the end, as far as it goes", [](ListControl& l) { l.SetTopRow(99); }, false,
       true},
      {"the same top row", [](ListControl& l) { l.SetTopRow(7); }, false, false},
      {"a row's new text", [](ListControl& l) { l.SetRow(3, "new"); }, true, false},
      {"a row's same text", [](ListControl& l) { l.SetRow(3, "new"); }, false, false},
      {"a row that is none", [](ListControl& l) { l.SetRow(12, "x"); }, false, false},
      {"the same rows", [](ListControl& l) { l.SetRows(std::vector<std::string>(l.Rows())); },
       false, false},
      {"a typed character that moves", [](ListControl& l) { l.StandardKeyPress('r'); }, false,
       true},
      {"a typed character that finds nothing", [](ListControl& l) { l.StandardKeyPress('z'); },
       false, false},
      {"fewer rows, which pull the view up", [](ListControl& l) { l.SetRows(Numbered(2)); }, true,
       true},
      {"more rows, the selection and view kept", [](ListControl& l) { l.SetRows(Numbered(20)); },
       true, false},
      {"fewer rows than the selected one", [](ListControl& l) { l.SetRows(Numbered(1)); }, true,
       true},
      {"rows alike",
       [](ListControl& l) {
         l.SetRows({"a", "b", "a", "c"});
       },
       true, false},
      {"some of them shown",
       [](ListControl& l) {
         l.ShowRowsAt({0, 1});
       },
       true, false},
      {"the same ones again",
       [](ListControl& l) {
         l.ShowRowsAt({0, 1});
       },
       false, false},
      {"other places with the same texts",
       [](ListControl& l) {
         l.ShowRowsAt({2, 1});
       },
       false, false},
      {"all of them again",
       [](ListControl& l) {
         l.ShowRowsAt({0, 1, 2, 3});
       },
       true, false},
  };
  for (const Step& step : steps) {
    const unsigned before = list.Revision();
    const unsigned rows_before = list.RowsRevision();
    const unsigned selection_before = list.SelectionRevision();
    step.change(list);
    EXPECT_EQ(list.Revision() != before, step.rows || step.selection) << step.what;
    EXPECT_EQ(list.RowsRevision() != rows_before, step.rows) << step.what;
    EXPECT_EQ(list.SelectionRevision() != selection_before, step.selection) << step.what;
  }
}

}  // namespace
}  // namespace quorrel
