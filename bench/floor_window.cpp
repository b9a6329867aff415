// The floor of the start-up and memory measurement: the least a Qt 6 Widgets
// program with newton's window can cost. The same eleven controls at the same
// places with the same texts, built in code; no form file, no style sheet, no
// resources, no handlers. bench/startup_memory compares newton against it.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace {

struct Place {
  int x;
  int y;
  int width;
  int height;
};

template <typename Control>
void Put(QWidget& window, const char* text, Place place) {
  auto* control = new Control(QString::fromUtf8(text), &window);  // owned by the window
  control->setGeometry(place.x, place.y, place.width, place.height);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Form1"));
  window.resize(696, 480);
  Put<QLabel>(window, "Метод Ньютона", {176, 8, 124, 20});
  Put<QLabel>(window, "Параметр А", {16, 48, 92, 20});
  Put<QLabel>(window, "Номер Итерации", {16, 104, 128, 20});
  Put<QLabel>(window, "Погрешность", {184, 96, 103, 20});
  Put<QLabel>(window, "Корень уравнения", {8, 184, 138, 20});
  Put<QLineEdit>(window, "", {128, 40, 161, 21});
  Put<QLineEdit>(window, "0", {8, 144, 161, 21});
  Put<QLineEdit>(window, "", {184, 144, 161, 21});
  Put<QLineEdit>(window, "", {8, 232, 161, 21});
  Put<QPushButton>(window, "Run", {16, 296, 201, 129});
  Put<QPushButton>(window, "Close", {232, 296, 201, 129});
  window.show();
  return QApplication::exec();
}
