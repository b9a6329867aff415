/*
 * Sets the floating-point environment first, then builds the application and window and runs Qt's
 * event loop.
 */
#include "numerics/fp_environment.h"
#include "ui/application.h"
#include "ui/main_window.h"

int main(int argc, char** argv) {
  newton::numerics::InitFloatingPointEnvironment();
  newton::TApplication application(argc, argv);
  newton::TForm1 form1(application);
  form1.show();
  return newton::TApplication::exec();
}
