// Lays a Markdown guide out as a PDF document on A4 pages: the body in a
// proportional face, the examples in a fixed-pitch one small enough that
// their longest line fits the page's width. A build step, so it runs on
// Qt's offscreen platform and needs no display.
//
//   guide_pdf GUIDE.md GUIDE.pdf TITLE
#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cstdio>

namespace {

constexpr qreal kBodyPoints = 10;
constexpr qreal kLargestCodePoints = 9;
constexpr qreal kMarginMillimetres = 20;

bool IsCodeBlock(const QTextBlock& block) {
  return block.blockFormat().hasProperty(QTextFormat::BlockCodeFence) ||
         block.blockFormat().hasProperty(QTextFormat::BlockCodeLanguage);
}

// The fixed-pitch face at the largest size up to kLargestCodePoints at which
// every line of the examples fits `width` (in the writer's units).
QFont CodeFont(const QTextDocument& document, QPaintDevice& device, qreal width) {
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setStyleHint(QFont::Monospace);
  qreal points = kLargestCodePoints;
  for (; points > 5; points -= 0.25) {
    font.setPointSizeF(points);
    const QFontMetricsF metrics(font, &device);
    qreal widest = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
      if (IsCodeBlock(block)) widest = std::max(widest, metrics.horizontalAdvance(block.text()));
    if (widest <= width) break;
  }
  return font;
}

// Gives every fixed-pitch run (the examples and the code spans) `font`'s
// face, the examples also its size.
void UseCodeFont(QTextDocument& document, const QFont& font) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const bool example = IsCodeBlock(block);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!example && !fragment.charFormat().fontFixedPitch()) continue;
      QTextCharFormat format;
      format.setFontFamilies({font.family()});
      format.setFontFixedPitch(true);
      if (example) format.setFontPointSize(font.pointSizeF());
      QTextCursor cursor(&document);
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.mergeCharFormat(format);
    }
  }
}

// Room around the headings and the examples, the examples on a light face,
// the tables with single rules and padded cells. The lengths of formats are
// in pixels of 96 to the inch, which the layout scales to the writer's.
void SpaceOut(QTextDocument& document) {
  constexpr qreal point = 96.0 / 72;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    QTextBlockFormat format = block.blockFormat();
    if (format.headingLevel() > 0) {
      format.setTopMargin(14 * point);
      format.setBottomMargin(4 * point);
    } else if (IsCodeBlock(block)) {
      format.setBackground(QColor(0xF2, 0xF2, 0xF2));
      format.setTopMargin(IsCodeBlock(block.previous()) ? 0 : 6 * point);
      format.setBottomMargin(IsCodeBlock(block.next()) ? 0 : 8 * point);
      format.setLeftMargin(2 * point);
    } else {
      continue;
    }
    QTextCursor(block).setBlockFormat(format);
  }
  for (QTextFrame* frame : document.rootFrame()->childFrames()) {
    auto* table = qobject_cast<QTextTable*>(frame);
    if (table == nullptr) continue;
    QTextTableFormat format = table->format();
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorder(0.5 * point);
    format.setBorderBrush(QColor(0x99, 0x99, 0x99));
    format.setCellSpacing(0);
    format.setCellPadding(3 * point);
    format.setTopMargin(4 * point);
    format.setBottomMargin(8 * point);
    table->setFormat(format);
  }
}

// A build step often runs without a user session; Qt's note that it has no
// runtime folder then says nothing about the document.
void WithoutRuntimeFolderNote(QtMsgType type, const QMessageLogContext& context,
                              const QString& message) {
  if (message.startsWith(QStringLiteral("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(WithoutRuntimeFolderNote);
  QGuiApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: guide_pdf GUIDE.md GUIDE.pdf TITLE\n");
    return 2;
  }
  QFile markdown(QString::fromLocal8Bit(argv[1]));
  if (!markdown.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "guide_pdf: cannot read %s: %s\n", argv[1],
                 qPrintable(markdown.errorString()));
    return 1;
  }

  QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
  writer.setTitle(QString::fromLocal8Bit(argv[3]));
  writer.setCreator(QStringLiteral("Quorrel"));
  writer.setPageLayout(QPageLayout(
      QPageSize(QPageSize::A4), QPageLayout::Portrait,
      QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
      QPageLayout::Millimeter));

  // Laid out at the writer's resolution, in pages of its text area less a
  // line for the page number.
  QTextDocument document;
  document.documentLayout()->setPaintDevice(&writer);
  QFont body(QStringLiteral("DejaVu Sans"));
  body.setPointSizeF(kBodyPoints);
  document.setDefaultFont(body);
  document.setDocumentMargin(0);
  document.setMarkdown(QString::fromUtf8(markdown.readAll()), QTextDocument::MarkdownDialectGitHub);
  const QFontMetricsF body_metrics(body, &writer);
  const QSizeF page(writer.width(), writer.height() - 2 * body_metrics.height());
  UseCodeFont(document, CodeFont(document, writer, page.width() - 2 * writer.resolution() / 72.0));
  SpaceOut(document);
  document.setPageSize(page);

  QPainter painter(&writer);
  painter.setFont(body);
  for (int n = 0; n < document.pageCount(); ++n) {
    if (n > 0) writer.newPage();
    painter.save();
    painter.translate(0, -n * page.height());
    document.drawContents(&painter, QRectF(QPointF(0, n * page.height()), page));
    painter.restore();
    painter.drawText(QRectF(0, page.height(), page.width(), writer.height() - page.height()),
                     Qt::AlignRight | Qt::AlignBottom, QString::number(n + 1));
  }
  if (!painter.end()) {
    std::fprintf(stderr, "guide_pdf: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
