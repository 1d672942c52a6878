// The desk's dialogs: message and input boxes over the main window.
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "gui/qt_desk.h"
#include "gui/qt_path.h"
#include "gui/qt_text.h"
#include "platform/product_names.h"

namespace quorrel::gui {

// main_window_ may still be null here, where ShowModal would give up: Qt then shows the box
// without a parent.
void QtDesk::ShowMessage(const std::string& text) {
  WaitForFonts();
  QMessageBox::information(main_window_, kAnalysisProgramName, QtText(text));
}

void QtDesk::ShowError(const std::string& text) {
  WaitForFonts();
  QMessageBox::critical(main_window_, kAnalysisProgramName, QtText(text));
}

std::optional<std::string> QtDesk::AskText(const std::string& caption, const std::string& prompt) {
  WaitForFonts();
  bool ok = false;
  const QString answer = QInputDialog::getText(main_window_, QtText(caption), QtText(prompt),
                                               QLineEdit::Normal, {}, &ok);
  // ok tells a cancelled box from an empty answer: OK on an empty line gives an empty string, not
  // nullopt.
  if (!ok) return std::nullopt;
  return CoreText(answer);
}

std::optional<std::string> QtDesk::AskSavePath(const std::string& caption,
                                               const std::string& default_folder,
                                               const std::string& default_name) {
  WaitForFonts();
  const std::string path = default_folder + "/" + default_name;
  // Must outlive the dialog: the name offered may lead through a folder this object holds open,
  // and CorePathOf needs it to turn the choice back into bytes.
  const QtOpenablePath offered(path);
  // An empty Name() means Qt cannot be given the path itself, so its readable text is offered
  // instead.
  const QString chosen = QFileDialog::getSaveFileName(
      main_window_, QtText(caption), offered.Name().isEmpty() ? QtPathText(path) : offered.Name(),
      QStringLiteral("CSV files (*.csv);;All files (*)"));
  if (chosen.isEmpty()) return std::nullopt;
  return offered.CorePathOf(chosen);
}

bool QtDesk::AskYesNo(const std::string& caption, const std::string& question) {
  WaitForFonts();
  // Return and Escape both answer No, and whatever is not Yes counts as no.
  return QMessageBox::question(main_window_, QtText(caption), QtText(question),
                               QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

bool QtDesk::AskCloseWithoutSaving(const std::string& question) {
  WaitForFonts();
  QMessageBox box(QMessageBox::Warning, kAnalysisProgramName, QtText(question),
                  QMessageBox::NoButton, main_window_);
  box.setObjectName(QStringLiteral("CloseWithoutSavingBox"));
  QPushButton* close = box.addButton(QStringLiteral("Close"), QMessageBox::DestructiveRole);
  QPushButton* keep_open = box.addButton(QStringLiteral("Keep open"), QMessageBox::RejectRole);
  // Return, Escape and closing the box all land on "Keep open", so a true answer needs "Close"
  // itself to be chosen.
  box.setDefaultButton(keep_open);
  box.setEscapeButton(keep_open);
  box.exec();
  // exec() gives no standard button for buttons added by text, so the pointers are compared.
  return box.clickedButton() == close;
}

std::optional<std::string> QtDesk::AskChoice(const std::string& caption, const std::string& prompt,
                                             const std::vector<std::string>& choices) {
  WaitForFonts();
  QStringList items;
  for (const std::string& choice : choices) items.append(QtText(choice));
  bool ok = false;
  // The line is editable, so the answer can be a text that is not among the choices; the first
  // choice stands in it at the start.
  const QString answer = QInputDialog::getItem(main_window_, QtText(caption), QtText(prompt), items,
                                               0, /*editable=*/true, &ok);
  if (!ok) return std::nullopt;
  return CoreText(answer);
}

}  // namespace quorrel::gui
