/*
 * Drives the book list and the web link list through their key and mouse handlers and reads back
 * rows, selection, result and the path or address chosen. The book tests write small files into a
 * temporary resources folder, and a call to Fill then lists that folder and opens the list. An
 * input either leaves the result at kOpen or closes the list with kOk or kCancel, so a closed list
 * has to be filled or reopened before its next input. The web links have fixed rows and go on with
 * Reopen, which keeps the selection where Fill starts again at the first row.
 */
#include "session/book_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "list_testing.h"
#include "session/keys.h"
#include "session/resources_folder.h"
#include "session/session_settings.h"
#include "session/web_links.h"
#include "support/fixture_database.h"
#include "support/recording_dialogs.h"

namespace quorrel {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

// Writes the same four bytes whatever the name, so in these tests only a file's name can decide
// whether it is listed.
void Touch(const std::string& path) { WriteBytes(path, {'%', 'P', 'D', 'F'}); }

class BookListTest : public ::testing::Test {
 protected:
  // The resources folder as the profile gives it: no "/" at the end.
  std::string Folder() const { return profile_.Path() + "Brindlewick/Quorrel/Resources"; }
  void Add(const std::string& name) { Touch(Folder() + "/" + name); }

  // Add writes straight into this folder, so it is made before the test body runs.
  void SetUp() override { EnsureResourcesFolder(Folder()); }

  TempFolder profile_;
  testing::RecordingDialogs dialogs_;
  // Members are built in the order declared, so dialogs_ has to stay above books_, whose
  // constructor takes it.
  BookList books_{dialogs_};
};

TEST_F(BookListTest, ListsTheDocumentsSortedAndSelectsTheFirst) {
  // Written out of order, so that the sorted rows cannot come from the order of creation.
  for (const char* name : {"c.pdf", "a.pdf", "b.pdf"}) Add(name);
  books_.Fill(Folder());
  EXPECT_EQ(books_.Caption(), "Condition Book Resource Files");
  EXPECT_EQ(books_.List().Rows(), (std::vector<std::string>{"a.pdf", "b.pdf", "c.pdf"}));
  EXPECT_EQ(books_.List().Selected(), 0);
  // Enter right after opening chooses the first document.
  books_.KeyPress(chars::kEnter);
  EXPECT_EQ(books_.Result(), ListResult::kOk);
  EXPECT_EQ(books_.ChosenPath(), Folder() + "/a.pdf");
}

TEST_F(BookListTest, OnlyNamesEndingInPdfInAnyCaseAreListed) {
  // The names that must drop out are near misses: "report.pdf.txt" has the ending in the middle,
  // "xpdf" and "pdf" lack the dot and "a.pd" is one letter short. A bare ".pdf" does count, since
  // nothing is required before the ending.
  for (const char* name : {"notes.txt", "c.Pdf", "report.pdf.txt", "pdf", "xpdf", "a.pd", "B.PDF",
                           ".hidden.pdf", ".pdf", "season 2024.pdf"})
    Add(name);
  std::filesystem::create_directory(Folder() + "/archive");
  books_.Fill(Folder());
  EXPECT_EQ(books_.List().Rows(),
            (std::vector<std::string>{".hidden.pdf", ".pdf", "B.PDF", "c.Pdf", "season 2024.pdf"}));
}

TEST(BookNameOrder, IgnoresLetterCaseThenTakesByteOrder) {
  // The expected order shows that letters are compared as lower case: '_' (0x5F) comes before 'a'
  // (0x61), but would come after 'A' (0x41) if they were raised to upper case. The blank (0x20)
  // sorts before '.' (0x2E), which puts "a b.pdf" ahead of "A.pdf". Names equal but for case fall
  // back to their bytes, so "A.pdf" precedes "a.pdf".
  std::vector<std::string> names = {"b.pdf", "a.pdf",  "_notes.pdf", "B.pdf",
                                    "A.pdf", "ab.pdf", "a b.pdf"};
  std::sort(names.begin(), names.end(), BookNameBefore);
  EXPECT_EQ(names, (std::vector<std::string>{"_notes.pdf", "a b.pdf", "A.pdf", "a.pdf", "ab.pdf",
                                             "B.pdf", "b.pdf"}));
}

TEST_F(BookListTest, KeysAndMouse) {
  using namespace testing::inputs;
  struct Case {
    const char* what;
    testing::ListInput input;
    ListResult result;
    // The document the list stands on after the input, checked even when the result is kCancel or
    // kOpen, because ChosenPath follows the selection and not the result.
    const char* chosen;
  };
  // Sorting makes alpha row 0, bravo row 1 and charlie row 2. Both mouse buttons close with kOk,
  // but the left press first selects the row under it while the right press leaves the selection
  // alone, hence charlie for one and alpha for the other.
  const Case cases[] = {
      {"Enter", Typed(chars::kEnter), ListResult::kOk, "alpha.pdf"},
      {"Escape", Typed(chars::kEscape), ListResult::kCancel, "alpha.pdf"},
      {"Down", Down(Key::kDown), ListResult::kOpen, "bravo.pdf"},
      {"Right as Down", Down(Key::kRight), ListResult::kOpen, "bravo.pdf"},
      {"Left at the first row", Down(Key::kLeft), ListResult::kOpen, "alpha.pdf"},
      {"typed letter", Typed('c'), ListResult::kOpen, "charlie.pdf"},
      {"left press on row 2", LeftPress(2), ListResult::kOk, "charlie.pdf"},
      {"right press on row 2", RightPress(2), ListResult::kOk, "alpha.pdf"},
      {"focus lost", FocusLost(), ListResult::kCancel, "alpha.pdf"},
      {"close box", CloseBox(), ListResult::kCancel, "alpha.pdf"},
  };
  for (const char* name : {"charlie.pdf", "alpha.pdf", "bravo.pdf"}) Add(name);
  for (const Case& c : cases) {
    books_.Fill(Folder());  // every showing lists the folder afresh and opens
    ASSERT_EQ(books_.Result(), ListResult::kOpen);
    testing::Send(books_, c.input);
    EXPECT_EQ(books_.Result(), c.result) << c.what;
    EXPECT_EQ(books_.ChosenPath(), Folder() + "/" + c.chosen) << c.what;
  }
}

TEST_F(BookListTest, AFolderWithoutDocumentsGivesOkWithNothingToOpen) {
  Add("readme.txt");
  books_.Fill(Folder());
  EXPECT_EQ(books_.List().RowCount(), 0);
  EXPECT_EQ(books_.EmptyListText(), "No PDF documents in " + Folder());
  // Enter closes with kOk even when there is no row, so a caller has to test ChosenPath for
  // nullopt before opening anything.
  books_.KeyPress(chars::kEnter);
  EXPECT_EQ(books_.Result(), ListResult::kOk);
  EXPECT_EQ(books_.ChosenPath(), std::nullopt);
  books_.Fill(Folder());
  books_.KeyPress(chars::kEscape);
  EXPECT_EQ(books_.Result(), ListResult::kCancel);

  // A document added meanwhile is there at the next showing.
  Add("new.pdf");
  books_.Fill(Folder());
  EXPECT_EQ(books_.Result(), ListResult::kOpen);
  EXPECT_EQ(books_.ChosenPath(), Folder() + "/new.pdf");
  // The text for an empty list goes away as soon as there is a row.
  EXPECT_EQ(books_.EmptyListText(), "");
}

TEST(ResourcesFolder, IsCreatedWithItsParentsAndFailuresAreIgnored) {
  TempFolder profile;
  const std::string folder = profile.Path() + "Brindlewick/Quorrel/Resources";
  testing::RecordingDialogs dialogs;
  BookList books(dialogs);
  books.Fill(folder);  // the book list makes the folder on its way
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(books.List().RowCount(), 0);
  // This file has two uses: it must survive the second EnsureResourcesFolder, and later it stands
  // where a parent folder would be needed.
  Touch(folder + "/kept.pdf");
  EnsureResourcesFolder(folder);  // already there: nothing changes
  EXPECT_TRUE(std::filesystem::exists(folder + "/kept.pdf"));

  // Below a file no folder can be made; nothing is raised and nothing listed.
  const std::string blocked = folder + "/kept.pdf/Resources";
  EXPECT_NO_THROW(EnsureResourcesFolder(blocked));
  EXPECT_FALSE(std::filesystem::exists(blocked));
  books.Fill(blocked);
  EXPECT_EQ(books.List().RowCount(), 0);
  EXPECT_EQ(books.ChosenPath(), std::nullopt);
}

TEST(WebLinks, OffersThreePagesWithNoRowSelectedAtFirst) {
  testing::RecordingDialogs dialogs;
  WebLinks links(dialogs);
  EXPECT_EQ(links.Caption(), "WebLinkForm");
  EXPECT_EQ(links.List().Rows(),
            (std::vector<std::string>{"Verrimoor Data updates", "Equibase Horsemen",
                                      "Daily Racing Form"}));
  EXPECT_EQ(links.List().Selected(), -1);
  // With the selection at -1, Enter still closes with kOk, and the missing address is what tells
  // that no page was chosen.
  links.KeyPress(chars::kEnter);
  EXPECT_EQ(links.Result(), ListResult::kOk);
  EXPECT_EQ(links.ChosenAddress(), std::nullopt);
  EXPECT_FALSE(links.ClosesProgram());
}

TEST(WebLinks, EachRowOpensItsAddressAndOnlyTheFirstEndsTheProgram) {
  struct Case {
    int row;
    const char* address;
    bool closes;
  };
  const Case cases[] = {
      {0, settings::UpdatesPageAddress, true},
      {1, settings::EquibaseHorsemenAddress, false},
      {2, settings::RacingFormAddress, false},
  };
  testing::RecordingDialogs dialogs;
  WebLinks links(dialogs);
  for (const Case& c : cases) {
    // The press of the case before closed the list, so it is opened again to let this one start
    // from kOpen.
    links.Reopen();
    links.MousePress(c.row, true);
    EXPECT_EQ(links.Result(), ListResult::kOk) << c.row;
    EXPECT_EQ(links.ChosenAddress(), std::string(c.address)) << c.row;
    EXPECT_EQ(links.ClosesProgram(), c.closes) << c.row;
  }
}

TEST(WebLinks, TheSelectionStaysFromOneShowingToTheNext) {
  using namespace testing::inputs;
  struct Step {
    const char* what;
    testing::ListInput input;
    ListResult result;
    int selected;
  };
  // One list goes through these steps in order, so a row's expected selection builds on the one
  // before it. The first Down goes from -1 to 0, and a step that closes the list leaves the
  // selection for the next showing, as Escape at row 1 does for Enter.
  const Step steps[] = {
      {"Down selects the first row", Down(Key::kDown), ListResult::kOpen, 0},
      {"Down", Down(Key::kDown), ListResult::kOpen, 1},
      {"Escape", Typed(chars::kEscape), ListResult::kCancel, 1},
      {"Enter", Typed(chars::kEnter), ListResult::kOk, 1},
      {"typed 'D'", Typed('D'), ListResult::kOpen, 2},
      {"focus lost", FocusLost(), ListResult::kCancel, 2},
      {"close box", CloseBox(), ListResult::kCancel, 2},
      {"Down at the last row", Down(Key::kDown), ListResult::kOpen, 2},
      {"Left as Up", Down(Key::kLeft), ListResult::kOpen, 1},
      {"Right as Down", Down(Key::kRight), ListResult::kOpen, 2},
  };
  testing::RecordingDialogs dialogs;
  WebLinks links(dialogs);
  for (const Step& step : steps) {
    links.Reopen();  // the next showing
    testing::Send(links, step.input);
    EXPECT_EQ(links.Result(), step.result) << step.what;
    EXPECT_EQ(links.List().Selected(), step.selected) << step.what;
  }
}

TEST_F(BookListTest, APauseInTypingStartsTheSearchAfresh) {
  using namespace testing::inputs;
  struct Case {
    const char* what;
    std::vector<testing::ListInput> inputs;
    const char* chosen;
  };
  // The sorted rows are "ab.pdf", "b.pdf" and "ba.pdf". Typing 'b' then 'a' looks for "ba" and
  // reaches row 2. With a pause between, 'a' is looked for alone, and the search has to wrap past
  // the end to reach row 0.
  const Case cases[] = {
      {"typed on: the row beginning with both", {Typed('b'), Typed('a')}, "ba.pdf"},
      {"after a pause: the next row beginning with the second",
       {Typed('b'), TypingPaused(), Typed('a')},
       "ab.pdf"},
  };
  for (const char* name : {"ab.pdf", "b.pdf", "ba.pdf"}) Add(name);
  for (const Case& c : cases) {
    books_.Fill(Folder());
    for (const testing::ListInput& input : c.inputs) testing::Send(books_, input);
    EXPECT_EQ(books_.ChosenPath(), Folder() + "/" + c.chosen) << c.what;
  }
}

}  // namespace
}  // namespace quorrel
