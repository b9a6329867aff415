#include <QtTest>
#include <string>

#include "ui/application_title.h"
#include "ui/error_text.h"

using namespace std::string_literals;

namespace newton {

class TextRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void FullStopIsAppendedAfterLaterCharacters_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("ends in a letter")
        << QByteArray("Floating point overflow") << QByteArray("Floating point overflow.");
    QTest::newRow("ends in a digit") << QByteArray("x1") << QByteArray("x1.");
    QTest::newRow("ends in a full stop") << QByteArray("done.") << QByteArray("done.");
    QTest::newRow("ends in a hyphen, before the stop") << QByteArray("a-") << QByteArray("a-");
    QTest::newRow("ends in a space") << QByteArray("a ") << QByteArray("a ");
    QTest::newRow("ends in a slash, after the stop") << QByteArray("a/") << QByteArray("a/.");
    QTest::newRow("ends in a quote") << QByteArray("'x'") << QByteArray("'x'");
    QTest::newRow("empty stays empty") << QByteArray("") << QByteArray("");
    QTest::newRow("ends in NUL") << QByteArray("a\0"s.data(), 2) << QByteArray("a\0"s.data(), 2);
    QTest::newRow("ends in Cyrillic") << QByteArray("\xd1\x8f") << QByteArray("\xd1\x8f.");
    QTest::newRow("ends in a stray byte") << QByteArray("\xff") << QByteArray("\xff.");
    QTest::newRow("just a full stop") << QByteArray(".") << QByteArray(".");
  }
  void FullStopIsAppendedAfterLaterCharacters() {
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, shown);
    QCOMPARE(QByteArray::fromStdString(ErrorBoxText(message.toStdString())), shown);
  }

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
