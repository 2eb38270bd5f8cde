// The program's entry: the application with its title and version, the main
// window, and the message loop until the window closes.
#include "StartUp.h"
#include "TApplication.h"
#include "Unit1.h"

int main(int argc, char* argv[]) {
  TApplication Application(argc, argv);
  SetUpApplication(Application);
  Application.CreateForm<TForm1>();
  Application.Run();
  return 0;
}
