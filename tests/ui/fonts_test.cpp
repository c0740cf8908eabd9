// SPDX-License-Identifier: GPL-3.0-or-later
// Every typeface the window asks for must resolve to the installed face
// chosen for it, not to whatever fontconfig falls back on: a missing font
// package shows as clipped or wider captions ("ENTER" on its key), which no
// other test notices.

#include "form_fixture.h"

#include <QFontInfo>
#include <QMap>
#include <QMenu>
#include <QWidget>

using namespace ovalith;

namespace {

// The face each requested family resolves to on a machine set up by
// scripts/deps.sh (or with the package's dependencies installed).
const QMap<QString, QString> kResolvedFamily{
    {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")},
    {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed")},
    {QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")},
    {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("DejaVu Sans")},
    {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Sans")},
    {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
    {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")},
    {QStringLiteral("Courier"), QStringLiteral("Liberation Mono")},
    // The stand-ins, asked for by name where the faces above are missing.
    {QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans Condensed")},
    {QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Sans")},
    {QStringLiteral("Liberation Mono"), QStringLiteral("Liberation Mono")},
};

QString Describe(const QFont& font) {
  return QStringLiteral("%1%2").arg(font.family(), font.bold() ? QStringLiteral(" bold") : QString());
}

}  // namespace

class FontsTest : public QObject, private FormFixture {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(openForm()); }
  void cleanup() { closeForm(); }

  void everyFaceResolvesToItsChosenFamily() {
    // The tape's menu can turn any face bold, and a bold face is a file
    // of its own: check it too.
    QList<QWidget*> widgets = form_->findChildren<QWidget*>();
    widgets << form_.get();
    QMap<QString, QFont> fonts;
    for (QWidget* widget : widgets) {
      widget->ensurePolished();
      fonts.insert(Describe(widget->font()), widget->font());
      QFont bold = widget->font();
      bold.setBold(true);
      fonts.insert(Describe(bold), bold);
    }
    QStringList wrong;
    for (auto it = fonts.cbegin(); it != fonts.cend(); ++it) {
      const QFont& font = it.value();
      const QString resolved = QFontInfo(font).family();
      if (!kResolvedFamily.contains(font.family()))
        wrong << QStringLiteral("%1 has no chosen face").arg(it.key());
      else if (resolved != kResolvedFamily.value(font.family()))
        wrong << QStringLiteral("%1 resolves to %2, not %3")
                     .arg(it.key(), resolved, kResolvedFamily.value(font.family()));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
  }
};

QTEST_MAIN(FontsTest)
#include "fonts_test.moc"
