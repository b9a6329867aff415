// Saves a rectangle of the X screen as a PNG, as the X server shows it:
//   screen_grab FILE LEFT TOP WIDTH HEIGHT
// The screenshot script uses it on the running program's window.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
  const QGuiApplication application(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 6) {
    std::fputs("usage: screen_grab FILE LEFT TOP WIDTH HEIGHT\n", stderr);
    return 2;
  }
  const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(
      0, args[2].toInt(), args[3].toInt(), args[4].toInt(), args[5].toInt());
  if (shot.isNull() || !shot.save(args[1], "PNG")) {
    std::fputs("screen_grab: could not grab or save the screen\n", stderr);
    return 1;
  }
  return 0;
}
