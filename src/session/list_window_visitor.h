#pragma once

namespace quorrel {

class BookList;
class ChartBrowser;
class CombinationBrowser;
class HorseHistory;
class HorsePickList;
class PersonPickList;
class WebLinks;

// The kinds of list window, one call each, so that a desk picks the dialog
// for a window without asking its class: ListWindow::Accept calls the Visit
// of the window's own class. A new kind of window is a new Visit here, and
// every desk that does not show it fails to compile.
class ListWindowVisitor {
 public:
  virtual ~ListWindowVisitor() = default;

  virtual void Visit(HorsePickList& window) = 0;
  // The trainer and the jockey pick lists.
  virtual void Visit(PersonPickList& window) = 0;
  virtual void Visit(CombinationBrowser& window) = 0;
  virtual void Visit(HorseHistory& window) = 0;
  virtual void Visit(ChartBrowser& window) = 0;
  virtual void Visit(BookList& window) = 0;
  virtual void Visit(WebLinks& window) = 0;
};

}  // namespace quorrel
