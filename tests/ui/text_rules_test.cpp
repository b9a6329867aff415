#include <QObject>
#include <QString>
#include <QTest>

#include "ui/application_title.h"

namespace newton {

// The title rule itself is shell_common's, tested there; here what the Qt
// layer adds: the title through QString, and the window class.
class TextRulesTest : public QObject {
  Q_OBJECT

 private slots:
  // Through UTF-8 and back: a character of two UTF-16 units stays whole.
  void TitleIsTheExecutableNameThroughQString_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("Cyrillic") << u"/x/НьюТОН"_qs << u"Ньютон"_qs;
    QTest::newRow("outside the BMP")
        << u"/x/\U0001D400BC\U0001D400.exe"_qs << u"\U0001D400bc\U0001D400"_qs;
    QTest::newRow("hidden file") << u"/x/.newton"_qs << QString();
  }
  void TitleIsTheExecutableNameThroughQString() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitle(path), title);
  }

  void TheWindowClassIsTheTitleCapitalised_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("window_class");
    QTest::newRow("plain") << u"newton"_qs << u"Newton"_qs;
    QTest::newRow("capitalised") << u"Newton"_qs << u"Newton"_qs;
    QTest::newRow("only the first") << u"project1.tar"_qs << u"Project1.tar"_qs;
    QTest::newRow("Cyrillic") << u"ньютон"_qs << u"Ньютон"_qs;
    // Two UTF-16 units, upper-cased as one character.
    QTest::newRow("outside the BMP, with a case") << u"\U00010428bc"_qs << u"\U00010400bc"_qs;
    QTest::newRow("outside the BMP, without") << u"\U0001D400bc"_qs << u"\U0001D400bc"_qs;
    QTest::newRow("digit first") << u"2run"_qs << u"2run"_qs;
    QTest::newRow("one letter") << u"n"_qs << u"N"_qs;
    QTest::newRow("empty") << QString() << QString();
  }
  void TheWindowClassIsTheTitleCapitalised() {
    QFETCH(QString, title);
    QFETCH(QString, window_class);
    QCOMPARE(WindowClassName(title), window_class);
  }
};

}  // namespace newton

QTEST_APPLESS_MAIN(newton::TextRulesTest)
#include "text_rules_test.moc"
