// Renders the documents: the HTML of DocHtml laid out by QTextDocument on
// A4 pages of a QPdfWriter, one page at a time, with a footer drawn under
// each page's text.
//
// Two things in Qt's PDF output vary from run to run and are pinned here:
// the order in which the embedded fonts are written follows a QHash, whose
// seed is random unless made deterministic before the fonts are collected;
// and the document information carries the creation time, which is
// rewritten in place to a fixed date of the same length (so that the
// cross-reference offsets stay valid).
#include "tools/docs/ReferenceDocs.h"

#include "format/DataPath.h"
#include "tools/common/OutputFile.h"
#include "tools/data/Gcide.h"
#include "tools/docs/DocHtml.h"
#include "tools/docs/LanguageTables.h"
#include "tools/pron/SoundFile.h"
#include "tools/wordlists/Scowl.h"
#include "tools/wordlists/WordNet.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>

#include <cstdlib>
#include <vector>

namespace lexvra::docs {
namespace {

constexpr double kFooterMm = 9.0;

// A QGuiApplication for a process that has none (command-line programs),
// on the offscreen platform unless another is asked for. It lives until
// the process ends: Qt allows one per process.
bool EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr)
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Before Qt makes its first hash: the PDF writer's font order follows it.
  QHashSeed::setDeterministicGlobalSeed();
  static int argc = 1;
  static char name[] = "lexvra-build";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  return app != nullptr;
}

// The speaker picture of sounded words, in the entry pane's purple.
QImage SpeakerImage() {
  QImage image(150, 120, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor purple(128, 0, 128);
  p.setPen(Qt::NoPen);
  p.setBrush(purple);
  QPainterPath body;
  body.moveTo(10, 42);
  body.lineTo(34, 42);
  body.lineTo(66, 14);
  body.lineTo(66, 106);
  body.lineTo(34, 78);
  body.lineTo(10, 78);
  body.closeSubpath();
  p.drawPath(body);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(purple, 9, Qt::SolidLine, Qt::RoundCap));
  p.drawArc(QRectF(58, 36, 30, 48), -50 * 16, 100 * 16);
  p.drawArc(QRectF(56, 20, 58, 80), -50 * 16, 100 * 16);
  p.drawArc(QRectF(54, 4, 86, 112), -50 * 16, 100 * 16);
  return image;
}

// Replaces the digits of the creation date with those of a fixed date,
// keeping every byte's position.
void PinCreationDate(QByteArray* pdf) {
  const QByteArray key = "/CreationDate (D:";
  int at = pdf->indexOf(key);
  if (at < 0) return;
  static const char kFixed[] = "20000101000000";
  std::size_t next = 0;
  for (int i = at + key.size(); i < pdf->size() && (*pdf)[i] != ')'; ++i) {
    char c = (*pdf)[i];
    if (c >= '0' && c <= '9') (*pdf)[i] = next < sizeof(kFixed) - 1 ? kFixed[next++] : '0';
  }
}

// A paragraph that runs on from one page to the next is split in two where
// its new page begins, so that each page's text belongs to it alone: the
// layout draws a block with the line just above the area it is asked for,
// and a PDF keeps text the painter's clip hides (a text extractor, a
// search or a screen reader would meet it twice). Repeats until no block
// crosses a page; each split keeps the line breaks as they were.
void SplitBlocksAtPageBreaks(QTextDocument* doc, double pageHeight) {
  QAbstractTextDocumentLayout* layout = doc->documentLayout();
  for (int pass = 0; pass < 16; ++pass) {
    (void)doc->pageCount();   // lays the whole document out
    std::vector<int> splits;  // document positions, ascending
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
      const QTextLayout* lines = block.layout();
      if (lines == nullptr || lines->lineCount() < 2) continue;
      const double top = layout->blockBoundingRect(block).top() - lines->boundingRect().top();
      auto pageOf = [&](const QTextLine& line) {
        return static_cast<int>((top + line.y() + line.height() / 2) / pageHeight);
      };
      const int first = pageOf(lines->lineAt(0));
      for (int i = 1; i < lines->lineCount(); ++i) {
        if (pageOf(lines->lineAt(i)) != first) {
          splits.push_back(block.position() + lines->lineAt(i).textStart());
          break;
        }
      }
    }
    if (splits.empty()) return;
    for (auto at = splits.rbegin(); at != splits.rend(); ++at) {
      QTextCursor cursor(doc);
      cursor.setPosition(*at);
      const QTextBlock before = cursor.block();
      // A line break of preformatted text ends the first part.
      if (*at > before.position() && doc->characterAt(*at - 1) == QChar::LineSeparator) {
        cursor.setPosition(*at - 1);
        cursor.setPosition(*at, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
      }
      QTextBlockFormat format = before.blockFormat();
      format.setTopMargin(0);
      format.setTextIndent(0);
      format.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
      cursor.insertBlock(format, cursor.charFormat());
      // The second part of a list item is no item of its own.
      if (QTextList* list = cursor.block().textList()) {
        list->remove(cursor.block());
        QTextBlockFormat indented = cursor.block().blockFormat();
        indented.setIndent(list->format().indent());
        cursor.setBlockFormat(indented);
      }
    }
  }
}

Status Render(const std::string& html, const QString& title, const QString& footer,
              const std::string& path, int* pages) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 18, 20, 14), QPageLayout::Millimeter);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Lexivara (Vantine Edition)"));

    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Serif"), 10));
    doc.setDefaultStyleSheet(QString::fromStdString(DocumentStyleSheet()));
    doc.addResource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(kSpeakerImage)),
                    SpeakerImage());
    doc.setHtml(QString::fromStdString(html));
    doc.documentLayout()->setPaintDevice(&writer);

    const double dotsPerMm = writer.resolution() / 25.4;
    const double width = writer.width();
    const double footerHeight = kFooterMm * dotsPerMm;
    const double bodyHeight = writer.height() - footerHeight;
    doc.setPageSize(QSizeF(width, bodyHeight));
    SplitBlocksAtPageBreaks(&doc, bodyHeight);
    *pages = doc.pageCount();

    QPainter painter;
    if (!painter.begin(&writer)) {
      return Status::IoError("cannot start the PDF writer");
    }
    QFont footerFont(QStringLiteral("DejaVu Sans"), 7);
    for (int page = 0; page < *pages; ++page) {
      if (page > 0) writer.newPage();
      painter.save();
      painter.translate(0, -page * bodyHeight);
      QAbstractTextDocumentLayout::PaintContext context;
      const QRectF area(0, page * bodyHeight, width, bodyHeight);
      // The layout also draws a block that only touches the area it is
      // given (a heading pushed to the top of the next page): a hair
      // inside the page keeps it to the blocks that lie on it. The
      // painter's clip keeps borders and backgrounds on their page.
      context.clip = area.adjusted(0, 1, 0, -1);
      painter.setClipRect(area);
      doc.documentLayout()->draw(&painter, context);
      painter.restore();
      if (page == 0) continue;  // the title page has no footer
      const double top = bodyHeight + footerHeight * 0.35;
      painter.setPen(QPen(QColor(0x9a, 0xa6, 0xb8), dotsPerMm * 0.2));
      painter.drawLine(QPointF(0, top), QPointF(width, top));
      painter.setPen(QColor(0x55, 0x55, 0x55));
      painter.setFont(footerFont);
      const QRectF line(0, top + dotsPerMm, width, footerHeight * 0.6);
      painter.drawText(line, Qt::AlignLeft | Qt::AlignTop, footer);
      painter.drawText(line, Qt::AlignRight | Qt::AlignTop,
                       QStringLiteral("%1 / %2").arg(page + 1).arg(*pages));
    }
    painter.end();
  }
  QByteArray bytes = buffer.data();
  PinCreationDate(&bytes);
  if (bytes.isEmpty()) {
    return Status::IoError("the PDF writer produced nothing for " + path);
  }
  return WriteOutputFile(path, bytes.constData(), std::size_t(bytes.size()));
}

}  // namespace

Status BuildReferenceDocs(const std::string& outDir, const DocSources& sources, DocResult* result) {
  *result = DocResult{};

  // Sources first: a missing package is the likeliest failure.
  struct Notice {
    const std::string* path;
    const char* package;
    std::string text;
  } notices[] = {{&sources.wordnetCopyright, "wordnet-base", {}},
                 {&sources.gcideCopyright, "dict-gcide", {}},
                 {&sources.scowlCopyright, "scowl", {}},
                 {&sources.espeakCopyright, "espeak-ng", {}}};
  for (Notice& n : notices) {
    if (!ReadWholeFile(*n.path, &n.text).ok()) {
      return Status::NotFound("cannot read " + *n.path + ": install the Debian package " +
                              n.package);
    }
  }
  wordlists::WordNetDb wordnet;
  if (Status st = wordnet.Load(sources.wordnetDir); !st.ok()) return st;
  wordlists::ScowlOptions scowlOptions;
  scowlOptions.dir = sources.scowlDir;
  scowlOptions.categories = {"english-words", "american-words", "british-words"};
  wordlists::ScowlWordMap scowl;
  if (Status st = wordlists::ReadScowlWords(scowlOptions, &scowl); !st.ok()) return st;
  // GCIDE names the inflected forms the tables can trust.
  std::string gcideText;
  if (!data::ReadMaybeGzipFile(sources.gcideDict, &gcideText)) {
    return Status::NotFound("cannot read " + sources.gcideDict +
                            ": install the Debian package dict-gcide");
  }
  GcideForms gcideForms;
  gcideForms.Parse(gcideText);
  gcideText = std::string();
  LanguageTableOptions tableOptions;
  std::vector<wordlists::SpellingPair> pairs;
  if (Status st =
          wordlists::ReadScowlSpellingPairs(sources.scowlDir, tableOptions.commonLevel, &pairs);
      !st.ok())
    return st;

  FrontMatterFacts facts;
  facts.entryCount = sources.entryCount;
  facts.soundedEntryCount = sources.soundedEntryCount;
  facts.recordingCount = sources.recordingCount;
  facts.partsOfSpeech = sources.partsOfSpeech;
  facts.wordnetLicence = ExtractNotice(notices[0].text, "License: WordNet", "Files:", true);
  facts.gcideNotice =
      ExtractNotice(notices[1].text, "GCIDE is free software", "     The formatting", false);
  facts.scowlNotice = ExtractNotice(notices[2].text, "SCOWL (Spell Checker", "", false);
  facts.espeakNotice = ExtractNotice(notices[3].text, "Copyright Holders", "", false);

  if (!EnsureGuiApplication()) {
    return Status::Unavailable(
        "the process has a non-graphical Qt application; documents need a QGuiApplication");
  }
  const QStringList families = QFontDatabase::families();
  for (const char* family : {"DejaVu Sans", "DejaVu Serif"}) {
    if (!families.contains(QString::fromLatin1(family))) {
      return Status::Unavailable(std::string("font ") + family +
                                 " not found: install the Debian package fonts-dejavu-core");
    }
  }
  if (!QDir().mkpath(QString::fromStdString(outDir))) {
    return Status::IoError("cannot create the folder " + outDir);
  }

  result->preliPath = outDir + "/lxvpreli.pdf";
  result->endmaPath = outDir + "/lxvendma.pdf";
  Status status = Render(FrontMatterHtml(facts), QStringLiteral("About the Lexivara"),
                         QStringLiteral("Lexivara (Vantine Edition) \u2014 About this dictionary"),
                         result->preliPath, &result->preliPages);
  if (!status.ok()) return status;
  LanguageTables tables = MakeLanguageTables(wordnet, scowl, pairs, gcideForms, tableOptions);
  return Render(
      LanguageInfoHtml(tables), QStringLiteral("Encyclopedic and Language Information"),
      QStringLiteral("Lexivara (Vantine Edition) \u2014 Encyclopedic and Language Information"),
      result->endmaPath, &result->endmaPages);
}

}  // namespace lexvra::docs
