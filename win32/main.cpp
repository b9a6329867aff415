#include <windows.h>

#include "numerics/fp_environment.h"
#include "win32/application.h"
#include "win32/main_window.h"

// The program takes no command-line arguments.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*command_line*/,
                    int /*show*/) {
  newton::numerics::InitFloatingPointEnvironment();
  newton::TApplication application(instance);
  newton::TForm1 form1(application);
  form1.Show();
  return application.Run();
}
