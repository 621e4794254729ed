#include "presentation/widgets/RichTextClipboard.h"

#include "presentation/widgets/RtfTextDocument.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTextDocument>

namespace lexvra {

void PutRichTextOnClipboard(const std::string& rtf, const RtfDocument& doc) {
  QTextDocument document;
  // A homograph's number stays small and raised in the HTML too.
  FillTextDocument(doc, &document, RaisedText::Superscript);
  auto* mime = new QMimeData;
  mime->setData(QStringLiteral("text/rtf"), QByteArray::fromStdString(rtf));
  mime->setHtml(document.toHtml());
  mime->setText(document.toPlainText());
  QGuiApplication::clipboard()->setMimeData(mime, QClipboard::Clipboard);
}

}  // namespace lexvra
