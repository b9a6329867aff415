#include <QtTest>

#include "ui/application_title.h"

namespace newton {

class TextRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void TitleIsTheExecutableName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("window_class");
    QTest::newRow("plain name") << u"/usr/bin/newton"_qs << u"newton"_qs << u"Newton"_qs;
    QTest::newRow("capitalised name") << u"/opt/Newton"_qs << u"Newton"_qs << u"Newton"_qs;
    QTest::newRow("upper case") << u"/x/NEWTON.EXE"_qs << u"Newton"_qs << u"Newton"_qs;
    QTest::newRow("only the last extension")
        << u"/x/Project1.tar.gz"_qs << u"Project1.tar"_qs << u"Project1.tar"_qs;
    QTest::newRow("dot in a directory") << u"/a.b/newton"_qs << u"newton"_qs << u"Newton"_qs;
    QTest::newRow("no directory") << u"newton"_qs << u"newton"_qs << u"Newton"_qs;
    QTest::newRow("trailing dot") << u"/x/newton."_qs << u"newton"_qs << u"Newton"_qs;
    QTest::newRow("hidden file") << u"/x/.newton"_qs << QString() << QString();
    QTest::newRow("Cyrillic") << u"/x/НьюТОН"_qs << u"Ньютон"_qs << u"Ньютон"_qs;
    QTest::newRow("first outside the BMP")
        << u"/x/\U0001D400BC"_qs << u"\U0001D400bc"_qs << u"\U0001D400bc"_qs;
    QTest::newRow("digit first") << u"/x/2Run"_qs << u"2run"_qs << u"2run"_qs;
  }
  void TitleIsTheExecutableName() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QFETCH(QString, window_class);
    QCOMPARE(ApplicationTitle(path), title);
    QCOMPARE(WindowClassName(ApplicationTitle(path)), window_class);
  }
};

}  // namespace newton

QTEST_APPLESS_MAIN(newton::TextRulesTest)
#include "text_rules_test.moc"
