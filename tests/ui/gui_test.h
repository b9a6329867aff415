#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>

#include "numerics/fp_environment.h"
#include "ui/application.h"
#include "ui/main_window.h"

namespace newton::testing {

// Watches for modal windows while a test runs, so that a box nobody expected
// fails the test instead of hanging it in the box's own event loop. A test
// that means to open one says so with ExpectModal, and gets the window to
// inspect and dismiss; any other is noted and closed.
class ModalWatchdog : public QObject {
 public:
  using Handler = std::function<void(QWidget* modal)>;

  ModalWatchdog() {
    connect(&timer_, &QTimer::timeout, this, &ModalWatchdog::Check);
    timer_.start(20);
  }

  void ExpectModal(Handler handler) { expected_ = std::move(handler); }

  // Fails the running test with the title and text of every unexpected modal
  // window since the last call, and forgets any expectation not met.
  void VerifyNoneUnexpected() {
    expected_ = nullptr;
    const QStringList unexpected = std::exchange(unexpected_, {});
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(u'\n')));
  }

 private:
  void Check() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) return;
    if (expected_) {
      std::exchange(expected_, nullptr)(modal);
      return;
    }
    const auto* box = qobject_cast<QMessageBox*>(modal);
    unexpected_ << modal->windowTitle() + QStringLiteral(": ") + (box ? box->text() : QString());
    modal->close();
  }

  QTimer timer_;
  Handler expected_;
  QStringList unexpected_;
};

// The application object the program starts with, so that tests see its
// title, icon, locale handling and error guard.
inline TApplication& Application() {
  return *qobject_cast<TApplication*>(QApplication::instance());
}

enum class Shown { kExposed, kActive };

// Creates the program's window in `form` and shows it; true once the window
// system has exposed it, or made it the active window.
[[nodiscard]] inline bool ShowMainWindow(std::unique_ptr<TForm1>& form, Shown shown) {
  form = std::make_unique<TForm1>(Application());
  form->show();
  if (shown == Shown::kExposed) return QTest::qWaitForWindowExposed(form.get());
  form->activateWindow();
  return QTest::qWaitForWindowActive(form.get());
}

// Ends a test of the window: destroys it, then fails the test on any box
// that opened unexpected.
inline void EndWindowTest(std::unique_ptr<TForm1>& form, ModalWatchdog& watchdog) {
  form.reset();
  watchdog.VerifyNoneUnexpected();
}

}  // namespace newton::testing

// Starts a GUI test the way the program starts: floating-point environment
// first, then the application object.
#define NEWTON_GUI_TEST_MAIN(TestClass)               \
  int main(int argc, char** argv) {                   \
    newton::numerics::InitFloatingPointEnvironment(); \
    newton::TApplication application(argc, argv);     \
    TestClass test;                                   \
    return QTest::qExec(&test, argc, argv);           \
  }
